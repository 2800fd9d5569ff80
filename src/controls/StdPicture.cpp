#include "controls/StdPicture.h"

#include <QFileInfo>

StdPicture::StdPicture(const QImage& image, Type type)
    : image_(image.convertToFormat(QImage::Format_ARGB32))
    , type_(image.isNull() ? None : type)
{
}

StdPicture StdPicture::fromFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    // The reader named by the suffix first: asking every image plugin which one reads the file
    // loads them all. A file whose suffix does not say what it holds is still read by its content.
    const QString suffix = QFileInfo(fileName).suffix();
    QImage image(fileName, suffix.isEmpty() ? nullptr : suffix.toLatin1().constData());
    if (image.isNull())
        image = QImage(fileName);
    if (image.isNull())
        return {};
    const bool isIcon = suffix.compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
    return StdPicture(image, isIcon ? Icon : Bitmap);
}

bool StdPicture::operator==(const StdPicture& other) const
{
    if (isNone() || other.isNone())
        return isNone() == other.isNone();
    return type_ == other.type_ && image_ == other.image_;
}

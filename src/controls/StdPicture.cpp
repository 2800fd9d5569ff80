#include "StdPicture.h"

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
    const QImage image(fileName);
    if (image.isNull())
        return {};
    const bool isIcon = QFileInfo(fileName).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
    return StdPicture(image, isIcon ? Icon : Bitmap);
}

bool StdPicture::operator==(const StdPicture& other) const
{
    if (isNone() || other.isNone())
        return isNone() == other.isNone();
    return type_ == other.type_ && image_ == other.image_;
}

#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>

// A picture as the controls keep one: a bitmap (drawn with one colour keyed out) or an icon (drawn
// with its own transparency), or none.
class StdPicture
{
public:
    enum Type { None = 0, Bitmap = 1, Icon = 3 };

    StdPicture() = default;
    StdPicture(const QImage& image, Type type);

    // A bitmap or JPEG file gives a bitmap, an .ico file an icon; a missing or unreadable file none.
    static StdPicture fromFile(const QString& fileName);

    Type type() const { return type_; }
    bool isNone() const { return type_ == None || image_.isNull(); }
    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    bool operator==(const StdPicture& other) const;

private:
    QImage image_;
    Type type_ = None;
};

Q_DECLARE_METATYPE(StdPicture)

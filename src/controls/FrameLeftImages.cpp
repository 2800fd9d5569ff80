/*
 * Paints small button images on demand, the index alone deciding shape and colour: arithmetic on
 * it picks a scheme colour and either a chevron pair or a resting bar.
 */
#include "controls/FrameLeftImages.h"

#include "controls/OleColor.h"

#include <QPainter>
#include <QPolygon>

namespace {

constexpr OleColor SchemeGlyphColors[4] = {0x000000, 0xBB6132, 0x447864, 0x7E6666};
constexpr int ImageSize = 16;

QImage blankIcon()
{
    QImage icon(ImageSize, ImageSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    return icon;
}

// Two chevrons side by side, pointing left or right.
QImage chevronIcon(const QColor& color, bool pointLeft)
{
    QImage icon = blankIcon();
    QPainter painter(&icon);
    painter.setPen(QPen(color, 2));
    // Pointing left, the first chevron has its tip at x 3 and its back at 7, the second at 8 and
    // 12; pointing right swaps tip and back.
    for (int offset : {3, 8}) {
        const int tip = pointLeft ? offset : offset + 4;
        const int back = pointLeft ? offset + 4 : offset;
        painter.drawPolyline(QPolygon({QPoint(back, 4), QPoint(tip, 8), QPoint(back, 12)}));
    }
    return icon;
}

// A small filled bar: the frame waits for its neighbour.
QImage restingIcon(const QColor& color)
{
    QImage icon = blankIcon();
    QPainter painter(&icon);
    painter.setPen(QPen(color, 1));
    painter.setBrush(color.lighter(160));
    painter.drawRect(5, 3, 5, 9);
    return icon;
}

} // namespace

StdPicture frameLeftImage(int index)
{
    if (index < 1 || index > 12)
        return {};
    if (index >= 9)
        return StdPicture(restingIcon(translateColor(SchemeGlyphColors[index - 9])), StdPicture::Icon);
    // Odd and even numbers pair up per scheme: 5 and 6 both give scheme 2, 5 collapsing and 6
    // expanding.
    const int scheme = (index - 1) / 2;
    const bool collapse = index % 2 == 1;
    return StdPicture(chevronIcon(translateColor(SchemeGlyphColors[scheme]), collapse), StdPicture::Icon);
}

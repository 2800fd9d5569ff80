/*
 * Paints the parts of skinned controls: gradients, tiled and colour-keyed bitmaps, disabled
 * pictures, focus dots and push frames. The painting routines draw through the caller's QPainter,
 * while drawFocusRect writes straight into a QImage and gradientPicture builds a new one. Keyed
 * and disabled drawing first prepare an ARGB32 copy whose unwanted pixels are transparent. For
 * gradientPicture, gradientStep mixes the two end colours by a weight worked out per row or
 * column, going through rgbToHsl and hslToRgb in mode 1.
 */
#include "controls/SkinDrawing.h"

#include "controls/ControlUnits.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using ControlUnits::roundHalfEven;

namespace SkinDrawing {

// Swaps edges given the wrong way round, so width and height cannot come out negative: (10, 0, 4,
// 8) becomes (4, 0, 10, 8).
Edges Edges::ordered() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

namespace {

struct Channels
{
    int red;
    int green;
    int blue;
};

// Splits the raw value through getRgb; a system colour reference is not looked up in the palette
// here.
Channels channelsOf(OleColor color)
{
    short red = 0;
    short green = 0;
    short blue = 0;
    getRgb(color, red, green, blue);
    return {red, green, blue};
}

// The channel value offset lines into a band. From 0 to 255 over 4 lines the step is 63.75, so
// offset 1 gives 64 and offset 4 gives 255.
int stepValue(int from, int to, int length, int offset)
{
    // A band of no length is one line of its first colour.
    if (length == 0)
        return from;
    const float step = float(to - from) / float(length);
    return std::clamp(roundHalfEven(double(from) + double(step) * offset), 0, 255);
}

QImage keyedCopy(const QImage& source, const QRect& area, QRgb key)
{
    // The conversion gives 32-bit pixels with alpha, which the QRgb access below relies on; the
    // source itself stays unchanged.
    QImage copy = source.copy(area).convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = key & 0x00FFFFFF;
    for (int row = 0; row < copy.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(row));
        for (int column = 0; column < copy.width(); ++column) {
            // Alpha is left out of the comparison, so a pixel matches the key by its red, green
            // and blue alone.
            if ((line[column] & 0x00FFFFFF) == keyRgb)
                line[column] = 0;
        }
    }
    return copy;
}

// 1 where the picture, laid on white, shows anything but white.
QImage silhouette(const StdPicture& picture)
{
    QImage onWhite(picture.image().size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // With any other type the canvas stays white and the mask comes out empty.
    if (picture.type() == StdPicture::Icon || picture.type() == StdPicture::Bitmap) {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, picture.image());
    }
    QImage mask(onWhite.size(), QImage::Format_ARGB32);
    mask.fill(0);
    for (int row = 0; row < onWhite.height(); ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(onWhite.constScanLine(row));
        auto* target = reinterpret_cast<QRgb*>(mask.scanLine(row));
        for (int column = 0; column < onWhite.width(); ++column) {
            // White parts of the picture count as background too, so they become holes in the
            // mask.
            if ((source[column] & 0x00FFFFFF) != 0x00FFFFFF)
                target[column] = 0xFF000000;
        }
    }
    return mask;
}

// Recolours the opaque pixels of a mask and leaves the zero ones transparent.
QImage tinted(const QImage& mask, const QColor& color)
{
    QImage result = mask;
    const QRgb paint = color.rgb() | 0xFF000000;
    for (int row = 0; row < result.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < result.width(); ++column) {
            if (line[column])
                line[column] = paint;
        }
    }
    return result;
}

// QPainter paints both end points, so callers pass the last pixel they want covered.
void line(QPainter& painter, const QColor& color, int x1, int y1, int x2, int y2)
{
    painter.setPen(QPen(color, 1));
    painter.drawLine(x1, y1, x2, y2);
}

} // namespace

void gradientFill(QPainter& painter, const QList<OleColor>& colors, int x, int y, int w, int h, bool vertical)
{
    // Fewer than two colours make no band, and nothing is painted.
    const int bands = int(colors.size()) - 1;
    const int length = vertical ? h : w;
    for (int band = 0; band < bands; ++band) {
        // Both limits are rounded from the full length, so neighbouring bands share a line and
        // rounding errors do not add up. Three colours over 10 lines give bands 0 to 5 and 5 to
        // 10.
        const int s0 = roundHalfEven(double(band) * length / bands);
        const int s1 = roundHalfEven(double(band + 1) * length / bands);
        const Channels from = channelsOf(colors.at(band));
        const Channels to = channelsOf(colors.at(band + 1));
        // The shared line is painted twice in the same colour, as one band ends where the next
        // begins. The last band ends at offset length, one line past a rectangle of that length.
        for (int j = s0; j <= s1; ++j) {
            const QColor color(stepValue(from.red, to.red, s1 - s0, j - s0),
                               stepValue(from.green, to.green, s1 - s0, j - s0),
                               stepValue(from.blue, to.blue, s1 - s0, j - s0));
            // Lines leave out their end point.
            if (vertical && w > 0)
                painter.fillRect(QRect(x, y + j, w, 1), color);
            else if (!vertical && h > 0)
                painter.fillRect(QRect(x + j, y, 1, h), color);
        }
    }
}

void tileBlt(QPainter& painter, Edges dest, Edges src, const QImage& source)
{
    dest = dest.ordered();
    src = src.ordered();
    // Also keeps the divisions below from dividing by zero.
    if (src.width() <= 0 || src.height() <= 0)
        return;
    // Rounded up so that a partly covered tile is still drawn: a width of 50 with tiles of 20
    // needs 3 columns, the last one hanging over by 10.
    const int rows = int(std::ceil(float(dest.height()) / float(src.height())));
    const int columns = int(std::ceil(float(dest.width()) / float(src.width())));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            painter.drawImage(QPoint(dest.left + column * src.width(), dest.top + row * src.height()), source,
                              src.toRect());
        }
    }
}

void blitTransparent(QPainter& painter, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                     QRgb key)
{
    if (width <= 0 || height <= 0)
        return;
    painter.drawImage(QPoint(x, y), keyedCopy(source, QRect(sx, sy, width, height), key));
}

void drawPicture(QPainter& painter, const StdPicture& picture, int x, int y, QRgb key)
{
    if (picture.isNone())
        return;
    // An icon already carries its alpha, so the key is not applied to it.
    if (picture.type() == StdPicture::Icon)
        painter.drawImage(QPoint(x, y), picture.image());
    else
        blitTransparent(painter, x, y, picture.width(), picture.height(), picture.image(), 0, 0, key);
}

void drawPictureDisabled(QPainter& painter, const StdPicture& picture, int x, int y, const QColor& highlight,
                         const QColor& shadow)
{
    if (picture.isNone())
        return;
    const QImage mask = silhouette(picture);
    // The highlight goes first, so the shadow covers it where the two overlap and only a rim shows
    // at the lower right.
    painter.drawImage(QPoint(x + 1, y + 1), tinted(mask, highlight));
    painter.drawImage(QPoint(x, y), tinted(mask, shadow));
}

void drawFocusRect(QImage& surface, Edges rect)
{
    rect = rect.ordered();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    constexpr QRgb black = 0xFF000000;
    auto dot = [&surface](int px, int py) {
        // The pattern follows surface coordinates, not the rectangle's corner, so corners visited
        // twice agree. A top edge at y = 3 starting from x = 3 gets dots at 3, 5, 7 and so on. The
        // bounds test comes first, so parts outside the surface are skipped.
        if (surface.rect().contains(px, py) && (px + py) % 2 == 0)
            surface.setPixel(px, py, black);
    };
    for (int px = rect.left; px < rect.right; ++px) {
        dot(px, rect.top);
        dot(px, rect.bottom - 1);
    }
    for (int py = rect.top; py < rect.bottom; ++py) {
        dot(rect.left, py);
        dot(rect.right - 1, py);
    }
}

void drawPushFrame(QPainter& painter, Edges rect, bool pushed)
{
    // r and b are the last pixels inside the rectangle, since its right and bottom are exclusive.
    // The rectangle is not put in order here, so it must come with left before right and top
    // before bottom.
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    painter.fillRect(rect.toRect(), translateColor(SystemButtonFace));
    if (pushed) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(translateColor(SystemButtonDarkShadow));
        // A one-pixel outline reaches one pixel beyond the given width, so r - l ends exactly on
        // r. For a rectangle from 0 to 10 this covers 0 to 9, and the inner outline 1 to 8.
        painter.drawRect(l, t, r - l, b - t);
        painter.setPen(translateColor(SystemButtonShadow));
        painter.drawRect(l + 1, t + 1, r - l - 2, b - t - 2);
        return;
    }
    // The highlight stops one pixel short at the right and bottom, leaving those corners to the
    // dark shadow.
    line(painter, translateColor(SystemButtonHighlight), l, t, r - 1, t);
    line(painter, translateColor(SystemButtonHighlight), l, t, l, b - 1);
    line(painter, translateColor(SystemButtonDarkShadow), l, b, r, b);
    line(painter, translateColor(SystemButtonDarkShadow), r, t, r, b);
    line(painter, translateColor(SystemButtonShadow), l + 1, b - 1, r - 1, b - 1);
    line(painter, translateColor(SystemButtonShadow), r - 1, t + 1, r - 1, b - 1);
}

// Hue is measured from the strongest channel, with red winning a tie. Pure red gives 0, blue 4,
// and magenta -1, which is why hue can be negative.
Hsl rgbToHsl(int red, int green, int blue)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (mx + mn) / 2;
    // A grey has no hue; leaving here keeps hue and saturation at 0 and avoids dividing by a zero
    // range.
    if (mx == mn)
        return hsl;
    const double range = mx - mn;
    hsl.saturation = hsl.lightness <= 0.5 ? range / (mx + mn) : range / (2 - mx - mn);
    if (r == mx)
        hsl.hue = (g - b) / range;
    else if (g == mx)
        hsl.hue = 2 + (b - r) / range;
    else
        hsl.hue = 4 + (r - g) / range;
    return hsl;
}

// Undoes rgbToHsl: lo and hi are the weakest and strongest channel, and the hue's sector decides
// which channel gets which and where the third lies between them.
void hslToRgb(const Hsl& hsl, int& red, int& green, int& blue)
{
    const auto toByte = [](double value) { return std::clamp(roundHalfEven(value * 255), 0, 255); };
    const double l = hsl.lightness;
    const double s = hsl.saturation;
    const double h = hsl.hue;
    if (s == 0) {
        red = green = blue = toByte(l);
        return;
    }
    const double lo = l <= 0.5 ? l * (1 - s) : l - s * (1 - l);
    const double hi = 2 * l - lo;
    const double d = hi - lo;
    double r = 0;
    double g = 0;
    double b = 0;
    // Between red and magenta blue rises as hue falls: with lo 0 and hi 1, hue -1 gives red 255,
    // green 0, blue 255.
    if (h < 0) {
        r = hi; g = lo; b = lo - h * d;
    } else if (h < 1) {
        r = hi; g = lo + h * d; b = lo;
    } else if (h < 2) {
        r = lo + (2 - h) * d; g = hi; b = lo;
    } else if (h < 3) {
        r = lo; g = hi; b = lo + (h - 2) * d;
    } else if (h < 4) {
        r = lo; g = lo + (4 - h) * d; b = hi;
    } else {
        r = lo + (h - 4) * d; g = lo; b = hi;
    }
    red = toByte(r);
    green = toByte(g);
    blue = toByte(b);
}

namespace {

// Shifts the unsigned value, unlike getRgb, so the top bit does not disturb the lower bytes.
int splitByte(OleColor color, int byte)
{
    return int((color >> (8 * byte)) & 0xFF);
}

QRgb gradientStep(OleColor a, OleColor b, double weight, int mode)
{
    // Weight 1 gives the first colour and weight 0 the second.
    const auto mix = [weight](double from, double to) { return to + weight * (from - to); };
    if (mode == 0) {
        const auto channel = [&](int byte) {
            return std::clamp(roundHalfEven(mix(splitByte(a, byte), splitByte(b, byte))), 0, 255);
        };
        return qRgb(channel(0), channel(1), channel(2));
    }
    if (mode == 1) {
        const Hsl first = rgbToHsl(splitByte(a, 0), splitByte(a, 1), splitByte(a, 2));
        const Hsl last = rgbToHsl(splitByte(b, 0), splitByte(b, 1), splitByte(b, 2));
        // Hue is mixed as a plain number, not the short way round the circle: halfway from red (0)
        // to blue (4) lies 2, which is green.
        const Hsl between{mix(first.hue, last.hue), mix(first.saturation, last.saturation),
                          mix(first.lightness, last.lightness)};
        int red = 0;
        int green = 0;
        int blue = 0;
        hslToRgb(between, red, green, blue);
        return qRgb(red, green, blue);
    }
    return qRgb(0, 0, 0);
}

} // namespace

QImage gradientPicture(int w, int h, int direction, OleColor a, OleColor b, int mode)
{
    if (w <= 0 || h <= 0)
        return QImage();
    QImage picture(w, h, QImage::Format_RGB32);
    const bool rows = direction == 0;
    const int steps = rows ? h : w;
    for (int k = 0; k < steps; ++k) {
        // Five steps get the weights 1, 0.75, 0.5, 0.25 and 0; a single step would divide zero by
        // zero, so it takes 1.
        const double weight = steps > 1 ? double(steps - 1 - k) / (steps - 1) : 1.0;
        const QRgb color = gradientStep(a, b, weight, mode);
        if (rows) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(k));
            std::fill(line, line + w, color);
        } else {
            for (int row = 0; row < h; ++row)
                reinterpret_cast<QRgb*>(picture.scanLine(row))[k] = color;
        }
    }
    return picture;
}

void getRgb(OleColor color, short& red, short& green, short& blue)
{
    // The signed type matters for values with the top bit set: 0x8000000F gives 15, 1 and 1,
    // because division truncates toward zero where a shift would not.
    const qint32 value = qint32(color);
    red = short(value & 255);
    green = short((value / 256) & 255);
    blue = short((value / 65536) & 255);
}

OleColor pixelAt(const QImage& image, int x, int y)
{
    if (!image.rect().contains(x, y))
        return 0xFFFFFFFF;
    const QRgb pixel = image.pixel(x, y);
    return oleRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace SkinDrawing

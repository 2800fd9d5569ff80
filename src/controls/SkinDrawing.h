#pragma once

#include "controls/OleColor.h"
#include "controls/StdPicture.h"

#include <QList>
#include <QRect>

class QImage;
class QPainter;

// Drawing steps of the skinned controls, on a surface measured in pixels.
namespace SkinDrawing {

// A rectangle as (left, top, right, bottom), right and bottom exclusive.
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Edges ordered() const;
    Edges shifted(int dl, int dt, int dr, int db) const { return {left + dl, top + dt, right + dr, bottom + db}; }
    QRect toRect() const { return QRect(left, top, width(), height()); }
};

// Banded gradient: colors (red in the low byte) make colors.size() - 1 bands over the height
// (vertical) or width, one line per step, the end of each band included.
void gradientFill(QPainter& painter, const QList<OleColor>& colors, int x, int y, int w, int h, bool vertical);

// Tiles the source over the destination from its top-left corner; the last tiles may hang over.
// An empty source tiles nothing.
void tileBlt(QPainter& painter, Edges dest, Edges src, const QImage& source);

// Copies width x height pixels, leaving out those of the key colour.
void blitTransparent(QPainter& painter, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                     QRgb key);

// The picture at full size: an icon with its own transparency, a bitmap with key keyed out.
void drawPicture(QPainter& painter, const StdPicture& picture, int x, int y, QRgb key);

// The picture's silhouette engraved: highlight one pixel right and down, shadow on top.
void drawPictureDisabled(QPainter& painter, const StdPicture& picture, int x, int y, const QColor& highlight,
                         const QColor& shadow);

// The dotted focus rectangle: every other pixel of its outline in black.
void drawFocusRect(QImage& surface, Edges rect);

// The system push-button frame over the rectangle, raised or pushed in.
void drawPushFrame(QPainter& painter, Edges rect, bool pushed);

// The red, green and blue bytes of a colour value, split as a signed 32-bit number (division truncates
// toward zero, so a negative value keeps only its red byte).
void getRgb(OleColor color, short& red, short& green, short& blue);

// A w x h picture graded from colour a (first row, or first column when direction is not 0) to
// colour b (last one). Mode 0 grades each channel, mode 1 hue, saturation and lightness; any other
// mode leaves the picture black. Colours are split into their low three bytes as they stand. A
// picture one step long shows colour a.
QImage gradientPicture(int w, int h, int direction, OleColor a, OleColor b, int mode);

struct Hsl
{
    double hue = 0;        // -1 to 5, one unit per sixth of the colour circle
    double saturation = 0; // 0 to 1
    double lightness = 0;  // 0 to 1
};
Hsl rgbToHsl(int red, int green, int blue);
void hslToRgb(const Hsl& hsl, int& red, int& green, int& blue);

// A pixel of the image as a colour value (red in the low byte); outside the image 0xFFFFFFFF.
OleColor pixelAt(const QImage& image, int x, int y);

} // namespace SkinDrawing

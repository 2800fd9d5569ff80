#pragma once

#include "controls/BorderColours.h"

#include <QString>

#include <optional>

class cBorders;
class QWidget;

// The style chooser of the border restyler: what a style number of FormatInnerControls draws,
// which controls take a border, and the one shared cBorders object.
namespace BorderMod {

enum MyBorderStyle {
    FLAT_SINGLE_COLOR = 0,
    FLAT_TWO_COLOR = 1,
    SUNKEN_CUSTOM = 2,
    RAISED_CUSTOM = 3,
    FLAT_SYSTEM_COLOR = 4,
    FLAT_CUSTOM_COLOR = 5,
    RAISED_SYSTEM_COLOR = 6,
    SUNKEN_SYSTEM_COLOR = 7,
};

struct BorderStyleRow
{
    int drawnStyle = 0;
    BorderColour shadow = 0;
    BorderColour darkShadow = -1;
    BorderColour highlight = -1;
    BorderColour lightShadow = -1;
    bool operator==(const BorderStyleRow&) const = default;
};

// The row of the style table for a style number; `colour` is the colour text's colour.
BorderStyleRow borderStyleRow(int styleNumber, BorderColour colour);

// The control's type name as the windows' stored forms name it ("TextBox", "ListBox", "ComboBox",
// "DTPicker", "ImageCombo", "Label", "Frame", "CheckBox", "OptionButton", ...), else its class name.
QString controlTypeName(const QWidget* control);
// The control kind of a type name; none for a type that is left alone.
std::optional<int> controlKind(const QString& typeName);

// A colour text of three decimal numbers separated by ",": each piece read as a whole number,
// rounded halves to even (the empty text is black). Fewer than three pieces, or a piece that is no
// number, fails with a KavraError.
BorderColour colourFromText(const QString& text);
// The colour of a label's text from "r,g,b": the number at the start of each piece (0 when none),
// rounded halves to even into 16 bits. Fewer than three pieces fails with a KavraError.
BorderColour leadingNumbersColour(const QString& text);

// The one shared restyler, made on first use; it ends when the application's event loop ends.
cBorders& sharedBorders();

} // namespace BorderMod

// Registers the control with the shared restyler in the style of the style number and the colour
// text. Traps nothing: a bad colour text fails to the caller before any control is touched.
void applyBorderStyle(int MyBorderStyle, QWidget* control, const QString& RGB_STRING);

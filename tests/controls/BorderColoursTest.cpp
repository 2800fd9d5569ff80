/*
 * Checks the border drawing from its colour arithmetic up to the frames of real controls. Colours
 * are converted to and from hue, lightness and saturation in percent, and negative values are
 * markers that stand for system or derived colours. A style number gives a row of such values,
 * from which the colours of the four edges are worked out, while a control's class decides its
 * kind and with it how its place and size change. The last test writes border bits to live
 * controls and gives their saved frames back.
 */
#include "controls/BorderColours.h"
#include "controls/BorderMod.h"
#include "controls/ControlFrame.h"
#include "controls/ImageCombo.h"
#include "core/KavraError.h"
#include "controls/OleColor.h"
#include "controls/PictureBox.h"
#include "controls/cBorders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace WindowStyleBits;

namespace {

// Red lies in the lowest byte and blue in the third, so `rgb(128, 128, 255)` is 0xFF8080.
BorderColour rgb(int red, int green, int blue)
{
    return BorderColour(oleRgb(red, green, blue));
}

// Builds a system colour value by setting the top bit over the index, so 16 becomes 0x80000010,
// and resolves it to the colour in force. Expectations written this way hold under any palette.
BorderColour system(quint32 index)
{
    return BorderColour(toOleColor(translateColor(0x80000000u | index)));
}

} // namespace

TEST(BorderColours, HslRoundTripsGiveTheColourBack)
{
    // The set has greys, pure primaries, a hue past 300 degrees and colours whose channels differ
    // by 1 or 2, where rounding would show first.
    const BorderColour colours[] = {
        rgb(0, 0, 0),      rgb(255, 255, 255), rgb(128, 128, 255), rgb(255, 0, 0),   rgb(0, 255, 0),
        rgb(0, 0, 255),    rgb(255, 0, 128),   rgb(12, 200, 77),   rgb(1, 2, 3),     rgb(250, 249, 251),
        rgb(64, 128, 128), rgb(200, 30, 220),  rgb(127, 127, 127), rgb(0, 128, 0),   rgb(99, 0, 250),
    };
    for (const BorderColour colour : colours) {
        const HslPercent hsl = rgbToHslPercent(colour);
        // Lightness comes before saturation in the arguments; swapping them would still compile,
        // as both are plain percentages.
        EXPECT_EQ(hslPercentToRgb(hsl.hue, hsl.lightness, hsl.saturation), colour) << std::hex << colour;
    }
}

TEST(BorderColours, HslPercentsFollowTheStandardRule)
{
    // Hue is a percentage of the full circle: 240 / 360 gives 66.67. Lightness is the mean of the
    // largest and smallest channel, (255 + 128) / 510, or about 75.1.
    const HslPercent blueish = rgbToHslPercent(rgb(128, 128, 255));
    EXPECT_NEAR(blueish.hue, 200.0 / 3, 1e-9) << "240 degrees";
    EXPECT_NEAR(blueish.lightness, 100 * (383.0 / 510), 1e-9);
    EXPECT_NEAR(blueish.saturation, 100, 1e-9);
    // This hue is about 329.9 degrees, or 91.6 percent, and has to come out positive although blue
    // outweighs green, which makes the usual formula start below zero.
    const HslPercent pink = rgbToHslPercent(rgb(255, 0, 128));
    EXPECT_GT(pink.hue, 300.0 / 3.6) << "a hue past 300 degrees is kept as it is";
    // With equal channels there is no spread to divide by, so hue and saturation are set to 0.
    const HslPercent grey = rgbToHslPercent(rgb(100, 100, 100));
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);

    // Rounding halves upwards would give 77 here and 179 on the next line.
    EXPECT_EQ(hslPercentToRgb(0, 30, 0), rgb(76, 76, 76)) << "76.5 rounds to the even 76";
    EXPECT_EQ(hslPercentToRgb(0, 70, 0), rgb(178, 178, 178)) << "178.5 rounds to the even 178";
    EXPECT_EQ(hslPercentToRgb(40, 130, 80), rgb(255, 255, 255)) << "arguments are clamped to 100";
    EXPECT_EQ(hslPercentToRgb(-20, -5, 50), rgb(0, 0, 0)) << "and to 0";
    // The hue is clamped to 100, which is red again at 360 degrees. Wrapping it to 40 would give
    // 144 degrees, a green.
    EXPECT_EQ(hslPercentToRgb(140, 50, 100), rgb(255, 0, 0)) << "a hue above 100 is a full turn";
}

TEST(BorderColours, NegativeValuesResolveToSystemColours)
{
    // A value with the top bit clear is a plain colour and passes through unchanged; with the bit
    // set, the low part is the index of a system colour.
    EXPECT_EQ(resolveColor(rgb(1, 2, 3)), rgb(1, 2, 3));
    EXPECT_EQ(resolveColor(BorderColour(0x80000010u)), system(16)) << "button shadow";
    EXPECT_EQ(resolveColor(BorderColour(0x8000000Fu)),
              BorderColour(toOleColor(QApplication::palette().color(QPalette::Button))));
}

TEST(BorderStyleTable, EachStyleNumberGivesItsDrawnStyleAndColours)
{
    const BorderColour text = rgb(10, 20, 30);
    const BorderColour blue = 0xFF8080;
    // Each row holds the drawn style and then its colours. Only the custom flat style takes up the
    // caller's text colour, and numbers outside the table, such as 9 and -1, fall back to the row
    // of the flat single colour.
    const struct
    {
        int number;
        BorderMod::BorderStyleRow row;
    } cases[] = {
        {BorderMod::FLAT_SINGLE_COLOR, {0, blue, -1, -1, -1}},  {BorderMod::FLAT_TWO_COLOR, {1, blue, -1, -1, -1}},
        {BorderMod::SUNKEN_CUSTOM, {2, blue, -1, -1, -1}},      {BorderMod::RAISED_CUSTOM, {3, blue, -1, -1, -1}},
        {BorderMod::FLAT_SYSTEM_COLOR, {1, -2, -1, -1, -2}},    {BorderMod::FLAT_CUSTOM_COLOR, {1, text, -1, text, -1}},
        {BorderMod::RAISED_SYSTEM_COLOR, {3, -2, -2, -2, -2}},  {BorderMod::SUNKEN_SYSTEM_COLOR, {2, -2, -2, -2, -2}},
        {9, {0, blue, -1, -1, -1}},                             {-1, {0, blue, -1, -1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BorderMod::borderStyleRow(c.number, text), c.row) << c.number;
    EXPECT_EQ(blue, rgb(128, 128, 255));
}

TEST(BorderStyleTable, ColourTextsGiveAColourOrFailToTheCaller)
{
    // An empty text gives 0 without an error, whereas a lone comma fails further down.
    EXPECT_EQ(BorderMod::colourFromText(""), 0);
    EXPECT_EQ(BorderMod::colourFromText("0,128,0"), rgb(0, 128, 0));
    // Spaces round a piece are ignored; 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(BorderMod::colourFromText(" 1, 2.5 ,3.5,9"), rgb(1, 2, 4)) << "halves to even, a fourth piece unread";
    EXPECT_EQ(BorderMod::colourFromText("300,0,0"), rgb(255, 0, 0)) << "above 255 counts as 255";
    // The looser reader takes 12 from "12px" and counts a piece with no number as 0.
    EXPECT_EQ(BorderMod::leadingNumbersColour("12px, 34 ,x"), rgb(12, 34, 0)) << "the number a piece starts with";
    // These texts have fewer than three pieces, which both readers refuse.
    for (const char* bad : {"0,128", "abc", ","}) {
        EXPECT_THROW(BorderMod::colourFromText(bad), KavraError) << bad;
        EXPECT_THROW(BorderMod::leadingNumbersColour(bad), KavraError) << bad;
    }
    // Three pieces are not enough for the strict reader: each must be a number, and a negative one
    // fails although one above 255 is merely lowered.
    EXPECT_THROW(BorderMod::colourFromText("a,b,c"), KavraError);
    EXPECT_THROW(BorderMod::colourFromText("0,-1,0"), KavraError);
    // That this text throws is already asserted in the loop above; the block only reads the
    // message.
    try {
        BorderMod::colourFromText("0,128");
    } catch (const KavraError& error) {
        EXPECT_EQ(error.description(), "Colour text \"0,128\" needs three numbers (red, green, blue) separated by \",\"");
    }
}

TEST(BorderKinds, ControlsAreKindedByTheirClass)
{
    // The window is the parent of the controls created below and deletes them when it goes out of
    // scope.
    QWidget window;
    // Labels, lists, trees and text edits all derive from `QFrame` in Qt, so the type name has to
    // be settled by the more specific class before the plain frame is considered.
    const struct
    {
        QWidget* control;
        const char* typeName;
        int kind; // -1: left alone
    } cases[] = {
        {new QLineEdit(&window), "TextBox", 4},
        {new QPlainTextEdit(&window), "TextBox", 4},
        {new QListWidget(&window), "ListBox", 3},
        {new QComboBox(&window), "ComboBox", 1},
        {new QDateEdit(&window), "DTPicker", 1},
        {new ImageCombo(&window), "ImageCombo", 2},
        {new QLabel(&window), "Label", -1},
        {new QCheckBox(&window), "CheckBox", -1},
        {new QRadioButton(&window), "OptionButton", -1},
        {new QGroupBox(&window), "Frame", -1},
        {new QFrame(&window), "Frame", -1},
        {new QTextEdit(&window), "RichTextBox", 0},
        {new QTreeWidget(&window), "ListView", 0},
        {new PictureBox(&window), "PictureBox", 0},
    };
    for (const auto& c : cases) {
        const QString typeName = BorderMod::controlTypeName(c.control);
        EXPECT_EQ(typeName, c.typeName) << c.control->metaObject()->className();
        // Kind 0 is a real kind, so a control to be left alone is marked by an empty optional,
        // turned into -1 only for this comparison.
        EXPECT_EQ(BorderMod::controlKind(typeName).value_or(-1), c.kind) << c.typeName;
    }
    for (const char* alone : {"Image", "Shape", "Timer", "WebBrowser", "vbalDTabControlX", "VistaForm"})
        EXPECT_FALSE(BorderMod::controlKind(alone).has_value()) << alone;
    // The kind depends on the type name alone, so names that no control in the table above yields
    // can be asked for as well.
    EXPECT_EQ(BorderMod::controlKind("FileListBox"), 3);
    EXPECT_EQ(BorderMod::controlKind("DriveListBox"), 1);
}

TEST(BorderEdgeColours, EachEdgeTakesItsColourRule)
{
    const BorderColour base = rgb(128, 128, 255);
    const HslPercent hsl = rgbToHslPercent(base);
    // Keeps the base colour's hue and saturation and replaces only its lightness, as the derived
    // edges do.
    const auto derived = [&hsl](double lightness) { return hslPercentToRgb(hsl.hue, lightness, hsl.saturation); };
    const BorderColour white = rgb(255, 255, 255);
    const BorderColour dc = rgb(9, 9, 9);
    const BorderColour green = rgb(0, 128, 0);
    // A sunken border returns its colours in the order shadow, highlight, dark shadow, light
    // shadow; a raised one as highlight, dark shadow, light shadow, shadow. A thin border uses two
    // edges and leaves the others 0. For the sunken base of lightness 75.1 the dark shadow is
    // derived at 60.1. From a white base, 100 - 15 and the fixed 85 meet, so both inner edges are
    // 217.
    const struct
    {
        const char* name;
        int style;
        BorderColour shadow, highlight, darkShadow, lightShadow;
        std::array<BorderColour, 4> edges;
    } cases[] = {
        {"thin, custom", 1, base, -1, -1, -1, {base, white, 0, 0}},
        {"thin, one colour", 1, green, green, -1, -1, {green, green, 0, 0}},
        {"thin, system", 1, -2, -1, -1, -2, {system(16), white, 0, 0}},
        {"sunken, derived", 2, base, -1, -1, -1, {base, white, derived(hsl.lightness - 15), derived(85)}},
        {"sunken, system", 2, -2, -2, -2, -2, {system(16), system(20), system(21), system(22)}},
        {"combo ring", 2, base, -1, -3, -4, {base, white, dc, dc}},
        {"combo ring, field asked", 2, base, -1, green, -4, {base, white, green, green}},
        {"sunken, white base", 2, -1, -1, -1, -1, {white, white, rgb(217, 217, 217), rgb(217, 217, 217)}},
        {"raised, derived", 3, base, -1, -1, -1, {white, derived(15), derived(85), base}},
        {"raised, dark base", 3, rgb(40, 0, 0), -1, -1, -1, {white, 0, hslPercentToRgb(0, 85, 100), rgb(40, 0, 0)}},
        {"raised, system", 3, -2, -2, -2, -2, {system(20), system(21), system(22), system(16)}},
        {"resolved", 3, base, BorderColour(0x80000005u), green, rgb(1, 1, 1), {system(5), green, rgb(1, 1, 1), base}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edgeColours(c.style, c.shadow, c.highlight, c.darkShadow, c.lightShadow, dc), c.edges) << c.name;

    EXPECT_EQ(singleFrameColour(base), base);
    // A single frame has one system colour, so -1 and -2 lead to the same result, unlike in the
    // four edges above.
    EXPECT_EQ(singleFrameColour(-1), system(6)) << "window frame";
    EXPECT_EQ(singleFrameColour(-2), system(6));
}

TEST(BorderGeometry, PlaceAndSizeChangeOnlyForBothBitsAndSnappingLists)
{
    // The expected numbers follow from a line counting 1 pixel and a client edge 2, so both
    // together count 3.
    const WindowStyles none;
    const WindowStyles line{WS_BORDER, 0};
    const WindowStyles edge{0, WS_EX_CLIENTEDGE};
    const WindowStyles both{WS_BORDER, WS_EX_CLIENTEDGE};
    const WindowStyles edgeNoSnap{LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
    const auto same = [](const BorderGeometry& g, int dx, int dy, int dh) {
        return g.dx == dx && g.dy == dy && g.dh == dh;
    };
    EXPECT_TRUE(same(restyleGeometry(4, edge, line), 0, 0, 0)) << "a text box keeps its place";
    // Starting with both bits moves a control by 1 in each direction, and the restoring call
    // further down takes the same step back with -1.
    EXPECT_TRUE(same(restyleGeometry(0, both, line), 1, 1, 0));
    EXPECT_TRUE(same(restyleGeometry(3, line, edge), 0, 0, 2)) << "a list that snaps grows by twice the change";
    EXPECT_TRUE(same(restyleGeometry(3, edgeNoSnap, line), 0, 0, 0));
    // From 0 to 3 pixels on two sides makes 2 * 3 = 6.
    EXPECT_TRUE(same(restyleGeometry(3, none, both), 0, 0, 6));
    EXPECT_TRUE(same(restyleGeometry(0, line, edge), 0, 0, 0)) << "only lists grow";
    EXPECT_TRUE(same(restoreGeometry(0, line, both), -1, -1, 0));
    EXPECT_TRUE(same(restoreGeometry(3, line, edge), 0, 0, 2));
    // Going from the wider edge to the narrower line does not shrink the list.
    EXPECT_TRUE(same(restoreGeometry(3, edge, line), 0, 0, 0));
}

TEST(ControlFrames, BitsWrittenAreReadBackAndTheFrameIsGivenBackWhole)
{
    // Declared before the controls so that it is destroyed after them. Each control then leaves
    // its parent when its own pointer deletes it; the other way round, the window would delete
    // them first and the pointers a second time.
    QWidget window;
    const std::unique_ptr<QWidget> controls[] = {
        std::make_unique<QLineEdit>(&window), std::make_unique<QListWidget>(&window),
        std::make_unique<QComboBox>(&window), std::make_unique<PictureBox>(&window),
        std::make_unique<QPlainTextEdit>(&window)};
    for (const auto& control : controls) {
        // Taken before any bits are written, since the loop ends with a control that has no border
        // at all.
        const ControlFrame original = controlFrameOf(control.get());
        // The bit that stops a list from snapping to whole rows is not part of the border. It is
        // read from the control and added to each expected style, because writing border bits has
        // to leave it alone.
        const qint32 extra = windowStylesOf(control.get()).style & LBS_NOINTEGRALHEIGHT;
        // The four combinations run one after the other on the same control, so each write also
        // has to remove what the one before it set.
        for (const WindowStyles& bits : {WindowStyles{WS_BORDER, 0}, WindowStyles{0, WS_EX_CLIENTEDGE},
                                          WindowStyles{WS_BORDER, WS_EX_CLIENTEDGE}, WindowStyles{}}) {
            setWindowStyles(control.get(), bits);
            const WindowStyles read = windowStylesOf(control.get());
            EXPECT_EQ(read.style, bits.style | extra) << control->metaObject()->className();
            EXPECT_EQ(read.exStyle, bits.exStyle) << control->metaObject()->className();
        }
        setControlFrame(control.get(), original);
        // The whole frame is compared, not just the two style words, as different frames could
        // read back as the same bits.
        EXPECT_EQ(controlFrameOf(control.get()), original) << control->metaObject()->className();
    }
    // Read after the restore, these are the bits the controls came with: a client edge for both,
    // and for the list the bit against snapping as well.
    EXPECT_EQ(windowStylesOf(controls[0].get()), (WindowStyles{0, WS_EX_CLIENTEDGE})) << "a line edit's own frame";
    EXPECT_EQ(windowStylesOf(controls[1].get()), (WindowStyles{LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE}));
}

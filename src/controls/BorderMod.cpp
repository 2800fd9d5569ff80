/*
 * Chooses how a control's border is drawn and hands the control to one shared cBorders object.
 * applyBorderStyle is the path through it: the colour text becomes a colour, the style number
 * picks a drawing style and four edge colours, and the control's class gives a type name and from
 * that a kind. Controls of a type marked as left alone stop there. sharedBorders makes the
 * restyler at first use and keeps it until the application is about to quit.
 */
#include "controls/BorderMod.h"

#include "core/KavraError.h"
#include "controls/ImageCombo.h"
#include "controls/OleColor.h"
#include "core/TextNumbers.h"
#include "controls/cBorders.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace BorderMod {

namespace {

constexpr BorderColour DefaultShadow = 0xFF8080; // red 128, green 128, blue 255

// Qt classes and the type names of the controls they stand for, the more special class first.
struct TypeNameRow
{
    const char* className;
    const char* typeName;
};

// The first row the control inherits from wins, so subclasses are covered too: a QTreeWidget is
// found through QTreeView and a QTableWidget through QTableView.
constexpr TypeNameRow TypeNames[] = {
    {"ImageCombo", "ImageCombo"},
    {"QComboBox", "ComboBox"},
    {"QDateTimeEdit", "DTPicker"},
    {"QLineEdit", "TextBox"},
    {"QPlainTextEdit", "TextBox"},
    {"QTextEdit", "RichTextBox"},
    {"QListWidget", "ListBox"},
    {"QListView", "ListBox"},
    {"QTreeView", "ListView"},
    {"QTableView", "ListView"},
    {"QLabel", "Label"},
    {"QCheckBox", "CheckBox"},
    {"QRadioButton", "OptionButton"},
    {"QGroupBox", "Frame"},
    {"QTabWidget", "vbalDTabControlX"},
    {"QTabBar", "TabStrip"},
    {"QPushButton", "CommandButton"},
};

struct KindRow
{
    const char* typeName;
    int kind;
};

// Only marks a row in Kinds; controlKind turns it into an empty result and does not hand out -1
// itself.
constexpr int LeftAlone = -1;

// A type missing from this table still takes a border, with kind 0; ListView and CommandButton are
// such types.
constexpr KindRow Kinds[] = {
    {"Frame", LeftAlone},       {"OptionButton", LeftAlone}, {"CheckBox", LeftAlone},
    {"Label", LeftAlone},       {"vbalDTabControlX", LeftAlone}, {"WebBrowser", LeftAlone},
    {"ImageList", LeftAlone},   {"Image", LeftAlone},        {"Shape", LeftAlone},
    {"VistaForm", LeftAlone},   {"Timer", LeftAlone},        {"vbalImageList", LeftAlone},
    {"TextBox", 4},
    {"ListBox", 3},             {"FileListBox", 3},
    {"ComboBox", 1},            {"DriveListBox", 1},         {"DTPicker", 1},
    {"ImageCombo", 2},
};

QStringList threePieces(const QString& text)
{
    // Pieces past the third are kept but not read by the callers, so "1,2,3,4" gives the same
    // colour as "1,2,3". Empty pieces count, so "1,,3" passes this check.
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() < 3) {
        throw KavraError(ErrorNumbers::SubscriptOutOfRange,
                         QStringLiteral("Colour text \"%1\" needs three numbers (red, green, blue) separated by \",\"")
                             .arg(text),
                         QStringLiteral("BorderMod"));
    }
    return pieces;
}

// A component as the system's RGB takes it: above 255 counts as 255; below 0 is refused.
int component(qint32 value)
{
    if (value < 0)
        throw KavraError(ErrorNumbers::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"),
                         QStringLiteral("BorderMod"));
    return std::min(value, qint32(255));
}

BorderColour rgbColour(qint32 red, qint32 green, qint32 blue)
{
    return BorderColour(oleRgb(component(red), component(green), component(blue)));
}

} // namespace

// The columns are drawn style, shadow, dark shadow, highlight and light shadow. Negative values
// are passed on unresolved.
BorderStyleRow borderStyleRow(int styleNumber, BorderColour colour)
{
    switch (styleNumber) {
    case FLAT_SINGLE_COLOR: return {0, DefaultShadow, -1, -1, -1};
    case FLAT_TWO_COLOR: return {1, DefaultShadow, -1, -1, -1};
    case SUNKEN_CUSTOM: return {2, DefaultShadow, -1, -1, -1};
    case RAISED_CUSTOM: return {3, DefaultShadow, -1, -1, -1};
    case FLAT_SYSTEM_COLOR: return {1, -2, -1, -1, -2};
    // The one style that uses the colour text, for both shadow and highlight: "255,0,0" gives {1,
    // 255, -1, 255, -1}.
    case FLAT_CUSTOM_COLOR: return {1, colour, -1, colour, -1};
    case RAISED_SYSTEM_COLOR: return {3, -2, -2, -2, -2};
    case SUNKEN_SYSTEM_COLOR: return {2, -2, -2, -2, -2};
    // An unknown style number draws as style 0.
    default: return {0, DefaultShadow, -1, -1, -1};
    }
}

QString controlTypeName(const QWidget* control)
{
    const QMetaObject* meta = control->metaObject();
    for (const TypeNameRow& row : TypeNames) {
        if (control->inherits(row.className))
            return QString::fromLatin1(row.typeName);
    }
    // A bare QFrame is a frame or a shape of the window: both are left alone.
    if (qstrcmp(meta->className(), "QFrame") == 0)
        return QStringLiteral("Frame");
    // A QFrame subclass with no row above ends here under its own class name, and unless that name
    // is in Kinds it takes a border of kind 0.
    return QString::fromLatin1(meta->className());
}

std::optional<int> controlKind(const QString& typeName)
{
    for (const KindRow& row : Kinds) {
        // An empty result means no border at all, which differs from kind 0, so callers must test
        // whether there is a value and not whether it is zero.
        if (typeName == QLatin1String(row.typeName))
            return row.kind == LeftAlone ? std::nullopt : std::optional<int>(row.kind);
    }
    return 0;
}

BorderColour colourFromText(const QString& text)
{
    // Empty text has to be caught here, since it splits into a single piece and would raise the
    // error.
    if (text.isEmpty())
        return 0;
    const QStringList pieces = threePieces(text);
    return rgbColour(convertToInt32(pieces[0]), convertToInt32(pieces[1]), convertToInt32(pieces[2]));
}

BorderColour leadingNumbersColour(const QString& text)
{
    // Empty text is refused here, unlike in colourFromText. Text after a number is tolerated:
    // "12.5abc" counts as 12.
    const QStringList pieces = threePieces(text);
    return rgbColour(roundToInt16(numericValue(pieces[0])), roundToInt16(numericValue(pieces[1])),
                     roundToInt16(numericValue(pieces[2])));
}

cBorders& sharedBorders()
{
    // The QPointer turns null when the object is deleted at quit, so a later call makes a new one
    // and does not use the dead object.
    static QPointer<cBorders> shared;
    if (!shared) {
        shared = new cBorders();
        // Kept until the program ends: the windows it restyled are given their frames back while
        // they still stand.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, shared.data(),
                         [] { delete shared.data(); });
    }
    return *shared;
}

} // namespace BorderMod

void applyBorderStyle(int MyBorderStyle, QWidget* control, const QString& RGB_STRING)
{
    // Read before anything else, even for styles that ignore the colour, so a malformed text stops
    // the call under every style number.
    const BorderColour colour = BorderMod::colourFromText(RGB_STRING);
    const BorderMod::BorderStyleRow row = BorderMod::borderStyleRow(MyBorderStyle, colour);
    cBorders& borders = BorderMod::sharedBorders();
    const std::optional<int> kind = BorderMod::controlKind(BorderMod::controlTypeName(control));
    if (!kind)
        return;
    borders.SetBorder(control, row.drawnStyle, *kind, row.shadow, row.darkShadow, row.highlight, row.lightShadow);
}

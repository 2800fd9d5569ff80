/*
 * Shows real controls in a window, gives them borders and checks the result: pixels grabbed from
 * the painted control, the restyler's record, its watched messages and the control's frame bits.
 * The last three tests build a cBorders of their own to see it end, pack its records and report
 * errors; the others go through frame->FormatInnerControls or applyBorderStyle and look into the
 * restyler that BorderMod::sharedBorders returns. The fixture does not rebuild that shared one, so
 * its counts are compared with values read beforehand. A grab paints the control, and a paint can
 * change a record, so the order of grabs and checks matters.
 */
#include "controls/BorderMod.h"
#include "controls/ControlFrame.h"
#include "controls/ImageCombo.h"
#include "core/KavraError.h"
#include "controls/OleColor.h"
#include "controls/cBorders.h"
#include "controls/xFrame.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

using namespace WindowStyleBits;

namespace {

// The alpha byte is masked off here and in every pixel read, so only the colour is compared: (0,
// 128, 0) gives 0x008000, not 0xFF008000.
QRgb rgbOf(int red, int green, int blue)
{
    return qRgb(red, green, blue) & 0xFFFFFF;
}

// Border colours may be negative codes as well as plain values, so they go through drawingColourOf
// before the alpha is dropped.
QRgb rgbOf(BorderColour colour)
{
    return drawingColourOf(colour).rgb() & 0xFFFFFF;
}

// The four sides of a control as one paint of it shows them: a pixel in the middle of each side,
// `inset` pixels in from the edge.
struct Sides
{
    QRgb left, top, right, bottom;
};

// For a 120 x 22 control, inset 0 reads (0, 11), (60, 0), (119, 11) and (60, 21); inset 1 reads
// the ring just inside: (1, 11), (60, 1), (118, 11) and (60, 20).
Sides sidesOf(const QImage& image, int inset = 0)
{
    const int w = image.width();
    const int h = image.height();
    return {image.pixel(inset, h / 2) & 0xFFFFFF, image.pixel(w / 2, inset) & 0xFFFFFF,
            image.pixel(w - 1 - inset, h / 2) & 0xFFFFFF, image.pixel(w / 2, h - 1 - inset) & 0xFFFFFF};
}

// Each call grabs, and so paints, the control anew. Where two rings must come from the same paint,
// grab once and use the image overload.
Sides sidesOf(QWidget* control, int inset = 0)
{
    return sidesOf(control->grab().toImage(), inset);
}

} // namespace

// A shown window with a frame holding one control of each kind, and the shared restyler.
class BorderHost : public ::testing::Test
{
protected:
    // The controls are created before show(), so they appear with the window; one added later by a
    // test starts hidden until it is shown itself.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(420, 320);
        frame = new xFrame(window.get(), QStringLiteral("xFrame1"));
        frame->setGeometry(0, 0, 400, 300);
        txtCustomerID = place(new QLineEdit(frame), 10, 30, 120, 22);
        cboAmount = place(new QComboBox(frame), 10, 60, 120, 22);
        // Editable, so that the combo has a line edit whose colour the inner ring can take.
        cboAmount->setEditable(true);
        lstItems = place(new QListWidget(frame), 10, 90, 120, 80);
        dtpDate = place(new QDateEdit(frame), 10, 180, 120, 22);
        imgCboType1 = place(new ImageCombo(frame), 10, 210, 120, 22);
        lblCaption = place(new QLabel(QStringLiteral("Nama"), frame), 150, 30, 80, 20);
        chkSave = place(new QCheckBox(QStringLiteral("Simpan"), frame), 150, 60, 80, 20);
        optIDPel = place(new QRadioButton(QStringLiteral("ID"), frame), 150, 90, 80, 20);
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Deletes the frame and every control in it through Qt's parent ownership; the raw
        // pointers below dangle from here on.
        window.reset();
        QApplication::processEvents();
    }

    // Returns the pointer with its own type, so that a control can be created, placed and stored
    // in one expression.
    template <typename Control>
    Control* place(Control* control, int x, int y, int w, int h)
    {
        control->setGeometry(x, y, w, h);
        return control;
    }

    // The same restyler serves one test after another in a run, hence the "before" counts in the
    // tests.
    static cBorders& borders() { return BorderMod::sharedBorders(); }

    // Declared first and so destroyed last: the environment outlives the window and its controls.
    TestEnvironment env;
    std::unique_ptr<QWidget> window;
    // These pointers own nothing; the window does, through the parent chain.
    xFrame* frame = nullptr;
    QLineEdit* txtCustomerID = nullptr;
    QComboBox* cboAmount = nullptr;
    QListWidget* lstItems = nullptr;
    QDateEdit* dtpDate = nullptr;
    ImageCombo* imgCboType1 = nullptr;
    QLabel* lblCaption = nullptr;
    QCheckBox* chkSave = nullptr;
    QRadioButton* optIDPel = nullptr;
};

TEST_F(BorderHost, CustomColourFramesATextBoxWithAThinLineOnAllFourSides)
{
    frame->FormatInnerControls(BorderMod::FLAT_CUSTOM_COLOR, QStringLiteral("0,128,0"), QString(), QString());
    const QRgb green = rgbOf(0, 128, 0);
    const Sides sides = sidesOf(txtCustomerID);
    EXPECT_EQ(sides.left, green);
    EXPECT_EQ(sides.top, green);
    EXPECT_EQ(sides.right, green);
    EXPECT_EQ(sides.bottom, green);
    // The pixel next to the line must differ, otherwise a thicker border would pass the four
    // checks above.
    EXPECT_NE(sidesOf(txtCustomerID, 1).left, green) << "one pixel wide";

    // The second pass restyles a control that already has a border, so this also shows the new
    // colour replacing the green one.
    frame->FormatInnerControls(BorderMod::FLAT_CUSTOM_COLOR, QString(), QString(), QString());
    EXPECT_EQ(sidesOf(txtCustomerID).right, rgbOf(0, 0, 0)) << "no colour text: black lines";
}

TEST_F(BorderHost, AnUnknownStyleNumberDrawsTheOneColourFrame)
{
    // 9 is not a style with a meaning of its own, and it falls back to FlatSingle instead of
    // failing.
    applyBorderStyle(9, txtCustomerID, QString());
    const cBorders::BorderRecord* record = borders().recordOf(txtCustomerID);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->drawnStyle(), cBorders::FlatSingle);
    const QImage image = txtCustomerID->grab().toImage();
    const QRgb blue = rgbOf(128, 128, 255);
    // The four corners of the 120 x 22 box and the middles of its top and left sides: the lines
    // have to meet without a gap at the last pixels, x = 119 and y = 21.
    for (const QPoint& p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 21), QPoint(119, 21), QPoint(60, 0), QPoint(0, 11)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFF, blue) << p.x() << "," << p.y();
}

// The four colours are laid out as outer left and top, outer right and bottom, inner left and top,
// inner right and bottom, in the order of the array that edgeColours returns.
TEST_F(BorderHost, SunkenAndRaisedEdgesShowTheirFourColours)
{
    applyBorderStyle(BorderMod::SUNKEN_CUSTOM, lstItems, QString());
    // The expected colours come from edgeColours itself, so this test checks where each colour
    // lands, not its value. 0xFF8080 holds red in its low byte and therefore reads as (128, 128,
    // 255).
    auto edges = edgeColours(2, 0xFF8080, -1, -1, -1, 0);
    Sides outer = sidesOf(lstItems);
    Sides inner = sidesOf(lstItems, 1);
    EXPECT_EQ(outer.left, rgbOf(edges[0]));
    EXPECT_EQ(outer.top, rgbOf(edges[0]));
    EXPECT_EQ(outer.right, rgbOf(edges[1]));
    EXPECT_EQ(outer.bottom, rgbOf(edges[1]));
    EXPECT_EQ(inner.left, rgbOf(edges[2]));
    EXPECT_EQ(inner.top, rgbOf(edges[2]));
    EXPECT_EQ(inner.right, rgbOf(edges[3]));
    EXPECT_EQ(inner.bottom, rgbOf(edges[3]));

    applyBorderStyle(BorderMod::RAISED_SYSTEM_COLOR, txtCustomerID, QString());
    // The raised style is drawn style 3 with -2 for all four edges, where the sunken one is style
    // 2 with a base colour and -1 for the rest.
    edges = edgeColours(3, -2, -2, -2, -2, 0);
    outer = sidesOf(txtCustomerID);
    inner = sidesOf(txtCustomerID, 1);
    EXPECT_EQ(outer.top, rgbOf(edges[0]));
    EXPECT_EQ(outer.bottom, rgbOf(edges[1]));
    EXPECT_EQ(inner.left, rgbOf(edges[2]));
    EXPECT_EQ(inner.right, rgbOf(edges[3]));
}

TEST_F(BorderHost, AMultiLineBoxWithoutAFrameGetsItsEdgesOverItsViewport)
{
    auto* txtSMSPembayaran = place(new QPlainTextEdit(frame), 150, 120, 160, 60);
    // Without its own frame the viewport covers the whole control and paints over whatever the
    // control has drawn beneath it.
    txtSMSPembayaran->setFrameStyle(QFrame::NoFrame);
    // The window is already visible, so a child added now needs its own show() to be painted.
    txtSMSPembayaran->show();
    applyBorderStyle(BorderMod::SUNKEN_CUSTOM, txtSMSPembayaran, QString());
    EXPECT_EQ(windowStylesOf(txtSMSPembayaran), (WindowStyles{WS_BORDER, 0})) << "one pixel is left free";
    const auto edges = edgeColours(2, 0xFF8080, -1, -1, -1, 0);
    const QImage image = txtSMSPembayaran->grab().toImage();
    // Both rings are read from one image: the outer one lies on the pixel left free around the
    // viewport, the inner one on the viewport itself.
    const Sides outer = sidesOf(image);
    const Sides inner = sidesOf(image, 1);
    EXPECT_EQ(outer.left, rgbOf(edges[0]));
    EXPECT_EQ(outer.bottom, rgbOf(edges[1]));
    EXPECT_EQ(inner.top, rgbOf(edges[2])) << "drawn in the viewport's own paint";
    EXPECT_EQ(inner.right, rgbOf(edges[3]));

    applyBorderStyle(BorderMod::FLAT_CUSTOM_COLOR, txtSMSPembayaran, QStringLiteral("0,128,0"));
    // The freed pixel is taken back for a one-line border, so the green line falls on the
    // viewport's own edge.
    EXPECT_EQ(windowStylesOf(txtSMSPembayaran), WindowStyles{});
    const Sides flat = sidesOf(txtSMSPembayaran);
    EXPECT_EQ(flat.left, rgbOf(0, 128, 0));
    EXPECT_EQ(flat.right, rgbOf(0, 128, 0));
}

TEST_F(BorderHost, AThinComboGetsAnInnerRingInItsFieldsColour)
{
    // Yellow differs from the window background and from the border colours, so the ring's source
    // can be told from its pixels.
    QPalette yellow = cboAmount->lineEdit()->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    cboAmount->lineEdit()->setPalette(yellow);
    cboAmount->lineEdit()->setAutoFillBackground(true);

    applyBorderStyle(BorderMod::FLAT_TWO_COLOR, cboAmount, QString());
    const cBorders::BorderRecord* record = borders().recordOf(cboAmount);
    ASSERT_TRUE(record);
    // The number packs the kind of control above the drawn style: kind 1 for a combo and style 2
    // make 258.
    EXPECT_EQ(record->kindAndStyle, 1 * 256 + 2) << "drawn with four lines";
    // -3 and -4 are placeholders that a combo's record keeps until its field reports a colour;
    // compare the text box in RecordsStayPackedAndAGoneWindowIsForgotten, where they become 0 at
    // once.
    EXPECT_EQ(record->darkShadow, -3);
    EXPECT_EQ(record->lightShadow, -4);
    EXPECT_EQ(windowStylesOf(cboAmount).exStyle, record->originalExStyle) << "a combo keeps its bits";

    // The combo paints before its field: the ring shows the painter's background until the field
    // has asked for its colour once.
    const QRgb dcBackground = cboAmount->palette().color(cboAmount->backgroundRole()).rgb() & 0xFFFFFF;
    // Keep this to a single grab: painting it fills in the field's colour, so a second grab would
    // already show yellow in the inner ring.
    const QImage firstPaint = cboAmount->grab().toImage();
    Sides outer = sidesOf(firstPaint);
    Sides inner = sidesOf(firstPaint, 1);
    EXPECT_EQ(outer.left, rgbOf(128, 128, 255));
    EXPECT_EQ(outer.top, rgbOf(128, 128, 255));
    EXPECT_EQ(outer.right, rgbOf(255, 255, 255));
    EXPECT_EQ(outer.bottom, rgbOf(255, 255, 255));
    EXPECT_EQ(inner.left, dcBackground);
    EXPECT_EQ(inner.right, dcBackground);
    // The record changed during the grab above without another call to the restyler; the -3 has
    // given way to the field's yellow.
    EXPECT_EQ(record->darkShadow, BorderColour(oleRgb(255, 255, 0))) << "the field asked while it painted";

    // The second paint uses the colour learnt in the first.
    inner = sidesOf(cboAmount, 1);
    EXPECT_EQ(inner.left, rgbOf(255, 255, 0));
    EXPECT_EQ(inner.top, rgbOf(255, 255, 0));
    EXPECT_EQ(inner.right, rgbOf(255, 255, 0)) << "edge 4 takes edge 3's colour";
    EXPECT_EQ(inner.bottom, rgbOf(255, 255, 0));

    // The text "0,0,200" is valid but has no effect on this style: the edges stay (128, 128, 255).
    // A text that can't be parsed still throws, as a later test shows.
    applyBorderStyle(BorderMod::FLAT_SINGLE_COLOR, dtpDate, QStringLiteral("0,0,200"));
    outer = sidesOf(dtpDate);
    EXPECT_EQ(outer.left, rgbOf(128, 128, 255));
    EXPECT_EQ(outer.right, rgbOf(128, 128, 255)) << "a flat one-colour combo: both outer edges in the colour";
    // The date edit is drawn like a combo, with the ring taken from the line edit inside it.
    EXPECT_EQ(sidesOf(dtpDate, 1).left, dtpDate->findChild<QLineEdit*>()->palette().color(QPalette::Base).rgb() & 0xFFFFFF);
}

TEST_F(BorderHost, ATextBoxWithTheClientEdgeTakesTheLineAndKeepsItsPlace)
{
    ASSERT_TRUE(txtCustomerID->hasFrame());
    // Swapping the two-pixel edge for a one-pixel border must not move or resize the control, so
    // its place is noted first.
    const QRect place = txtCustomerID->geometry();
    applyBorderStyle(BorderMod::FLAT_SINGLE_COLOR, txtCustomerID, QString());
    EXPECT_FALSE(txtCustomerID->hasFrame()) << "the client edge is gone";
    EXPECT_EQ(windowStylesOf(txtCustomerID), (WindowStyles{WS_BORDER, 0}));
    EXPECT_EQ(txtCustomerID->geometry(), place);
    // With the client edge the border belongs to the non-client area, so one message after the
    // control's own handling is enough and no colour messages are needed.
    EXPECT_EQ(borders().watchedMessages(txtCustomerID, cBorders::MSG_AFTER), QList<qint32>{cBorders::WM_NCPAINT});
    EXPECT_TRUE(borders().watchedMessages(txtCustomerID, cBorders::MSG_BEFORE).isEmpty());
    // The text is far wider than the 120 pixel box, so it runs up to the right side; a border
    // drawn before the text would be overwritten there.
    txtCustomerID->setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW"));
    EXPECT_EQ(sidesOf(txtCustomerID).right, rgbOf(128, 128, 255)) << "painted after the control's own paint";

    // A text box without the client edge is painted in its client area.
    auto* txtNoTelp = new QLineEdit(frame);
    // Without a frame the restyler takes its other path: it draws after WM_PAINT and also watches
    // the colour messages that come before.
    txtNoTelp->setFrame(false);
    applyBorderStyle(BorderMod::SUNKEN_CUSTOM, txtNoTelp, QString());
    EXPECT_EQ(windowStylesOf(txtNoTelp), (WindowStyles{WS_BORDER, 0}));
    EXPECT_EQ(borders().watchedMessages(txtNoTelp, cBorders::MSG_AFTER), QList<qint32>{cBorders::WM_PAINT});
    EXPECT_EQ(borders().watchedMessages(txtNoTelp, cBorders::MSG_BEFORE),
              (QList<qint32>{cBorders::WM_CTLCOLOREDIT, cBorders::WM_CTLCOLORLISTBOX}));

    applyBorderStyle(BorderMod::SUNKEN_CUSTOM, lstItems, QString());
    // A list box keeps its client edge under a sunken border, since the two rings need its two
    // pixels; only the one-line styles give it up.
    EXPECT_EQ(windowStylesOf(lstItems), (WindowStyles{LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE}));
    applyBorderStyle(BorderMod::FLAT_TWO_COLOR, imgCboType1, QString());
    // An image combo is painted after WM_DRAWITEM and listens for the edit's colour only, not for
    // that of a list box.
    EXPECT_EQ(borders().watchedMessages(imgCboType1, cBorders::MSG_AFTER), QList<qint32>{cBorders::WM_DRAWITEM});
    EXPECT_EQ(borders().watchedMessages(imgCboType1, cBorders::MSG_BEFORE), QList<qint32>{cBorders::WM_CTLCOLOREDIT});
}

TEST_F(BorderHost, AWindowRestyledTwiceKeepsOneRecordAndOneHook)
{
    // Taken before the first call. The second call must still find this frame in the record, not
    // the thin border that the first call left behind.
    const ControlFrame original = controlFrameOf(txtCustomerID);
    const int hooksBefore = borders().hookCount();
    const size_t recordsBefore = borders().records().size();
    applyBorderStyle(BorderMod::FLAT_CUSTOM_COLOR, txtCustomerID, QStringLiteral("0,128,0"));
    // Goes from a one-line to a two-line style, so the client edge that the first call removed has
    // to come back from the saved originals.
    applyBorderStyle(BorderMod::SUNKEN_CUSTOM, txtCustomerID, QString());
    EXPECT_EQ(borders().records().size(), recordsBefore + 1);
    EXPECT_EQ(borders().hookCount(), hooksBefore + 1);
    const cBorders::BorderRecord* record = borders().recordOf(txtCustomerID);
    ASSERT_TRUE(record);
    // Kind 4, a text box, with drawn style 2: 4 * 256 + 2 = 1026. The style of the second call
    // replaces that of the first.
    EXPECT_EQ(record->kindAndStyle, 4 * 256 + 2);
    EXPECT_EQ(record->originalExStyle, WS_EX_CLIENTEDGE) << "the originals of the first call";
    EXPECT_EQ(record->originalFrame, original);
    // WM_NCPAINT is listed once although both calls ask for it.
    EXPECT_EQ(borders().watchedMessages(txtCustomerID, cBorders::MSG_AFTER), QList<qint32>{cBorders::WM_NCPAINT});
    EXPECT_EQ(windowStylesOf(txtCustomerID), (WindowStyles{0, WS_EX_CLIENTEDGE}));
    EXPECT_EQ(sidesOf(txtCustomerID).left, rgbOf(128, 128, 255));
}

TEST_F(BorderHost, ReSetBorderGivesTheFrameBackAndForgetsTheWindow)
{
    const ControlFrame original = controlFrameOf(lstItems);
    const size_t recordsBefore = borders().records().size();
    // Resetting a control that was never registered does nothing and raises no error box.
    borders().ReSetBorder(lstItems, true);
    EXPECT_EQ(borders().records().size(), recordsBefore) << "a window not registered is left alone";

    const int hooksBefore = borders().hookCount();
    applyBorderStyle(BorderMod::FLAT_CUSTOM_COLOR, lstItems, QStringLiteral("0,128,0"));
    EXPECT_EQ(sidesOf(lstItems).left, rgbOf(0, 128, 0));
    EXPECT_NE(controlFrameOf(lstItems), original);

    borders().ReSetBorder(lstItems, true);
    EXPECT_EQ(controlFrameOf(lstItems), original);
    EXPECT_FALSE(borders().recordOf(lstItems));
    // The control already counts as not hooked here, although its hook is taken out only later.
    EXPECT_FALSE(borders().isSubclassed(lstItems));
    EXPECT_NE(sidesOf(lstItems).left, rgbOf(0, 128, 0)) << "repainted without the border";
    // Keep this after the grab above: that paint is the event at which the hook goes, so an
    // earlier count could still include it.
    EXPECT_EQ(borders().hookCount(), hooksBefore) << "the hook went at the window's next event";
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    applyBorderStyle(BorderMod::FLAT_CUSTOM_COLOR, lstItems, QStringLiteral("0,128,0"));
    EXPECT_EQ(sidesOf(lstItems).left, rgbOf(0, 128, 0)) << "registered and hooked again";
}

TEST_F(BorderHost, FormatInnerControlsLeavesLabelsAloneAndColoursTheirText)
{
    const size_t recordsBefore = borders().records().size();
    // The spaces in "200, 10 ,20" are deliberate: blanks around the numbers are accepted.
    frame->FormatInnerControls(BorderMod::FLAT_TWO_COLOR, QString(), QStringLiteral("200, 10 ,20"), QString());
    // The list type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce one.
    for (QWidget* restyled : std::initializer_list<QWidget*>{txtCustomerID, cboAmount, lstItems, dtpDate, imgCboType1})
        EXPECT_TRUE(borders().recordOf(restyled)) << restyled->metaObject()->className();
    // Five is exactly the controls named above; a sixth record would mean that a label, a button
    // or the header had been registered.
    EXPECT_EQ(borders().records().size(), recordsBefore + 5) << "the header is the frame's own part";
    for (QWidget* alone : std::initializer_list<QWidget*>{lblCaption, chkSave, optIDPel}) {
        EXPECT_FALSE(borders().recordOf(alone)) << alone->metaObject()->className();
        EXPECT_EQ(alone->palette().color(alone->foregroundRole()), QColor(200, 10, 20));
    }
    EXPECT_NE(txtCustomerID->palette().color(QPalette::Text), QColor(200, 10, 20));
    EXPECT_FALSE(borders().recordOf(frame->picHeader()));
}

// The search runs from the type name into the exclude text and ignores case. "textbox" occurs in
// "TextBox" and the control is skipped; it does not occur in "Box", so the control is styled.
TEST_F(BorderHost, TheExclusionIsATypeNameInsideTheExcludeText)
{
    frame->FormatInnerControls(BorderMod::FLAT_TWO_COLOR, QString(), QString(), QStringLiteral("TextBox"));
    EXPECT_FALSE(borders().recordOf(txtCustomerID));
    EXPECT_TRUE(borders().recordOf(lstItems)) << "\"listbox\" does not occur in \"textbox\"";

    // The first pass left the text box without a record, so a record now can only come from this
    // one.
    frame->FormatInnerControls(BorderMod::FLAT_TWO_COLOR, QString(), QString(), QStringLiteral("Box"));
    EXPECT_TRUE(borders().recordOf(txtCustomerID)) << "\"Box\" skips no TextBox";

    // A new control is needed, because txtCustomerID keeps its record from the pass before and
    // would hide whether the exclusion worked.
    auto* txtKodeArea = new QLineEdit(frame);
    // Names may be strung together with commas, as each type name only has to occur somewhere in
    // the text.
    frame->FormatInnerControls(BorderMod::FLAT_TWO_COLOR, QString(), QString(), QStringLiteral("dtpicker,TEXTBOX"));
    EXPECT_FALSE(borders().recordOf(txtKodeArea));
}

// Colour texts are parsed before the loop over the controls, so a failure leaves no frame half
// restyled.
TEST_F(BorderHost, BadColourTextsFailToTheCallerBeforeAnyControlIsTouched)
{
    const QColor labelColour = lblCaption->palette().color(lblCaption->foregroundRole());
    const ControlFrame editFrame = controlFrameOf(txtCustomerID);
    // One text has too few numbers, the other has none.
    for (const QString& bad : {QStringLiteral("0,128"), QStringLiteral("abc")}) {
        // Here the bad text is the label colour, in the next call the border colour; either one
        // must stop the whole pass.
        EXPECT_THROW(frame->FormatInnerControls(BorderMod::FLAT_TWO_COLOR, QString(), bad, QString()), KavraError);
        EXPECT_THROW(frame->FormatInnerControls(BorderMod::FLAT_CUSTOM_COLOR, bad, QString(), QString()), KavraError);
        EXPECT_THROW(applyBorderStyle(BorderMod::FLAT_SINGLE_COLOR, txtCustomerID, bad), KavraError);
    }
    // Covers all direct children of the frame, so that a control touched before the exception
    // would show up.
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(borders().recordOf(control)) << control->metaObject()->className();
    EXPECT_EQ(lblCaption->palette().color(lblCaption->foregroundRole()), labelColour);
    EXPECT_EQ(controlFrameOf(txtCustomerID), editFrame);
    // The error reaches the caller as an exception only; no message box is opened for it.
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST_F(BorderHost, TheEndOfTheRestylerGivesEveryWindowItsFrameBack)
{
    const ControlFrame editFrame = controlFrameOf(txtCustomerID);
    const ControlFrame listFrame = controlFrameOf(lstItems);
    const ControlFrame comboFrame = controlFrameOf(cboAmount);
    // A restyler of its own, because the test has to destroy it while the controls are still
    // alive.
    auto restyler = std::make_unique<cBorders>();
    // The first two numbers are the drawn style and the kind of control: kind 4 is a text box, 3 a
    // list box, 1 a combo.
    restyler->SetBorder(txtCustomerID, 1, 4, 0xFF8080, -1, -1, -1);
    restyler->SetBorder(lstItems, 2, 3, 0xFF8080, -1, -1, -1);
    restyler->SetBorder(cboAmount, 0, 1, 0xFF8080, -1, -1, -1);
    EXPECT_NE(controlFrameOf(txtCustomerID), editFrame);
    EXPECT_EQ(sidesOf(lstItems).right, rgbOf(255, 255, 255));

    // Destroying the restyler restores all three frames without a ReSetBorder for each.
    restyler.reset();
    EXPECT_EQ(controlFrameOf(txtCustomerID), editFrame);
    EXPECT_EQ(controlFrameOf(lstItems), listFrame);
    EXPECT_EQ(controlFrameOf(cboAmount), comboFrame);
    EXPECT_NE(sidesOf(lstItems).right, rgbOf(255, 255, 255));
    {
        // Unlike an explicit sc_UnSubAll with nothing hooked, which opens a warning box, the
        // destructor stays quiet.
        cBorders unused; // ends without having hooked anything: nothing to report
    }
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST_F(BorderHost, RecordsStayPackedAndAGoneWindowIsForgotten)
{
    cBorders restyler;
    auto* first = new QLineEdit(frame);
    auto* second = new QLineEdit(frame);
    auto* third = new QLineEdit(frame);
    for (QLineEdit* edit : {first, second, third})
        restyler.SetBorder(edit, 1, 4, 0xFF8080, -1, -1, -1);
    // Style 4 is just past the end of the range, so the call is ignored and the count stays at the
    // three new boxes.
    restyler.SetBorder(txtCustomerID, 4, 4, 0, -1, -1, -1);
    EXPECT_EQ(restyler.records().size(), 3u) << "a drawn style outside 0..3 registers nothing";

    // The records go from first, second, third to third, second: removal fills the gap with the
    // last one instead of shifting the rest.
    restyler.ReSetBorder(first, false);
    ASSERT_EQ(restyler.records().size(), 2u);
    EXPECT_EQ(restyler.records()[0].hwnd, third) << "the last record moves into the gap";
    // recordOf points straight into the list, so a pointer kept across a removal may afterwards
    // show another window's record.
    EXPECT_EQ(restyler.recordOf(third), &restyler.records()[0]);
    EXPECT_EQ(restyler.recordOf(second), &restyler.records()[1]);

    // Deleting a widget is enough to drop its record, without ReSetBorder; second then moves from
    // index 1 to index 0.
    delete third;
    ASSERT_EQ(restyler.records().size(), 1u);
    EXPECT_EQ(restyler.records()[0].hwnd, second);
    EXPECT_FALSE(restyler.isSubclassed(third));
    second->update();
    QApplication::processEvents();

    // first was reset above and is registered anew here, this time with nothing but placeholder
    // codes.
    restyler.SetBorder(first, 1, 4, -3, -4, -3, -4);
    const cBorders::BorderRecord* record = restyler.recordOf(first);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->shadow, 0) << "-3 and -4 are the painter's own";
    EXPECT_EQ(record->darkShadow, 0);
    EXPECT_EQ(record->lightShadow, 0);
}

TEST_F(BorderHost, HookErrorsAreLoggedAndToldAndTheProgramGoesOn)
{
    // Each misuse below opens one box, and the table further down lists them in the same order, so
    // a call moved here needs its row moved too.
    cBorders restyler;
    // Nothing has been hooked yet, so this call and the next report that subclassing has not been
    // started.
    restyler.sc_UnSubclass(txtCustomerID);
    restyler.sc_UnSubAll();
    // The one successful call in this sequence; the two after it fail on a second hook and on a
    // null handle, and return false.
    ASSERT_TRUE(restyler.sc_Subclass(txtCustomerID));
    EXPECT_FALSE(restyler.sc_Subclass(txtCustomerID));
    EXPECT_FALSE(restyler.sc_Subclass(nullptr));
    // lstItems was never hooked by this restyler, so it has no message table to add to.
    restyler.watchMessage(lstItems, cBorders::WM_PAINT);
    // The numbers are all different, so none is taken as a duplicate: the first MSG_ENTRIES fill
    // the table and the one after them overflows.
    for (int message = 1; message <= cBorders::MSG_ENTRIES + 1; ++message)
        restyler.watchMessage(txtCustomerID, 0x1000 + message, cBorders::MSG_BEFORE);
    // WM_NCPAINT was never watched, hence the "not found" box with its number, &H85.
    restyler.unwatchMessage(txtCustomerID, cBorders::WM_NCPAINT);

    const struct
    {
        const char* text;
        const char* title;
        DialogIcon icon;
    } expected[] = {
        {"Subclassing hasn't been started.", "Error in cBorders.UnSubclass", DialogIcon::Warning},
        {"Subclassing hasn't been started.", "Error in cBorders.sc_UnSubAll", DialogIcon::Warning},
        {"Window handle is already subclassed.", "Error in cBorders.sc_Subclass", DialogIcon::Critical},
        {"Invalid window handle.", "Error in cBorders.sc_Subclass", DialogIcon::Critical},
        {"Window handle isn't subclassed.", "Error in cBorders.z_Base = zMap_hWnd", DialogIcon::Critical},
        {"Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES instead of "
         "specific message values.",
         "Error in cBorders.zAddMsg", DialogIcon::Warning},
        {"Message &H85 not found in table.", "Error in cBorders.zDelMsg", DialogIcon::Warning},
    };
    const QList<DialogRecord>& boxes = env.dialogs.boxes();
    // Asserted, since the loop indexes the boxes by the rows of the table.
    ASSERT_EQ(boxes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(boxes[qsizetype(i)].text, expected[i].text) << i;
        EXPECT_EQ(boxes[qsizetype(i)].title, expected[i].title) << i;
        EXPECT_EQ(boxes[qsizetype(i)].icon, expected[i].icon) << i;
    }
    // The log line starts with the method's name, without the "Error in" of the box title.
    EXPECT_TRUE(env.readFile("errorLog.txt").contains("cBorders.zDelMsg: Message &H85 not found in table"));
    EXPECT_EQ(restyler.watchedMessages(txtCustomerID, cBorders::MSG_BEFORE).size(), cBorders::MSG_ENTRIES);

    // The list after the paint is separate from the full one before it. Adding WM_PAINT twice
    // gives one entry, and removing it leaves a 0 in its slot rather than closing the gap.
    restyler.watchMessage(txtCustomerID, cBorders::WM_PAINT, cBorders::MSG_AFTER);
    restyler.watchMessage(txtCustomerID, cBorders::WM_NCPAINT, cBorders::MSG_AFTER);
    restyler.watchMessage(txtCustomerID, cBorders::WM_PAINT, cBorders::MSG_AFTER);
    restyler.unwatchMessage(txtCustomerID, cBorders::WM_PAINT, cBorders::MSG_AFTER);
    EXPECT_EQ(restyler.watchedMessages(txtCustomerID, cBorders::MSG_AFTER), (QList<qint32>{0, cBorders::WM_NCPAINT}));
    // The new message goes into the slot holding 0, ahead of WM_NCPAINT, instead of at the end.
    restyler.watchMessage(txtCustomerID, cBorders::WM_DRAWITEM, cBorders::MSG_AFTER);
    EXPECT_EQ(restyler.watchedMessages(txtCustomerID, cBorders::MSG_AFTER),
              (QList<qint32>{cBorders::WM_DRAWITEM, cBorders::WM_NCPAINT}))
        << "an emptied slot is taken again";
    restyler.watchMessage(txtCustomerID, 0x2000, cBorders::MSG_BEFORE);
    EXPECT_EQ(env.dialogs.boxes().size(), std::size(expected) + 1) << "a full list stays full";
    // Asking for all messages replaces the single entries, so the list shrinks to this one value.
    restyler.watchMessage(txtCustomerID, cBorders::ALL_MESSAGES, cBorders::MSG_AFTER);
    EXPECT_EQ(restyler.watchedMessages(txtCustomerID, cBorders::MSG_AFTER), QList<qint32>{cBorders::ALL_MESSAGES});
    txtCustomerID->setText(QStringLiteral("tetap"));
    QApplication::processEvents();
    EXPECT_EQ(txtCustomerID->text(), "tetap") << "a hooked window works on";
}

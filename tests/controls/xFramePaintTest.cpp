/*
 * Checks the frame's colours from the gradient maths up to the painted result: gradientPicture is
 * sampled directly, then schemes and setters are read back, then the body and header are grabbed
 * and compared by pixel. Colour values such as 0xBB6132 hold red in the lowest byte, so they
 * appear in reverse order in the qRgb expectations. Setting a scheme, switching the gradient and
 * loading a disabled frame each replace some colours, which makes the order of calls matter.
 * Further tests send properties through a PropertyBag, and the last one saves a sample window as a
 * picture.
 */
#include "FrameFixture.h"

#include "controls/FrameLeftImages.h"
#include "controls/SkinDrawing.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

QRgb pixel(const QImage& image, int x, int y)
{
    // Alpha is dropped here, so expected values built with qRgb, which sets alpha to 255, must be
    // masked in the same way.
    return image.pixel(x, y) & 0x00FFFFFF;
}

QImage headerImage(xFrame* target)
{
    // The header is rendered anew on each call, so a caller that waits for a repaint must call
    // this again and not keep the image.
    return target->picHeader()->grab().toImage();
}

bool isNear(QRgb p, QRgb colour, int tolerance)
{
    // The three channel differences are added up and must stay below the tolerance: with 40, being
    // 13 off in each channel passes (39) and 14 does not (42).
    return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) + std::abs(qBlue(p) - qBlue(colour))
        < tolerance;
}

// Text is smoothed, so its colour shows nearly, not always exactly.
bool holdsNear(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One close pixel is enough, so this shows that a colour is present, not how much of
            // it there is.
            if (isNear(image.pixel(x, y), colour, 40))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(FrameGradient, StepsRunExactlyFromTheFirstColourToTheLast)
{
    // The third argument picks the direction: 0 grades down the rows, 1 across the columns. The
    // last picks how colours are mixed.
    const QImage rows = SkinDrawing::gradientPicture(3, 10, 0, oleRgb(10, 20, 30), oleRgb(210, 120, 31), 0);
    EXPECT_EQ(pixel(rows, 0, 0), qRgb(10, 20, 30) & 0xFFFFFF);
    EXPECT_EQ(pixel(rows, 2, 9), qRgb(210, 120, 31) & 0xFFFFFF);
    const QImage columns = SkinDrawing::gradientPicture(10, 3, 1, oleRgb(0, 0, 0), oleRgb(90, 90, 90), 0);
    EXPECT_EQ(pixel(columns, 9, 0), qRgb(90, 90, 90) & 0xFFFFFF);
    // Ten columns make nine steps, so column 3 holds 90 * 3 / 9 = 30.
    EXPECT_EQ(pixel(columns, 3, 2), qRgb(30, 30, 30) & 0xFFFFFF);

    const QImage flat = SkinDrawing::gradientPicture(2, 5, 0, oleRgb(7, 8, 9), oleRgb(7, 8, 9), 0);
    EXPECT_EQ(pixel(flat, 1, 2), qRgb(7, 8, 9) & 0xFFFFFF);
    // A single row has no steps between first and last, so dividing by the step count has to be
    // avoided.
    const QImage single = SkinDrawing::gradientPicture(4, 1, 0, oleRgb(1, 2, 3), oleRgb(9, 9, 9), 0);
    EXPECT_EQ(pixel(single, 0, 0), qRgb(1, 2, 3) & 0xFFFFFF) << "one step shows the first colour";

    // Mode 1 mixes by hue: red is 0 degrees and blue 240, so the middle of five rows is 120, pure
    // green. Mixing the channels would give purple.
    const QImage hsl = SkinDrawing::gradientPicture(1, 5, 0, oleRgb(255, 0, 0), oleRgb(0, 0, 255), 1);
    EXPECT_EQ(pixel(hsl, 0, 0), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(hsl, 0, 4), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(pixel(hsl, 0, 2), qRgb(0, 255, 0) & 0xFFFFFF) << "hue runs straight, through green";
    // With mode 2 the picture is black even between two whites.
    EXPECT_EQ(pixel(SkinDrawing::gradientPicture(2, 2, 0, 0xFFFFFF, 0xFFFFFF, 2), 1, 1), 0u);

    // The system colour's low bytes are used as if they were a plain colour, which leaves 15 in
    // red.
    const QImage systemColour = SkinDrawing::gradientPicture(1, 1, 0, SystemButtonFace, 0, 0);
    EXPECT_EQ(pixel(systemColour, 0, 0), qRgb(15, 0, 0) & 0xFFFFFF) << "not resolved in a gradient";
}

TEST_F(FrameHost, ColourSchemesSetAllColoursAtOnce)
{
    const struct
    {
        int scheme;
        OleColor button, highlight, border, fore, top, bottom, headerTop, headerBottom;
    } cases[] = {
        {0, 0x000000, 0xAFAFAF, 0xCFCFCF, 0x000000, 0xFFFFFF, 0xEFEFEF, 0xF8F8F8, 0xCFCFCF},
        {1, 0xBB6132, 0xFFFFFF, 0xCF9365, 0xFFFFFF, 0xFFFFFF, 0xEBC2A5, 0xF8E9DE, 0xC06E40},
        {2, 0x447864, 0x74AA9B, 0x74AA9B, 0x447864, 0xFFFFFF, 0xE3EFEC, 0xE3EFEC, 0x79B1A2},
        {3, 0x7E6666, 0xBBA9A8, 0xBBA9A8, 0x7E6666, 0xFFFFFF, 0xF2EBEC, 0xF5F0F0, 0xD7C3C6},
    };
    for (const auto& c : cases) {
        // One call has to set all eight colours, because nothing else is called between the rows
        // of the table.
        frame->setColorScheme(c.scheme);
        EXPECT_EQ(frame->ButtonColor(), c.button) << c.scheme;
        EXPECT_EQ(frame->ButtonHighlightColor(), c.highlight) << c.scheme;
        EXPECT_EQ(frame->BorderColor(), c.border) << c.scheme;
        EXPECT_EQ(frame->ForeColor(), c.fore) << c.scheme;
        EXPECT_EQ(frame->GradientTop(), c.top) << c.scheme;
        EXPECT_EQ(frame->GradientBottom(), c.bottom) << c.scheme;
        EXPECT_EQ(frame->HeaderGradientTop(), c.headerTop) << c.scheme;
        EXPECT_EQ(frame->HeaderGradientBottom(), c.headerBottom) << c.scheme;
    }
    EXPECT_FALSE(changes.contains("ColorScheme"));

    frame->setColorScheme(7);
    // The loop ended on scheme 3, so its button colour is what must remain.
    EXPECT_EQ(frame->ButtonColor(), 0x7E6666u) << "an unknown scheme changes no colour";

    frame->setEnabled(false);
    // While the frame is disabled the scheme's own 0x447864 is not used.
    frame->setColorScheme(2);
    EXPECT_EQ(frame->ButtonColor(), 0x759797u) << "the disabled palette";
    EXPECT_EQ(frame->HeaderGradientBottom(), 0x90ABABu);
}

TEST_F(FrameHost, SwitchingTheGradientReplacesCustomColours)
{
    frame->setGradientTop(oleRgb(1, 1, 1));
    // Switching the gradient puts the scheme's colours back, so a custom colour has to be set
    // after this call to last.
    frame->setEnableGradient(true);
    EXPECT_EQ(frame->GradientTop(), 0xFFFFFFu);
}

TEST_F(FrameHost, BodyAndHeaderPaintTheirColours)
{
    frame->setBackColor(oleRgb(50, 140, 150));
    frame->setBorderColor(oleRgb(200, 0, 0));
    frame->setCaption(QStringLiteral("DATA TRANSAKSI"));
    frame->setForeColor(oleRgb(0, 0, 90));
    frame->Refresh();
    const QImage body = frame->grab().toImage();
    // Row 60 lies well below the header, so these pixels show only the frame's border and body.
    EXPECT_EQ(pixel(body, 0, 60), qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(body, body.width() - 1, 60), qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(body, 40, body.height() - 1), qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(body, 40, 60), qRgb(50, 140, 150) & 0xFFFFFF);

    const QImage header = headerImage(frame);
    // In pixels: 3000 - 30 = 2970 twips is 198, and 300 twips is 20.
    EXPECT_EQ(header.size(), QSize(198, 20)) << "15 twips in, 300 twips high, 30 twips narrower";
    EXPECT_EQ(pixel(header, 150, 0), qRgb(0xDE, 0xE9, 0xF8) & 0xFFFFFF) << "a new frame's 0xF8E9DE";
    EXPECT_EQ(pixel(header, 150, 19), qRgb(0x40, 0x6E, 0xC0) & 0xFFFFFF) << "a new frame's 0xC06E40";
    EXPECT_EQ(pixel(header, 150, 18), qRgb(50, 140, 150) & 0xFFFFFF) << "the line above the bottom";
    EXPECT_TRUE(holdsNear(header, qRgb(0, 0, 90))) << "the caption";

    // This also drops the red border set above, as the switch restores the scheme's colours.
    frame->setEnableGradient(true);
    const QImage graded = frame->grab().toImage();
    // A new frame's colours: border 0xCF9365, body from white (GradientTop) to 0xEBC2A5.
    EXPECT_EQ(pixel(graded, 40, 0), qRgb(0x65, 0x93, 0xCF) & 0xFFFFFF) << "the border";
    EXPECT_TRUE(isNear(pixel(graded, 40, 21), qRgb(0xFF, 0xFF, 0xFF), 40)) << "the body's top, below the header";
    // From white to this colour the channels fall by 90 + 61 + 20 = 171 over some 110 rows, so a
    // row just short of the end is only a point or two off and fits a tolerance of 6.
    EXPECT_TRUE(isNear(pixel(graded, 40, graded.height() - 3), qRgb(0xA5, 0xC2, 0xEB), 6)) << "the body's bottom";
    EXPECT_NE(pixel(graded, 40, 30), pixel(graded, 40, graded.height() - 3)) << "the body grades downwards";
}

TEST_F(FrameHost, CollapseGlyphPointsUpWhenExpandedAndLightsUnderThePointer)
{
    frame->setButton(true);
    // The glyph's tip is 13 pixels from the header's right end. It sits on row 5 when pointing up
    // and on row 8 when pointing down, so one column serves both states.
    const int tipX = frame->picHeader()->width() - 13;
    EXPECT_EQ(pixel(headerImage(frame), tipX, 5), (qRgb(0x32, 0x61, 0xBB) & 0xFFFFFF));
    frame->setHeight(315);
    frame->Refresh();
    EXPECT_EQ(pixel(headerImage(frame), tipX, 8), (qRgb(0x32, 0x61, 0xBB) & 0xFFFFFF)) << "down-pointing tip";

    frame->setButtonColor(oleRgb(0, 0, 0));
    frame->setButtonHighlightColor(oleRgb(255, 255, 0));
    frame->overHeader = true;
    // The pointer is at x = 60, far from the glyph: being anywhere over the header lights it.
    sendMouse(frame->picHeader(), QEvent::MouseMove, QPoint(60, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(waitUntil([&] { return pixel(headerImage(frame), tipX, 8) == (qRgb(255, 255, 0) & 0xFFFFFF); }));
    // No mouse event is sent this time. The frame has to notice by itself that the pointer has
    // gone, so the colour is waited for instead of being read at once.
    frame->overHeader = false;
    EXPECT_TRUE(waitUntil([&] { return pixel(headerImage(frame), tipX, 8) == 0u; }));
}

TEST_F(FrameHost, NewFrameSavesItsOwnHeaderColourAndAnEmptyBagReadsTheDefaults)
{
    PropertyBag saved;
    frame->WriteProperties(saved);
    // This is 0xC06E40. The default for a missing key is 12743493, or 0xC27345, so a new frame's
    // colour must be written or it would change on loading.
    EXPECT_EQ(saved.ReadProperty("headergradientbottom").toUInt(), 12611136u);
    // A missing Enabled reads as false, so an enabled frame has to store it.
    EXPECT_TRUE(saved.ReadProperty("Enabled").toBool());
    EXPECT_FALSE(saved.contains("Caption")) << "the control's name is the default";

    ProbedFrame loaded(window.get(), QStringLiteral("xFrame9"));
    loaded.ReadProperties(PropertyBag());
    EXPECT_EQ(loaded.HeaderGradientBottom(), 12743493u);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("xFrame9"));
    EXPECT_FALSE(loaded.isEnabled()) << "a stored frame without Enabled is disabled";
    EXPECT_TRUE(loaded.Expanded());
}

TEST_F(FrameHost, SavedPropertiesComeBack)
{
    frame->setCaption(QStringLiteral("LOGIN KAVRA GATEWAY"));
    frame->setColorScheme(2);
    frame->setEnableGradient(true);
    frame->setFramePinned(true);
    // Set after the scheme and the gradient switch, since the latter would overwrite it.
    frame->setGradientTop(oleRgb(50, 140, 150));
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    PropertyBag saved;
    frame->WriteProperties(saved);

    ProbedFrame loaded(window.get(), QStringLiteral("xFrameLogin"));
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("LOGIN KAVRA GATEWAY"));
    EXPECT_EQ(loaded.ColorScheme(), 2);
    EXPECT_TRUE(loaded.EnableGradient());
    EXPECT_TRUE(loaded.FramePinned());
    // The custom colour must win over scheme 2 and the gradient switch, which are loaded from the
    // same bag.
    EXPECT_EQ(loaded.GradientTop(), oleRgb(50, 140, 150));
    EXPECT_EQ(loaded.ButtonColor(), 0x447864u);
    EXPECT_TRUE(loaded.isEnabled());
    PropertyBag again;
    loaded.WriteProperties(again);
    // A second save shows that bold also reached the separately stored font fields.
    EXPECT_TRUE(again.ReadProperty("FontBold").toBool());
}

TEST_F(FrameHost, LoadingAFaceWithoutTheFontNamesKeepsTheFontFieldsAndReportsNoChange)
{
    QFont saved(QStringLiteral("DejaVu Serif"));
    saved.setPointSize(20);
    saved.setBold(true);
    saved.setUnderline(true);
    PropertyBag bag;
    // The bag holds a whole font but, of the single font keys, only FontItalic. The face comes
    // from the font; size, bold and underline come from their own keys and otherwise keep the new
    // frame's values.
    bag.WriteProperty("Font", saved);
    bag.WriteProperty("FontItalic", true);

    ProbedFrame loaded(window.get(), QStringLiteral("xFrame7"));
    QStringList reported;
    QObject::connect(&loaded, &xFrame::PropertyChanged, [&](const QString& name) { reported << name; });
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(reported.contains(QStringLiteral("Font"))) << reported.join(',').toStdString();

    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_EQ(again.ReadProperty("FontSize").toDouble(), 8.0) << "a new frame's header size";
    EXPECT_FALSE(again.ReadProperty("FontBold").toBool());
    EXPECT_FALSE(again.ReadProperty("FontUnderline").toBool());
    EXPECT_TRUE(again.ReadProperty("FontItalic").toBool()) << "a name that is there is read";
}

TEST_F(FrameHost, FrameSavedDisabledKeepsDisabledGlyphColoursButItsSavedGradients)
{
    PropertyBag saved;
    saved.WriteProperty("ButtonColor", 0x123456u);
    saved.WriteProperty("ForeColor", 0x010203u);
    saved.WriteProperty("GradientTop", 0x040506u);
    saved.WriteProperty("HeaderGradientBottom", 0x070809u);
    ProbedFrame loaded(window.get(), QStringLiteral("xFrame8"));
    // Enabled is absent, so the frame loads disabled. The disabled palette replaces the saved
    // button colour, while the saved text and gradient colours stay in force.
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.ButtonColor(), 0x759797u);
    EXPECT_EQ(loaded.BorderColor(), 0x80A7BFu);
    EXPECT_EQ(loaded.ForeColor(), 0x010203u);
    EXPECT_EQ(loaded.GradientTop(), 0x040506u);
    EXPECT_EQ(loaded.HeaderGradientBottom(), 0x070809u);
}

TEST_F(FrameHost, NarrowFrameGetsAHeaderAsWideAsItself)
{
    frame->setWidth(30);
    // Two pixels less the usual two would leave no header at all, so it takes the full width
    // instead. At 45 twips, or three pixels, the normal rule applies again and leaves one.
    EXPECT_EQ(frame->picHeader()->width(), 2);
    frame->setWidth(45);
    EXPECT_EQ(frame->picHeader()->width(), 1);
}

// A sample window with both controls, saved for a person to look at.
TEST_F(FrameHost, SampleWindowScreenshot)
{
    window->resize(640, 300);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    // The palette needs a Qt colour, so the value with red in its low byte is converted first.
    palette.setColor(QPalette::Window, translateColor(oleRgb(50, 140, 150)));
    window->setPalette(palette);
    PictureBox::installDefaultSkin(window.get());

    frame->setGeometry(10, 10, 300, 200);
    frame->setCaption(QStringLiteral("LOGIN KAVRA GATEWAY"));
    frame->setEnableGradient(true);
    frame->setButton(true);
    frame->setButtonPin(true);
    frame->SetLeftImage(frameLeftImage(3));
    auto* user = new QLineEdit(QStringLiteral("kasir01"), frame);
    user->setGeometry(20, 40, 150, 22);
    user->show();

    // These are twips, unlike the pixels given to setGeometry above: 320, 10, 300 by 200 pixels,
    // level with the first frame and 10 to its right.
    auto* second = addFrame(QStringLiteral("xFrame2"), 4800, 150, 4500, 3000);
    second->setColorScheme(2);
    second->setCaption(QStringLiteral("DATA TRANSAKSI"));
    second->setBackColor(oleRgb(50, 140, 150));

    // One button for each look: focused, plain, disabled, and with a caption too long for its
    // width.
    const struct
    {
        const char* text;
        QRect geometry;
        bool enabled;
        bool focus;
    } buttons[] = {
        {"&Login", QRect(30, 80, 73, 33), true, true},
        {"Keluar", QRect(110, 80, 73, 33), true, false},
        {"Bayar", QRect(30, 125, 73, 33), false, false},
        {"A very long caption that is cut", QRect(110, 125, 90, 33), true, false},
    };
    for (const auto& sample : buttons) {
        auto* button = new MyButton(frame, QString());
        button->setGeometry(sample.geometry);
        button->setText(QString::fromLatin1(sample.text));
        button->setTextColorEnabled(0xC00000);
        button->setDrawFocus(3);
        button->setEnabled(sample.enabled);
        button->show();
        if (sample.focus)
            button->setFocus();
    }
    auto* lone = new MyButton(second, QString());
    lone->setGeometry(20, 40, 90, 33);
    // An empty skin name selects the system look instead of the skin.
    lone->setSkinPictureName(QString());
    lone->setText(QStringLiteral("System look"));
    lone->show();
    // Lets pending show and paint events run before the window is grabbed.
    QApplication::processEvents();

    const QString path = QDir(QStringLiteral(KAVRA_BINARY_DIR)).filePath(QStringLiteral("controls-sample.png"));
    // The only check here is that the file was written; the picture itself is compared with
    // nothing.
    ASSERT_TRUE(window->grab().save(path));
}

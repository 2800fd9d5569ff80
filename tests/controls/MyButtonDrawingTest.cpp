/*
 * Checks the pixels MyButton leaves on its surface, read through hDC after a property change, an
 * input event or an explicit Refresh. Many expected colours are read from the skin strip, a 150 by
 * 21 image of five frames 30 pixels wide, so the frame of state n starts at x = (n - 1) * 30.
 * Corners are 3 pixels unless a test changes them, which puts the right and bottom ones at 54 on a
 * surface of 57 by 57. GradientFill and GetRgb are tested directly, without a button.
 */
#include "ControlsFixture.h"

#include "controls/SkinDrawing.h"

#include <QPainter>

namespace {

QRgb rgbAt(const QImage& image, int x, int y)
{
    // The alpha byte is masked off, so that images with and without alpha compare by colour alone.
    return image.pixel(x, y) & 0x00FFFFFF;
}

bool holdsColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgbAt(image, x, y) == (colour & 0x00FFFFFF))
                return true;
    return false;
}

} // namespace

TEST_F(ButtonHost, SkinCornersAreCopiedWholeAndTheMiddleStartsAtTheTopSample)
{
    const QImage& strip = skin->image();
    ASSERT_EQ(strip.size(), QSize(150, 21));
    button->Refresh();
    ASSERT_EQ(button->currentState(), 1);
    const QImage& surface = *button->hDC();
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            EXPECT_EQ(rgbAt(surface, dx, dy), rgbAt(strip, dx, dy));
            EXPECT_EQ(rgbAt(surface, 54 + dx, dy), rgbAt(strip, 27 + dx, dy));
            EXPECT_EQ(rgbAt(surface, dx, 54 + dy), rgbAt(strip, dx, 18 + dy));
            EXPECT_EQ(rgbAt(surface, 54 + dx, 54 + dy), rgbAt(strip, 27 + dx, 18 + dy));
        }
    }
    // The middle begins below the 3 pixels of the top edge, and its first row takes strip pixel
    // (4, 4), one pixel in from where the frame's corner ends. Row 53 is the last above the bottom
    // edge.
    EXPECT_EQ(rgbAt(surface, 28, 3), rgbAt(strip, 4, 4)) << "the gradient starts with the top sample";
    EXPECT_NE(rgbAt(surface, 28, 3), rgbAt(surface, 28, 53)) << "and grades downwards";
}

TEST_F(ButtonHost, MagentaInTheStripIsKeyedOut)
{
    QImage keyed = skin->image().copy();
    // Only the corner pixel becomes magenta. What shows in its place is the left edge, tiled from
    // strip row 3, so the edges have to be drawn before the corners.
    keyed.setPixel(0, 0, qRgb(255, 0, 255));
    skin->setPicture(StdPicture(keyed, StdPicture::Bitmap));
    button->Refresh();
    EXPECT_EQ(rgbAt(*button->hDC(), 0, 0), rgbAt(keyed, 0, 3)) << "the left edge shows through the corner";
}

TEST(GradientFill, EndsExactlyOnEachColourAndBandsShareTheirBoundary)
{
    QImage image(4, 21, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Three colours make two bands over 20 rows: rows 0 to 10 and 10 to 20. Row 5 is halfway
    // through the first, hence (100, 50, 25). The image has 21 rows because the last colour lands
    // on row 20, one beyond the height passed.
    MyButton::GradientFill(image, {oleRgb(0, 0, 0), oleRgb(200, 100, 50), oleRgb(255, 255, 255)}, 0, 0, 4, 20, true);
    EXPECT_EQ(rgbAt(image, 0, 0), qRgb(0, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(image, 3, 10), qRgb(200, 100, 50) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(image, 0, 20), qRgb(255, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(image, 0, 5), qRgb(100, 50, 25) & 0xFFFFFF);
}

TEST(GradientFill, GetRgbSplitsAsASigned32BitValue)
{
    short r = 0, g = 0, b = 0;
    MyButton::GetRgb(oleRgb(10, 20, 30), r, g, b);
    EXPECT_EQ((std::tuple(r, g, b)), std::tuple(short(10), short(20), short(30)));
    // As a signed value this is -1: its low byte is 255, while -1 divided by 256 or by 65536
    // truncates to 0, the green and blue expected here.
    MyButton::GetRgb(0xFFFFFFFF, r, g, b);
    EXPECT_EQ((std::tuple(r, g, b)), std::tuple(short(255), short(0), short(0)));
}

TEST_F(ButtonHost, ButtonTooLowForAGradientStillPaintsItsSkin)
{
    // As high as its corners, the middle's gradient has no height at all.
    button->resize(57, 3);
    button->Refresh();
    // The bottom corner goes to y = 3 - 3 = 0 and is copied from strip row 21 - 3 = 18.
    EXPECT_EQ(skin->image().pixel(0, 18), button->hDC()->pixel(0, 0)) << "the bottom corner lies over the top one";
    EXPECT_EQ(button->SkinPicture(), skin);

    // Corners half as wide as a frame leave the edges an empty source to tile.
    button->resize(57, 57);
    button->setSizeCW(15);
    EXPECT_EQ(skin->image().pixel(0, 0), button->hDC()->pixel(0, 0));
    EXPECT_EQ(button->SkinPicture(), skin);
}

TEST_F(ButtonHost, DisabledLookIsSolidWithEngravedText)
{
    button->setText(QStringLiteral("BAYAR"));
    button->setTextColorDisabled(oleRgb(0, 0, 255));
    button->setTextColorDisabled2(oleRgb(255, 0, 0));
    button->setEnabled(false);
    const QImage& surface = *button->hDC();
    // State 5 is the fifth frame, starting at x = 4 * 30 = 120; (124, 4) lies in its middle.
    const QRgb face = rgbAt(skin->image(), 4 * 30 + 4, 4);
    EXPECT_EQ(rgbAt(surface, 5, 5), face);
    EXPECT_EQ(rgbAt(surface, 5, 50), face) << "state 5 has a solid middle";
    EXPECT_TRUE(holdsColour(surface, qRgb(0, 0, 255)));
    EXPECT_TRUE(holdsColour(surface, qRgb(255, 0, 0))) << "the engraved shadow";

    button->setTextColorDisabled2(oleRgb(0, 0, 255));
    EXPECT_FALSE(holdsColour(surface, qRgb(255, 0, 0))) << "equal colours draw one pass";
}

TEST_F(ButtonHost, WithoutASkinBoxTheSystemFrameShowsPushedInState4)
{
    button->setSkinPictureName(QString());
    ASSERT_EQ(button->SkinPicture(), nullptr);
    button->Refresh();
    const QRgb raisedCorner = rgbAt(*button->hDC(), 0, 0);
    EXPECT_EQ(raisedCorner, translateColor(SystemButtonHighlight).rgb() & 0xFFFFFF);
    sendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(rgbAt(*button->hDC(), 0, 0), translateColor(SystemButtonDarkShadow).rgb() & 0xFFFFFF);
}

TEST_F(ButtonHost, SkinLookUpByNameOnTheWindow)
{
    auto* notABox = new QWidget(window.get());
    notABox->setObjectName(QStringLiteral("Label1"));
    // Label1 exists on the window but is no skin box. By name it is passed over quietly, whereas
    // handing over the widget itself throws.
    button->setSkinPictureName(QStringLiteral("Label1"));
    EXPECT_EQ(button->SkinPictureName(), QStringLiteral("MyButtonDefSkin")) << "a failed look-up changes nothing";
    EXPECT_EQ(button->SkinPicture(), skin);
    EXPECT_THROW(button->setSkinPicture(notABox), std::invalid_argument);

    button->setSkinPictureName(QStringLiteral("nosuchbox"));
    EXPECT_EQ(button->SkinPicture(), skin);

    button->setSkinPictureName(QString());
    EXPECT_EQ(button->SkinPicture(), nullptr);
    button->setSpn(QStringLiteral("mybuttondefskin"));
    EXPECT_EQ(button->SkinPicture(), skin) << "names compare without regard to case";
}

TEST_F(ButtonHost, ZeroCornerWidthPaintsOnlyTheMiddle)
{
    button->setBackColor(oleRgb(1, 2, 3));
    // Only the width becomes zero: the middle still starts at y = 3, so row 0 shows the back
    // colour. The sample column moves from 4 to 1, still one pixel beyond the corner width.
    button->setSizeCW(0);
    EXPECT_EQ(rgbAt(*button->hDC(), 0, 0), qRgb(1, 2, 3) & 0xFFFFFF) << "no corners or edges";
    EXPECT_EQ(rgbAt(*button->hDC(), 0, 3), rgbAt(skin->image(), 1, 4));
}

TEST_F(ButtonHost, FocusRectangleOnlyInStates2And4)
{
    button->setDrawFocus(2);
    button->Refresh();
    EXPECT_NE(rgbAt(*button->hDC(), 2, 2), 0u);
    button->setFocus();
    // The rectangle lies 2 pixels inside the surface, so its black corners are at 2 and at 57 - 1
    // - 2 = 54.
    EXPECT_EQ(rgbAt(*button->hDC(), 2, 2), 0u);
    EXPECT_EQ(rgbAt(*button->hDC(), 54, 54), 0u);
}

TEST_F(ButtonHost, TextAlignOutsideTheTableIsLeft)
{
    auto firstInkColumn = [this](int align) {
        button->setText(QStringLiteral("OK"));
        button->setTextColorEnabled(oleRgb(255, 0, 0));
        button->setTextAlign(align);
        const QImage& surface = *button->hDC();
        // Going column by column makes the first red pixel the leftmost ink. If no text is drawn
        // the result is -1, which the check for at least 3 below also catches.
        for (int x = 0; x < surface.width(); ++x)
            for (int y = 0; y < surface.height(); ++y)
                if (rgbAt(surface, x, y) == (qRgb(255, 0, 0) & 0xFFFFFF))
                    return x;
        return -1;
    };
    const int left = firstInkColumn(0);
    EXPECT_GE(left, 3);
    EXPECT_EQ(firstInkColumn(7), left);
    EXPECT_GT(firstInkColumn(2), left);
}

TEST_F(ButtonHost, CentredPictureHidesTheTextAndKeysItsColour)
{
    QImage art(8, 8, QImage::Format_RGB32);
    art.fill(qRgb(255, 0, 255));
    art.setPixel(4, 4, qRgb(0, 128, 0));
    button->setText(QStringLiteral("XXXXXXXX"));
    button->setTextColorEnabled(oleRgb(255, 0, 0));
    button->setPicture(StdPicture(art, StdPicture::Bitmap));
    button->setPicturePos(4);
    const QImage& surface = *button->hDC();
    EXPECT_FALSE(holdsColour(surface, qRgb(255, 0, 0)));
    EXPECT_FALSE(holdsColour(surface, qRgb(255, 0, 255)));
    // The picture is centred at (57 - 8) / 2 = 24, so its green pixel (4, 4) lands on (28, 28).
    EXPECT_EQ(rgbAt(surface, 24 + 4, 24 + 4), qRgb(0, 128, 0) & 0xFFFFFF);
}

TEST_F(ButtonHost, DisabledPictureIsEmbossed)
{
    QImage art(8, 8, QImage::Format_RGB32);
    art.fill(Qt::white);
    // The blue square covers 2 to 5 in the picture and so 26 to 29 on the surface. The highlight
    // is shifted by one, to 27 to 30, so it alone reaches (30, 30).
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            art.setPixel(x, y, qRgb(0, 0, 200));
    button->setPicture(StdPicture(art, StdPicture::Bitmap));
    button->setPicturePos(4);
    button->setEnabled(false);
    const QImage& surface = *button->hDC();
    const QRgb shadow = translateColor(SystemButtonShadow).rgb() & 0xFFFFFF;
    const QRgb highlight = translateColor(SystemButtonHighlight).rgb() & 0xFFFFFF;
    EXPECT_EQ(rgbAt(surface, 24 + 2, 24 + 2), shadow);
    EXPECT_EQ(rgbAt(surface, 24 + 6, 24 + 6), highlight) << "highlight one pixel right and down";
    EXPECT_FALSE(holdsColour(surface, qRgb(0, 0, 200)));
}

TEST_F(ButtonHost, OwnerDrawLetsTheHostPaintAfterEachPaint)
{
    short paintedState = 0;
    const QMetaObject::Connection drawing = QObject::connect(button, &MyButton::OnDrawButton, [this, &paintedState](short state) {
        paintedState = state;
        QPainter painter(button->hDC());
        painter.fillRect(QRect(10, 10, 2, 2), QColor(1, 2, 3));
    });
    button->setOwnerDraw(true);
    button->setFocus();
    EXPECT_EQ(paintedState, 2);
    EXPECT_EQ(rgbAt(*button->hDC(), 10, 10), qRgb(1, 2, 3) & 0xFFFFFF);
    // The button paints again when the host window closes, after this test's state is gone.
    QObject::disconnect(drawing);
}

TEST_F(ButtonHost, LongTextIsCutWithinItsRectangle)
{
    button->setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
    button->setTextColorEnabled(oleRgb(255, 0, 0));
    const QImage& surface = *button->hDC();
    int rightmost = -1;
    // The scan does not stop at the first hit, so the last column stored is the rightmost ink.
    // Column 57 - 3 - 3 = 51 is the first that must stay free.
    for (int x = 0; x < surface.width(); ++x)
        for (int y = 0; y < surface.height(); ++y)
            if (rgbAt(surface, x, y) == (qRgb(255, 0, 0) & 0xFFFFFF))
                rightmost = x;
    EXPECT_GE(rightmost, 3);
    EXPECT_LT(rightmost, 57 - 3 - 3) << "the right side keeps 3 pixels more margin";
}

/*
 * Runs one list of changes on two buttons and compares how they paint after each step. The button
 * whose hDC has been asked for is the reference; the other is left to draw when grab paints it.
 * The steps build on each other, so their order matters: the look compared at one step still
 * carries the changes made before it.
 */
#include "ControlsFixture.h"

#include "controls/OleColor.h"
#include "controls/StdPicture.h"

#include <QPalette>

#include <functional>

namespace {

StdPicture greenSquare()
{
    QImage art(8, 8, QImage::Format_RGB32);
    art.fill(qRgb(255, 0, 255));
    art.fill(qRgb(0, 200, 0));
    // The one magenta pixel is the key colour, so the picture has a see-through corner that both
    // buttons must treat alike.
    art.setPixel(0, 0, qRgb(255, 0, 255));
    return StdPicture(art, StdPicture::Bitmap);
}

} // namespace

// A button draws its surface when it is painted and skips a drawing that would repeat the last one;
// one whose surface a host holds (hDC) is drawn at every change. Both must paint the same pixels
// after any change, including changes undone before the next paint.
TEST_F(ButtonHost, DrawnWhenPaintedItPaintsWhatAButtonDrawnAtEveryChangePaints)
{
    const QPalette systemColours = QApplication::palette();
    ProbedButton* held = addButton(QStringLiteral("cmdHeld"), QRect(120, 20, 57, 57));
    // Called for its effect alone: without it both buttons would put off their drawing in the same
    // way and the comparison would prove nothing.
    held->hDC();
    const auto both = [this, held](const std::function<void(MyButton*)>& change) {
        change(button);
        change(held);
    };
    const struct
    {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"caption", [&] { both([](MyButton* b) { b->setText(QStringLiteral("&BAYAR")); }); }},
        {"disabled", [&] { both([](MyButton* b) { b->setEnabled(false); }); }},
        {"disabled colours", [&] { both([](MyButton* b) {
             b->setTextColorDisabled(oleRgb(0, 0, 255));
             b->setTextColorDisabled2(oleRgb(255, 0, 0));
         }); }},
        {"enabled again", [&] { both([](MyButton* b) { b->setEnabled(true); }); }},
        {"disabled and enabled before a paint", [&] { both([](MyButton* b) {
             // Nothing is painted between these two calls, so the surface from the step before
             // already fits the final state and must still be right if the drawing is skipped.
             b->setEnabled(false);
             b->setEnabled(true);
         }); }},
        {"caption changed and changed back", [&] { both([](MyButton* b) {
             b->setText(QStringLiteral("BATAL"));
             b->setText(QStringLiteral("&BAYAR"));
         }); }},
        {"bold", [&] { both([](MyButton* b) { b->setFontBold(true); }); }},
        {"text colour", [&] { both([](MyButton* b) { b->setTextColorEnabled(oleRgb(0, 0, 255)); }); }},
        {"corners", [&] { both([](MyButton* b) { b->setSizeCW(5); }); }},
        {"no gradient", [&] { both([](MyButton* b) { b->setDisableGradient(true); }); }},
        {"tiled middle", [&] { both([](MyButton* b) { b->setFillWithColor(false); }); }},
        {"picture", [&] { both([](MyButton* b) { b->setPicture(greenSquare()); }); }},
        {"picture above", [&] { both([](MyButton* b) { b->setPicturePos(1); }); }},
        {"text at the left", [&] { both([](MyButton* b) { b->setTextAlign(0); }); }},
        {"resized", [&] { both([](MyButton* b) { b->resize(70, 40); }); }},
        {"default look", [&] { both([](MyButton* b) { b->setDisplayAsDefault(true); }); }},
        {"pressed, text displaced", [&] { both([](MyButton* b) {
             b->setDisplaceText(2);
             sendMouse(b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
         }); }},
        {"released", [&] { both([](MyButton* b) {
             sendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
         }); }},
        {"skin strip painted over", [&] {
             // The strip belongs to the skin box and not to a button, so it is replaced once and
             // each button is then told by Refresh.
             QImage edited = skin->image().copy();
             edited.fill(qRgb(200, 30, 30));
             skin->setPicture(StdPicture(edited, StdPicture::Bitmap));
             both([](MyButton* b) { b->Refresh(); });
         }},
        {"no skin", [&] { both([](MyButton* b) { b->setSkinPictureName(QString()); }); }},
        {"system colours changed", [&] {
             // This has to follow the step that removes the skin: the frame is then drawn in
             // system colours, so a changed palette can reach the pixels.
             QPalette changed = systemColours;
             changed.setColor(QPalette::Button, QColor(10, 120, 10));
             changed.setColor(QPalette::Light, QColor(240, 240, 0));
             QApplication::setPalette(changed);
             both([](MyButton* b) { b->Refresh(); });
         }},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(button->currentState(), held->currentState()) << step.step;
        // grab paints the button, so the postponed drawing takes place here, once in each step.
        EXPECT_EQ(button->grab().toImage(), held->grab().toImage()) << step.step;
    }
    // The palette belongs to the whole application and would otherwise stay changed for later
    // tests in the same process.
    QApplication::setPalette(systemColours);
}

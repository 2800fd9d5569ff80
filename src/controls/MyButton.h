#pragma once

#include "controls/OleColor.h"
#include "controls/PropertyBag.h"
#include "controls/StdPicture.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class PictureBox;
class QPainter;

// The skinned push button of the windows. It paints itself from the five-frame skin strip that the
// hosting window keeps in its hidden picture box "MyButtonDefSkin" (PictureBox::installDefaultSkin),
// or with the system push-button look when the window has none.
//
// Events are signals raised synchronously; connect them directly (the default on the window's
// thread). Mouse and key arguments are references: the button acts on what the handler leaves in
// them, so a handler that sets KeyAscii to 0 for Enter, or KeyCode to 0 for the space key, cancels
// that click.
class MyButton : public QWidget
{
    Q_OBJECT
public:
    // A button newly placed on a window: skin "MyButtonDefSkin", its text the control name.
    explicit MyButton(QWidget* parent = nullptr, const QString& name = QString());
    ~MyButton() override;

    // Drawing attributes.
    int SizeCW() const { return sizeCW_; }
    void setSizeCW(int value);
    int SizeCH() const { return sizeCH_; }
    void setSizeCH(int value);
    PictureBox* SkinPicture() const { return skinPicture_; }
    // Accepts a PictureBox or none; any other object throws std::invalid_argument (error 5).
    void setSkinPicture(QObject* box);
    QString SkinPictureName() const { return skinPictureName_; }
    void setSkinPictureName(const QString& name);
    QString spn() const { return SkinPictureName(); }
    void setSpn(const QString& name) { setSkinPictureName(name); }
    QString Text() const { return text_; }
    void setText(const QString& text);
    QChar AccessKey() const { return accessKey_; }
    bool FillWithColor() const { return fillWithColor_; }
    void setFillWithColor(bool on);
    OleColor TextColorEnabled() const { return textColorEnabled_; }
    void setTextColorEnabled(OleColor color);
    OleColor TextColorDisabled() const { return textColorDisabled_; }
    void setTextColorDisabled(OleColor color);
    OleColor TextColorDisabled2() const { return textColorDisabled2_; }
    void setTextColorDisabled2(OleColor color);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return font().strikeOut(); }
    void setFontStrikethru(bool on);
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);
    short MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    StdPicture MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);
    short DisplaceText() const { return displaceText_; }
    void setDisplaceText(short pixels);
    short DrawFocus() const { return drawFocus_; }
    void setDrawFocus(short inset);
    StdPicture Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);
    short PicturePos() const { return picturePos_; }
    void setPicturePos(short position);
    OleColor PictureTColor() const { return pictureTColor_; }
    void setPictureTColor(OleColor color);
    int TextAlign() const { return textAlign_; }
    void setTextAlign(int align);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);
    bool DisableHover() const { return disableHover_; }
    void setDisableHover(bool on);
    bool DisableGradient() const { return disableGradient_; }
    void setDisableGradient(bool on);
    int Group() const { return group_; }
    void setGroup(int group);
    bool Pressed() const { return pressed_; }
    void setPressed(bool on);
    bool OwnerDraw() const { return ownerDraw_; }
    void setOwnerDraw(bool on);
    // The host shows this button as its default button: state 1 then paints as state 2.
    bool DisplayAsDefault() const { return displayAsDefault_; }
    void setDisplayAsDefault(bool on);

    // The state painted last (1 normal, 2 default or focused, 3 hover, 4 pressed, 5 disabled); 0 before.
    short currentState() const { return currentState_; }
    // The window handle and the drawing surface; inside OnDrawButton a host may paint on *hDC().
    // The surface is drawn before it is handed out, and from then on at every change of state.
    QWidget* hwnd() { return this; }
    QImage* hDC();

    // Repaints in the current state (state 5 while disabled).
    void Refresh();
    static void GradientFill(QImage& hDC, const QList<OleColor>& Colors, int X, int Y, int w, int H, bool bVertical);
    static void GetRgb(OleColor Color, short& R, short& G, short& B);
    // Draws the picture on the surface at X1,Y1, stretched to Width1 x Height1 when given.
    void PaintPicture(const StdPicture& picture, float X1, float Y1, float Width1 = -1, float Height1 = -1);

    // Loading and saving with the window's stored properties.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void OnDrawButton(short State);
    void Click();
    void MouseHover();
    void MouseOut();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void KeyPress(short& KeyAscii);
    void KeyDown(short& KeyCode, short& Shift);
    void KeyUp(short& KeyCode, short& Shift);
    // A stored property changed (its saved key).
    void PropertyChanged(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    // Whether the window under the pointer is this button.
    virtual bool pointerIsOver() const;
    // One tick of the hover timer: ends the hover once the pointer has left.
    void onHoverTimer();

private:
    // Everything a drawing of the surface depends on.
    struct Look
    {
        short state = 0;
        QSize size;
        QString text;
        QFont font;
        const PictureBox* skin = nullptr;
        qint64 skinImage = 0;
        int sizeCW = 0;
        int sizeCH = 0;
        bool fillWithColor = false;
        bool disableGradient = false;
        qint64 picture = 0;
        int pictureType = 0;
        short picturePos = 0;
        OleColor pictureTColor = 0;
        int textAlign = 0;
        OleColor backColor = 0;
        OleColor textColorEnabled = 0;
        OleColor textColorDisabled = 0;
        OleColor textColorDisabled2 = 0;
        short displaceText = 0;
        short drawFocus = 0;
        qint64 palette = 0;
        bool operator==(const Look&) const = default;
    };

    // Takes the state and has the surface drawn in it: at the next paint, or at once while a host
    // paints on the surface or holds it.
    void drawButton(short state);
    Look currentLook() const;
    // Draws the surface in currentState_; false when the button has no area.
    bool renderSurface();
    void ensureDrawn();
    void paintSkinFrame(QPainter& painter, short state, int width, int height);
    void paintCaption(QPainter& painter, int width, int height);
    void drawCaptionText(QPainter& painter, const QRect& rect);
    void handleMouseMove(short button, short shift, float x, float y);
    void toggleGroup();
    bool groupHasOtherMember(bool releasePressed);
    void scanAccessKey();
    void applyAccessKey();
    void applyMousePointer();
    void lookUpSkin();
    // The picture box of this button's window that carries the name; none when the control of that
    // name is no picture box.
    PictureBox* skinBoxNamed(const QString& name) const;
    void changed(const QString& name);
    template<typename Change>
    void changeFont(Change change);
    void refreshAndReport(const QString& name);
    int textFormat() const;

    int sizeCW_ = 3;
    int sizeCH_ = 3;
    QPointer<PictureBox> skinPicture_;
    QString skinPictureName_;
    QString text_;
    QChar accessKey_;
    int accessKeyShortcut_ = 0;
    bool fillWithColor_ = true;
    OleColor textColorEnabled_ = 0;
    OleColor textColorDisabled_ = 0;
    OleColor textColorDisabled2_ = 0;
    short mousePointer_ = 0;
    StdPicture mouseIcon_;
    short displaceText_ = 0;
    short drawFocus_ = 0;
    StdPicture picture_;
    short picturePos_ = 0;
    OleColor pictureTColor_ = 0xFF00FF;
    int textAlign_ = 2;
    OleColor backColor_ = SystemButtonFace;
    bool disableHover_ = false;
    bool disableGradient_ = false;
    int group_ = 0;
    bool pressed_ = false;
    bool ownerDraw_ = false;
    bool displayAsDefault_ = false;

    bool hasFocus_ = false;
    bool leftDown_ = false;
    bool spaceDown_ = false;
    bool rightDown_ = false;
    short currentState_ = 0;

    QTimer myTimer_;
    QImage surface_;
    // The surface waits for the next paint to be drawn.
    bool surfaceStale_ = false;
    // hDC() gave the surface out: it is kept drawn at every change.
    bool surfaceHandedOut_ = false;
    // What the surface shows, while only this button has drawn on it.
    std::optional<Look> drawnLook_;
};

/*
 * Draws a push button from a skin strip, or with a plain push frame when it has no skin, and
 * reports pointer, key and click events as signals. Setters and input handlers ask drawButton for
 * a state, which normally only marks the surface stale; renderSurface does the drawing when the
 * widget is painted or its surface is needed. The look last drawn is remembered, so a change that
 * is undone before painting costs nothing. With owner drawing, or once the surface has been handed
 * out, drawButton renders at once instead.
 */
#include "controls/MyButton.h"

#include "controls/ControlUnits.h"
#include "controls/InputCodes.h"
#include "controls/PictureBox.h"
#include "controls/SkinDrawing.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <stdexcept>

using InputCodes::buttonCode;
using InputCodes::heldButtonsCode;
using InputCodes::shiftCode;

using ControlUnits::roundHalfEven;

using SkinDrawing::Edges;

namespace {

const QString DefaultSkinName = QStringLiteral("MyButtonDefSkin");

// The states count the columns of the skin strip from 1: paintSkinFrame reads column state - 1, so
// these values must follow the order of the strip.
constexpr short StateNormal = 1;
constexpr short StateDefault = 2;
constexpr short StateHover = 3;
constexpr short StatePressed = 4;
constexpr short StateDisabled = 5;

constexpr short LeftButton = 1;
constexpr short RightButton = 2;
constexpr short SpaceKey = 32;
constexpr short EnterKey = 13;
// No button code but a message from onHoverTimer to handleMouseMove that the pointer has gone.
// Held buttons add up to 0 to 7, so -1 cannot be mistaken for them.
constexpr short PointerLeft = -1;

// The key as the windows' key codes number it (letters and digits as their upper-case character).
short keyCode(const QKeyEvent* event)
{
    const int key = event->key();
    // Qt numbers these keys by their upper-case character already, so the value passes through
    // unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key);
    // The function keys are consecutive on both sides: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space: return SpaceKey;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EnterKey;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// The character a key press types, as its code in the ANSI range; 0 for none.
short keyAscii(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return EnterKey;
    if (event->key() == Qt::Key_Escape)
        return 27;
    if (event->key() == Qt::Key_Backspace)
        return 8;
    const QString text = event->text();
    // A key that types nothing, several characters at once or a character above 255 gives 0, and
    // keyPressEvent then emits no KeyPress.
    if (text.size() != 1 || text.at(0).unicode() > 255)
        return 0;
    return short(text.at(0).unicode());
}

// Numbers without a case end as the arrow, among them 99 when no icon is set. 0 does not get this
// far, because applyMousePointer unsets the cursor for it.
Qt::CursorShape cursorShape(int pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

void fillEdges(QPainter& painter, const Edges& rect, const QColor& color)
{
    // Margins wider than the button leave a rectangle turned inside out: with a margin of 3 on a
    // button 5 wide, the middle runs from 3 to 2. Nothing is filled then.
    if (rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect.toRect(), color);
}

// A colour read from the skin strip: RGB as it stands, never a system colour.
QColor stripColor(OleColor color)
{
    short red = 0;
    short green = 0;
    short blue = 0;
    SkinDrawing::getRgb(color, red, green, blue);
    return QColor(red, green, blue);
}

} // namespace

MyButton::MyButton(QWidget* parent, const QString& name)
    : QWidget(parent)
    , skinPictureName_(DefaultSkinName)
    , text_(name)
{
    setObjectName(name);
    // Every paint covers the whole widget with the surface, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and the hover look would
    // not appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    myTimer_.setInterval(25);
    connect(&myTimer_, &QTimer::timeout, this, &MyButton::onHoverTimer);
    myTimer_.start();
    scanAccessKey();
}

MyButton::~MyButton() = default;

// ---- Properties ---------------------------------------------------------------------------------

void MyButton::changed(const QString& name)
{
    emit PropertyChanged(name);
}

// For properties that change the picture: the new value must be stored before the call, as Refresh
// compares and draws from the fields. Setters of properties that do not need a redraw call changed
// alone.
void MyButton::refreshAndReport(const QString& name)
{
    Refresh();
    changed(name);
}

void MyButton::setSizeCW(int value)
{
    sizeCW_ = value;
    refreshAndReport(QStringLiteral("SizeCW"));
}

void MyButton::setSizeCH(int value)
{
    sizeCH_ = value;
    refreshAndReport(QStringLiteral("SizeCH"));
}

void MyButton::setSkinPicture(QObject* box)
{
    auto* pictureBox = qobject_cast<PictureBox*>(box);
    // Null is allowed and takes the skin away; any other object that is no picture box is refused
    // before a field changes, so the old skin stays.
    if (box && !pictureBox)
        throw std::invalid_argument("MyButton::SkinPicture: not a picture box");
    skinPicture_ = pictureBox;
    skinPictureName_ = pictureBox ? pictureBox->objectName() : QString();
    refreshAndReport(QStringLiteral("SPN"));
}

void MyButton::setSkinPictureName(const QString& name)
{
    if (name.isEmpty()) {
        skinPicture_ = nullptr;
        Refresh();
    } else {
        // A name that no control of the window carries, or a control that is no picture box,
        // leaves the name and the skin as they were.
        PictureBox* found = skinBoxNamed(name);
        if (!found)
            return;
        setSkinPicture(found);
    }
    // setSkinPicture has just stored the box's own object name. The name as the caller wrote it,
    // which may differ in case, takes its place.
    skinPictureName_ = name;
    changed(QStringLiteral("SPN"));
}

PictureBox* MyButton::skinBoxNamed(const QString& name) const
{
    QWidget* host = window();
    // A button that is itself the window has no neighbours to search.
    if (host == this)
        return nullptr;
    // Control names are unique on a window: the box found last time, still there under that name,
    // is the one (every showing looks the skin up again).
    if (skinPicture_ && skinPicture_->window() == host
        && skinPicture_->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return skinPicture_.data();
    const QList<QWidget*> controls = host->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // The first control of that name ends the search even when it is no picture box: the cast
        // then gives null and the caller keeps its old skin.
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return qobject_cast<PictureBox*>(control);
    }
    return nullptr;
}

// Resolves the stored name again. ReadProperties sets only the name, since the box may not exist
// yet at that moment; the box is found when the button is shown. A name that is not found changes
// nothing, so the next showing tries again.
void MyButton::lookUpSkin()
{
    setSkinPictureName(skinPictureName_);
}

void MyButton::setText(const QString& text)
{
    text_ = text;
    refreshAndReport(QStringLiteral("Text"));
    scanAccessKey();
}

// Takes the character after an ampersand as access key: "&Open" gives O, while "A & B" sets
// nothing because a space follows. The loop stops one short of the end, so an ampersand in last
// place is not looked at.
void MyButton::scanAccessKey()
{
    for (qsizetype i = 0; i + 1 < text_.size(); ++i) {
        if (text_.at(i) != QLatin1Char('&'))
            continue;
        const QChar next = text_.at(i + 1);
        if (next != QLatin1Char(' ') && next != QLatin1Char('&')) {
            accessKey_ = next;
            applyAccessKey();
            changed(QStringLiteral("AccessKey"));
            return;
        }
    }
}

void MyButton::applyAccessKey()
{
    // The old shortcut has to be released before its id is overwritten, or it would stay active
    // with no way to release it. An id of 0 means that none is held.
    if (accessKeyShortcut_ != 0)
        releaseShortcut(accessKeyShortcut_);
    accessKeyShortcut_ = 0;
    // Qt's letter keys carry upper-case codes, so "&o" and "&O" both give Alt+O.
    if (!accessKey_.isNull())
        accessKeyShortcut_ = grabShortcut(QKeySequence(Qt::ALT | Qt::Key(accessKey_.toUpper().unicode())));
}

void MyButton::setFillWithColor(bool on)
{
    fillWithColor_ = on;
    refreshAndReport(QStringLiteral("FillWithColor"));
}

void MyButton::setTextColorEnabled(OleColor color)
{
    textColorEnabled_ = color;
    refreshAndReport(QStringLiteral("TextColorEnabled"));
}

void MyButton::setTextColorDisabled(OleColor color)
{
    textColorDisabled_ = color;
    refreshAndReport(QStringLiteral("TextColorDisabled"));
}

void MyButton::setTextColorDisabled2(OleColor color)
{
    textColorDisabled2_ = color;
    refreshAndReport(QStringLiteral("TextColorDisabled2"));
}

// Changes a copy of the current font and sets it. The redraw and the report come from changeEvent,
// when Qt announces the new font, so the font setters do neither themselves.
template<typename Change>
void MyButton::changeFont(Change change)
{
    QFont changedFont = font();
    change(changedFont);
    setFont(changedFont);
}

void MyButton::setFontBold(bool on)
{
    changeFont([&](QFont& changedFont) { changedFont.setBold(on); });
}

void MyButton::setFontItalic(bool on)
{
    changeFont([&](QFont& changedFont) { changedFont.setItalic(on); });
}

void MyButton::setFontUnderline(bool on)
{
    changeFont([&](QFont& changedFont) { changedFont.setUnderline(on); });
}

void MyButton::setFontStrikethru(bool on)
{
    changeFont([&](QFont& changedFont) { changedFont.setStrikeOut(on); });
}

void MyButton::setFontSize(double points)
{
    changeFont([&](QFont& changedFont) { changedFont.setPointSizeF(points); });
}

void MyButton::setFontName(const QString& name)
{
    changeFont([&](QFont& changedFont) { changedFont.setFamily(name); });
}

void MyButton::setMousePointer(int pointer)
{
    mousePointer_ = short(pointer);
    applyMousePointer();
    changed(QStringLiteral("MousePointer"));
}

void MyButton::setMouseIcon(const StdPicture& icon)
{
    mouseIcon_ = icon;
    applyMousePointer();
    changed(QStringLiteral("MouseIcon"));
}

// Called after either the number or the icon changes, since 99 needs both. 0 removes the button's
// own cursor, so that the parent's shows.
void MyButton::applyMousePointer()
{
    constexpr short CustomPointer = 99;
    if (mousePointer_ == 0)
        unsetCursor();
    else if (mousePointer_ == CustomPointer && !mouseIcon_.isNone())
        setCursor(QCursor(QPixmap::fromImage(mouseIcon_.image())));
    else
        setCursor(cursorShape(mousePointer_));
}

void MyButton::setDisplaceText(short pixels)
{
    // No redraw is asked for here. The value is part of Look, so the next drawButton notices the
    // difference and draws with it.
    displaceText_ = pixels;
    changed(QStringLiteral("DisplaceText"));
}

void MyButton::setDrawFocus(short inset)
{
    drawFocus_ = inset;
    changed(QStringLiteral("DrawFocus"));
}

void MyButton::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    refreshAndReport(QStringLiteral("Picture"));
}

void MyButton::setPicturePos(short position)
{
    picturePos_ = position;
    refreshAndReport(QStringLiteral("PicturePos"));
}

void MyButton::setPictureTColor(OleColor color)
{
    pictureTColor_ = color;
    refreshAndReport(QStringLiteral("PictureTColor"));
}

void MyButton::setTextAlign(int align)
{
    textAlign_ = align;
    refreshAndReport(QStringLiteral("TextAlign"));
}

void MyButton::setBackColor(OleColor color)
{
    backColor_ = color;
    refreshAndReport(QStringLiteral("BackColor"));
}

void MyButton::setDisableHover(bool on)
{
    // drawButton reads the flag when the hover look is next asked for.
    disableHover_ = on;
    changed(QStringLiteral("DisableHover"));
}

void MyButton::setDisableGradient(bool on)
{
    disableGradient_ = on;
    refreshAndReport(QStringLiteral("DisableGradient"));
}

void MyButton::setGroup(int group)
{
    group_ = group;
    changed(QStringLiteral("Group"));
}

void MyButton::setPressed(bool on)
{
    pressed_ = on;
    changed(QStringLiteral("Pressed"));
    // Normal is only the starting point: drawButton makes it pressed when the button is in a group
    // above 0 and pressed_ is set. The field must therefore be stored before this call.
    drawButton(StateNormal);
}

void MyButton::setOwnerDraw(bool on)
{
    ownerDraw_ = on;
    changed(QStringLiteral("OwnerDraw"));
}

void MyButton::setDisplayAsDefault(bool on)
{
    displayAsDefault_ = on;
    // drawButton turns normal into the default look while the flag is set, which is why the flag
    // comes first.
    drawButton(StateNormal);
}

// ---- Stored properties --------------------------------------------------------------------------

void MyButton::ReadProperties(const PropertyBag& bag)
{
    // The fields are set directly, not through the setters, so a load does not report and redraw
    // for each of them. Each default here equals the one that WriteProperties passes for the same
    // name; change them in pairs.
    sizeCW_ = bag.ReadProperty(QStringLiteral("SizeCW"), 3).toInt();
    sizeCH_ = bag.ReadProperty(QStringLiteral("SizeCH"), 3).toInt();
    text_ = bag.ReadProperty(QStringLiteral("Text"), QString()).toString();
    skinPictureName_ = bag.ReadProperty(QStringLiteral("SPN"), QString()).toString();
    fillWithColor_ = bag.ReadProperty(QStringLiteral("FillWithColor"), true).toBool();
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    textColorEnabled_ = bag.ReadProperty(QStringLiteral("TextColorEnabled"), 0u).toUInt();
    textColorDisabled_ = bag.ReadProperty(QStringLiteral("TextColorDisabled"), 0u).toUInt();
    // Without a stored font the button keeps the one it inherits.
    if (bag.contains(QStringLiteral("Font")))
        setFont(bag.ReadProperty(QStringLiteral("Font")).value<QFont>());
    mousePointer_ = short(bag.ReadProperty(QStringLiteral("MousePointer"), 0).toInt());
    mouseIcon_ = bag.ReadProperty(QStringLiteral("MouseIcon")).value<StdPicture>();
    applyMousePointer();
    displaceText_ = short(bag.ReadProperty(QStringLiteral("DisplaceText"), 0).toInt());
    drawFocus_ = short(bag.ReadProperty(QStringLiteral("DrawFocus"), 0).toInt());
    textColorDisabled2_ = bag.ReadProperty(QStringLiteral("TextColorDisabled2"), 0u).toUInt();
    picture_ = bag.ReadProperty(QStringLiteral("Picture")).value<StdPicture>();
    picturePos_ = short(bag.ReadProperty(QStringLiteral("PicturePos"), 0).toInt());
    pictureTColor_ = bag.ReadProperty(QStringLiteral("PictureTColor"), 0xFF00FFu).toUInt();
    textAlign_ = bag.ReadProperty(QStringLiteral("TextAlign"), 2).toInt();
    backColor_ = bag.ReadProperty(QStringLiteral("BackColor"), SystemButtonFace).toUInt();
    disableHover_ = bag.ReadProperty(QStringLiteral("DisableHover"), false).toBool();
    disableGradient_ = bag.ReadProperty(QStringLiteral("DisableGradient"), false).toBool();
    group_ = bag.ReadProperty(QStringLiteral("Group"), 0).toInt();
    pressed_ = bag.ReadProperty(QStringLiteral("Pressed"), false).toBool();
    ownerDraw_ = bag.ReadProperty(QStringLiteral("OwnerDraw"), false).toBool();
    const QString accessKey = bag.ReadProperty(QStringLiteral("AccessKey"), QString()).toString();
    // The stored key is used as it is; the text is not scanned for it here. Only its first
    // character counts.
    accessKey_ = accessKey.isEmpty() ? QChar() : accessKey.at(0);
    applyAccessKey();
}

void MyButton::WriteProperties(PropertyBag& bag) const
{
    // The default for the font is what the button would inherit: its parent's font, or the
    // application's when it has no parent.
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.WriteProperty(QStringLiteral("SizeCW"), sizeCW_, 3);
    bag.WriteProperty(QStringLiteral("SizeCH"), sizeCH_, 3);
    bag.WriteProperty(QStringLiteral("Text"), text_, QString());
    bag.WriteProperty(QStringLiteral("SPN"), skinPictureName_, QString());
    bag.WriteProperty(QStringLiteral("FillWithColor"), fillWithColor_, true);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.WriteProperty(QStringLiteral("TextColorEnabled"), textColorEnabled_, 0u);
    bag.WriteProperty(QStringLiteral("TextColorDisabled"), textColorDisabled_, 0u);
    bag.WriteProperty(QStringLiteral("Font"), font(), ambientFont);
    bag.WriteProperty(QStringLiteral("MousePointer"), int(mousePointer_), 0);
    bag.WriteProperty(QStringLiteral("MouseIcon"), QVariant::fromValue(mouseIcon_), QVariant::fromValue(StdPicture()));
    bag.WriteProperty(QStringLiteral("DisplaceText"), int(displaceText_), 0);
    bag.WriteProperty(QStringLiteral("DrawFocus"), int(drawFocus_), 0);
    bag.WriteProperty(QStringLiteral("TextColorDisabled2"), textColorDisabled2_, 0u);
    bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(picture_), QVariant::fromValue(StdPicture()));
    bag.WriteProperty(QStringLiteral("PicturePos"), int(picturePos_), 0);
    bag.WriteProperty(QStringLiteral("PictureTColor"), pictureTColor_, 0xFF00FFu);
    bag.WriteProperty(QStringLiteral("TextAlign"), textAlign_, 2);
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, SystemButtonFace);
    bag.WriteProperty(QStringLiteral("DisableHover"), disableHover_, false);
    bag.WriteProperty(QStringLiteral("DisableGradient"), disableGradient_, false);
    bag.WriteProperty(QStringLiteral("Group"), group_, 0);
    bag.WriteProperty(QStringLiteral("Pressed"), pressed_, false);
    bag.WriteProperty(QStringLiteral("OwnerDraw"), ownerDraw_, false);
    bag.WriteProperty(QStringLiteral("AccessKey"), accessKey_.isNull() ? QString() : QString(accessKey_), QString());
}

// ---- Drawing ------------------------------------------------------------------------------------

void MyButton::Refresh()
{
    // A state outside 1 to 5 would address a column that the skin strip does not have, so it falls
    // back to normal.
    if (currentState_ <= 0 || currentState_ > StateDisabled)
        currentState_ = StateNormal;
    drawButton(isEnabled() ? currentState_ : StateDisabled);
}

void MyButton::GradientFill(QImage& hDC, const QList<OleColor>& Colors, int X, int Y, int w, int H, bool bVertical)
{
    QPainter painter(&hDC);
    SkinDrawing::gradientFill(painter, Colors, X, Y, w, H, bVertical);
}

void MyButton::GetRgb(OleColor Color, short& R, short& G, short& B)
{
    SkinDrawing::getRgb(Color, R, G, B);
}

void MyButton::PaintPicture(const StdPicture& picture, float X1, float Y1, float Width1, float Height1)
{
    // The button's own drawing must be finished first; a render still pending would otherwise come
    // later and cover the picture.
    ensureDrawn();
    if (picture.isNone() || surface_.isNull())
        return;
    // The surface no longer matches a look made from the properties. Forgetting it makes the next
    // drawButton draw afresh, and the picture added here is gone after that.
    drawnLook_.reset();
    {
        QPainter painter(&surface_);
        // Each measure of 0 or less is replaced by the picture's own, separately: width 32 and
        // height 0 draw a 16 x 16 picture 32 wide and 16 high.
        const QSizeF size(Width1 > 0 ? Width1 : picture.width(), Height1 > 0 ? Height1 : picture.height());
        painter.drawImage(QRectF(QPointF(X1, Y1), size), picture.image());
    }
    update();
}

int MyButton::textFormat() const
{
    int format = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (textAlign_ == 1)
        format |= Qt::AlignRight;
    else if (textAlign_ == 2)
        format |= Qt::AlignHCenter;
    else
        format |= Qt::AlignLeft;
    return format;
}

// Every change of look passes through here. The state asked for is a wish that the flags may
// override, and currentState_ takes the result, which the caption and the key and mouse handlers
// read afterwards.
void MyButton::drawButton(short state)
{
    // Leaves before currentState_ changes, so the button stays in the look it had.
    if (disableHover_ && state == StateHover)
        return;
    // A latched button of a group keeps the pressed look whichever state is asked for, so callers
    // may pass normal without releasing it.
    if (group_ > 0 && pressed_)
        state = StatePressed;
    else if (!isEnabled())
        state = StateDisabled; // a disabled button never shows an enabled look
    if (displayAsDefault_ && state == StateNormal)
        state = StateDefault;

    currentState_ = state;
    if (ownerDraw_ || surfaceHandedOut_) {
        // Nothing can be drawn on a button without width or height, so the host is not asked to
        // either.
        if (!renderSurface())
            return;
        // The signal follows the rendering, so the host paints over a finished button, and
        // precedes the update that brings both to the screen.
        if (ownerDraw_)
            emit OnDrawButton(state);
        update();
        return;
    }
    // Toggles that come back to what the surface already shows (a panel disabled and enabled
    // again for a sale) cost nothing; anything else is drawn once, when the button is painted.
    if (drawnLook_ && *drawnLook_ == currentLook()) {
        // An earlier change may have marked the surface stale without a paint in between. Disabled
        // and enabled again, the button is back at the look the surface still holds, so the
        // pending render is dropped.
        surfaceStale_ = false;
        return;
    }
    surfaceStale_ = true;
    update();
}

// Collects what renderSurface draws from. A new property that affects the picture has to be added
// here and to Look, or drawButton would take a change of it for already drawn.
MyButton::Look MyButton::currentLook() const
{
    Look look;
    look.state = currentState_;
    look.size = size();
    look.text = text_;
    look.font = font();
    look.skin = skinPicture_.data();
    // An image's cache key changes when its pixels do, so a repainted skin is noticed without
    // comparing pixels.
    look.skinImage = skinPicture_ ? skinPicture_->image().cacheKey() : 0;
    look.sizeCW = sizeCW_;
    look.sizeCH = sizeCH_;
    look.fillWithColor = fillWithColor_;
    look.disableGradient = disableGradient_;
    look.picture = picture_.image().cacheKey();
    look.pictureType = picture_.type();
    look.picturePos = picturePos_;
    look.pictureTColor = pictureTColor_;
    look.textAlign = textAlign_;
    look.backColor = backColor_;
    look.textColorEnabled = textColorEnabled_;
    look.textColorDisabled = textColorDisabled_;
    look.textColorDisabled2 = textColorDisabled2_;
    look.displaceText = displaceText_;
    look.drawFocus = drawFocus_;
    // A look drawn under an earlier application palette does not count as current.
    look.palette = QApplication::palette().cacheKey();
    return look;
}

// Draws background, frame, caption and focus rectangle, in this order, each over the one before.
// Returns false when there is no surface to draw on.
bool MyButton::renderSurface()
{
    surfaceStale_ = false;
    // Forgotten first and set again only at the end, so a render that stops early leaves no look
    // that claims to be drawn.
    drawnLook_.reset();
    const short state = currentState_;
    const int b = width();
    const int h = height();
    if (surface_.size() != size())
        surface_ = QImage(size(), QImage::Format_RGB32);
    // An image of zero width or height is null, and a painter cannot work on it.
    if (surface_.isNull())
        return false;
    {
        QPainter painter(&surface_);
        // Fills the whole surface, as it still holds the previous drawing or, when new, undefined
        // pixels.
        painter.fillRect(QRect(0, 0, b, h), translateColor(backColor_));
        if (skinPicture_ && !skinPicture_->image().isNull())
            paintSkinFrame(painter, state, b, h);
        else
            SkinDrawing::drawPushFrame(painter, {0, 0, b, h}, state == StatePressed);
        paintCaption(painter, b, h);
    }
    // Drawn on the image itself after the painter's block has closed. The value is the inset from
    // every edge: 4 on a button of 100 x 30 gives a rectangle from (4, 4) to (96, 26). 0 or less
    // draws none.
    if (drawFocus_ > 0 && (state == StateDefault || state == StatePressed))
        SkinDrawing::drawFocusRect(surface_, {drawFocus_, drawFocus_, b - drawFocus_, h - drawFocus_});
    // A host may paint over what is drawn here, so only a surface that no host reaches is known.
    if (!ownerDraw_ && !surfaceHandedOut_)
        drawnLook_ = currentLook();
    return true;
}

void MyButton::ensureDrawn()
{
    if (surfaceStale_)
        renderSurface();
}

// Gives out the button's own surface, drawn up to date. The pointer stays valid as long as the
// button, but renderSurface puts a new image behind it when the size changes. Drawing through it
// cannot be noticed here, so the flag makes later state changes render at once and keeps
// drawnLook_ empty.
QImage* MyButton::hDC()
{
    ensureDrawn();
    surfaceHandedOut_ = true;
    drawnLook_.reset();
    return &surface_;
}

// Builds the frame from one column of the strip in nine parts: four corners in their own size,
// four edges and a middle that fit the button's size.
void MyButton::paintSkinFrame(QPainter& painter, short state, int b, int h)
{
    const QImage& strip = skinPicture_->image();
    const int cw = sizeCW_;
    const int ch = sizeCH_;
    const int c = strip.height();
    // The strip holds five columns side by side: at 90 pixels wide each has 18, and state 3 covers
    // x 36 up to 54.
    const int d = roundHalfEven(strip.width() / 5.0);
    const int x0 = d * (state - 1);
    const int x1 = d * state;

    const Edges middle{cw, ch, b - cw, h - ch};
    if (fillWithColor_) {
        // Two samples, just inside the border at the top and at the bottom of the column, stand
        // for the whole middle. If they are equal a flat fill does, otherwise the middle runs from
        // one colour to the other.
        const OleColor top = SkinDrawing::pixelAt(strip, x0 + cw + 1, ch + 1);
        const OleColor bottom = SkinDrawing::pixelAt(strip, x0 + cw + 1, c - ch - 1);
        if (top == bottom || disableGradient_)
            fillEdges(painter, middle, stripColor(top));
        else
            SkinDrawing::gradientFill(painter, {top, bottom}, cw, ch, b - cw, h - ch, true);
    } else {
        SkinDrawing::tileBlt(painter, middle, {x0 + cw, ch, x1 - cw, c - ch}, strip);
    }
    // Edges and corners need both margins; with either at 0 or less the middle is the whole frame.
    if (ch <= 0 || cw <= 0)
        return;

    // The edges come before the corners, since the top and bottom ones run on to the right border
    // and the left one over the full height. The corners are then laid over those ends.
    SkinDrawing::tileBlt(painter, {cw, 0, b, ch}, {x0 + cw, 0, x1 - cw, ch}, strip);
    SkinDrawing::tileBlt(painter, {cw, h - ch, b, h}, {x0 + cw, c - ch, x1 - cw, c}, strip);
    SkinDrawing::tileBlt(painter, {0, 0, cw, h}, {x0, ch, x0 + cw, c - ch}, strip);
    SkinDrawing::tileBlt(painter, {b - cw, ch, b, h - ch}, {x1 - cw, ch, x1, c - ch}, strip);

    // Corner pixels of this colour are left out, so that what was drawn before shows through and
    // the skin can have rounded corners.
    const QRgb key = translateColor(0xFF00FF).rgb();
    SkinDrawing::blitTransparent(painter, 0, 0, cw, ch, strip, x0, 0, key);
    SkinDrawing::blitTransparent(painter, 0, h - ch, cw, ch, strip, x0, c - ch, key);
    SkinDrawing::blitTransparent(painter, b - cw, 0, cw, ch, strip, x1 - cw, 0, key);
    SkinDrawing::blitTransparent(painter, b - cw, h - ch, cw, ch, strip, x1 - cw, c - ch, key);
}

void MyButton::drawCaptionText(QPainter& painter, const QRect& rect)
{
    const auto drawText = [this, &painter](const QRect& area) {
        if (area.width() <= 0 || area.height() <= 0)
            return;
        // Measured with the mnemonic flag, so the ampersand that only marks the underlined letter
        // takes no room. Text that is too long ends in an ellipsis.
        const QString shown = painter.fontMetrics().elidedText(text_, Qt::ElideRight, area.width(),
                                                               Qt::TextShowMnemonic);
        painter.drawText(area, textFormat(), shown);
    };
    // Needed before any text is drawn: a painter on an image does not know the widget's font, and
    // the shortening measures with the painter's font too.
    painter.setFont(font());
    if (currentState_ == StateDisabled) {
        // The second colour gives a copy one pixel to the right and down, drawn first so that the
        // text lies over it. With equal colours there is just one text.
        if (textColorDisabled2_ != textColorDisabled_) {
            painter.setPen(translateColor(textColorDisabled2_));
            drawText(rect.translated(1, 1));
        }
        painter.setPen(translateColor(textColorDisabled_));
        drawText(rect);
        return;
    }
    painter.setPen(translateColor(textColorEnabled_));
    drawText(rect);
}

// Lays out picture and text inside the margins and draws them. The text's rectangle starts as the
// whole inner area, and each picture position cuts its share from it.
void MyButton::paintCaption(QPainter& painter, int b, int h)
{
    const int cw = sizeCW_;
    const int ch = sizeCH_;
    // Only the pressed look shifts the content, which makes the button seem to move down.
    const int displace = currentState_ == StatePressed ? displaceText_ : 0;
    // With margins of 3 and no shift, a button of 100 x 30 gives the text x 3 to 94 and y 3 to 27.
    Edges text{cw + displace, ch + displace, b - cw - 3 + displace, h - ch + displace};
    if (picture_.isNone()) {
        drawCaptionText(painter, text.toRect());
        return;
    }

    const int pw = picture_.width();
    const int ph = picture_.height();
    const double th = QFontMetricsF(font()).height();
    // The vertical centre, used by the positions beside the text: height 30 and a picture of 16
    // give 7. The positions above and below set their own.
    int py = roundHalfEven((h - ph) / 2.0) + displace;
    int px = 0;
    bool withText = true;
    switch (picturePos_) {
    case 0: // left of the text
        px = text.left + 3;
        // With a left edge of 3 and a picture 16 wide, the picture starts at 6 and ends at 22, and
        // the text starts at 25.
        text.left = 2 * text.left + pw + 3;
        break;
    case 1: // above the text
        px = roundHalfEven((b - pw) / 2.0 + displace);
        // Picture, gap of 3 and one line of text are centred as a block: height 60, picture 16 and
        // font height 15 give (60 - 16 - 3 - 15) / 2 = 13. The text then runs from 32 to 50, a
        // fifth more than the font height.
        py = roundHalfEven(((h - ph - 3) - th) / 2.0 + displace);
        text.top = py + ph + 3;
        text.bottom = roundHalfEven(th * 1.2 + text.top);
        break;
    case 2: // below the text
        // The same block with the text on top: with the numbers above, the text runs from 13 to 31
        // and the picture starts at 34.
        text.top = roundHalfEven(((h - ph - 3) - th) / 2.0 + displace);
        text.bottom = roundHalfEven(th * 1.2 + text.top);
        px = roundHalfEven((b - pw) / 2.0 + displace);
        py = text.bottom + 3;
        break;
    case 3: // right of the text
        // Unpressed, with the text's right edge at 94 and a picture 16 wide, the picture starts at
        // 75 and the text now ends at 72.
        px = text.right - pw - 3 + displace;
        text.right = px - 3;
        break;
    case 4: // centred, no text
        px = roundHalfEven((b - pw) / 2.0) + displaceText_;
        withText = false;
        break;
    default:
        break;
    }

    if (currentState_ == StateDisabled) {
        // The disabled picture is drawn with the system's highlight and shadow colours, so
        // pictureTColor_ plays no part in it.
        SkinDrawing::drawPictureDisabled(painter, picture_, px, py, translateColor(SystemButtonHighlight),
                                         translateColor(SystemButtonShadow));
        if (withText)
            drawCaptionText(painter, text.toRect());
        return;
    }
    if (withText)
        drawCaptionText(painter, text.toRect());
    SkinDrawing::drawPicture(painter, picture_, px, py, translateColor(pictureTColor_).rgb());
}

// ---- Notifications ------------------------------------------------------------------------------

bool MyButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        // The access key arrives as a shortcut event, not as a key press, and works without the
        // focus. Only the id grabbed by applyAccessKey is taken; other shortcuts go on to QWidget.
        if (shortcut->shortcutId() == accessKeyShortcut_ && accessKeyShortcut_ != 0) {
            emit Click();
            return true;
        }
    }
    return QWidget::event(event);
}

void MyButton::paintEvent(QPaintEvent*)
{
    // The surface may not have the widget's size yet, for instance before the first drawing.
    // Refresh marks it stale and the next call renders it.
    if (surface_.size() != size())
        Refresh();
    ensureDrawn();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void MyButton::resizeEvent(QResizeEvent*)
{
    Refresh();
}

void MyButton::showEvent(QShowEvent*)
{
    // The skin comes first, so that the drawing uses it. The Refresh after it also covers a lookup
    // that found no box and returned without one.
    lookUpSkin();
    Refresh();
}

void MyButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled widget gets no mouse or key input, so the release that would end a press may
        // not arrive. Without this reset the button would still count as held when it is enabled
        // again.
        if (!isEnabled()) {
            myTimer_.stop();
            leftDown_ = false;
            spaceDown_ = false;
        }
        drawButton(isEnabled() ? StateNormal : StateDisabled);
        changed(QStringLiteral("Enabled"));
    } else if (event->type() == QEvent::FontChange) {
        refreshAndReport(QStringLiteral("Font"));
    }
    QWidget::changeEvent(event);
}

void MyButton::focusInEvent(QFocusEvent* event)
{
    hasFocus_ = true;
    // While the left button is down the mouse handlers own the look, and gaining the focus must
    // not replace it.
    if (!leftDown_)
        drawButton(StateDefault);
    QWidget::focusInEvent(event);
}

void MyButton::focusOutEvent(QFocusEvent* event)
{
    hasFocus_ = false;
    drawButton(StateNormal);
    QWidget::focusOutEvent(event);
}

// ---- Mouse --------------------------------------------------------------------------------------

bool MyButton::pointerIsOver() const
{
    // Asks for the topmost widget at the pointer, so a window lying over the button counts as the
    // pointer having left it.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

// Shared by real moves, by the left press and by the hover timer. It decides between the hover,
// pressed and resting looks from leftDown_ and the state shown now.
void MyButton::handleMouseMove(short button, short shift, float x, float y)
{
    // While the space bar holds the button down, the pointer must not change the pressed look.
    if (spaceDown_)
        return;
    // Each move without a button starts the interval anew, so the check in onHoverTimer comes 25
    // ms after the last move.
    if (button == 0)
        myTimer_.start();
    if (button == PointerLeft) {
        // A press that is not over yet keeps the hover look outside the button; otherwise the
        // button goes back to rest, which is the default look while it has the focus.
        if (leftDown_) {
            emit MouseHover();
            drawButton(StateHover);
        } else {
            emit MouseOut();
            drawButton(hasFocus_ ? StateDefault : StateNormal);
        }
        return;
    }
    // A slot may delete the button. The guarded pointer is then null, and no member may be touched
    // after the signal.
    QPointer<MyButton> alive(this);
    emit MouseMove(button, shift, x, y);
    if (!alive)
        return;
    if (leftDown_) {
        if (currentState_ != StatePressed)
            drawButton(StatePressed);
    } else if (currentState_ != StateHover) {
        emit MouseHover();
        if (alive)
            drawButton(StateHover);
    }
}

void MyButton::onHoverTimer()
{
    // The timer runs on while the pointer is over the button. The first tick that finds it gone
    // reports this once and stops the timer, until a move without a button starts it again.
    if (pointerIsOver())
        return;
    handleMouseMove(PointerLeft, 0, 0, 0);
    myTimer_.stop();
}

void MyButton::mouseMoveEvent(QMouseEvent* event)
{
    handleMouseMove(heldButtonsCode(event->buttons()), shiftCode(event->modifiers()), float(event->position().x()),
                    float(event->position().y()));
}

void MyButton::mousePressEvent(QMouseEvent* event)
{
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    QPointer<MyButton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive)
        return;
    // Kept for mouseDoubleClickEvent, which does not look at its own event.
    rightDown_ = button == RightButton;
    if (button == LeftButton) {
        // Must be set before the call below, which would otherwise draw the hover look instead of
        // the pressed one. The press also sends a MouseMove this way.
        leftDown_ = true;
        handleMouseMove(button, shift, x, y);
    }
}

void MyButton::mouseDoubleClickEvent(QMouseEvent*)
{
    // The double click takes the place of the second press.
    if (!rightDown_)
        drawButton(StatePressed);
}

void MyButton::mouseReleaseEvent(QMouseEvent* event)
{
    leftDown_ = false;
    // Qt sends the release to the widget that got the press, even when the pointer is elsewhere by
    // then, so the place has to be tested.
    const bool over = rect().contains(event->position().toPoint());
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());

    // The group switches before the signals, so that slots for MouseUp and Click already find the
    // new pressed state.
    if (over && button == LeftButton && group_ != 0)
        toggleGroup();
    if (group_ > 0 && pressed_)
        drawButton(StatePressed);
    else if (button == LeftButton || !over)
        drawButton(StateNormal);

    QPointer<MyButton> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive || button != LeftButton)
        return;
    if (over)
        emit Click();
    else
        emit MouseOut();
    // Without a group the button rests in the default look after its click. In a group normal is
    // asked for, and drawButton shows pressed if the button is latched.
    if (alive)
        drawButton(group_ == 0 ? StateDefault : StateNormal);
}

// ---- Toggle groups ------------------------------------------------------------------------------

bool MyButton::groupHasOtherMember(bool releasePressed)
{
    bool otherMember = false;
    QWidget* host = window();
    const QList<MyButton*> buttons = host->findChildren<MyButton*>();
    for (MyButton* button : buttons) {
        if (button == this || button->group_ != group_)
            continue;
        otherMember = true;
        if (button->pressed_) {
            if (releasePressed)
                button->setPressed(false);
            break;
        }
    }
    return otherMember;
}

// With other members the group works like radio buttons: clicking the pressed one keeps it
// pressed. A button alone in its group flips between on and off.
void MyButton::toggleGroup()
{
    if (groupHasOtherMember(true))
        setPressed(true);
    else
        setPressed(!pressed_);
}

// ---- Keys ---------------------------------------------------------------------------------------

void MyButton::keyPressEvent(QKeyEvent* event)
{
    short code = keyCode(event);
    short shift = shiftCode(event->modifiers());
    QPointer<MyButton> alive(this);
    emit KeyDown(code, shift);
    if (!alive)
        return;
    // The space bar only presses here and clicks on release. Another key in between clears
    // spaceDown_, so that the later release does not click.
    if (code == SpaceKey) {
        spaceDown_ = true;
        drawButton(StatePressed);
    } else {
        spaceDown_ = false;
        drawButton(StateDefault);
    }
    short ascii = keyAscii(event);
    if (ascii != 0) {
        emit KeyPress(ascii);
        // A held Enter repeats its key press; the button clicks once per press.
        if (alive && ascii == EnterKey && !event->isAutoRepeat())
            emit Click();
    }
    // Keys the button has no use for go on to the window (Escape, arrows, function keys).
    const bool own = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    event->setAccepted(own);
}

void MyButton::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can report releases while it repeats; they must not count as letting go.
    if (event->isAutoRepeat())
        return;
    short code = keyCode(event);
    short shift = shiftCode(event->modifiers());
    QPointer<MyButton> alive(this);
    emit KeyUp(code, shift);
    if (!alive)
        return;
    // A click needs a space press seen here and a button that still looks pressed. If the focus
    // went away and came back meanwhile, the look has changed and the release goes on to the
    // parent.
    if (code != SpaceKey || !spaceDown_ || currentState_ != StatePressed) {
        event->ignore();
        return;
    }
    // Cleared before Click: a slot that opens a dialog returns late, and handleMouseMove ignores
    // the pointer as long as this is set.
    spaceDown_ = false;
    drawButton(StateNormal);
    emit Click();
    if (!alive)
        return;
    if (group_ == 0)
        drawButton(StateDefault);
    else
        toggleGroup();
}

/*
 * Draws a bordered panel with a caption header that can collapse upward or to the left, be pinned
 * open, and push neighbouring frames along. Setters store a value, report it through
 * PropertyChanged and clear a paint flag; the header is then drawn into its own image by
 * paintHeader, while the body waits for paintEvent. Size changes come together in handleResize,
 * which lays out the header, remembers the full height and emits ReSize. Header moves decide which
 * zone the pointer is in, and headerClick acts on that zone. The Resize_xFrames methods are called
 * after a collapse or restore, as they read the state it leaves behind. Public geometry is in
 * twips, while the widget itself keeps pixels.
 */
#include "controls/xFrame.h"

#include "controls/BorderMod.h"
#include "controls/ControlUnits.h"
#include "controls/FocusMark.h"
#include "controls/InputCodes.h"
#include "controls/FrameLeftImages.h"
#include "controls/HeaderBox.h"
#include "controls/SkinDrawing.h"

#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

using InputCodes::buttonCode;
using InputCodes::heldButtonsCode;
using InputCodes::shiftCode;

namespace {

// Twips, like the other header measures. The header sits this far inside the frame at the top,
// left and right.
constexpr int HeaderOffset = 15;
constexpr int HeaderHeight = 300;
// Both are distances back from the header's right edge, hence the larger one first. In a header
// 2970 twips wide the pin's zone runs from 2520 to 2670, both ends included.
constexpr int PinZoneFrom = 450;
constexpr int PinZoneTo = 300;
constexpr double DefaultHeaderFontSize = 8;

// The contained controls whose text takes FormatInnerControls' label colour.
const QStringList LabelTypeNames = {QStringLiteral("Label"), QStringLiteral("CheckBox"),
                                    QStringLiteral("OptionButton"), QStringLiteral("Frame")};

// ReadProperties falls back on these and WriteProperties passes the same ones as defaults, so a
// change here keeps both in step. They equal the colours of Schemes[1] except
// ReadHeaderGradientBottom, which is 0xC27345 where the scheme has 0xC06E40.
constexpr OleColor ReadBorderColor = 13603685;
constexpr OleColor ReadButtonColor = 12280114;
constexpr OleColor ReadButtonHighlightColor = 16777215;
constexpr OleColor ReadForeColor = 16777215;
constexpr OleColor ReadGradientBottom = 15450789;
constexpr OleColor ReadGradientTop = 16777215;
constexpr OleColor ReadHeaderGradientBottom = 12743493;
constexpr OleColor ReadHeaderGradientTop = 16312798;

// The tables below are filled by position, so a field moved or added here has to be moved or added
// in each row too.
struct Scheme
{
    OleColor buttonColor;
    OleColor buttonHighlightColor;
    OleColor borderColor;
    OleColor foreColor;
    OleColor gradientTop;
    OleColor gradientBottom;
    OleColor headerGradientTop;
    OleColor headerGradientBottom;
};

// Indexed by colorScheme_. A further row also needs the upper bound in applyColorScheme raised,
// and the left image numbers, worked out from the scheme number, leave no gap: pairs take 1 to 8
// and the blocked images start at 9.
constexpr Scheme Schemes[] = {
    {0x000000, 0xAFAFAF, 0xCFCFCF, 0x000000, 0xFFFFFF, 0xEFEFEF, 0xF8F8F8, 0xCFCFCF},
    {0xBB6132, 0xFFFFFF, 0xCF9365, 0xFFFFFF, 0xFFFFFF, 0xEBC2A5, 0xF8E9DE, 0xC06E40},
    {0x447864, 0x74AA9B, 0x74AA9B, 0x447864, 0xFFFFFF, 0xE3EFEC, 0xE3EFEC, 0x79B1A2},
    {0x7E6666, 0xBBA9A8, 0xBBA9A8, 0x7E6666, 0xFFFFFF, 0xF2EBEC, 0xF5F0F0, 0xD7C3C6},
};
// Takes the place of the chosen scheme while the frame is disabled, whatever colorScheme_ holds.
constexpr Scheme DisabledScheme{0x759797, 0xCFCFCF, 0x80A7BF, 0x759797, 0xFFFFFF, 0xF8FAFA, 0xE0E7E7, 0x90ABAB};

// A one-pixel line between two points given in twips, its end point left out.
void twipLine(QPainter& painter, int x1, int y1, int x2, int y2)
{
    const int px1 = twipsToPixels(x1);
    const int py1 = twipsToPixels(y1);
    const int px2 = twipsToPixels(x2);
    const int py2 = twipsToPixels(y2);
    const QColor color = painter.pen().color();
    // The start pixel is painted and the end pixel is not, in either direction: from 2 to 5 fills
    // 2, 3 and 4, from 5 to 2 fills 5, 4 and 3. Slanted lines and lines shorter than a pixel draw
    // nothing.
    if (py1 == py2 && px1 != px2)
        painter.fillRect(QRect(std::min(px1, px2 + 1), py1, std::abs(px2 - px1), 1), color);
    else if (px1 == px2 && py1 != py2)
        painter.fillRect(QRect(px1, std::min(py1, py2 + 1), 1, std::abs(py2 - py1)), color);
}

} // namespace

xFrame::xFrame(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer is only set up here; headerPointerMoved starts it.
    tmrMouseMove_.setInterval(10);
    connect(&tmrMouseMove_, &QTimer::timeout, this, &xFrame::headerTimerTick);
    createConstituents();
    caption_ = name;
    // Gives toggleHeight and the chevrons a height to compare with before the first resize event
    // arrives.
    fullHeight_ = Height();
    headerPainted_ = false;
    paintHeader();
}

xFrame::~xFrame() = default;

QWidget* xFrame::picHeader() const
{
    return header_;
}

void xFrame::createConstituents()
{
    // The constructor, ReadProperties and handleResize all call this; the header is made once and
    // its signals are connected once.
    if (constituentsMade_)
        return;
    constituentsMade_ = true;
    header_ = new HeaderBox(this);
    connect(header_, &HeaderBox::pointerMoved, this, &xFrame::headerPointerMoved);
    connect(header_, &HeaderBox::clicked, this, &xFrame::headerClick);
    // A frame no wider than its two margins would leave the header no width, so it takes the
    // frame's full width then. At 3000 twips the header gets 2970; at 30 it gets 30, not 0.
    const int width = Width() - 2 * HeaderOffset;
    header_->setGeometry(twipsToPixels(HeaderOffset), twipsToPixels(HeaderOffset),
                         twipsToPixels(width > 0 ? width : Width()), twipsToPixels(HeaderHeight));
    header_->raise();
}

void xFrame::changed(const QString& name)
{
    emit PropertyChanged(name);
}

// ---- Geometry in twips --------------------------------------------------------------------------

int xFrame::Left() const
{
    return pixelsToTwips(x());
}

void xFrame::setLeft(int twips)
{
    move(twipsToPixels(twips), y());
}

int xFrame::Top() const
{
    return pixelsToTwips(y());
}

void xFrame::setTop(int twips)
{
    move(x(), twipsToPixels(twips));
}

int xFrame::Width() const
{
    return pixelsToTwips(width());
}

void xFrame::setWidth(int twips)
{
    resize(twipsToPixels(twips), height());
}

int xFrame::Height() const
{
    return pixelsToTwips(height());
}

void xFrame::setHeight(int twips)
{
    // The widget keeps whole pixels, so a height may read back slightly different from the one
    // set. CollapsedHeight and CollapsedWidth are compared with what is read back, and so have to
    // be whole pixels.
    resize(width(), twipsToPixels(twips));
}

// ---- Properties ---------------------------------------------------------------------------------

void xFrame::setColorAndRepaintBody(OleColor& field, OleColor value, const QString& name)
{
    field = value;
    // The field is stored first, so a slot that reads the property back sees the new value.
    changed(name);
    paintBody();
}

void xFrame::setFlagAndRepaintBody(bool& field, bool value, const QString& name)
{
    field = value;
    changed(name);
    paintBody();
}

void xFrame::setBackColor(OleColor color)
{
    // The header shows this colour as well, in the line near its lower edge; paintBody redraws
    // both.
    setColorAndRepaintBody(backColor_, color, QStringLiteral("BackColor"));
}

void xFrame::setBorderColor(OleColor color)
{
    setColorAndRepaintBody(borderColor_, color, QStringLiteral("BorderColor"));
}

void xFrame::setButton(bool on)
{
    setFlagAndRepaintBody(button_, on, QStringLiteral("Button"));
}

void xFrame::setButtonColor(OleColor color)
{
    setColorAndRepaintBody(buttonColor_, color, QStringLiteral("ButtonColor"));
}

void xFrame::setButtonHighlightColor(OleColor color)
{
    setColorAndRepaintBody(buttonHighlightColor_, color, QStringLiteral("ButtonHighlightColor"));
}

void xFrame::setButtonPin(bool on)
{
    setFlagAndRepaintBody(buttonPin_, on, QStringLiteral("ButtonPin"));
}

void xFrame::setCaption(const QString& caption)
{
    caption_ = caption;
    changed(QStringLiteral("Caption"));
    paintBody();
}

void xFrame::setFramePinned(bool on)
{
    setFlagAndRepaintBody(framePinned_, on, QStringLiteral("FramePinned"));
}

void xFrame::setColorScheme(int scheme)
{
    colorScheme_ = scheme;
    // A scheme from 0 to 3 overwrites the eight colours set one by one before. Other numbers leave
    // them alone, so that custom colours can stand.
    applyColorScheme();
    if (enableGradient_)
        dropBodyGradient();
    paintBody();
}

void xFrame::setDisplayPicture(bool on)
{
    displayPicture_ = on;
    changed(QStringLiteral("DisplayPicture"));
    // Goes through the resize path to redraw the caption at its new place, so ReSize is emitted
    // although the size is the same.
    handleResize();
}

void xFrame::setEnableGradient(bool on)
{
    enableGradient_ = on;
    changed(QStringLiteral("EnableGradient"));
    // paintEvent draws bodyPicture_ whenever there is one, so switching the gradient off has to
    // throw the picture away as well.
    if (!on)
        dropBodyGradient();
    // Sets the scheme's colours again, replacing colours set one by one since the scheme was
    // chosen.
    applyColorScheme();
    paintBody();
}

void xFrame::setForeColor(OleColor color)
{
    foreColor_ = color;
    changed(QStringLiteral("ForeColor"));
}

void xFrame::setBodyGradientColor(OleColor& field, OleColor value, const QString& name)
{
    field = value;
    changed(name);
    // Without a gradient in use there is no picture to rebuild; the colour is kept until one is
    // switched on.
    if (enableGradient_)
        dropBodyGradient();
    paintBody();
}

void xFrame::setGradientBottom(OleColor color)
{
    setBodyGradientColor(gradientBottom_, color, QStringLiteral("GradientBottom"));
}

void xFrame::setGradientTop(OleColor color)
{
    setBodyGradientColor(gradientTop_, color, QStringLiteral("GradientTop"));
}

void xFrame::setHeaderGradientColor(OleColor& field, OleColor value, const QString& name)
{
    field = value;
    changed(name);
    // paintHeader returns at once while this flag is set, so whoever changes something the header
    // shows has to clear it first. The body does not depend on these colours and is not repainted.
    headerPainted_ = false;
    paintHeader();
}

void xFrame::setHeaderGradientBottom(OleColor color)
{
    setHeaderGradientColor(headerGradientBottom_, color, QStringLiteral("HeaderGradientBottom"));
}

void xFrame::setHeaderGradientTop(OleColor color)
{
    setHeaderGradientColor(headerGradientTop_, color, QStringLiteral("HeaderGradientTop"));
}

void xFrame::setPicture(const StdPicture& picture)
{
    // This also turns DisplayPicture on, even for an empty picture.
    SetLeftImage(picture);
}

void xFrame::setExpanded(bool on)
{
    expanded_ = on;
    changed(QStringLiteral("Expanded"));
    // A pinned frame keeps its height and just the flag changes. Collapsing leaves fullHeight_
    // alone, because handleResize does not store CollapsedHeight, so a later expand finds the old
    // height.
    if (!framePinned_)
        setHeight(on ? fullHeight_ : CollapsedHeight);
    // The chevrons follow the height, and the height may not have changed through a resize event
    // yet.
    headerPainted_ = false;
    paintHeader();
}

void xFrame::applyColorScheme()
{
    // Stays null for an enabled frame with a scheme number outside 0 to 3; the colours then keep
    // their values. A cached body gradient is not touched here, so callers drop it themselves.
    const Scheme* scheme = nullptr;
    if (!isEnabled())
        scheme = &DisabledScheme;
    else if (colorScheme_ >= 0 && colorScheme_ <= 3)
        scheme = &Schemes[colorScheme_];
    if (scheme) {
        buttonColor_ = scheme->buttonColor;
        buttonHighlightColor_ = scheme->buttonHighlightColor;
        borderColor_ = scheme->borderColor;
        foreColor_ = scheme->foreColor;
        gradientTop_ = scheme->gradientTop;
        gradientBottom_ = scheme->gradientBottom;
        headerGradientTop_ = scheme->headerGradientTop;
        headerGradientBottom_ = scheme->headerGradientBottom;
    }
    // Starts the hover colour at the normal one; headerTimerTick switches it to the highlight
    // while the pointer is over the header.
    hotColor_ = buttonColor_;
}

void xFrame::lockContainedControls(bool locked)
{
    const QList<QWidget*> contained = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : contained) {
        // setProperty with an unknown name would add a dynamic property to the control, so
        // controls without a readOnly property are passed over. Controls nested deeper than the
        // direct children are not reached.
        if (control != header_ && control->metaObject()->indexOfProperty("readOnly") >= 0)
            control->setProperty("readOnly", locked);
    }
}

// ---- Stored properties --------------------------------------------------------------------------

void xFrame::ReadProperties(const PropertyBag& bag)
{
    createConstituents();
    colorScheme_ = bag.ReadProperty(QStringLiteral("ColorScheme"), 1).toInt();
    // Has to come before the colours are read: it fills them from the scheme, and the stored ones
    // then replace them.
    applyColorScheme();
    backColor_ = bag.ReadProperty(QStringLiteral("BackColor"), SystemButtonFace).toUInt();
    borderColor_ = bag.ReadProperty(QStringLiteral("BorderColor"), ReadBorderColor).toUInt();
    button_ = bag.ReadProperty(QStringLiteral("Button"), false).toBool();
    buttonColor_ = bag.ReadProperty(QStringLiteral("ButtonColor"), ReadButtonColor).toUInt();
    buttonHighlightColor_ = bag.ReadProperty(QStringLiteral("ButtonHighlightColor"), ReadButtonHighlightColor).toUInt();
    buttonPin_ = bag.ReadProperty(QStringLiteral("ButtonPin"), false).toBool();
    colorScheme_ = bag.ReadProperty(QStringLiteral("ColorScheme"), 1).toInt();
    caption_ = bag.ReadProperty(QStringLiteral("Caption"), objectName()).toString();
    displayPicture_ = bag.ReadProperty(QStringLiteral("DisplayPicture"), false).toBool();
    {
        // changeEvent tests signalsBlocked(), so while this blocker lives the enabled state
        // changes without locking controls, reporting Enabled or repainting. A bag with no Enabled
        // entry loads the frame disabled.
        const QSignalBlocker quiet(this);
        QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), false).toBool());
    }
    // The disabled colours replace the button and border colours read above. The text and gradient
    // colours are read further down and replace the scheme's again.
    if (!isEnabled())
        applyColorScheme();
    enableGradient_ = bag.ReadProperty(QStringLiteral("EnableGradient"), false).toBool();
    // Sets the flag alone; setExpanded would also change the height and report a change.
    expanded_ = bag.ReadProperty(QStringLiteral("Expanded"), true).toBool();
    if (bag.contains(QStringLiteral("Font"))) {
        // Loading gives the header only the saved face: the font fields keep their values and
        // nothing is reported changed.
        const QSignalBlocker quiet(this);
        QFont face = font();
        face.setFamily(bag.ReadProperty(QStringLiteral("Font")).value<QFont>().family());
        setFont(face);
    }
    // The font change above was kept from changeEvent, so these fields come from their own
    // entries, and keep their present value where the bag has none.
    fontBold_ = bag.ReadProperty(QStringLiteral("FontBold"), fontBold_).toBool();
    fontItalic_ = bag.ReadProperty(QStringLiteral("FontItalic"), fontItalic_).toBool();
    headerFontSize_ = bag.ReadProperty(QStringLiteral("FontSize"), headerFontSize_).toDouble();
    fontStrikethru_ = bag.ReadProperty(QStringLiteral("FontStrikeThru"), fontStrikethru_).toBool();
    fontUnderline_ = bag.ReadProperty(QStringLiteral("FontUnderline"), fontUnderline_).toBool();
    foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), ReadForeColor).toUInt();
    framePinned_ = bag.ReadProperty(QStringLiteral("FramePinned"), false).toBool();
    gradientBottom_ = bag.ReadProperty(QStringLiteral("GradientBottom"), ReadGradientBottom).toUInt();
    gradientTop_ = bag.ReadProperty(QStringLiteral("GradientTop"), ReadGradientTop).toUInt();
    headerGradientBottom_ = bag.ReadProperty(QStringLiteral("HeaderGradientBottom"), ReadHeaderGradientBottom).toUInt();
    headerGradientTop_ = bag.ReadProperty(QStringLiteral("HeaderGradientTop"), ReadHeaderGradientTop).toUInt();
    // Stored directly, because SetLeftImage would turn displayPicture_ on over the value just
    // read, and report a change.
    framePicture_ = bag.ReadProperty(QStringLiteral("Picture")).value<StdPicture>();
    // One layout and repaint for the whole load, after the last field is in; it also emits ReSize.
    handleResize();
}

void xFrame::WriteProperties(PropertyBag& bag) const
{
    // The font a frame would have without one of its own: its parent's, or the application's for a
    // frame without a parent.
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, SystemButtonFace);
    bag.WriteProperty(QStringLiteral("BorderColor"), borderColor_, ReadBorderColor);
    bag.WriteProperty(QStringLiteral("Button"), button_, false);
    bag.WriteProperty(QStringLiteral("ButtonColor"), buttonColor_, ReadButtonColor);
    bag.WriteProperty(QStringLiteral("ButtonHighlightColor"), buttonHighlightColor_, ReadButtonHighlightColor);
    bag.WriteProperty(QStringLiteral("ButtonPin"), buttonPin_, false);
    bag.WriteProperty(QStringLiteral("ColorScheme"), qint32(colorScheme_), qint32(1));
    bag.WriteProperty(QStringLiteral("Caption"), caption_, objectName());
    bag.WriteProperty(QStringLiteral("DisplayPicture"), displayPicture_, false);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), false);
    bag.WriteProperty(QStringLiteral("EnableGradient"), enableGradient_, false);
    bag.WriteProperty(QStringLiteral("Expanded"), expanded_, true);
    bag.WriteProperty(QStringLiteral("Font"), font(), ambientFont);
    // The header's font carries the flags from its last paint.
    bag.WriteProperty(QStringLiteral("FontBold"), fontBold_);
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, ReadForeColor);
    bag.WriteProperty(QStringLiteral("FontItalic"), fontItalic_);
    bag.WriteProperty(QStringLiteral("FontSize"), float(headerFontSize_));
    bag.WriteProperty(QStringLiteral("FontStrikethru"), fontStrikethru_);
    bag.WriteProperty(QStringLiteral("FontUnderline"), fontUnderline_);
    bag.WriteProperty(QStringLiteral("FramePinned"), framePinned_, false);
    bag.WriteProperty(QStringLiteral("GradientBottom"), gradientBottom_, ReadGradientBottom);
    bag.WriteProperty(QStringLiteral("GradientTop"), gradientTop_, ReadGradientTop);
    bag.WriteProperty(QStringLiteral("HeaderGradientBottom"), headerGradientBottom_, ReadHeaderGradientBottom);
    bag.WriteProperty(QStringLiteral("HeaderGradientTop"), headerGradientTop_, ReadHeaderGradientTop);
    bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(framePicture_), QVariant::fromValue(StdPicture()));
}

// ---- Painting -----------------------------------------------------------------------------------

void xFrame::dropBodyGradient()
{
    // With the flag cleared the next paintEvent builds a new gradient if gradients are on;
    // otherwise the plain back colour shows.
    bodyGradientReady_ = false;
    bodyPicture_ = QImage();
}

void xFrame::paintBody()
{
    // The header is drawn into its image right here, while update() leaves the body to a later
    // paint event.
    headerPainted_ = false;
    paintHeader();
    update();
}

void xFrame::Refresh()
{
    paintBody();
    // Paints before returning, where paintBody alone would wait for the event loop.
    repaint();
}

void xFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), translateColor(backColor_));
    // The gradient is made on the first paint that needs it, at the size the frame has then. After
    // a resize the old picture stays in place until this step replaces it.
    if (enableGradient_ && !bodyGradientReady_) {
        bodyGradientReady_ = true;
        bodyPicture_ = SkinDrawing::gradientPicture(width(), height(), 0, gradientTop_, gradientBottom_, 0);
    }
    if (!bodyPicture_.isNull())
        painter.drawImage(0, 0, bodyPicture_);
    // The border comes last, or the gradient, which is as large as the frame, would cover it.
    const QColor border = translateColor(borderColor_);
    painter.fillRect(QRect(0, 0, width(), 1), border);
    painter.fillRect(QRect(0, height() - 1, width(), 1), border);
    painter.fillRect(QRect(0, 0, 1, height()), border);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), border);
}

QFont xFrame::headerFont()
{
    QFont face = font();
    face.setBold(fontBold_);
    face.setItalic(fontItalic_);
    // A size of 0 means none was set: this call still uses the widget font's own size, and the
    // default is stored for the next one. That store is why the method is not const.
    if (headerFontSize_ != 0)
        face.setPointSizeF(headerFontSize_);
    else
        headerFontSize_ = DefaultHeaderFontSize; // shows from the next paint
    face.setStrikeOut(fontStrikethru_);
    face.setUnderline(fontUnderline_);
    return face;
}

void xFrame::paintHeader()
{
    // Works as a cache: a header already drawn is left alone, so repeated calls cost nothing.
    if (headerPainted_ || !header_)
        return;
    QImage& image = header_->image();
    // An image not made yet is skipped, but the flag is set all the same; the flag has to be
    // cleared again before the header gets drawn.
    if (!image.isNull()) {
        QPainter painter(&image);
        drawHeader(painter, pixelsToTwips(image.width()), pixelsToTwips(image.height()));
    }
    header_->raise();
    headerPainted_ = true;
    header_->update();
}

void xFrame::drawHeader(QPainter& painter, int w, int h)
{
    // The width and height come in as twips and the gradient is wanted in pixels. It goes first
    // because the picture, caption and buttons are laid over it.
    painter.drawImage(0, 0,
                      SkinDrawing::gradientPicture(twipsToPixels(w), twipsToPixels(h), 0, headerGradientTop_,
                                                   headerGradientBottom_, 0));
    const QFont face = headerFont();
    painter.setFont(face);

    // Left margin of the caption in twips. A picture pushes the caption along by its own width:
    // one 240 twips wide puts it at 315.
    int captionX = 75;
    if (displayPicture_) {
        captionX = pixelsToTwips(framePicture_.width()) + 75;
        if (!framePicture_.isNone())
            painter.drawImage(QPoint(twipsToPixels(HeaderOffset), twipsToPixels(HeaderOffset)), framePicture_.image());
    }
    const QFontMetricsF metrics(face);
    // Centres the text line in the header. At 15 twips to the pixel, a 14 pixel line in a 300 twip
    // header leaves (300 - 210) / 2 = 45 twips, or 3 pixels. drawText wants the baseline, so the
    // ascent is added below.
    const int captionY = twipsToPixels((h - metrics.height() * TwipsPerPixel) / 2);
    painter.setPen(translateColor(foreColor_));
    painter.drawText(QPointF(twipsToPixels(captionX), captionY + metrics.ascent()), caption_);

    if (buttonPin_) {
        // hotColor_ is the highlight just while the timer finds the pointer over the header, so
        // the zone flag alone does not light the pin.
        painter.setPen(translateColor(overPin_ ? hotColor_ : buttonColor_));
        drawPin(painter, w);
    }
    if (button_) {
        painter.setPen(translateColor(overBar_ ? hotColor_ : buttonColor_));
        drawCollapseButton(painter, w);
    }
    painter.setPen(translateColor(backColor_));
    twipLine(painter, 0, h - 30, w, h - 30);
}

void xFrame::drawPin(QPainter& painter, int w)
{
    // Without the collapse button the pin moves 180 twips to the right.
    const int W = button_ ? w : w + 180;
    if (framePinned_) {
        // Pinned: the pin stands upright, with its head on top, the plate at 150 and the needle
        // below it down to 210.
        twipLine(painter, W - 390, 75, W - 330, 75);
        twipLine(painter, W - 390, 75, W - 390, 150);
        twipLine(painter, W - 345, 75, W - 345, 150);
        twipLine(painter, W - 330, 75, W - 330, 150);
        twipLine(painter, W - 415, 150, W - 280, 150);
        twipLine(painter, W - 360, 150, W - 360, 210);
    } else {
        // Not pinned: the pin lies on its side, with the needle pointing left from the plate at W
        // - 390.
        twipLine(painter, W - 435, 135, W - 390, 135);
        twipLine(painter, W - 390, 90, W - 390, 195);
        twipLine(painter, W - 390, 105, W - 315, 105);
        twipLine(painter, W - 390, 155, W - 315, 155);
        twipLine(painter, W - 390, 170, W - 315, 170);
        twipLine(painter, W - 315, 105, W - 315, 180);
    }
}

void xFrame::drawCollapseButton(QPainter& painter, int W)
{
    // The same comparison as in toggleHeight, so the chevrons point up exactly when a click would
    // collapse the frame.
    const bool pointsUp = Height() == fullHeight_;
    // Two chevrons, one 60 twips below the other. The first fills the rows 75, 90, 105 and 120
    // either way: pointing up it starts from its tip at 75, pointing down from its tip at 120 with
    // a negative step.
    for (int u : {75, 135}) {
        // Rows from the chevron's tip to its open end.
        const int tipRow = pointsUp ? u : u + 45;
        const int step = pointsUp ? 15 : -15;
        twipLine(painter, W - 195, tipRow, W - 180, tipRow);
        twipLine(painter, W - 210, tipRow + step, W - 165, tipRow + step);
        twipLine(painter, W - 225, tipRow + 2 * step, W - 195, tipRow + 2 * step);
        twipLine(painter, W - 180, tipRow + 2 * step, W - 150, tipRow + 2 * step);
        twipLine(painter, W - 240, tipRow + 3 * step, W - 210, tipRow + 3 * step);
        twipLine(painter, W - 165, tipRow + 3 * step, W - 135, tipRow + 3 * step);
    }
}

void xFrame::handleResize()
{
    createConstituents();
    const int width = Width() - 2 * HeaderOffset;
    header_->setGeometry(twipsToPixels(HeaderOffset), twipsToPixels(HeaderOffset),
                         twipsToPixels(width > 0 ? width : Width()), twipsToPixels(HeaderHeight));
    header_->raise();
    // The header may have a new size or picture, so the earlier drawing no longer counts.
    headerPainted_ = false;
    paintHeader();
    headerPainted_ = true;
    // Clearing the flag is enough: paintEvent overwrites the old picture with one of the new size.
    if (enableGradient_)
        bodyGradientReady_ = false;
    // Any height but the collapsed one becomes the height to expand to. Going from 3000 twips to
    // CollapsedHeight keeps 3000, and a resize by the window while open replaces it.
    if (Height() != CollapsedHeight)
        fullHeight_ = Height();
    // Emitted last, so that a slot finds the header laid out and fullHeight_ up to date.
    emit ReSize();
}

void xFrame::resizeEvent(QResizeEvent*)
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the header's layout
    // and fullHeight_ may lag behind the size until then.
    handleResize();
}

void xFrame::changeEvent(QEvent* event)
{
    // Qt also sends this when a parent is enabled or disabled, so the contained controls are
    // locked in that case too. Blocked signals mean that ReadProperties is loading.
    if (event->type() == QEvent::EnabledChange && !signalsBlocked()) {
        lockContainedControls(!isEnabled());
        changed(QStringLiteral("Enabled"));
        paintBody();
    } else if (event->type() == QEvent::FontChange && !signalsBlocked()) {
        // headerFont lays these fields over the widget's font, so without copying them a new font
        // would be drawn with the old weight, size and lines.
        const QFont face = font();
        fontBold_ = face.bold();
        fontItalic_ = face.italic();
        headerFontSize_ = face.pointSizeF();
        fontStrikethru_ = face.strikeOut();
        fontUnderline_ = face.underline();
        handleResize();
        changed(QStringLiteral("Font"));
    }
    QWidget::changeEvent(event);
}

void xFrame::childEvent(QChildEvent* event)
{
    // The header stays above the controls that the window places in the frame.
    if (event->type() == QEvent::ChildPolished && header_ && event->child() != header_)
        header_->raise();
    QWidget::childEvent(event);
}

// ---- Header pointer and clicks ------------------------------------------------------------------

bool xFrame::pointerOverHeader() const
{
    // Asks for the topmost widget under the pointer, so a header covered by another window does
    // not count as hovered.
    return header_ && QApplication::widgetAt(QCursor::pos()) == header_;
}

void xFrame::headerPointerMoved(int x)
{
    // The position comes in header pixels and is turned into twips to match the zone constants.
    const int X = pixelsToTwips(x);
    const int W = pixelsToTwips(header_->width());
    if (displayPicture_)
        overPicture_ = X < pixelsToTwips(framePicture_.width());
    const bool inPinZone = X >= W - PinZoneFrom && X <= W - PinZoneTo;
    // Moving along the bar changes nothing in the flags, so the header is not redrawn for each
    // step; entering the pin's zone goes on.
    if (overBar_ && !inPinZone)
        return;
    // With a collapse button the header is split: exactly one of the two flags is set after each
    // pass.
    if (button_) {
        overBar_ = !inPinZone;
        overPin_ = inPinZone;
    } else {
        overBar_ = false;
        overPin_ = true; // the whole header is the pin's zone
    }
    // From here the ticks look after the hover colour, including the change back once the pointer
    // has left the header.
    if (!tmrMouseMove_.isActive())
        tmrMouseMove_.start();
    headerPainted_ = false;
    paintHeader();
}

void xFrame::headerTimerTick()
{
    const OleColor target = pointerOverHeader() ? buttonHighlightColor_ : buttonColor_;
    // The timer ticks every 10 milliseconds; without this test the header would be redrawn on each
    // tick.
    if (hotColor_ == target)
        return;
    hotColor_ = target;
    headerPainted_ = false;
    paintHeader();
}

void xFrame::headerClick()
{
    // A slot on one of the signals below may delete the frame, so this is tested before members
    // are used again.
    QPointer<xFrame> alive(this);
    bool pictureClick = false;
    if (overPicture_) {
        // The frame collapses or comes back before ClickImgLeft goes out, so a slot can move the
        // neighbours by the new width and state.
        if (leftCollapseArmed_ && bCollapseOnLeftClick)
            collapseOrRestoreLeft();
        paintHeader();
        emit ClickImgLeft();
        if (!alive)
            return;
        // Set again by the next pointer move over the picture; a second click without a move
        // counts as a click on the bar or pin.
        overPicture_ = false;
        pictureClick = true;
    }
    if (overBar_ && button_ && bCollapseTopDown) {
        emit ClickHeaderBar();
        if (!alive)
            return;
        // Lets one call of Resize_xFrames_Down through. It is set for pinned frames and picture
        // clicks too, where the height stays.
        bHeaderWasClicked = true;
        if (!framePinned_ && !pictureClick)
            toggleHeight();
        headerPainted_ = false;
        paintHeader();
    } else if (overPin_ && buttonPin_) {
        framePinned_ = !framePinned_;
    }
    // Reported for clicks that changed no height as well, so a slot has to look at the state
    // itself. By now toggleHeight has finished, which makes Click the place to move the neighbours
    // from.
    changed(QStringLiteral("Expanded"));
    emit Click();
}

void xFrame::toggleHeight()
{
    // Anything but the full height is expanded. expanded_ follows after setHeight, so a slot on
    // ReSize can still see the old value.
    if (Height() != fullHeight_) {
        setHeight(fullHeight_);
        expanded_ = true;
    } else {
        setHeight(CollapsedHeight);
        expanded_ = false;
    }
}

void xFrame::collapseOrRestoreLeft()
{
    const int scheme = colorScheme_;
    if (collapsedLeft_) {
        // Each scheme has a pair of images: for scheme 1 number 3 shows while the frame is open
        // and number 4 while it is collapsed to the left.
        SetLeftImage(frameLeftImage(2 * scheme + 1));
        setWidth(savedWidth_);
        setButton(savedButton_);
        setButtonPin(savedButtonPin_);
        collapsedLeft_ = false;
        return;
    }
    SetLeftImage(frameLeftImage(2 * scheme + 2));
    // The width and both buttons have to be saved before the calls below overwrite them.
    // collapsedLeft_ is set last, so during ReSize it still has its old value.
    savedWidth_ = Width();
    savedButton_ = button_;
    savedButtonPin_ = buttonPin_;
    setButton(false);
    setButtonPin(false);
    setWidth(CollapsedWidth);
    collapsedLeft_ = true;
}

// ---- Body mouse ---------------------------------------------------------------------------------

void xFrame::emitMouse(void (xFrame::*signal)(short&, short&, float&, float&), QMouseEvent* event, short button)
{
    // The signals take their arguments by reference, which calls for local variables here. What a
    // slot writes into them is not read back.
    short shift = shiftCode(event->modifiers());
    float x = float(event->position().x() * TwipsPerPixel);
    float y = float(event->position().y() * TwipsPerPixel);
    emit(this->*signal)(button, shift, x, y);
}

void xFrame::mousePressEvent(QMouseEvent* event)
{
    // Remembers a press of the left button, so that a release can be told apart from one whose
    // press went elsewhere.
    bodyPressed_ = event->button() == Qt::LeftButton;
    doubleClicked_ = false;
    emitMouse(&xFrame::MouseDown, event, buttonCode(event->button()));
}

void xFrame::mouseMoveEvent(QMouseEvent* event)
{
    // A move has no button of its own, so the buttons held down are sent instead.
    emitMouse(&xFrame::MouseMove, event, heldButtonsCode(event->buttons()));
}

void xFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double click raises no second Click.
    const bool click = bodyPressed_ && !doubleClicked_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // The flags are cleared after `click` is worked out and before any signal goes out, as a slot
    // may delete the frame or start another round of mouse events.
    bodyPressed_ = false;
    doubleClicked_ = false;
    QPointer<xFrame> alive(this);
    emitMouse(&xFrame::MouseUp, event, buttonCode(event->button()));
    if (alive && click)
        emit Click();
}

void xFrame::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends this in place of the second press, so mousePressEvent does not reset the flag
    // before the closing release.
    doubleClicked_ = true;
    bodyPressed_ = true;
    emit DblClick();
}

// ---- Collapse to the left and neighbouring frames -----------------------------------------------

void xFrame::Collapse_On_Left_Click()
{
    // A click on the picture collapses the frame once this is set and bCollapseOnLeftClick is on.
    // The image shown is the scheme's one for an open frame.
    leftCollapseArmed_ = true;
    SetLeftImage(frameLeftImage(2 * colorScheme_ + 1));
}

void xFrame::SetLeftImage(const StdPicture& picture)
{
    framePicture_ = picture;
    changed(QStringLiteral("Picture"));
    // Set before handleResize, which draws the header and would otherwise leave the new picture
    // out.
    displayPicture_ = true;
    handleResize();
    headerPainted_ = false;
    paintHeader();
}

namespace {

// The neighbour of a frame that collapsed or expanded in height: its own collapse is off while the
// other is collapsed, and its left image says so.
void followHeightOf(const xFrame* collapsFrame, xFrame* expandFrame)
{
    const int scheme = expandFrame->ColorScheme();
    const bool collapsed = collapsFrame->Height() == xFrame::CollapsedHeight;
    expandFrame->bCollapseTopDown = !collapsed;
    // For scheme 1 this is image 10 while the other frame is collapsed and 4 once it is open
    // again.
    expandFrame->SetLeftImage(frameLeftImage(collapsed ? 9 + scheme : 2 + 2 * scheme));
}

void followWidthOf(const xFrame* collapsFrame, xFrame* expandFrame)
{
    // The sideways counterpart: it switches the collapse to the left and uses the first image of
    // the scheme's pair, so scheme 1 gives 10 or 3.
    const int scheme = expandFrame->ColorScheme();
    const bool collapsed = collapsFrame->Width() == xFrame::CollapsedWidth;
    expandFrame->bCollapseOnLeftClick = !collapsed;
    expandFrame->SetLeftImage(frameLeftImage(collapsed ? 9 + scheme : 1 + 2 * scheme));
}

} // namespace

void xFrame::Resize_xFrames_Up(xFrame* CollapsFrame, xFrame* ExpandFrame)
{
    if (!CollapsFrame || !ExpandFrame || !CollapsFrame->bCollapseTopDown)
        return;
    // CollapsFrame lies above ExpandFrame. The lower frame's top follows the upper one's bottom
    // edge, while its own bottom edge stays where it was.
    const int bottom = CollapsFrame->Top() + CollapsFrame->Height();
    CollapsFrame->bCollapseTopDown = true;
    const int oldTop = ExpandFrame->Top();
    ExpandFrame->setTop(bottom + FrameGap);
    // Top() is read back after the move, so pixel rounding is taken into account. With an old top
    // of 3000, a height of 2000 and a new top of 500 the height becomes 4500, and the bottom edge
    // stays at 5000.
    const int height = oldTop + ExpandFrame->Height() - ExpandFrame->Top();
    if (height > 0) {
        ExpandFrame->setHeight(height);
        followHeightOf(CollapsFrame, ExpandFrame);
    }
    Refresh();
}

void xFrame::Resize_xFrames_Down(xFrame* CollapsFrame, xFrame* ExpandFrame)
{
    // Here CollapsFrame lies below ExpandFrame. The click flag lets one call through per header
    // click, because a second one would move the frame again.
    if (!CollapsFrame || !ExpandFrame || !CollapsFrame->bCollapseTopDown || !bHeaderWasClicked)
        return;
    // Keeps the lower frame's bottom edge in place. With heights of 3000 and 330, collapsing at
    // top 4000 gives 4000 + 3000 - 330 = 6670, and expanding gives 6670 - 3000 + 330 = 4000. The
    // flag and full height are this object's, so call it on the collapsing frame, after
    // toggleHeight has finished.
    const int newTop = expanded_ ? CollapsFrame->Top() - CollapsFrame->Height() + CollapsedHeight
                                 : CollapsFrame->Top() + fullHeight_ - CollapsFrame->Height();
    if (newTop > 0)
        CollapsFrame->setTop(newTop);
    // The upper frame keeps its top and grows or shrinks down to the gap. Without room for a
    // positive height it keeps its old one.
    const int height = CollapsFrame->Top() - FrameGap - ExpandFrame->Top();
    if (height > 0) {
        ExpandFrame->setHeight(height);
        followHeightOf(CollapsFrame, ExpandFrame);
    }
    ExpandFrame->Refresh();
    bHeaderWasClicked = false;
    Refresh();
}

void xFrame::Resize_xFrames_Left(xFrame* CollapsFrame, xFrame* ExpandFrame)
{
    if (!CollapsFrame || !ExpandFrame || !CollapsFrame->bCollapseOnLeftClick)
        return;
    CollapsFrame->bCollapseOnLeftClick = true;
    // CollapsFrame lies to the left. ExpandFrame's left edge follows it, and its right edge stays,
    // worked out from the old left as the bottom edge is in Resize_xFrames_Up.
    const int oldLeft = ExpandFrame->Left();
    ExpandFrame->setLeft(CollapsFrame->Left() + CollapsFrame->Width() + FrameGap);
    const int width = oldLeft + ExpandFrame->Width() - ExpandFrame->Left();
    if (width > 0) {
        ExpandFrame->setWidth(width);
        followWidthOf(CollapsFrame, ExpandFrame);
    }
    ExpandFrame->Refresh();
    Refresh();
}

void xFrame::Resize_xFrames_Right(xFrame* CollapsFrame, xFrame* ExpandFrame)
{
    if (!CollapsFrame || !ExpandFrame || !CollapsFrame->bCollapseOnLeftClick)
        return;
    CollapsFrame->bCollapseOnLeftClick = true;
    // CollapsFrame lies to the right and keeps its right edge. With widths of 3000 and 400,
    // collapsing at left 5000 gives 7600, and restoring gives 5000 again. The state is this
    // object's and no click flag guards it, so call it on that frame, once per collapse or
    // restore.
    if (collapsedLeft_)
        CollapsFrame->setLeft(CollapsFrame->Left() + savedWidth_ - CollapsFrame->Width());
    else
        CollapsFrame->setLeft(CollapsFrame->Left() - CollapsFrame->Width() + CollapsedWidth);
    const int width = CollapsFrame->Left() - FrameGap - ExpandFrame->Left();
    if (width > 0) {
        ExpandFrame->setWidth(width);
        followWidthOf(CollapsFrame, ExpandFrame);
    }
    Refresh();
}

void xFrame::ResizeControlInFrame(xFrame* xxFrame, QWidget* innerCtrl, bool FixWidth, bool FixHeight)
{
    if (xxFrame && innerCtrl) {
        // The control's position counts from its own parent, so xxFrame has to be that parent. The
        // control reaches to FrameGap short of the frame's edge; where no room is left it keeps
        // its size.
        const int width = xxFrame->Width() - pixelsToTwips(innerCtrl->x()) - FrameGap;
        if (!FixWidth && width > 0)
            innerCtrl->resize(twipsToPixels(width), innerCtrl->height());
        const int height = xxFrame->Height() - pixelsToTwips(innerCtrl->y()) - FrameGap;
        if (!FixHeight && height > 0)
            innerCtrl->resize(innerCtrl->width(), twipsToPixels(height));
    }
    Refresh();
}

// ---- Border restyling of the contained controls -------------------------------------------------

void xFrame::FormatInnerControls(int MyBorderStyle, const QString& RGB_STRING, const QString& LabelForeColorRGB,
                                 const QString& sControllsToExclude)
{
    // An empty colour string leaves the labels' palettes as they are.
    const bool colourLabels = !LabelForeColorRGB.isEmpty();
    const QColor labelColour = colourLabels ? drawingColourOf(BorderMod::leadingNumbersColour(LabelForeColorRGB))
                                            : QColor();
    const QString excluded = sControllsToExclude.toLower();
    const QList<QWidget*> contained = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : contained) {
        // The header and the focus mark are the frame's own parts, not controls the window placed.
        if (control == header_ || control->isWindow() || qobject_cast<FocusMark*>(control))
            continue;
        const QString typeName = BorderMod::controlTypeName(control);
        // The type name is searched for inside the whole list, ignoring case, so a longer name
        // there matches as well: "xFrame" in the list also excludes the type "Frame".
        if (!excluded.isEmpty() && excluded.contains(typeName.toLower()))
            continue;
        applyBorderStyle(MyBorderStyle, control, RGB_STRING);
        if (colourLabels && LabelTypeNames.contains(typeName)) {
            QPalette palette = control->palette();
            // Each control names the palette role it draws its text with, so the colour is set for
            // that role and the rest of its palette is kept.
            palette.setColor(control->foregroundRole(), labelColour);
            control->setPalette(palette);
        }
    }
}

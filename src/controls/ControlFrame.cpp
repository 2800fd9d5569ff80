/*
 * Translates between the frame Qt draws for a control and two window style bits, the one-pixel
 * line and the two-pixel sunken edge. windowStylesOf reads the bits and setWindowStyles writes
 * them, so the two must agree on how each combination is stored for QFrames, for controls with a
 * frame flag and for the rest. controlFrameOf and setControlFrame bypass the bits and save and
 * restore the raw Qt settings, because several different frames share the same bits and could not
 * be told apart again.
 */
#include "controls/ControlFrame.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

using namespace WindowStyleBits;

namespace {

// Line edits, spin and date boxes, combo boxes: the controls that draw their frame by a flag.
int frameFlagOf(const QWidget* control)
{
    // The flag answers as 0 or 1, which leaves -1 free for a control that has none.
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->hasFrame();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->hasFrame();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->hasFrame();
    return -1;
}

void setFrameFlag(QWidget* control, bool on)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setFrame(on);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setFrame(on);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setFrame(on);
}

// The line width that marks a Panel as carrying both bits, equal to SM_CYBORDER plus SM_CYEDGE.
// stylesOfQFrame and setQFrameStyles must use the same value.
constexpr int BothPanelWidth = 3;

WindowStyles stylesOfQFrame(const QFrame* frame)
{
    WindowStyles styles;
    // A shape whose width is 0 draws nothing and counts as no frame.
    if (frame->frameShape() == QFrame::NoFrame || frame->frameWidth() == 0)
        return styles;
    if (frame->frameShadow() == QFrame::Plain) {
        styles.style = WS_BORDER;
    } else {
        styles.exStyle = WS_EX_CLIENTEDGE;
        // Both conditions are needed: any other shaded frame, a WinPanel for instance, reads as
        // the client edge alone.
        if (frame->frameShape() == QFrame::Panel && frame->lineWidth() == BothPanelWidth)
            styles.style = WS_BORDER;
    }
    return styles;
}

void setQFrameStyles(QFrame* frame, const WindowStyles& styles)
{
    if (styles.hasBorder() && styles.hasClientEdge()) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(BothPanelWidth);
    } else if (styles.hasClientEdge()) {
        // Two pixels whatever the style: the edges painted there must not lie under the viewport.
        frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else if (styles.hasBorder()) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Set explicitly, since a line width of 3 may remain from the combined style.
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

QMargins even(int width)
{
    return QMargins(width, width, width, width);
}

} // namespace

int WindowStyles::borderThickness() const
{
    return (hasBorder() ? SM_CYBORDER : 0) + (hasClientEdge() ? SM_CYEDGE : 0);
}

ControlFrame controlFrameOf(const QWidget* control)
{
    ControlFrame frame;
    if (auto* qframe = qobject_cast<const QFrame*>(control)) {
        frame.frameStyle = qframe->frameStyle();
        frame.lineWidth = qframe->lineWidth();
        frame.midLineWidth = qframe->midLineWidth();
    }
    frame.hasFrame = frameFlagOf(control);
    frame.margins = control->contentsMargins();
    return frame;
}

void setControlFrame(QWidget* control, const ControlFrame& frame)
{
    // A saved frameStyle of -1 came from a control that is no QFrame, so the frame settings are
    // then skipped and only the flag and margins are considered.
    if (auto* qframe = qobject_cast<QFrame*>(control); qframe && frame.frameStyle >= 0) {
        qframe->setFrameStyle(frame.frameStyle);
        qframe->setLineWidth(frame.lineWidth);
        qframe->setMidLineWidth(frame.midLineWidth);
    }
    if (frame.hasFrame >= 0)
        setFrameFlag(control, frame.hasFrame);
    control->setContentsMargins(frame.margins);
}

WindowStyles windowStylesOf(const QWidget* control)
{
    WindowStyles styles;
    const QMargins margins = control->contentsMargins();
    if (auto* qframe = qobject_cast<const QFrame*>(control)) {
        styles = stylesOfQFrame(qframe);
    } else if (const int flag = frameFlagOf(control); flag >= 0) {
        if (flag)
            styles.exStyle = WS_EX_CLIENTEDGE;
        // The two bits are stored apart for these controls, so a set flag together with margins of
        // 1 reads as both.
        if (margins == even(SM_CYBORDER))
            styles.style = WS_BORDER;
    } else if (margins == even(SM_CYBORDER) || margins == even(SM_CYBORDER + SM_CYEDGE)) {
        // Margins of 1 give the line alone and margins of 3 give both bits; 2 falls to the branch
        // below. Uneven margins or other widths give neither bit.
        styles.style = WS_BORDER;
        if (margins.left() > SM_CYBORDER)
            styles.exStyle = WS_EX_CLIENTEDGE;
    } else if (margins == even(SM_CYEDGE)) {
        styles.exStyle = WS_EX_CLIENTEDGE;
    }
    if (qobject_cast<const QAbstractItemView*>(control))
        styles.style |= LBS_NOINTEGRALHEIGHT;
    return styles;
}

void setWindowStyles(QWidget* control, const WindowStyles& styles)
{
    if (auto* qframe = qobject_cast<QFrame*>(control)) {
        setQFrameStyles(qframe, styles);
    } else if (frameFlagOf(control) >= 0) {
        setFrameFlag(control, styles.hasClientEdge());
        // Only the line goes into the margins. Adding the edge's two pixels would make
        // windowStylesOf miss the line, which it looks for at exactly 1.
        control->setContentsMargins(even(styles.hasBorder() ? SM_CYBORDER : 0));
    } else {
        // The sum is 0, 1, 2 or 3, so each combination of the two bits has its own width and can
        // be read back.
        control->setContentsMargins(even(styles.borderThickness()));
    }
    control->update();
}

#pragma once

#include <QMargins>
#include <QtGlobal>

class QWidget;

// The window style bits the border restyler reasons with, as the stored windows name them.
namespace WindowStyleBits {
inline constexpr qint32 WS_BORDER = 0x800000;          // style: a one-pixel line
inline constexpr qint32 WS_EX_CLIENTEDGE = 0x200;      // extended style: the two-pixel sunken edge
inline constexpr qint32 LBS_NOINTEGRALHEIGHT = 0x100;  // list style: the height is not snapped to rows
inline constexpr int SM_CYBORDER = 1;
inline constexpr int SM_CYEDGE = 2;
} // namespace WindowStyleBits

struct WindowStyles
{
    qint32 style = 0;
    qint32 exStyle = 0;

    bool hasBorder() const { return style & WindowStyleBits::WS_BORDER; }
    bool hasClientEdge() const { return exStyle & WindowStyleBits::WS_EX_CLIENTEDGE; }
    // The thickness the two bits take from each side of the window.
    int borderThickness() const;
    bool operator==(const WindowStyles&) const = default;
};

// What a control draws of its own frame on Qt, kept whole so that it can be given back exactly:
// a QFrame's shape, shadow and line widths; the frame flag of a line edit, spin box or combo box;
// the contents margins.
struct ControlFrame
{
    int frameStyle = -1; // -1: the control is no QFrame
    int lineWidth = 0;
    int midLineWidth = 0;
    int hasFrame = -1;   // -1: the control has no frame flag
    QMargins margins;
    bool operator==(const ControlFrame&) const = default;
};

ControlFrame controlFrameOf(const QWidget* control);
void setControlFrame(QWidget* control, const ControlFrame& frame);

// The bits a control's own frame stands for. A QFrame: no frame, a plain line (WS_BORDER), a
// shaded panel (the client edge), a shaded panel three pixels wide (both). A control with a frame
// flag: the flag is the client edge, a one-pixel margin the line. Any other control: margins of
// 1, 2 or 3 pixels. Lists always carry LBS_NOINTEGRALHEIGHT: Qt never snaps their height to rows.
WindowStyles windowStylesOf(const QWidget* control);
// Gives the control the frame that stands for these bits (a QFrame's client edge is the Windows
// panel, two pixels wide); place and size stay.
void setWindowStyles(QWidget* control, const WindowStyles& styles);

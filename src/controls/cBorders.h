#pragma once

#include "controls/BorderColours.h"
#include "controls/ControlFrame.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

class BorderHook;
class QEvent;
class QWidget;

// Gives controls a uniform border: a one-colour frame, a thin two-colour edge, or a sunken or
// raised 3D edge, painted over the control after the control has painted itself.
//
// Two layers: a message hook per window (an event filter that maps Qt's events onto the window
// messages the border lists watch, and calls the handler before or after the control's own
// handling), and the border records with their painter. A window is registered by SetBorder,
// restyled again by later calls (one record, the hook installed once) and released by ReSetBorder
// or by the end of the object, which gives every window still registered its own frame back.
class cBorders : public QObject
{
    Q_OBJECT
public:
    // Drawn styles.
    enum { FlatSingle = 0, FlatTwoLines = 1, Sunken = 2, Raised = 3 };

    // The window messages the hook lists hold, and the Qt events they stand for: a paint of the
    // window is its non-client paint, its paint and the drawing of its item (one Windows repaint),
    // a paint of a scroll area's viewport is its client paint; a paint of a combo's or date box's edit field is that field asking for its colour; a paint of
    // a combo's drop-down list is the list asking for its colour.
    static constexpr qint32 WM_PAINT = 0xF;
    static constexpr qint32 WM_DRAWITEM = 0x2B;
    static constexpr qint32 WM_NCPAINT = 0x85;
    static constexpr qint32 WM_CTLCOLOREDIT = 0x133;
    static constexpr qint32 WM_CTLCOLORLISTBOX = 0x134;
    static constexpr qint32 ALL_MESSAGES = -1;
    static constexpr int MSG_ENTRIES = 32;
    // Which list of a hook: bit 1 the messages handled before the control, bit 2 after it.
    enum When { MSG_BEFORE = 1, MSG_AFTER = 2, MSG_BEFORE_AND_AFTER = 3 };

    // One registered window.
    struct BorderRecord
    {
        qint32 kindAndStyle = 0; // kind x 256 + drawn style
        BorderColour shadow = 0;
        BorderColour highlight = 0;
        BorderColour darkShadow = 0;
        BorderColour lightShadow = 0;
        qint32 originalStyle = 0;   // the window's bits before its first SetBorder
        qint32 originalExStyle = 0;
        QWidget* hwnd = nullptr;
        ControlFrame originalFrame; // what those bits stood for, given back whole

        int kind() const { return kindAndStyle / 256; }
        int drawnStyle() const { return kindAndStyle % 256; }
    };

    explicit cBorders(QObject* parent = nullptr);
    ~cBorders() override;

    // Registers or updates the window. A drawn style outside 0..3 does nothing.
    void SetBorder(QWidget* hwnd, int BorderStyle, int ctrlType, BorderColour Shadow, BorderColour DarkShadow,
                   BorderColour Highlight, BorderColour LightShadow);
    // Gives the window back its own frame and forgets it; a window not registered is left alone.
    void ReSetBorder(QWidget* hwnd, bool Refresh);
    // Releases the window's hook; it takes itself away at the window's next event.
    void sc_UnSubclass(QWidget* lng_hWnd);

    const std::vector<BorderRecord>& records() const { return records_; }
    const BorderRecord* recordOf(const QWidget* hwnd) const;
    // Hooks in place, released ones that wait for their window's next event included.
    int hookCount() const { return int(hooks_.size()); }
    bool isSubclassed(const QWidget* hwnd) const { return hookKeys_.contains(hwnd); }
    // The messages a hook lists (bit 1: before, bit 2: after); {-1} for ALL_MESSAGES.
    QList<qint32> watchedMessages(QWidget* hwnd, When when) const;

    // The hook layer, for the painter and the tests.
    bool sc_Subclass(QWidget* hwnd);
    void sc_UnSubAll();
    void watchMessage(QWidget* hwnd, qint32 uMsg, When when = MSG_AFTER);
    void unwatchMessage(QWidget* hwnd, qint32 uMsg, When when = MSG_AFTER);

private:
    friend class BorderHook;

    BorderHook* zMap_hWnd(const QWidget* hwnd);
    void zAddMsg(QWidget* hwnd, qint32 uMsg, When when);
    void zDelMsg(QWidget* hwnd, qint32 uMsg, When when);
    bool callOriginalProc(QWidget* hwnd, QObject* target, QEvent* event);
    void reportHookError(const QString& routine, const QString& message, bool fatal);
    void borderMessageHandler(bool before, bool& handled, bool& result, QWidget* hwnd, qint32 uMsg,
                              QObject* target, QEvent* event);
    void answerColourQuery(BorderRecord& record, bool& handled, bool& result, QWidget* hwnd, QObject* target,
                           QEvent* event);
    void paintEdges(const BorderRecord& record, QWidget* hwnd, QWidget* surface);
    void hookFreed(BorderHook* hook);
    void windowDestroyed(QObject* window);
    void removeRecord(int place);

    std::vector<BorderRecord> records_;
    QHash<const QWidget*, int> recordPlaces_;
    bool hookTableMade_ = false;
    std::vector<BorderHook*> hooks_;           // oldest first
    QHash<const QWidget*, BorderHook*> hookKeys_;
};

// The colours of the four edges the painter draws for a record (entries the style does not draw
// are left 0). `dcBackground` is the background of the surface drawn on.
std::array<BorderColour, 4> edgeColours(int drawnStyle, BorderColour shadow, BorderColour highlight,
                                        BorderColour darkShadow, BorderColour lightShadow,
                                        BorderColour dcBackground);
// The colour of the one-colour frame of drawn style 0.
BorderColour singleFrameColour(BorderColour shadow);

// How a window's place and size change when its bits go from `current` to `next`: one pixel right
// and down when it has both bits now; a list (kind 3) that snaps its height to rows grows by twice
// the thicker border.
struct BorderGeometry
{
    int dx = 0;
    int dy = 0;
    int dh = 0;
};
BorderGeometry restyleGeometry(int kind, const WindowStyles& current, const WindowStyles& next);
// The same when ReSetBorder gives the original bits back: one pixel left and up when the original
// has both.
BorderGeometry restoreGeometry(int kind, const WindowStyles& current, const WindowStyles& original);

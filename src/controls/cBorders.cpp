/*
 * Draws replacement borders around controls and can put the old ones back. SetBorder keeps one
 * record per window with its original style bits and frame, changes bits and geometry, and hooks
 * the window's messages. borderMessageHandler then paints the edges in the colours edgeColours
 * works out, or picks up a combo field's background for the inner ring. ReSetBorder undoes this
 * from the record. records_ holds the data and recordPlaces_ maps a window to its index there, so
 * both must change together.
 */
#include "controls/cBorders.h"

#include "controls/BorderHook.h"
#include "controls/OleColor.h"

#include <QPainter>
#include <QWidget>

using namespace WindowStyleBits;

namespace {

// System colour indexes the painter uses.
constexpr quint32 COLOR_WINDOWFRAME = 6;
constexpr quint32 COLOR_BTNSHADOW = 16;
constexpr quint32 COLOR_BTNHIGHLIGHT = 20;
constexpr quint32 COLOR_3DDKSHADOW = 21;
constexpr quint32 COLOR_3DLIGHT = 22;

constexpr BorderColour White = 0xFFFFFF;
constexpr BorderColour Black = 0;
// Values below zero are not colours but instructions: this one has the edge's colour worked out
// from the shadow colour, the next takes the matching system colour.
constexpr BorderColour Derived = -1;
constexpr BorderColour SystemStandard = -2;
// This and the next are set by SetBorder itself for combos and are not accepted from callers.
constexpr BorderColour DcBackground = -3;
constexpr BorderColour ColourOfEdge3 = -4;

constexpr int ComboKind = 1;
constexpr int ImageComboKind = 2;
constexpr int ListKind = 3;
constexpr int TextBoxKind = 4;

bool isComboLike(int kind)
{
    return kind == ComboKind || kind == ImageComboKind;
}

// Sets the top bit that marks a system reference: index 16 becomes 0x80000010.
BorderColour systemColour(quint32 index)
{
    return resolveColor(BorderColour(0x80000000u | index));
}

// Keeps a caller's value from being taken for one of the two internal markers.
BorderColour internalToBlack(BorderColour value)
{
    return value == DcBackground || value == ColourOfEdge3 ? Black : value;
}

// The bits a restyled window gets, from its original bits; `clientPainted` tells a text box whose
// border is now painted in its client area.
WindowStyles restyledBits(int kind, int drawnStyle, const WindowStyles& original, bool& clientPainted)
{
    // Flat styles normally get the thin border and the others the client edge, so a restyled
    // window has at most one of the two.
    const bool flat = drawnStyle <= cBorders::FlatTwoLines;
    bool border = flat;
    bool clientEdge = !flat;
    // A text box that had no client edge does not gain one; its thin border bit is set the other
    // way round, and its edges are painted in the client area.
    if (kind == TextBoxKind && !original.hasClientEdge()) {
        border = !flat;
        clientEdge = false;
        clientPainted = true;
    }
    // Starting from the original bits keeps repeated restyling from piling up; just the two border
    // bits change.
    WindowStyles next = original;
    next.style = border ? next.style | WS_BORDER : next.style & ~WS_BORDER;
    next.exStyle = clientEdge ? next.exStyle | WS_EX_CLIENTEDGE : next.exStyle & ~WS_EX_CLIENTEDGE;
    return next;
}

void applyGeometry(QWidget* window, const BorderGeometry& change)
{
    if (change.dx || change.dy)
        window->move(window->x() + change.dx, window->y() + change.dy);
    if (change.dh)
        window->resize(window->width(), window->height() + change.dh);
}

// MoveToEx and LineTo: a one-pixel pen whose lines stop short of their end point.
class EdgePen
{
public:
    explicit EdgePen(QPainter& painter)
        : painter_(painter)
    {
    }

    void setColour(BorderColour colour) { colour_ = drawingColourOf(colour); }
    void moveTo(int x, int y) { at_ = QPoint(x, y); }

    // The start point is painted and the end point is not: from x 5 to x 2 fills 3, 4 and 5. A
    // slanted or zero-length line paints nothing but still moves the position.
    void lineTo(int x, int y)
    {
        const QPoint to(x, y);
        if (to.y() == at_.y() && to.x() != at_.x()) {
            const int from = to.x() > at_.x() ? at_.x() : to.x() + 1;
            painter_.fillRect(QRect(from, to.y(), std::abs(to.x() - at_.x()), 1), colour_);
        } else if (to.x() == at_.x() && to.y() != at_.y()) {
            const int from = to.y() > at_.y() ? at_.y() : to.y() + 1;
            painter_.fillRect(QRect(to.x(), from, 1, std::abs(to.y() - at_.y())), colour_);
        }
        at_ = to;
    }

    // The top and left edge, then the right and bottom edge, `inset` pixels in from the window's
    // edge: the outer ring is edges 1 and 2, the inner one edges 3 and 4.
    void drawRing(int inset, int w, int h, BorderColour topLeft, BorderColour bottomRight)
    {
        // For a 10 x 6 window at inset 0, right is 9 and bottom is 5. The first colour covers x 0
        // to 8 at the top and y 1 to 4 at the left; the second takes the whole right and bottom
        // edges, including the top right and bottom left corners.
        const int right = w - 1 - inset;
        const int bottom = h - 1 - inset;
        setColour(topLeft);
        moveTo(inset, bottom - 1);
        lineTo(inset, inset);
        lineTo(right, inset);
        setColour(bottomRight);
        // The pen already stands here, so this paints nothing.
        lineTo(right, inset);
        lineTo(right, bottom);
        // Ending one pixel further left makes the bottom left corner part of the line.
        lineTo(inset - 1, bottom);
    }

private:
    QPainter& painter_;
    QColor colour_;
    QPoint at_;
};

} // namespace

// ---- Colours and geometry -----------------------------------------------------------------------

BorderColour singleFrameColour(BorderColour shadow)
{
    // A single frame has no other colour to derive from, so both markers mean the system's window
    // frame colour.
    if (shadow == Derived || shadow == SystemStandard)
        return systemColour(COLOR_WINDOWFRAME);
    return resolveColor(shadow);
}

// Returns the outer top-left, outer bottom-right, inner top-left and inner bottom-right colours,
// in the order drawRing takes them.
std::array<BorderColour, 4> edgeColours(int drawnStyle, BorderColour shadow, BorderColour highlight,
                                        BorderColour darkShadow, BorderColour lightShadow,
                                        BorderColour dcBackground)
{
    BorderColour base = resolveColor(shadow);
    // The shadow is what the other edges derive from, so it cannot itself be derived and falls
    // back to white.
    if (shadow == Derived)
        base = White;
    else if (shadow == SystemStandard)
        base = systemColour(COLOR_BTNSHADOW);
    const HslPercent hsl = rgbToHslPercent(base);
    // Keeps the base's hue and saturation and replaces its lightness, given in percent.
    const auto derived = [&hsl](double lightness) {
        return lightness >= 100 ? White : hslPercentToRgb(hsl.hue, lightness, hsl.saturation);
    };
    const auto chosen = [](BorderColour value, BorderColour ifDerived, quint32 systemIndex) {
        if (value == Derived)
            return ifDerived;
        if (value == SystemStandard)
            return systemColour(systemIndex);
        return resolveColor(value);
    };

    std::array<BorderColour, 4> edges{};
    if (drawnStyle == cBorders::Raised) {
        edges[0] = chosen(highlight, White, COLOR_BTNHIGHLIGHT);
        // A base darker than 20 percent would hardly differ from an edge at 15, so it gets black
        // instead.
        edges[1] = chosen(darkShadow, hsl.lightness >= 20 ? derived(15) : Black, COLOR_3DDKSHADOW);
        edges[2] = chosen(lightShadow, derived(85), COLOR_3DLIGHT);
        edges[3] = base;
        return edges;
    }
    edges[0] = base;
    edges[1] = chosen(highlight, White, COLOR_BTNHIGHLIGHT);
    // This style has no inner ring; entries 2 and 3 stay zero and paintEdges does not use them.
    if (drawnStyle == cBorders::FlatTwoLines)
        return edges;
    // A white base, of lightness 100, puts this edge at 85.
    edges[2] = darkShadow == DcBackground ? dcBackground : chosen(darkShadow, derived(hsl.lightness - 15), COLOR_3DDKSHADOW);
    if (lightShadow == DcBackground)
        edges[3] = dcBackground;
    else if (lightShadow == ColourOfEdge3)
        edges[3] = edges[2];
    else
        edges[3] = chosen(lightShadow, derived(85), COLOR_3DLIGHT);
    return edges;
}

// Works out how far a window moves and grows when its bits change. A window with both border kinds
// keeps at most one of them after restyling, and moves one pixel right and down.
BorderGeometry restyleGeometry(int kind, const WindowStyles& current, const WindowStyles& next)
{
    BorderGeometry change;
    if (current.hasBorder() && current.hasClientEdge())
        change.dx = change.dy = 1;
    const int oldBorder = current.borderThickness();
    const int newBorder = next.borderThickness();
    // Applies to lists without the LBS_NOINTEGRALHEIGHT bit, when the border gets thicker: going
    // from 1 to 2 pixels adds 2 to the height, one for each side.
    if (kind == ListKind && !(current.style & LBS_NOINTEGRALHEIGHT) && newBorder > oldBorder)
        change.dh = 2 * (newBorder - oldBorder);
    return change;
}

// The counterpart for going back: it reverses the one-pixel move, and a list grows if its original
// border was thicker than the present one.
BorderGeometry restoreGeometry(int kind, const WindowStyles& current, const WindowStyles& original)
{
    BorderGeometry change;
    if (original.hasBorder() && original.hasClientEdge())
        change.dx = change.dy = -1;
    const int target = original.borderThickness();
    const int currentBorder = current.borderThickness();
    if (kind == ListKind && !(original.style & LBS_NOINTEGRALHEIGHT) && target > currentBorder)
        change.dh = 2 * (target - currentBorder);
    return change;
}

// ---- Records ------------------------------------------------------------------------------------

cBorders::cBorders(QObject* parent)
    : QObject(parent)
{
}

cBorders::~cBorders()
{
    // Runs from the end because ReSetBorder removes the record it restores; the size is checked
    // again in case more than one has gone meanwhile.
    for (int place = int(records_.size()) - 1; place >= 0; --place) {
        if (place < int(records_.size()))
            ReSetBorder(records_[size_t(place)].hwnd, false);
    }
    // An object that never hooked a window has nothing to release (and nothing to complain about).
    if (hookTableMade_)
        sc_UnSubAll();
    records_.clear();
    recordPlaces_.clear();
    for (BorderHook* hook : hooks_)
        hook->detach();
}

// The pointer leads into records_, so it must not be kept across a call that adds or removes a
// record.
const cBorders::BorderRecord* cBorders::recordOf(const QWidget* hwnd) const
{
    const int place = recordPlaces_.value(hwnd, -1);
    return place < 0 ? nullptr : &records_[size_t(place)];
}

// Gives a window a border, or changes the one it was given before. An unknown style or a null
// window is ignored. The first call saves the original state and sets up the hook; later calls
// replace the style and colours but keep what was saved.
void cBorders::SetBorder(QWidget* hwnd, int BorderStyle, int ctrlType, BorderColour Shadow, BorderColour DarkShadow,
                         BorderColour Highlight, BorderColour LightShadow)
{
    if (BorderStyle < FlatSingle || BorderStyle > Raised || !hwnd)
        return;
    Shadow = internalToBlack(Shadow);
    DarkShadow = internalToBlack(DarkShadow);
    Highlight = internalToBlack(Highlight);
    LightShadow = internalToBlack(LightShadow);

    int place = recordPlaces_.value(hwnd, -1);
    const bool firstTime = place < 0;
    if (firstTime) {
        BorderRecord added;
        // Taken before anything is changed, as ReSetBorder restores from these values.
        const WindowStyles original = windowStylesOf(hwnd);
        added.originalStyle = original.style;
        added.originalExStyle = original.exStyle;
        added.originalFrame = controlFrameOf(hwnd);
        records_.push_back(added);
        place = int(records_.size()) - 1;
        recordPlaces_.insert(hwnd, place);
        // The connection outlives ReSetBorder, so a window bordered again would otherwise be
        // connected twice.
        connect(hwnd, &QObject::destroyed, this, &cBorders::windowDestroyed, Qt::UniqueConnection);
    }
    // Taken after the push_back above, which may move the records in memory.
    BorderRecord& record = records_[size_t(place)];
    // Kind and style share one number: a list (3) gives 768 plus the style.
    record.kindAndStyle = ctrlType * 256 + BorderStyle;
    record.shadow = Shadow;
    record.highlight = Highlight;
    record.darkShadow = DarkShadow;
    record.lightShadow = LightShadow;
    record.hwnd = hwnd;

    const WindowStyles current = windowStylesOf(hwnd);
    WindowStyles next = current;
    bool clientPainted = false;
    if (isComboLike(ctrlType)) {
        // The outer ring in the chosen colours, an inner ring in the field's own background.
        if (BorderStyle <= FlatTwoLines) {
            // The marker stands until the field's first colour query replaces it with the real
            // background.
            record.darkShadow = DcBackground;
            record.lightShadow = ColourOfEdge3;
            // The inner ring is not drawn for the flat styles, so the record says Sunken to get
            // both rings.
            record.kindAndStyle = ctrlType * 256 + Sunken;
            if (BorderStyle == FlatSingle)
                record.highlight = record.shadow;
        }
    } else {
        next = restyledBits(ctrlType, BorderStyle, WindowStyles{record.originalStyle, record.originalExStyle},
                            clientPainted);
    }
    applyGeometry(hwnd, restyleGeometry(ctrlType, current, next));
    if (!isComboLike(ctrlType))
        setWindowStyles(hwnd, next);

    // Hooks are set up once, so the messages watched follow from the kind and style of the first
    // call.
    if (firstTime && sc_Subclass(hwnd)) {
        if (ctrlType == ImageComboKind) {
            // The edges go on after the control has painted, or it would cover them; colour
            // queries are taken before, since the handler answers them itself.
            watchMessage(hwnd, WM_DRAWITEM, MSG_AFTER);
            watchMessage(hwnd, WM_CTLCOLOREDIT, MSG_BEFORE);
        } else if (ctrlType == ComboKind || clientPainted) {
            watchMessage(hwnd, WM_PAINT, MSG_AFTER);
            watchMessage(hwnd, WM_CTLCOLOREDIT, MSG_BEFORE);
            watchMessage(hwnd, WM_CTLCOLORLISTBOX, MSG_BEFORE);
        } else {
            watchMessage(hwnd, WM_NCPAINT, MSG_AFTER);
        }
    }
    hwnd->update();
}

// Puts the window back as it was before SetBorder first touched it. A window without a record is
// left alone.
void cBorders::ReSetBorder(QWidget* hwnd, bool Refresh)
{
    if (records_.empty())
        return;
    const int place = recordPlaces_.value(hwnd, -1);
    if (place < 0)
        return;
    sc_UnSubclass(hwnd);
    const BorderRecord record = records_[size_t(place)];
    if (!isComboLike(record.kind())) {
        const WindowStyles original{record.originalStyle, record.originalExStyle};
        // Must come before the frame is restored, because it compares the present bits with the
        // original ones.
        applyGeometry(hwnd, restoreGeometry(record.kind(), windowStylesOf(hwnd), original));
    }
    setControlFrame(hwnd, record.originalFrame);
    removeRecord(place);
    // On Qt the painted edges lie inside the window, so it is repainted whether or not Refresh asks.
    Q_UNUSED(Refresh);
    hwnd->update();
}

// Fills the gap with the last record instead of moving all that follow: removing A from A, B, C
// leaves C, B, and C's place becomes 0.
void cBorders::removeRecord(int place)
{
    // Read first, as the slot may be overwritten below.
    const QWidget* key = records_[size_t(place)].hwnd;
    if (records_.size() == 1) {
        records_.clear();
        recordPlaces_.clear();
        return;
    }
    const int last = int(records_.size()) - 1;
    if (place != last) {
        records_[size_t(place)] = records_[size_t(last)];
        recordPlaces_.insert(records_[size_t(place)].hwnd, place);
    }
    recordPlaces_.remove(key);
    records_.pop_back();
}

// A window that goes away takes its record and its hook with it; nothing of it is touched (it is
// no widget any more, so it is only compared as the object it was).
void cBorders::windowDestroyed(QObject* window)
{
    // Searched one by one, because the window arrives as a plain QObject while recordPlaces_ is
    // keyed by widget.
    for (size_t place = 0; place < records_.size(); ++place) {
        if (static_cast<const QObject*>(records_[place].hwnd) == window) {
            removeRecord(int(place));
            break;
        }
    }
    // Loops over a copy, so hookFreed may change hooks_ meanwhile.
    for (BorderHook* hook : std::vector<BorderHook*>(hooks_)) {
        if (static_cast<const QObject*>(hook->key()) == window)
            hookFreed(hook);
    }
}

// ---- The message handler ------------------------------------------------------------------------

void cBorders::borderMessageHandler(bool before, bool& handled, bool& result, QWidget* hwnd, qint32 uMsg,
                                    QObject* target, QEvent* event)
{
    Q_UNUSED(before);
    const int place = recordPlaces_.value(hwnd, -1);
    if (place < 0)
        return;
    BorderRecord& record = records_[size_t(place)];
    if (uMsg == WM_CTLCOLOREDIT || uMsg == WM_CTLCOLORLISTBOX) {
        // The marker is found on combos in a flat style; for other windows the query is left
        // unhandled.
        if (record.lightShadow == ColourOfEdge3)
            answerColourQuery(record, handled, result, hwnd, target, event);
        return;
    }
    // Qt's icon combo is one widget: what the system drew on its inner combo is drawn on it. A
    // viewport that covers its window's edges gets them in its own paint, in the window's places.
    auto* surface = qobject_cast<QWidget*>(target);
    paintEdges(record, hwnd, surface && surface != hwnd && hwnd->isAncestorOf(surface) ? surface : hwnd);
}

// A flat or thin combo's field asked for its colour: the field paints itself, and its background
// becomes the inner ring's colour (the window repaints when the colour is new).
void cBorders::answerColourQuery(BorderRecord& record, bool& handled, bool& result, QWidget* hwnd, QObject* target,
                                 QEvent* event)
{
    // The field's own handling runs first and supplies the result.
    result = callOriginalProc(hwnd, target, event);
    const auto* field = qobject_cast<const QWidget*>(target);
    if (field) {
        const BorderColour brush = borderColourOf(field->palette().color(field->backgroundRole()));
        // Repainting without this test could go on for ever, as each repaint may bring another
        // query.
        if (record.darkShadow != brush) {
            record.darkShadow = brush;
            hwnd->update();
        }
    }
    // The original procedure has already run above, so it must not run a second time.
    handled = true;
}

void cBorders::paintEdges(const BorderRecord& record, QWidget* hwnd, QWidget* surface)
{
    QPainter painter(surface);
    // Shifts the painter so that window coordinates apply on the inner surface: one lying at (2,
    // 2) is moved by (-2, -2).
    if (surface != hwnd)
        painter.translate(-surface->mapTo(hwnd, QPoint(0, 0)));
    const int w = hwnd->width();
    const int h = hwnd->height();
    const int style = record.drawnStyle();
    if (style == FlatSingle) {
        const QColor colour = drawingColourOf(singleFrameColour(record.shadow));
        painter.fillRect(QRect(0, 0, w, 1), colour);
        painter.fillRect(QRect(0, h - 1, w, 1), colour);
        painter.fillRect(QRect(0, 0, 1, h), colour);
        painter.fillRect(QRect(w - 1, 0, 1, h), colour);
        return;
    }
    // The painter's background stands in for DcBackground while no colour query has supplied a
    // real one.
    const auto colours = edgeColours(style, record.shadow, record.highlight, record.darkShadow, record.lightShadow,
                                     borderColourOf(painter.background().color()));
    EdgePen pen(painter);
    pen.drawRing(0, w, h, colours[0], colours[1]);
    if (style != FlatTwoLines)
        pen.drawRing(1, w, h, colours[2], colours[3]);
}

/*
 * Turns the Qt paint events of a control and its inner widgets into window messages and passes the
 * listed ones to the owner around the control's own handling. eventFilter runs the whole sequence:
 * owner before, the control's event, owner after. It then consumes the event, since it has already
 * delivered it. Events with no listed message go on through Qt. A released hook stays until no
 * handling is in progress, then takes its filters off and reports itself to the owner.
 */
#include "controls/BorderHook.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

bool BorderHook::MessageList::holds(qint32 uMsg) const
{
    // This count is a marker and not a number of entries, so it is tested before the loop.
    if (count == cBorders::ALL_MESSAGES)
        return true;
    for (int i = 0; i < count && i < cBorders::MSG_ENTRIES; ++i) {
        if (entries[size_t(i)] == uMsg)
            return true;
    }
    return false;
}

// key_ keeps the plain address, while window_ turns null when the window is destroyed, so key()
// still answers after that.
BorderHook::BorderHook(cBorders* owner, QWidget* window)
    : QObject(owner)
    , owner_(owner)
    , key_(window)
    , window_(window)
{
    attachFields();
    if (auto* combo = qobject_cast<QComboBox*>(window))
        watch(combo->view()->viewport(), list_);
    else if (auto* area = qobject_cast<QAbstractScrollArea*>(window))
        watch(area->viewport(), client_);
    window->installEventFilter(this);
}

void BorderHook::watch(QWidget* field, QPointer<QWidget>& slot)
{
    // A null field, or the one already watched, changes nothing. A replaced field loses the filter
    // first, so its events stop coming here.
    if (!field || field == slot)
        return;
    if (slot)
        slot->removeEventFilter(this);
    slot = field;
    field->installEventFilter(this);
}

// The edit field that asks the window for its colour: a combo's or a date box's. A combo made
// editable later gets its field watched when the field is added. (The drop-down list, the other
// part that asks, is made with the hook.)
void BorderHook::attachFields()
{
    if (auto* combo = qobject_cast<QComboBox*>(window_.data())) {
        watch(combo->lineEdit(), edit_);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(window_.data())) {
        watch(spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), edit_);
    }
}

void BorderHook::release()
{
    // Empty lists stop further calls to the owner at once, even for an event being handled right
    // now; the filters come off later, in endIfReleased.
    before_ = MessageList();
    after_ = MessageList();
    released_ = true;
}

void BorderHook::detach()
{
    for (QWidget* watched : {window_.data(), edit_.data(), list_.data(), client_.data()}) {
        if (watched)
            watched->removeEventFilter(this);
    }
}

QList<qint32> BorderHook::messagesOf(QObject* watched, const QEvent* event) const
{
    if (event->type() != QEvent::Paint)
        return {};
    if (watched == window_)
        return {cBorders::WM_NCPAINT, cBorders::WM_PAINT, cBorders::WM_DRAWITEM};
    if (watched == edit_)
        return {cBorders::WM_CTLCOLOREDIT};
    if (watched == list_)
        return {cBorders::WM_CTLCOLORLISTBOX};
    if (watched == client_)
        return {cBorders::WM_PAINT};
    return {};
}

bool BorderHook::endIfReleased()
{
    // inUse_ is above zero while a control's event runs inside eventFilter, and the hook must not
    // be given up then.
    if (!released_ || inUse_ > 0)
        return false;
    detach();
    owner_->hookFreed(this);
    return true;
}

bool BorderHook::eventFilter(QObject* watched, QEvent* event)
{
    if (endIfReleased())
        return false; // the control's own handling takes the event, as before the hook
    if (watched == window_ && event->type() == QEvent::ChildAdded)
        attachFields();

    const QList<qint32> messages = messagesOf(watched, event);
    bool listed = false;
    for (const qint32 uMsg : messages)
        listed = listed || before_.holds(uMsg) || after_.holds(uMsg);
    if (!listed)
        return false;

    QWidget* window = window_.data();
    bool result = false;
    for (const qint32 uMsg : messages) {
        if (!before_.holds(uMsg))
            continue;
        bool handled = false;
        owner_->borderMessageHandler(true, handled, result, window, uMsg, watched, event);
        // A message taken here ends the event: the control does not paint and no after call
        // follows.
        if (handled)
            return true;
    }

    // An event that reaches this filter while the control paints finds a released hook still in
    // use and leaves it alone. Calling event() directly skips the event filters, so this event
    // does not come back here.
    ++inUse_;
    result = static_cast<QObject*>(watched)->event(event);
    --inUse_;
    if (endIfReleased())
        return true;

    for (const qint32 uMsg : messages) {
        // The control's handling may have destroyed the window; the plain pointer would not show
        // that, but window_ does.
        if (!after_.holds(uMsg) || !window_)
            continue;
        bool handled = false;
        owner_->borderMessageHandler(false, handled, result, window, uMsg, watched, event);
    }
    return true;
}

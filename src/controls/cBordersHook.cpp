// The window message hook of cBorders: installing and releasing the hooks, their message lists,
// the original handling, and the hook's error reports.
#include "controls/cBorders.h"

#include "controls/BorderHook.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "platform/ErrorNumbers.h"

#include <QEvent>
#include <QWidget>

namespace {

const QString ClassName = QStringLiteral("cBorders");

} // namespace

// The log entry is written before the message box is asked for. `fatal` chooses the icon and
// nothing else: the call returns, so the caller has to stop its own work.
void cBorders::reportHookError(const QString& routine, const QString& message, bool fatal)
{
    // There is no system event log: the entry goes to the error log. A control never ends the
    // program, whatever the error.
    ErrorRecord entry;
    entry.number = ErrorNumbers::InternalError;
    entry.description = ClassName + QLatin1Char('.') + routine + QStringLiteral(": ") + message;
    entry.source = ClassName;
    writeErrorLog(entry);
    Dialogs::messageBox(message + QLatin1Char('.'), DialogButtons::Ok,
                        fatal ? DialogIcon::Critical : DialogIcon::Warning,
                        QStringLiteral("Error in ") + ClassName + QLatin1Char('.') + routine);
}

bool cBorders::sc_Subclass(QWidget* hwnd)
{
    const QString routine = QStringLiteral("sc_Subclass");
    if (!hwnd) {
        reportHookError(routine, QStringLiteral("Invalid window handle"), true);
        return false;
    }
    // Set even when the duplicate test below refuses the window. From here on zMap_hWnd,
    // sc_UnSubclass and sc_UnSubAll get past their first check.
    hookTableMade_ = true;
    if (hookKeys_.contains(hwnd)) {
        reportHookError(routine, QStringLiteral("Window handle is already subclassed"), true);
        return false;
    }
    auto* hook = new BorderHook(this, hwnd);
    hooks_.push_back(hook);
    hookKeys_.insert(hwnd, hook);
    // A window can be released and hooked again, which runs this line twice for it;
    // UniqueConnection keeps windowDestroyed from being called twice at its end.
    connect(hwnd, &QObject::destroyed, this, &cBorders::windowDestroyed, Qt::UniqueConnection);
    return true;
}

void cBorders::sc_UnSubclass(QWidget* lng_hWnd)
{
    if (!hookTableMade_) {
        reportHookError(QStringLiteral("UnSubclass"), QStringLiteral("Subclassing hasn't been started"), false);
        return;
    }
    BorderHook* hook = zMap_hWnd(lng_hWnd);
    if (!hook)
        return;
    // The hook object stays in hooks_ until hookFreed takes it out. Its key goes at once, so
    // lookups miss the window and sc_Subclass accepts it again.
    hook->release();
    hookKeys_.remove(lng_hWnd);
}

void cBorders::sc_UnSubAll()
{
    if (!hookTableMade_) {
        reportHookError(QStringLiteral("sc_UnSubAll"), QStringLiteral("Subclassing hasn't been started"), false);
        return;
    }
    // Newest first. A window hooked a second time may still have its older, released hook in
    // hooks_; the two tests pick the one hookKeys_ names.
    for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it) {
        BorderHook* hook = *it;
        if (!hook->released() && hookKeys_.value(hook->key()) == hook)
            sc_UnSubclass(const_cast<QWidget*>(hook->key()));
    }
    hookKeys_.clear();
    hookTableMade_ = false;
}

BorderHook* cBorders::zMap_hWnd(const QWidget* hwnd)
{
    const QString routine = QStringLiteral("z_Base = zMap_hWnd");
    if (!hookTableMade_) {
        reportHookError(routine, QStringLiteral("Subclassing hasn't been started"), true);
        return nullptr;
    }
    // value() gives null for an unknown window. The error is reported here, so callers just test
    // the pointer and return.
    BorderHook* hook = hookKeys_.value(hwnd);
    if (!hook)
        reportHookError(routine, QStringLiteral("Window handle isn't subclassed"), true);
    return hook;
}

void cBorders::zAddMsg(QWidget* hwnd, qint32 uMsg, When when)
{
    BorderHook* hook = zMap_hWnd(hwnd);
    if (!hook)
        return;
    BorderHook::MessageList& list = hook->list(when);
    if (uMsg == ALL_MESSAGES) {
        list.count = ALL_MESSAGES;
        return;
    }
    if (list.count == ALL_MESSAGES)
        return; // every message is listed already
    if (list.count >= MSG_ENTRIES) {
        reportHookError(QStringLiteral("zAddMsg"),
                        QStringLiteral("Message table overflow. Either increase the value of Const MSG_ENTRIES or "
                                       "use ALL_MESSAGES instead of specific message values"),
                        false);
        return;
    }
    // A 0 is a slot emptied by zDelMsg. With entries {15, 0, 43} and a count of 3, adding 133
    // fills the second slot and the count stays 3.
    for (int i = 0; i < list.count; ++i) {
        if (list.entries[size_t(i)] == 0) {
            list.entries[size_t(i)] = uMsg;
            return;
        }
        if (list.entries[size_t(i)] == uMsg)
            return;
    }
    list.entries[size_t(list.count)] = uMsg;
    ++list.count;
}

void cBorders::zDelMsg(QWidget* hwnd, qint32 uMsg, When when)
{
    BorderHook* hook = zMap_hWnd(hwnd);
    if (!hook)
        return;
    BorderHook::MessageList& list = hook->list(when);
    if (uMsg == ALL_MESSAGES) {
        // The entries keep their old values, but the loops stop at count, and zAddMsg writes from
        // the first slot again.
        list.count = 0;
        return;
    }
    for (int i = 0; i < list.count && i < MSG_ENTRIES; ++i) {
        if (list.entries[size_t(i)] == uMsg) {
            // The slot is zeroed, not closed up, so the entries behind it keep their places and
            // count stays as it was.
            list.entries[size_t(i)] = 0;
            return;
        }
    }
    reportHookError(QStringLiteral("zDelMsg"),
                    QStringLiteral("Message &H") + QString::number(quint32(uMsg), 16).toUpper()
                        + QStringLiteral(" not found in table"),
                    false);
}

void cBorders::watchMessage(QWidget* hwnd, qint32 uMsg, When when)
{
    // MSG_BEFORE_AND_AFTER is 3 and passes both tests. Each list is looked up by itself, so an
    // unhooked window is then reported twice.
    if (when & MSG_BEFORE)
        zAddMsg(hwnd, uMsg, MSG_BEFORE);
    if (when & MSG_AFTER)
        zAddMsg(hwnd, uMsg, MSG_AFTER);
}

void cBorders::unwatchMessage(QWidget* hwnd, qint32 uMsg, When when)
{
    if (when & MSG_BEFORE)
        zDelMsg(hwnd, uMsg, MSG_BEFORE);
    if (when & MSG_AFTER)
        zDelMsg(hwnd, uMsg, MSG_AFTER);
}

QList<qint32> cBorders::watchedMessages(QWidget* hwnd, When when) const
{
    // Read straight from hookKeys_, so asking about an unhooked window gives an empty list and no
    // error report. Emptied slots come back as 0.
    const BorderHook* hook = hookKeys_.value(hwnd);
    if (!hook)
        return {};
    const BorderHook::MessageList& list = hook->list(when);
    if (list.count == ALL_MESSAGES)
        return {ALL_MESSAGES};
    QList<qint32> messages;
    for (int i = 0; i < list.count; ++i)
        messages << list.entries[size_t(i)];
    return messages;
}

// The control's own handling of the event (the window procedure before the hook).
bool cBorders::callOriginalProc(QWidget* hwnd, QObject* target, QEvent* event)
{
    if (!zMap_hWnd(hwnd))
        return false;
    // Calling event() directly goes past the event filters installed on the target; sending the
    // event would run them again.
    return target->event(event);
}

void cBorders::hookFreed(BorderHook* hook)
{
    // The window may have been hooked again since this hook was released; the key then belongs to
    // the newer hook and has to stay.
    if (hookKeys_.value(hook->key()) == hook)
        hookKeys_.remove(hook->key());
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
    hook->detach();
    // Deletion waits for the event loop, because the hook may still be handling the event that led
    // here.
    hook->deleteLater();
}

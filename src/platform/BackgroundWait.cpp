#include "BackgroundWait.h"

#include "BusyPointer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// Read and written on the window thread only.
bool& jobRunning()
{
    static bool running = false;
    return running;
}

bool isOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Refuses the operator's input and the closing of any window while a job runs. The input is taken
// and dropped, not held back: a key typed during the wait must not answer the box that follows it.
class InputRefusal : public QObject
{
public:
    InputRefusal() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputRefusal() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!jobRunning())
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // taken as the focused widget's own key, so no shortcut fires
            return true;
        }
        if (isOperatorInput(event->type()))
            return true;
        if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void BackgroundWait::run(const std::function<void()>& job)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        job();
        return;
    }
    if (jobRunning())
        throw std::logic_error("a background job is already running");

    std::optional<BusyPointer::Guard> busy;
    if (!BusyPointer::isBusy())
        busy.emplace();
    InputRefusal refusal;
    QEventLoop loop;
    std::exception_ptr failure;
    jobRunning() = true;
    std::thread worker([&job, &failure, &loop] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // Runs on the window thread; dropped unread if the loop is gone already.
        QMetaObject::invokeMethod(&loop, [&loop] {
            jobRunning() = false;
            loop.quit();
        }, Qt::QueuedConnection);
    });
    // User input is not excluded from the loop: it is delivered, and refused, now.
    loop.exec();
    worker.join();
    jobRunning() = false;
    if (failure)
        std::rethrow_exception(failure);
}

bool BackgroundWait::inProgress()
{
    return jobRunning();
}

void BackgroundWait::waitForEnd()
{
    while (jobRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

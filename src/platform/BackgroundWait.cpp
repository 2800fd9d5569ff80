#include "platform/BackgroundWait.h"

#include "platform/BusyPointer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <exception>
#include <mutex>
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

// The one thread that runs the jobs, made at the first job and kept for the program's life: a
// gateway call does not pay for a thread of its own. It takes one job at a time; the window thread
// hands it over and waits in its event loop until the worker reports the end. It is never joined:
// a program that ends during a job ends without waiting for the gateway, as it ends between jobs.
class JobWorker
{
public:
    static JobWorker& instance()
    {
        static JobWorker* const worker = new JobWorker;
        return *worker;
    }

    // Starts job on the worker; whenDone runs on the worker once the job has ended (the job's
    // exception, if any, kept in failure).
    void start(const std::function<void()>& job, std::exception_ptr& failure, std::function<void()> whenDone)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_failure = &failure;
        m_whenDone = std::move(whenDone);
        m_finished = false;
        m_wake.notify_all();
    }

    // Returns once the worker no longer touches what start() was given.
    void awaitFinished()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_finished; });
    }

    std::thread::id threadId() const { return m_threadId; }

private:
    JobWorker()
        : m_thread([this] { serve(); })
    {
        m_threadId = m_thread.get_id();
        m_thread.detach();
    }

    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) { // until the process ends
            m_wake.wait(lock, [this] { return m_job != nullptr; });
            const std::function<void()>& job = *m_job;
            std::exception_ptr& failure = *m_failure;
            std::function<void()> whenDone = std::move(m_whenDone);
            lock.unlock();
            try {
                job();
            } catch (...) {
                failure = std::current_exception();
            }
            whenDone();
            lock.lock();
            m_job = nullptr;
            m_failure = nullptr;
            m_finished = true;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()>* m_job = nullptr;
    std::exception_ptr* m_failure = nullptr;
    std::function<void()> m_whenDone;
    bool m_finished = true;
    std::thread m_thread;
    std::thread::id m_threadId;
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
    JobWorker& worker = JobWorker::instance();
    worker.start(job, failure, [&loop] {
        // The end is told on the window thread, inside the loop below or a box's wait nested in it.
        QMetaObject::invokeMethod(&loop, [&loop] {
            jobRunning() = false;
            loop.quit();
        }, Qt::QueuedConnection);
    });
    // User input is not excluded from the loop: it is delivered, and refused, now.
    loop.exec();
    worker.awaitFinished();
    jobRunning() = false;
    if (failure)
        std::rethrow_exception(failure);
}

std::thread::id BackgroundWait::workerThreadId()
{
    return JobWorker::instance().threadId();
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

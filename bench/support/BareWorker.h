#pragma once

// A request made as the client makes its own: handed to one kept thread while the calling thread
// waits in an event loop, which the thread quits by a queued call once the request has ended. The
// floors of the gateway's callers wait the same way, so the threads' switching is in both.

#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace bench {

class BareWorker
{
public:
    BareWorker()
        : m_thread([this] { serve(); })
    {
    }
    ~BareWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void runWaitingInEventLoop(const std::function<void()>& job)
    {
        QEventLoop loop;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = [&job, &loop] {
                job();
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            };
        }
        m_wake.notify_all();
        loop.exec();
    }

private:
    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_job; });
            if (m_stop)
                return;
            std::function<void()> job = std::move(m_job);
            m_job = nullptr;
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_job;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace bench

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

// A named pipe in `folder` that nobody reads: a device that never opens for writing. So that code
// which waits for ever on it comes back (and fails its test rather than hanging it), a reader
// turns up after `rescueAfter` unless the pipe was dropped before.
class UnreadPipe
{
public:
    explicit UnreadPipe(const QString& folder, std::chrono::milliseconds rescueAfter = std::chrono::seconds(5))
        : m_path(QFile::encodeName(folder + QStringLiteral("/unread-pipe")))
    {
        if (::mkfifo(m_path.constData(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        m_watchdog = std::thread([this, rescueAfter, dropped = m_dropped.get_future()] {
            if (dropped.wait_for(rescueAfter) == std::future_status::ready)
                return;
            const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
            if (reader >= 0)
                ::close(reader);
        });
    }

    ~UnreadPipe()
    {
        m_dropped.set_value();
        m_watchdog.join();
    }

    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

    QString path() const { return QFile::decodeName(m_path); }

private:
    QByteArray m_path;
    std::promise<void> m_dropped;
    std::thread m_watchdog;
};

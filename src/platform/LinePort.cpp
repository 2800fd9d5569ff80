/*
 * Writes to a printer device as to a file and turns each failure into a thrown DeviceError. The
 * public open, write and close keep the open flag and the error handling, while the virtual
 * openDevice, writeDevice and closeDevice do the I/O, so a subclass can replace the device alone.
 * Failures go through one function that keeps the first of them until takeJobFailure collects it.
 * The installed port and the configured paths are shared by the whole process.
 */
#include "platform/LinePort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

LinePort* installedPort = nullptr;

QHash<QString, QString>& configuredPaths()
{
    static QHash<QString, QString> paths;
    return paths;
}

// Waits until the device takes bytes or the deadline passes.
bool readyForWriting(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd watched{fd, POLLOUT, 0};
        // The time left is worked out anew on each pass, so an interrupting signal does not extend
        // the wait. Once the deadline has passed the timeout is 0, which still accepts a device
        // that is ready at this moment.
        const int ready = ::poll(&watched, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (ready > 0)
            return (watched.revents & POLLOUT) && !(watched.revents & (POLLERR | POLLHUP | POLLNVAL));
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool setBlocking(int fd)
{
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is removed.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// The device is opened without waiting on it: a device that is not ready yet (a pipe with no reader,
// a busy printer) is tried again until the limit, then counts as not opened. Once open, it is
// written as a blocking file. -1 when it did not open.
int openForWritingWithin(const QString& path, int limitMs)
{
    const QByteArray name = QFile::encodeName(path);
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (readyForWriting(fd, deadline) && setBlocking(fd))
                return fd;
            ::close(fd);
            return -1;
        }
        // ENXIO is what a pipe without a reader gives to a non-blocking open. Other errors, such
        // as a missing folder, end the attempt at once.
        const bool notReadyYet = errno == ENXIO || errno == EAGAIN || errno == EBUSY || errno == EINTR;
        if (!notReadyYet || deadline.hasExpired())
            return -1;
        // Pauses at most 50 ms, and less near the end: with 20 ms left it sleeps 20 and tries a
        // last time.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, deadline.remainingTime())));
    }
}

} // namespace

LinePort& LinePort::instance()
{
    if (installedPort)
        return *installedPort;
    static LinePort programPort;
    return programPort;
}

void LinePort::setInstance(LinePort* port)
{
    // Only the pointer is kept, so the port must outlive its installation; nullptr brings back the
    // program's own port.
    installedPort = port;
}

QString LinePort::devicePath(const QString& deviceName)
{
    // Upper case makes "lpt1" and "LPT1" share one entry and one variable, KAVRA_LPT1. A name that
    // no rule matches is returned unchanged and serves as the path.
    const QString key = deviceName.toUpper();
    const auto configured = configuredPaths().constFind(key);
    if (configured != configuredPaths().constEnd())
        return *configured;
    const QString fromEnvironment = qEnvironmentVariable(("KAVRA_" + key).toLatin1().constData());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (key == QLatin1String("LPT1"))
        return QStringLiteral("/dev/lp0");
    return deviceName;
}

void LinePort::setDevicePath(const QString& deviceName, const QString& path)
{
    configuredPaths().insert(deviceName.toUpper(), path);
}

void LinePort::resetDevicePaths()
{
    configuredPaths().clear();
}

LinePort::LinePort() = default;

LinePort::~LinePort()
{
    // The subclass part is already destroyed here, so this reaches LinePort::closeDevice and not
    // an override.
    close();
}

void LinePort::countOperation()
{
    // After failAtOperation(2), an open lowers the count to 1 and the next write brings it to 0
    // and throws. At 0 the countdown is off, so later operations run normally.
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        fail(DeviceError::DeviceIoError, QStringLiteral("Device I/O error"));
}

void LinePort::failAtOperation(int k)
{
    m_failCountdown = k;
}

void LinePort::fail(int number, const QString& description)
{
    const DeviceError error(number, description);
    // Later failures of the same job still throw but do not replace the first.
    if (!m_jobFailure)
        m_jobFailure = error;
    throw error;
}

std::optional<DeviceError> LinePort::takeJobFailure()
{
    return std::exchange(m_jobFailure, std::nullopt);
}

void LinePort::open(const QString& deviceName)
{
    close();
    // Set before anything can throw, so that a write after a failed open can still name the
    // device.
    m_deviceName = deviceName;
    countOperation();
    const QString path = devicePath(deviceName);
    if (!openDevice(path))
        fail(DeviceError::PathFileAccessError, QStringLiteral("Path/File access error: %1 (%2)").arg(deviceName, path));
    m_open = true;
}

void LinePort::write(const QByteArray& bytes)
{
    if (!m_open)
        fail(DeviceError::BadFileNameOrNumber, QStringLiteral("Bad file name or number: %1 is not open").arg(m_deviceName));
    countOperation();
    if (!writeDevice(bytes))
        fail(DeviceError::DeviceIoError, QStringLiteral("Device I/O error: %1").arg(m_deviceName));
}

void LinePort::close()
{
    if (!m_open)
        return;
    m_open = false;
    closeDevice();
}

bool LinePort::isOpen() const
{
    return m_open;
}

bool LinePort::openDevice(const QString& path)
{
    const int fd = openForWritingWithin(path, m_openLimitMs);
    if (fd < 0)
        return false;
    m_file = std::make_unique<QFile>(path);
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds; until then it has to
    // be closed by hand.
    if (m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    m_file.reset();
    return false;
}

bool LinePort::writeDevice(const QByteArray& bytes)
{
    return m_file && m_file->write(bytes) == bytes.size();
}

void LinePort::closeDevice()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

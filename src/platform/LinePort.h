#pragma once

#include "platform/DeviceError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;

// The parallel printer port, opened and written like a file (no spooler). A device name such as
// "LPT1" stands for a configured path: `setDevicePath` (tests use a file), else the environment
// variable KAVRA_<NAME> (KAVRA_LPT1), else /dev/lp0 for "LPT1". Opening truncates a plain file.
// Bytes are written as given; the statements, columns and code page are the LineWriter's.
// A device that does not open within a few seconds (a printer that never answers, a pipe nobody
// reads) counts as not opened, like a missing one.
//
// The program reaches the port through `LinePort::instance()`; tests may install their own
// subclass with `setInstance`, or arm `failAtOperation(k)`: the k-th following open or write
// throws. The port remembers the first failure of the current receipt for the driver
// (`takeJobFailure`), since the layouts skip a failing statement and go on.
class LinePort
{
public:
    static LinePort& instance();
    static void setInstance(LinePort* port);

    static QString devicePath(const QString& deviceName);
    static void setDevicePath(const QString& deviceName, const QString& path);
    static void resetDevicePaths();

    LinePort();
    virtual ~LinePort();

    // Opens the device for output; a port already open is closed first.
    void open(const QString& deviceName);
    void write(const QByteArray& bytes);
    // Never fails; closing a port that is not open does nothing.
    void close();
    bool isOpen() const;
    // The device name of the last open (open or not now).
    QString deviceName() const { return m_deviceName; }

    std::optional<DeviceError> takeJobFailure();
    void failAtOperation(int k);

    // How long an open waits for the device before it fails (tests shorten it).
    static constexpr int DefaultOpenLimitMs = 3000;
    void setOpenLimitMs(int limitMs) { m_openLimitMs = limitMs; }

protected:
    // The device operations; each returns false on failure.
    virtual bool openDevice(const QString& path);
    virtual bool writeDevice(const QByteArray& bytes);
    virtual void closeDevice();

private:
    void countOperation();
    void fail(int number, const QString& description);

    std::unique_ptr<QFile> m_file;
    bool m_open = false;
    QString m_deviceName;
    std::optional<DeviceError> m_jobFailure;
    int m_failCountdown = 0;
    int m_openLimitMs = DefaultOpenLimitMs;
};

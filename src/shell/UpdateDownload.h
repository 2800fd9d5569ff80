#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "shell/frmprogressBar.h"

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class frmprogressBar;

// The self-update: downloads the update program into the program folder with progress, fetches
// its detached signature beside it, verifies that the configured publisher signed it, and only
// then makes it executable and starts it.
class UpdateDownload : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDownload(QObject* parent = nullptr);
    ~UpdateDownload() override;

    // "http://" + UpdateHost + "/vendo21/updatevendo21.exe".
    static QUrl updateAddress();
    static QString updateFileName(); // "updatevendo21.exe" in the program folder
    static QString signatureSuffix(); // ".p7s", both for the address and for the file
    // "update profile.exe" in the program folder: the profile updater the menu starts, signed the
    // same way.
    static QString profileUpdaterFileName();

    void startUpdateDownload();
    void startUpdateDownload(const QUrl& address);

    qint32 downloadedBytes = 0;
    frmprogressBar* progressWindow() const { return m_progress; }

    // Runs once the verified update program was started: the main window unloads and the process
    // ends. Tests replace it.
    std::function<void()> onUpdateStarted;

signals:
    // The download ended: started is true when the update program runs now.
    void ended(bool started);

private:
    void responseStart();
    void dataAvailable();
    void responseFinished();
    void signatureFinished();
    void verifyAndStart();
    void failDownload(const QString& description);
    void endDownload(bool started);
    void unloadProgressWindow();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> http;
    QPointer<QNetworkReply> m_signatureRequest;
    QFile m_updateFile;
    QUrl m_address;
    qint64 m_announcedLength = -1;
    QPointer<frmprogressBar> m_progress;
};

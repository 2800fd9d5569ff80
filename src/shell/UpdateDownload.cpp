/*
 * Downloads the update program, then its signature, and starts the program only when the signature
 * check passes. Network signals drive it: startUpdateDownload sends the request, responseStart
 * opens the file, dataAvailable fills it, responseFinished asks for the signature, and
 * signatureFinished stores that and calls verifyAndStart. While a reply is being handled, http or
 * m_signatureRequest points to it; a null http tells the handlers that the download has failed or
 * is over. endDownload closes the progress window and emits ended.
 */
#include "shell/UpdateDownload.h"

#include "core/AppMessages.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "shell/ShellSettings.h"
#include "shell/frmprogressBar.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QScreen>

#include <limits>

namespace {

constexpr qint64 MaxSignatureBytes = 1024 * 1024;

} // namespace

UpdateDownload::UpdateDownload(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Redirects are followed, except those that lead from https to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateDownload::~UpdateDownload()
{
    if (http)
        http->abort();
    if (m_signatureRequest)
        m_signatureRequest->abort();
    delete m_progress;
}

QUrl UpdateDownload::updateAddress()
{
    return QUrl(QStringLiteral("http://") + ShellSettings::updateHost() + QStringLiteral("/vendo21/updatevendo21.exe"));
}

QString UpdateDownload::updateFileName()
{
    return ProgramFolder::filePath(QStringLiteral("updatevendo21.exe"));
}

QString UpdateDownload::profileUpdaterFileName()
{
    return ProgramFolder::filePath(QStringLiteral("update profile.exe"));
}

// The suffix is added to the local program path and to the path of the download address alike.
// updateFiles in ProgramFiles.cpp uses it too, so a change here also changes which files exports
// are checked against.
QString UpdateDownload::signatureSuffix()
{
    return QStringLiteral(".p7s");
}

void UpdateDownload::startUpdateDownload()
{
    if (ShellSettings::updateHost().trimmed().isEmpty()) {
        showInformation(QStringLiteral("Alamat server Update Kavra belum diatur, hubungi Layanan Pelanggan Kavra"));
        return;
    }
    startUpdateDownload(updateAddress());
}

void UpdateDownload::startUpdateDownload(const QUrl& address)
{
    if (http) { // a new request replaces an earlier one
        // abort() emits finished, so the old reply is disconnected first. Otherwise
        // responseFinished would report the abort as a network error and end the download that is
        // just being started.
        http->disconnect(this);
        http->abort();
        http->deleteLater();
    }
    if (m_signatureRequest) {
        m_signatureRequest->disconnect(this);
        m_signatureRequest->abort();
        m_signatureRequest->deleteLater();
    }
    m_updateFile.close();
    m_address = address;
    // -1 stands for no accepted length yet; responseStart replaces it.
    m_announcedLength = -1;
    downloadedBytes = 0;

    if (!m_progress)
        m_progress = new frmprogressBar;
    m_progress->ProgressBar1->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_progress->move(screen->availableGeometry().center() - m_progress->rect().center());
    m_progress->show();

    http = m_network->get(QNetworkRequest(address));
    connect(http, &QNetworkReply::metaDataChanged, this, &UpdateDownload::responseStart);
    connect(http, &QNetworkReply::readyRead, this, &UpdateDownload::dataAvailable);
    connect(http, &QNetworkReply::finished, this, &UpdateDownload::responseFinished);
}

void UpdateDownload::responseStart()
{
    // metaDataChanged can come more than once and dataAvailable calls this as well, so an open
    // file means that the start has already been handled. Opening it again would throw away the
    // bytes written so far.
    if (m_updateFile.isOpen() || !http || http->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull())
        return;
    downloadedBytes = 0;
    const QVariant length = http->header(QNetworkRequest::ContentLengthHeader);
    bool numeric = false;
    const qint64 announced = length.toLongLong(&numeric);
    // The upper limit is 2147483647 because the progress bar counts in int and the received bytes
    // are added up as qint32.
    if (!length.isValid() || !numeric || announced < 0 || announced > std::numeric_limits<qint32>::max()) {
        failDownload(QStringLiteral("Jawaban server tidak membawa \"Content-Length\" yang sah."));
        return;
    }
    m_announcedLength = announced;
    m_progress->ProgressBar1->setMaximum(static_cast<int>(announced));
    m_updateFile.setFileName(updateFileName());
    m_updateFile.remove(); // a fresh file: never executable, never the bytes of an earlier update
    if (!m_updateFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failDownload(m_updateFile.errorString());
        return;
    }
    m_updateFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void UpdateDownload::dataAvailable()
{
    if (!http)
        return;
    if (!m_updateFile.isOpen()) {
        responseStart();
        if (!m_updateFile.isOpen())
            return;
    }
    const QByteArray bytes = http->readAll();
    // Checked before writing, so the file never grows past the announced length: with 1000 bytes
    // announced and 900 received, a block of 200 would make 1100, and none of it is written. It
    // also keeps the sum within the progress bar's range.
    if (downloadedBytes + bytes.size() > m_announcedLength) {
        failDownload(QStringLiteral("Server mengirim lebih banyak data dari yang diumumkan."));
        return;
    }
    downloadedBytes += static_cast<qint32>(bytes.size());
    m_progress->ProgressBar1->setValue(downloadedBytes);
    if (m_updateFile.write(bytes) != bytes.size())
        failDownload(m_updateFile.errorString());
}

void UpdateDownload::responseFinished()
{
    QNetworkReply* reply = http;
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        const QString text = reply->errorString();
        m_updateFile.close();
        http = nullptr;
        showMessage(text);
        endDownload(false);
        return;
    }
    // Takes the bytes still waiting in the reply. This must come before http is cleared, because
    // dataAvailable returns at once without it.
    dataAvailable();
    if (!http)
        return; // failed while taking the last bytes
    http = nullptr;
    if (!m_updateFile.isOpen()) {
        failDownload(QStringLiteral("Jawaban server tidak membawa \"Content-Length\" yang sah."));
        return;
    }
    m_updateFile.close();
    // Too many bytes were already refused in dataAvailable, so a difference here means that some
    // are missing.
    if (downloadedBytes != m_announcedLength) {
        failDownload(QStringLiteral("Download update terputus: %1 dari %2 byte diterima.")
                         .arg(downloadedBytes)
                         .arg(m_announcedLength));
        return;
    }
    QUrl signatureAddress = m_address;
    // Only the path gets the suffix, so a query stays behind it: "/a/b.exe?x=1" becomes
    // "/a/b.exe.p7s?x=1".
    signatureAddress.setPath(m_address.path() + signatureSuffix());
    m_signatureRequest = m_network->get(QNetworkRequest(signatureAddress));
    connect(m_signatureRequest, &QNetworkReply::finished, this, &UpdateDownload::signatureFinished);
}

void UpdateDownload::signatureFinished()
{
    QNetworkReply* reply = m_signatureRequest;
    m_signatureRequest = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    QSaveFile signature(updateFileName() + signatureSuffix());
    // One byte over the limit is asked for, so a signature longer than 1048576 bytes is seen as
    // too long instead of being cut to a size that would pass. After a network error the empty
    // array replaces a signature left from an earlier download.
    const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->read(MaxSignatureBytes + 1) : QByteArray();
    // A missing signature is written as an empty file, which the check refuses.
    if (bytes.size() > MaxSignatureBytes || !signature.open(QIODevice::WriteOnly)
        || signature.write(bytes) != bytes.size() || !signature.commit()) {
        failDownload(QStringLiteral("Tanda tangan update tidak dapat disimpan."));
        return;
    }
    showInformation(QStringLiteral("proses download update selesai"));
    verifyAndStart();
}

void UpdateDownload::verifyAndStart()
{
    const QString program = updateFileName();
    const Shell::SignatureCheck check = Shell::verifyPublisherSignature(
        program, program + signatureSuffix(), ShellSettings::updateTrustAnchor(), ShellSettings::updatePublisher());
    if (!check.valid) {
        writeErrorLog(ErrorRecord::from(KavraError(KavraError::InternalError,
                                                   QStringLiteral("Update tidak lolos verifikasi: ") + check.reason,
                                                   QStringLiteral("startUpdateDownload"))));
        showInformation(QStringLiteral("Update tidak lolos verifikasi tanda tangan, program update tidak dijalankan.\r\n")
                       + check.reason);
        endDownload(false);
        return;
    }
    // The program gets its execute permission only here, after the check, and loses it again if it
    // cannot be started.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!Shell::startProgram(program)) {
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        failDownload(QStringLiteral("Program update tidak dapat dijalankan."));
        return;
    }
    // Listeners to ended hear of the success before the optional onUpdateStarted callback runs.
    endDownload(true);
    if (onUpdateStarted)
        onUpdateStarted();
}

void UpdateDownload::failDownload(const QString& description)
{
    m_updateFile.close();
    if (http) {
        QNetworkReply* reply = http;
        http = nullptr;
        // Disconnecting before the abort keeps responseFinished from running for this reply. When
        // the failure arose inside responseFinished's own call of dataAvailable, the cleared http
        // makes it stop there.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    endDownload(false);
    showInformation(description);
}

// A download replaced by a newer one does not get here, because its reply was disconnected, and
// neither does a start turned away for lack of a host. No ended is emitted for those.
void UpdateDownload::endDownload(bool started)
{
    unloadProgressWindow();
    emit ended(started);
}

void UpdateDownload::unloadProgressWindow()
{
    if (m_progress)
        m_progress->close();
}

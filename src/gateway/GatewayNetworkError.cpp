/*
 * Turns a caught failure into the texts shown and logged for it. descriptionOf gives the text,
 * codeOf cuts the code from it, and outcomeUnknown, codeLine and notice compare that code with the
 * known ones. Nothing is kept between calls, and a code that matches none gives an empty text
 * instead of an error.
 */
#include "gateway/GatewayNetworkError.h"

#include "core/KavraError.h"

namespace GatewayNetworkError {

QString codeOf(const QString& description)
{
    return description.mid(codeStart, codeLength);
}

QString descriptionOf(const std::exception& error)
{
    if (const auto* kavra = dynamic_cast<const KavraError*>(&error))
        return kavra->description();
    return QString::fromUtf8(error.what());
}

bool outcomeUnknown(const QString& code)
{
    return code == timedOut || code == answerLost;
}

QString unknownOutcomeStatus(const QString& code)
{
    return QStringLiteral("Sedang Proses (") + code + QLatin1Char(')');
}

QString codeLine(const QString& code)
{
    if (code == connectionFailed)
        return QStringLiteral("Kode error : 12029 ( koneksi putus )..");
    if (code == timedOut)
        return QStringLiteral("Kode error : 12002 ( koneksi timeout )..");
    if (code == answerLost)
        return QStringLiteral("Kode error : 12030 ( jawaban terputus )..");
    return QString();
}

QString notice(const QString& code)
{
    if (code == connectionFailed)
        return QStringLiteral("Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\n") + codeLine(code);
    if (code == timedOut)
        return QStringLiteral("Silahkan Coba Beberapa Saat lagi atau Hubungi Layanan Pelanggan Kavra\r\n") + codeLine(code);
    // 12030 ends here too, although codeLine knows it: its outcome is unknown, and
    // unknownOutcomeNotice can carry that code line as its detail.
    return QString();
}

QString unknownOutcomeNotice(const QString& howSettled, const QString& detail)
{
    QString text = QStringLiteral("Hasil transaksi belum diketahui. ") + howSettled;
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    return text;
}

} // namespace GatewayNetworkError

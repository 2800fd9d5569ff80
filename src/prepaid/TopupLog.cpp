#include "prepaid/TopupLog.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"

#include <functional>

namespace {

// One statement in its own transaction on the freshly opened transaction database; a failure is
// logged and told (its description, in the words `told` gives it) and leaves nothing written.
bool writeStep(const QString& source, const std::function<void()>& statement,
               const std::function<QString(const QString&)>& told = [](const QString& why) { return why; })
{
    try {
        openKavraDb();
        SharedTransaction transaction;
        statement();
        transaction.commit();
        return true;
    } catch (const KavraError& error) {
        writeErrorLog(ErrorRecord::from(error));
        showInformation(told(error.description()));
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        record.source = source;
        writeErrorLog(record);
        showInformation(told(record.description));
    }
    return false;
}

// The success is written only after the gateway accepted the sale: when it cannot be written the
// operator learns that the sale went through, its reference, and why it is not on record.
QString acceptedSaleNotRecorded(const QString& referenceNo, const QString& why)
{
    return QStringLiteral("Transaksi diterima server (No. Referensi ") + referenceNo
        + QStringLiteral("), tetapi tidak dapat dicatat: ") + why
        + QStringLiteral(". Simpan struknya dan hubungi Layanan Pelanggan Kavra.");
}

// The sale is not sent when its row cannot be written: the operator learns why in one notice, whose
// reason says what to do where the file itself stops it.
QString saleNotLogged(const QString& why)
{
    return QStringLiteral("Transaksi tidak dikirim: catatan transaksi tidak dapat ditulis (") + why + QStringLiteral(").");
}

} // namespace

std::optional<qint64> insertTopupLog(const TopupLogRow& row, const QString& status)
{
    const QString none = QStringLiteral("none");
    qint64 rowId = 0;
    const bool written = writeStep(QStringLiteral("insertTopupLog"), [&] {
        rowId = insertRow(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          {row.logId, row.requestTime, row.type, row.productId, row.amount, row.destination, none, none,
                           none, none, status, row.depositBefore, QStringLiteral("0"), row.staffId, row.terminalId});
    }, saleNotLogged);
    if (!written)
        return std::nullopt;
    return rowId;
}

void updateTopupLogSuccess(const TopupLogKey& key, const TopupLogOutcome& outcome, const QString& status)
{
    const auto told = [&](const QString& why) { return acceptedSaleNotRecorded(outcome.referenceNo, why); };
    writeStep(QStringLiteral("updateTopupLogSuccess"), [&] {
        executeStatement(QStringLiteral("UPDATE tblTransactionLog SET VoucherSN = ?, referenceNo = ?, status = ?, "
                                        "Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                        "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ?"),
                         {outcome.voucherSn, outcome.referenceNo, status, outcome.depositBefore, outcome.depositAfter,
                          key.rowId, key.requestTime, key.logId});
    }, told);
}

void updateTopupLogStatus(const TopupLogKey& key, const QString& status)
{
    writeStep(QStringLiteral("updateTopupLogStatus"), [&] {
        executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                        "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ?"),
                         {status, key.rowId, key.requestTime, key.logId});
    });
}

std::optional<QString> topupLogStatus(qint64 rowId)
{
    openKavraDb();
    ResultSet& rows = openRecordset(QStringLiteral("SELECT status FROM tblTransactionLog WHERE rowid = ?"), {rowId});
    std::optional<QString> status;
    if (!rows.isEof())
        status = rows.text(QStringLiteral("status"));
    rows.close();
    return status;
}

QString tokenLogSerial(const QString& tokenCode)
{
    return tokenCode.isEmpty() || tokenCode == QLatin1String(" ") ? QStringLiteral("none") : tokenCode;
}

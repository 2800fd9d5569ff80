#include "TopupLog.h"

#include "AppMessages.h"
#include "ErrorLog.h"
#include "KavraError.h"
#include "SharedDatabase.h"

#include <functional>

namespace {

// One statement in its own transaction on the freshly opened transaction database; a failure is
// told and logged and leaves nothing written.
bool writeStep(const QString& source, const std::function<void()>& statement)
{
    try {
        openKavraDb();
        SharedTransaction transaction;
        statement();
        transaction.commit();
        return true;
    } catch (const KavraError& error) {
        writeErrorLog(ErrorRecord::from(error));
        showInformation(error.description());
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        record.source = source;
        writeErrorLog(record);
        showInformation(record.description);
    }
    return false;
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
    });
    if (!written)
        return std::nullopt;
    return rowId;
}

void updateTopupLogSuccess(const TopupLogKey& key, const TopupLogOutcome& outcome, const QString& status)
{
    writeStep(QStringLiteral("updateTopupLogSuccess"), [&] {
        executeStatement(QStringLiteral("UPDATE tblTransactionLog SET VoucherSN = ?, referenceNo = ?, status = ?, "
                                        "Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                        "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ?"),
                         {outcome.voucherSn, outcome.referenceNo, status, outcome.depositBefore, outcome.depositAfter,
                          key.rowId, key.requestTime, key.logId});
    });
}

void updateTopupLogStatus(const TopupLogKey& key, const QString& status)
{
    writeStep(QStringLiteral("updateTopupLogStatus"), [&] {
        executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                        "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ?"),
                         {status, key.rowId, key.requestTime, key.logId});
    });
}

void updateCheckedTopupLogStatus(const TopupLogKey& key, const QString& status)
{
    writeStep(QStringLiteral("updateTopupLogStatus"), [&] {
        executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                        "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ? AND status <> 'Sukses'"),
                         {status, key.rowId, key.requestTime, key.logId});
    });
}

QString tokenLogSerial(const QString& tokenCode)
{
    return tokenCode.isEmpty() || tokenCode == QLatin1String(" ") ? QStringLiteral("none") : tokenCode;
}

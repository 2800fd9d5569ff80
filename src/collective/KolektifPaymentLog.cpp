/*
 * Writes a collective payment's log row and product detail row in two stages, an insert before the
 * request and an update after the answer, and reads the log back for payments of the current
 * month. The inserts leave the row identities in KolektifExchange; the updates combine them with
 * the trace number and request time held in GatewayExchange, so those values must not change
 * between the two stages. Log row and detail row are written in separate transactions, so one can
 * succeed where the other fails.
 */
#include "KolektifPaymentLog.h"

#include "Clock.h"
#include "DepositBalance.h"
#include "ErrorLog.h"
#include "GatewayExchange.h"
#include "GatewayMessageLines.h"
#include "KolektifExchange.h"
#include "KolektifLinks.h"
#include "PlnPostpaidBill.h"
#include "SharedDatabase.h"
#include "TextNumbers.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace {

// The fixed list of detail tables a statement may name.
const QString kPln = QStringLiteral("tblAddDataTrxPLN");
const QString kPpln = QStringLiteral("tblAddDataTrxPPLN");
const QString kSyb = QStringLiteral("tblAddDataTrxSYB");
const QString kBii = QStringLiteral("tblAddDataTrxBII");

// Read from the shared exchange at each use: a trace number changed after the insert would make
// the updates miss their row.
QString traceText()
{
    return QString::number(GatewayExchange::instance().traceNo);
}

// The text has the year first, so that comparing it as text also orders it by time; the range test
// in paymentOfThisMonth depends on this.
QString timeKey()
{
    return formatDateTime(GatewayExchange::instance().transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

QString customerKey()
{
    return GatewayExchange::instance().payee;
}

// Without an installed hook the log row is still written, with an empty staff id.
QString staffId()
{
    const auto& read = KolektifLinks::instance().getStaffId;
    return read ? read() : QString();
}

// One writing step in its own transaction on a freshly opened transaction database.
void writeStep(const std::function<void()>& statements)
{
    // If the statements throw, the commit is not reached and the error passes on to the caller,
    // normally trapped().
    openKavraDb();
    SharedTransaction transaction;
    statements();
    transaction.commit();
}

// The log writers' own failure handling: error log and its notice; the payment goes on.
bool trapped(const std::function<void()>& body, QString* description = nullptr)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        // Filled only on failure; after a success the caller's string keeps whatever it held
        // before.
        if (description)
            *description = ErrorRecord::from(error).description;
        reportError(error);
        return false;
    }
}

// The INSERT names no columns, so the fifteen values must keep the table's column order.
// updatePaymentLogResultKolektif later sets the reference, amount, destination, serial number,
// status and both balances on this same row.
qint64 insertLogRow(const KolektifExchange& exchange, const QString& status, const QString& staff)
{
    qint64 rowId = 0;
    writeStep([&] {
        rowId = insertRow(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {traceText(), timeKey(), QStringLiteral("Payment"), exchange.paymentProductCode, QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("none"), customerKey(),
                status, DepositBalance::instance().balanceBefore, QStringLiteral("0"), staff, exchange.terminalId});
    });
    return rowId;
}

// The detail row's identity; 0 when the product has no detail table.
qint64 insertDetailRow(const QString& product)
{
    const QString table = paymentDetailTable(product);
    if (table.isEmpty())
        return 0;
    qint64 rowId = 0;
    writeStep([&] {
        if (table == kPln) {
            rowId = insertRow(QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {traceText(), timeKey(), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        } else if (table == kPpln) {
            rowId = insertRow(QStringLiteral("INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)"),
                {traceText(), timeKey(), customerKey(), QString(), QString()});
        } else if (table == kSyb) {
            rowId = insertRow(QStringLiteral("INSERT INTO tblAddDataTrxSYB VALUES (?,?,?,?,?,?,?)"),
                {traceText(), timeKey(), product, customerKey(), QString(), QString(), QString()});
        } else {
            // Only tblAddDataTrxBII is left here: paymentDetailTable gives one of four names or an
            // empty string, and the empty one has already returned.
            rowId = insertRow(QStringLiteral("INSERT INTO tblAddDataTrxBII VALUES (?,?,?,?,?,?)"),
                {traceText(), timeKey(), product, customerKey(), QStringLiteral("0"), QStringLiteral("none")});
        }
    });
    return rowId;
}

// The No_Tujuan value depends on the product: the bill's service text for postpaid electricity,
// the admin fee as text for the others.
QString destinationText(const QString& product)
{
    if (isPostpaidElectricity(product))
        return PlnPostpaidBill::instance().serviceInfo;
    return QString::number(GatewayExchange::instance().adminFee);
}

// Works out the table from the product code just as the insert did, so both stages must be given
// the same code. If the insert failed, paymentDetailRowId is still 0 and the update is sent with
// that value.
void updateDetailRow(const KolektifExchange& exchange, const QString& product)
{
    const QString table = paymentDetailTable(product);
    if (table.isEmpty())
        return;
    const GatewayExchange& gateway = GatewayExchange::instance();
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayMessageLines& lines = GatewayMessageLines::instance();
    const qint64 rowId = exchange.paymentDetailRowId;
    writeStep([&] {
        if (table == kPln) {
            // The fee is counted per bill: three bills at 2500 each store 7500 in admFee.
            const double feeTotal = bill.billCount * gateway.adminFee;
            // This table is searched without a customer id, because its insert stores none; the
            // other three tables add that condition.
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxPLN SET Nama = ?, BillRef = ?, SRRN = ?, NonSubsidi = ?, "
                                            "TarifDaya = ?, Periode = ?, Meter = ?, admFee = ?, Tagihan = ?, Total = ? "
                                            "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ?"),
                {GatewayMessageLines::withGraveAccents(bill.customerName), exchange.referenceNo, exchange.serialNo,
                    QString::number(bill.monthNonSubsidy[1]), bill.tariffPower, lines.cleanValue(2).trimmed(),
                    lines.cleanValue(3).trimmed(), paymentAmountText(feeTotal), gateway.billTotal,
                    paymentAmountText(gateway.amountToPay), rowId, traceText(), timeKey()});
        } else if (table == kPpln) {
            // Here the referenceNo column takes the exchange's serial number, while the two
            // branches below store its reference number.
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxPPLN SET referenceNo = ?, messageTrx = ? "
                                            "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
                {exchange.serialNo, gateway.paymentAdditionalData, rowId, traceText(), timeKey(), customerKey()});
        } else if (table == kSyb) {
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxSYB SET referenceNo = ?, messageTrx = ?, messageTrx2 = ? "
                                            "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
                {exchange.referenceNo, exchange.receiptText, exchange.bankName, rowId, traceText(), timeKey(), customerKey()});
        } else {
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxBII SET referenceNo = ?, messageTrx = ? "
                                            "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND Customer_ID = ?"),
                {exchange.referenceNo, exchange.receiptText, rowId, traceText(), timeKey(), customerKey()});
        }
    });
}

} // namespace

// Codes are compared exactly, including case. "TEL" gives tblAddDataTrxSYB and "KCBE" gives
// tblAddDataTrxBII; an unlisted code gives an empty name, and then no detail row is inserted or
// updated.
QString paymentDetailTable(const QString& productCode)
{
    if (isPostpaidElectricity(productCode))
        return kPln;
    if (productCode == QLatin1String("PPLN"))
        return kPpln;
    if (productCode == QLatin1String("TEL"))
        return kSyb;
    static const QStringList bii = {"WOM", "KANZ", "KSCB", "BIIF", "KCBE", "CBE", "KGEF", "GEF", "OTMT"};
    if (bii.contains(productCode))
        return kBii;
    return QString();
}

QString paymentAmountText(double amount)
{
    // A whole amount below 1e15 is written without decimals or exponent, so 125000 gives "125000".
    // Other amounts use up to 15 significant digits: 12500.5 gives "12500.5", and 1e15 itself
    // already turns into "1e+15".
    QString text = amount == std::floor(amount) && std::fabs(amount) < 1e15 ? QString::number(amount, 'f', 0)
                                                                            : QString::number(amount, 'g', 15);
    return text.remove(QLatin1Char(',')).trimmed();
}

bool insertPaymentLogKolektif(KolektifExchange& exchange, const QString& status, QString* whyNotWritten)
{
    // Both identities are reset first, so that after a failed insert the updates cannot find the
    // rows of an earlier payment.
    exchange.paymentLogRowId = 0;
    exchange.paymentDetailRowId = 0;
    QString staff;
    const bool logWritten = trapped(
        [&] {
            // The staff id is read inside the trapped step, so a failure of the hook counts as a
            // log row that was not written and the function returns false.
            staff = staffId();
            exchange.paymentLogRowId = insertLogRow(exchange, status, staff);
        },
        whyNotWritten);
    if (!logWritten)
        return false;
    // A failed detail insert is reported but does not change the result: the payment may go on
    // with only its log row.
    trapped([&] { exchange.paymentDetailRowId = insertDetailRow(exchange.paymentProductCode); });
    return true;
}

// Changes the status alone and leaves amounts and balances as they are. A failure is reported but
// not returned, so the caller cannot tell that the old status still stands.
void updatePaymentLogStatusKolektif(const KolektifExchange& exchange, const QString& status)
{
    trapped([&] {
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                            "WHERE rowid = ? AND LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {status, exchange.paymentLogRowId, traceText(), customerKey(), timeKey()});
        });
    });
}

bool updatePaymentLogResultKolektif(const KolektifExchange& exchange, const QString& status, QString* whyNotWritten)
{
    const QString product = exchange.paymentProductCode;
    const bool logUpdated = trapped([&] {
        const DepositBalance& deposit = DepositBalance::instance();
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET referenceNo = ?, amount = ?, No_Tujuan = ?, "
                                            "VoucherSN = ?, status = ?, Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                            "WHERE rowid = ? AND LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {exchange.referenceNo, paymentAmountText(GatewayExchange::instance().amountToPay), destinationText(product),
                    exchange.serialNo, status, deposit.balanceBefore, deposit.balanceAfter, exchange.paymentLogRowId,
                    traceText(), customerKey(), timeKey()});
        });
    }, whyNotWritten);
    // Tried even when the log update failed; the returned value speaks for the log row only.
    trapped([&] { updateDetailRow(exchange, product); });
    return logUpdated;
}

MonthPayment paymentOfThisMonth(const QString& customerId)
{
    const QDate today = Clock::currentDate();
    // The search runs from the first of this month, included, to the first of the next, excluded,
    // so a payment in the month's last second still counts. For December, addMonths(1) moves on
    // into January of the next year.
    const QDate monthStart(today.year(), today.month(), 1);
    const QString format = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    openKavraDb();
    const ResultSet& rows = openRecordset(
        QStringLiteral("SELECT status = 'none' OR status LIKE 'Sedang Proses%' AS unknown, status = 'Sukses' AS settled "
                       "FROM tblTransactionLog WHERE Type_Transaksi = 'Payment' AND customer_ID = ? "
                       "AND Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ? "
                       "AND (status = 'none' OR status LIKE 'Sedang Proses%' OR status = 'Sukses')"),
        {customerId, formatDateTime(QDateTime(monthStart, QTime(0, 0)), format),
         formatDateTime(QDateTime(monthStart.addMonths(1), QTime(0, 0)), format)});
    // The query sets no row order, so a settled payment is only remembered while the loop goes on,
    // and the first row with an unknown outcome ends it at once. With the rows "Sukses" and then
    // "none" the result is OutcomeUnknown.
    MonthPayment found = MonthPayment::None;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.cell(row, 0).toInt() == 1)
            return MonthPayment::OutcomeUnknown;
        if (rows.cell(row, 1).toInt() == 1)
            found = MonthPayment::Settled;
    }
    return found;
}

/*
 * Records bill payments in the local database and settles those whose outcome stayed unknown.
 * insertPaymentLog writes the log row with the bill kept beside it, then the product's detail row,
 * and leaves both row ids in the KolektifExchange. The update functions find the rows by these ids
 * plus the trace number, request time and customer in GatewayExchange, so those values must stay
 * unchanged between insert and update. For a later inquiry, readEarlierPayment fetches an open
 * row, earlierBillByListing compares its kept periods with the listed ones, and
 * settleEarlierPaymentPaid completes it from the kept bill.
 */
#include "gateway/BillPaymentLog.h"

#include "platform/Clock.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/KolektifExchange.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <cmath>
#include <functional>

namespace {

// The detail tables that carry a reference and the receipt's text. Statements are constant: the
// table a payment writes is chosen from this fixed list, never named by input.
struct MessageDetailTable
{
    DetailTable table;
    QString name;
    QString insert;
    // The marks take the reference, the message, the bank name where the table has one, then row
    // id, trace number, time and customer; updateMessageDetailRow builds its values in this order.
    QString update;
    bool productColumn;       // the product code follows the time
    // Their number must fill the insert's remaining marks: tblAddDataTrxSYB has 7, for trace
    // number, time, product, customer and three placeholders.
    QStringList placeholders; // the inserted values after the customer id
    bool purchaseRecord;      // reference: the serial number; message: the purchase record
    bool bankName;            // a second message column holds the answer's BankName
};

// tblAddDataTrxPLN is not listed, as its row has a different layout and statements of its own. The
// inserts name no columns, so the order of the values is the order of the table's columns.
const QList<MessageDetailTable>& messageDetailTables()
{
    static const QList<MessageDetailTable> tables = {
        {DetailTable::Ppln, QStringLiteral("tblAddDataTrxPPLN"), QStringLiteral("INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxPPLN SET referenceNo = ?, messageTrx = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            false, {QString(), QString()}, true, false},
        {DetailTable::Telkom, QStringLiteral("tblAddDataTrxTELKOM"), QStringLiteral("INSERT INTO tblAddDataTrxTELKOM VALUES (?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxTELKOM SET referenceNo = ?, messageTrx = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            false, {QString(), QString()}, false, false},
        {DetailTable::Syb, QStringLiteral("tblAddDataTrxSYB"), QStringLiteral("INSERT INTO tblAddDataTrxSYB VALUES (?,?,?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxSYB SET referenceNo = ?, messageTrx = ?, messageTrx2 = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            true, {QString(), QString(), QString()}, false, true},
        {DetailTable::Pgn, QStringLiteral("tblAddDataTrxPGN"), QStringLiteral("INSERT INTO tblAddDataTrxPGN VALUES (?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxPGN SET referenceNo = ?, messageTrx = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            false, {QString(), QString()}, false, false},
        {DetailTable::Npln, QStringLiteral("tblAddDataTrxNPLN"), QStringLiteral("INSERT INTO tblAddDataTrxNPLN VALUES (?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxNPLN SET referenceNo = ?, messageTrx = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            false, {QString(), QString()}, false, false},
        {DetailTable::MultiBill, QStringLiteral("tblAddDataTrxMULTIBILL"),
            QStringLiteral("INSERT INTO tblAddDataTrxMULTIBILL VALUES (?,?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxMULTIBILL SET referenceNo = ?, messageTrx = ?, messageTrx2 = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
            false, {QString(), QString(), QString()}, false, true},
        {DetailTable::Bii, QStringLiteral("tblAddDataTrxBII"), QStringLiteral("INSERT INTO tblAddDataTrxBII VALUES (?,?,?,?,?,?)"),
            QStringLiteral("UPDATE tblAddDataTrxBII SET referenceNo = ?, messageTrx = ? "
                           "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND Customer_ID = ?"),
            true, {QStringLiteral("0"), QStringLiteral("none")}, false, false},
    };
    return tables;
}

// Gives nullptr for a table without an entry, such as None or Pln. insertDetailRow and
// updateDetailRow dereference the result, so they branch off those two first; a new DetailTable
// value needs an entry here or a branch there.
const MessageDetailTable* messageDetailTable(DetailTable table)
{
    for (const MessageDetailTable& entry : messageDetailTables()) {
        if (entry.table == table)
            return &entry;
    }
    return nullptr;
}

QString traceText()
{
    return QString::number(GatewayExchange::instance().traceNo);
}

// The request time is part of the key of the log, detail and kept bill rows and is compared as
// text, so inserts and updates must both use this format. Its year-first order also lets
// monthPaymentQuery select a range by text comparison.
QString timeKey()
{
    return formatDateTime(GatewayExchange::instance().transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

QString customerKey()
{
    return GatewayExchange::instance().payee;
}

// One writing step in its own transaction on a freshly opened transaction database.
void writeStep(const std::function<void()>& statements)
{
    // The database is opened before the transaction begins on it. If a statement throws, the
    // commit is skipped and the exception goes on to the caller.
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
        // The description is filled only on failure; after a success the caller's string is as it
        // was before.
        if (description)
            *description = ErrorRecord::from(error).description;
        reportError(error);
        return false;
    }
}

// The amount the request carries is on the row from its insert, so that a payment whose outcome
// stays unknown can be shown to the operator with its amount before the customer is paid again.
QString requestedAmountText()
{
    return paymentAmountText(GatewayExchange::instance().amountToPay);
}

// The detail row's identity; 0 when the product has no detail table.
qint64 insertDetailRow(DetailTable table, const QString& product)
{
    if (table == DetailTable::None)
        return 0;
    qint64 rowId = 0;
    writeStep([&] {
        if (table == DetailTable::Pln) {
            // The ten "0" texts mark a row that no answer has completed yet.
            // completePostpaidDetailRow recognises such a row by them, so a change here must be
            // made there too.
            rowId = insertRow(QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {traceText(), timeKey(), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
            return;
        }
        const MessageDetailTable& entry = *messageDetailTable(table);
        QVariantList values = {traceText(), timeKey()};
        // The product is the third value, between time and customer, and only for the tables whose
        // entry says so; elsewhere it would shift the values after it.
        if (entry.productColumn)
            values.append(product);
        values.append(customerKey());
        for (const QString& placeholder : entry.placeholders)
            values.append(placeholder);
        rowId = insertRow(entry.insert, values);
    });
    return rowId;
}

// The value for the log's No_Tujuan column, which depends on the product: the bill's service
// information for postpaid electricity, the admin fee for the others.
QString destinationText(const BillProducts& products, const QString& product)
{
    if (products.isPostpaidElectricity(product))
        return PlnPostpaidBill::instance().serviceInfo;
    return QString::number(GatewayExchange::instance().adminFee);
}

// The bill period of the postpaid detail row; with the months left unpaid where the window keeps
// them: ";" and the outstanding months less the months paid, signed (a blank before a count that is
// not negative).
QString periodText(const BillProducts& products)
{
    const QString period = GatewayMessageLines::instance().cleanValue(2).trimmed();
    if (!products.periodWithMonthsLeft)
        return period;
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // With 5 months outstanding and 3 being paid, the period is followed by "; 2"; when all are
    // paid, by "; 0".
    return period + QLatin1Char(';') + signedText(static_cast<qint64>(bill.outstandingMonths - bill.billCount));
}

// The ten named columns of the postpaid detail row, as the payment's answer completes them (the
// inquiry's values, the payment's references at these places).
constexpr qsizetype PostpaidBillRef = 1;
// Both indexes count from 0 into the list of postpaidDetailValues and must move with it, since
// insertPaymentBill blanks the values at these two places.
constexpr qsizetype PostpaidSerial = 2;

QVariantList postpaidDetailValues(const KolektifExchange& exchange, const BillProducts& products)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // The admin fee is charged for each bill: 3 bills at 2500 are stored as "7500".
    const double feeTotal = bill.billCount * gateway.adminFee;
    // These ten values are bound by position, both to PostpaidDetailColumns and to the last ten
    // columns of tblPaymentBill, so a change in their order must be made in all three places.
    return {GatewayMessageLines::withGraveAccents(bill.customerName), exchange.referenceNo, exchange.serialNo,
        QString::number(bill.monthNonSubsidy[1]), bill.tariffPower, periodText(products),
        GatewayMessageLines::instance().cleanValue(3).trimmed(), paymentAmountText(feeTotal), gateway.billTotal,
        paymentAmountText(gateway.amountToPay)};
}

const QString PostpaidDetailColumns = QStringLiteral("Nama = ?, BillRef = ?, SRRN = ?, NonSubsidi = ?, TarifDaya = ?, "
                                                     "Periode = ?, Meter = ?, admFee = ?, Tagihan = ?, Total = ? ");

void updatePostpaidDetailRow(const KolektifExchange& exchange, const BillProducts& products)
{
    executeStatement(QStringLiteral("UPDATE tblAddDataTrxPLN SET ") + PostpaidDetailColumns
            + QStringLiteral("WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ?"),
        postpaidDetailValues(exchange, products) + QVariantList{exchange.paymentDetailRowId, traceText(), timeKey()});
}

// What the payment pays, as the inquiry it is made from answered it, beside its log row: what the
// inquiry that may settle it later compares, and what a payment found paid is completed with.
void insertPaymentBill(qint64 logRowId, const KolektifExchange& exchange, const BillProducts& products)
{
    const QString& product = exchange.paymentProductCode;
    // These five values and the ten added below fill the fifteen marks of the insert. Periods are
    // joined as in "202401,202402", which keptBillPeriods splits again; products other than
    // postpaid electricity get an empty text.
    QVariantList values = {logRowId, traceText(), timeKey(), listedBillPeriods(products, product).join(QLatin1Char(',')),
        destinationText(products, product)};
    // Products with another detail table, or none, get ten nulls instead. The null in Total is how
    // hasKeptPostpaidBill later tells them apart.
    if (products.detailTableOf(product) == DetailTable::Pln) {
        // The bill reference and the serial number are the payment's answer's alone: a payment that
        // its inquiry settles keeps them empty, in whichever window it was paid (an inquiry's
        // reference is not the payment's).
        QVariantList detail = postpaidDetailValues(exchange, products);
        detail[PostpaidBillRef] = QString();
        detail[PostpaidSerial] = QString();
        values += detail;
    } else
        values += QVariantList(10, QVariant());
    // A row left by a log row that was deleted since, whose identity this one took, is replaced.
    executeStatement(QStringLiteral("INSERT OR REPLACE INTO tblPaymentBill VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), values);
}

// Writes the log row, the kept bill and the caller's own addition in one transaction, so that a
// log row with an unknown outcome is not committed without the bill needed to settle it.
qint64 insertLogRow(const KolektifExchange& exchange, const BillProducts& products, const QString& status,
    const QString& staff, const std::function<void()>& withLogRow)
{
    qint64 rowId = 0;
    writeStep([&] {
        rowId = insertRow(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {traceText(), timeKey(), QStringLiteral("Payment"), exchange.paymentProductCode, requestedAmountText(),
                QStringLiteral("0"), QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("none"), customerKey(),
                status, DepositBalance::instance().balanceBefore, QStringLiteral("0"), staff, exchange.terminalId});
        // The kept bill is keyed by the identity the log row has just received, so it can only be
        // written after it.
        insertPaymentBill(rowId, exchange, products);
        // Runs before the commit, so an exception from the caller's function also keeps the log
        // row from being committed, and insertPaymentLog returns false.
        if (withLogRow)
            withLogRow();
    });
    return rowId;
}

void updateMessageDetailRow(const KolektifExchange& exchange, const MessageDetailTable& entry)
{
    QVariantList values;
    // The purchase record is kept as the reprints cut it: ";", "'" and '"' made grave accents.
    if (entry.purchaseRecord)
        values = {exchange.serialNo,
            GatewayMessageLines::withGraveAccents(GatewayExchange::instance().paymentAdditionalData, u";'\"")};
    else
        values = {exchange.referenceNo, exchange.receiptText};
    // The bank name belongs to the third mark, messageTrx2, so it has to be appended before the
    // key values.
    if (entry.bankName)
        values.append(exchange.bankName);
    values += QVariantList{exchange.paymentDetailRowId, traceText(), timeKey(), customerKey()};
    executeStatement(entry.update, values);
}

void updateDetailRow(const KolektifExchange& exchange, const BillProducts& products)
{
    const DetailTable table = products.detailTableOf(exchange.paymentProductCode);
    // A product without a detail table has nothing to update, and messageDetailTable would give
    // nullptr for it.
    if (table == DetailTable::None)
        return;
    writeStep([&] {
        if (table == DetailTable::Pln)
            updatePostpaidDetailRow(exchange, products);
        else
            updateMessageDetailRow(exchange, *messageDetailTable(table));
    });
}

// A payment's log row while its outcome is unknown, and what was kept with it, by its identity,
// trace number and request time together.
QString unknownOutcomeOfRow()
{
    // The condition on the unknown outcome makes an update miss a row that was settled in the
    // meantime, so a second settlement changes nothing. The text holds three marks, for row id,
    // trace number and request time.
    return QStringLiteral("rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND ") + unknownOutcomeCondition();
}
// Ends a SELECT or a subselect and brings three marks each time it is used, so the key must be
// bound once for every use. The row id alone would not do, because SQLite can give the id of a
// deleted row to a new one.
const QString KeptBillOfRow = QStringLiteral("FROM tblPaymentBill WHERE LogRowID = ? AND LogID = ? AND Tanggal_Transaksi = ?");

// The periods kept with a payment's log row at its insert; none for a row written before they were
// kept.
QStringList keptBillPeriods(const UnknownOutcomeRow& row)
{
    openKavraDb();
    QueryRows rows(QStringLiteral("SELECT Periods ") + KeptBillOfRow, {row.rowId, row.logId, row.requestTime});
    if (!rows.next())
        return {};
    // An empty text gives an empty list, not a list with one empty period, so a payment kept
    // without periods is judged as CannotTell.
    return rows.text(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool isPeriod(const QString& text)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(text).hasMatch();
}

// The log row settled paid with what was kept for it; false when it was settled meanwhile.
bool completeLogRowAsPaid(const UnknownOutcomeRow& row)
{
    const QVariantList key = {row.rowId, row.logId, row.requestTime};
    // The key is bound three times: for the two subselects and for the WHERE. Where no kept bill
    // exists the subselects give NULL, and COALESCE leaves the column's present value. One changed
    // row means that this call settled the payment.
    return executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = 'Sukses', "
                                           "No_Tujuan = COALESCE((SELECT No_Tujuan ") + KeptBillOfRow
                   + QStringLiteral("), No_Tujuan), VoucherSN = COALESCE((SELECT SRRN ") + KeptBillOfRow
                   + QStringLiteral("), VoucherSN) WHERE ") + unknownOutcomeOfRow(),
               key + key + key)
        == 1;
}

// The postpaid detail row still as its insert left it gets the kept values; a payment whose detail
// row was never written gets one.
void completePostpaidDetailRow(const UnknownOutcomeRow& row)
{
    const QVariantList kept = {row.rowId, row.logId, row.requestTime};
    const QString columns = QStringLiteral("Nama, BillRef, SRRN, NonSubsidi, TarifDaya, Periode, Meter, admFee, Tagihan, Total ");
    // The detail row's own id is not part of the kept bill, so the row is found by trace number
    // and time. The three tests for '0' keep values that an answer has already written from being
    // replaced.
    const int completed = executeStatement(QStringLiteral("UPDATE tblAddDataTrxPLN SET (") + columns
            + QStringLiteral(") = (SELECT ") + columns + KeptBillOfRow
            + QStringLiteral(") WHERE LogID = ? AND Tanggal_Transaksi = ? AND Nama = '0' AND SRRN = '0' AND Total = '0'"),
        kept + QVariantList{row.logId, row.requestTime});
    if (completed > 0)
        return;
    // No updated row can mean a missing row or one already completed. NOT EXISTS separates the
    // two, so a completed payment does not get a second detail row.
    executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxPLN SELECT LogID, Tanggal_Transaksi, ") + columns + KeptBillOfRow
            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tblAddDataTrxPLN WHERE LogID = ? AND Tanggal_Transaksi = ?)"),
        kept + QVariantList{row.logId, row.requestTime});
}

bool hasKeptPostpaidBill(const UnknownOutcomeRow& row)
{
    // The comparison gives 1 only where insertPaymentBill stored the postpaid values. A row with
    // nulls, or no row at all, gives false, and the detail step is left out.
    QueryRows rows(QStringLiteral("SELECT Total IS NOT NULL ") + KeptBillOfRow, {row.rowId, row.logId, row.requestTime});
    return rows.next() && rows.integer(0) == 1;
}

} // namespace

QStringList listedBillPeriods(const BillProducts& products, const QString& product)
{
    if (!products.isPostpaidElectricity(product))
        return {};
    const QString& data = GatewayExchange::instance().inquiryAdditionalData;
    const QString count = midText(data, 18, 1);
    // Five zeros before the count make six characters, so the period test passes only for a single
    // digit; a blank or a letter gives no list. A count of 0 passes, but the loop then adds
    // nothing.
    if (!isPeriod(QStringLiteral("00000") + count))
        return {};
    QStringList periods;
    for (int k = 1; k <= count.toInt(); ++k) {
        // The periods stand 112 characters apart: the first at 173, the second at 285, the third
        // at 397.
        const QString period = midText(data, 173 + 112 * (k - 1), 6);
        // One unreadable period discards the whole list. With a shortened list
        // earlierBillByListing could miss a period that is still owed and take the payment for
        // paid.
        if (!isPeriod(period))
            return {};
        periods << period;
    }
    return periods;
}

EarlierBill earlierBillByListing(const UnknownOutcomeRow& row, const QStringList& listedPeriods)
{
    const QStringList kept = keptBillPeriods(row);
    // This test has to come first: with either list empty the none_of below would be true, and a
    // payment nothing is known about would count as Paid.
    if (kept.isEmpty() || listedPeriods.isEmpty())
        return EarlierBill::CannotTell;
    const auto listed = [&](const QString& period) { return listedPeriods.contains(period); };
    // For kept periods 202401 and 202402, a listing of 202403 alone gives Paid and one of 202401
    // to 202403 gives StillOwed. A listing of 202402 and 202403 gives CannotTell, since only part
    // of the payment's bills is still there.
    if (std::none_of(kept.begin(), kept.end(), listed))
        return EarlierBill::Paid;
    if (std::all_of(kept.begin(), kept.end(), listed))
        return EarlierBill::StillOwed;
    return EarlierBill::CannotTell;
}

// Does not trap exceptions: a database failure reaches the caller, while false means only that the
// row no longer had an unknown outcome.
bool settleEarlierPaymentPaid(const UnknownOutcomeRow& row)
{
    openKavraDb();
    SharedTransaction transaction;
    if (!completeLogRowAsPaid(row))
        return false;
    // The log row and its detail row share the transaction, so the log is not committed as Sukses
    // when completing the detail row fails.
    if (hasKeptPostpaidBill(row))
        completePostpaidDetailRow(row);
    transaction.commit();
    return true;
}

QString detailTableName(DetailTable table)
{
    if (table == DetailTable::Pln)
        return QStringLiteral("tblAddDataTrxPLN");
    const MessageDetailTable* entry = messageDetailTable(table);
    // A product without a detail table gives an empty name, which the caller must test before
    // using it in a statement.
    return entry ? entry->name : QString();
}

QString paymentAmountText(double amount)
{
    // A whole amount below 1e15 is written in full, so 1500000 gives "1500000"; 150000.5 takes the
    // other branch and keeps its fraction. From 1e15 on, the 'g' format switches to an exponent.
    QString text = amount == std::floor(amount) && std::fabs(amount) < 1e15 ? QString::number(amount, 'f', 0)
                                                                            : QString::number(amount, 'g', 15);
    return text.remove(QLatin1Char(',')).trimmed();
}

bool insertPaymentLog(KolektifExchange& exchange, const BillProducts& products, const QString& status,
    const std::function<QString()>& staffId, QString* whyNotWritten, const std::function<void()>& withLogRow)
{
    // Both ids are cleared first, so that after a failed insert the updates do not reach the rows
    // of the payment made before with the same exchange.
    exchange.paymentLogRowId = 0;
    exchange.paymentDetailRowId = 0;
    QString staff;
    // The staff lookup runs inside the trap as well: if it throws, no log row is written and the
    // reason goes to whyNotWritten.
    const bool logWritten = trapped(
        [&] {
            staff = staffId ? staffId() : QString();
            exchange.paymentLogRowId = insertLogRow(exchange, products, status, staff, withLogRow);
        },
        whyNotWritten);
    if (!logWritten)
        return false;
    const QString& product = exchange.paymentProductCode;
    // A failure here is reported but does not change the result, because the log row is already
    // committed. The detail id then stays 0, and a postpaid row missing for this reason is added
    // by completePostpaidDetailRow if the payment is settled later.
    trapped([&] { exchange.paymentDetailRowId = insertDetailRow(products.detailTableOf(product), product); });
    return true;
}

// Changes the status alone and leaves amount, references and deposit as the insert wrote them. A
// failure is reported, but the caller gets no sign of it.
void updatePaymentLogStatus(const KolektifExchange& exchange, const QString& status)
{
    trapped([&] {
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                            "WHERE rowid = ? AND LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {status, exchange.paymentLogRowId, traceText(), customerKey(), timeKey()});
        });
    });
}

bool updatePaymentLogResult(const KolektifExchange& exchange, const BillProducts& products, const QString& status,
    QString* whyNotWritten)
{
    // Log row and detail row are updated in separate traps and transactions, so a failure in one
    // does not hold back the other. The returned value and whyNotWritten speak of the log row
    // only.
    const bool logUpdated = trapped([&] {
        const DepositBalance& deposit = DepositBalance::instance();
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET referenceNo = ?, amount = ?, No_Tujuan = ?, "
                                            "VoucherSN = ?, status = ?, Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                            "WHERE rowid = ? AND LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {exchange.referenceNo, paymentAmountText(GatewayExchange::instance().amountToPay),
                    destinationText(products, exchange.paymentProductCode), exchange.serialNo, status,
                    deposit.balanceBefore, deposit.balanceAfter, exchange.paymentLogRowId, traceText(), customerKey(),
                    timeKey()});
        });
    }, whyNotWritten);
    trapped([&] { updateDetailRow(exchange, products); });
    return logUpdated;
}

MonthPaymentQuery monthPaymentQuery(const QString& customerId, const QString& product, const QDateTime& now)
{
    const QDate today = now.date();
    // The range runs from the first of this month up to, but not including, the first of the next:
    // on 15 December 2024 from 2024-12-01 00:00:00 to before 2025-01-01 00:00:00. This needs no
    // month lengths, and addMonths handles the turn of the year.
    const QDate monthStart(today.year(), today.month(), 1);
    // Must be the format timeKey writes, because the column is compared with these bounds as text.
    const QString format = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    // "Type_Transaksi = 'Payment'" is the condition of the index of one customer's payments
    // (idxTransactionLogCustomerPayment): SQLite takes a partial index only for a statement that
    // repeats it.
    return {QStringLiteral("SELECT ") + unknownOutcomeCondition()
            + QStringLiteral(" AS unknown, status = 'Sukses' AS settled FROM tblTransactionLog "
                             "WHERE customer_ID = ? AND Type_Transaksi = 'Payment' "
                             "AND Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ? AND ")
            + sameProductCondition() + QStringLiteral(" AND (") + unknownOutcomeCondition()
            + QStringLiteral(" OR status = 'Sukses')"),
        {customerId, formatDateTime(QDateTime(monthStart, QTime(0, 0)), format),
            formatDateTime(QDateTime(monthStart.addMonths(1), QTime(0, 0)), format), product}};
}

MonthPayment paymentOfThisMonth(const QString& customerId, const QString& product)
{
    const MonthPaymentQuery query = monthPaymentQuery(customerId, product, Clock::currentDateTime());
    openKavraDb();
    QueryRows rows(query.sql, query.values);
    MonthPayment found = MonthPayment::None;
    while (rows.next()) {
        // An unknown outcome decides at once, even after a settled row was seen; Settled is
        // returned only when all rows have been read. The order of the rows therefore does not
        // matter.
        if (rows.integer(0) == 1)
            return MonthPayment::OutcomeUnknown;
        if (rows.integer(1) == 1)
            found = MonthPayment::Settled;
    }
    return found;
}

EarlierPaymentCheck readEarlierPayment(OutcomeRoad road, const QString& customerId, const QString& product)
{
    EarlierPaymentCheck check;
    try {
        check.row = earliestUnknownOutcome(road, customerId, product);
        // Set only once the read has returned, so a failed read (checked is false) stays distinct
        // from a customer without an open payment. The caller must look at it before using the
        // row.
        check.checked = true;
    } catch (const std::exception& error) {
        reportError(error);
    }
    return check;
}

QString earlierPaymentNotReadText(const QString& customerId)
{
    return QStringLiteral("Pembayaran ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" tidak dikirim: catatan pembayaran sebelumnya tidak dapat dibaca.");
}

bool billAlreadyPaid(int inquiryCode)
{
    return inquiryCode == 48 || inquiryCode == 88;
}

// Builds the question shown before a customer with an open payment is paid again; it only makes
// the text, and asking and acting on the answer are left to the caller.
QString earlierPaymentQuestion(const UnknownOutcomeRow& row, const QString& customerId)
{
    const auto shown = [](const QString& value) {
        // "none" is the text insertLogRow puts in columns that have no answer yet, so it is shown
        // as "-", like a blank value.
        return value.trimmed().isEmpty() || value == QLatin1String("none") ? QStringLiteral("-") : value.trimmed();
    };
    // An amount of "0" is shown as "-" without the currency; "25000" becomes "Rp. 25000".
    const QString amount = row.amount.trimmed() == QLatin1String("0") ? QStringLiteral("-")
                                                                      : QStringLiteral("Rp. ") + shown(row.amount);
    return QStringLiteral("Pembayaran sebelumnya ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" belum diketahui hasilnya.\r\nWaktu : ") + row.requestTime
        + QStringLiteral("\r\nJumlah : ") + amount
        + QStringLiteral("\r\nNo. Referensi : ") + shown(row.referenceNo)
        + QStringLiteral("\r\nStatus : ") + row.status
        + QStringLiteral("\r\nMenurut server tagihan ini belum lunas. Bayar sekarang?");
}

QString earlierBillNoLongerListedText(const UnknownOutcomeRow& row, const QString& customerId)
{
    return QStringLiteral("Pembayaran ") + row.requestTime + QStringLiteral(" ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" sudah lunas: tagihannya tidak lagi ditagih server, pembayaran itu tercatat Sukses.");
}

// The reason is set in the middle of the sentence and a full stop follows it, so it reads best
// when passed without one of its own.
QString earlierPaymentNotSettledText(const UnknownOutcomeRow& row, const QString& customerId, const QString& why)
{
    return QStringLiteral("Pembayaran ") + row.requestTime + QStringLiteral(" ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" sudah lunas menurut jawaban server, tetapi tidak dapat dicatat Sukses: ") + why
        + QStringLiteral(". Hasilnya tetap belum diketahui; Cek Tagihan berikutnya mencatatnya.");
}

QString earlierPaymentSettledText(const UnknownOutcomeRow& row, const QString& customerId)
{
    return QStringLiteral("Tagihan ID Pelanggan ") + customerId.trimmed() + QStringLiteral(" sudah lunas: pembayaran ")
        + row.requestTime + QStringLiteral(" tercatat Sukses dan tidak dibayar lagi.");
}

/*
 * Recomputes the transaction count and amount kept in tblTotalTrx from the successful log rows of
 * a day range, and reads them back as formatted figures. updateTotalTrx chooses a case from the
 * filter's type, product and detail and describes it as SQL conditions with their values;
 * runTotalsCase turns that into updates inside one transaction. The three reading functions
 * recompute nothing, so updateTotalTrx has to run first for their figures to match the filter.
 * Updating skips steps that fail, while the readers let a failure reach their caller.
 */
#include "core/TransactionTotals.h"

#include "core/Catalogue.h"
#include "core/DatabaseError.h"
#include "core/GatewayExchange.h"
#include "core/ListFormats.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

#include <optional>


namespace {

const QString kSource = QStringLiteral("TransactionTotals");

// The successful rows of the range; "%" after the last day keeps the whole day inside it.
const QString kSuccessfulRows = QStringLiteral(
    "FROM tblTransactionLog WHERE status = 'Sukses' AND Tanggal_Transaksi BETWEEN ? AND ?");

// The bounds are compared as text. In a stored time the day is followed by a space, which sorts
// below "%", so times on the last day still fall before toEnd.
struct TotalsRange
{
    QString from;
    QString toEnd;
    // In the order of the two placeholders of BETWEEN, here and in the sheet count queries.
    QVariantList values() const { return {from, toEnd}; }
};

TotalsRange rangeOf(const TransactionFilter& filter)
{
    return {rangeStart(filter.from), rangeEnd(filter.to)};
}

// One case of updateTotalTrx: which rows get the date, which log rows are counted and summed,
// and which rows receive the totals. Each part is an SQL condition with its values.
struct TotalsCase
{
    QString dateRows;
    QVariantList dateValues;
    // Appended straight after the range condition, so it must begin with " AND " or be empty;
    // dateRows and totalRows follow WHERE and must not.
    QString countedRows; // further conditions on the successful rows of the range
    QVariantList countedValues;
    QString totalRows;
    QVariantList totalValues;
    // When set, countedRows and countedValues are not used.
    bool countsNothing = false; // both totals become 0
};

void runTotalsCase(const TotalsCase& c, const TotalsRange& range)
{
    SkipFailingSteps steps;
    // Beginning the transaction is a step of its own: when it fails the updates still run.
    std::optional<SharedTransaction> transaction;
    steps([&] { transaction.emplace(); });
    steps([&] {
        // The date is bound first because SET stands before WHERE. These rows may be a wider set
        // than the ones that get totals, so a row can receive the new date and keep its old
        // figures.
        executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Tanggal = ? WHERE ") + c.dateRows,
                         QVariantList{range.from} + c.dateValues);
    });
    if (c.countsNothing) {
        steps([&] {
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Transaksi = 0 WHERE ") + c.totalRows,
                             c.totalValues);
        });
        steps([&] {
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Amount = 0 WHERE ") + c.totalRows,
                             c.totalValues);
        });
    } else {
        // Count and sum are separate steps, so one can still be stored when the other fails.
        steps([&] {
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Transaksi = (SELECT count(*) ")
                                 + kSuccessfulRows + c.countedRows + QStringLiteral(") WHERE ") + c.totalRows,
                             range.values() + c.countedValues + c.totalValues);
        });
        steps([&] {
            // Over no rows SQLite's sum gives NULL where count gives 0; totalText shows a blank
            // amount as "0".
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Amount = (SELECT sum(amount) ")
                                 + kSuccessfulRows + c.countedRows + QStringLiteral(") WHERE ") + c.totalRows,
                             range.values() + c.countedValues + c.totalValues);
        });
    }
    steps([&] {
        // Without a begun transaction there is nothing to commit. The commit also runs after a
        // skipped update, and so keeps the updates that succeeded.
        if (transaction)
            transaction->commit();
    });
}

// Sheets of the detail type: postpaid bills counted by their bank fees, prepaid purchases by their
// reference numbers. Detail and log rows are joined on request time and trace number, so two
// transactions of the same second are not counted twice.
QString sheetCountSql(const QString& detail)
{
    // Fees of 1600 and 3200 add up to 4800, which is 3 sheets. The divisor is the same fee as
    // kPostpaidSheetFee, so the two must change together.
    if (detail == QLatin1String("POSTPAID"))
        return QStringLiteral(
            "SELECT sum(d.admFee) / 1600 AS lembar FROM tblAddDataTrxPLN d JOIN tblTransactionLog l"
            " ON l.Tanggal_Transaksi = d.Tanggal_Transaksi AND trim(l.LogID) = trim(d.LogID)"
            " WHERE d.Tanggal_Transaksi BETWEEN ? AND ? AND l.status = 'Sukses'");
    // count(d.referenceNo) leaves out detail rows whose reference number is NULL.
    if (detail == QLatin1String("PREPAID"))
        return QStringLiteral(
            "SELECT count(d.referenceNo) AS lembar FROM tblAddDataTrxPPLN d JOIN tblTransactionLog l"
            " ON l.Tanggal_Transaksi = d.Tanggal_Transaksi AND trim(l.LogID) = trim(d.LogID)"
            " WHERE d.Tanggal_Transaksi BETWEEN ? AND ? AND l.status = 'Sukses'");
    // Another detail has no sheets to count; sheetCount turns the empty text into nullopt.
    return QString();
}

std::optional<QString> sheetCount(const QString& detail, const TotalsRange& range)
{
    const QString sql = sheetCountSql(detail);
    if (sql.isEmpty())
        return std::nullopt;
    const ResultSet& rows = openRecordset(sql, range.values());
    double sheets = 0;
    for (const QString& value : rows.columnTexts(QStringLiteral("lembar"))) {
        // The postpaid sum is NULL when no row matches; skipping it leaves the result at "0".
        if (!value.isNull())
            sheets += value.toDouble();
    }
    return formatNumber(roundHalfEven(sheets), QStringLiteral("0"));
}

QString totalText(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QStringLiteral("0") : amountText(stored);
}

// The first row of the totals query, when there is one.
std::optional<TotalFigures> firstTotalsRow(const ResultSet& rows)
{
    // One row is shown even if the query matched several.
    if (rows.recordCount() == 0)
        return std::nullopt;
    return TotalFigures{totalText(rows.text(QStringLiteral("Total_Transaksi"))),
                        totalText(rows.text(QStringLiteral("Total_Amount")))};
}

} // namespace

std::optional<QString> updateTotalTrx(const TransactionFilter& filter)
{
    const QString& type = filter.type;
    const QString& product = filter.product;
    const QString& detail = filter.detail;
    // Stays without a value when the filter has no type, the detail has no sheet query or counting
    // fails; the window then keeps its text.
    std::optional<QString> sheets;
    const auto showSheets = [&sheets](const QString& text) { sheets = text; };
    SkipFailingSteps steps;
    QString code;
    // The code is prepared for LIKE and belongs with the ESCAPE clause below. If resolving fails,
    // code stays empty and the later steps still run.
    steps([&] { code = exactLikeText(resolveProductCode(type, product, detail)); });
    steps([&] { openKavraDb(); });
    TotalsRange range;
    steps([&] { range = rangeOf(filter); });
    const QString escape = QStringLiteral(" ESCAPE '\\'");

    // Must come before the other cases, since this type is not empty and would match one of them.
    // It adds no condition to the counted rows, so log rows of every type go into the total stored
    // under "Semua Trx".
    if (type == QLatin1String("Semua Trx")) {
        const QString ofType = QStringLiteral("Type_Transaksi = ?");
        steps([&] { runTotalsCase({ofType, {type}, QString(), {}, ofType, {type}}, range); });
        showSheets(QStringLiteral("0"));
    } else if (!type.isEmpty() && !product.isEmpty() && !detail.isEmpty()) {
        steps([&] {
            // The date goes to the rows of the type whatever their product, the totals only to
            // those whose Produk matches the code. The type is matched as a prefix there: Payment
            // becomes Payment%.
            runTotalsCase({QStringLiteral("Type_Transaksi = ?"), {type},
                           QStringLiteral(" AND Type_Transaksi = ? AND ProductID LIKE ?") + escape, {type, code},
                           QStringLiteral("Type_Transaksi LIKE ? AND Produk LIKE ?") + escape,
                           {type + QLatin1Char('%'), code}},
                          range);
        });
        steps([&] { sheets = sheetCount(detail, range); });
    } else if (!type.isEmpty() && !product.isEmpty() && product != QLatin1String("PLN")) {
        steps([&] {
            // The date goes to rows whose Produk ends with the code, while the totals go to the
            // row named by the gateway's current productCode, not by code.
            runTotalsCase({QStringLiteral("Type_Transaksi = ? AND Produk LIKE ?") + escape,
                           {type, QLatin1Char('%') + code},
                           QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ?") + escape, {type, code},
                           QStringLiteral("Type_Transaksi = ? AND Produk = ?"), {type, GatewayExchange::instance().productCode}},
                          range);
        });
        showSheets(QStringLiteral("0"));
    } else if (!type.isEmpty() && !product.isEmpty()) {
        steps([&] {
            // PLN without a detail: the final true sets countsNothing, so both totals become 0 and
            // the empty counted parts are ignored.
            runTotalsCase({QStringLiteral("Type_Transaksi = ? AND Produk LIKE ?") + escape, {type, code},
                           QString(), {},
                           QStringLiteral("Type_Transaksi = ? AND Produk = ?"), {type, GatewayExchange::instance().productCode}, true},
                          range);
        });
        showSheets(QStringLiteral("0"));
    } else if (!type.isEmpty()) {
        // Type alone: one condition picks the dated rows and the total rows, and the log rows are
        // narrowed to the same type.
        const QString ofType = QStringLiteral("Type_Transaksi = ?");
        steps([&] {
            runTotalsCase({ofType, {type}, QStringLiteral(" AND Type_Transaksi = ?"), {type}, ofType, {type}}, range);
        });
        showSheets(QStringLiteral("0"));
    }
    return sheets;
}

std::optional<TotalFigures> paymentTotals(const TransactionFilter& filter)
{
    // Resolving the code and opening the database come before the type check, so they run, and can
    // fail, for other types too.
    const QString code = exactLikeText(resolveProductCode(filter.type, filter.product, filter.detail));
    openKavraDb();
    if (filter.type != QLatin1String("Payment"))
        return std::nullopt;
    const ResultSet& rows = filter.product.isEmpty()
        ? openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {filter.type})
        : openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ? AND Produk LIKE ? ESCAPE '\\'"),
                        {filter.type, code});
    return firstTotalsRow(rows);
}

std::optional<TotalFigures> productTotals(const TransactionFilter& filter)
{
    // Used unprepared, because the query below compares with = and not with LIKE.
    const QString code = resolveProductCode(filter.type, filter.product, filter.detail);
    openKavraDb();
    // Raised before any query, so an empty type is a failure here, whereas typeTotals simply looks
    // for rows with that type.
    if (filter.type.isEmpty())
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
    const ResultSet& rows = filter.product.isEmpty()
        ? openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {filter.type})
        : openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ? AND Produk = ?"),
                        {filter.type, code});
    return firstTotalsRow(rows);
}

std::optional<TotalFigures> typeTotals(const TransactionFilter& filter)
{
    openKavraDb();
    // Nothing comes back when tblTotalTrx has no row of the type.
    return firstTotalsRow(openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {filter.type}));
}

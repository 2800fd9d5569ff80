#include "TransactionTotals.h"

#include "Catalogue.h"
#include "DatabaseError.h"
#include "GatewayExchange.h"
#include "ListFormats.h"
#include "MainWindowControls.h"
#include "SharedDatabase.h"
#include "SkipFailingSteps.h"
#include "TextNumbers.h"

#include <QDateTimeEdit>
#include <QLabel>


namespace {

const QString kSource = QStringLiteral("TransactionTotals");

// The successful rows of the range; "%" after the last day keeps the whole day inside it.
const QString kSuccessfulRows = QStringLiteral(
    "FROM tblTransactionLog WHERE status = 'Sukses' AND Tanggal_Transaksi BETWEEN ? AND ?");

struct TotalsRange
{
    QString from;
    QString toEnd;
    QVariantList values() const { return {from, toEnd}; }
};

TotalsRange pickerRange()
{
    const MainWindowControls& controls = MainWindowControls::instance();
    TotalsRange range;
    range.from = requireControl(controls.DTPicker1, "DTPicker1").date().toString(QStringLiteral("yyyy-MM-dd"));
    range.toEnd = requireControl(controls.DTPicker2, "DTPicker2").date().toString(QStringLiteral("yyyy-MM-dd"))
        + QLatin1Char('%');
    return range;
}

// One case of updateTotalTrx: which rows get the date, which log rows are counted and summed,
// and which rows receive the totals. Each part is an SQL condition with its values.
struct TotalsCase
{
    QString dateRows;
    QVariantList dateValues;
    QString countedRows; // further conditions on the successful rows of the range
    QVariantList countedValues;
    QString totalRows;
    QVariantList totalValues;
    bool countsNothing = false; // both totals become 0
};

void runTotalsCase(const TotalsCase& c, const TotalsRange& range)
{
    SharedTransaction transaction;
    SkipFailingSteps steps;
    steps([&] {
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
        steps([&] {
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Transaksi = (SELECT count(*) ")
                                 + kSuccessfulRows + c.countedRows + QStringLiteral(") WHERE ") + c.totalRows,
                             range.values() + c.countedValues + c.totalValues);
        });
        steps([&] {
            executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Amount = (SELECT sum(amount) ")
                                 + kSuccessfulRows + c.countedRows + QStringLiteral(") WHERE ") + c.totalRows,
                             range.values() + c.countedValues + c.totalValues);
        });
    }
    steps([&] { transaction.commit(); });
}

// Sheets of the detail type: postpaid bills counted by their bank fees, prepaid purchases by their
// reference numbers. Detail and log rows are joined on request time and trace number, so two
// transactions of the same second are not counted twice.
QString sheetCountSql(const QString& detail)
{
    if (detail == QLatin1String("POSTPAID"))
        return QStringLiteral(
            "SELECT sum(d.admFee) / 1600 AS lembar FROM tblAddDataTrxPLN d JOIN tblTransactionLog l"
            " ON l.Tanggal_Transaksi = d.Tanggal_Transaksi AND trim(l.LogID) = trim(d.LogID)"
            " WHERE d.Tanggal_Transaksi BETWEEN ? AND ? AND l.status = 'Sukses'");
    if (detail == QLatin1String("PREPAID"))
        return QStringLiteral(
            "SELECT count(d.referenceNo) AS lembar FROM tblAddDataTrxPPLN d JOIN tblTransactionLog l"
            " ON l.Tanggal_Transaksi = d.Tanggal_Transaksi AND trim(l.LogID) = trim(d.LogID)"
            " WHERE d.Tanggal_Transaksi BETWEEN ? AND ? AND l.status = 'Sukses'");
    return QString();
}

void showSheetCount(const QString& detail, const TotalsRange& range)
{
    const QString sql = sheetCountSql(detail);
    if (sql.isEmpty())
        return;
    const ResultSet& rows = openRecordset(sql, range.values());
    double sheets = 0;
    for (const QString& value : rows.columnTexts(QStringLiteral("lembar"))) {
        if (!value.isNull())
            sheets += value.toDouble();
    }
    const double whole = roundHalfEven(sheets);
    requireControl(MainWindowControls::instance().lblTotalLbr, "lblTotalLbr")
        .setText(formatNumber(whole, QStringLiteral("0")));
}

void setSheetLabel(const QString& text)
{
    requireControl(MainWindowControls::instance().lblTotalLbr, "lblTotalLbr").setText(text);
}

QString totalText(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QStringLiteral("0") : amountText(stored);
}

// Shows the first row of the totals query, when there is one.
void showFirstTotalsRow(const ResultSet& rows)
{
    if (rows.recordCount() == 0)
        return;
    const MainWindowControls& controls = MainWindowControls::instance();
    requireControl(controls.lblTotalTrx, "lblTotalTrx").setText(totalText(rows.text(QStringLiteral("Total_Transaksi"))));
    requireControl(controls.lblTotalSetoran, "lblTotalSetoran")
        .setText(totalText(rows.text(QStringLiteral("Total_Amount"))));
}

} // namespace

void updateTotalTrx(QString& type, QString& product, QString& detail)
{
    SkipFailingSteps steps;
    QString code;
    steps([&] { code = exactLikeText(resolveProductCode(type, product, detail)); });
    steps([&] { openKavraDb(); });
    TotalsRange range;
    steps([&] { range = pickerRange(); });
    const QString escape = QStringLiteral(" ESCAPE '\\'");

    if (type == QLatin1String("Semua Trx")) {
        const QString ofType = QStringLiteral("Type_Transaksi = ?");
        steps([&] { runTotalsCase({ofType, {type}, QString(), {}, ofType, {type}}, range); });
        steps([&] { setSheetLabel(QStringLiteral("0")); });
    } else if (!type.isEmpty() && !product.isEmpty() && !detail.isEmpty()) {
        steps([&] {
            runTotalsCase({QStringLiteral("Type_Transaksi = ?"), {type},
                           QStringLiteral(" AND Type_Transaksi = ? AND ProductID LIKE ?") + escape, {type, code},
                           QStringLiteral("Type_Transaksi LIKE ? AND Produk LIKE ?") + escape,
                           {type + QLatin1Char('%'), code}},
                          range);
        });
        steps([&] { showSheetCount(detail, range); });
    } else if (!type.isEmpty() && !product.isEmpty() && product != QLatin1String("PLN")) {
        steps([&] {
            runTotalsCase({QStringLiteral("Type_Transaksi = ? AND Produk LIKE ?") + escape,
                           {type, QLatin1Char('%') + code},
                           QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ?") + escape, {type, code},
                           QStringLiteral("Type_Transaksi = ? AND Produk = ?"), {type, GatewayExchange::instance().productCode}},
                          range);
        });
        steps([&] { setSheetLabel(QStringLiteral("0")); });
    } else if (!type.isEmpty() && !product.isEmpty()) {
        steps([&] {
            runTotalsCase({QStringLiteral("Type_Transaksi = ? AND Produk LIKE ?") + escape, {type, code},
                           QString(), {},
                           QStringLiteral("Type_Transaksi = ? AND Produk = ?"), {type, GatewayExchange::instance().productCode}, true},
                          range);
        });
        steps([&] { setSheetLabel(QStringLiteral("0")); });
    } else if (!type.isEmpty()) {
        const QString ofType = QStringLiteral("Type_Transaksi = ?");
        steps([&] {
            runTotalsCase({ofType, {type}, QStringLiteral(" AND Type_Transaksi = ?"), {type}, ofType, {type}}, range);
        });
        steps([&] { setSheetLabel(QStringLiteral("0")); });
    }
    type.clear();
    product.clear();
    detail.clear();
}

void showPaymentTotals(QString& type, QString& product, QString& detail)
{
    const QString code = exactLikeText(resolveProductCode(type, product, detail));
    openKavraDb();
    if (type != QLatin1String("Payment"))
        return;
    const ResultSet& rows = product.isEmpty()
        ? openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {type})
        : openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ? AND Produk LIKE ? ESCAPE '\\'"),
                        {type, code});
    showFirstTotalsRow(rows);
}

void showProductTotals(QString& type, QString& product, QString& detail)
{
    const QString code = resolveProductCode(type, product, detail);
    openKavraDb();
    if (type.isEmpty())
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
    const ResultSet& rows = product.isEmpty()
        ? openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {type})
        : openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ? AND Produk = ?"), {type, code});
    showFirstTotalsRow(rows);
}

void showTypeTotals(QString& type, QString& /*product*/, QString& /*detail*/)
{
    openKavraDb();
    showFirstTotalsRow(openRecordset(QStringLiteral("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?"), {type}));
}

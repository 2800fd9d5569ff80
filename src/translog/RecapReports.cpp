/*
 * Works out the month's recap of postpaid or prepaid payments and words the texts that the recap
 * reports print. Two queries run over the same join of log and detail rows: one grouped by day for
 * the report lines, one row by row for the totals. The totals are returned with the days and then
 * passed by the caller to monthlyRecapTexts. The shared RecapTotals record is handed out and reset
 * here, but monthlyRecap does not write to it.
 */
#include "translog/RecapReports.h"

#include "core/ClientRegistry.h"
#include "core/ProgramVersion.h"
#include "core/KavraError.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "core/SharedRecords.h"
#include "core/TextNumbers.h"
#include "core/TransactionTotals.h"

namespace {

// What differs between the two variants: the detail table and the expressions of the per-day
// values and of the row values that the totals add up. Fixed texts: no input reaches the SQL.
struct VariantSql
{
    // Joined under the alias d, with the log as l, so the expressions below must use these two
    // aliases.
    const char* detailTable;
    // The five per-day values are aggregates, evaluated within one day's group.
    const char* totalTrx;
    const char* totalLbr;
    const char* totalFee;
    const char* jumTagihan;
    const char* totalBayar;
    // The row values carry no aggregate, because monthlyRecap adds them up itself. Each has to
    // match the expression summed per day, or the days would not add up to the totals.
    const char* rowFee;
    const char* rowBill;
    const char* rowPaid;
};

// Dividing by 1600.0 keeps fractions: fees of 4800 make 3.0 sheets. The divisor must agree with
// kPostpaidSheetFee, which gives the month's sheets.
constexpr VariantSql kPostpaid{"tblAddDataTrxPLN", "count(d.admFee)", "sum(d.admFee) / 1600.0", "sum(d.admFee)",
                               "sum(d.Tagihan)", "sum(d.Total)", "d.admFee", "d.Tagihan", "d.Total"};
// Bill and paid both come from l.amount and are therefore equal. The counts skip rows whose
// counted column is null.
constexpr VariantSql kPrepaid{"tblAddDataTrxPPLN", "count(l.No_Tujuan)", "count(d.referenceNo)", "sum(l.No_Tujuan)",
                              "sum(l.amount)", "sum(l.amount)", "l.No_Tujuan", "l.amount", "l.amount"};

const VariantSql& sqlOf(RecapVariant variant)
{
    return variant == RecapVariant::Postpaid ? kPostpaid : kPrepaid;
}

// The successful log rows of the month with their detail rows, paired by request time and trace number.
QString joinedMonth(const VariantSql& sql)
{
    // An inner join: a log row without a detail row is missing from both days and totals. The two
    // placeholders take the bounds in order, lower one included and upper one excluded.
    return QStringLiteral(" FROM %1 d JOIN tblTransactionLog l ON l.Tanggal_Transaksi = d.Tanggal_Transaksi"
                          " AND trim(l.LogID) = trim(d.LogID)"
                          " WHERE l.Tanggal_Transaksi >= ? AND l.Tanggal_Transaksi < ? AND l.status = 'Sukses'")
        .arg(QLatin1String(sql.detailTable));
}

QString versionLine()
{
    return QStringLiteral("Kavra Client Ver.") + programVersionText(QStringLiteral("."));
}

QString printDate(const QDate& today)
{
    return QStringLiteral("Tanggal Cetak: ") + formatDateTime(QDateTime(today, QTime(0, 0)), QStringLiteral("dd/mmm/yyyy"));
}

QString wholeAmount(double value)
{
    return formatNumber(value, QStringLiteral("##,##0"));
}

} // namespace

std::optional<RecapVariant> recapVariantOf(const QString& detailType)
{
    // Exact, case-sensitive match: "Postpaid" gives nullopt, so callers must check the result
    // before using it.
    if (detailType == QLatin1String("POSTPAID"))
        return RecapVariant::Postpaid;
    if (detailType == QLatin1String("PREPAID"))
        return RecapVariant::Prepaid;
    return std::nullopt;
}

bool recapTypeChosen(const QString& transactionType)
{
    return !transactionType.isEmpty() && transactionType != QLatin1String("Transaksi");
}

RecapTotals& RecapTotals::instance()
{
    return SharedRecords::instanceOf<RecapTotals>();
}

void RecapTotals::reset()
{
    // Assigns fresh values to the existing record, so references obtained from instance() stay
    // valid.
    instance() = RecapTotals{};
}

void resetRecapTotals()
{
    RecapTotals::reset();
}

MonthlyRecap monthlyRecap(RecapVariant variant, const QDate& day)
{
    const VariantSql& sql = sqlOf(variant);
    // The day of the month plays no part: 2024-03-17 gives "2024-03".
    const QVariantList month = textsBeginningWith(day.toString(QStringLiteral("yyyy-MM")));
    MonthlyRecap recap;

    openKavraDb();
    const ResultSet& days = openRecordset(
        QStringLiteral("SELECT substr(d.Tanggal_Transaksi, 1, 10) AS date, %1 AS totalTrx, %2 AS totalLbr,"
                       " %3 AS totalFee, %4 AS jumTagihan, %5 AS totalBayar")
                .arg(QLatin1String(sql.totalTrx), QLatin1String(sql.totalLbr), QLatin1String(sql.totalFee),
                     QLatin1String(sql.jumTagihan), QLatin1String(sql.totalBayar))
            + joinedMonth(sql) + QStringLiteral(" GROUP BY substr(d.Tanggal_Transaksi, 1, 10) ORDER BY 1"),
        month);
    recap.days.reserve(days.rowCount());
    for (int row = 0; row < days.rowCount(); ++row) {
        // Columns are read by position, so the SELECT list and the append below must keep the same
        // order.
        const auto cell = [&](int column) { return days.cell(row, column).toString(); };
        recap.days.append({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5)});
    }
    // The days are copied by now, which they must be, as the next query refills the shared result
    // set.
    closeSharedConnection();

    openKavraDb();
    const ResultSet& rows = openRecordset(
        QStringLiteral("SELECT %1 AS fee, %2 AS bill, %3 AS paid")
                .arg(QLatin1String(sql.rowFee), QLatin1String(sql.rowBill), QLatin1String(sql.rowPaid))
            + joinedMonth(sql),
        month);
    RecapTotals& totals = recap.totals;
    totals.recapCount = rows.rowCount();
    for (int row = 0; row < rows.rowCount(); ++row) {
        // SQL's sum() passes over nulls, so the daily query would hide one. Here it ends the whole
        // recap and no partial totals are returned.
        for (int column = 0; column < 3; ++column)
            if (rows.isNull(row, column))
                throw KavraError(KavraError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"), QStringLiteral("monthlyRecap"));
        totals.recapFee += numericValue(rows.cell(row, 0).toString());
        totals.recapBill += numericValue(rows.cell(row, 1).toString());
        totals.recapPaid += numericValue(rows.cell(row, 2).toString());
    }
    totals.recapSheets = totals.recapFee / kPostpaidSheetFee;
    return recap;
}

MonthlyRecapTexts monthlyRecapTexts(const QString& detailType, const QDate& day, const RecapTotals& totals,
                                    const QDate& today)
{
    // Outlet name and address are not set here, though the report header prints them; the caller
    // has to fill them in.
    MonthlyRecapTexts texts;
    texts.monthLine = detailType + QStringLiteral(" BULAN : ") + indonesianMonthName(day.month()) + QLatin1Char(' ')
        + QString::number(day.year());
    texts.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    texts.sheets = wholeAmount(totals.recapSheets);
    texts.bill = wholeAmount(totals.recapBill);
    texts.fee = wholeAmount(totals.recapFee);
    texts.paid = wholeAmount(totals.recapPaid);
    texts.count = wholeAmount(totals.recapCount);
    texts.printDate = printDate(today);
    texts.versionLine = versionLine();
    return texts;
}

DailyRecapTexts dailyRecapTexts(const QString& type, const QDate& firstDay, const QString& totalTrxCaption,
                                const QString& totalSetoranCaption, const QString& terminalBalance,
                                const QDate& today)
{
    DailyRecapTexts texts;
    texts.typeLine = type;
    texts.dateLine = QStringLiteral("Tanggal  [ ")
        + formatDateTime(QDateTime(firstDay, QTime(0, 0)), QStringLiteral("dd/mmm/yyyy/")) + QStringLiteral(" ]");
    texts.printDate = printDate(today);
    texts.versionLine = versionLine();
    texts.countLine = QStringLiteral("Total Transaksi  : ") + totalTrxCaption;
    texts.amountLine = QStringLiteral("Total Amount     : Rp. ") + totalSetoranCaption;
    // The two captions above are used as given, whereas the balance arrives as plain text and is
    // formatted here.
    texts.depositLine = QStringLiteral("Saldo Deposit    : Rp. ") + wholeAmount(numericValue(terminalBalance));
    return texts;
}

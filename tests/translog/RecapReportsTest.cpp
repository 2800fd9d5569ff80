/*
 * Runs the monthly recap against a test database and checks its days, its totals and the texts and
 * rows made from them, then the choice functions and the daily recap's lines. The fixture's
 * helpers write a payment as two rows, one in the log and one in a detail table, joined by the log
 * id. A test inserts such payments, asks for a month, and compares the outcome with sums worked
 * out by hand.
 */
#include "DatabaseFixture.h"

#include "translog/RecapReportLayouts.h"
#include "translog/RecapReports.h"

#include <QLocale>

class RecapReportsTest : public DatabaseFixture
{
protected:
    void postpaid(const QString& logId, const QString& time, const QString& fee, const QString& bill,
                  const QString& total, const QString& status = "Sukses")
    {
        // Both rows get the same id and time, and the log row's amount is the total including the
        // fee.
        insertLog({.logId = logId, .time = time, .product = "PLN", .amount = total, .status = status});
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, admFee, Tagihan, Total) VALUES (?, ?, ?, ?, ?)",
             {logId, time, fee, bill, total});
    }
    void prepaid(const QString& logId, const QString& time, const QString& fee, const QString& amount)
    {
        // A prepaid payment has its fee in the log row's destination column; the detail row
        // written below carries no amounts.
        insertLog({.logId = logId, .time = time, .product = "PPLN", .amount = amount, .destination = fee});
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?, ?, 'C', 'REF', '')", {logId, time});
    }
};

TEST_F(RecapReportsTest, PostpaidMonthCountsEachPaymentOnceAlsoInTheSameSecond)
{
    postpaid("1", "2026-03-01 08:00:00", "1600", "100000", "101600");
    // Two payments logged in the same second: each counts once.
    postpaid("2", "2026-03-01 09:00:00", "3200", "200000", "203200");
    // Had the rows been matched by time instead of id, payments 2 and 3 would pair up four ways
    // and count double.
    postpaid("3", "2026-03-01 09:00:00", "1600", "50000", "51600");
    postpaid("4", "2026-03-17 10:00:00", "1600", "70000", "71600");
    // Neither of these two may count: the first failed, and the second falls on the first instant
    // of the next month.
    postpaid("5", "2026-03-18 10:00:00", "1600", "70000", "71600", "Gagal");
    postpaid("6", "2026-04-01 00:00:00", "1600", "70000", "71600");
    // A detail row without its log row and a log row without its detail row count nowhere.
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, admFee, Tagihan, Total)"
                       " VALUES ('9', '2026-03-02 08:00:00', '1600', '1', '1')");
    insertLog({.logId = "10", .time = "2026-03-03 08:00:00", .product = "PLN", .amount = "5"});

    // The date only selects the month; its last day here gives the whole of March, as the first
    // day does in other tests.
    const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, QDate(2026, 3, 31));
    ASSERT_EQ(recap.days.size(), 2);
    // Sheets come from the fee at 1,600 each: 1600 + 3200 + 1600 = 6400 makes 4 sheets for 3
    // payments, since the second paid for two.
    EXPECT_EQ(recap.days[0], (RecapDay{"2026-03-01", "3", "4.0", "6400", "350000", "356400"}));
    EXPECT_EQ(recap.days[1], (RecapDay{"2026-03-17", "1", "1.0", "1600", "70000", "71600"}));
    EXPECT_EQ(recap.totals.recapCount, 4);
    EXPECT_EQ(recap.totals.recapFee, 8000);
    // 8000 / 1600 = 5, the month's whole fee divided once.
    EXPECT_EQ(recap.totals.recapSheets, 5);
    EXPECT_EQ(recap.totals.recapBill, 420000);
    EXPECT_EQ(recap.totals.recapPaid, 428000);

    const MonthlyRecapTexts texts = monthlyRecapTexts("POSTPAID", QDate(2026, 3, 31), recap.totals, QDate(2026, 4, 2));
    // The month name is Indonesian here, while the print date below keeps the English short form.
    EXPECT_EQ(texts.monthLine, "POSTPAID BULAN : MARET 2026");
    EXPECT_EQ(texts.sheets, "5");
    EXPECT_EQ(texts.paid, "428,000");
    EXPECT_EQ(texts.count, "4");
    EXPECT_EQ(texts.terminalId, "T0001");
    EXPECT_EQ(texts.printDate, "Tanggal Cetak: 02/Apr/2026");
    EXPECT_EQ(texts.versionLine, "Kavra Client Ver.1.2.9");
}

TEST_F(RecapReportsTest, DayRowsAndTheTotalRowCountAndFormatAlike)
{
    // Seven bills of 2,500 fee in one day: 17,500 / 1,600 sheets, as the total divides it.
    for (int i = 1; i <= 7; ++i)
        postpaid(QString::number(i), QStringLiteral("2026-03-05 08:00:%1").arg(i, 2, 10, QLatin1Char('0')), "2500",
                 "121786", "124286");
    postpaid("8", "2026-03-06 08:00:00", "1600", "1", "1601");
    const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, QDate(2026, 3, 1));
    const MonthlyRecapTexts texts = monthlyRecapTexts("POSTPAID", QDate(2026, 3, 1), recap.totals, QDate(2026, 4, 2));
    const ReportRows rows = monthlyRecapRows(recap);
    ASSERT_EQ(rows.count(), 2);
    // 7 x 2,500 = 17,500, and 17,500 / 1,600 = 10.94, printed as 11 sheets. The bills add up to 7
    // x 121,786 = 852,502.
    EXPECT_EQ(rows.values[0], (QStringList{"2026-03-05", "7", "11", "17,500", "852,502", "870,002"}));
    EXPECT_EQ(rows.values[1], (QStringList{"2026-03-06", "1", "1", "1,600", "1", "1,601"}));

    // The totals are this test's own sums of the same rows, in the same form.
    const auto sumOf = [&](const char* column) {
        double sum = 0;
        for (const QStringList& row : rows.values)
            sum += QString(row[rows.columnIndex(column)]).remove(',').toDouble();
        return sum;
    };
    EXPECT_EQ(texts.fee, "19,100");
    EXPECT_EQ(sumOf("totalFee"), 19100);
    EXPECT_EQ(sumOf("jumTagihan"), 852503);
    EXPECT_EQ(texts.bill, "852,503");
    EXPECT_EQ(sumOf("totalBayar"), 871603);
    EXPECT_EQ(texts.paid, "871,603");
    EXPECT_EQ(sumOf("totalTrx"), 8);
    EXPECT_EQ(texts.count, "8");
    EXPECT_EQ(texts.sheets, "12"); // 19,100 / 1,600 = 11.9, the rows' 11 and 1 as one month
}

TEST_F(RecapReportsTest, PrepaidMonthTakesFeeAndAmountFromTheLogRow)
{
    // Two payments in the same second again, now with the fee and the amount both read from the
    // log.
    prepaid("1", "2026-02-10 08:00:00", "1600", "21600");
    prepaid("2", "2026-02-10 08:00:00", "2500", "52500");
    const MonthlyRecap recap = monthlyRecap(RecapVariant::Prepaid, QDate(2026, 2, 1));
    ASSERT_EQ(recap.days.size(), 1);
    // The amounts add up to 21600 + 52500 = 74100, which stands as both bill and paid total. The
    // fee of 4100 is not added on top.
    EXPECT_EQ(recap.days[0], (RecapDay{"2026-02-10", "2", "2", "4100", "74100", "74100"}));
    EXPECT_EQ(recap.totals.recapFee, 4100);
    EXPECT_EQ(recap.totals.recapPaid, 74100);
}

TEST_F(RecapReportsTest, AnEmptyMonthGivesZeroEverywhere)
{
    // A payment in March makes sure that the empty result for May comes from the month filter and
    // not from an empty table.
    postpaid("1", "2026-03-01 08:00:00", "1600", "100000", "101600");
    const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, QDate(2026, 5, 1));
    EXPECT_TRUE(recap.days.isEmpty());
    const MonthlyRecapTexts texts = monthlyRecapTexts("POSTPAID", QDate(2026, 5, 1), recap.totals, QDate(2026, 5, 1));
    // A month without payments must print "0" in each total and not leave it blank.
    for (const QString& total : {texts.sheets, texts.bill, texts.fee, texts.paid, texts.count})
        EXPECT_EQ(total, "0");
}

TEST(RecapChoice, VariantAndTypeCompareExactly)
{
    // Upper and lower case count, and an unknown text gives no variant instead of falling back to
    // one of the two.
    EXPECT_EQ(recapVariantOf("POSTPAID"), RecapVariant::Postpaid);
    EXPECT_EQ(recapVariantOf("PREPAID"), RecapVariant::Prepaid);
    EXPECT_EQ(recapVariantOf("postpaid"), std::nullopt);
    EXPECT_EQ(recapVariantOf(""), std::nullopt);
    // "Transaksi" counts as no choice, just like an empty text.
    EXPECT_FALSE(recapTypeChosen("Transaksi"));
    EXPECT_FALSE(recapTypeChosen(""));
    EXPECT_TRUE(recapTypeChosen("Semua Trx"));
}

TEST(DailyRecapTexts, LinesAroundTheListedRows)
{
    // Under an Indonesian default locale the lines must still show "Aug" and commas between
    // thousands, so they cannot depend on the user's settings. The default applies to the whole
    // process and is put back right after the call, before other tests run.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    const DailyRecapTexts texts =
        dailyRecapTexts("Payment", QDate(2026, 8, 5), "12", "1,250,000", "2500000.75xyz", QDate(2026, 8, 6));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(texts.dateLine, "Tanggal  [ 05/Aug/2026/ ]");
    EXPECT_EQ(texts.typeLine, "Payment");
    EXPECT_EQ(texts.printDate, "Tanggal Cetak: 06/Aug/2026");
    EXPECT_EQ(texts.countLine, "Total Transaksi  : 12");
    EXPECT_EQ(texts.amountLine, "Total Amount     : Rp. 1,250,000");
    // The number at the start of the text is used and the letters behind it are ignored:
    // 2500000.75 rounds up to 2,500,001.
    EXPECT_EQ(texts.depositLine, "Saldo Deposit    : Rp. 2,500,001");
    // An empty deposit text counts as 0.
    EXPECT_EQ(dailyRecapTexts("Payment", QDate(2026, 8, 5), "0", "0", "", QDate(2026, 8, 6)).depositLine,
              "Saldo Deposit    : Rp. 0");
}

/*
 * Checks the totals that updateTotalTrx writes to tblTotalTrx and the figures the display
 * functions give. A test stores log rows, runs update for a filter, then reads the stored count,
 * sum and date as one text through totals. The date range comes from the pickers, which SetUp puts
 * on a single day. The value update returns is a sheet count, separate from the stored count of
 * transactions.
 */
#include "DatabaseFixture.h"

#include "platform/Clock.h"
#include "core/GatewayExchange.h"
#include "core/ProductSelection.h"
#include "core/SharedDatabase.h"
#include "core/TransactionTotals.h"

class TransactionTotalsTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        day = "2026-03-10";
        setPickers(day, day);
    }
    std::optional<QString> update(const QString& type, const QString& product, const QString& detail)
    {
        return updateTotalTrx(filter(type, product, detail));
    }
    QString totals(const QString& type, const QString& produk)
    {
        // In SQL, || gives NULL as soon as one part is NULL, so a missing sum is written as the
        // word null to keep the count and date readable.
        return scalar("Kavradb.db",
                      "SELECT Total_Transaksi || '/' || ifnull(Total_Amount, 'null') || '/' || Tanggal FROM tblTotalTrx"
                      " WHERE Type_Transaksi = ? AND Produk = ?",
                      {type, produk});
    }
    void postpaidPayment(const QString& logId, const QString& time, const QString& status, const QString& fee)
    {
        // The fee stands in a second table; both rows carry the same LogID and time, which makes
        // them one payment.
        insertLog({.logId = logId, .time = time, .product = "PLN", .amount = "101600", .status = status});
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, admFee) VALUES (?, ?, ?)",
             {logId, time, fee});
    }
    QString day;
};

TEST_F(TransactionTotalsTest, AllTypesCountOnlySuccessfulRowsOfTheRange)
{
    insertLog({.logId = "1", .time = day + " 00:00:00", .type = "Topup", .amount = "10000"});
    insertLog({.logId = "2", .time = day + " 23:59:59", .type = "Payment", .amount = "150000"});
    for (const char* status : {"Gagal", "none", "Sedang Proses (12002)", "Gagal(12029)", "sukses"})
        insertLog({.logId = "3", .time = day + " 12:00:00", .amount = "999", .status = status});
    insertLog({.logId = "4", .time = "2026-03-11 00:00:00", .amount = "5"});
    EXPECT_EQ(update("Semua Trx", "x", "y"), "0");
    // 10000 + 150000 = 160000, from the first and the last second of the day. The other statuses,
    // lower-case sukses among them, and midnight of the next day add nothing.
    EXPECT_EQ(totals("Semua Trx", ""), "2/160000/" + day);
    EXPECT_EQ(typeTotals(filter("Semua Trx")), (TotalFigures{"2", "160,000"}));
}

TEST_F(TransactionTotalsTest, AnEmptyRangeCountsZeroAndShowsZero)
{
    update("Semua Trx", "", "");
    // A sum over no rows is NULL in SQL and is stored as such; the display turns it into 0.
    EXPECT_EQ(totals("Semua Trx", ""), "0/null/" + day);
    EXPECT_EQ(typeTotals(filter("Semua Trx")), (TotalFigures{"0", "0"}));
}

TEST_F(TransactionTotalsTest, ProductOfAType)
{
    insertLog({.logId = "1", .time = day + " 08:00:00", .type = "Topup", .product = "Telkomsel", .amount = "25000"});
    insertLog({.logId = "2", .time = day + " 09:00:00", .type = "Topup", .product = "telkomsel", .amount = "5000"});
    insertLog({.logId = "3", .time = day + " 09:00:00", .type = "Topup", .product = "XL", .amount = "10000"});
    update("Topup", "Telkomsel", "");
    // The product is compared without regard to case: 25000 + 5000 = 30000. The XL row keeps its
    // zeros and empty date, since the update touches the product asked for.
    EXPECT_EQ(totals("Topup", "Telkomsel"), "2/30000/" + day);
    EXPECT_EQ(totals("Topup", "XL"), "0/0/");
    EXPECT_EQ(productTotals(filter("Topup", "Telkomsel")), (TotalFigures{"2", "30,000"}));
}

TEST_F(TransactionTotalsTest, PostpaidSheetsAreFeesOverSixteenHundred)
{
    postpaidPayment("11", day + " 08:00:00", "Sukses", "1600");
    postpaidPayment("12", day + " 09:00:00", "Sukses", "1600");
    postpaidPayment("13", day + " 10:00:00", "Gagal", "1600");
    postpaidPayment("14", day + " 11:00:00", "Sukses", "3200");
    // A second transaction of the same second: each is counted once.
    postpaidPayment("15", day + " 11:00:00", "Sukses", "1600");
    // The fees of the successful rows are 1600 + 1600 + 3200 + 1600 = 8000, and 8000 / 1600 = 5
    // sheets. The stored total counts transactions instead: 4 of 101600 make 406400.
    EXPECT_EQ(update("Payment", "PLN", "POSTPAID"), "5");
    EXPECT_EQ(totals("Payment", "PLN"), "4/406400/" + day);
}

TEST_F(TransactionTotalsTest, PrepaidSheetsCountReferenceNumbers)
{
    for (int i = 1; i <= 3; ++i) {
        const QString time = QString("%1 0%2:00:00").arg(day).arg(i);
        insertLog({.logId = QString::number(i), .time = time, .product = "PPLN", .amount = "20000"});
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?, ?, '', ?, '')", {QString::number(i), time, "REF"});
    }
    // The three rows share the reference REF and still count as 3, so references are not counted
    // as distinct values.
    EXPECT_EQ(update("Payment", "PLN", "PREPAID"), "3");
    EXPECT_EQ(totals("Payment", "PPLN"), "3/60000/" + day);
}

TEST_F(TransactionTotalsTest, SheetCountThatIsNoFiniteNumberIsShownNotCast)
{
    // SQLite reads the fee text "1e999" as an infinite number.
    postpaidPayment("11", day + " 08:00:00", "Sukses", "1e999");
    // Infinity divided by 1600 stays infinite, and C++ defines no result for casting it to an
    // integer, so the text inf comes back.
    EXPECT_EQ(update("Payment", "PLN", "POSTPAID"), "inf");
}

TEST_F(TransactionTotalsTest, PlnWithoutDetailWritesZeroAndOtherDetailKeepsTheSheetCount)
{
    insertLog({.logId = "1", .time = day + " 08:00:00", .product = "PLN", .amount = "100"});
    EXPECT_EQ(update("Payment", "PLN", ""), "0");
    EXPECT_EQ(totals("Payment", "PLN"), "0/0/" + day);
    // Without a detail the answer is 0 although the log holds a PLN row; with another detail there
    // is no value, so a count shown earlier can stay.
    EXPECT_EQ(update("Payment", "PLN", "NON TAGIHAN LISTRIK"), std::nullopt);
}

TEST_F(TransactionTotalsTest, DisplayRoutinesLeaveLabelsWhenNothingMatches)
{
    EXPECT_EQ(paymentTotals(filter("Topup")), std::nullopt);
    EXPECT_EQ(typeTotals(filter("Data")), std::nullopt);
    EXPECT_THROW(productTotals(filter("")), std::exception);
}

TEST_F(TransactionTotalsTest, UpdateNeverRaisesEvenWithoutItsDatabase)
{
    // With the file gone the error stays inside update, and the missing value is what tells the
    // caller.
    QFile::remove(dbPath("Kavradb.db"));
    std::optional<QString> sheets;
    EXPECT_NO_THROW(sheets = update("Payment", "PLN", "POSTPAID"));
    EXPECT_EQ(sheets, std::nullopt);
}

TEST_F(TransactionTotalsTest, AStepThatFailsIsSkippedAndTheNextOnesRun)
{
    insertLog({.logId = "1", .time = day + " 08:00:00", .type = "Topup", .amount = "10000"});
    // Operations: catalogue open and query, transaction database open, then the transaction's begin.
    failDatabaseOperationAt(4);
    // The failed begin is skipped and the totals are written all the same, without a transaction
    // around them.
    update("Semua Trx", "", "");
    EXPECT_EQ(totals("Semua Trx", ""), "1/10000/" + day);
    failDatabaseOperationAt(5); // the first update (the date) fails, the totals are still written
    insertLog({.logId = "2", .time = day + " 09:00:00", .type = "Topup", .amount = "5000"});
    update("Semua Trx", "", "");
    // 10000 + 5000 = 15000. The date is the one the first update stored, as writing it failed this
    // time.
    EXPECT_EQ(totals("Semua Trx", ""), "2/15000/" + day);
}

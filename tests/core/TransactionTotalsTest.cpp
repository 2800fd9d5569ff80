#include "DatabaseFixture.h"

#include "Clock.h"
#include "GatewayExchange.h"
#include "ProductSelection.h"
#include "TransactionTotals.h"

class TransactionTotalsTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        day = "2026-03-10";
        setPickers(day, day);
    }
    void update(QString type, QString product, QString detail) { updateTotalTrx(type, product, detail); }
    QString totals(const QString& type, const QString& produk)
    {
        return scalar("Kavradb.db",
                      "SELECT Total_Transaksi || '/' || ifnull(Total_Amount, 'null') || '/' || Tanggal FROM tblTotalTrx"
                      " WHERE Type_Transaksi = ? AND Produk = ?",
                      {type, produk});
    }
    void postpaidPayment(const QString& logId, const QString& time, const QString& status, const QString& fee)
    {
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
    lblTotalLbr.setText("7");
    QString type = "Semua Trx", product = "x", detail = "y";
    updateTotalTrx(type, product, detail);
    EXPECT_TRUE(type.isEmpty() && product.isEmpty() && detail.isEmpty());
    EXPECT_EQ(totals("Semua Trx", ""), "2/160000/" + day);
    EXPECT_EQ(lblTotalLbr.text(), "0");

    type = "Semua Trx";
    showTypeTotals(type, product, detail);
    EXPECT_EQ(lblTotalTrx.text(), "2");
    EXPECT_EQ(lblTotalSetoran.text(), "160,000");
}

TEST_F(TransactionTotalsTest, AnEmptyRangeCountsZeroAndShowsZero)
{
    update("Semua Trx", "", "");
    EXPECT_EQ(totals("Semua Trx", ""), "0/null/" + day);
    QString type = "Semua Trx", none;
    showTypeTotals(type, none, none);
    EXPECT_EQ(lblTotalTrx.text(), "0");
    EXPECT_EQ(lblTotalSetoran.text(), "0");
}

TEST_F(TransactionTotalsTest, ProductOfAType)
{
    insertLog({.logId = "1", .time = day + " 08:00:00", .type = "Topup", .product = "Telkomsel", .amount = "25000"});
    insertLog({.logId = "2", .time = day + " 09:00:00", .type = "Topup", .product = "telkomsel", .amount = "5000"});
    insertLog({.logId = "3", .time = day + " 09:00:00", .type = "Topup", .product = "XL", .amount = "10000"});
    update("Topup", "Telkomsel", "");
    EXPECT_EQ(totals("Topup", "Telkomsel"), "2/30000/" + day);
    EXPECT_EQ(totals("Topup", "XL"), "0/0/");
    QString type = "Topup", product = "Telkomsel", detail;
    showProductTotals(type, product, detail);
    EXPECT_EQ(lblTotalTrx.text(), "2");
    EXPECT_EQ(lblTotalSetoran.text(), "30,000");
}

TEST_F(TransactionTotalsTest, PostpaidSheetsAreFeesOverSixteenHundred)
{
    postpaidPayment("11", day + " 08:00:00", "Sukses", "1600");
    postpaidPayment("12", day + " 09:00:00", "Sukses", "1600");
    postpaidPayment("13", day + " 10:00:00", "Gagal", "1600");
    postpaidPayment("14", day + " 11:00:00", "Sukses", "3200");
    // A second transaction of the same second: each is counted once.
    postpaidPayment("15", day + " 11:00:00", "Sukses", "1600");
    update("Payment", "PLN", "POSTPAID");
    EXPECT_EQ(lblTotalLbr.text(), "5");
    EXPECT_EQ(totals("Payment", "PLN"), "4/406400/" + day);
}

TEST_F(TransactionTotalsTest, PrepaidSheetsCountReferenceNumbers)
{
    for (int i = 1; i <= 3; ++i) {
        const QString time = QString("%1 0%2:00:00").arg(day).arg(i);
        insertLog({.logId = QString::number(i), .time = time, .product = "PPLN", .amount = "20000"});
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?, ?, '', ?, '')", {QString::number(i), time, "REF"});
    }
    update("Payment", "PLN", "PREPAID");
    EXPECT_EQ(lblTotalLbr.text(), "3");
    EXPECT_EQ(totals("Payment", "PPLN"), "3/60000/" + day);
}

TEST_F(TransactionTotalsTest, SheetCountThatIsNoFiniteNumberIsShownNotCast)
{
    // SQLite reads the fee text "1e999" as an infinite number.
    postpaidPayment("11", day + " 08:00:00", "Sukses", "1e999");
    update("Payment", "PLN", "POSTPAID");
    EXPECT_EQ(lblTotalLbr.text(), "inf");
}

TEST_F(TransactionTotalsTest, PlnWithoutDetailWritesZeroAndOtherDetailKeepsTheSheetCount)
{
    insertLog({.logId = "1", .time = day + " 08:00:00", .product = "PLN", .amount = "100"});
    update("Payment", "PLN", "");
    EXPECT_EQ(totals("Payment", "PLN"), "0/0/" + day);
    EXPECT_EQ(lblTotalLbr.text(), "0");

    lblTotalLbr.setText("9");
    update("Payment", "PLN", "NON TAGIHAN LISTRIK");
    EXPECT_EQ(lblTotalLbr.text(), "9");
}

TEST_F(TransactionTotalsTest, DisplayRoutinesLeaveLabelsWhenNothingMatches)
{
    lblTotalTrx.setText("keep");
    lblTotalSetoran.setText("keep");
    QString type = "Topup", product, detail;
    showPaymentTotals(type, product, detail);
    type = "Data";
    showTypeTotals(type, product, detail);
    EXPECT_EQ(lblTotalTrx.text(), "keep");
    EXPECT_EQ(lblTotalSetoran.text(), "keep");
    type.clear();
    EXPECT_THROW(showProductTotals(type, product, detail), std::exception);
}

TEST_F(TransactionTotalsTest, UpdateNeverRaisesEvenWithoutItsDatabase)
{
    QFile::remove(dbPath("Kavradb.db"));
    lblTotalLbr.setText("3");
    EXPECT_NO_THROW(update("Payment", "PLN", "POSTPAID"));
    EXPECT_EQ(lblTotalLbr.text(), "3");
}

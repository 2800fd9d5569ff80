/*
 * Pays bills with the real list refresh hooked in, and checks what reaches the main window's list
 * and what happens when that refresh fails. The fixture owns plain Qt widgets and registers them
 * in the shared MainWindowControls, where the refresh finds them.
 */
#include "KolektifExchangeFixture.h"

#include "KolektifMainWindowRefresh.h"
#include "MainWindowControls.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTreeWidget>

namespace {

class KolektifMainWindowRefreshTest : public KolektifExchangeFixture
{
protected:
    void SetUp() override
    {
        KolektifExchangeFixture::SetUp();
        // A successful payment calls the refresh through this link, so the tests never call it
        // themselves.
        KolektifLinks::instance().refreshMainTransactions = refreshMainTransactionsAfterPayment;
        list.setColumnCount(15);
        // The day is that of the fixture's clock, so a payment made in the test belongs to the
        // picked day.
        for (QDateTimeEdit* picker : {&DTPicker1, &DTPicker2})
            picker->setDate(QDate(2026, 1, 15));
        MainWindowControls& c = MainWindowControls::instance();
        c.ListView1 = &list;
        c.cboTypeTrx = &cboTypeTrx;
        c.cboProduk = &cboProduk;
        c.imgcboTypeProduk = &imgcboTypeProduk;
        c.DTPicker2 = &DTPicker2;
        c.lblTotalTrx = &lblTotalTrx;
        c.lblTotalSetoran = &lblTotalSetoran;
        c.lblTotalLbr = &lblTotalLbr;
    }
    // The base is torn down while the controls are still registered. The reset then drops the
    // pointers to this fixture's widgets, which would dangle once its members are destroyed.
    void TearDown() override
    {
        KolektifExchangeFixture::TearDown();
        MainWindowControls::reset();
    }

    QTreeWidget list;
    QComboBox cboTypeTrx;
    QComboBox cboProduk;
    QComboBox imgcboTypeProduk;
    QDateTimeEdit DTPicker1;
    QDateTimeEdit DTPicker2;
    QLabel lblTotalTrx;
    QLabel lblTotalSetoran;
    QLabel lblTotalLbr;
};

} // namespace

TEST_F(KolektifMainWindowRefreshTest, WithoutAFilterTheListShowsTheDaysRowsAfterAPayment)
{
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(environment.dialogs.last().text, "Transaksi Sukses. Terima Kasih");
}

// The failure comes after the gateway has accepted the payment, so it must not turn the sale into
// a failed one. The error log note is told first and the success text last, the log row says
// "Sukses", and the product code is still that of the run.
TEST_F(KolektifMainWindowRefreshTest, AFailingRefreshIsToldButTheSaleStaysAndTheRunGoesOn)
{
    cboTypeTrx.addItem(QStringLiteral("Payment")); // a search needs DTPicker1, which is missing here
    inquireAndPay(QStringLiteral("512345678900"));
    const QStringList texts = environment.dialogs.texts();
    EXPECT_TRUE(texts[texts.size() - 2].endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(texts.last(), "Transaksi Sukses. Terima Kasih");
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Sukses"});
    EXPECT_TRUE(frmData::isLoaded());
    EXPECT_FALSE(window().closedDuringRun());
    EXPECT_EQ(GatewayExchange::instance().productCode, "PLN");
}

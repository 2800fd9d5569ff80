/*
 * Pays one bill for each of six product codes through the bill panel and checks what the receipt
 * drivers draw for it. The panel reaches the printer through the printReceipt hook of its host,
 * and the drawing lands in a recording page surface that the test reads back as texts. That
 * surface is a process-wide instance, so it is put in place before a payment and taken away after
 * the test. Inquiry, PIN and payment have to follow one another in that order.
 */
#include "BillPanelFixture.h"
#include "mainpayment/BillReceiptDrivers.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "RecordingPageSurface.h"

namespace {

// The bill panel with the receipt drivers installed in its seam, as the main window installs them;
// the page printer records, the switches choose the side-by-side page.
class BillReceiptPayment : public BillPanelFixture
{
protected:
    void SetUp() override
    {
        BillPanelFixture::SetUp();
        PageSurface::setInstance(&page);
        installReceiptLogos(environment.folder());
        environment.writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\n[struk]\r\n"
                                             "default1=True\r\ndefault2=False\r\nmendatar=True\r\nmenurun=False\r\n"
                                             "printer1=False\r\nprinter2=True\r\nprinter3=False\r\n");
    }

    void TearDown() override
    {
        // The instance points at a member of this fixture, so it is withdrawn before the fixture
        // and its page are destroyed.
        PageSurface::setInstance(nullptr);
        BillPanelFixture::TearDown();
    }

    BillPanelHost receiptHost()
    {
        BillPanelHost h = host();
        // The lambda reads paying only when a receipt is printed; while this runs, paying is still
        // being constructed.
        h.printReceipt = [this](BillReceipt receipt) { printBillReceipt(receipt, paying); };
        return h;
    }

    void pay(const QString& customerId, const QString& product)
    {
        GatewayExchange::instance().productCode = product;
        paying.exchange.currentCustomerId = customerId;
        paying.sendBillInquiry();
        // An ASSERT here leaves only pay, not the test; a payment that stops early then shows up
        // in the caller as a wrong document count.
        ASSERT_EQ(errnumber, 0) << errmsg.toStdString();
        paying.exchange.pin = GatewaySimulatorProcess::testPin();
        paying.sendBillPayment();
        ASSERT_EQ(errnumber2, 0) << errmsg2.toStdString();
    }

    RecordingPageSurface page;
    BillPanel paying{receiptHost()};
};

} // namespace

TEST_F(BillReceiptPayment, APaidBillOfEachProductEndsWithItsReceipt)
{
    struct Case
    {
        const char* product;
        const char* customer;
    };
    const QList<Case> cases{
        {"PLN", "512345678900"}, {"TEL", "0215551235"},  {"DEV", "0215551234"},
        {"NPLN", "0215551236"},  {"SUF", "0215551237"}, {"ADR", "0215551238"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        page.clear();
        pay(QString::fromLatin1(c.customer), QString::fromLatin1(c.product));
        ASSERT_EQ(page.documentCount(), 1);
        const QStringList drawn = page.drawnTexts();
        if (QLatin1String(c.product) == QLatin1String("PLN")) {
            EXPECT_TRUE(drawn.contains("STRUK PEMBAYARAN TAGIHAN LISTRIK"));
            EXPECT_TRUE(drawn.contains(paying.exchange.serialNo)) << drawn.join('|').toStdString();
            EXPECT_EQ(drawn.filter("/T0001/").size(), 0);
            EXPECT_EQ(drawn.filter("/12345678/").size(), 2); // stub and receipt of the month
        } else {
            // The trace line carries the answer's trace number and the registry terminal id.
            const QStringList traces = drawn.filter("/12345678/");
            ASSERT_EQ(traces.size(), 2) << drawn.join('|').toStdString();
            EXPECT_TRUE(traces[0].endsWith("/PC-Kavra"));
            EXPECT_FALSE(drawn.contains("EARLIER RECEIPT"));
        }
        // Each case has its own customer, so the query finds this payment in a log the loop does
        // not empty.
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {QString::fromLatin1(c.customer)}),
                  QStringList{"Sukses"});
    }
}

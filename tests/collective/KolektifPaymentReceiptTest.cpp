/*
 * Follows a payment from the inquiry to the printed page, with a recording surface in place of the
 * printer. The settings and logo files are prepared before the window is used, and passDown
 * replaces the fixture's receipt recorder with the window's own printing.
 */
#include "KolektifExchangeFixture.h"

#include "receipts/ReceiptLogoArtwork.h"
#include "RecordingPageSurface.h"
#include "core/Settings.h"

namespace {

// A payment against the simulator with the window's own receipt drivers installed.
class KolektifPaymentReceiptTest : public KolektifExchangeFixture
{
protected:
    void SetUp() override
    {
        KolektifExchangeFixture::SetUp();
        // The shared surface points to a member of this fixture, so TearDown sets it back to null
        // before that member is destroyed.
        PageSurface::setInstance(&page);
        installReceiptLogos(environment.folder());
        for (const char* key : {"default1", "mendatar", "printer2"})
            writeSettingValue(QStringLiteral("struk"), key, QStringLiteral("True"));
    }

    // The window's own receipt drivers, not the fixture's recorder.
    void passDown(frmData& w) override
    {
        // The base call installs its recorder, so the assignment has to follow it; in the other
        // order nothing would be drawn. The handler refers to the window that also stores it.
        KolektifExchangeFixture::passDown(w);
        w.printStruk = [&w](KolektifReceipt receipt) { w.printReceipt(receipt); };
    }

    void TearDown() override
    {
        KolektifExchangeFixture::TearDown();
        PageSurface::setInstance(nullptr);
    }

    RecordingPageSurface page;
};

} // namespace

TEST_F(KolektifPaymentReceiptTest, AnElectricityPaymentEndsWithItsReceiptOnThePage)
{
    inquireAndPay(QStringLiteral("512345678900"));
    ASSERT_EQ(window().kolektifExchange.paymentResponseCode, 0);
    const QStringList texts = page.drawnTexts();
    EXPECT_TRUE(texts.contains("STRUK PEMBAYARAN TAGIHAN LISTRIK"));
    // The customer number and the serial number appear once on each of the two copies, and both
    // copies share one document.
    EXPECT_EQ(texts.filter("512345678900").size(), 2);
    EXPECT_EQ(texts.filter(window().kolektifExchange.serialNo).size(), 2);
    EXPECT_EQ(page.documentCount(), 1);
    EXPECT_FALSE(page.entriesOf(RecordingPageSurface::Entry::Picture).isEmpty());
}

TEST_F(KolektifPaymentReceiptTest, ATelephonePaymentPrintsTheAnswersMessageWithTheBankLogo)
{
    inquireAndPay(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    ASSERT_EQ(window().kolektifExchange.paymentResponseCode, 0);
    const QStringList texts = page.drawnTexts();
    // This receipt is built from the message in the gateway's answer, not from bill fields, and
    // its text is drawn twice.
    EXPECT_EQ(texts.filter("TELKOM STRUK PEMBAYARAN").size(), 2);
    EXPECT_EQ(texts.filter("NO PELANGGAN : 0215551234").size(), 2);
    const auto logos = page.entriesOf(RecordingPageSurface::Entry::Picture);
    // There is a single picture for both copies. Its file belongs to the bank named in the answer,
    // which is recorded as "BRI" for such a payment.
    ASSERT_EQ(logos.size(), 1);
    EXPECT_EQ(logos[0].text, "logo_bri01.jpg");
}

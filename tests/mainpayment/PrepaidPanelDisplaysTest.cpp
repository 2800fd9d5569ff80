/*
 * Feeds canned inquiry answers to the panel's display methods and checks the dialog text, the
 * amounts and the unloading that follow. Nothing is sent: answer() writes the record and the
 * response text into the shared GatewayExchange, and a show method reads them from there. The
 * shown lines come from the response text together with values cut from fixed positions of the
 * record. Panel state has to be read before panelUnloaded(), which carries out the pending
 * deletion.
 */
#include "PrepaidPanelFixture.h"

#include "gateway/GatewayMessageLines.h"
#include "gateway/InstalmentBill.h"
#include "gateway/PlnPostpaidBill.h"
#include "gateway/TelkomBill.h"

namespace {

// The displays of the answers the panel does not buy for: each shows its box and unloads the panel.
class PrepaidPanelDisplaysTest : public PrepaidPanelFixture
{
protected:
    void answer(const QString& product, const QString& additionalData, const QString& responseData)
    {
        GatewayExchange& gateway = GatewayExchange::instance();
        gateway.productCode = product;
        gateway.inquiryAdditionalData = additionalData;
        gateway.responseData = responseData;
        gateway.traceNo = 58;
        environment.dialogs.clear();
    }

    bool panelUnloaded()
    {
        // The test body returns to no event loop, so a deferred delete would stay queued;
        // delivering it here lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return panel.isNull();
    }

    QStringList shownLines() { return environment.dialogs.last().text.split(QStringLiteral("\r\n")); }
};

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// A postpaid record: months at 173, 112 characters each (period, bill at 23, penalty at 56).
QString postpaidRecord(const QList<int>& periods, qint64 total)
{
    // The fixed part is 172 characters: 17 + 1 + 2 + 32 + 32 + 30 + 5 + 15 + 4 + 9 + 9 + 12 + 4.
    // The count is written both as one digit and as two, so more than nine periods would shift
    // each later field by one.
    QString fixed = QString(17, '5') + QString::number(periods.size()) + QStringLiteral("%1").arg(periods.size(), 2, 10, QChar('0'))
        + QStringLiteral("REF").leftJustified(32) + QString(32, '0') + QStringLiteral("SITI O'CONTOH").leftJustified(30)
        + QString(5, '0') + QStringLiteral("INFO PLN 123").leftJustified(15) + QStringLiteral("R1  ") + QStringLiteral("000000900")
        + QString(9, '0') + QStringLiteral("%1").arg(total, 12, 10, QChar('0')) + QString(4, '0');
    // Each period must have six digits, as in 201601; with the 16 zeros after it the bill then
    // starts at 23, and the twelve digits and 21 zeros that follow put the penalty at 56.
    for (int period : periods)
        fixed += QString::number(period) + QString(16, '0') + QStringLiteral("%1").arg(75000, 12, 10, QChar('0'))
            + QString(21, '0') + QString(9, '0') + QStringLiteral("00012000") + QStringLiteral("00012150") + QString(32, '0');
    return fixed;
}

TEST_F(PrepaidPanelDisplaysTest, PostpaidDisplay)
{
    answer(QStringLiteral("PLN"), postpaidRecord({201601, 201602}, 150000),
        QStringLiteral("00PLN POSTPAID|NAMA : SITI|TARIF : R1|BL/TH : 201601|METER : 1|ADMIN : Rp.  3200|"));
    panel->exchange.responsePayee = QStringLiteral("512345678901");
    environment.dialogs.answerNext(DialogAnswer::No);
    panel->showPostpaidInquiry();
    const QStringList text = shownLines();
    ASSERT_EQ(text.size(), 11);
    EXPECT_EQ(environment.dialogs.last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(text[1], "Trace No" + blanks(4) + "58");
    EXPECT_EQ(text[2], "IDPEL  " + blanks(7) + "512345678901");
    EXPECT_EQ(text[4], "PLN POSTPAID");
    // The response text names only 201601; the second month comes from the record, each turned
    // from yyyymm into mmyy.
    EXPECT_EQ(text[6], "BL/TH  " + blanks(6) + ": 0116,0216,");
    EXPECT_EQ(text[7], "TAGIHAN" + blanks(8) + "Rp." + blanks(10) + "150,000");
    EXPECT_EQ(text[9], "ADMIN BANK" + blanks(3) + "Rp." + blanks(7) + blanks(7) + "3,200");
    // 150,000 from the record and 3,200 from the ADMIN line make 153,200. The fee kept in adminFee
    // is 1600, half of 3200 for a record of two months.
    EXPECT_EQ(text[10], "TOTAL" + blanks(13) + "Rp." + blanks(9) + "153,200");
    EXPECT_EQ(GatewayExchange::instance().adminFee, 1600);
    EXPECT_TRUE(GatewayExchange::instance().responseData.isEmpty());
    EXPECT_TRUE(PlnPostpaidBill::instance().adminPadding.isEmpty());
    // No closes the panel as Yes does.
    EXPECT_TRUE(panelUnloaded());
}

TEST_F(PrepaidPanelDisplaysTest, TelephoneDisplaysCoverTheWholeText)
{
    // The amount 85000 is at 72 to 83, after 41 filler characters and the 30 of the name; 1000
    // follows at 84 to 95.
    const QString additional = QString(41, '0') + QStringLiteral("BUDI").leftJustified(30) + QStringLiteral("000000085000")
        + QStringLiteral("000000001000") + QString(42, '0');
    QString responseData;
    for (int i = 0; i < 120; ++i)
        responseData += QChar('A' + i / 50);
    answer(QStringLiteral("TEL"), additional, responseData);
    panel->exchange.collectionFee = 2500;
    panel->showTelInquiry();
    const QString text = environment.dialogs.last().text;
    // 119 characters: three pieces, the last of 19.
    EXPECT_TRUE(text.startsWith(QString(50, 'A') + "\r\n" + QString(50, 'B') + "\r\n" + QString(19, 'C') + "\r\n\r\n"));
    EXPECT_TRUE(text.endsWith("ADMIN BANK  : Rp. 2,500\r\nTOTAL BAYAR : Rp. 87,500"));
    // 85000 plus the collection fee of 2500; the record's 1000 is not added here.
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 87500);
    EXPECT_EQ(panel->exchange.collectionFee, 0);
    EXPECT_TRUE(panelUnloaded());

    makePanel();
    answer(QStringLiteral("TEL"), additional, QStringLiteral("XYZ|"));
    panel->showTelInquiryPlain();
    EXPECT_EQ(environment.dialogs.last().text, "XYZ\r\n");
    // The plain display adds the record's 1000 to the 85000 instead.
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 86000);
    EXPECT_TRUE(panelUnloaded());
}

TEST_F(PrepaidPanelDisplaysTest, InstalmentDisplay)
{
    // Without a record: no box, the panel stays.
    answer(QStringLiteral("WOM"), QString(), QStringLiteral("00A:1|"));
    panel->showInstalmentInquiry();
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty());
    EXPECT_FALSE(panelUnloaded());

    const QString record = QStringLiteral("WOM0001").leftJustified(20) + QStringLiteral("APPR01") + QStringLiteral("2")
        + QStringLiteral("REF00000001") + QStringLiteral("000001250000") + QStringLiteral("AGUS").leftJustified(30)
        + QStringLiteral("ANGSURAN 07").leftJustified(15);
    answer(QStringLiteral("WOM"), record, QStringLiteral("00NAMA : AGUS|NO : 1|ADMIN : Rp. 5000|X"));
    panel->showInstalmentInquiry();
    const QStringList text = shownLines();
    ASSERT_EQ(text.size(), 9);
    EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Information);
    EXPECT_EQ(text[1], "RefNo." + blanks(7) + "REF00000001");
    EXPECT_EQ(text[6], "Jumlah Tagihan" + blanks(8) + ": 2");
    // The record's amount appears as it stands, without the 5000 of the ADMIN line added.
    EXPECT_EQ(text[8], "TOTAL " + blanks(11) + "Rp." + blanks(11) + "1,250,000");
    EXPECT_EQ(GatewayExchange::instance().adminFee, 2500);
    EXPECT_EQ(InstalmentBill::instance().instalmentApprovalNo, "APPR01");
    EXPECT_TRUE(panelUnloaded());
}

TEST_F(PrepaidPanelDisplaysTest, TelkomDisplay)
{
    const QString record = QStringLiteral("0021123456789") + QStringLiteral("00") + QStringLiteral("0000") + QStringLiteral("2")
        + QStringLiteral("DEWI").leftJustified(30) + QString(15, '0') + QStringLiteral("R01PERIOD01") + QStringLiteral("000000050000")
        + QStringLiteral("R02PERIOD02") + QStringLiteral("000000060000");
    answer(QStringLiteral("TEL"), record, QStringLiteral("00A : 1|B : 2|C : 3|ADMIN : Rp.  2500|X"));
    panel->showTelkomInquiry();
    const QStringList text = shownLines();
    ASSERT_EQ(text.size(), 10);
    // The record's number has 13 digits, 0021123456789; the display drops the first zero.
    EXPECT_EQ(text[2], "No Pelanggan  " + blanks(7) + "021123456789");
    EXPECT_EQ(text[5], "Bln" + blanks(10) + ": 01,02");
    EXPECT_EQ(text[6], "Tagihan     : Rp.110,000");
    EXPECT_EQ(GatewayExchange::instance().adminFee, 1250);
    // 50000 and 60000 give the 110,000 shown above; the 2500 of the ADMIN line brings the payment
    // to 112500.
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 112500);
    EXPECT_EQ(TelkomBill::instance().telkomMonthList, "01,02");
    EXPECT_TRUE(panelUnloaded());
}

} // namespace

/*
 * Sends an inquiry for each kind of product and checks what its parser leaves behind: the shared
 * bill records, the amounts in the gateway exchange, the panel's row for the list and the text in
 * the response window. Those records live for the whole process and keep their values from one
 * inquiry to the next, so a parser also has to blank what it does not fill. The last tests call
 * the line splitter, the clearing, the rounding and the labelled gas parser directly.
 */
#include "BillPanelFixture.h"

#include "gateway/GatewayMessageLines.h"
#include "gateway/MultiBillInquiry.h"
#include "gateway/PlnPostpaidBill.h"
#include "gateway/TelInstalmentInquiry.h"

namespace {

using BillPanelParsersTest = BillPanelFixture;

const GatewayExchange& gatewayExchange()
{
    return GatewayExchange::instance();
}

} // namespace

TEST_F(BillPanelParsersTest, PostpaidElectricityOfOneAndThreeMonths)
{
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    ASSERT_EQ(errnumber, 0);
    EXPECT_DOUBLE_EQ(PlnPostpaidBill::instance().billCount, 1);
    // A single month is stored as four characters with no comma, while three months below give
    // three commas, one for each month and not just one between neighbours.
    EXPECT_EQ(panel.inquiryRow.periodList.size(), 4);
    EXPECT_EQ(gatewayExchange().adminFee, 2500);
    EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, gatewayExchange().billTotal.toDouble() + 2500);
    ASSERT_EQ(responses.shown.size(), 1);
    // The panel's text ends its lines with CR LF and the window reports LF alone. The copy is
    // needed because replace() changes the string it is called on.
    EXPECT_EQ(responses.shown[0].text, QString(panel.inquiryText).replace("\r\n", "\n"));
    EXPECT_TRUE(responses.shown[0].valueLocked);
    EXPECT_TRUE(panel.inquiryText.contains("Trace No   : 58"));
    EXPECT_EQ(panel.inquiryRow.rowStandMeter, "00012000-00012150");
    EXPECT_EQ(panel.inquiryRow.rowAdmin, 2500);

    inquire(QStringLiteral("512345678902"), QStringLiteral("PLN"));
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    EXPECT_DOUBLE_EQ(bill.billCount, 3);
    EXPECT_EQ(panel.inquiryRow.periodList.count(','), 3);
    // The fee is charged per month: 3 times 2500 is 7500.
    EXPECT_EQ(panel.inquiryRow.rowAdmin, 7500);
    EXPECT_DOUBLE_EQ(panel.inquiryPenaltyTotal, 6000);
    EXPECT_DOUBLE_EQ(panel.inquiryTotalToPay, gatewayExchange().amountToPay);
    // The answer's text is emptied once it has been parsed, so a test that calls a parser by hand
    // has to set it again.
    EXPECT_TRUE(gatewayExchange().responseData.isEmpty());
}

TEST_F(BillPanelParsersTest, TelephoneTakesTheRecordAndShowsTheLinesFromTheThirdCharacter)
{
    // A work list left by an earlier postpaid answer.
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    inquire(QStringLiteral("0215551234"), QStringLiteral("OTO"));
    ASSERT_EQ(errnumber, 0);
    EXPECT_EQ(TelInstalmentInquiry::instance().telCustomerName.trimmed(), "RUDI PENGUJI");
    EXPECT_EQ(gatewayExchange().billTotal, "000000087340");
    // 87340 plus the fee of 2500.
    EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, 89840);
    // Two windows have been shown by now, the first for electricity, so the last one is checked.
    EXPECT_EQ(responses.shown.last().text, "OTO POSTPAID\nNO PELANGGAN : 0215551234\nNAMA : RUDI PENGUJI\n"
                                           "TAGIHAN : Rp. 87340\nADMIN : Rp. 2500\n");
    // Names arrive padded to a fixed width, hence the trimming before each comparison.
    EXPECT_EQ(panel.inquiryRow.rowName.trimmed(), "RUDI PENGUJI");
    EXPECT_TRUE(panel.inquiryRow.rowPeriod.isEmpty()) << "not the postpaid answer's period";
    EXPECT_TRUE(panel.inquiryRow.rowStandMeter.isEmpty());
}

TEST_F(BillPanelParsersTest, GasOfDevAndPgnUsesItsOwnRecord)
{
    for (const QString& product : QStringList{"DEV", "PGN"}) {
        SCOPED_TRACE(product.toStdString());
        // Each round counts its own windows, so those of the round before are forgotten first.
        responses.shown.clear();
        inquire(QStringLiteral("0215551234"), product);
        ASSERT_EQ(errnumber, 0);
        const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
        EXPECT_EQ(bill.tariffPower, "12.5 M3");
        EXPECT_EQ(bill.customerName.trimmed(), "RUDI PENGUJI");
        EXPECT_DOUBLE_EQ(bill.billCount, 1);
        EXPECT_EQ(gatewayExchange().adminFee, 2500);
        EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, 66340 + 2500);
        // The last line has no closing "|" and is shown all the same.
        ASSERT_EQ(responses.shown.size(), 1);
        EXPECT_TRUE(responses.shown[0].text.endsWith("TAGIHAN : Rp. 66340\n"));
        // Gas has no pair of meter readings as electricity does; the row shows the consumption in
        // that column and the usage text as the period.
        EXPECT_EQ(panel.inquiryRow.rowStandMeter, "12.5 M3");
        EXPECT_EQ(panel.inquiryRow.rowPeriod, bill.usageText);
    }
}

TEST_F(BillPanelParsersTest, SufOffersTheAmountForEditingAndShowsItsMessage)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("SUF"));
    ASSERT_EQ(errnumber, 0);
    const MultiBillInquiry& multi = MultiBillInquiry::instance();
    EXPECT_EQ(multi.multiCustomerName.trimmed(), "RUDI PENGUJI");
    EXPECT_EQ(gatewayExchange().adminFee, 0);
    // The penalty of 5000 is part of the amount although the fee is zero: 752340 plus 5000 is
    // 757340.
    EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, 752340 + 5000);
    ASSERT_EQ(responses.shown.size(), 1);
    // Unlike postpaid electricity, where the amount is locked, this product lets the user change
    // it in the window.
    EXPECT_FALSE(responses.shown[0].valueLocked);
    EXPECT_TRUE(responses.shown[0].checkEnabled);
    EXPECT_TRUE(responses.shown[0].text.startsWith("SUZUKI FINANCE\nNAMA : RUDI PENGUJI\n"));
    EXPECT_EQ(panel.inquiryRow.rowPeriod, multi.multiBlthText.trimmed());
    EXPECT_EQ(panel.inquiryRow.rowStandMeter, "07");
    EXPECT_DOUBLE_EQ(panel.inquiryPenaltyTotal, 5000);
    EXPECT_EQ(panel.inquiryRow.rowAdmin, 0);
}

TEST_F(BillPanelParsersTest, AdrAddsItsFeeAtTheWindowAndModeTwoKeepsTheAmountLocked)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("ADR"));
    ASSERT_EQ(errnumber, 0);
    // The fee is kept apart from the instalment: the window's text still says 1252340, while the
    // amount to pay becomes 1254840.
    EXPECT_EQ(gatewayExchange().adminFee, 2500);
    // The countdown takes the amount shown and adds the fee.
    EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, 1252340 + 2500);
    ASSERT_EQ(responses.shown.size(), 1);
    EXPECT_FALSE(responses.shown[0].valueLocked) << "mode 1: the window opens the amount";
    EXPECT_TRUE(responses.shown[0].text.endsWith("ANGSURAN : Rp. 1252340\n"));

    // Takes the record the first inquiry left and changes the one character at index 20, the
    // payment mode, so any difference in the second window comes from the mode alone.
    QString record = gatewayExchange().inquiryAdditionalData;
    record[20] = QLatin1Char('2');
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", record}}));
    inquire(QStringLiteral("0215551234"), QStringLiteral("ADR"));
    // The list of windows was not cleared in between, so the second inquiry's window is entry 1.
    ASSERT_EQ(responses.shown.size(), 2);
    EXPECT_TRUE(responses.shown[1].valueLocked);
}

// The customer name lands in the same shared record that SUF uses. The amount is 152340 plus 2500,
// and the row's period stays blank.
TEST_F(BillPanelParsersTest, NonBillElectricityAddsTheCollection)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("NPLN"));
    ASSERT_EQ(errnumber, 0);
    EXPECT_EQ(gatewayExchange().billTotal, "000000152340");
    EXPECT_DOUBLE_EQ(gatewayExchange().amountToPay, 152340 + 2500);
    EXPECT_EQ(MultiBillInquiry::instance().multiCustomerName.trimmed(), "RUDI PENGUJI");
    EXPECT_TRUE(panel.inquiryRow.rowPeriod.isEmpty());
    EXPECT_EQ(panel.inquiryRow.rowName.trimmed(), "RUDI PENGUJI");
}

TEST_F(BillPanelParsersTest, SplitSettingsOfTheParsers)
{
    // joined is the text split() returns. values are the parts after the colon that it keeps
    // aside; an empty list here means they are not compared for that case.
    struct Case
    {
        QString text;
        LineSplit settings;
        QString joined;
        QStringList values;
    };
    // In the first case two characters are dropped and the "|" in fourth place comes too early to
    // separate, so "N|AME : X" stays one line. "rest" has no closing "|" and is lost, and the
    // values keep the blank after the colon. In the last case the quotes are changed in the values
    // only; the joined text keeps them.
    const QList<Case> cases = {
        // Postpaid: from the third character, separators from the fifth, later lines trimmed.
        {"00N|AME : X|  B : y  |rest", LineSplit::postpaidElectricity, "N|AME : X\r\nB : y\r\n", {" X", " y"}},
        // Gas and non-bill electricity: one "|" appended, so the last piece is a line.
        {"00A:1| B:2 ", LineSplit{2, 0, u'|', true, true, 26}, "A:1\r\nB:2\r\n", {"1", "2"}},
        // Multifinance message lines: ";" as they stand.
        {"A1; B2 ;C3;", LineSplit{0, 0, u';', false, false, 0}, "A1\r\n B2 \r\nC3\r\n", {}},
        // Grave accents for the characters named.
        {"00NAMA:O'CONTOH \"JR\"|", LineSplit{2, 0, u'|', false, true, 1, QStringLiteral("'\"")}, "NAMA:O'CONTOH \"JR\"\r\n",
            {"O`CONTOH `JR`"}},
    };
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(lines.split(c.text, c.settings), c.joined);
        if (!c.values.isEmpty()) {
            // The whole list is compared, so values left over from the case before would show up
            // as extra entries.
            EXPECT_EQ(lines.cleanLineValues, c.values);
        }
    }
}

TEST_F(BillPanelParsersTest, ClearingThePostpaidArraysKeepsPeriodsOutstandingMonthsNameAndEntryZero)
{
    // Values are planted by hand in fields that clearing must reset and in fields that it must
    // leave alone. Numbers, texts and array entries are all among them.
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.billCount = 2;
    bill.outstandingMonths = 3;
    bill.customerName = QStringLiteral("BUDI");
    bill.serviceInfo = QStringLiteral("INFO");
    bill.billPeriod[1] = 202604;
    bill.monthBill[1] = 1000;
    // Clearing starts at entry 1, so entry 0 has to keep its 7.
    bill.monthBill[0] = 7;
    bill.meterFrom[2] = QStringLiteral("0001");
    panel.inquiryBillAmount = 5000;
    panel.inquiryRow.periodList = QStringLiteral("0426,");
    panel.clearPlnBillArrays();
    EXPECT_DOUBLE_EQ(bill.billCount, 0);
    EXPECT_TRUE(bill.serviceInfo.isEmpty());
    EXPECT_DOUBLE_EQ(bill.monthBill[1], 0);
    EXPECT_TRUE(bill.meterFrom[2].isEmpty());
    EXPECT_DOUBLE_EQ(panel.inquiryBillAmount, 0);
    EXPECT_TRUE(panel.inquiryRow.periodList.isEmpty());
    EXPECT_EQ(bill.outstandingMonths, 3);
    EXPECT_EQ(bill.customerName, "BUDI");
    EXPECT_EQ(bill.billPeriod[1], 202604);
    EXPECT_DOUBLE_EQ(bill.monthBill[0], 7);

    // Both amounts end in exactly .5, which a double holds without error, so only the rounding
    // rule decides: 2500.5 goes down to 2500 and 3501.5 up to 3502.
    panel.multiBillTotal = 2500.5;
    EXPECT_EQ(panel.getTotalSetoran(), 2500) << "halves go to the even number";
    panel.multiBillTotal = 3501.5;
    EXPECT_EQ(panel.getTotalSetoran(), 3502);
}

// Counting the pieces that have a colon from zero, NAMA is value 0 and ADMIN is value 5. The "Rp."
// before the number must not stop the fee from being read as 5000.
TEST_F(BillPanelParsersTest, TheLabelledGasTextTakesItsFeeFromValueFive)
{
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseData", "00PGN|NAMA:RUDI|ID:1|PERIODE:04|METER:12|X:1|ADMIN:Rp.5000|"}}));
    inquire(QStringLiteral("0215551234"), QStringLiteral("PGN"));
    ASSERT_EQ(errnumber, 0);
    // The inquiry has already consumed its answer, so the text is put back before the parser is
    // called by hand. The bill of 66340 still comes from that inquiry.
    GatewayExchange::instance().responseData = QStringLiteral("00PGN|NAMA:RUDI|ID:1|PERIODE:04|METER:12|X:1|ADMIN:Rp.5000|");
    responses.shown.clear();
    panel.parsePgnInquiryLabelled();
    // This parser leaves the padded number as it stands, where the usual gas parser gives "12.5
    // M3".
    EXPECT_EQ(PlnPostpaidBill::instance().tariffPower, "0000012.50");
    EXPECT_EQ(GatewayExchange::instance().adminFee, 5000);
    EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 66340 + 5000);
    ASSERT_EQ(responses.shown.size(), 1);
    EXPECT_TRUE(responses.shown[0].text.contains("NAMA       : RUDI"));
    EXPECT_TRUE(responses.shown[0].text.contains("BL/TH      : " + PlnPostpaidBill::instance().usageText));
    // The meter column comes from the METER label of the text, not from the record.
    EXPECT_EQ(panel.inquiryRow.rowStandMeter, "12");
}

/*
 * Sends bill inquiries through the window to a simulated gateway and follows the answer into the
 * state it leaves behind. A test first arranges the registry, Setting.ini or a scripted answer,
 * then calls inquire, and afterwards reads the recorded request, the window's kolektifExchange and
 * kolektifInquiryRow, the shared GatewayExchange and PlnPostpaidBill instances, and the recorded
 * dialogs. A scripted answer serves one request, so it has to be set before the inquiry it is
 * meant for; without one the simulator gives its regular answer for that customer and product.
 */
#include "KolektifExchangeFixture.h"
#include "support/ClosedPort.h"
#include "support/TimerDriving.h"

#include "platform/BusyPointer.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/PlnPostpaidBill.h"
#include "gateway/TelInstalmentInquiry.h"
#include "windows/frmResponseInquiry.h"

#include <QRegularExpression>

#include <optional>

namespace {
using KolektifInquiryTest = KolektifExchangeFixture;
}

// The customer number is passed with blanks around it, and the deciphered Payee shows that they
// are cut off before enciphering. TraceNo is 58 because the registry starts at 57 and an inquiry
// takes the next number.
TEST_F(KolektifInquiryTest, SendsElevenMembersInOrderWithPayeeAndPinEnciphered)
{
    window().kolektifExchange.pin.clear(); // a "Cek Tagihan" before any "Bayar"
    inquire(QStringLiteral("  512345678900 "));

    const QJsonObject request = gateway.lastRequest();
    EXPECT_EQ(request.value("method").toString(), "KavraGateway.presentmentInquiry");
    // Comparing whole lists checks the order too, and a missing or an additional member fails as
    // well.
    EXPECT_EQ(memberNames(request), (QStringList{"ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode",
                                        "Payee", "PIN", "MerchantType", "TerminalID", "MerchantID", "MACAddress"}));
    EXPECT_EQ(member(request, "ProcessingCode"), "730000");
    EXPECT_EQ(member(request, "TraceNo"), "58");
    EXPECT_EQ(member(request, "Version"), "1.2.9");
    EXPECT_EQ(member(request, "ProductCode"), "PLN");
    EXPECT_EQ(member(request, "TerminalID"), "12345678");
    EXPECT_EQ(plain(request, "Payee"), "512345678900");
    // A PIN that is not yet known is still sent as a member that deciphers to an empty text; it is
    // not left out.
    EXPECT_EQ(plain(request, "PIN"), "");
    // The number must not travel readable. The pattern asks for 32 upper-case hex digits, that is
    // 16 bytes for a payee of 12 characters.
    EXPECT_NE(member(request, "Payee"), "512345678900");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(member(request, "Payee")).hasMatch());
}

// The registry is read after the inquiries have returned. While a request is out its number is
// stored, as the trace number watch in KolektifPaymentTest.cpp shows; a finished inquiry gives it
// back, so two inquiries in a row both carry 58 and the registry still holds 57 with its leading
// blank.
TEST_F(KolektifInquiryTest, AnInquiryTakesTheNextTraceNumberButNeverStoresIt)
{
    inquire(QStringLiteral("512345678900"));
    inquire(QStringLiteral("512345678901"));
    const QJsonArray requests = gateway.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(member(requests[0].toObject(), "TraceNo"), "58");
    EXPECT_EQ(member(requests[1].toObject(), "TraceNo"), "58");
    EXPECT_EQ(traceInRegistry(), " 57");

    // The number wraps after 9999: the stored value becomes 0 and the request carries 0 + 1 = 1.
    // This restart stays in the registry even though the inquiry's own number does not.
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral("9999"));
    inquire(QStringLiteral("512345678900"));
    EXPECT_EQ(member(gateway.lastRequest(), "TraceNo"), "1");
    EXPECT_EQ(traceInRegistry(), "0");
}

TEST_F(KolektifInquiryTest, OneMonthElectricityBillIsCutAndShown)
{
    inquire(QStringLiteral("512345678900"));
    const KolektifExchange& kolektif = window().kolektifExchange;
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    ASSERT_EQ(kolektif.responseCode, 0);
    EXPECT_DOUBLE_EQ(bill.billCount, 1);
    // periodList is text, so this is a length in characters, not a number of months.
    EXPECT_EQ(window().kolektifInquiryRow.periodList.size(), 4);
    EXPECT_EQ(exchange.adminFee, 2500);
    // The amount to pay is the bill plus the fee. For this customer the row total is 164845, so
    // the bill is 162345 and the fee 2500.
    EXPECT_DOUBLE_EQ(exchange.amountToPay, exchange.billTotal.toDouble() + 2500);
    EXPECT_EQ(window().kolektifInquiryRow.rowAdmin, 2500);
    EXPECT_EQ(window().kolektifInquiryRow.rowTotal, qRound(exchange.amountToPay));
    EXPECT_EQ(window().kolektifInquiryRow.rowStandMeter, "00012000-00012150");
    EXPECT_TRUE(exchange.responseData.isEmpty()) << "the parser takes ResponseData over";
    EXPECT_TRUE(kolektif.responseText.contains("BL/TH      : " + window().kolektifInquiryRow.periodList));
    EXPECT_TRUE(kolektif.responseText.contains("Trace No   : 58"));
    EXPECT_FALSE(BusyPointer::isBusy());
}

// No answer is scripted: the customer number ending in 903 is what makes the simulator return four
// months instead of one.
TEST_F(KolektifInquiryTest, FourMonthElectricityBillIsCutMonthByMonth)
{
    inquire(QStringLiteral("512345678903"));
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    ASSERT_EQ(window().kolektifExchange.responseCode, 0);
    EXPECT_DOUBLE_EQ(bill.billCount, 4);
    // Four months give four commas, one for each month, where plain separators between them would
    // give three.
    EXPECT_EQ(window().kolektifInquiryRow.periodList.count(','), 4);
    double total = 0;
    // The month arrays are used from index 1 to billCount. The lower bound on the period rules out
    // a slot left at zero.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_GT(bill.billPeriod[k], 200000);
        total += bill.monthTotal[k];
    }
    // The months must add up to the total that the gateway sent, so an amount cut from a wrong
    // position shows up here even if it is still a number.
    EXPECT_DOUBLE_EQ(total, GatewayExchange::instance().billTotal.toDouble());
    EXPECT_EQ(GatewayExchange::instance().adminFee, 2500);
    EXPECT_EQ(window().kolektifInquiryRow.rowPenalty, 9000);
    // GatewayExchange keeps the fee of one month, while the row carries the fee of the whole bill:
    // 4 x 2500 = 10000.
    EXPECT_EQ(window().kolektifInquiryRow.rowAdmin, 10000);
}

// A telephone bill fills TelInstalmentInquiry instead of the electricity record. billTotal keeps
// its twelve digits with leading zeros, and it becomes a number only in the sum: 87340 + 2500 =
// 89840. The name is trimmed here because the field may carry padding, and the row gets no period
// for this product.
TEST_F(KolektifInquiryTest, TelephoneAnswerIsCutFromItsFixedPositions)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    const GatewayExchange& exchange = GatewayExchange::instance();
    ASSERT_EQ(window().kolektifExchange.responseCode, 0);
    EXPECT_EQ(TelInstalmentInquiry::instance().telCustomerName.trimmed(), "RUDI PENGUJI");
    EXPECT_EQ(exchange.billTotal, "000000087340");
    EXPECT_EQ(exchange.adminFee, 2500);
    EXPECT_DOUBLE_EQ(exchange.amountToPay, 89840);
    EXPECT_TRUE(window().kolektifExchange.responseText.startsWith("\r\nTELKOM POSTPAID\r\n"));
    EXPECT_TRUE(window().kolektifInquiryRow.rowPeriod.isEmpty());
}

TEST_F(KolektifInquiryTest, RefusalsAreToldAsTheirClassSays)
{
    struct Case
    {
        QJsonObject answer;
        qint32 responseCode;
        QString text;
        DialogButtons buttons;
        DialogIcon icon;
        // An empty optional means that the box has no time limit and waits for the operator; 2000
        // means that it confirms itself after two seconds.
        std::optional<int> autoConfirmMs;
    };
    // The second argument of catalogueAnswer names members to leave out of the regular answer.
    // Code 48 needs ResponseData left out, because with lines in it the response window would open
    // instead of a box. Code 7 and a missing code both end as 99 with the same text, while 61
    // keeps its number and asks with OK and Cancel.
    const QList<Case> cases = {
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 14}}), 14, "Nomor pelanggan tidak terdaftar", DialogButtons::Ok,
            DialogIcon::Information, 2000},
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"}), 48, "Tagihan Sudah Lunas",
            DialogButtons::Ok, DialogIcon::Information, 2000},
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}), 61, "Kode error tidak terdefinisi", DialogButtons::OkCancel,
            DialogIcon::None, std::nullopt},
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 7}}), 99, "Kode error tidak terdefinisi", DialogButtons::Ok,
            DialogIcon::Information, 2000},
        {GatewaySimulatorProcess::catalogueAnswer({}, {"ResponseCode"}), 99, "Kode error tidak terdefinisi", DialogButtons::Ok,
            DialogIcon::Information, 2000},
        {QJsonObject{{"kind", "http_error"}, {"status", 503}, {"reason", "Service Unavailable"}}, 99,
            "HTTP Error encountered. Code is 503 Description is Service Unavailable", DialogButtons::Ok, DialogIcon::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Scripted anew in each round, since the previous round has used up its answer.
        gateway.script("presentmentInquiry", c.answer);
        inquire(QStringLiteral("512345678900"));
        EXPECT_EQ(window().kolektifExchange.responseCode, c.responseCode);
        const DialogRecord& box = environment.dialogs.last();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.autoConfirmAfterMs, c.autoConfirmMs);
    }
}

// Setting.ini is rewritten between the two inquiries and the second one follows the new value, so
// the time-out is read again for each inquiry. It is given in seconds: 3 becomes 3000 ms. A text
// that is no number gives 0 ms, which is a set value and differs from the empty optional of a box
// without a limit.
TEST_F(KolektifInquiryTest, DetailRefusalWithoutLinesWaitsForTheInquiryTimeOut)
{
    environment.writeFile(QStringLiteral("Setting.ini"), "[inquiry]\r\ntimeout=3\r\n");
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 62}}, {"ResponseData"}));
    inquire(QStringLiteral("512345678900"));
    EXPECT_EQ(environment.dialogs.last().text, "Sukses");
    EXPECT_EQ(environment.dialogs.last().autoConfirmAfterMs, 3000);

    environment.writeFile(QStringLiteral("Setting.ini"), "[inquiry]\r\ntimeout=abc\r\n");
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"}));
    inquire(QStringLiteral("512345678900"));
    EXPECT_EQ(environment.dialogs.last().autoConfirmAfterMs, 0);
}

TEST_F(KolektifInquiryTest, DetailRefusalWithLinesShowsThemInTheResponseWindow)
{
    // Each bar in ResponseData becomes a line end, so "|A|B|" is shown as line end, A, line end,
    // B, line end.
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}, {"ResponseData", "|TAGIHAN SUDAH LUNAS|IDPEL 512345678900|"}}));
    // Counted before the inquiry, so that boxes from the set-up do not matter and only a new one
    // would fail the check.
    const int boxesBefore = environment.dialogs.boxes().size();
    inquire(QStringLiteral("512345678900"));
    EXPECT_EQ(window().kolektifExchange.responseCode, 48);
    EXPECT_EQ(window().kolektifExchange.responseText, "\r\nTAGIHAN SUDAH LUNAS\r\nIDPEL 512345678900\r\n");
    EXPECT_EQ(environment.dialogs.boxes().size(), boxesBefore) << "no message box: the response window showed the lines";
    EXPECT_FALSE(BusyPointer::isBusy());

    // One run of 1001 characters without a bar is not shown but ends on the failure path. This
    // fixes a length that fails, not the longest one that is accepted.
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}, {"ResponseData", QString(1001, 'x')}}));
    inquire(QStringLiteral("512345678900"));
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
}

TEST_F(KolektifInquiryTest, MalformedElectricityRecordsGoToTheErrorLogAndRecordNothing)
{
    // The first record has 17 + 1 + 700 = 718 characters with a 5 in the 18th place. The second
    // has a 1 there and, after 17 + 1 + 154 = 172 characters, letters where the record otherwise
    // holds digits. Both must end in the error log message with the pointer released, not in a
    // half-filled bill left on a busy window.
    for (const QString& additional : {QString(17, '0') + "5" + QString(700, '0'), QString(17, '0') + "1" + QString(154, '0') + "ABCDEF"}) {
        gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", additional}}));
        inquire(QStringLiteral("512345678900"));
        EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
        EXPECT_FALSE(BusyPointer::isBusy());
    }
}

TEST_F(KolektifInquiryTest, ClosedGatewayGives12029AndTheErrorLog)
{
    // The port is read from the registry when a request is made, so writing a port on which
    // nothing listens is enough to make the connection fail.
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(closedLocalPort()));
    inquire(QStringLiteral("512345678900"));
    const QStringList texts = environment.dialogs.texts();
    // Stops the test before the index below could run out of the list. Two boxes are expected in
    // this order: first the connection text for the operator, then the note about the error log.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[texts.size() - 2],
        "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12029 ( koneksi putus )..");
    EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(window().kolektifExchange.responseCode, 99);
    EXPECT_EQ(window().kolektifExchange.transportErrorCode, "12029");
}

TEST_F(KolektifInquiryTest, BatalInTheResponseWindowCancelsTheRun)
{
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("5"));
    // The response window is modal and inquire does not return while it is open, so the press has
    // to be armed beforehand.
    WhenModalShown<frmResponseInquiry> pressBatal([](frmResponseInquiry& response) { response.cmdBatal_Click(); });
    // Cleared first, so that a true afterwards can only come from this inquiry. acted() shows that
    // the window really appeared.
    window().statusBatalInq = false;
    inquire(QStringLiteral("512345678900"));
    EXPECT_TRUE(pressBatal.acted());
    EXPECT_TRUE(window().statusBatalInq);
}

// A code of the wrong type is handled differently from a missing or unknown one: all of them leave
// 99, but this one is told through the error log and not as "Kode error tidak terdefinisi".
TEST_F(KolektifInquiryTest, AMistypedCodeIsAFailureAndLeaves99)
{
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "OK"}}));
    inquire(QStringLiteral("512345678900"));
    EXPECT_EQ(window().kolektifExchange.responseCode, 99);
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(KolektifInquiryTest, AnAnswerWithoutItsBillLeavesNothingOfThePreviousCustomer)
{
    inquire(QStringLiteral("512345678900"));
    // These two checks make sure that the first customer left real values behind; without them the
    // empty row below would prove nothing.
    ASSERT_EQ(window().kolektifInquiryRow.rowTotal, 164845);
    ASSERT_EQ(window().kolektifInquiryRow.rowName, " BUDI UJICOBA");

    // The answer still says success with code 0, so only the emptied bill data can clear the row.
    // A leftover amount would be charged to the second customer.
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", ""}, {"ResponseData", ""}}));
    inquire(QStringLiteral("512345678901"));
    const KolektifInquiryRow& row = window().kolektifInquiryRow;
    EXPECT_EQ(window().kolektifExchange.responseCode, 0);
    EXPECT_EQ(row.rowName, "");
    EXPECT_EQ(row.rowPeriod, "");
    EXPECT_EQ(row.rowStandMeter, "");
    EXPECT_EQ(row.rowTotal, 0);
    EXPECT_EQ(row.rowAdmin, 0);
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 0);
}

// The operator sees the hourglass from the request until the answer has been told, and the arrow
// once the inquiry is over, whatever the answer was: a box that waits for the operator after a
// failed answer must not leave the window busy.
TEST_F(KolektifInquiryTest, TheHourglassLastsUntilTheAnswerIsToldWhateverItIs)
{
    const QList<QJsonObject> answers = {
        QJsonObject{{"kind", "http_error"}, {"status", 503}, {"reason", "Service Unavailable"}},
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 14}}),
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}),
        GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "OK"}}),
    };
    QList<bool> busyWhileTold;
    // Runs while a box is being told, which is the moment that matters; after inquire returns the
    // pointer is already the arrow again.
    environment.dialogs.onBox = [&](const DialogRecord&) { busyWhileTold << BusyPointer::isBusy(); };
    for (const QJsonObject& answer : answers) {
        SCOPED_TRACE(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
        busyWhileTold.clear();
        gateway.script("presentmentInquiry", answer);
        inquire(QStringLiteral("512345678900"));
        // An empty list contains no false either, so without this check a round that told nothing
        // would pass.
        ASSERT_FALSE(busyWhileTold.isEmpty());
        EXPECT_FALSE(busyWhileTold.contains(false));
        EXPECT_FALSE(BusyPointer::isBusy());
    }
    // The handler holds a reference to the local list and must be gone before that list is
    // destroyed.
    environment.dialogs.onBox = {};
}

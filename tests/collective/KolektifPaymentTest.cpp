/*
 * Pays inquired bills against the simulator and checks the request, the log and detail rows, the
 * stored trace number, the receipt and what the operator is told. A payment reuses the number and
 * time of its inquiry, writes its log row before it sends, and updates that row from the outcome.
 * A refusal gives the number back, while an unknown outcome keeps it in use and is not called
 * failed. sendBillPaymentKolektif needs an inquiry before it; inquireAndPay does both steps.
 */
#include "KolektifExchangeFixture.h"
#include "support/ClosedPort.h"
#include "support/TraceNumberWatch.h"

#include "platform/BusyPointer.h"
#include "core/KavraError.h"
#include "gateway/DepositBalance.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "gateway/PlnPostpaidBill.h"

namespace {

using KolektifPaymentTest = KolektifExchangeFixture;

// The fixture's clock stands still at this second, so repeated payments in one test carry the same
// time.
const QString kTimeKey = QStringLiteral("2026-01-15 10:30:00");

// Returns the method names of all given requests in their order, inquiries included, so that a
// test can check both what was sent and what was not.
QStringList paymentRequests(const QJsonArray& requests)
{
    QStringList methods;
    for (const auto& r : requests)
        methods << r.toObject().value("method").toString();
    return methods;
}

} // namespace

TEST_F(KolektifPaymentTest, ElectricityPaymentSendsSixteenMembersAndRecordsTheSuccess)
{
    inquireAndPay(QStringLiteral("512345678900"));
    const KolektifExchange& kolektif = window().kolektifExchange;
    const GatewayExchange& exchange = GatewayExchange::instance();
    const QJsonObject inquiry = gateway.requests().at(0).toObject();
    const QJsonObject payment = gateway.lastRequest();

    EXPECT_EQ(payment.value("method").toString(), "KavraGateway.paymentRequest");
    EXPECT_EQ(memberNames(payment), (QStringList{"ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode", "Payee",
                                        "PIN", "MerchantType", "TerminalID", "MerchantID", "NetworkIID", "Amount", "BillAmount",
                                        "RefAdditionalData", "MACAddress", "MSISDN"}));
    // The amount is sent as whole digits without decimals. For this customer it is 162345 + 2500 =
    // 164845.
    const QString amount = QString::number(qRound64(exchange.amountToPay));
    EXPECT_EQ(plain(payment, "Amount"), amount);
    EXPECT_EQ(plain(payment, "BillAmount"), amount);
    EXPECT_EQ(plain(payment, "PIN"), "123456");
    EXPECT_EQ(plain(payment, "Payee"), "512345678900");
    EXPECT_EQ(member(payment, "TraceNo"), member(inquiry, "TraceNo")) << "the payment reuses the re-inquiry's number";
    EXPECT_EQ(member(payment, "TransactionDateTime"), member(inquiry, "TransactionDateTime"));
    EXPECT_EQ(member(payment, "RefAdditionalData").size(), 172 + 112);
    EXPECT_EQ(member(payment, "NetworkIID"), "0");
    EXPECT_EQ(member(payment, "MSISDN"), "");

    EXPECT_EQ(kolektif.paymentResponseCode, 0);
    // A paid number stays stored, so the next inquiry takes 59.
    EXPECT_EQ(traceInRegistry(), " 58");
    EXPECT_EQ(receipts, QList<KolektifReceipt>{KolektifReceipt::PlnPayment});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(exchange.productCode, "PLN") << "the run keeps its product whatever the list's filter";
    EXPECT_EQ(environment.dialogs.last().text, "Transaksi Sukses. Terima Kasih");
    EXPECT_EQ(environment.dialogs.last().autoConfirmAfterMs, 2000);

    // The values are checked by position, so a column added to the table or moved in it breaks the
    // indices below.
    const QStringList log = row("SELECT * FROM tblTransactionLog");
    ASSERT_EQ(log.size(), 15);
    EXPECT_EQ(log[0], "58");
    EXPECT_EQ(log[1], kTimeKey);
    EXPECT_EQ(log[2], "Payment");
    EXPECT_EQ(log[3], "PLN");
    EXPECT_EQ(log[4], amount);
    EXPECT_EQ(log[5], PlnPostpaidBill::instance().serviceInfo);
    EXPECT_EQ(log[6], "none");
    EXPECT_EQ(log[7], kolektif.serialNo);
    EXPECT_EQ(log[8], kolektif.referenceNo);
    EXPECT_EQ(log[9], "512345678900");
    EXPECT_EQ(log[10], "Sukses");
    EXPECT_EQ(log[11], "") << "the first transaction of the run has no deposit before";
    EXPECT_EQ(log[12], DepositBalance::instance().balanceAfter);
    // Needed beside the comparison above, which would also hold if both balances were empty.
    EXPECT_FALSE(log[12].isEmpty());
    EXPECT_EQ(log[13], "STAFF01");
    EXPECT_EQ(log[14], "12345678");

    const QStringList detail = row("SELECT * FROM tblAddDataTrxPLN");
    ASSERT_EQ(detail.size(), 12);
    EXPECT_EQ(detail[0], "58");
    EXPECT_EQ(detail[2], PlnPostpaidBill::instance().customerName);
    EXPECT_EQ(detail[3], kolektif.referenceNo);
    EXPECT_EQ(detail[4], kolektif.serialNo);
    EXPECT_EQ(detail[9], "2500");
    EXPECT_EQ(detail[11], amount);
}

TEST_F(KolektifPaymentTest, TelephonePaymentKeepsTheReceiptTextAndBank)
{
    inquireAndPay(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 0);
    EXPECT_EQ(receipts, QList<KolektifReceipt>{KolektifReceipt::Pesan});
    // The amount is the bill of 87340 plus the fee of 2500. For this product the fee itself is
    // found in No_Tujuan.
    const QStringList log = row("SELECT amount, No_Tujuan, status FROM tblTransactionLog");
    EXPECT_EQ(log, (QStringList{"89840", "2500", "Sukses"}));
    const QStringList detail = row("SELECT * FROM tblAddDataTrxSYB");
    ASSERT_EQ(detail.size(), 7);
    EXPECT_EQ(detail[2], "TEL");
    EXPECT_EQ(detail[3], "0215551234");
    EXPECT_TRUE(detail[5].startsWith("0004TELKOM STRUK PEMBAYARAN|")) << "four body lines after the header";
    EXPECT_EQ(detail[6], "BRI");
}

TEST_F(KolektifPaymentTest, RefusedPaymentsAreLoggedGagalAndKeepTheTraceNumber)
{
    struct Case
    {
        int code;
        QString text;
        DialogButtons buttons;
        std::optional<int> autoConfirmMs;
    };
    // Codes with a known text get " Transaksi Gagal" added and confirm themselves after two
    // seconds; the others wait for OK or Cancel. Code 14 has its own text in an inquiry but not in
    // a payment, and 3 is turned into 99.
    const QList<Case> cases = {
        {48, "Tagihan Sudah Lunas Transaksi Gagal", DialogButtons::Ok, 2000},
        {62, "Sukses Transaksi Gagal", DialogButtons::Ok, 2000},
        {14, "Kode error tidak terdefinisi", DialogButtons::OkCancel, std::nullopt},
        {88, "Kode error tidak terdefinisi", DialogButtons::OkCancel, std::nullopt},
        {3, "Kode error tidak terdefinisi", DialogButtons::OkCancel, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", c.code}}));
        inquireAndPay(QStringLiteral("512345678900"));
        EXPECT_EQ(window().kolektifExchange.paymentResponseCode, c.code == 3 ? 99 : c.code);
        EXPECT_EQ(environment.dialogs.last().text, c.text);
        EXPECT_EQ(environment.dialogs.last().buttons, c.buttons);
        EXPECT_EQ(environment.dialogs.last().autoConfirmAfterMs, c.autoConfirmMs);
        // The payment carried 58 and the refusal puts the registry back to 57. That is why the
        // next round uses 58 again and five rows share that number at the end.
        EXPECT_EQ(traceInRegistry(), " 57");
        // row returns the first record of the result, so sorting by rowid downwards picks the
        // payment of this round. The refused row keeps the amount it asked for but gets no
        // reference number.
        EXPECT_EQ(row("SELECT status, amount, referenceNo FROM tblTransactionLog WHERE status <> 'Sukses' ORDER BY rowid DESC"),
            (QStringList{"Gagal", paymentAmountText(GatewayExchange::instance().amountToPay), "none"}));
        EXPECT_FALSE(BusyPointer::isBusy());
    }
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_EQ(row("SELECT COUNT(*) FROM tblTransactionLog WHERE LogID = '58'"), QStringList{"5"})
        << "each re-inquiry after a refusal takes the same trace number again";
}

TEST_F(KolektifPaymentTest, ClosedGatewayMarksTheRowGagal12029AndEndsTheRunWithTheWindowOpen)
{
    // The inquiry runs while the gateway can still be reached, and the port is changed afterwards,
    // so it is the payment that fails to connect.
    inquire(QStringLiteral("512345678900"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(closedLocalPort()));
    // Kept so that the checks after the payment look at the same window object.
    frmData* run = &window();
    run->sendBillPaymentKolektif(inquiredCustomer);

    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Gagal (12029)"});
    // Unlike a refusal, a failed connection does not give the number back, although the row is
    // marked failed.
    EXPECT_EQ(traceInRegistry(), " 58");
    EXPECT_EQ(run->kolektifExchange.paymentResultText, "Kode error : 12029 ( koneksi putus )..");
    const QStringList texts = environment.dialogs.texts();
    EXPECT_EQ(texts[texts.size() - 2],
        "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12029 ( koneksi putus )..");
    EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(run->kolektifExchange.paymentEndsRun);
    EXPECT_TRUE(frmData::isLoaded()) << "no window closes itself because a step failed";
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(GatewayExchange::instance().productCode, "PLN");
}

TEST_F(KolektifPaymentTest, SlowAnswerLeavesTheRowSedangProses12002)
{
    // Shortens the waiting time for all requests before the first one is made. Only the payment's
    // answer is held back for longer, so the inquiry still succeeds and the payment alone runs
    // into 12002.
    GatewayTimeouts::setDefaults(GatewayTimeouts{1000, 250, 250});
    gateway.script("paymentRequest", QJsonObject{{"kind", "catalogue"}, {"delay", 2.5}});
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Sedang Proses (12002)"});
    // Never told to try again: the gateway may have paid.
    EXPECT_EQ(environment.dialogs.texts().at(environment.dialogs.texts().size() - 2),
        BillRequests::paymentOutcomeUnknownText("512345678900", "Kode error : 12002 ( koneksi timeout ).."));
}

TEST_F(KolektifPaymentTest, AnAnswerLostAfterTheRequestLeftLeavesTheRowSedangProses12030)
{
    // Four ways to lose an answer: the connection closes, the answer breaks off partway, it breaks
    // off with nothing kept, or the XML ends in the middle of a structure. The request has left in
    // all of them, so they must share one outcome, 12030.
    const QList<QJsonObject> lostAnswers = {
        QJsonObject{{"kind", "close"}},
        QJsonObject{{"kind", "cut"}},
        QJsonObject{{"kind", "cut"}, {"keep", 0}},
        QJsonObject{{"kind", "raw"}, {"body", "<?xml version='1.0'?><methodResponse><params><param><value><struct><member>"}},
    };
    for (const QJsonObject& answer : lostAnswers) {
        SCOPED_TRACE(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
        frmData* run = &window();
        // Given again in each round, so that a case does not depend on what the previous ended run
        // left in the field.
        run->kolektifExchange.pin = GatewaySimulatorProcess::testPin();
        gateway.script("paymentRequest", answer);
        // Emptied so that the last two texts are certain to come from this round.
        environment.dialogs.clear();
        inquireAndPay(QStringLiteral("512345678900"));
        EXPECT_TRUE(run->kolektifExchange.paymentEndsRun);
        EXPECT_TRUE(frmData::isLoaded()) << "the run ends; the window stays";
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog ORDER BY rowid DESC"), QStringList{"Sedang Proses (12030)"})
            << "the gateway may have settled it: never Gagal";
        EXPECT_EQ(run->kolektifExchange.paymentResultText, "Kode error : 12030 ( jawaban terputus )..");
        const QStringList texts = environment.dialogs.texts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[texts.size() - 2],
            BillRequests::paymentOutcomeUnknownText("512345678900", "Kode error : 12030 ( jawaban terputus ).."));
        EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat"));
        EXPECT_TRUE(receipts.isEmpty());
    }
}

TEST_F(KolektifPaymentTest, AnAnswerEchoingNeitherTraceNorCustomerIsNotThisPaymentsAnswer)
{
    // The payment carries 58 and 512345678900, and the answer returns 9 and 999, so nothing ties
    // the two together. Its success code must then count for nothing: no receipt, no refresh, no
    // new balance and no serial number.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"TraceNo", "9"}, {"Payee", "999"}}));
    const QString balanceBefore = DepositBalance::instance().balanceAfter;
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_EQ(environment.dialogs.last().text,
        BillRequests::paymentOutcomeUnknownText("512345678900", "Jawaban server bukan jawaban pembayaran ini."));
    EXPECT_FALSE(environment.dialogs.texts().contains("Transaksi Sukses. Terima Kasih"));
    EXPECT_TRUE(window().kolektifExchange.paymentEndsRun);
    EXPECT_TRUE(frmData::isLoaded()) << "the run ends; the window stays";
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"none"})
        << "the outcome is unknown: the row stays as it was before any answer";
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(traceInRegistry(), " 58") << "the gateway may have carried the payment out: its number is not used again";
    EXPECT_EQ(DepositBalance::instance().balanceAfter, balanceBefore);
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 99);
    EXPECT_TRUE(window().kolektifExchange.serialNo.isEmpty());

    // One echoed member is enough.
    window().Timer1->stop();
    // The second attempt starts with the PIN again, since the first one ended the run.
    window().kolektifExchange.pin = GatewaySimulatorProcess::testPin();
    // Only the trace number is wrong here. The regular answer still carries the right customer,
    // and that match is accepted as this payment's answer.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"TraceNo", "9"}}));
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_FALSE(window().kolektifExchange.paymentEndsRun);
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 0);
}

TEST_F(KolektifPaymentTest, AStatusFailureIsReadAsNoAnswer)
{
    // The gateway did reply, but with a fault instead of a result. The fault text is told first
    // and the response code becomes 99. The row says "Gagal" without a transport number, unlike
    // the lost answers above.
    gateway.script("paymentRequest", QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "Too many parameters"}});
    inquireAndPay(QStringLiteral("512345678900"));
    const QStringList texts = environment.dialogs.texts();
    EXPECT_TRUE(texts.contains("Server returned a fault. Code is 4 Description is Too many parameters"));
    EXPECT_EQ(texts.last(), "Kode error tidak terdefinisi");
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Gagal"});
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 99);
}

TEST_F(KolektifPaymentTest, AnAnswerWithoutItsMembersNeverKeepsThePreviousCustomersValues)
{
    inquireAndPay(QStringLiteral("512345678900"));
    const QString firstSerial = window().kolektifExchange.serialNo;
    // The first payment must have left a serial number, otherwise the empty one checked below
    // would prove nothing.
    ASSERT_FALSE(firstSerial.isEmpty());
    // The answer is a success without these four members. The serial number has to become empty,
    // while the balance after the transaction stays at the last known value.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({}, {"SerialNo", "Message", "BankName", "TerminalBalance"}));
    const QString balanceAfterFirst = DepositBalance::instance().balanceAfter;
    inquireAndPay(QStringLiteral("512345678901"));
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 0);
    EXPECT_TRUE(window().kolektifExchange.serialNo.isEmpty());
    EXPECT_EQ(row("SELECT VoucherSN, Deposit_Sebelum_Trx, Deposit_Setelah_Trx FROM tblTransactionLog WHERE customer_ID = ?",
                  {"512345678901"}),
        (QStringList{"", "", balanceAfterFirst}))
        << "without TerminalBalance the deposits stay those of the previous transaction";
}

TEST_F(KolektifPaymentTest, NoPaymentIsSentWithoutItsLogRow)
{
    inquire(QStringLiteral("512345678900"));
    // Makes the next database operation fail. It is armed after the inquiry so that it hits the
    // payment's attempt to write its log row.
    failDatabaseOperationAt(1);
    window().sendBillPaymentKolektif(inquiredCustomer);
    // Switched off before the checks, because they read the database themselves.
    failDatabaseOperationAt(0);
    // The list still contains the inquiry, so the check looks for the payment's method and not for
    // an empty list.
    EXPECT_FALSE(paymentRequests(gateway.requests()).contains("KavraGateway.paymentRequest"));
    const QStringList texts = environment.dialogs.texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[texts.size() - 2].endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(texts.last().startsWith("Pembayaran ID Pelanggan 512345678900 tidak dikirim: catatan transaksi tidak dapat ditulis ("))
        << texts.last().toStdString();
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 99);
    EXPECT_TRUE(row("SELECT status FROM tblTransactionLog").isEmpty());
}

TEST_F(KolektifPaymentTest, AWrongPinIsRefusedByTheGateway)
{
    window().kolektifExchange.pin = QStringLiteral("000000");
    inquire(QStringLiteral("512345678900"));
    ASSERT_EQ(window().kolektifExchange.responseCode, 40) << "the simulator checks a PIN that is given";
    // A wrong PIN already stops the inquiry with 40, and then there is no bill to pay. Clearing it
    // lets the inquiry through, and setting the wrong one afterwards brings the refusal to the
    // payment itself.
    window().kolektifExchange.pin.clear();
    inquire(QStringLiteral("512345678900"));
    window().kolektifExchange.pin = QStringLiteral("000000");
    window().sendBillPaymentKolektif(inquiredCustomer);
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 40);
    EXPECT_EQ(environment.dialogs.last().text, "PIN salah Transaksi Gagal");
}

TEST_F(KolektifPaymentTest, AMistypedAnswerMemberGoesToTheFailurePathNotToSukses)
{
    // A code that is no number cannot say what the gateway did: the outcome is unknown.
    struct Case
    {
        QJsonObject answer;
        QString status;
        // Compared with the end of the last message, since the text before it differs from case to
        // case.
        QString told;
    };
    // An unreadable code leaves the row at "none", as the outcome is unknown. A readable success
    // code with a balance that is an array takes the error log path and marks the row "Gagal".
    const QList<Case> cases = {
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "OK"}}), "none", "Jawaban server tidak dapat dibaca."},
        {GatewaySimulatorProcess::catalogueAnswer({{"TerminalBalance", QJsonArray{1, 2}}}), "Gagal",
            "errorLog.txt, Error log telah dibuat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.answer).toJson(QJsonDocument::Compact).toStdString());
        gateway.script("paymentRequest", c.answer);
        inquireAndPay(QStringLiteral("512345678900"));
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog ORDER BY rowid DESC"), QStringList{c.status});
        EXPECT_TRUE(environment.dialogs.last().text.endsWith(c.told)) << environment.dialogs.last().text.toStdString();
        EXPECT_TRUE(receipts.isEmpty());
        EXPECT_TRUE(window().kolektifExchange.paymentEndsRun);
        EXPECT_TRUE(frmData::isLoaded()) << "the run ends; the window stays";
    }
}

TEST_F(KolektifPaymentTest, AFailingListRefreshIsToldButTheSaleStaysAndTheRunGoesOn)
{
    refreshMainTransactions = [] {
        // Stands for a refresh that overwrites the shared product code with the list's filter
        // before it fails. The check at the end shows that the run's "PLN" is put back even when
        // the refresh throws.
        GatewayExchange::instance().productCode = QStringLiteral("TOPUP-FILTER");
        throw KavraError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    };
    inquireAndPay(QStringLiteral("512345678900"));
    const QStringList texts = environment.dialogs.texts();
    EXPECT_TRUE(texts[texts.size() - 2].endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(texts.last(), "Transaksi Sukses. Terima Kasih");
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Sukses"});
    EXPECT_TRUE(frmData::isLoaded());
    EXPECT_FALSE(window().kolektifExchange.paymentEndsRun);
    EXPECT_EQ(GatewayExchange::instance().productCode, "PLN");
}

// A refused payment leaves its number to the next inquiry, so the next payment of the same
// customer in the same second carries the same number and time: each payment's outcome still
// reaches its own log and detail rows only.
TEST_F(KolektifPaymentTest, APaymentOfTheSameSecondAndNumberNeverRewritesAnEarlierRow)
{
    // The script covers the first payment alone; the second gets the regular answer and succeeds.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}));
    inquireAndPay(QStringLiteral("512345678900"));
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_EQ(window().kolektifExchange.paymentResponseCode, 0);
    // Joins the rows into one text in insertion order, because row would otherwise return only the
    // first of them.
    EXPECT_EQ(row("SELECT group_concat(LogID || ' ' || Tanggal_Transaksi || ' ' || status, '|') FROM "
                  "(SELECT * FROM tblTransactionLog ORDER BY rowid)"),
        QStringList{"58 " + kTimeKey + " Gagal|58 " + kTimeKey + " Sukses"});
    EXPECT_EQ(row("SELECT referenceNo, VoucherSN, amount FROM tblTransactionLog ORDER BY rowid"),
        (QStringList{"none", "none", paymentAmountText(GatewayExchange::instance().amountToPay)}))
        << "the refused payment keeps nothing of the paid one, only the amount its own request carried";
    // The detail row of the refused payment keeps its zeros; the count below shows that exactly
    // one detail row received a reference.
    EXPECT_EQ(row("SELECT BillRef, SRRN, Total FROM tblAddDataTrxPLN ORDER BY rowid"), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(row("SELECT count(*) FROM tblAddDataTrxPLN WHERE SRRN <> '0'"), QStringList{"1"});
}

// What a client that ends while the gateway holds an answer leaves stored: the number the request
// carries, so no later request carries it again. Only a refusal gives it back.
TEST_F(KolektifPaymentTest, TheInquirysNumberIsStoredWhileTheInquiryAndItsPaymentAreOut)
{
    // Created before the first request, as it notes the registry value at the moment a request
    // arrives. Requests are counted from 1: inquiry 1 and payment 2, then inquiry 3 and payment 4.
    TraceNumberWatch watch(environment.registry, gateway);
    inquireAndPay(QStringLiteral("512345678900"));
    EXPECT_EQ(paymentRequests(gateway.requests()),
        (QStringList{"KavraGateway.presentmentInquiry", "KavraGateway.paymentRequest"}));
    EXPECT_EQ(watch.storedWhenRequestArrived(1), " 58");
    EXPECT_EQ(watch.storedWhenRequestArrived(2), " 58");
    EXPECT_EQ(traceInRegistry(), " 58");

    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}));
    inquireAndPay(QStringLiteral("512345678901"));
    // The first payment used up 58, so the second customer's inquiry and payment are both out
    // under 59 until the refusal sets the registry back to 58.
    EXPECT_EQ(watch.storedWhenRequestArrived(3), " 59");
    EXPECT_EQ(watch.storedWhenRequestArrived(4), " 59");
    EXPECT_EQ(traceInRegistry(), " 58") << "the refused payment leaves its number to the next inquiry";

    // A payment whose number cannot be stored is not sent.
    inquire(QStringLiteral("512345678901"));
    // Blocked after the inquiry, which has given its number back by then, so it is the payment
    // that fails to store it.
    watch.setWritable(false);
    window().sendBillPaymentKolektif(inquiredCustomer);
    // Two full runs made four requests and the last inquiry is the fifth, so no payment followed
    // it. The log also stays at two rows: the number must be stored before a row is written.
    EXPECT_EQ(gateway.requests().size(), 5);
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog"), QStringList{"2"});
}

/*
 * Pays inquired bills and reads back the log row, the product's detail row, the trace number and
 * the dialogs. A payment first writes its log row, then sends the request, then enters the result
 * in that row, so an interrupted payment still leaves a trace. A refusal by the gateway gives the
 * trace number back, while an unknown outcome keeps it, since the gateway may know the payment
 * under it. The last tests check how a postpaid answer's months are read and how they decide
 * whether an earlier bill was paid.
 */
#include "BillPanelFixture.h"

#include "gateway/BillPaymentLog.h"
#include "receipts/MainReceiptRecords.h"
#include "gateway/PlnPostpaidBill.h"
#include "support/ClosedPort.h"

namespace {

using BillPanelPaymentLogTest = BillPanelFixture;

// Lists the methods in the order of the recorded requests, so a test can tell that a call was not
// made.
QStringList methods(const QJsonArray& requests)
{
    QStringList names;
    for (const auto& request : requests)
        names << request.toObject().value("method").toString();
    return names;
}

} // namespace

TEST_F(BillPanelPaymentLogTest, PostpaidRowsCarryTheResultGraveAccentsAndTheMonthsLeft)
{
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    ASSERT_EQ(errnumber, 0);
    // The detail row is written from this shared record, so changing it between inquiry and
    // payment puts awkward values into the row: a name with apostrophes and three months
    // outstanding.
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.customerName = QStringLiteral("O'CONTOH D'UJICOBA");
    bill.outstandingMonths = 3;
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    panel.sendBillPayment(inquiredCustomer);
    ASSERT_EQ(errnumber2, 0) << errmsg2.toStdString();

    // Format 'f' with no decimals is needed because the default turns larger amounts into exponent
    // form, which would not match the stored text.
    const QString amount = QString::number(GatewayExchange::instance().amountToPay, 'f', 0);
    // LogID is the trace number of the exchange. The blanks at the end of No_Tujuan are stored as
    // they came.
    EXPECT_EQ(row("SELECT LogID, Type_Transaksi, ProductID, amount, No_Tujuan, referenceNo, status, StaffID, TerminalID "
                  "FROM tblTransactionLog"),
        (QStringList{"58", "Payment", "PLN", amount, "INFO PLN 123   ", panel.exchange.referenceNo, "Sukses", "STAFF01",
            "12345678"}));
    const QStringList detail = row("SELECT LogID, Nama, SRRN, Periode, admFee, Total FROM tblAddDataTrxPLN");
    ASSERT_EQ(detail.size(), 6);
    EXPECT_EQ(detail[0], "58");
    EXPECT_EQ(detail[1], "O`CONTOH D`UJICOBA");
    EXPECT_EQ(detail[2], panel.exchange.serialNo);
    // Three months were outstanding and this bill pays one of them, so 2 are left.
    EXPECT_TRUE(detail[3].endsWith("; 2")) << detail[3].toStdString();
    EXPECT_EQ(detail[4], "2500");
    EXPECT_EQ(detail[5], amount);
    EXPECT_EQ(receipts, QList<BillReceipt>{BillReceipt::Postpaid});
}

// The products are paid one after another into the same database, so each case has its own
// customer id to find its rows by. SUF and ADR even share a detail table.
TEST_F(BillPanelPaymentLogTest, EachProductWritesItsOwnDetailTable)
{
    struct Case
    {
        const char* product;
        const char* customer;
        QString table;
        // For these products the log's No_Tujuan does not hold a destination text; for DEV, NPLN,
        // SUF and ADR the value equals the fee that the parser tests expect.
        QString noTujuan;
        BillReceipt receipt;
    };
    const QList<Case> cases = {
        {"DEV", "0215551234", "tblAddDataTrxPGN", "2500", BillReceipt::Pgn},
        {"WOM", "0215551235", "tblAddDataTrxSYB", "2500", BillReceipt::TelWomOto},
        {"NPLN", "0215551236", "tblAddDataTrxNPLN", "2500", BillReceipt::Npln},
        {"SUF", "0215551237", "tblAddDataTrxMULTIBILL", "0", BillReceipt::Suf},
        {"ADR", "0215551238", "tblAddDataTrxMULTIBILL", "2500", BillReceipt::Adr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        receipts.clear();
        inquireAndPay(QString::fromLatin1(c.customer), QString::fromLatin1(c.product));
        // A failed inquiry would only end the helper above, so the row and receipt checks below
        // are what prove that a payment took place.
        ASSERT_EQ(errnumber2, 0) << errmsg2.toStdString();
        const QString customer = QString::fromLatin1(c.customer);
        EXPECT_EQ(row("SELECT No_Tujuan, status FROM tblTransactionLog WHERE customer_ID = ?", {customer}),
            (QStringList{c.noTujuan, "Sukses"}));
        const QString message = MainReceiptRecords::window().messageReceipt.message;
        // Checked before the comparison with the table, since two empty texts would also be equal.
        EXPECT_FALSE(message.isEmpty());
        const QString sql = "SELECT referenceNo, messageTrx FROM " + c.table + " WHERE customer_ID = ?";
        EXPECT_EQ(row(sql, {customer}), (QStringList{panel.exchange.referenceNo, message}));
        EXPECT_EQ(receipts, QList<BillReceipt>{c.receipt});
    }
    EXPECT_EQ(row("SELECT messageTrx2 FROM tblAddDataTrxMULTIBILL WHERE customer_ID = ?", {"0215551237"}),
        QStringList{"BRI"});
    // WOM is the only case that writes to this table, so no customer id is needed to pick the row.
    EXPECT_EQ(row("SELECT productCode FROM tblAddDataTrxSYB"), QStringList{"WOM"});
}

TEST_F(BillPanelPaymentLogTest, AFailedPaymentKeepsThePlaceholders)
{
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}));
    inquireAndPay(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    // The row keeps the amount its request carried, from its insert on.
    EXPECT_EQ(row("SELECT status, amount, referenceNo FROM tblTransactionLog"),
        (QStringList{"Gagal", paymentAmountText(GatewayExchange::instance().amountToPay), "none"}));
    // The detail row is written with "0" in these ten columns, and a refused payment never
    // replaces them.
    EXPECT_EQ(row("SELECT Nama, BillRef, SRRN, NonSubsidi, TarifDaya, Periode, Meter, admFee, Tagihan, Total "
                  "FROM tblAddDataTrxPLN"),
        QStringList(10, "0"));
    // A refused payment leaves its number to the next inquiry.
    EXPECT_EQ(traceInRegistry(), " 57");
}

// If the log row cannot be written, the request must not leave: a payment made without a row could
// not be traced afterwards.
TEST_F(BillPanelPaymentLogTest, ARefusedLogInsertSendsNothing)
{
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    // Armed after the inquiry, so that the first database operation it meets is the payment's log
    // insert.
    failDatabaseOperationAt(1);
    panel.sendBillPayment(inquiredCustomer);
    // Switched off again so that later database work succeeds.
    failDatabaseOperationAt(0);
    EXPECT_FALSE(methods(gateway.requests()).contains("KavraGateway.paymentRequest"));
    EXPECT_TRUE(environment.dialogs.texts().last().startsWith(
        "Pembayaran ID Pelanggan 512345678900 tidak dikirim: catatan transaksi tidak dapat ditulis ("));
    EXPECT_EQ(errnumber2, 99);
    EXPECT_TRUE(row("SELECT status FROM tblTransactionLog").isEmpty());
    // Nothing was sent, so the number the inquiry had taken is free again, as after a refusal.
    EXPECT_EQ(traceInRegistry(), " 57");
}

TEST_F(BillPanelPaymentLogTest, AnAnswerThatEchoesNeitherPayeeNorTraceIsNotThisPayments)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    // Both echoes are wrong here. Either one alone would tie the answer to this payment, as the
    // second payment below shows with a wrong payee and the right trace number.
    gateway.script("paymentRequest",
        GatewaySimulatorProcess::catalogueAnswer({{"Payee", "0999999999"}, {"TraceNo", "4321"}}));
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    environment.dialogs.clear();
    panel.sendBillPayment(inquiredCustomer);
    EXPECT_EQ(errnumber2, 99);
    // The row keeps the status it was inserted with: neither success nor failure may be claimed
    // from somebody else's answer.
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"none"});
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_EQ(environment.dialogs.texts(),
        QStringList{BillRequests::paymentOutcomeUnknownText("0215551234", "Jawaban server bukan jawaban pembayaran ini.")})
        << "the outcome is unknown: never told to try again";

    // One matching echo is enough.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"Payee", "0999999999"}}));
    inquireAndPay(QStringLiteral("0215551235"), QStringLiteral("TEL"));
    EXPECT_EQ(errnumber2, 0);

    // The inquiry too: another customer's bill is never shown as this one's.
    responses.shown.clear();
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::catalogueAnswer({{"Payee", "0999999999"}, {"TraceNo", "4321"}}));
    inquire(QStringLiteral("0215551236"), QStringLiteral("TEL"));
    EXPECT_EQ(errnumber, 99);
    EXPECT_TRUE(responses.shown.isEmpty());
    // The stored record is emptied as well, so a payment after this cannot pick up the other
    // customer's data.
    EXPECT_TRUE(GatewayExchange::instance().inquiryAdditionalData.isEmpty());
}

TEST_F(BillPanelPaymentLogTest, TransportFailuresAreLoggedWithTheirStatusAndTheTraceNumberStays)
{
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    // The connection drops after the request has been sent, so the payment may have gone through.
    // The row says it is in progress, with the error code in brackets, and number 58 is not used
    // again.
    gateway.script("paymentRequest", QJsonObject{{"kind", "close"}});
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    panel.sendBillPayment(inquiredCustomer);
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {"0215551234"}),
        QStringList{"Sedang Proses (12030)"});
    EXPECT_EQ(traceInRegistry(), " 58");
    // The list of today's transactions is refreshed after a failure too, so the unsettled row can
    // be seen.
    EXPECT_EQ(todayLists, 1);

    inquire(QStringLiteral("0215551235"), QStringLiteral("TEL"));
    // The port is changed after the inquiry, so only the payment finds nobody listening.
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(closedLocalPort()));
    environment.dialogs.clear();
    panel.sendBillPayment(inquiredCustomer);
    // Without a connection the request cannot have reached the gateway, so the row says failed and
    // not in progress. The number is kept all the same: 59, one after the 58 of the payment
    // before.
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {"0215551235"}),
        QStringList{"Gagal (12029)"});
    EXPECT_EQ(errmsg2, "Kode error : 12029 ( koneksi putus )..");
    EXPECT_TRUE(environment.dialogs.texts().first().contains("Kode error : 12029 ( koneksi putus ).."));
    EXPECT_EQ(traceInRegistry(), " 59");
}

TEST_F(BillPanelPaymentLogTest, TimedOutCallsAreToldAndAPaymentStaysUnderWayWithItsTraceNumber)
{
    PanelCallTimeouts& timeouts = PanelCallTimeouts::table();
    // The receive limit is short enough for the delayed answers below to overrun it. The connect
    // limit stays larger, so that setting up the connection is not what fails.
    timeouts.billInquiry = GatewayTimeouts{1000, 250, 250};
    timeouts.billPaymentConnectMs = 1000;
    timeouts.billPaymentReceiveMs = 250;
    // The payment's send phase is the frame's default.
    GatewayTimeouts::setDefaults(GatewayTimeouts{1000, 250, 250});
    const QString notice = QStringLiteral("Kode error : 12002 ( koneksi timeout )..");

    // An inquiry that times out shows nothing and gives its number back.
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    EXPECT_EQ(errnumber, 99);
    EXPECT_TRUE(responses.shown.isEmpty());
    EXPECT_TRUE(environment.dialogs.texts().first().contains(notice));
    // An inquiry moves no money, so its number can be given out again; the next inquiry takes 58
    // once more.
    EXPECT_EQ(traceInRegistry(), " 57");

    // A payment that times out: its outcome is unknown, its row says so and its number is kept.
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    ASSERT_EQ(errnumber, 0);
    gateway.script("paymentRequest", QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    environment.dialogs.clear();
    panel.sendBillPayment(inquiredCustomer);
    // LogID 58 ties the row to the number that is kept, so the payment can still be looked up at
    // the gateway.
    EXPECT_EQ(row("SELECT status, LogID FROM tblTransactionLog WHERE customer_ID = ?", {"0215551234"}),
        QStringList({"Sedang Proses (12002)", "58"}));
    EXPECT_EQ(errmsg2, notice);
    EXPECT_TRUE(environment.dialogs.texts().first().contains(notice));
    EXPECT_EQ(traceInRegistry(), " 58");
    EXPECT_TRUE(receipts.isEmpty());
}

// Runs several bad answers in a row on the same panel, so that each one could also show leftovers
// of the one before.
TEST_F(BillPanelPaymentLogTest, BadAnswersTakeTheErrorPathAndShowNothingStale)
{
    // An HTTP error after the request left: the gateway may have paid, the outcome is unknown.
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL"));
    gateway.script("paymentRequest", QJsonObject{{"kind", "http_error"}, {"status", 500}, {"reason", "Internal Server Error"}});
    panel.exchange.pin = GatewaySimulatorProcess::testPin();
    environment.dialogs.clear();
    panel.sendBillPayment(inquiredCustomer);
    EXPECT_EQ(errnumber2, 99);
    // The status is still the one from the insert, and LogID equals the number in the registry,
    // which means the number was not given back.
    EXPECT_EQ(row("SELECT status, LogID FROM tblTransactionLog"), (QStringList{"none", traceInRegistry().trimmed()}))
        << "its trace number stays taken";
    const QStringList texts = environment.dialogs.texts();
    // One message only: the HTTP error is part of the text about the unknown outcome and not a
    // second dialog.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Hasil pembayaran ID Pelanggan 0215551234 belum diketahui"));
    EXPECT_TRUE(texts[0].contains("HTTP Error encountered. Code is 500"));

    // A penalty that is no number: the error log, no crash.
    environment.dialogs.clear();
    QString record = GatewayExchange::instance().inquiryAdditionalData;
    // Goes back to the normal answer, so that the next inquiry yields an intact SUF record to
    // alter.
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({}));
    inquire(QStringLiteral("0215551234"), QStringLiteral("SUF"));
    record = GatewayExchange::instance().inquiryAdditionalData;
    // Overwrites the 12 characters of the penalty and keeps the length, so the fields after it
    // stay in place and only the number fails to convert.
    record.replace(99, 12, QStringLiteral("ABCDEFGHIJKL"));
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", record}}));
    environment.dialogs.clear();
    inquire(QStringLiteral("0215551234"), QStringLiteral("SUF"));
    EXPECT_TRUE(environment.dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"));

    // 27 lines of ResponseData.
    QString lines27 = QStringLiteral("00");
    // k runs from 0 to 26, which makes 27 lines, one more than the 26 in the non-bill electricity
    // settings of the split test.
    for (int k = 0; k < 27; ++k)
        lines27 += QStringLiteral("A:%1|").arg(k);
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"ResponseData", lines27}}));
    environment.dialogs.clear();
    inquire(QStringLiteral("0215551234"), QStringLiteral("NPLN"));
    EXPECT_TRUE(environment.dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"));

    // An answer without its bill record: nothing shown, no amount of the earlier customer left.
    responses.shown.clear();
    // The second argument names the member to leave out of the answer, so AdditionalData is
    // missing altogether and not just empty.
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({}, {"AdditionalData"}));
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    EXPECT_TRUE(responses.shown.isEmpty());
    EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 0);
    EXPECT_TRUE(panel.inquiryRow.rowName.isEmpty());
}

namespace {

// A postpaid electricity inquiry's AdditionalData as the gateway sends it, with one month block per
// period: 17 characters, the count of months at 18, the owed months, the fixed fields up to 172,
// then 112 characters a month, its period "yyyymm" first. Every other character is a digit, so
// that a period read one character off is still six digits, only the wrong ones.
QString postpaidAdditionalData(const QStringList& periods)
{
    // 17 characters, one digit for the count and two for the owed months. The count has to stay
    // below ten here, or a second digit would push the owed months one place along.
    QString data = QStringLiteral("12345678901234567") + QString::number(periods.size()) + QStringLiteral("04");
    data += QString(172 - data.size(), QLatin1Char('9'));
    // Six characters of period and 106 of filler make 112, so counted from zero the first period
    // starts at 172, the second at 284 and the third at 396.
    for (const QString& period : periods)
        data += period + QString(106, QLatin1Char('8'));
    // Two more characters follow the last block, so a block is not found by counting back from the
    // end.
    return data + QStringLiteral("77");
}

// listedBillPeriods takes no record as an argument; it reads the one in the shared exchange, so
// the text is placed there first.
QStringList periodsListedIn(const QString& additionalData, const QString& product = QStringLiteral("PLN"))
{
    GatewayExchange::instance().inquiryAdditionalData = additionalData;
    return listedBillPeriods(BillPanel::products(), product);
}

} // namespace

// The periods an inquiry lists, read from literal answers: each month's "yyyymm" where its block
// begins, as many as the count says.
TEST_F(BillPanelPaymentLogTest, TheListedPeriodsAreEachMonthsOwnYyyymm)
{
    EXPECT_EQ(periodsListedIn(postpaidAdditionalData({"202512"})), QStringList{"202512"});
    EXPECT_EQ(periodsListedIn(postpaidAdditionalData({"202510", "202511", "202512", "202601"})),
        (QStringList{"202510", "202511", "202512", "202601"}));
    // All four blocks are present but the count is lowered to 2, so reading on to the end of the
    // text would list two periods too many.
    QString twoOfFour = postpaidAdditionalData({"202511", "202512", "202601", "202602"});
    twoOfFour[17] = QLatin1Char('2');
    EXPECT_EQ(periodsListedIn(twoOfFour), (QStringList{"202511", "202512"})) << "the count says how many";
    EXPECT_TRUE(periodsListedIn(postpaidAdditionalData({"202512"}), QStringLiteral("TEL")).isEmpty())
        << "a product whose answer names no months";
    QString noCount = postpaidAdditionalData({"202512"});
    // Index 17 is the 18th character, the count itself. Without a digit there no month is listed,
    // although a complete block follows.
    noCount[17] = QLatin1Char(' ');
    EXPECT_TRUE(periodsListedIn(noCount).isEmpty());
    // "2025 2" is six characters long like a real period, so the layout holds and only the check
    // for digits can reject it.
    EXPECT_TRUE(periodsListedIn(postpaidAdditionalData({"2025 2"})).isEmpty()) << "a period that is no six digits";
    // 176 characters leave just four of the six that make up the first period.
    EXPECT_TRUE(periodsListedIn(postpaidAdditionalData({"202512"}).left(176)).isEmpty()) << "a block cut short";
}

// What an inquiry says of an earlier payment's bill, by the periods kept with its row and those a
// literal answer lists: none listed any more, paid; all still listed, still owed; only some of them
// listed, or nothing to compare on either side, it cannot tell. A year's turn changes nothing.
TEST_F(BillPanelPaymentLogTest, AnEarlierBillIsJudgedByItsOwnPeriodsAgainstTheListedOnes)
{
    // One kept payment against one listing. what names the case in a failure message.
    struct Case
    {
        const char* what;
        // Comma-separated "yyyymm" values; an empty text stands for a row that kept no periods.
        QString kept; // tblPaymentBill.Periods
        QStringList listed;
        EarlierBill expected;
    };
    // The partly listed cases need every kept period to be looked at. With 202511,202512 kept and
    // 202512 listed, the first period alone would say paid and the last alone still owed; together
    // they cannot tell.
    const QList<Case> cases = {
        {"one month, the next one listed now", "202512", {"202601"}, EarlierBill::Paid},
        {"one month, still listed with the next", "202512", {"202512", "202601"}, EarlierBill::StillOwed},
        {"two months across the year, neither listed", "202512,202601", {"202602"}, EarlierBill::Paid},
        {"two months across the year, both listed", "202512,202601", {"202512", "202601", "202602"}, EarlierBill::StillOwed},
        {"two months, one of them listed", "202511,202512", {"202512", "202601"}, EarlierBill::CannotTell},
        {"four months, three listed", "202510,202511,202512,202601", {"202511", "202512", "202601"}, EarlierBill::CannotTell},
        {"four months, all listed", "202510,202511,202512,202601", {"202510", "202511", "202512", "202601"},
            EarlierBill::StillOwed},
        {"nothing kept", "", {"202512"}, EarlierBill::CannotTell},
        {"nothing listed", "202512", {}, EarlierBill::CannotTell},
    };
    openKavraDb();
    qint64 rowId = 0;
    // Every case inserts its own row with the same LogID and time, so LogRowID alone tells the
    // rows apart.
    for (const Case& c : cases) {
        ++rowId;
        executeStatement(QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, LogID, Tanggal_Transaksi, Periods) "
                                        "VALUES (?, '7', '2026-01-10 09:00:00', ?)"),
            {rowId, c.kept});
        // Number and time repeat what was inserted, so the lookup finds the row whichever of these
        // fields it uses along with the row id.
        UnknownOutcomeRow row;
        row.rowId = rowId;
        row.logId = QStringLiteral("7");
        row.requestTime = QStringLiteral("2026-01-10 09:00:00");
        EXPECT_EQ(earlierBillByListing(row, c.listed), c.expected) << c.what;
        // The same with the periods as a literal answer lists them.
        if (!c.listed.isEmpty()) {
            // Runs the whole way from the answer's text through the listed periods to the verdict.
            // A period read from the wrong place would turn "still owed" into "paid" here.
            EXPECT_EQ(earlierBillByListing(row, periodsListedIn(postpaidAdditionalData(c.listed))), c.expected) << c.what;
        }
    }
}

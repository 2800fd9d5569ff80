#include "PrepaidPanelFixture.h"

#include "gateway/BillPaymentLog.h"
#include "platform/BusyPointer.h"
#include "gateway/DepositBalance.h"
#include "layouts/PrepaidCopyTexts.h"
#include "mainpayment/PrepaidReceiptDriver.h"
#include "mainpayment/PrepaidTokenParse.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "support/OtherWriter.h"
#include "support/ReadOnlyDatabaseFile.h"
#include "support/WindowFit.h"
#include "mainpayment/frmKonfirmasiPrepaid.h"
#include "core/TransactionTotals.h"

#include <QAbstractButton>

namespace {

class PrepaidPanelPurchaseTest : public PrepaidPanelFixture
{
protected:
    // The log as a case of a table starts: no earlier purchase, of known outcome or not.
    void forgetEarlierPurchases()
    {
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        executeStatement(QStringLiteral("DELETE FROM tblAddDataTrxPPLN"));
    }

    // The client started again: nothing of the earlier run is held in memory.
    void restart()
    {
        PrepaidTokenRecord::instance() = PrepaidTokenRecord{};
        GatewayExchange::instance().inquiryAdditionalData.clear();
        makePanel();
    }

    // Requests of the method that the gateway carried out.
    int settledCount(const QString& method)
    {
        int count = 0;
        for (const QJsonValue& request : gateway.requests()) {
            const QJsonObject entry = request.toObject();
            if (entry.value("method").toString().endsWith(method) && entry.value("settled").toBool())
                ++count;
        }
        return count;
    }

    // Boxes that send the operator to try again.
    static QStringList tryAgainTexts(const QStringList& texts)
    {
        QStringList found;
        for (const QString& text : texts) {
            if (text.contains("coba kembali", Qt::CaseInsensitive) || text.contains("Coba Beberapa Saat", Qt::CaseInsensitive))
                found << text;
        }
        return found;
    }

    // The PIN window, which chooses no amount, given the PIN and OK.
    void okInPinWindow()
    {
        auto* window = new frmKonfirmasiPrepaid(panel);
        window->show();
        window->txtPIN->setText(pin());
        window->cmdOK_Click();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An inquiry for a meter that offers nothing, then "Beli Token" for a new amount.
    void inquireAndBuyNewAmount(const QString& meter, const QString& amount = QStringLiteral("50000"))
    {
        inquire(meter);
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(amount);
        buy();
    }
};

TEST_F(PrepaidPanelPurchaseTest, ANewAmountIsBoughtLoggedAndHandedToTheReceipt)
{
    inquireAndBuyNewAmount(QStringLiteral("14123456780"));
    const QJsonObject request = lastRequestOf("paymentRequest");
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(plain(request, "Payee"), "14123456780");
    EXPECT_EQ(plain(request, "PIN"), pin());
    EXPECT_EQ(plain(request, "Amount"), "50000");
    const QString inquiryRecord = GatewayExchange::instance().inquiryAdditionalData;
    EXPECT_EQ(GatewaySimulatorProcess::memberText(request, "RefAdditionalData"), inquiryRecord + "0P");
    const DialogRecord& box = environment.dialogs.boxes().at(1);
    EXPECT_TRUE(box.masked);
    EXPECT_TRUE(box.text.contains("Rp.   50,000     ?"));

    EXPECT_EQ(row("SELECT LogID, Type_Transaksi, ProductID, amount, No_Tujuan, customer_ID, status, StaffID, "
                  "TerminalID FROM tblTransactionLog"),
        QStringList({"58", "Payment", "PPLN", "50000", "1600", "14123456780", "Sukses", "STAFF01", "12345678"}));
    const QStringList detail = row("SELECT LogID, customer_ID, referenceNo, messageTrx FROM tblAddDataTrxPPLN");
    ASSERT_EQ(detail.size(), 4);
    EXPECT_EQ(detail.mid(0, 2), QStringList({"58", "14123456780"}));
    EXPECT_TRUE(detail[2].startsWith("SN"));
    EXPECT_TRUE(detail[3].startsWith(inquiryRecord.left(181)));
    EXPECT_FALSE(detail[3].contains(';') || detail[3].contains('\'') || detail[3].contains('"'));
    EXPECT_TRUE(detail[3].contains("`PLN` `Prabayar`"));

    // The number is stored before the receipt runs.
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(receiptTrace, " 58");
    EXPECT_EQ(filteredRefreshes, 1);
    EXPECT_TRUE(toolbarEnabled);
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_GE(depositShown, 1);
    EXPECT_FALSE(panel->cmdBeliToken->isVisible());
    EXPECT_TRUE(panel->lblNomorMeter->text().isEmpty());
    EXPECT_TRUE(panel->pinRQ.isEmpty());

    // The PIN is nowhere but in the enciphered request: no file, no log row holds it.
    EXPECT_EQ(filesHolding(pin()), QStringList());
    EXPECT_TRUE(row("SELECT * FROM tblTransactionLog WHERE instr(LogID || Tanggal_Transaksi || ProductID || amount || "
                    "No_Tujuan || No_Struk || VoucherSN || referenceNo || customer_ID || status, ?) > 0",
                    {pin()})
                    .isEmpty());
}

// A purchase as the main window wires it: after the accepted answer the token record is cut from
// the purchase's answer and the wide line-printer receipt carries that token; the record is empty
// afterwards and the trace number stays stored.
TEST_F(PrepaidPanelPurchaseTest, APurchaseEndsWithItsTokenReceiptOnTheLinePrinter)
{
    environment.writeFile(QStringLiteral("Setting.ini"),
        environment.readFile(QStringLiteral("Setting.ini")) +
            "\r\n[struk]\r\ndefault1=False\r\ndefault2=False\r\nmendatar=False\r\nmenurun=False\r\n"
            "printer1=True\r\nprinter2=False\r\nprinter3=True\r\n");
    onReceipt = [this] { printPurchaseReceipt(*panel); };
    inquireAndBuyNewAmount(QStringLiteral("14123456780"));

    ASSERT_EQ(receipts, 1);
    const QByteArray printed = environment.lptBytes();
    ASSERT_FALSE(printed.isEmpty()) << "the receipt reached the port";
    const QStringList boxes = environment.dialogs.texts();
    EXPECT_TRUE(boxes.contains(QStringLiteral("Transaksi Sukses. \r\nTerima Kasih"))) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(PrepaidTokenRecord::instance().meterNumber.isEmpty()) << "the record is emptied after the receipt";

    // The purchase's answer, cut again, names the meter and the token the receipt printed.
    ASSERT_FALSE(parseTokenRecord());
    const PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    ASSERT_EQ(record.tokenNumber.size(), 20);
    EXPECT_TRUE(printed.contains(record.meterNumber.trimmed().toLatin1()));
    EXPECT_TRUE(printed.contains(PrepaidCopyTexts::tokenGroups().toLatin1()));
    EXPECT_EQ(readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")), " 58");
}

// The same purchase with the page printer chosen: the logo, then the token receipt page on the
// recording surface.
TEST_F(PrepaidPanelPurchaseTest, APurchaseEndsWithItsTokenReceiptPage)
{
    environment.writeFile(QStringLiteral("Setting.ini"),
        environment.readFile(QStringLiteral("Setting.ini")) +
            "\r\n[struk]\r\ndefault1=True\r\ndefault2=False\r\nmendatar=True\r\nmenurun=False\r\n"
            "printer1=False\r\nprinter2=True\r\nprinter3=False\r\n");
    installReceiptLogos(environment.folder());
    onReceipt = [this] { printPurchaseReceipt(*panel); };
    inquireAndBuyNewAmount(QStringLiteral("14123456780"));

    ASSERT_EQ(receipts, 1);
    const auto pictures = environment.page.entriesOf(RecordingPageSurface::Entry::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1) << environment.dialogs.texts().join(" | ").toStdString();
    const QStringList texts = environment.page.drawnTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("STRUK PRABAYAR")));
    ASSERT_FALSE(parseTokenRecord());
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(PrepaidCopyTexts::tokenGroups()));
}

// The amount of each choice and what RefAdditionalData carries after the inquiry's record.
TEST_F(PrepaidPanelPurchaseTest, AmountsAndSuffixesOfTheChoices)
{
    inquire(QStringLiteral("14123456782"));
    panel->optPurchase02->click();
    buy();
    QJsonObject request = lastRequestOf("paymentRequest");
    EXPECT_EQ(plain(request, "Amount"), "51600");
    EXPECT_TRUE(GatewaySimulatorProcess::memberText(request, "RefAdditionalData").endsWith("X1P"));
    EXPECT_EQ(receipts, 1);

    // No choice: sent to the amount box, nothing sent, the panel keeps its customer.
    inquire(QStringLiteral("14123456780"));
    panel->cboAmount->setEditText(QStringLiteral("PILIH NILAI TOKEN"));
    environment.dialogs.clear();
    const int requestsBefore = gateway.requests().size();
    panel->cmdBeliToken_Click();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Silahkan Pilih Nilai pembelian Token"});
    EXPECT_TRUE(panel->optTokenBaru->isChecked());
    EXPECT_TRUE(panel->cboAmount->isEnabled() && panel->cboAmount->currentText().isEmpty());
    EXPECT_EQ(panel->lblNomorMeter->text(), "14123456780");
    EXPECT_EQ(gateway.requests().size(), requestsBefore);

    // Cancel in the PIN box: nothing sent, no row, the panel emptied.
    panel->cboAmount->setEditText(QStringLiteral("20000"));
    environment.dialogs.clear();
    environment.dialogs.cancelNextInput();
    panel->cmdBeliToken_Click();
    EXPECT_EQ(environment.dialogs.texts().last(), "SILAHKAN MASUKKAN PIN TRANSAKSI ANDA");
    EXPECT_EQ(gateway.requests().size(), requestsBefore);
    EXPECT_TRUE(panel->lblNomorMeter->text().isEmpty());
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog"), QStringList{"1"});
}

// Every way out of a purchase: the row, the number, the message, "Beli Token", the toolbar, the
// pointer and the list. The toolbar and the pointer come back in every case.
TEST_F(PrepaidPanelPurchaseTest, OutcomeTable)
{
    struct Case
    {
        const char* name;
        QJsonObject answer;
        const char* status;
        const char* trace;
        const char* message; // the last box's text ("" none after the PIN box; "*" the error log)
        bool beliTokenStays;
        int todayRefreshes;
        int filteredRefreshes;
    };
    const QJsonObject otherEcho = GatewaySimulatorProcess::catalogueAnswer({{"Payee", "99999999999"}, {"TraceNo", "4321"}});
    const Case cases[] = {
        {"listed failure", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 14}}), "Gagal", " 58",
            "NOMOR METER/IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI", false, 1, 0},
        {"61", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}), "Gagal", " 58",
            "Hubungi Layanan Pelanggan untuk cek Status Transaksi anda", false, 1, 0},
        {"undefined 52", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 52}}), "Gagal", " 58",
            "Kode error Tidak Terdefinisi", false, 1, 0},
        {"13 without a text for DEV2", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 13}}), "Gagal", " 58",
            "Kode error Tidak Terdefinisi", false, 1, 0},
        {"echo of another", otherEcho, "none", " 58", "Hasil transaksi belum diketahui", false, 0, 0},
        {"status error", QJsonObject{{"kind", "http_error"}, {"status", 500}, {"reason", "Internal Server Error"}},
            "none", " 58", "Hasil transaksi belum diketahui", false, 0, 0},
        {"161", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 161}}), "none", " 58",
            "Hasil transaksi belum diketahui", true, 0, 0},
        {"connection failed", QJsonObject{{"kind", "close"}}, "Sedang Proses (12030)", " 58", "*", false, 0, 0},
        {"success", GatewaySimulatorProcess::catalogueAnswer({}), "Sukses", " 58", "", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePanel();
        filteredRefreshes = todayRefreshes = receipts = 0;
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        forgetEarlierPurchases();
        inquire(QStringLiteral("14123456780"));
        if (QString::fromLatin1(c.name).startsWith("13"))
            GatewayExchange::instance().productCode = QStringLiteral("DEV2");
        gateway.script("paymentRequest", c.answer);
        environment.dialogs.clear();
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(QStringLiteral("50000"));
        buy();
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog ORDER BY rowid DESC"), QStringList{c.status});
        EXPECT_EQ(traceInRegistry(), c.trace);
        const QStringList texts = environment.dialogs.texts();
        const QString message = QString::fromLatin1(c.message);
        if (message == "*")
            EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat"));
        else if (message.isEmpty())
            EXPECT_EQ(texts.size(), 1) << texts.join('|').toStdString();
        else
            EXPECT_TRUE(texts.last().startsWith(message)) << texts.last().toStdString();
        EXPECT_EQ(panel->cmdBeliToken->isVisible(), c.beliTokenStays);
        EXPECT_TRUE(toolbarEnabled);
        EXPECT_FALSE(BusyPointer::isBusy());
        EXPECT_FALSE(runOpen);
        EXPECT_EQ(todayRefreshes, c.todayRefreshes);
        EXPECT_EQ(filteredRefreshes, c.filteredRefreshes);
        EXPECT_EQ(receipts, c.filteredRefreshes);
        gateway.command(QJsonObject{{"cmd", "reset"}});
    }
}

// A pending purchase keeps its number and prepares the advice; the next "Beli Token" for the meter
// sends the advice with the pending purchase's number, and its answer completes the pending row.
TEST_F(PrepaidPanelPurchaseTest, PendingAnswersAndTheAdvice)
{
    inquire(QStringLiteral("16100000000"));
    const QString record = GatewayExchange::instance().inquiryAdditionalData;
    ASSERT_TRUE(record.endsWith('X'));
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("20000"));
    environment.dialogs.clear();
    buy();
    EXPECT_EQ(environment.dialogs.texts().last(),
        "Hasil transaksi belum diketahui. \"Beli Token\" berikutnya untuk meter ini mengirim advice lebih dulu "
        "untuk menyelesaikannya.\r\nTransaksi Sedang di Proses");
    EXPECT_EQ(GatewayExchange::instance().inquiryAdditionalData, record.chopped(1) + " 0A");
    EXPECT_EQ(PrepaidTokenRecord::instance().pendingCount, 1);
    EXPECT_EQ(PrepaidTokenRecord::instance().optionDigit, "0") << "the option the panel still shows";
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"none"});
    EXPECT_EQ(traceInRegistry(), " 58") << "the pending purchase's number is never given to another";
    ASSERT_TRUE(panel->cmdBeliToken->isVisible() && panel->cmdBeliToken->isEnabled());

    // The advice, answered pending again.
    gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 161}}));
    environment.dialogs.clear();
    buy();
    const QStringList texts = environment.dialogs.texts();
    EXPECT_TRUE(texts.filter("belum diketahui hasilnya. Advice dikirim").size() == 1) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.last().endsWith("Transaksi Sedang di Proses")) << texts.last().toStdString();
    QJsonObject advice = lastRequestOf("paymentRequest");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(advice, "TraceNo"), "58");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(advice, "RefAdditionalData"), record.chopped(1) + " 0A0P");
    EXPECT_EQ(row("SELECT count(*), status FROM tblTransactionLog"), QStringList({"1", "none"}));

    // The advice again: the gateway repeats the answer of the purchase it carried out.
    buy();
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(row("SELECT count(*), LogID, status FROM tblTransactionLog"), QStringList({"1", "58", "Sukses"}))
        << "the advice completes the pending row; no row of its own";
    EXPECT_EQ(traceInRegistry(), " 58");
    EXPECT_EQ(settledCount("paymentRequest"), 1);
    EXPECT_EQ(gateway.problems(), QStringList());

    // A new inquiry starts the count again and takes the next number.
    inquire(QStringLiteral("16100000000"));
    EXPECT_EQ(PrepaidTokenRecord::instance().pendingCount, 0);
    EXPECT_EQ(GatewaySimulatorProcess::memberText(lastRequestOf("presentmentInquiry"), "TraceNo"), "59");
}

// Every way a purchase's answer can be lost leaves its outcome unknown: the row keeps "none" or
// "Sedang Proses (code)", its number stays taken, and the operator is told how it is settled, never
// to try again. After a restart the next "Beli Token" for the meter sends nothing new: the advice
// settles the pending purchase, which the gateway carries out once.
TEST_F(PrepaidPanelPurchaseTest, EveryLostAnswerLeavesThePurchaseUnknownUntilItsAdviceSettlesIt)
{
    struct Case
    {
        const char* name;
        QJsonObject answer;
        const char* status;
        bool shortTimeOuts;
    };
    const Case cases[] = {
        {"cut", QJsonObject{{"kind", "cut"}, {"keep", 60}}, "Sedang Proses (12030)", false},
        {"dropped", QJsonObject{{"kind", "close"}}, "Sedang Proses (12030)", false},
        // Held far past the receive time-out: however slowly a loaded machine runs the client, the
        // answer cannot come first.
        {"time-out", QJsonObject{{"kind", "catalogue"}, {"hold", 30}}, "Sedang Proses (12002)", true},
        {"not a struct", QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a"}}}, "none", false},
        {"code no number", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "nol"}}), "none", false},
        {"foreign", GatewaySimulatorProcess::catalogueAnswer({{"Payee", "99999999999"}, {"TraceNo", "4321"}}), "none",
            false},
        {"empty", QJsonObject{{"kind", "raw"}, {"body", ""}}, "Sedang Proses (12030)", false},
        {"HTTP error", QJsonObject{{"kind", "http_error"}, {"status", 502}, {"reason", "Bad Gateway"}}, "none", false},
        {"161", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 161}}), "none", false},
        // The preset code is no answer: a struct without ResponseCode says nothing of the purchase.
        {"no code", GatewaySimulatorProcess::catalogueAnswer({}, {"ResponseCode"}), "none", false},
        {"empty struct", QJsonObject{{"kind", "struct"}, {"members", QJsonArray{}}, {"acted", true}}, "none", false},
    };
    const QString meter = QStringLiteral("14123456780");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        forgetEarlierPurchases();
        restart();
        receipts = 0;
        if (c.shortTimeOuts)
            PanelCallTimeouts::table().prepaidPurchase = GatewayTimeouts{1000, 250, 250};
        gateway.script("paymentRequest", c.answer);
        inquireAndBuyNewAmount(meter);
        PanelCallTimeouts::reset();

        EXPECT_EQ(row("SELECT LogID, status FROM tblTransactionLog"), QStringList({"58", c.status}));
        EXPECT_EQ(traceInRegistry(), " 58");
        const QStringList texts = environment.dialogs.texts();
        EXPECT_EQ(texts.filter("Hasil transaksi belum diketahui. \"Beli Token\" berikutnya untuk meter ini").size(), 1)
            << texts.join('|').toStdString();
        EXPECT_EQ(tryAgainTexts(texts), QStringList());
        EXPECT_TRUE(texts.filter("Gagal").isEmpty()) << texts.join('|').toStdString();
        EXPECT_EQ(receipts, 0);

        // The client started again; the operator asks about the meter and buys.
        restart();
        environment.dialogs.clear();
        inquire(meter);
        EXPECT_EQ(GatewaySimulatorProcess::memberText(lastRequestOf("presentmentInquiry"), "TraceNo"), "59")
            << "the pending purchase's number is never carried by another request";
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(QStringLiteral("50000"));
        buy();
        const QJsonObject advice = lastRequestOf("paymentRequest");
        EXPECT_EQ(GatewaySimulatorProcess::memberText(advice, "TraceNo"), "58");
        EXPECT_TRUE(GatewaySimulatorProcess::memberText(advice, "RefAdditionalData").endsWith(" 0A0P"));
        EXPECT_EQ(row("SELECT count(*), LogID, status FROM tblTransactionLog"), QStringList({"1", "58", "Sukses"}));
        EXPECT_EQ(row("SELECT count(*) FROM tblAddDataTrxPPLN WHERE LogID = '58' AND referenceNo LIKE 'SN%'"),
            QStringList{"1"}) << "the pending purchase's detail row holds the token";
        EXPECT_EQ(receipts, 1);
        EXPECT_EQ(settledCount("paymentRequest"), 1) << "the gateway sold once";
        EXPECT_EQ(traceInRegistry(), " 58");
        EXPECT_EQ(gateway.problems(), QStringList());
    }
}

// After a pending answer (161) the operator asks about the meter again and chooses another amount:
// only the advice leaves, and it carries the pending purchase's own meter, amount and option digit,
// by "Beli Token" or by the PIN window (which chooses no amount), in the same run or after a
// restart. Settling writes the pending row's outcome and keeps its amount; the receipt and the
// totals count that amount; the operator is told which purchase was settled and that the new choice
// was not sold.
TEST_F(PrepaidPanelPurchaseTest, TheAdviceCarriesThePendingPurchasesOwnAmountOptionAndMeter)
{
    struct Case
    {
        const char* name;
        const char* meter;
        bool offered;       // the pending purchase took the first offered amount (digit 1), else a new one
        bool restartBefore; // the client started again before the advice
        bool pinWindow;     // the advice is asked for through the PIN window, else by "Beli Token"
        const char* newAmount; // the new amount chosen in the panel first; nullptr: none
        const char* amount;
        const char* grouped;
        const char* digit;
        const char* newSale; // what the operator is told of the new choice
    };
    const Case cases[] = {
        {"20,000 then 50,000 by Beli Token", "16100000000", false, false, false, "50000", "20000", "20,000", "0",
            "Pembelian baru sebesar Rp.50,000 tidak dijual."},
        {"offered 21,600, restart, PIN window", "16100000002", true, true, true, nullptr, "21600", "21,600", "1",
            "Pembelian baru tidak dijual."},
        {"20,000 then 50,000 chosen, PIN window", "16100000003", false, false, true, "50000", "20000", "20,000", "0",
            "Pembelian baru sebesar Rp.50,000 tidak dijual."},
    };
    environment.writeFile(QStringLiteral("Setting.ini"),
        environment.readFile(QStringLiteral("Setting.ini")) +
            "\r\n[struk]\r\ndefault1=True\r\ndefault2=False\r\nmendatar=True\r\nmenurun=False\r\n"
            "printer1=False\r\nprinter2=True\r\nprinter3=False\r\n");
    installReceiptLogos(environment.folder());
    QString receiptAmount;
    onReceipt = [&] {
        receiptAmount = PrepaidCopyTexts::amountPaidText(false);
        printPurchaseReceipt(*panel);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString meter = QString::fromLatin1(c.meter);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        forgetEarlierPurchases();
        restart();
        receipts = 0;
        receiptAmount.clear();
        environment.page.clear();

        inquire(meter);
        const QString record = GatewayExchange::instance().inquiryAdditionalData;
        if (c.offered) {
            panel->optPurchase01->click();
            buy();
        } else {
            panel->optTokenBaru->click();
            panel->cboAmount->setEditText(QStringLiteral("20000"));
            buy();
        }
        ASSERT_EQ(row("SELECT LogID, amount, status FROM tblTransactionLog"), QStringList({"58", c.amount, "none"}));

        if (c.restartBefore)
            restart();
        inquire(meter);
        environment.dialogs.clear();
        if (c.newAmount) {
            panel->optTokenBaru->click();
            panel->cboAmount->setEditText(QLatin1String(c.newAmount));
        }
        if (c.pinWindow)
            okInPinWindow();
        else
            buy();

        const QJsonObject advice = lastRequestOf("paymentRequest");
        EXPECT_EQ(GatewaySimulatorProcess::memberText(advice, "TraceNo"), "58");
        EXPECT_EQ(plain(advice, "Payee"), meter);
        EXPECT_EQ(plain(advice, "Amount"), c.amount);
        EXPECT_EQ(plain(advice, "BillAmount"), c.amount);
        EXPECT_EQ(GatewaySimulatorProcess::memberText(advice, "RefAdditionalData"),
            record.chopped(1) + " " + c.digit + "A" + c.digit + "P");
        EXPECT_EQ(settledCount("paymentRequest"), 1) << "the gateway sold the pending purchase once";
        EXPECT_EQ(gateway.problems(), QStringList());

        const QStringList logged = row("SELECT count(*), LogID, amount, customer_ID, status FROM tblTransactionLog");
        EXPECT_EQ(logged, QStringList({"1", "58", c.amount, meter, "Sukses"}));
        const QString day = row("SELECT substr(Tanggal_Transaksi, 1, 10) FROM tblTransactionLog").value(0);
        const TransactionFilter today{QStringLiteral("Semua Trx"), QString(), QString(),
            QDate::fromString(day, Qt::ISODate), QDate::fromString(day, Qt::ISODate)};
        updateTotalTrx(today);
        EXPECT_EQ(typeTotals(today), (TotalFigures{"1", c.grouped}));

        EXPECT_EQ(receipts, 1);
        EXPECT_EQ(receiptAmount, c.grouped);
        EXPECT_TRUE(environment.page.drawnTexts().join(' ').contains(c.grouped))
            << environment.page.drawnTexts().join('|').toStdString();
        EXPECT_FALSE(environment.page.drawnTexts().join(' ').contains("50,000"));

        const QStringList texts = environment.dialogs.texts();
        EXPECT_EQ(texts.filter(QStringLiteral("Pembelian token meter ") + meter + " (No. 58, ").filter(
                      QStringLiteral(", Rp.") + c.grouped + ") belum diketahui hasilnya. Advice dikirim").size(),
            1) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Advice telah menyelesaikan pembelian token No. 58 meter ") + meter
            + " sebesar Rp." + c.grouped + ": Sukses.\r\n" + c.newSale
            + " Silahkan lakukan Inquiry lagi untuk membelinya."))
            << texts.join('|').toStdString();
    }
}

// After a pending answer (161) nothing but the advice of the pending purchase leaves for the meter,
// whatever a new inquiry for it answers: an inquiry that is refused, lost or another's offers no
// "Beli Token", and no entry point (the Click, the PIN window) sends a purchase on its values. The
// next inquiry that finds the meter, by meter number or by IDPEL, leads to the advice: the check is
// asked with the key the pending row was written with. The gateway charges the meter once.
TEST_F(PrepaidPanelPurchaseTest, AfterAPendingAnswerOnlyItsAdviceLeavesWhateverTheNextInquiryAnswers)
{
    struct Case
    {
        const char* name;
        QJsonObject inquiryAnswer;
        bool pinWindow; // the purchase is asked for through the PIN window, not the Click
        bool byIdPel;   // the inquiries after the pending answer ask by IDPEL
    };
    const Case cases[] = {
        {"refused 14", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 14}}), false, false},
        {"refused 30, PIN window", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 30}}), true, true},
        {"lost", QJsonObject{{"kind", "close"}}, false, true},
        {"another's", GatewaySimulatorProcess::catalogueAnswer({{"Payee", "99999999999"}, {"TraceNo", "4321"}}), true,
            false},
    };
    const QString meter = QStringLiteral("16100000000");
    const auto purchaseRequests = [this] {
        QList<QJsonObject> found;
        for (const QJsonValue& request : gateway.requests()) {
            if (request.toObject().value("method").toString().endsWith("paymentRequest"))
                found << request.toObject();
        }
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        forgetEarlierPurchases();
        restart();
        receipts = 0;
        inquireAndBuyNewAmount(meter, QStringLiteral("20000"));
        ASSERT_EQ(row("SELECT LogID, customer_ID, status FROM tblTransactionLog"), QStringList({"58", meter, "none"}));

        gateway.script("presentmentInquiry", c.inquiryAnswer);
        inquire(c.byIdPel ? QStringLiteral("5") + meter : meter, c.byIdPel);
        EXPECT_FALSE(panel->cmdBeliToken->isVisible() || panel->cmdBeliToken->isEnabled());
        environment.dialogs.clear();
        if (c.pinWindow) {
            okInPinWindow();
        } else {
            buy();
        }
        EXPECT_EQ(purchaseRequests().size(), 1) << "nothing leaves on the values of that inquiry";
        const QStringList refused = environment.dialogs.texts().filter("Pembelian token tidak dikirim");
        ASSERT_EQ(refused.size(), 1) << environment.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(refused.first().contains(QStringLiteral("\r\n\r\nPembelian token meter ") + meter + " (No. 58, "))
            << "the pending purchase is named: " << refused.first().toStdString();
        EXPECT_TRUE(refused.first().endsWith(", Rp.20,000) belum diketahui hasilnya. Pembelian itu diselesaikan dengan "
                                             "advice: setelah Inquiry yang berhasil untuk meter ini, \"Beli Token\" "
                                             "mengirim advice lebih dulu; pembelian baru tidak dikirim."))
            << "and how it settles: " << refused.first().toStdString();

        inquire(c.byIdPel ? QStringLiteral("5") + meter : meter, c.byIdPel);
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(QStringLiteral("20000"));
        buy();
        const QList<QJsonObject> sent = purchaseRequests();
        ASSERT_EQ(sent.size(), 2);
        for (const QJsonObject& request : sent) {
            EXPECT_EQ(plain(request, "Payee"), meter);
            EXPECT_EQ(GatewaySimulatorProcess::memberText(request, "TraceNo"), "58");
        }
        EXPECT_TRUE(GatewaySimulatorProcess::memberText(sent.last(), "RefAdditionalData").endsWith(" 0A0P"))
            << "the second request is the pending purchase's advice";
        EXPECT_EQ(row("SELECT count(*), LogID, status FROM tblTransactionLog"), QStringList({"1", "58", "Sukses"}));
        EXPECT_EQ(receipts, 1);
        EXPECT_EQ(settledCount("paymentRequest"), 1) << "the meter is charged once";
        EXPECT_EQ(gateway.problems(), QStringList());
    }
}

// The three options choose one amount as the operator clicks them or presses Space on them: a
// chosen option stays chosen when it is clicked again (its handler does not run again, so a typed
// amount stays), until another of the three is chosen.
TEST_F(PrepaidPanelPurchaseTest, AChosenOptionStaysChosenUntilAnotherIsChosen)
{
    struct Step
    {
        const char* what;
        QRadioButton* frmPINRequestPayment::*option;
        bool byKey;
        QList<bool> expected; // optPurchase01, optPurchase02, optTokenBaru
        const char* digit;
    };
    using P = frmPINRequestPayment;
    const Step offered[] = {
        {"first offer clicked", &P::optPurchase01, false, {true, false, false}, "1"},
        {"first offer clicked again", &P::optPurchase01, false, {true, false, false}, "1"},
        {"second offer clicked", &P::optPurchase02, false, {false, true, false}, "1"},
        {"second offer, Space", &P::optPurchase02, true, {false, true, false}, "1"},
        {"first offer, Space", &P::optPurchase01, true, {true, false, false}, "1"},
    };
    const Step newAmount[] = {
        {"new amount clicked", &P::optTokenBaru, false, {false, false, true}, "0"},
        {"new amount clicked again", &P::optTokenBaru, false, {false, false, true}, "0"},
        {"new amount, Space", &P::optTokenBaru, true, {false, false, true}, "0"},
    };
    const auto run = [&](const QString& meter, const auto& steps) {
        inquire(meter);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            QRadioButton* option = panel->*step.option;
            ASSERT_TRUE(option->isVisible() && option->isEnabled());
            if (step.byKey) {
                option->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), option);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            } else {
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            }
            const QList<bool> chosen = {panel->optPurchase01->isChecked(), panel->optPurchase02->isChecked(),
                panel->optTokenBaru->isChecked()};
            EXPECT_EQ(chosen, step.expected);
            EXPECT_EQ(PrepaidTokenRecord::instance().optionDigit, step.digit);
            if (step.option == &P::optTokenBaru) {
                if (QString::fromLatin1(step.what) == "new amount clicked")
                    panel->cboAmount->setEditText(QStringLiteral("50000"));
                else
                    EXPECT_EQ(panel->cboAmount->currentText(), "50000") << "the chosen option's handler does not run again";
            }
        }
    };
    run(QStringLiteral("14123456782"), offered);
    run(QStringLiteral("14123456780"), newAmount);
}

// The call's time-outs by product: the prepaid purchase waits long, others less; a purchase whose
// answer did not come in time stays under way with its number kept.
TEST_F(PrepaidPanelPurchaseTest, TimeOutsPerProductAndTheTimedOutPurchase)
{
    const PanelCallTimeouts own;
    EXPECT_EQ(own.prepaidPurchase.connectMs, 160000);
    EXPECT_EQ(own.prepaidPurchase.sendMs, 3000);
    EXPECT_EQ(own.prepaidPurchase.receiveMs, 160000);
    EXPECT_EQ(own.otherPurchase.receiveMs, 50000);
    EXPECT_EQ(own.prepaidInquiry.receiveMs, 60000);

    PanelCallTimeouts::table().prepaidPurchase = GatewayTimeouts{1000, 250, 250};
    PanelCallTimeouts::table().otherPurchase = GatewayTimeouts{5000, 5000, 5000};
    inquire(QStringLiteral("14123456780"));
    gateway.script("paymentRequest", QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("50000"));
    environment.dialogs.clear();
    buy();
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Sedang Proses (12002)"});
    EXPECT_TRUE(environment.dialogs.texts().contains(
        "Hasil transaksi belum diketahui. \"Beli Token\" berikutnya untuk meter ini mengirim advice lebih dulu untuk "
        "menyelesaikannya.\r\nKode error : 12002 ( koneksi timeout ).."));
    EXPECT_EQ(traceInRegistry(), " 58");
    EXPECT_TRUE(toolbarEnabled);
    EXPECT_TRUE(panel->cmdBatal->isEnabled());
    EXPECT_EQ(receipts, 0);
}

// A log row that cannot be written: nothing is sent and the operator is told.
TEST_F(PrepaidPanelPurchaseTest, AReadOnlyLogSendsNothing)
{
    inquire(QStringLiteral("14123456780"));
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("50000"));
    environment.dialogs.clear();
    failDatabaseOperationAt(1);
    buy();
    failDatabaseOperationAt(0);
    EXPECT_TRUE(lastRequestOf("paymentRequest").isEmpty());
    EXPECT_TRUE(environment.dialogs.texts().join('|').contains("tidak dikirim"));
    EXPECT_EQ(traceInRegistry(), " 57");
    EXPECT_TRUE(toolbarEnabled);

    // What the purchase's advice would need cannot be kept beside its row: nothing is written or sent.
    openKavraDb();
    executeStatement(QStringLiteral("CREATE TRIGGER keptRefused BEFORE INSERT ON tblPrepaidPurchase "
                                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    inquire(QStringLiteral("14123456780"));
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("50000"));
    environment.dialogs.clear();
    buy();
    EXPECT_TRUE(lastRequestOf("paymentRequest").isEmpty());
    EXPECT_TRUE(environment.dialogs.texts().join('|').contains("tidak dikirim: catatan transaksi tidak dapat ditulis"))
        << environment.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog"), QStringList{"0"});
    EXPECT_EQ(traceInRegistry(), " 57");
}

// What the purchase's advice would need is written with its "none" row or not at all, whichever
// operation of the purchase fails: a log row without it, or it without its log row, is never left,
// and a purchase without its row is never sent.
TEST_F(PrepaidPanelPurchaseTest, TheKeptRecordAndItsLogRowAreWrittenTogetherOrNotAtAll)
{
    for (int failing = 1; failing <= 16; ++failing) {
        SCOPED_TRACE(failing);
        forgetEarlierPurchases();
        executeStatement(QStringLiteral("DELETE FROM tblPrepaidPurchase"));
        environment.dialogs.clear();
        inquire(QStringLiteral("14123456780"));
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(QStringLiteral("50000"));
        const qsizetype requestsBefore = gateway.requests().size();
        failDatabaseOperationAt(failing);
        buy();
        failDatabaseOperationAt(0);
        const QStringList logged = row("SELECT count(*) FROM tblTransactionLog");
        EXPECT_EQ(row("SELECT count(*) FROM tblPrepaidPurchase"), logged);
        if (logged == QStringList{"0"}) {
            EXPECT_EQ(gateway.requests().size(), requestsBefore);
        }
    }
}

// A read-only log: the token purchase is not sent, and the operator is told it as a purchase of the
// meter, why and what to do.
TEST_F(PrepaidPanelPurchaseTest, AReadOnlyLogStopsThePurchaseOfTheMeterInTheOperatorsWords)
{
    inquire(QStringLiteral("14123456780"));
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("50000"));
    environment.dialogs.clear();
    {
        const ReadOnlyDatabaseFile readOnly(environment.filePath(QStringLiteral("DB/Kavradb.db")));
        buy();
    }
    EXPECT_TRUE(lastRequestOf("paymentRequest").isEmpty());
    EXPECT_TRUE(environment.dialogs.texts().contains(
        "Pembelian token meter 14123456780 tidak dikirim: catatan transaksi tidak dapat ditulis (file database "
        "Kavradb.db hanya dapat dibaca; minta teknisi mengizinkan program mengubah file itu, lalu jalankan program lagi)."))
        << environment.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(environment.dialogs.texts().filter("Pembayaran ID Pelanggan").isEmpty());
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog"), QStringList{"0"});
    EXPECT_EQ(traceInRegistry(), " 57");
    EXPECT_TRUE(toolbarEnabled);
}

// An older log that another program wrote while the client first opened it: once that program
// ends, the purchase is logged with what a later version keeps beside it, sent and recorded.
TEST_F(PrepaidPanelPurchaseTest, APurchaseGoesOutOnceTheProgramThatWroteTheLogAtItsFirstOpeningEnds)
{
    firstOpeningWhileAnotherProgramWrites(environment.filePath(QStringLiteral("DB/Kavradb.db")), "tblPaymentBill",
        [] { openKavraDb(); });
    environment.dialogs.clear();
    inquireAndBuyNewAmount(QStringLiteral("14123456780"));
    EXPECT_EQ(plain(lastRequestOf("paymentRequest"), "Amount"), "50000");
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"Sukses"});
    EXPECT_EQ(row("SELECT count(*) FROM tblPaymentBill"), QStringList{"1"});
    EXPECT_TRUE(environment.dialogs.texts().filter("tidak dikirim").isEmpty()) << environment.dialogs.texts().join('|').toStdString();
}

// The detail table each product's purchase writes.
TEST_F(PrepaidPanelPurchaseTest, LogRowsPerProduct)
{
    struct Case
    {
        const char* product;
        const char* table;
    };
    const Case cases[] = {{"PLN", "tblAddDataTrxPLN"}, {"PPLN", "tblAddDataTrxPPLN"}, {"DEV2", "tblAddDataTrxPPLN"},
        {"TEL", "tblAddDataTrxTELKOM"}, {"WOM", "tblAddDataTrxBII"}, {"DEV", "tblAddDataTrxBII"},
        {"KANZ", "tblAddDataTrxBII"}, {"OTMT", "tblAddDataTrxBII"}, {"NPLN", ""}};
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.payee = QStringLiteral("0215551234");
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(detailTableName(frmPINRequestPayment::products().detailTableOf(c.product)), c.table);
        gateway.transactionDateTime = QDateTime(QDate(2026, 1, 2), QTime(10, 0, second++));
        gateway.traceNo = 70;
        panel->exchange.paymentProductCode = QString::fromLatin1(c.product);
        panel->exchange.receiptText = QStringLiteral("PESAN");
        panel->exchange.referenceNo = QStringLiteral("REF9");
        ASSERT_TRUE(insertPaymentLog(panel->exchange, frmPINRequestPayment::products(), "none", [] { return QString("S"); }));
        ASSERT_TRUE(updatePaymentLogResult(panel->exchange, frmPINRequestPayment::products(), "Sukses"));
        if (QString::fromLatin1(c.product) == "TEL") {
            EXPECT_EQ(row("SELECT customer_ID, referenceNo, messageTrx FROM tblAddDataTrxTELKOM"),
                QStringList({"0215551234", "REF9", "PESAN"}));
        }
    }
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses'"), QStringList{"9"});
}

// The PIN window: OK hands the trimmed PIN to the purchase and empties the panel; OK without a
// PIN only tells; Batal closes it and empties the panel.
TEST_F(PrepaidPanelPurchaseTest, PinWindowOkAndBatal)
{
    inquire(QStringLiteral("14123456780"));
    panel->optTokenBaru->click();
    panel->cboAmount->setEditText(QStringLiteral("21600"));
    GatewayExchange::instance().amountToPay = 21600;
    auto* window = new frmKonfirmasiPrepaid(panel);
    window->show();
    EXPECT_EQ(window->lblInfo1->text(), "APAKAH ANDA YAKIN AKAN MELAKUKAN PEMBELIAN TOKEN SEBESAR :Rp. 21,600");
    expectWindowFits(window);
    window->txtPIN->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" ") + pin() + QStringLiteral(" "));
    EXPECT_EQ(window->txtPIN->displayText(), QString(8, QLatin1Char('*')));
    environment.dialogs.clear();
    window->cmdOK_Click();
    EXPECT_EQ(plain(lastRequestOf("paymentRequest"), "PIN"), pin());
    EXPECT_EQ(receipts, 1);
    EXPECT_TRUE(panel->pinRQ.isEmpty());
    EXPECT_TRUE(panel->lblNomorMeter->text().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmKonfirmasiPrepaid::openWindow(), nullptr);

    window = new frmKonfirmasiPrepaid(panel);
    window->show();
    environment.dialogs.clear();
    window->cmdOK_Click();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"SILAHKAN MASUKKAN PIN TRANSAKSI ANDA"});
    window->cmdBatal_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmKonfirmasiPrepaid::openWindow(), nullptr);
}

// The amount box and the PIN box take digits, Backspace and Enter only.
TEST_F(PrepaidPanelPurchaseTest, KeyFiltersAndOptions)
{
    inquire(QStringLiteral("14123456780"));
    panel->optTokenBaru->click();
    EXPECT_EQ(PrepaidTokenRecord::instance().optionDigit, "0");
    panel->cboAmount->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5a- 0"));
    EXPECT_EQ(panel->cboAmount->currentText(), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(panel->cboAmount->currentText(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdBeliToken);

    panel->cboAmount->setEditText(QString());
    panel->cboAmount->setFocus();
    environment.dialogs.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"silahkan pilih Nominal Token"});
    EXPECT_EQ(QApplication::focusWidget(), panel->cboAmount);

    // "Clear Data" empties the labels only.
    panel->cmdClear_Click();
    EXPECT_TRUE(panel->lblNama->text().isEmpty());
    EXPECT_TRUE(panel->cmdBeliToken->isVisible());
}

} // namespace

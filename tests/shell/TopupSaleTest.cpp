/*
 * Plays the operator at the main window: top-ups, e-voucher sales and status checks run against
 * the gateway simulator, and each test compares what the ending leaves behind. A test scripts the
 * gateway's answer and queues the answers to the boxes first, because the click that starts a sale
 * returns only when the sale has ended. The log row, the trace number, the boxes, the receipts and
 * the point-of-sale tables are read after that. Log rows are read by position: 0 number, 1 time, 2
 * type, 3 product, 4 amount, 5 destination, 7 serial or voucher code, 8 reference, 10 status.
 */
#include "TopupSaleFixture.h"
#include "translog/TransactionListView.h"

#include "gateway/DepositBalance.h"
#include "RecordingPageSurface.h"
#include "core/Settings.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupReceiptDrivers.h"
#include "shell/ServiceFeed.h"
#include "support/ClosedPort.h"
#include "support/ReadOnlyDatabaseFile.h"
#include "support/TimerDriving.h"
#include "MessageServer.h"

#include <QTextEdit>
#include <QTimer>

namespace {

// The instant the fixture sets its clock to, in the form the log row holds. The gateway request
// carries the same instant as 20261216T10:15:30 and an e-voucher receipt as 16/12/2026 10:15:30,
// so a change of the fixture's clock must be followed in all three forms.
const QString TimeKey = QStringLiteral("2026-12-16 10:15:30");

// The serial number the gateway simulator gives the sale of that reference number.
QString soldSerial(const QString& referenceNo)
{
    // Leading zeros of the reference fall away in the conversion, and the product is padded back
    // to 16 digits: "000000000123" gives 123 * 7919 = 974037, so "0000000000974037". A 12-digit
    // reference times 7919 has at most 16 digits and fits a 64-bit integer. A reference that is no
    // number, such as "none", gives sixteen zeros.
    return QStringLiteral("%1").arg(referenceNo.toLongLong() * 7919, 16, 10, QLatin1Char('0'));
}

} // namespace

// The full path of one accepted sale, followed from the frame to the request, the log row, the
// point-of-sale row and the receipt, and back to the cleared frame. The later tests check only the
// parts in which their case differs.
TEST(TopupSaleTest, AMobileTopupIsLoggedSentRecordedAtThePointOfSaleAndPrinted)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    // Enter in the destination box has filled in the stored PIN and moved the focus to the sale
    // button. displayText() returns what the box shows, so six asterisks prove both that a
    // six-digit PIN is there and that it is masked.
    EXPECT_EQ(env.window->txtPINRequest->displayText(), QStringLiteral("******"));
    EXPECT_EQ(QApplication::focusWidget(), env.window->cmdIsiUlang);
    env.sell(DialogAnswer::Yes);

    const QJsonObject request = env.gateway.lastRequest();
    EXPECT_EQ(request.value("method").toString(), "KavraGateway.topupRequest");
    // The lists are compared in order, so the order of the members in the request is checked as
    // well as their names.
    EXPECT_EQ(env.memberNames(request),
              (QStringList{"ProcessingCode", "TransactionID", "TransactionDateTime", "Destination", "Amount", "Version",
                           "VoucherType", "PIN", "FirstName", "MerchantType", "TerminalID", "MerchantID", "CardName",
                           "CardNumber", "MACAddress"}));
    // The fixture stores the trace number as " 57". The sale takes the next one and sends it
    // without the leading blank, while the registry gets it back with the blank, as " 58".
    EXPECT_EQ(env.member(request, "TransactionID"), "58");
    EXPECT_EQ(env.member(request, "TransactionDateTime"), "20261216T10:15:30");
    // The simulator reports what it deciphered under "plain". A member that arrived in clear, or
    // under another key, would read "<not deciphered>" here, so these four checks prove the
    // enciphering as well as the value.
    EXPECT_EQ(env.plain(request, "Destination"), "081234567890");
    EXPECT_EQ(env.plain(request, "Amount"), "10000");
    EXPECT_EQ(env.plain(request, "PIN"), "123456");
    EXPECT_EQ(env.plain(request, "FirstName"), "user");
    EXPECT_EQ(env.member(request, "Version"), "1.2.9");
    // The operator chose "XL", but the request names the product in the gateway's terms. The
    // status check of the same sale must send this same pair of card name and card number.
    EXPECT_EQ(env.member(request, "CardName"), "XLBEBAS");
    EXPECT_EQ(env.member(request, "CardNumber"), "111");
    EXPECT_EQ(env.member(request, "TerminalID"), "1001");
    EXPECT_EQ(env.member(request, "MACAddress"), "00-1A-2B-3C-4D-5E");

    const QList<QStringList> rows = env.logRows();
    // A fatal check, because rows[0] below would be read out of range if the sale had logged
    // nothing.
    ASSERT_EQ(rows.size(), 1);
    // The reference number is the gateway's choice, so it is taken from the exchange that kept the
    // answer. The expected serial number is then computed from it as in soldSerial().
    const QString reference = TopupExchange::instance().referenceNo;
    ASSERT_EQ(reference.size(), 12);
    // The whole row is compared, so a column that moves or a placeholder that changes shows up
    // here first. Columns without a value hold the word "none", except the one after the status,
    // which is empty.
    EXPECT_EQ(rows[0], (QStringList{"58", TimeKey, "Topup", "XL", "10000", "081234567890", "none",
                                    QString::number(reference.toLongLong() * 7919).rightJustified(16, '0'), reference,
                                    "none", "Sukses", "", "4990000", "kasir01", "1001"}));
    EXPECT_EQ(env.traceInRegistry(), " 58");
    // A top-up also writes a row at the point of sale. The barcode stands for the product and the
    // denomination together (XL 10000 is 911102), and the staff name is in capitals there although
    // the log holds "kasir01".
    const QList<QVariantList> pos =
        env.standIn(QStringLiteral("SELECT \"ID\", \"Denom\", \"Destination\", \"External Barcode No_\", \"StaffID\" FROM "
                                   "\"Palindra Sukma Jaya, PT$Kavra Transaction\""));
    EXPECT_EQ(pos, (QList<QVariantList>{{"58", "10000", "081234567890", "911102", "KASIR01"}}));
    EXPECT_EQ(env.printed, QStringList{"topup XL 081234567890 10000"}) << "the receipt reads the sale's inputs";
    EXPECT_EQ(env.dialogs.texts().last(), "Transaksi Berhasil,\r\nCetak Struk?");
    // The confirmation groups the amount as "10,000", while the request and the log row carry the
    // bare "10000".
    EXPECT_EQ(env.dialogs.boxes().first().text, "No.Tujuan : 081234567890 akan di Topup : Rp.10,000");
    EXPECT_EQ(env.dialogs.boxes().first().defaultButton, 1) << "Cancel is the default";

    // The destination, the PIN and the amount are emptied after a sale, so a second click cannot
    // repeat it by accident. The chosen type stays, as the check of imgCboType below shows.
    for (QWidget* input : std::initializer_list<QWidget*>{env.window->txtDestination, env.window->txtPINRequest})
        EXPECT_TRUE(static_cast<QLineEdit*>(input)->text().isEmpty());
    EXPECT_TRUE(env.window->cboAmountTopup->currentText().isEmpty());
    EXPECT_EQ(env.window->imgCboType->currentText(), "Seluler");
    EXPECT_EQ(env.listedCount(), 1);
    EXPECT_EQ(env.window->Label5->text(), "Selesai");
    EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
    EXPECT_FALSE(env.window->isTopupRunning());
}

// One table row for each way a response code can end a sale. Status, trace number and message are
// checked together, because they have to agree on whether the sale was made, was refused or is
// unknown.
TEST(TopupSaleTest, EachClassOfResponseCodeEndsTheSaleAsItsClassSays)
{
    struct Case {
        QJsonObject answer;
        // Expected value of column 10 of the log row. "none" is what the row holds before an
        // answer is applied to it, so it also stands for an ending that settles nothing.
        QString status;
        // " 58" means that the sale used up its number, " 57" that the number is free again for
        // the next sale.
        QString trace;
        QString message; // the last box; "" when the ending tells nothing
    };
    const QString retry = QStringLiteral(". Transaksi Gagal, silahkan ulangi beberapa saat lagi");
    const QString noRetry = QStringLiteral(". Transaksi Gagal, tidak bisa diulang");
    // Codes 61 and 62 count as success. Codes 40 and 44 are refusals that may be tried again; 92
    // and the undefined 12 may not. An answer without a code and a fault leave the sale unknown,
    // with its number used. Codes 68 and 13 end the sale without a word and give the number back.
    const QList<Case> cases{
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}), "Sukses", " 58", "Transaksi Berhasil,\r\nCetak Struk?"},
        {GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 62}}), "Sukses", " 58", "Transaksi Berhasil,\r\nCetak Struk?"},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 40}}), "Gagal", " 58", "PIN salah" + retry},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 44}}), "Gagal", " 58", " Customer Status Invalid" + retry},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 92}}), "Gagal", " 58", "Ruravod link terputus" + noRetry},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 12}}), "Gagal", " 58", "Kode error tidak terdefinisi" + noRetry},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"TerminalBalance", "5"}}), "none", " 58",
         "Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk transaksi ini sebelum menjual lagi.\r\n"
         "Kode jawaban server tidak terbaca."},
        {QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "boom"}}, "none", " 58",
         "Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk transaksi ini sebelum menjual lagi.\r\n"
         "Server returned a fault. Code is 4 Description is boom"},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 68}}), "none", " 57", ""},
        {GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 13}}), "none", " 57", ""},
    };
    TopupSaleFixture env;
    for (const Case& c : cases) {
        // Without this the second case would not be a plain sale: several cases leave a row "none"
        // for this number, and the next sale to a number with such a row first offers a status
        // check.
        env.resetSales();
        env.gateway.script(QStringLiteral("topupRequest"), c.answer);
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), QStringLiteral("081298765432"));
        env.sell();
        const QList<QStringList> rows = env.logRows();
        // A row is expected for the silent codes too, because it is written before the request
        // goes out.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][10], c.status) << c.message.toStdString();
        EXPECT_EQ(env.traceInRegistry(), c.trace) << c.message.toStdString();
        // For the silent codes the number of boxes is checked instead of the last text, since the
        // last text would then be the confirmation itself.
        if (c.message.isEmpty())
            EXPECT_EQ(env.dialogs.boxes().size(), 1) << "only the confirmation: " << env.dialogs.texts().join('|').toStdString();
        else
            EXPECT_EQ(env.dialogs.texts().last(), c.message);
        // The PIN is cleared and the button released after a failure just as after a success. An
        // ending that forgot the button would block the sales that follow.
        EXPECT_TRUE(env.window->txtPINRequest->text().isEmpty());
        EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
    }
}

// A fault is no answer of the sale's own: the sale may have been made, so its outcome is unknown.
TEST(TopupSaleTest, AFaultIsToldInTheNoticeOfTheUnknownOutcome)
{
    TopupSaleFixture env;
    // A scripted answer serves one request. A later request of the same method is answered by the
    // simulator itself, which the tests with two sales rely on.
    env.gateway.script(QStringLiteral("topupRequest"), QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "boom"}});
    env.prepareTopup(QStringLiteral("Axis"), QStringLiteral("20000"), QStringLiteral("0838123456789"));
    env.sell();
    const QStringList texts = env.dialogs.texts();
    // The confirmation and one notice. A fault must not bring a second box of its own, because its
    // text is appended to the notice of the unknown outcome.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].endsWith("\r\nServer returned a fault. Code is 4 Description is boom")) << texts[1].toStdString();
    // value() gives an empty string when the row or the column is absent, so a sale without a row
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(env.logRows().value(0).value(10), "none");
}

// Sets the two network failures side by side. A refused connection means that the request never
// left, so the sale has failed. A time-out comes after the request was sent, so the sale may have
// been made and must be checked before another one.
TEST(TopupSaleTest, ARefusedConnectionAndATimeOutLeaveTheirCodeInTheRow)
{
    struct Case {
        QString code;
        QString notice;
        QString status;
    };
    for (const Case& c : {Case{"12029", "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\n"
                                        "Kode error : 12029 ( koneksi putus )..", "Gagal(12029)"},
                          Case{"12002", "Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk "
                                        "transaksi ini sebelum menjual lagi.\r\n"
                                        "Kode error : 12002 ( koneksi timeout )..", "Sedang Proses (12002)"}}) {
        // A fixture for each case, because the cases change the gateway's port or the default
        // time-outs. The destructor puts the time-outs back and the constructor writes the port
        // anew.
        TopupSaleFixture env;
        if (c.code == "12029") {
            QTcpServer closed;
            // Listening without a port number lets the system pick a free one. Once the listener
            // is closed, nothing answers on that port and a connection to it is refused.
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            // Written after the window was opened. The sale still meets the closed port, so the
            // port is read when a call is made and not once at the start.
            writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(port));
        } else {
            // The scripted delay is longer than these shortened time-outs, so the client gives up
            // before the simulator's answer arrives.
            GatewayTimeouts::setDefaults(GatewayTimeouts{500, 300, 300});
            env.gateway.script(QStringLiteral("topupRequest"), QJsonObject{{"kind", "catalogue"}, {"delay", 2}});
        }
        // A balance known beforehand. No answer brings a new one in either case, so the checks
        // below expect 750000 both before and after the sale.
        DepositBalance::instance().terminalBalance = QStringLiteral("750000");
        env.prepareTopup(QStringLiteral("Three"), QStringLiteral("25000"), QStringLiteral("0895123456789"));
        env.sell();
        const QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][10], c.status) << "a sale that timed out may have gone through";
        // The number is used up even for the refused connection, unlike after the silent codes 68
        // and 13.
        EXPECT_EQ(env.traceInRegistry(), " 58");
        const QStringList texts = env.dialogs.texts();
        EXPECT_TRUE(texts.contains(c.notice)) << texts.join('|').toStdString();
        // Only the time-out may send the operator to the status check. For a sale that never
        // reached the gateway there is nothing to check.
        EXPECT_EQ(texts.filter("Cek Status Transaksi").size(), c.code == "12002" ? 1 : 0) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("Coba Beberapa Saat").isEmpty()) << texts.join('|').toStdString();
        // The note about errorLog.txt comes last, after the network notice. That is why the notice
        // is looked for anywhere in the list and not at its end.
        EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat")) << texts.last().toStdString();
        EXPECT_EQ(DepositBalance::instance().balanceBefore, "750000");
        EXPECT_EQ(DepositBalance::instance().balanceAfter, "750000");
        EXPECT_TRUE(env.window->txtDestination->text().isEmpty());
    }
}

TEST(TopupSaleTest, ASaleWhoseAnswerIsLostIsUnderWayAndSendsTheOperatorToTheStatusCheck)
{
    // Three ways to lose an answer after the request has gone: the connection closes without an
    // answer, the answer breaks off part of the way, and the body ends in the middle of its
    // struct. The client treats them alike, as code 12030.
    const QList<QJsonObject> lostAnswers{
        QJsonObject{{"kind", "close"}},
        QJsonObject{{"kind", "cut"}, {"keep", 60}},
        QJsonObject{{"kind", "raw"}, {"body", "<?xml version='1.0'?><methodResponse><params><param><value><struct>"}},
    };
    TopupSaleFixture env;
    for (const QJsonObject& answer : lostAnswers) {
        SCOPED_TRACE(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
        env.resetSales();
        env.gateway.script(QStringLiteral("topupRequest"), answer);
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), QStringLiteral("081298765432"));
        env.sell();
        const QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1);
        // The status carries the code in brackets. Texts starting with "Sedang Proses" mark a sale
        // under way, which is unknown in the same sense as "none" and is still to be settled by a
        // check.
        EXPECT_EQ(rows[0][10], "Sedang Proses (12030)") << "the gateway may have carried the sale out";
        const QStringList texts = env.dialogs.texts();
        EXPECT_TRUE(texts.contains("Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk transaksi ini "
                                   "sebelum menjual lagi.\r\nKode error : 12030 ( jawaban terputus ).."))
            << texts.join('|').toStdString();
        // The words "Transaksi Gagal" would invite the operator to sell again, and the customer
        // could then be charged twice.
        EXPECT_TRUE(texts.filter("Transaksi Gagal").isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat")) << texts.last().toStdString();
        EXPECT_TRUE(env.printed.isEmpty());
        EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
    }
}

TEST(TopupSaleTest, AnAcceptedSaleThatCannotBeRecordedSaysSoWithItsReferenceAndStillPrints)
{
    TopupSaleFixture env;
    // The disk fills up between the sale's first row and its success.
    openKavraDb();
    // The trigger stops only the update that sets "Sukses". The insert of the first row is not
    // touched, so the request is still sent, and the abort undoes the failing update, so the row
    // keeps its earlier values.
    executeStatement(QStringLiteral("CREATE TRIGGER diskFull BEFORE UPDATE ON tblTransactionLog WHEN NEW.status = 'Sukses' "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.sell(DialogAnswer::Yes);

    // The answer was received although it could not be stored, so the exchange holds the
    // reference. The notice must quote it, because the log row cannot.
    const QString reference = TopupExchange::instance().referenceNo;
    ASSERT_EQ(reference.size(), 12);
    const QStringList texts = env.dialogs.texts();
    const QStringList told = texts.filter("Transaksi diterima server (No. Referensi " + reference + "), tetapi tidak dapat dicatat: ");
    ASSERT_EQ(told.size(), 1) << texts.join('|').toStdString();
    EXPECT_TRUE(told[0].contains("database or disk is full")) << told[0].toStdString();
    // The failure to record is told on the way, and the sale still ends as a success with the
    // receipt question. The gateway has accepted it, and the customer is owed a receipt.
    EXPECT_EQ(texts.last(), "Transaksi Berhasil,\r\nCetak Struk?");
    EXPECT_EQ(env.printed, QStringList{"topup XL 081234567890 10000"}) << "the customer gets the receipt of the sale";
    QFile errorLog(env.filePath(QStringLiteral("errorLog.txt")));
    // The database's own message must reach the error log as well as the box, so that the cause
    // can be found later.
    ASSERT_TRUE(errorLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(errorLog.readAll().contains("database or disk is full"));
    const QList<QStringList> rows = env.logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][10], "none") << "the row stays as before the answer, for the status check to complete";
}

TEST(TopupSaleTest, AnErrorBeforeTheRowIsWrittenLeavesThePreviousSalesRow)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    ASSERT_EQ(env.logRows().at(0).at(10), "Sukses");
    // A trace number that is no number makes the second sale fail before it has a row. An error
    // path that marked "the latest row" would then change the first sale's row, which is already a
    // success.
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral("abc"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    const QList<QStringList> rows = env.logRows();
    // Still the first sale's row alone. The failed attempt adds none, sends nothing (one request
    // in all) and leaves the unreadable trace number as it found it.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][10], "Sukses");
    EXPECT_EQ(env.gateway.requests().size(), 1);
    EXPECT_EQ(env.traceInRegistry(), "abc");
}

// Holds the order of the steps: the row is written first and the request goes out after it. A sale
// sent without a row could not be found again if its answer were lost.
TEST(TopupSaleTest, ASaleWhoseRowCannotBeWrittenIsNotSent)
{
    TopupSaleFixture env;
    openKavraDb();
    // The table is renamed after the fixture has opened the window, so the list has loaded
    // normally and only the sale meets the missing table.
    executeStatement(QStringLiteral("ALTER TABLE tblTransactionLog RENAME TO tblTransactionLogAway"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 0);
    EXPECT_TRUE(env.dialogs.texts().last().startsWith("Transaksi tidak dikirim")) << env.dialogs.texts().join('|').toStdString();
    // A sale that was not sent takes no number.
    EXPECT_EQ(env.traceInRegistry(), " 57");
    EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
}

// A read-only log: the sale is not sent, and one notice says why and what to do, never to try again.
TEST(TopupSaleTest, ASaleOnAReadOnlyLogIsNotSentAndTheOperatorIsToldWhatToDo)
{
    TopupSaleFixture env;
    // Declared after the fixture and therefore destroyed before it, so the read-only state ends
    // while the program folder still exists.
    const ReadOnlyDatabaseFile readOnly(env.filePath(QStringLiteral("DB/Kavradb.db")));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 0);
    // The confirmation is skipped and the rest compared as a whole list, so a second box after
    // this notice would fail the test as well.
    EXPECT_EQ(env.dialogs.texts().mid(1),
        QStringList{"Transaksi tidak dikirim: catatan transaksi tidak dapat ditulis (file database Kavradb.db hanya dapat "
                    "dibaca; minta teknisi mengizinkan program mengubah file itu, lalu jalankan program lagi)."})
        << env.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(env.traceInRegistry(), " 57");
    EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
}

TEST(TopupSaleTest, AStaffWithUnsettledRowsSellsNothing)
{
    TopupSaleFixture env;
    // A point-of-sale row of this cashier that has not been settled. The staff name is in
    // capitals, as the sale itself writes it there.
    env.addTransaction(QStringLiteral("KASIR01"), QStringLiteral("POS-01"), QStringLiteral("0"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    // No answers are queued, because the gate stands before the confirmation: its own notice is
    // the one box that appears.
    env.clickIsiUlang();
    EXPECT_EQ(env.gateway.requests().size(), 0);
    EXPECT_TRUE(env.logRows().isEmpty());
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.contains("Belum melakukan settlement"));
    // The frame is emptied although nothing was sold, so the operator enters the sale again after
    // the settlement.
    EXPECT_TRUE(env.window->txtDestination->text().isEmpty());
    EXPECT_TRUE(env.window->txtPINRequest->text().isEmpty());
}

// The point-of-sale database gone at the settlement gate: the sale stops and the main window closes,
// as it does when the database is missing at its start.
TEST(TopupSaleTest, WithoutThePointOfSaleDatabaseAtTheGateTheMainWindowCloses)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    // The connection is closed before the file is removed. An open connection could otherwise go
    // on working with the deleted file, and the gate would not notice the loss.
    closePosDb();
    ASSERT_TRUE(QFile::remove(env.standInFile()));
    // The pointer becomes null if the window is deleted while it closes, so the wait below can ask
    // about the window without touching freed memory.
    QPointer<frmMain1> window = env.window;
    env.clickIsiUlang();
    EXPECT_EQ(env.gateway.requests().size(), 0);
    EXPECT_TRUE(env.logRows().isEmpty());
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
    // The closing may finish after the click has returned, so it is waited for. A hidden window
    // and a deleted one both count as closed.
    EXPECT_TRUE(waitUntil([&] { return window.isNull() || !window->isVisible(); }));
}

// The receipt question is the moment to try this: the gateway has answered, but the sale counts as
// running until the question is answered. The hook on the boxes runs the attempts from inside that
// sale.
TEST(TopupSaleTest, WhileASaleRunsNoSecondCallStarts)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    QStringList refusedWhileRunning;
    env.dialogs.onBox = [&](const DialogRecord& box) {
        // The confirmation passes through the same hook, and at that point the sale has not been
        // made yet.
        if (box.text != "Transaksi Berhasil,\r\nCetak Struk?")
            return;
        env.dialogs.onBox = nullptr;
        EXPECT_TRUE(env.window->isTopupRunning());
        EXPECT_FALSE(env.window->cmdIsiUlang->isEnabled());
        EXPECT_FALSE(env.window->txtDestination->isEnabled());
        const int boxes = env.dialogs.boxes().size();
        // The slots are called directly, since a click on a disabled button would not reach them.
        // This shows that each entry point itself refuses while a sale runs and does not lean on
        // the locked widgets.
        env.window->cmdIsiUlangClick();
        env.window->functionKey(Qt::Key_F3);
        env.window->toolbarClick(5);
        env.window->mnuCekStatusTrxClick(env.listRow(0));
        env.window->checkTopupStatus();
        // An attempt that put up a box would have started something. Its text is kept for the
        // failure message, because the hook runs deep inside the sale.
        if (env.dialogs.boxes().size() != boxes)
            refusedWhileRunning << env.dialogs.texts().mid(boxes);
    };
    env.sell();
    EXPECT_TRUE(refusedWhileRunning.isEmpty()) << refusedWhileRunning.join('|').toStdString();
    EXPECT_EQ(env.gateway.requests().size(), 1);
    EXPECT_EQ(env.logRows().size(), 1);
    // The lock is released at the end of the sale, together with the frame's boxes.
    EXPECT_FALSE(env.window->isTopupRunning());
    EXPECT_TRUE(env.window->txtDestination->isEnabled());
}

// An e-voucher's code and password arrive in one text, divided by a bar. The cases cover how that
// text is split, what the row stores and what the window keeps for the receipt.
TEST(TopupSaleTest, ATokenSaleSplitsItsVoucherCodeAndTouchesNoPointOfSale)
{
    struct Case {
        QJsonObject answer;
        QString serial; // VoucherSN of the row
        QString code;
        QString pass;
    };
    // "VC1|PW2|rest" gives code VC1 and password PW2, and the third part is dropped. Without a bar
    // the whole text is the code. A missing or blank code is logged as "none", although the window
    // keeps the blank as it came. In the long text the code is stored uncut, and the password is
    // empty because a second bar follows the first at once.
    const QList<Case> cases{
        {GatewaySimulatorProcess::catalogueAnswer({{"TokenSN", "VC1|PW2|rest"}}), "VC1", "VC1", "PW2"},
        {GatewaySimulatorProcess::catalogueAnswer({{"TokenSN", "ONLYCODE"}}), "ONLYCODE", "ONLYCODE", ""},
        {GatewaySimulatorProcess::catalogueAnswer({}, {"TokenSN"}), "none", "", ""},
        {GatewaySimulatorProcess::catalogueAnswer({{"TokenSN", " |x"}}), "none", " ", "x"},
        {GatewaySimulatorProcess::catalogueAnswer({{"TokenSN", QString(2000, 'A') + "|" + QString(40, '|')}}),
         QString(2000, 'A'), QString(2000, 'A'), ""},
    };
    TopupSaleFixture env;
    for (const Case& c : cases) {
        env.resetSales();
        // The unsettled row that stops a top-up. An e-voucher sale must pass in spite of it, as it
        // has no settlement gate.
        env.addTransaction(QStringLiteral("KASIR01"), QStringLiteral("POS-01"), QStringLiteral("0"));
        // Left over from an earlier sale, as it were. In the case without TokenSN a forgotten
        // reset would show OLD and OLDPASS as this customer's voucher.
        TopupExchange::instance().tokenSn = QStringLiteral("OLD|OLDPASS");
        env.gateway.script(QStringLiteral("tokenRequest"), c.answer);
        env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                         QStringLiteral("081234567890"));
        env.sell(DialogAnswer::Yes);
        const QJsonObject request = env.gateway.lastRequest();
        // Differs from the top-up request by ItemID, which stands between the date and the
        // destination.
        EXPECT_EQ(env.memberNames(request),
                  (QStringList{"ProcessingCode", "TransactionID", "TransactionDateTime", "ItemID", "Destination", "Amount",
                               "Version", "VoucherType", "PIN", "FirstName", "MerchantType", "TerminalID", "MerchantID",
                               "CardName", "CardNumber", "MACAddress"}));
        // The item id follows from the voucher type and the amount together: Nusa Credits with
        // 25000 is NSC25. It is enciphered, while the destination of the same request goes in
        // clear.
        EXPECT_EQ(env.plain(request, "ItemID"), "NSC25");
        EXPECT_EQ(env.member(request, "Destination"), "081234567890") << "in clear";
        EXPECT_EQ(env.member(request, "CardName"), "Voucher Game");
        EXPECT_EQ(env.member(request, "CardNumber"), "VGAME");
        const QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1);
        // The product column holds the item id with the prefix "DIVO-", not the product name
        // chosen in the frame. A later status check has only this column to find the voucher type
        // by.
        EXPECT_EQ(rows[0].mid(2, 5), (QStringList{"Token", "DIVO-NSC25", "25000", "081234567890", "none"}));
        EXPECT_EQ(rows[0][7], c.serial);
        EXPECT_EQ(rows[0][10], "Sukses");
        EXPECT_EQ(env.window->getTokenCode(), c.code);
        EXPECT_EQ(env.window->getTokenPass(), c.pass);
        ASSERT_EQ(env.printed.size(), 1);
        // For an e-voucher, column 7 of the row holds the voucher code, so the serial number on
        // the receipt is compared with the exchange and not with the row.
        EXPECT_EQ(env.printed[0], "token Nusa Credits 081234567890 25,000 " + rows[0][8] + " "
                                      + TopupExchange::instance().voucherSn + " 16/12/2026 10:15:30")
            << "the voucher type, the answer's reference and VoucherSN";
        // The one row counted is the unsettled one added above.
        EXPECT_EQ(env.standIn(QStringLiteral("SELECT COUNT(*) FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\"")),
                  (QList<QVariantList>{{1}}))
            << "no settlement gate and no point-of-sale row";
    }
}

TEST(TopupSaleTest, ATokenSaleWithoutItsCatalogueChoicesIsNotSent)
{
    TopupSaleFixture env;
    env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                     QStringLiteral("081234567890"));
    env.sell();
    ASSERT_EQ(env.gateway.requests().size(), 1);
    // The item id stays in the window after the sale. The steps below try to sell with that old
    // value still in place.
    ASSERT_EQ(env.window->tokenItemID, "NSC25");

    // No voucher type chosen: the earlier item id is never sold again.
    env.prepareToken(QStringLiteral("Voucher Streaming"), QString(), QString(), QStringLiteral("081234567890"));
    // The amount is typed because there is nothing to choose from the list: no voucher type was
    // picked. The frame is complete apart from that choice.
    env.window->cboAmountTopup->setEditText(QStringLiteral("30000"));
    env.dialogs.clear();
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 1);
    // The first box is already the refusal, so the choice is checked before the operator is asked
    // to confirm.
    EXPECT_EQ(env.dialogs.texts().first(), "Voucher Type tidak boleh kosong, silahkan pilih Voucher Type");

    // An amount the catalogue lacks for the chosen type: the catalogue says so and nothing is sent.
    env.choose(env.window->imgcboProduct, QStringLiteral("Voucher Streaming"));
    env.choose(env.window->imgCboVoucherType, QStringLiteral("Layar Kita"));
    // The voucher type is valid this time, but no item exists for it at 99. The lookup must fail,
    // not fall back on the item id found last.
    env.window->cboAmountTopup->setEditText(QStringLiteral("99"));
    env.dialogs.clear();
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 1);
    EXPECT_EQ(env.dialogs.texts().first(), "itemID tidak ditemukan2");
}

// Runs a check from the list on a sale the gateway knows, first with the row made unknown again
// and then, once it is settled, with a check that fails.
TEST(TopupSaleTest, AStatusCheckOfALoggedTopupRecordsItsSuccessAndNeverUndoesIt)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.sell();
    ASSERT_EQ(env.listedCount(), 1);
    ASSERT_EQ(env.listRow(0)->type, "Topup");
    const QString serial = env.logRows()[0][7];
    openKavraDb();
    // Turns the finished sale into one of unknown outcome without telling the window. The
    // simulator still knows the sale, so its answer can supply what was wiped here.
    executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = 'none', VoucherSN = 'none'"));

    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Yes); // sure?
    env.dialogs.answerNext(DialogAnswer::Ok);  // destination and amount
    env.dialogs.answerNext(DialogAnswer::Ok);  // RefStatus
    env.dialogs.answerNext(DialogAnswer::Yes); // receipt
    env.window->ListView1->setCurrentIndex(env.window->ListView1Rows->index(0, 0));
    env.window->mnuCekStatusTrx->trigger(); // the list's pop-up item
    const QJsonObject check = env.gateway.lastRequest();
    EXPECT_EQ(check.value("method").toString(), "KavraGateway.topupInquiry");
    // The members that begin with Ref describe the sale being checked. TransactionID and
    // TransactionDateTime belong to the check itself, which is a request with its own number, 59
    // after the sale's 58.
    EXPECT_EQ(env.memberNames(check),
              (QStringList{"ProcessingCode", "TransactionID", "TransactionDateTime", "RefTransactionID",
                           "RefTransactionDateTime", "RefDestination", "RefAmount", "Version", "RefVoucherType", "PIN",
                           "FirstName", "MerchantType", "TerminalID", "MerchantID", "RefReferenceNo", "RefCardName",
                           "CardNumber", "MACAddress"}));
    EXPECT_EQ(env.member(check, "TransactionID"), "59");
    EXPECT_EQ(env.member(check, "RefTransactionDateTime"), "20261216T10:15:30");
    // The leading 0 is replaced by 62 in a check: 081234567890 is sent as 6281234567890. The sale
    // request sends the number as it was typed.
    EXPECT_EQ(env.member(check, "RefDestination"), "6281234567890");
    EXPECT_EQ(env.member(check, "RefAmount"), "10000");
    EXPECT_EQ(env.member(check, "PIN"), "123456") << "the status check sends its members in clear";
    EXPECT_EQ(env.member(check, "RefCardName"), "XLBEBAS");
    EXPECT_EQ(env.member(check, "CardNumber"), "111");
    EXPECT_EQ(env.dialogs.texts().mid(0, 3),
              (QStringList{"Apakah anda yakin ingin cek Status Transaksi",
                           "No.Tujuan : 081234567890 akan di Cek Status Transaksi : Rp.10000", "SUCCEED"}));
    QList<QStringList> rows = env.logRows();
    ASSERT_EQ(rows.size(), 1);
    // Both wiped columns are back, the status and the serial number. The row was updated in place,
    // as the count of one shows.
    EXPECT_EQ(rows[0][10], "Sukses");
    EXPECT_EQ(rows[0][7], serial);
    EXPECT_EQ(env.traceInRegistry(), " 59");
    ASSERT_EQ(env.printed.size(), 1);
    EXPECT_TRUE(env.printed[0].startsWith("status XL 081234567890 10,000 ")) << env.printed[0].toStdString();

    // A later check that fails (a wrong PIN, a lost connection) does not undo the known success.
    env.storePin(QStringLiteral("999999"));
    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Yes);
    env.dialogs.answerNext(DialogAnswer::Ok);
    // Two answers are enough here: the check is refused, so neither a RefStatus box nor a receipt
    // question follows the two confirmations.
    env.window->mnuCekStatusTrxClick(env.listRow(0));
    // The refusal may say "Transaksi Gagal" because the outcome of the checked sale is already
    // known. For an unknown sale the same code is worded differently, see
    // ARefusedStatusCheckSaysTheCheckedSaleIsStillUnknown.
    EXPECT_EQ(env.dialogs.texts().last(), "PIN salah. Transaksi Gagal, silahkan ulangi beberapa saat lagi");
    rows = env.logRows();
    EXPECT_EQ(rows[0][10], "Sukses");
}

TEST(TopupSaleTest, AStatusCheckAnswersNotFoundOrFailureForARowOfUnknownOutcome)
{
    TopupSaleFixture env;
    openKavraDb();
    // Two rows alike in time, product, amount and destination, with only the number to tell them
    // apart. An update that looked for the row by its time would hit both.
    for (const QString& logId : {QStringLiteral("41"), QStringLiteral("42")})
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, '2026-12-16 09:00:00', 'Topup', 'Telkomsel', "
                                        "'5000', '081211112222', 'none', 'none', 'none', 'none', 'none', '', '0', 'kasir01', '1001')"),
                         {logId});
    // The list reads the day's rows when the window loads, so rows inserted behind its back appear
    // only in a fresh window.
    env.reopen();
    ASSERT_EQ(env.listedCount(), 2);

    // Not found: the sale was not made, so its row is settled as failed (and no longer holds the
    // number back); the check's trace number is used again.
    env.dialogs.answerNext(DialogAnswer::Yes);
    env.dialogs.answerNext(DialogAnswer::Ok);
    // No answer is scripted. The simulator has never seen this sale and says NOT FOUND by itself.
    env.window->mnuCekStatusTrxClick(env.listRow(0));
    EXPECT_EQ(env.dialogs.texts().mid(2),
              (QStringList{"NOT FOUND", "Data Transaksi No. 41 (2026-12-16 09:00:00) ke No.Tujuan 081211112222 tidak "
                                        "ditemukan; transaksi tersebut dicatat Gagal."}));
    EXPECT_EQ(env.traceInRegistry(), " 57");
    EXPECT_EQ(env.logRows()[0][10], "Gagal");
    EXPECT_EQ(env.logRows()[1][10], "none");

    // A failure marks the checked row only, not the other sale of the same second.
    env.gateway.script(QStringLiteral("topupInquiry"), GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 91}}));
    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Yes);
    env.dialogs.answerNext(DialogAnswer::Ok);
    env.window->mnuCekStatusTrxClick(env.listRow(0));
    const QList<QStringList> rows = env.logRows();
    EXPECT_EQ(rows[0][10], "Gagal");
    EXPECT_EQ(rows[1][10], "none");
    // This check was answered with a refusal and uses up its number, whereas the "not found" check
    // above gave its number back.
    EXPECT_EQ(env.traceInRegistry(), " 58");
    EXPECT_EQ(env.dialogs.texts().last(), "Internal System Error. Transaksi Gagal, tidak bisa diulang");

    // Rows of other types and an empty list.
    env.dialogs.clear();
    // A line of another type is passed over without a box. An empty choice, tested after it, is
    // answered with a request to choose a transaction.
    TransactionRow token;
    token.logId = QStringLiteral("5");
    token.time = QStringLiteral("2026-12-16 09:00:00");
    token.type = QStringLiteral("Token");
    env.window->mnuCekStatusTrxClick(token);
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    env.window->ListView1Rows->clear();
    env.window->mnuCekStatusTrxClick(std::nullopt);
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Silahkan Pilih Transaksi"});
}

TEST(TopupSaleTest, AfterASaleTheTotalsDescribeTheListShown)
{
    TopupSaleFixture env;
    // A value no sale in this test could produce. If the sale did not compute the totals anew, the
    // 9 would still be there at the end instead of the 0.
    env.window->lblTotalLbr->setText(QStringLiteral("9"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.sell();
    ASSERT_EQ(env.logRows().size(), 1);
    EXPECT_EQ(env.listedCount(), 1);
    EXPECT_EQ(env.window->lblTotalTrx->text(), "1");
    // With one line in the list, the total must equal the amount of that line in the form the list
    // shows it.
    EXPECT_EQ(env.window->lblTotalSetoran->text(), env.listTexts(0).value(ListColumn::Amount));
    EXPECT_EQ(env.window->lblTotalLbr->text(), "0");
}

TEST(TopupSaleTest, AnAcceptedTopupEndsWithItsOwnReceiptOnThePage)
{
    TopupSaleFixture env;
    // Puts the real receipt printer in the place of the recorder that the fixture installed, so
    // the sale runs through to the drawing of the page.
    env.window->topupReceipts = std::make_unique<TopupReceiptPrinter>();
    for (const char* key : {"mendatar", "default1", "printer2"})
        ASSERT_TRUE(writeSettingValue(QStringLiteral("struk"), QString::fromLatin1(key), QStringLiteral("True")));
    RecordingPageSurface page;
    // Catches what is drawn in place of a printer. The instance is set back to null right after
    // the sale, before page goes out of scope and the pointer would dangle.
    PageSurface::setInstance(&page);
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.sell(DialogAnswer::Yes);
    PageSurface::setInstance(nullptr);

    const QString drawn = page.drawnTexts().join(QLatin1Char('|'));
    // Three facts that belong to this sale alone are looked for: the number, the grouped amount
    // and the reference from the gateway's answer. Their places on the page are not checked.
    EXPECT_TRUE(drawn.contains(QStringLiteral("081234567890"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("10,000"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(TopupExchange::instance().referenceNo)) << drawn.toStdString();
    EXPECT_EQ(env.logRows().value(0).value(10), QStringLiteral("Sukses"));
}

// An answer that names another number, or another reference than the checked row already holds, is
// not this row's answer: nothing of it is recorded, printed or shown as the outcome.
TEST(TopupSaleTest, AStatusCheckAnswerAboutAnotherSaleRecordsNothing)
{
    TopupSaleFixture env;
    openKavraDb();
    // Row 41 is unknown and holds no reference, so only the destination can show that an answer is
    // foreign. Row 42 is a known success with reference 000000000123, so a different reference
    // gives the answer away too.
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('41', '2026-12-16 09:00:00', 'Topup', 'Telkomsel', "
                                    "'5000', '081211112222', 'none', 'none', 'none', 'none', 'none', '', '0', 'kasir01', '1001')"));
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('42', '2026-12-16 09:05:00', 'Topup', 'Telkomsel', "
                                    "'5000', '081233334444', 'none', '1111111111111111', '000000000123', 'none', 'Sukses', '', "
                                    "'0', 'kasir01', '1001')"));
    env.reopen();
    // The whole log is kept for comparison, so a change to the other row would be found as well.
    const QList<QStringList> before = env.logRows();

    struct Case {
        QString line; // the checked row's number
        QJsonArray answer;
    };
    // Builds the answer of a successful check. Just the destination and the reference vary, and
    // the serial number is one that must not turn up in the log for a foreign answer.
    const auto succeeded = [](const QString& destination, const QString& reference) {
        return QJsonArray{QJsonArray{"ResponseCode", 0}, QJsonArray{"RefDestination", destination},
                          QJsonArray{"RefReferenceNo", reference}, QJsonArray{"RefVoucherSN", "9999999999999999"},
                          QJsonArray{"RefStatus", "SUCCEED"}};
    };
    // A success for another number, a refusal for another number, and a success for the right
    // number whose reference 000000000999 contradicts the 000000000123 in the row. The second case
    // shows that a foreign failure is rejected as well.
    const QList<Case> cases{
        {"081211112222", succeeded("081299999999", "000000000555")},
        {"081211112222", QJsonArray{QJsonArray{"ResponseCode", 40}, QJsonArray{"RefDestination", "081299999999"}}},
        {"081233334444", succeeded("081233334444", "000000000999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.answer).toJson(QJsonDocument::Compact).toStdString());
        env.gateway.script(QStringLiteral("topupInquiry"), GatewaySimulatorProcess::structAnswer(c.answer));
        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Yes);
        env.dialogs.answerNext(DialogAnswer::Ok);
        // The line is looked up by its destination, so the test does not depend on the order in
        // which the list shows the two rows.
        env.checkStatusOfLine(c.line);
        EXPECT_EQ(env.logRows(), before);
        EXPECT_EQ(env.dialogs.texts().mid(2), QStringList{"Ruravod dengan server mengalami gangguan, silahkan coba kembali"});
        EXPECT_TRUE(env.printed.isEmpty());
        EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
    }
    // Three checks from " 57" on: 58, 59 and 60.
    EXPECT_EQ(env.traceInRegistry(), " 60") << "the outcome of each check is unknown: its number is not used again";

    // The answer that names the number as it was sent, or as the row holds it, is the row's own.
    for (const QString& named : {QStringLiteral("081211112222"), QStringLiteral("")}) {
        // The empty destination is accepted too: an answer that names no number does not
        // contradict the row. By the second round the row already holds 000000000555, and the same
        // reference matches it.
        env.gateway.script(QStringLiteral("topupInquiry"),
                           GatewaySimulatorProcess::structAnswer(succeeded(named, "000000000555")));
        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Yes);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.dialogs.answerNext(DialogAnswer::No);
        env.checkStatusOfLine(QStringLiteral("081211112222"));
        EXPECT_EQ(env.logRows().at(0).at(10), "Sukses");
        EXPECT_EQ(env.logRows().at(0).at(8), "000000000555");
    }
}

// A sale against a slow gateway: while the call waits, the main window lives on. The service feed's
// new text arrives and shows, and the keys the operator presses meanwhile (another sale's F-key,
// the balance inquiry's) start nothing; the sale ends with its one request and its one row.
TEST(TopupSaleTest, TheMainWindowLivesOnWhileASaleWaitsForTheGateway)
{
    TopupSaleFixture env;
    MessageServer server("Selamat datang");
    env.window->sockPesanLayanan->connectServiceFeed(QStringLiteral("127.0.0.1"), server.port());
    // Waits for the greeting first. This proves that the feed is connected, so a later text that
    // fails to show can only be due to the waiting sale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.window->txtPesanRuravod->toPlainText() == "Selamat datang"; }, 5000));
    // The delay keeps the call open long enough for many ticks of the 20 ms timer below.
    env.gateway.script(QStringLiteral("topupRequest"), QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));

    bool newsSent = false;
    bool newsShownDuringSale = false;
    QTimer tick;
    tick.setInterval(20);
    // The timer can fire only if the event loop runs while the sale waits. With a blocked window
    // this code would not run during the call, and newsShownDuringSale would stay false.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // No box means that the sale is not confirmed yet, and two or more that its outcome is
        // being told. Exactly one marks the wait for the gateway.
        if (env.dialogs.boxes().size() != 1) // the sale was confirmed and has no outcome yet
            return;
        if (!newsSent) {
            server.sendToAll("Gangguan server 10 menit");
            for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_Return})
                QTest::keyClick(QApplication::focusWidget(), key);
            newsSent = true;
        }
        // Once seen, the result is kept. Only ticks during the wait get this far, so a text that
        // appears after the sale does not count.
        newsShownDuringSale = newsShownDuringSale || env.window->txtPesanRuravod->toPlainText() == "Gangguan server 10 menit";
    });
    tick.start();
    env.sell();
    tick.stop();

    EXPECT_TRUE(newsShownDuringSale);
    // One request and one row, although F1, F5 and Enter were pressed during the wait.
    EXPECT_EQ(env.gateway.requests().size(), 1);
    const QList<QStringList> rows = env.logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][10], "Sukses");
    EXPECT_EQ(env.dialogs.texts().last(), "Transaksi Berhasil,\r\nCetak Struk?");
}

TEST(TopupSaleTest, NoTopupStartsWhileARunOfTheBillPanelIsOpen)
{
    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    {
        // The run lasts as long as this object. The block around it ends the run before the second
        // half of the test.
        BillPanel::Run run(*env.window->billPanel);
        ASSERT_TRUE(run.started());
        env.sell();
        // The function key is tried besides the button, as both lead to gateway calls.
        env.window->functionKey(Qt::Key_F3);
        EXPECT_TRUE(env.gateway.requests().isEmpty());
        EXPECT_TRUE(env.logRows().isEmpty());
    }
    env.dialogs.clear();
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    // The same sale goes through once the run is over, so it was the open run that stopped the
    // first attempt and not something in the frame.
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 1);
}

// What a status check's RefStatus does to the checked row of unknown outcome: a sale that was not
// made ("failed", "not found") is settled as failed; any other status leaves the row as it was.
TEST(TopupSaleTest, AStatusCheckThatSaysTheSaleWasNotMadeSettlesItsRowAsFailed)
{
    // The list's check says that it wrote the row "Gagal" in the words of the check offered before
    // a sale; a row whose outcome was known keeps it, and nothing is said of a write.
    const QString writtenFailed = QStringLiteral(
        "Data Transaksi No. 41 (2026-12-16 09:00:00) ke No.Tujuan 081211112222 tidak ditemukan; transaksi tersebut "
        "dicatat Gagal.");
    const QString notFound = QStringLiteral("Data Transaksi tidak ditemukan");
    struct Case {
        const char* refStatus;
        const char* before;
        const char* status;
        QString told;
    };
    // "Failed" is matched without regard to case. A row already at "Sukses" is not turned into a
    // failure by NOT FOUND. "PENDING" and an empty status are no proof that the sale was not made,
    // so the row stays "none".
    const Case cases[] = {{"NOT FOUND", "none", "Gagal", writtenFailed},
                          {"FAILED", "Sedang Proses (12030)", "Gagal", writtenFailed},
                          {"Failed", "none", "Gagal", writtenFailed},
                          {"NOT FOUND", "Sukses", "Sukses", notFound},
                          {"PENDING", "none", "none", notFound},
                          {"", "none", "none", notFound}};
    TopupSaleFixture env;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refStatus) + " on " + c.before);
        env.resetSales();
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('41', '2026-12-16 09:00:00', 'Topup', 'Telkomsel', "
                                        "'5000', '081211112222', 'none', 'none', 'none', 'none', ?, '', '0', 'kasir01', '1001')"),
                         {QString::fromLatin1(c.before)});
        // The fresh window lists the inserted row and starts with an empty record of boxes, so the
        // answers are queued after it.
        env.reopen();
        env.gateway.script(QStringLiteral("topupInquiry"),
                           GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 0},
                                                                            QJsonArray{"RefStatus", c.refStatus}}));
        env.dialogs.answerNext(DialogAnswer::Yes);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.window->mnuCekStatusTrxClick(env.listRow(0));
        EXPECT_EQ(env.logRows()[0][10], c.status);
        EXPECT_EQ(env.dialogs.texts().last(), c.told);
    }

    // A check the gateway refuses, or one that never reaches it, says nothing of the sale: the row
    // stays unknown, and the number stays held until a check answers.
    const QJsonObject refusedCheck =
        GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 40}});
    const QJsonObject unreachedCheck{{"kind", "close"}};
    // The first answer is a refusal of the check itself (code 40), the second a connection closed
    // without an answer.
    for (const QJsonObject& answer : {refusedCheck, unreachedCheck}) {
        SCOPED_TRACE(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
        env.resetSales();
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('41', '2026-12-16 09:00:00', 'Topup', 'Telkomsel', "
                                        "'5000', '081211112222', 'none', 'none', 'none', 'none', 'none', '', '0', 'kasir01', '1001')"));
        env.reopen();
        env.gateway.script(QStringLiteral("topupInquiry"), answer);
        env.dialogs.answerNext(DialogAnswer::Yes);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.window->mnuCekStatusTrxClick(env.listRow(0));
        const QString status = env.logRows()[0][10];
        // Both forms of an unknown outcome are allowed, since the lost check may leave its own
        // mark in the row. What must not appear is "Sukses" or "Gagal".
        EXPECT_TRUE(status == QLatin1String("none") || status.startsWith(QLatin1String("Sedang Proses")))
            << status.toStdString();
    }
}

// Every way a sale's answer can be lost leaves its outcome unknown and says how it is settled;
// the next sale to the same number first offers the status check of the earlier one, whose answer
// writes its row, and goes out only when the earlier sale was not made. The gateway sells once.
TEST(TopupSaleTest, ALostAnswerIsSettledByItsStatusCheckBeforeTheNextSaleToTheSameNumber)
{
    struct Case {
        const char* name;
        QJsonObject answer;
        const char* status;     // the row the lost answer leaves
        const char* settledAs;  // the row after the offered status check
    };
    // The last column tells what the simulator did before the answer was lost. For "cut" and
    // "time-out" it had made the sale, so the check finds it; for "dropped", "empty" and "HTTP
    // error" it had not. The client sees the same unknown outcome in both groups, which is why it
    // must ask.
    const Case cases[] = {
        {"cut", QJsonObject{{"kind", "cut"}, {"keep", 40}}, "Sedang Proses (12030)", "Sukses"},
        {"dropped", QJsonObject{{"kind", "close"}}, "Sedang Proses (12030)", "Gagal"},
        // Held far past the receive time-out: however slowly a loaded machine runs the client, the
        // answer cannot come first.
        {"time-out", QJsonObject{{"kind", "catalogue"}, {"hold", 30}}, "Sedang Proses (12002)", "Sukses"},
        {"not a struct", QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a"}}}, "none", "Gagal"},
        {"code no number", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "nol"}}), "none", "Sukses"},
        {"empty", QJsonObject{{"kind", "raw"}, {"body", ""}}, "Sedang Proses (12030)", "Gagal"},
        {"HTTP error", QJsonObject{{"kind", "http_error"}, {"status", 502}, {"reason", "Bad Gateway"}}, "none", "Gagal"},
        // The preset code is no answer: a struct without ResponseCode says nothing of the sale.
        {"no code, sold", GatewaySimulatorProcess::catalogueAnswer({}, {"ResponseCode"}), "none", "Sukses"},
        {"no code, not sold", GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"TerminalBalance", "5"}}), "none",
         "Gagal"},
        {"empty struct, sold", QJsonObject{{"kind", "struct"}, {"members", QJsonArray{}}, {"acted", true}}, "none", "Sukses"},
    };
    const QString destination = QStringLiteral("081298765432");
    TopupSaleFixture env;
    int minute = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.resetSales();
        // Makes the simulator forget earlier requests and sales. The count of sales at the end of
        // the loop would otherwise include the cases before this one.
        env.gateway.command(QJsonObject{{"cmd", "reset"}});
        // Each case in its own minute: the gateway finds a sale again by its request time.
        env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, minute++, 0)));
        // Short time-outs serve the one case that is meant to run into them. They are put back
        // right after the sale, so the status check later in the loop has its normal time.
        GatewayTimeouts::setDefaults(QString::fromLatin1(c.name) == "time-out" ? GatewayTimeouts{1000, 250, 250}
                                                                                  : GatewayTimeouts{});
        env.gateway.script(QStringLiteral("topupRequest"), c.answer);
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), destination);
        env.sell();
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
        QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1);
        // The code in brackets appears when the network lost the answer. An answer that arrived
        // but could not be read leaves "none".
        EXPECT_EQ(rows[0][10], c.status);
        QStringList texts = env.dialogs.texts();
        EXPECT_EQ(texts.filter("Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\"").size(), 1)
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("Coba Beberapa Saat", Qt::CaseInsensitive).isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("coba kembali", Qt::CaseInsensitive).isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("Transaksi Gagal").isEmpty()) << texts.join('|').toStdString();

        // The operator declines the offered check: nothing leaves.
        const qsizetype sent = env.gateway.requests().size();
        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Ok); // the new sale
        env.dialogs.answerNext(DialogAnswer::No); // the offered check
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), destination);
        // A plain click and not sell(), because sell() would queue two more answers after those
        // set here.
        env.clickIsiUlang();
        EXPECT_EQ(env.gateway.requests().size(), sent);
        texts = env.dialogs.texts();
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        // The offer names the earlier sale by its number. It is 58 in each case, as resetSales()
        // puts the trace number back to 57.
        EXPECT_TRUE(texts[1].startsWith("Transaksi sebelumnya ke No.Tujuan 081298765432 (No. 58, ")) << texts[1].toStdString();

        // The operator takes it: the check writes the earlier row, then the new sale goes only when
        // the earlier one was not made.
        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
        env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
        // Either path shows three more boxes. If the earlier sale was made: its status, its
        // receipt question and the notice that the new sale is not sent. If not: its status, the
        // notice that it is recorded as failed and the new sale's receipt question. The comments
        // here follow the first path.
        env.dialogs.answerNext(DialogAnswer::Ok);  // its RefStatus
        env.dialogs.answerNext(DialogAnswer::No);  // a receipt
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.dialogs.answerNext(DialogAnswer::No);
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), destination);
        env.clickIsiUlang();
        rows = env.logRows();
        EXPECT_EQ(rows[0][10], c.settledAs);
        const bool soldBefore = QString::fromLatin1(c.settledAs) == "Sukses";
        // One row when the earlier sale turned out to be made, two when it was not and the new one
        // followed.
        ASSERT_EQ(rows.size(), soldBefore ? 1 : 2) << "a new sale only after the earlier one was not made";
        if (!soldBefore) {
            EXPECT_EQ(rows[1][10], "Sukses");
        }
        int settled = 0;
        for (const QJsonValue& request : env.gateway.requests()) {
            const QJsonObject entry = request.toObject();
            // Counts the sale requests that the simulator carried out. In the first group that is
            // the earlier sale, in the second the new one, so the sum is one in both.
            if (entry.value("method").toString().endsWith("topupRequest") && entry.value("settled").toBool())
                ++settled;
        }
        EXPECT_EQ(settled, 1) << "the gateway sold once";
    }
}

// An e-voucher sale whose answer says nothing readable of it (a code that is no number, no code,
// the empty struct) was made or not: its row stays "none" (never "Gagal"), the notice names the way
// it is settled (the list's "Cek Status Transaksi" checks top-up lines only: the next sale to the
// number offers the check), and that sale settles it first; the gateway found it made, so nothing
// is sold again.
TEST(TopupSaleTest, AnEVoucherOfUnknownOutcomeIsCheckedBeforeTheNextSaleToTheSameNumber)
{
    struct Case {
        const char* name;
        QJsonObject answer;
    };
    // The simulator makes the sale in all three cases, so the check must find it each time and the
    // new sale must not go out.
    const Case cases[] = {
        {"code no number", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "nol"}})},
        {"no code", GatewaySimulatorProcess::catalogueAnswer({}, {"ResponseCode"})},
        {"empty struct", QJsonObject{{"kind", "struct"}, {"members", QJsonArray{}}, {"acted", true}}},
    };
    TopupSaleFixture env;
    int minute = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.resetSales();
        env.gateway.command(QJsonObject{{"cmd", "reset"}});
        env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, minute++, 0)));
        // Would stop a top-up at the settlement gate. Neither the e-voucher sale nor the check
        // offered before the next one may be held up by it.
        env.addTransaction(QStringLiteral("KASIR01"), QStringLiteral("POS-01"), QStringLiteral("0"));
        env.gateway.script(QStringLiteral("tokenRequest"), c.answer);
        env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                         QStringLiteral("081234567890"));
        env.sell();
        QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][10], "none");
        EXPECT_EQ(env.dialogs.texts().last(),
                  "Hasil transaksi belum diketahui. Penjualan berikutnya ke No.Tujuan 081234567890 menawarkan "
                  "\"Cek Status Transaksi\" untuk transaksi ini lebih dulu; transaksi baru dikirim setelah hasilnya "
                  "diketahui.\r\nKode jawaban server tidak terbaca.");

        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
        env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
        env.dialogs.answerNext(DialogAnswer::Ok);  // its RefStatus
        env.dialogs.answerNext(DialogAnswer::No);  // a receipt
        env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                         QStringLiteral("081234567890"));
        env.clickIsiUlang();
        // Checked on the last request: the inquiry went out and no sale request came after it.
        // E-vouchers are checked with the same method as top-ups.
        EXPECT_EQ(env.gateway.lastRequest().value("method").toString(), "KavraGateway.topupInquiry");
        rows = env.logRows();
        ASSERT_EQ(rows.size(), 1) << "nothing is sold again";
        EXPECT_EQ(rows[0][10], "Sukses");
        // After its own answer the row would hold the voucher code in this column. The check's
        // answer supplies the serial number instead, which the simulator derives from the
        // reference.
        EXPECT_EQ(rows[0][7], soldSerial(rows[0][8])) << "the serial number the check's answer gives";
        EXPECT_EQ(env.dialogs.texts().last(),
                  "Transaksi sebelumnya ke No.Tujuan 081234567890 berhasil. Transaksi baru tidak dikirim.");
        int settled = 0;
        for (const QJsonValue& request : env.gateway.requests())
            settled += request.toObject().value("settled").toBool() ? 1 : 0;
        EXPECT_EQ(settled, 1) << "the gateway sold once";
    }
}

// The status check offered before a sale: its boxes name the earlier sale it checks, so that its
// receipt is never taken for the new sale's; what it records at the point of sale is the checked
// sale (its product and denomination give the item number); a new sale that goes after it prints
// and records its own values, whatever the check did to the frame. The gateway sells once a sale.
TEST(TopupSaleTest, ASaleAndTheCheckOfferedBeforeItEachPrintAndRecordTheirOwnValues)
{
    const QString destination = QStringLiteral("081298765432");
    const QString checked = QStringLiteral("Transaksi No. 58 (2026-12-16 11:00:00) ke No.Tujuan 081298765432");
    struct Case {
        const char* name;
        QJsonObject earlierAnswer; // the earlier sale's lost answer
        QList<DialogAnswer> answers; // after the new sale's confirmation and the offered check's Yes
        QStringList boxes;           // the boxes after those two
        const char* printed;         // the start of the one receipt printed
        int logRows;
    };
    // The three answers fit the boxes of each path. In the first, Yes is for the receipt of the
    // new sale; in the second, it is for the receipt of the checked one. Product and amount differ
    // between the two sales, so a receipt with mixed values cannot pass.
    const Case cases[] = {
        {"earlier sale not made", QJsonObject{{"kind", "close"}},
         {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Yes},
         {checked + ": NOT FOUND", "Data " + checked + " tidak ditemukan; transaksi tersebut dicatat Gagal.",
          "Transaksi Berhasil,\r\nCetak Struk?"},
         "topup XL 081298765432 10000", 2},
        {"earlier sale made", QJsonObject{{"kind", "cut"}, {"keep", 40}},
         {DialogAnswer::Ok, DialogAnswer::Yes, DialogAnswer::Ok},
         {checked + ": SUCCEED", checked + " berhasil.\r\nCetak struk transaksi No. 58?",
          "Transaksi sebelumnya ke No.Tujuan 081298765432 berhasil. Transaksi baru tidak dikirim."},
         "status Telkomsel 081298765432 5,000 ", 1},
    };
    TopupSaleFixture env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.resetSales();
        // resetSales() does not clear this table, and the check of the second case writes to it.
        env.standIn(QStringLiteral("DELETE FROM vendo21"));
        env.gateway.command(QJsonObject{{"cmd", "reset"}});
        env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0)));
        env.gateway.script(QStringLiteral("topupRequest"), c.earlierAnswer);
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), destination);
        env.sell();
        ASSERT_EQ(env.logRows().size(), 1);

        // Five minutes later, so that the two sales have different times. The boxes about the
        // earlier sale must still say 11:00:00.
        env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, 5, 0)));
        env.dialogs.clear();
        env.printed.clear();
        env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
        env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
        for (const DialogAnswer answer : c.answers)
            env.dialogs.answerNext(answer);
        env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), destination);
        env.clickIsiUlang();

        const QStringList texts = env.dialogs.texts();
        // The first two boxes, the confirmation and the offer, are skipped. The rest must match in
        // number, order and text.
        EXPECT_EQ(texts.mid(2), c.boxes) << texts.join('|').toStdString();
        ASSERT_EQ(env.printed.size(), 1);
        // Only the start is compared, because a status receipt goes on with the reference and the
        // serial number of the simulator's choice.
        EXPECT_TRUE(env.printed[0].startsWith(QString::fromLatin1(c.printed))) << env.printed[0].toStdString();
        EXPECT_EQ(env.logRows().size(), c.logRows);
        int settled = 0;
        for (const QJsonValue& request : env.gateway.requests())
            settled += request.toObject().value("settled").toBool() ? 1 : 0;
        EXPECT_EQ(settled, 1) << "each sale is sold once";

        // The two kinds of entry go to different tables: a sale settled by its own answer to the
        // transaction table, one settled by a check to vendo21. Each case expects one of them
        // filled and the other empty.
        const QList<QVariantList> sales = env.standIn(
            QStringLiteral("SELECT \"Denom\", \"Destination\", \"External Barcode No_\" FROM "
                           "\"Palindra Sukma Jaya, PT$Kavra Transaction\""));
        const QList<QVariantList> checks = env.standIn(QStringLiteral("SELECT * FROM vendo21"));
        if (c.logRows == 2) {
            EXPECT_EQ(sales, (QList<QVariantList>{{"10000", destination, "911102"}})) << "the new sale, XL 10000";
            EXPECT_TRUE(checks.isEmpty());
        } else {
            EXPECT_TRUE(sales.isEmpty());
            ASSERT_EQ(checks.size(), 1);
            EXPECT_EQ(checks[0].value(5).toString(), "5000");
            // 911001 belongs to Telkomsel 5000. The frame holds XL 10000 at this moment, which
            // would give 911102, so the number must come from the checked row.
            EXPECT_EQ(checks[0].value(8).toString(), "911001") << "the item number of the checked Telkomsel 5000";
        }
    }
}

// A status check that its own code refuses (or silences) leaves the checked sale unknown: the
// operator learns that and how it is settled, never "Transaksi Gagal, silahkan ulangi". A check of
// an e-voucher is offered by the next sale to its number, which the notice names.
TEST(TopupSaleTest, ARefusedStatusCheckSaysTheCheckedSaleIsStillUnknown)
{
    const QString topupWay = QStringLiteral(
        "Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk transaksi ini sebelum menjual lagi."
        "\r\nCek Status Transaksi ditolak: ");
    const QString eVoucherWay = QStringLiteral(
        "Hasil transaksi belum diketahui. Penjualan berikutnya ke No.Tujuan 081211112222 menawarkan \"Cek Status "
        "Transaksi\" untuk transaksi ini lebih dulu; transaksi baru dikirim setelah hasilnya diketahui."
        "\r\nCek Status Transaksi ditolak: ");
    struct Case {
        const char* name;
        const char* type;
        const char* product;
        int code;
        QString told; // the start of the last box
    };
    // Code 40 has a text of its own, which follows the notice. Code 68 ends a sale without a word,
    // but a check that ends with it must still say that the sale is unknown, so only the fixed
    // part is expected.
    const Case cases[] = {
        {"top-up, refused", "Topup", "Telkomsel", 40, topupWay + "PIN salah"},
        {"top-up, silent", "Topup", "Telkomsel", 68, topupWay},
        {"e-voucher, refused", "Token", "DIVO-NSC25", 40, eVoucherWay + "PIN salah"},
    };
    TopupSaleFixture env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.resetSales();
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('41', '2026-12-16 09:00:00', ?, ?, "
                                        "'25000', '081211112222', 'none', 'none', 'none', 'none', 'none', '', '0', "
                                        "'kasir01', '1001')"),
                         {QString::fromLatin1(c.type), QString::fromLatin1(c.product)});
        env.reopen();
        env.gateway.script(QStringLiteral("topupInquiry"),
                           GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", c.code}}));
        // The two types reach the check by different ways. The list's menu item passes over
        // e-voucher lines, so their check has to come from the next sale to the same number.
        if (QString::fromLatin1(c.type) == "Topup") {
            env.dialogs.answerNext(DialogAnswer::Yes);
            env.dialogs.answerNext(DialogAnswer::Ok);
            env.window->mnuCekStatusTrxClick(env.listRow(0));
        } else {
            env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
            env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
            env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                             QStringLiteral("081211112222"));
            env.clickIsiUlang();
            EXPECT_EQ(env.gateway.lastRequest().value("method").toString(), "KavraGateway.topupInquiry")
                << "no new sale while the earlier one is unknown";
        }
        QStringList texts = env.dialogs.texts();
        if (QString::fromLatin1(c.type) == "Token") {
            // The offered check adds a last box about the new sale. Taking it off leaves the
            // notice on the checked sale at the end for both types.
            EXPECT_EQ(texts.takeLast(), "Transaksi baru ke No.Tujuan 081211112222 tidak dikirim: hasil transaksi "
                                        "sebelumnya (No. 41) belum diketahui.");
        }
        EXPECT_TRUE(texts.last().startsWith(c.told)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("Transaksi Gagal").isEmpty()) << texts.join('|').toStdString();
        // The refusal concerns the check, not the sale, so the row must not become "Gagal".
        EXPECT_EQ(env.logRows().at(0).at(10), "none");
    }
}

// An e-voucher whose answer was lost and whose check (offered by the next sale to its number)
// finds it made is settled as the e-voucher it is: its row records the serial number the check's
// answer gives, nothing reaches the point of sale (as after its own answer), and its receipt is
// the e-voucher's first print with its own voucher type, destination, amount and time and the
// check's reference and serial, never the new sale's choices.
TEST(TopupSaleTest, AnEVoucherSettledByItsCheckPrintsAndRecordsItsOwnValues)
{
    const QString destination = QStringLiteral("081234567890");
    const QString checked = QStringLiteral("Transaksi No. 58 (2026-12-16 11:00:00) ke No.Tujuan 081234567890");
    TopupSaleFixture env;
    env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0)));
    // The simulator makes the sale and then cuts its answer short, so there is something for the
    // check to find.
    env.gateway.script(QStringLiteral("tokenRequest"), QJsonObject{{"kind", "cut"}, {"keep", 40}});
    // Garuda Points for 10000 now and Nusa Credits for 25000 later: voucher type, item id and
    // amount all differ, so values taken from the frame instead of the row would show.
    env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Garuda Points"), QStringLiteral("10000"), destination);
    env.sell();
    ASSERT_EQ(env.logRows().size(), 1);
    ASSERT_EQ(env.logRows()[0][10], "Sedang Proses (12030)");

    env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(11, 5, 0)));
    env.dialogs.clear();
    env.printed.clear();
    env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
    env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
    env.dialogs.answerNext(DialogAnswer::Ok);  // its RefStatus
    env.dialogs.answerNext(DialogAnswer::Yes); // the checked sale's receipt
    env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"), destination);
    env.clickIsiUlang();

    const QList<QStringList> rows = env.logRows();
    ASSERT_EQ(rows.size(), 1) << "nothing is sold again";
    // The item id of the earlier sale, GRP10 with its prefix, and its amount. The new sale's NSC25
    // must not appear.
    EXPECT_EQ(rows[0].mid(2, 3), (QStringList{"Token", "DIVO-GRP10", "10000"}));
    EXPECT_EQ(rows[0][10], "Sukses");
    const QString referenceNo = rows[0][8];
    EXPECT_EQ(referenceNo.size(), 12);
    EXPECT_EQ(rows[0][7], soldSerial(referenceNo)) << "the serial number the check's answer gives";
    // Type, amount and the time 11:00:00 come from the earlier sale, although the clock stands at
    // 11:05 and the frame holds other choices. Reference and serial number come from the check's
    // answer.
    EXPECT_EQ(env.printed, QStringList{"token Garuda Points 081234567890 10,000 " + referenceNo + " "
                                       + soldSerial(referenceNo) + " 16/12/2026 11:00:00"});
    EXPECT_EQ(env.dialogs.texts().value(1),
              "Transaksi sebelumnya ke No.Tujuan 081234567890 (No. 58, 2026-12-16 11:00:00, Rp.10,000) belum diketahui "
              "hasilnya.\r\nCek Status Transaksi sekarang? Transaksi baru dikirim setelah hasilnya diketahui.")
        << "the earlier sale's own amount, grouped";
    EXPECT_EQ(env.dialogs.texts().mid(2),
              (QStringList{checked + ": SUCCEED", checked + " berhasil.\r\nCetak struk transaksi No. 58?",
                           "Transaksi sebelumnya ke No.Tujuan 081234567890 berhasil. Transaksi baru tidak dikirim."}));
    // Both point-of-sale tables stay empty. A top-up settled in this way would have written to
    // vendo21.
    EXPECT_TRUE(env.standIn(QStringLiteral("SELECT * FROM vendo21")).isEmpty());
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT COUNT(*) FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\"")),
              (QList<QVariantList>{{0}}));
}

// A status check that cannot reach the gateway leaves the checked sale as unknown as it was. The
// operator is told the network notice, that the sale's outcome is still unknown and how it is
// settled and, when the check was offered before a new sale, that the new sale was not sent.
TEST(TopupSaleTest, ACheckWithoutConnectionSaysTheCheckedSaleIsStillUnknown)
{
    const QString networkNotice = QStringLiteral(
        "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12029 ( koneksi putus )..");
    const QString noAnswer = QStringLiteral("\r\nCek Status Transaksi tidak mendapat jawaban. Kode error : 12029 ( koneksi putus )..");
    const QString topupUnknown = QStringLiteral(
        "Hasil transaksi belum diketahui. Jalankan \"Cek Status Transaksi\" untuk transaksi ini sebelum menjual lagi.");
    const QString eVoucherUnknown = QStringLiteral(
        "Hasil transaksi belum diketahui. Penjualan berikutnya ke No.Tujuan 081211112222 menawarkan \"Cek Status "
        "Transaksi\" untuk transaksi ini lebih dulu; transaksi baru dikirim setelah hasilnya diketahui.");
    const QString notSent = QStringLiteral(
        "Transaksi baru ke No.Tujuan 081211112222 tidak dikirim: hasil transaksi sebelumnya (No. 41) belum diketahui.");
    struct Case {
        const char* name;
        const char* type;
        const char* product;
        const char* amount;
        // True when the check is offered before a new sale, false when it is started from the
        // list.
        bool offered;
        QString unknown;
    };
    const Case cases[] = {
        {"top-up, offered", "Topup", "Telkomsel", "5000", true, topupUnknown},
        {"e-voucher, offered", "Token", "DIVO-NSC25", "25000", true, eVoucherUnknown},
        {"top-up, from the list", "Topup", "Telkomsel", "5000", false, topupUnknown},
    };
    TopupSaleFixture env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.resetSales();
        // The case before has left the closed port in place. It is put right before the window is
        // opened anew.
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), env.gateway.portText());
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('41', '2026-12-16 09:00:00', ?, ?, ?, "
                                        "'081211112222', 'none', 'none', 'none', 'none', 'Sedang Proses (12030)', '', "
                                        "'0', 'kasir01', '1001')"),
                         {QString::fromLatin1(c.type), QString::fromLatin1(c.product), QString::fromLatin1(c.amount)});
        env.reopen();
        // Changed only after the window has loaded, so the check is the first call to meet the
        // closed port.
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(closedLocalPort()));
        if (c.offered) {
            env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
            env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
            if (QString::fromLatin1(c.type) == "Topup")
                env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), QStringLiteral("081211112222"));
            else
                env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"),
                                 QStringLiteral("25000"), QStringLiteral("081211112222"));
            env.clickIsiUlang();
        } else {
            env.dialogs.answerNext(DialogAnswer::Yes);
            env.dialogs.answerNext(DialogAnswer::Ok);
            env.window->mnuCekStatusTrxClick(env.listRow(0));
        }
        // Two boxes are skipped either way: the confirmation and the offer, or the two questions
        // of the list's check.
        QStringList texts = env.dialogs.texts().mid(2);
        if (c.offered) {
            // takeLast() must not be called on an empty list, so this check is a fatal one.
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.takeLast(), notSent);
        }
        ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
        EXPECT_EQ(texts[0], networkNotice);
        // The notice gives the code of the check, 12029, and is worded for the type of the checked
        // sale.
        EXPECT_EQ(texts[1], c.unknown + noAnswer);
        EXPECT_TRUE(texts[2].endsWith("errorLog.txt, Error log telah dibuat")) << texts[2].toStdString();
        const QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 1) << "nothing new is logged or sent";
        // The row keeps 12030, the code with which the sale itself was lost. The check's 12029
        // must not replace it, and above all must not turn the row into a failure.
        EXPECT_EQ(rows[0][10], "Sedang Proses (12030)");
    }
}

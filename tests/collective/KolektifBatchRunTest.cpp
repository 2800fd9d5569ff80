#include "KolektifExchangeFixture.h"

#include "platform/BusyPointer.h"
#include "crypto/FieldEncryption.h"
#include "platform/Clock.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "support/OtherWriter.h"
#include "support/ReadOnlyDatabaseFile.h"
#include "support/ResponseWindowWatch.h"
#include "support/WindowFit.h"
#include "support/TimerDriving.h"
#include "core/TextNumbers.h"
#include "core/TransactionTotals.h"
#include "core/UnknownOutcomes.h"
#include "translog/PostpaidCopies.h"
#include "translog/RecapReports.h"

#include <QDate>
#include <QSet>
#include <QTimer>

namespace {

class KolektifBatchRunTest : public KolektifExchangeFixture
{
protected:
    // BUDI with three postpaid customers owing one, two and three months.
    void SetUp() override
    {
        KolektifExchangeFixture::SetUp();
        frmData::unloadWindow();
        unloads = 0;
        addPerson(QStringLiteral("BUDI"), {"512345678900", "512345678901", "512345678902"});
    }

    frmData& batchWindow(const QString& product = QStringLiteral("PLN"))
    {
        GatewayExchange::instance().productCode = product;
        frmData& w = window();
        w.TabStrip1->setCurrentIndex(2);
        choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
        return w;
    }

    static QString lastMonth() { return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM")); }

    QStringList methods()
    {
        QStringList names;
        for (const auto& r : gateway.requests())
            names << r.toObject().value("method").toString().section('.', 1);
        return names;
    }

    // The customers of the payments sent so far, in order.
    QStringList paidCustomers()
    {
        QStringList payees;
        for (const auto& r : gateway.requests()) {
            if (r.toObject().value("method").toString().endsWith(".paymentRequest"))
                payees << plain(r.toObject(), "Payee");
        }
        return payees;
    }

    // "Bayar", confirmed, with the PIN.
    void pressBayar(frmData& w)
    {
        environment.dialogs.answerNext(DialogAnswer::Ok);
        environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
        w.cmdBayar_Click();
    }

    // "Bayar", answering Yes when the run shows the customer's earlier payment and asks whether to
    // pay again.
    void pressBayarPayingAgain(frmData& w, const QString& customerId)
    {
        environment.dialogs.onBox = [&](const DialogRecord& box) {
            if (box.text.startsWith("Pembayaran sebelumnya ID Pelanggan " + customerId))
                environment.dialogs.answerNext(DialogAnswer::Yes);
        };
        pressBayar(w);
        environment.dialogs.onBox = {};
    }

    static QString awaitingCheckText(const QStringList& customerIds)
    {
        return "Pembayaran ID Pelanggan berikut tidak dikirim karena hasil pembayaran sebelumnya belum diketahui. "
               "Pembayaran berikutnya didahului Cek Tagihan:\r\n"
            + customerIds.join("\r\n");
    }

    // BUDI's five customers with the second one paid already, another person's customers beside
    // them, the customer list showing BUDI and a line of the work list selected.
    frmData& windowWithMixedLists()
    {
        terpaduExec(QStringLiteral("INSERT INTO tblDataCustomer VALUES ('4', '512345678903', '', '', '0', '0', '0', '0', '', 'BL', ?)"),
            {budiId()});
        addPerson(QStringLiteral("SITI"), {"512345678990", "512345678991"});
        terpaduExec(QStringLiteral("INSERT INTO tblDataCustomer VALUES ('5', '512345678904', '', '', '0', '0', '0', '0', '', 'BL', ?)"),
            {budiId()});
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'L' WHERE customerID = '512345678901'"));
        frmData& w = batchWindow();
        choose(*w.cboHapusDataPIC, QStringLiteral("BUDI"));
        w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
        return w;
    }

    QString budiId() { return terpaduRows(QStringLiteral("SELECT idPIC FROM tblDataPIC WHERE nama = 'BUDI'")).value(0).value(0); }

    static QList<QStringList> lines(const QTreeWidget& list)
    {
        QList<QStringList> texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList line;
            for (int c = 0; c < list.columnCount(); ++c)
                line << list.topLevelItem(i)->text(c);
            texts << line;
        }
        return texts;
    }

    // The lists line by line as a refill of each shows the database now (the lists' own
    // selections, in the database's order), with no line current or selected. The customer list
    // only where the run refills it.
    void expectListsAsRefill(frmData& w, const std::string& when, bool customerList = true)
    {
        const QString budi = QStringLiteral("SELECT noKolektif, customerID, nama, blth, tagihan, denda, adminBank, totalTagihan, "
                                            "standMeter, status, idPIC FROM tblDataCustomer WHERE idPIC = ?");
        EXPECT_EQ(lines(*w.ListView1), terpaduRows(budi + " AND status IN ('BL')", {budiId()})) << when;
        EXPECT_EQ(lines(*w.ListView4), terpaduRows(budi + " AND status IN ('BB', 'L')", {budiId()})) << when;
        if (customerList) {
            EXPECT_EQ(lines(*w.ListView2), terpaduRows(budi, {budiId()})) << when;
        }
        for (const QTreeWidget* list : {w.ListView1, w.ListView4}) {
            EXPECT_EQ(list->currentItem(), nullptr) << when;
            EXPECT_TRUE(list->selectedItems().isEmpty()) << when;
        }
        ++checks;
    }
    int checks = 0;

    void logPayment(const QString& customerId, const QString& time, const QString& status)
    {
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('12', ?, 'Payment', 'PLN', '0', '0', 'none', "
                                        "'none', 'none', ?, ?, '', '0', 'STAFF01', '12345678')"),
            {time, customerId, status});
    }
};

} // namespace

TEST_F(KolektifBatchRunTest, BatchInquiryRecordsTheBillThePaidAndNothingForARefusal)
{
    gateway.script("presentmentInquiry", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}),
                                                    GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"}),
                                                    GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 14}})});
    frmData& w = batchWindow();
    w.cmdBatchInquiry_Click();

    EXPECT_EQ(customerRow("512345678900"), (QStringList{"1", "512345678900", " BUDI UJICOBA", lastMonth(), "162345", "0", "2500",
                                                        "164845", "00012000-00012150", "BL", "1"}));
    EXPECT_EQ(customerRow("512345678901"), (QStringList{"2", "512345678901", "", "", "0", "0", "0", "0", "", "L", "1"}));
    EXPECT_EQ(customerRow("512345678902"), (QStringList{"3", "512345678902", "", "", "0", "0", "0", "0", "", "BL", "1"}));
    EXPECT_EQ(w.Label29->text(), "Rp. 164,845");
    EXPECT_EQ(w.Label14->text(), "Cek Tagihan, Selesai..!!");
    EXPECT_TRUE(w.Label4->text().isEmpty());
    EXPECT_EQ(w.Label5->text(), "BUDI");
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"512345678900", "512345678902"}));
    EXPECT_EQ(column(*w.ListView4, 1), QStringList{"512345678901"});
    EXPECT_EQ(column(*w.ListView1, 2), (QStringList{" BUDI UJICOBA", ""}));
    EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_EQ(methods(), (QStringList{"presentmentInquiry", "presentmentInquiry", "presentmentInquiry"}));

    // A second run starts its total again and asks only the BL customers.
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(methods().size(), 5);
    EXPECT_EQ(w.Label29->text(), "Rp. 702,415") << "164,845 + 537,570 (three months of 512345678902)";
}

TEST_F(KolektifBatchRunTest, TelephoneInquiryKeepsTheGatewaysFieldsAsReceived)
{
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer"));
    addPerson(QStringLiteral("TELKOM"), {"0215551234"});
    GatewayExchange::instance().productCode = QStringLiteral("TEL");
    frmData& w = window();
    choose(*w.cboNamaPICbatch, QStringLiteral("TELKOM"));
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(customerRow("0215551234"), (QStringList{"1", "0215551234", QStringLiteral("RUDI PENGUJI").leftJustified(30), "",
                                                      "000000087340", "0", "2500", "89840", "", "BL", "2"}));
    EXPECT_EQ(w.Label29->text(), "Rp. 89,840");
}

TEST_F(KolektifBatchRunTest, AnEmptyWorkListIsToldAndSendsNothing)
{
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BB'"));
    frmData& w = batchWindow();
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Sudah tidak ada ID Pelanggan");
    EXPECT_EQ(w.Label14->text(), "Cek Tagihan, Selesai..!!");
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Sudah tidak ada ID Pelanggan");
    EXPECT_EQ(w.Label14->text(), "Proses Pembayaran Selesai..!!");
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(KolektifBatchRunTest, AnAnswerForAnotherCustomerIsRecordedNowhereAndEndsTheRun)
{
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::catalogueAnswer({{"Payee", "512345678901"}, {"TraceNo", "77"}}));
    frmData& w = batchWindow();
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Ruravod dengan server mengalami gangguan, silahkan coba kembali");
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        EXPECT_EQ(customerRow(id).mid(2, 8), (QStringList{"", "", "0", "0", "0", "0", "", "BL"})) << id.toStdString();
    EXPECT_EQ(methods().size(), 1) << "the run ends";
    EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
}

TEST_F(KolektifBatchRunTest, ATimeOutLeavesThatCustomerAsItWasAndTheRunGoesOn)
{
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer"));
    QStringList ids;
    for (int i = 0; i < 6; ++i)
        ids << QStringLiteral("51234567891%1").arg(i);
    terpaduExec(QStringLiteral("DELETE FROM tblDataPIC"));
    addPerson(QStringLiteral("BUDI"), ids);
    GatewayTimeouts::setDefaults(GatewayTimeouts{1000, 250, 250});
    QJsonArray answers;
    for (int i = 0; i < 6; ++i)
        answers.append(i == 2 ? QJsonObject{{"kind", "catalogue"}, {"delay", 1.5}} : GatewaySimulatorProcess::catalogueAnswer({}));
    gateway.script("presentmentInquiry", answers);
    frmData& w = batchWindow();
    w.cmdBatchInquiry_Click();
    EXPECT_TRUE(environment.dialogs.texts().contains(
        "Silahkan Coba Beberapa Saat lagi atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12002 ( koneksi timeout ).."));
    QStringList names;
    for (const QString& id : ids)
        names << customerRow(id).value(2);
    EXPECT_EQ(names, (QStringList{" BUDI UJICOBA", " SITI CONTOH", "", " DEWI KHAYALI", " RUDI PENGUJI", " NUR ANDAIAN"}));
    EXPECT_EQ(w.Label14->text(), "Cek Tagihan, Selesai..!!");
}

TEST_F(KolektifBatchRunTest, BatchPaymentPaysTwoRefusesOneAndTotalsThePaid)
{
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), GatewaySimulatorProcess::catalogueAnswer({}),
                                                GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 41}})});
    frmData& w = batchWindow();
    w.kolektifExchange.pin.clear();
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();

    const DialogRecord& confirm = environment.dialogs.boxes().at(0);
    EXPECT_EQ(confirm.text, "Apakah anda yakin akan melakukan Transaksi Multi Payment");
    EXPECT_EQ(confirm.buttons, DialogButtons::OkCancel);
    const DialogRecord& pin = environment.dialogs.boxes().at(1);
    EXPECT_EQ(pin.text, "MASUKKAN PIN TRANSAKSI ANDA SEBAGAI VALIDASI PEMBAYARAN!");
    EXPECT_TRUE(pin.masked);
    EXPECT_EQ(methods(), (QStringList{"presentmentInquiry", "paymentRequest", "presentmentInquiry", "paymentRequest",
                                      "presentmentInquiry", "paymentRequest"}));
    EXPECT_EQ(plain(gateway.lastRequest(), "PIN"), "123456");
    EXPECT_EQ(customerRow("512345678900").value(9), "L");
    EXPECT_EQ(customerRow("512345678901").value(9), "L");
    EXPECT_EQ(customerRow("512345678902").value(9), "BL");
    EXPECT_EQ(environment.dialogs.texts().filter("Transaksi Gagal"), QStringList{"Payment Gagal Transaksi Gagal"});
    EXPECT_EQ(w.Label29->text(), "Rp. 509,880") << "164,845 + 345,035";
    EXPECT_EQ(w.Label14->text(), "Proses Pembayaran Selesai..!!");
    EXPECT_TRUE(w.Label4->text().isEmpty());
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses'"), QStringList{"2"});
    EXPECT_EQ(receipts.size(), 2);
    EXPECT_EQ(receiptCustomers, (QStringList{"512345678900", "512345678901"}))
        << "each receipt is printed for the customer its payment paid";
    EXPECT_TRUE(w.kolektifExchange.pin.isEmpty()) << "the PIN is forgotten when the run ends";
    EXPECT_TRUE(w.cmdBayar->isEnabled());
    EXPECT_EQ(column(*w.ListView1, 1), QStringList{"512345678902"});
}

// An older log that another program wrote while the client first opened it: once that program
// ends, the window's payments are logged with what a later version keeps beside them, sent and
// recorded.
TEST_F(KolektifBatchRunTest, PaymentsGoOutOnceTheProgramThatWroteTheLogAtItsFirstOpeningEnds)
{
    firstOpeningWhileAnotherProgramWrites(environment.filePath(QStringLiteral("DB/Kavradb.db")), "tblPaymentBill",
        [] { openKavraDb(); });
    frmData& w = batchWindow();
    pressBayar(w);

    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678901", "512345678902"}));
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses'"), QStringList{"3"});
    EXPECT_EQ(row("SELECT count(*) FROM tblPaymentBill"), QStringList{"3"});
    EXPECT_TRUE(environment.dialogs.texts().filter("tidak dikirim").isEmpty()) << environment.dialogs.texts().join('|').toStdString();
}

TEST_F(KolektifBatchRunTest, AfterTheLastPaymentBothListsShowTheDatabase)
{
    frmData& w = batchWindow();
    pressBayar(w);
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        ASSERT_EQ(customerRow(id).value(9), "L") << id.toStdString();
    EXPECT_TRUE(column(*w.ListView1, 1).isEmpty()) << column(*w.ListView1, 1).join(',').toStdString();
    EXPECT_EQ(column(*w.ListView4, 1), (QStringList{"512345678900", "512345678901", "512345678902"}));
}

TEST_F(KolektifBatchRunTest, CancelAndAnEmptyPinRunNothing)
{
    frmData& w = batchWindow();
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    w.cmdBayar_Click();
    EXPECT_EQ(environment.dialogs.boxes().size(), 1);
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.cancelNextInput();
    w.cmdBayar_Click();
    EXPECT_EQ(environment.dialogs.boxes().size(), 3) << "no message after the cancelled PIN";
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_TRUE(w.cmdBayar->isEnabled());
}

// After "Cek Tagihan", a payment run that gets no PIN sends nothing and its status line says so
// and why, in place of the inquiry's end text; an empty PIN is told, a cancelled box is not.
TEST_F(KolektifBatchRunTest, APaymentRunWithoutAPinSaysOnItsStatusLineThatItDidNotStart)
{
    struct Case
    {
        const char* name;
        bool cancelled;
        QStringList toldAfterThePin;
        QString status;
    };
    const Case cases[] = {
        {"empty", false, {"PIN Transaksi tidak boleh kosong,Terima kasih."}, "Tidak dimulai: PIN kosong..!!"},
        {"cancelled", true, {}, "Tidak dimulai: PIN dibatalkan..!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.script("presentmentInquiry", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({})});
        frmData& w = batchWindow();
        w.cmdBatchInquiry_Click();
        ASSERT_EQ(w.Label14->text(), "Cek Tagihan, Selesai..!!");
        const qsizetype requests = gateway.requests().size();
        environment.dialogs.clear();
        environment.dialogs.answerNext(DialogAnswer::Ok);
        if (c.cancelled)
            environment.dialogs.cancelNextInput();
        else
            environment.dialogs.typeNext(QString());
        w.cmdBayar_Click();
        const QList<DialogRecord>& boxes = environment.dialogs.boxes();
        ASSERT_GE(boxes.size(), 2);
        EXPECT_EQ(boxes.at(1).kind, DialogRecord::Kind::Input);
        EXPECT_EQ(environment.dialogs.texts().mid(2), c.toldAfterThePin);
        EXPECT_EQ(w.Label14->text(), c.status);
        EXPECT_EQ(gateway.requests().size(), requests) << "nothing is sent";
        EXPECT_TRUE(w.cmdBayar->isEnabled());
        expectWindowFits(&w);
    }
}

TEST_F(KolektifBatchRunTest, BatalOnTheSecondCustomerEndsThePaymentRunAtOnce)
{
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("1"));
    ResponseWindowWatcher watcher(2);
    frmData& w = batchWindow();
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_EQ(watcher.shown, 2);
    EXPECT_TRUE(w.statusBatalInq);
    EXPECT_EQ(methods(), (QStringList{"presentmentInquiry", "paymentRequest", "presentmentInquiry"}));
    EXPECT_EQ(customerRow("512345678900").value(9), "L");
    EXPECT_EQ(customerRow("512345678901").value(9), "BL");
    EXPECT_EQ(customerRow("512345678902").value(9), "BL");
    EXPECT_EQ(w.Label14->text(), "Proses Pembayaran dibatalkan..!!") << "no end texts after Batal, and no waiting";
    EXPECT_EQ(w.Label29->text(), "Rp. 164,845");
    EXPECT_TRUE(w.cmdBayar->isEnabled());

    // The next run starts normally.
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_FALSE(w.statusBatalInq);
    EXPECT_EQ(customerRow("512345678902").value(9), "L");
}

TEST_F(KolektifBatchRunTest, ASecondRunIsRefusedWhileOneRuns)
{
    frmData& w = batchWindow();
    bool checked = false;
    environment.dialogs.onBox = [&](const DialogRecord& box) {
        if (checked || !box.text.startsWith("Transaksi Sukses"))
            return;
        checked = true;
        EXPECT_TRUE(frmData::runInProgress());
        for (QWidget* input : std::initializer_list<QWidget*>{w.cmdBayar, w.cmdBatchInquiry, w.cmdBatalBatchPayment, w.TabStrip1,
                                                              w.cboNamaPICbatch, w.cmdBatchExport})
            EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
        const int requests = gateway.requests().size();
        w.cmdBatchInquiry_Click();
        w.cmdBayar_Click();
        EXPECT_EQ(gateway.requests().size(), requests) << "no second run started";
        w.close();
        EXPECT_FALSE(frmData::unloadWindow());
        EXPECT_TRUE(frmData::isLoaded()) << "the close box cannot end a run";
    };
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    environment.dialogs.onBox = {};
    EXPECT_TRUE(checked);
    EXPECT_FALSE(frmData::runInProgress());
    EXPECT_EQ(customerRow("512345678902").value(9), "L");
    EXPECT_TRUE(w.cmdBatalBatchPayment->isEnabled());
}

TEST_F(KolektifBatchRunTest, APaymentTimeOutEndsTheRunWithEachRowsTrueStatusAndTheWindowStaysUsable)
{
    GatewayTimeouts::setDefaults(GatewayTimeouts{1000, 250, 250});
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), QJsonObject{{"kind", "catalogue"}, {"delay", 1.5}}});
    frmData& w = batchWindow();
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_TRUE(frmData::isLoaded()) << "the run ends; the window stays open";
    EXPECT_EQ(methods(), (QStringList{"presentmentInquiry", "paymentRequest", "presentmentInquiry", "paymentRequest"}));
    EXPECT_EQ(customerRow("512345678900").value(9), "L");
    EXPECT_EQ(customerRow("512345678901").value(9), "BL");
    EXPECT_EQ(customerRow("512345678902").value(9), "BL");
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {"512345678901"}),
        QStringList{"Sedang Proses (12002)"});
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(w.Label14->text(), "Dihentikan: hasil belum diketahui..!!")
        << "the status line says the run ended at the unknown outcome";
    EXPECT_EQ(w.Label4->text().trimmed(), "512345678901") << "the customer it ended at";
    expectWindowFits(&w);
    EXPECT_TRUE(w.cmdBayar->isEnabled());
    EXPECT_TRUE(w.cboNamaPICbatch->isEnabled());
    EXPECT_EQ(w.cboNamaPICbatch->currentText(), "BUDI") << "the person in charge stays chosen";

    // The operator goes on in the same window: the unknown outcome is settled first (the operator
    // declines to pay again where the inquiry still lists the bill) and nobody is paid twice.
    environment.dialogs.clear();
    pressBayar(w);
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678901", "512345678902"}));
    EXPECT_EQ(customerRow("512345678902").value(9), "L");
}

TEST_F(KolektifBatchRunTest, TelephonePaymentWritesBlAgainAfterARefusal)
{
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer"));
    addPerson(QStringLiteral("TELKOM"), {"0215551234", "0215559999"});
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}})});
    GatewayExchange::instance().productCode = QStringLiteral("TEL");
    frmData& w = window();
    choose(*w.cboNamaPICbatch, QStringLiteral("TELKOM"));
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_EQ(environment.dialogs.boxes().at(1).text, "SILAHKAN MASUKKAN PIN TRANSAKSI ANDA UNTUK VALIDASI PEMBAYARAN!");
    EXPECT_EQ(customerRow("0215551234").value(9), "L");
    EXPECT_EQ(customerRow("0215559999").value(9), "BL");
    EXPECT_EQ(customerRow("0215559999").value(4), "000000094990") << "the re-inquiry's bill is kept";
    EXPECT_EQ(w.Label29->text(), "Rp. 89,840");
    EXPECT_EQ(w.Label5->text(), "TELKOM");
}

TEST_F(KolektifBatchRunTest, GasInquiryWritesOnlyThePanelsTablesWithNothingOfAnEarlierAnswer)
{
    terpaduExec(QStringLiteral("INSERT INTO tblDataCustomerInq_temp VALUES ('1', '512345678900', '', '', '0', '0', '0', '0', '', 'BB', '0')"));
    inquire(QStringLiteral("0215551234"), QStringLiteral("TEL")); // an earlier telephone answer leaves its name and amounts
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", "ABC'D\"E"}}));
    frmData& w = batchWindow(QStringLiteral("PGN"));
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT * FROM tblDataCustomerInq_temp")),
        (QList<QStringList>{{"1", "512345678900", "", "", "0", "0", "0", "0", "", "BL", "0"}}));
    const QList<QStringList> answers = terpaduRows(QStringLiteral("SELECT * FROM tblAddDataTrx_temp"));
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers.at(0), (QStringList{"58", "2026-01-15 10:30:00", "512345678900", "", "ABC`D`E"}));
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        EXPECT_EQ(customerRow(id).mid(2, 8), (QStringList{"", "", "0", "0", "0", "0", "", "BL"}));
    EXPECT_EQ(w.Label29->text(), "0");
    EXPECT_EQ(w.Label5->text(), "proses Inquiry, selesai.....!!!");
}

TEST_F(KolektifBatchRunTest, AWorkListOfMoreThanAThousandFailsBeforeTheFirstRequest)
{
    terpaduExec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                               "INSERT INTO tblDataCustomer SELECT i, '5123456' || printf('%05d', i), '', '', '0', '0', '0', '0', '', "
                               "'BL', '1' FROM n"));
    struct Case
    {
        QString product;
        QString told;
        DialogIcon icon;
    };
    const QList<Case> cases = {
        {"PLN", "Ruravod dengan server mengalami gangguan. Error description : Subscript out of range, Silahkan Hubungi Layanan "
                "Pelanggan Kavra.",
         DialogIcon::Information},
        {"TEL", "Subscript out of range", DialogIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product.toStdString());
        environment.dialogs.clear();
        frmData& w = batchWindow(c.product);
        w.cmdBatchInquiry_Click();
        ASSERT_FALSE(environment.dialogs.boxes().isEmpty());
        EXPECT_EQ(environment.dialogs.boxes().at(0).text, c.told);
        EXPECT_EQ(environment.dialogs.boxes().at(0).icon, c.icon);
        EXPECT_EQ(environment.dialogs.texts().filter("errorLog.txt").size(), c.product == "PLN" ? 1 : 0);
        EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
    }
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(KolektifBatchRunTest, AnAnswerLostMidRunIsNotPaidAgainByTheNextRun)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), QJsonObject{{"kind", "cut"}}});
    pressBayar(batchWindow());
    EXPECT_TRUE(frmData::isLoaded()) << "the run ends; the window stays";
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678901"}));
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {"512345678901"}), QStringList{"Sedang Proses (12030)"});

    // The operator presses "Bayar" once more.
    environment.dialogs.clear();
    frmData& again = batchWindow();
    pressBayar(again);
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678901", "512345678902"}))
        << "the customer whose answer was lost is not paid again";
    EXPECT_EQ(methods().mid(4), (QStringList{"presentmentInquiry", "presentmentInquiry", "paymentRequest"}))
        << "its inquiry settles it: the gateway answers that the bill is paid";
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {"512345678901"}), QStringList{"Sukses"});
    EXPECT_EQ(customerRow("512345678901").value(9), "L");
    EXPECT_EQ(customerRow("512345678902").value(9), "L");
    EXPECT_EQ(environment.dialogs.texts().filter("Tagihan ID Pelanggan 512345678901 sudah lunas").size(), 1);
    EXPECT_EQ(environment.dialogs.last().text, "Transaksi Sukses. Terima Kasih");
    EXPECT_EQ(again.Label14->text(), "Proses Pembayaran Selesai..!!");
    EXPECT_TRUE(again.cmdBayar->isEnabled());
}

// The client ended between the payment's "Sukses" and the customer's "L" (two files): the next
// run finds the payment on record and marks the customer paid without paying again.
TEST_F(KolektifBatchRunTest, ACustomerWhosePaymentIsOnRecordIsMarkedPaidNotPaidAgain)
{
    logPayment("512345678901", "2026-01-10 09:00:00", "Sukses");
    frmData& w = batchWindow();
    pressBayar(w);
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678902"}));
    EXPECT_EQ(customerRow("512345678901").value(9), "L");
    EXPECT_EQ(w.Label14->text(), "Proses Pembayaran Selesai..!!");
}

// A payment of unknown outcome of this or the last month is settled by the customer's inquiry
// first: the bill still due, the operator sees the earlier attempt and (declining here) nothing is
// paid; known outcomes, older attempts and other customers stop nobody.
TEST_F(KolektifBatchRunTest, APaymentOfUnknownOutcomeIsShownBeforeItsCustomerIsPaidAgain)
{
    logPayment("512345678900", "2025-11-30 23:59:59", "Sedang Proses (12002)"); // the month before last
    logPayment("512345678900", "2026-01-10 09:00:00", "Gagal");
    logPayment("512345678900", "2026-01-10 09:05:00", "Gagal (12029)");
    logPayment("51234567890", "2026-01-10 09:10:00", "none"); // another customer whose id starts the same
    logPayment("512345678901", "2026-01-01 00:00:00", "none"); // killed before its answer
    logPayment("512345678902", "2025-12-31 23:59:59", "Sedang Proses (12002)"); // lost at last month's end
    frmData& w = batchWindow();
    pressBayar(w);
    EXPECT_EQ(methods(), (QStringList{"presentmentInquiry", "paymentRequest", "presentmentInquiry", "presentmentInquiry"}));
    EXPECT_EQ(paidCustomers(), QStringList{"512345678900"});
    const QStringList asked = environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan");
    ASSERT_EQ(asked.size(), 2) << environment.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(asked[0].contains("512345678901 belum diketahui hasilnya.\r\nWaktu : 2026-01-01 00:00:00")) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains("Status : Sedang Proses (12002)")) << asked[1].toStdString();
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'none' OR status LIKE 'Sedang Proses%'"),
        QStringList{"4"}) << "declined: every unknown outcome stays unknown";
    EXPECT_EQ(customerRow("512345678901").value(9), "BL");
    EXPECT_EQ(customerRow("512345678902").value(9), "BL");
    EXPECT_EQ(environment.dialogs.last().text, awaitingCheckText({"512345678901", "512345678902"}));
    EXPECT_EQ(w.Label14->text(), "Proses Pembayaran Selesai..!!");
    EXPECT_EQ(w.Label29->text(), "Rp. 164,845");
}

TEST_F(KolektifBatchRunTest, AnAcceptedPaymentThatCannotBeRecordedIsToldPrintedAndEndsTheRun)
{
    // The disk fills up while the gateway settles the first payment: neither its success nor the
    // customer's paid mark can be written.
    openKavraDb();
    executeStatement(QStringLiteral("CREATE TRIGGER diskFull BEFORE UPDATE ON tblTransactionLog WHEN NEW.status = 'Sukses' "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    terpaduExec(QStringLiteral("CREATE TRIGGER diskFull BEFORE UPDATE ON tblDataCustomer WHEN NEW.status = 'L' "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    frmData& w = batchWindow();
    pressBayar(w);

    EXPECT_EQ(paidCustomers(), QStringList{"512345678900"}) << "the run ends at the payment it could not record";
    const QString reference = w.kolektifExchange.referenceNo;
    ASSERT_EQ(reference.size(), 12);
    const QStringList texts = environment.dialogs.texts();
    const QStringList told =
        texts.filter("Pembayaran ID Pelanggan 512345678900 diterima server (No. Referensi " + reference + "), tetapi tidak dapat dicatat: ");
    ASSERT_EQ(told.size(), 1) << texts.join('|').toStdString();
    EXPECT_TRUE(told[0].contains("database or disk is full")) << told[0].toStdString();
    EXPECT_TRUE(texts.filter("Ruravod dengan server").isEmpty()) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Transaksi Sukses. Terima Kasih"));
    EXPECT_EQ(receipts, QList<KolektifReceipt>{KolektifReceipt::PlnPayment});
    QFile errorLog(environment.filePath(QStringLiteral("errorLog.txt")));
    ASSERT_TRUE(errorLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(errorLog.readAll().contains("database or disk is full"));
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog"), QStringList{"none"});
    EXPECT_TRUE(frmData::isLoaded());
    EXPECT_TRUE(w.cmdBayar->isEnabled());
    EXPECT_NE(w.Label14->text(), "Proses Pembayaran Selesai..!!");

    // With room on the disk again, the next run leaves the paid bill alone.
    openKavraDb();
    executeStatement(QStringLiteral("DROP TRIGGER diskFull"));
    terpaduExec(QStringLiteral("DROP TRIGGER diskFull"));
    environment.dialogs.clear();
    pressBayar(w);
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678901", "512345678902"}));
    EXPECT_EQ(environment.dialogs.last().text, awaitingCheckText({"512345678900"}));
}

TEST_F(KolektifBatchRunTest, WithoutAUsableTerminalKeyARunSendsNothingAndEndsAtOnce)
{
    // A key of twenty digits: the gateway holds a key of 32 for the terminal.
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("Key"), encryptWithInstallationKey(QStringLiteral("3A6F1C9E22D4B7058E1A")));
    frmData& w = batchWindow();
    w.cmdBatchInquiry_Click();
    w.kolektifExchange.pin.clear();
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_EQ(environment.dialogs.texts().filter("Kunci terminal"),
        (QStringList{"Kunci terminal tidak valid, hubungi Layanan Pelanggan Kavra",
                     "Kunci terminal tidak valid, hubungi Layanan Pelanggan Kavra"}))
        << "told once per run: " << environment.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog"), QStringList{"0"});
    EXPECT_EQ(traceInRegistry(), " 57");
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        EXPECT_EQ(customerRow(id).value(9), "BL") << id.toStdString();
    EXPECT_TRUE(w.cmdBayar->isEnabled());
    EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
}

// A batch payment against a slow gateway: the window's timers run while each call waits. The
// monthly reset, whose question would come between two customers and whose reset would rewrite
// every customer's row under the run, waits for the run's end; the run's notices still confirm
// themselves, each its own box.
TEST_F(KolektifBatchRunTest, TheMonthlyResetWaitsForTheRunWhileTheGatewayIsSlow)
{
    addPerson(QStringLiteral("SITI"), {"533333"});
    const QString lastMonthKey = frmData::monthlyResetKey(Clock::currentDate());
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET blth = ? WHERE customerID = '533333'"), {lastMonthKey});
    const QJsonObject slow{{"kind", "catalogue"}, {"delay", 0.3}};
    gateway.script("presentmentInquiry", QJsonArray{slow, slow, slow});
    gateway.script("paymentRequest", QJsonArray{slow, slow, slow});
    frmData& w = batchWindow();
    w.Timer1->start(3600 * 1000); // the timer of the window's opening, made to fire by the test below

    int firedDuringRun = 0;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!frmData::runInProgress())
            return;
        ++firedDuringRun;
        fireTimer(w.Timer1);
    });
    tick.start();
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.cmdBayar_Click();
    tick.stop();

    EXPECT_GT(firedDuringRun, 0);
    const QStringList texts = environment.dialogs.texts();
    EXPECT_TRUE(texts.filter("akan dihapus").isEmpty()) << texts.join('|').toStdString();
    EXPECT_EQ(methods().size(), 6);
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        EXPECT_EQ(customerRow(id).value(9), "L") << id.toStdString();
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses'"), QStringList{"3"});
    int notices = 0;
    for (const DialogRecord& box : environment.dialogs.boxes()) {
        if (box.text.startsWith("Transaksi Sukses")) {
            ++notices;
            EXPECT_TRUE(box.autoConfirmed) << box.text.toStdString();
        }
    }
    EXPECT_EQ(notices, 3);

    // Once the run has ended, the reset is offered.
    ASSERT_TRUE(w.Timer1->isActive());
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    fireTimer(w.Timer1);
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("akan dihapus")) << environment.dialogs.last().text.toStdString();
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(KolektifBatchRunTest, AfterEachInquiryTheListsShowWhatARefillWouldWithMovesInTheirPlace)
{
    gateway.script("presentmentInquiry",
        QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"}),
                   GatewaySimulatorProcess::catalogueAnswer({}), GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"})});
    frmData& w = windowWithMixedLists();
    ResponseWindowWatch watch;
    // The inquiry refills the customer list after an answered bill only; the first showing comes
    // before any refill.
    watch.whileShown = [&](int showing) {
        if (showing > 1)
            expectListsAsRefill(w, "showing " + std::to_string(showing), false);
    };
    environment.dialogs.onBox = [&](const DialogRecord& box) { expectListsAsRefill(w, box.text.toStdString(), false); };
    w.cmdBatchInquiry_Click();
    environment.dialogs.onBox = {};
    expectListsAsRefill(w, "after the run", false);

    EXPECT_EQ(watch.shown.size(), 2);
    EXPECT_GE(checks, 2);
    QList<QStringList> customerList = terpaduRows(QStringLiteral("SELECT * FROM tblDataCustomer WHERE idPIC = ?"), {budiId()});
    customerList[4][9] = QStringLiteral("BL");
    EXPECT_EQ(lines(*w.ListView2), customerList) << "as refilled after the last answered bill, before the last customer's 48";
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"512345678900", "512345678903"}));
    EXPECT_EQ(column(*w.ListView4, 1), (QStringList{"512345678901", "512345678902", "512345678904"}))
        << "each customer marked paid comes into the list at its place";
    EXPECT_EQ(customerRow("512345678990").value(9), "BL") << "another person's customers are not touched";
}

TEST_F(KolektifBatchRunTest, AfterEachPaymentTheListsShowWhatARefillWould)
{
    frmData& w = windowWithMixedLists();
    ResponseWindowWatch watch;
    environment.dialogs.onBox = [&](const DialogRecord& box) {
        if (box.text.startsWith("Transaksi Sukses"))
            expectListsAsRefill(w, box.text.toStdString());
    };
    pressBayar(w);
    environment.dialogs.onBox = {};
    expectListsAsRefill(w, "after the run");

    EXPECT_EQ(checks, 5) << "four payments and the end";
    EXPECT_TRUE(w.ListView1->topLevelItemCount() == 0);
    EXPECT_EQ(column(*w.ListView4, 1), (QStringList{"512345678900", "512345678901", "512345678902", "512345678903", "512345678904"}));
}

// One response window serves the whole run; each showing is as a newly made window's: its
// texts, its modality and the control that has the focus, even after the operator moved it.
TEST_F(KolektifBatchRunTest, OneResponseWindowServesARunAndEachShowingLooksNew)
{
    frmData& w = batchWindow();
    ResponseWindowWatch watch;
    watch.whileShown = [&](int showing) {
        if (showing == 1)
            qobject_cast<frmResponseInquiry*>(QApplication::activeModalWidget())->cmdBatal->setFocus();
    };
    w.cmdBatchInquiry_Click();

    ASSERT_EQ(watch.shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const ShownResponse& shown = watch.shown.at(i);
        EXPECT_EQ(shown.window, watch.shown.at(0).window) << "one window for the run";
        EXPECT_EQ(shown.caption, "Response Inquiry ( Cek Tagihan )");
        EXPECT_TRUE(shown.text.contains(QStringLiteral("5123456789%1").arg(i, 2, 10, QLatin1Char('0')))) << shown.text.toStdString();
        EXPECT_EQ(shown.focus, watch.shown.at(0).focus) << i << " (not the Batal the operator left it on)";
        EXPECT_TRUE(shown.modal);
        EXPECT_TRUE(shown.valueLocked);
    }
    EXPECT_EQ(watch.shown.at(0).value, "164,845");
    EXPECT_TRUE(w.findChildren<frmResponseInquiry*>().isEmpty()) << "the window is gone with the run";
}

namespace {

// A payment of the collective window, settled by the gateway whose answer never arrives readable.
struct LostPaymentAnswer
{
    const char* what;
    QJsonObject answer;
    QString status; // the row it leaves
};

QJsonObject actedFirst(QJsonObject answer)
{
    answer.insert(QStringLiteral("acted"), true);
    return answer;
}

// Bills stay paid once the gateway settled them, and the second customer's payment is carried out
// by the gateway whose answer never arrives.
void scriptThePaidPaymentWhoseAnswerIsLost(GatewaySimulatorProcess& gateway)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    gateway.script("paymentRequest",
        QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), actedFirst(QJsonObject{{"kind", "close"}})});
}

} // namespace

// Every way the second customer's answer can be lost after the gateway paid its bill: the row keeps
// its unknown outcome (never "Gagal"), the operator is never told to try again, the run ends; the
// next "Bayar" settles the row by the customer's inquiry and pays nobody twice.
TEST_F(KolektifBatchRunTest, EveryLostAnswerIsSettledByTheInquiryAndNoCustomerIsPaidTwice)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    GatewayTimeouts::setDefaults(GatewayTimeouts{1000, 1000, 1000});
    const QList<LostPaymentAnswer> cases = {
        {"cut mid-body", QJsonObject{{"kind", "cut"}}, "Sedang Proses (12030)"},
        {"dropped", actedFirst(QJsonObject{{"kind", "close"}}), "Sedang Proses (12030)"},
        {"timed out", QJsonObject{{"kind", "catalogue"}, {"hold", 2.5}}, "Sedang Proses (12002)"},
        {"not a struct", actedFirst(QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a", "b"}}}), "none"},
        {"a code that is no number", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "X0"}}), "none"},
        {"empty", actedFirst(QJsonObject{{"kind", "raw"}, {"body", ""}}), "Sedang Proses (12030)"},
        {"foreign", GatewaySimulatorProcess::catalogueAnswer({{"TraceNo", "9999"}, {"Payee", "599999999999"}}), "none"},
        {"an HTTP error", actedFirst(QJsonObject{{"kind", "http_error"}, {"status", 500}}), "none"},
        {"61", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}), "Sedang Proses (61)"},
    };
    const QString lost = QStringLiteral("512345678901");
    for (const LostPaymentAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
        environment.dialogs.clear();
        gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), c.answer});
        frmData& w = batchWindow();
        pressBayar(w);
        EXPECT_EQ(w.Label14->text(), "Dihentikan: hasil belum diketahui..!!");
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{c.status});
        const QStringList texts = environment.dialogs.texts();
        EXPECT_TRUE(texts.filter("coba", Qt::CaseInsensitive).isEmpty()) << texts.join('|').toStdString();
        EXPECT_EQ(texts.filter("Hasil pembayaran ID Pelanggan 512345678901 belum diketahui").size(), 1)
            << texts.join('|').toStdString();

        environment.dialogs.clear();
        pressBayar(batchWindow());
        EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", lost, "512345678902"})) << "each customer paid once";
        EXPECT_EQ(row("SELECT group_concat(status) FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{"Sukses"});
        EXPECT_EQ(customerRow(lost).value(9), "L");
        frmData::unloadWindow();
    }
}

namespace {

// Each bill period the gateway settled, with its customer ("customer/yyyymm"): a period twice is a
// bill charged twice.
QStringList settledBills(const QJsonArray& requests)
{
    QStringList bills;
    for (const auto& r : requests) {
        const QJsonObject request = r.toObject();
        if (!request.value("settled").toBool())
            continue;
        for (const auto& period : request.value("bills").toArray())
            bills << request.value("plain").toObject().value("Payee").toString().trimmed() + "/" + period.toString();
    }
    return bills;
}

void expectNoBillSettledTwice(const QJsonArray& requests)
{
    const QStringList bills = settledBills(requests);
    EXPECT_EQ(QSet<QString>(bills.begin(), bills.end()).size(), bills.size()) << bills.join(' ').toStdString();
}

// The second customer's payment, lost in December and settled by its inquiry in January, when
// January's bill is due as well.
struct MonthLaterCase
{
    const char* what;
    QJsonObject lostAnswer; // December's answer
    bool keptBill;          // the row carries what its inquiry answered (false: written before it did)
    QString settledAs;      // December's row once January's "Bayar" has run
    bool asked;             // the operator saw the earlier attempt and confirmed
};

} // namespace

// An attempt whose answer was lost is settled by what its customer's inquiry says of that
// attempt's own bill: no longer listed, it was paid (and only the new bill is paid); still listed,
// it was not ("Gagal" once the operator confirms); an answer that cannot tell (a row that kept
// nothing to compare) leaves its outcome unknown ("Tidak Diketahui") once the operator confirms.
// No bill is charged twice.
TEST_F(KolektifBatchRunTest, AnAttemptLostLastMonthIsSettledByWhatTheInquiryListsOfItsOwnBill)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    const QString lost = QStringLiteral("512345678901");
    const QList<MonthLaterCase> cases = {
        {"paid: another period due now", actedFirst(QJsonObject{{"kind", "close"}}), true, "Sukses", false},
        {"not paid: the same bill still listed", QJsonObject{{"kind", "close"}}, true, "Gagal", true},
        {"paid, but the row kept nothing to compare", actedFirst(QJsonObject{{"kind", "close"}}), false,
            OutcomeStayedUnknownStatus, true},
    };
    for (const MonthLaterCase& c : cases) {
        SCOPED_TRACE(c.what);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
        environment.clock.set(QDateTime(QDate(2025, 12, 20), QTime(9, 0)));
        gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), c.lostAnswer});
        frmData& w = batchWindow();
        pressBayar(w);
        ASSERT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}),
            QStringList{"Sedang Proses (12030)"});
        if (!c.keptBill) {
            openKavraDb();
            executeStatement(QStringLiteral("DELETE FROM tblPaymentBill"));
        }

        // January: the gateway's month moves on, and its bill is due too.
        environment.clock.set(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));
        gateway.command(QJsonObject{{"cmd", "month"}, {"shift", 1}});
        environment.dialogs.clear();
        pressBayarPayingAgain(w, lost);

        EXPECT_EQ(row("SELECT group_concat(status, '|') FROM (SELECT status FROM tblTransactionLog WHERE customer_ID = ? "
                      "ORDER BY Tanggal_Transaksi)",
                      {lost}),
            QStringList{c.settledAs + "|Sukses"});
        EXPECT_EQ(environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan " + lost).size(), c.asked ? 1 : 0);
        EXPECT_EQ(environment.dialogs.texts().filter("tidak lagi ditagih").size(), c.asked ? 0 : 1);
        EXPECT_EQ(customerRow(lost).value(9), "L");
        expectNoBillSettledTwice(gateway.requests());
        EXPECT_EQ(settledBills(gateway.requests()).filter(lost).size(), 3) << "its two months and January's, once each";
        frmData::unloadWindow();
    }
}

// The run's product, not the one a list search leaves in the shared record while a customer's
// inquiry is out, decides which bill periods the inquiry lists: the attempt lost in December is no
// longer listed, so it is settled paid and nobody is asked.
TEST_F(KolektifBatchRunTest, AnAttemptLostLastMonthIsSettledByTheRunsProductWhateverTheListSearches)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    const QString lost = QStringLiteral("512345678901");
    environment.clock.set(QDateTime(QDate(2025, 12, 20), QTime(9, 0)));
    gateway.script("paymentRequest",
        QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), actedFirst(QJsonObject{{"kind", "close"}})});
    frmData& w = batchWindow();
    pressBayar(w);
    ASSERT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}),
        QStringList{"Sedang Proses (12030)"});

    environment.clock.set(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));
    gateway.command(QJsonObject{{"cmd", "month"}, {"shift", 1}});
    const QJsonObject slow{{"kind", "catalogue"}, {"delay", 0.3}};
    gateway.script("presentmentInquiry", QJsonArray{slow, slow, slow});
    QTimer search;
    search.setInterval(20);
    QObject::connect(&search, &QTimer::timeout, [] {
        if (frmData::runInProgress())
            GatewayExchange::instance().productCode = QStringLiteral("TEL");
    });
    search.start();
    environment.dialogs.clear();
    pressBayarPayingAgain(w, lost);
    search.stop();

    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ? ORDER BY Tanggal_Transaksi LIMIT 1",
                  {lost}),
        QStringList{"Sukses"});
    EXPECT_EQ(environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan " + lost).size(), 0)
        << environment.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(environment.dialogs.texts().filter("tidak lagi ditagih").size(), 1)
        << environment.dialogs.texts().join('|').toStdString();
    expectNoBillSettledTwice(gateway.requests());
    frmData::unloadWindow();
}

// "Cek Tagihan" after an attempt whose answer was lost: the inquiry answered "already paid"
// settles the attempt "Sukses" (the next "Bayar" pays nobody again); an inquiry that still lists
// the bill settles nothing (only "Bayar" asks the operator).
TEST_F(KolektifBatchRunTest, CekTagihanSettlesAnUnknownAttemptItsInquiryAnswersPaid)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    const QString lost = QStringLiteral("512345678901");
    struct Case
    {
        const char* what;
        QJsonObject lostAnswer;
        QString status;       // after "Cek Tagihan"
        QString customer;     // the customer's status after "Cek Tagihan"
    };
    const QList<Case> cases = {
        {"the gateway paid it", actedFirst(QJsonObject{{"kind", "close"}}), "Sukses", "L"},
        {"the gateway never got it", QJsonObject{{"kind", "close"}}, "Sedang Proses (12030)", "BL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
        gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), c.lostAnswer});
        frmData& w = batchWindow();
        pressBayar(w);
        environment.dialogs.clear();

        w.cmdBatchInquiry_Click();
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{c.status});
        EXPECT_EQ(customerRow(lost).value(9), c.customer);
        EXPECT_EQ(environment.dialogs.texts().filter("Tagihan ID Pelanggan " + lost + " sudah lunas").size(),
            c.status == "Sukses" ? 1 : 0);
        EXPECT_TRUE(environment.dialogs.texts().filter("Pembayaran sebelumnya").isEmpty()) << "Cek Tagihan asks nothing";

        pressBayarPayingAgain(w, lost);
        expectNoBillSettledTwice(gateway.requests());
        EXPECT_EQ(customerRow(lost).value(9), "L");
        frmData::unloadWindow();
    }
}

// "Cek Tagihan" answered "already paid" for a customer whose earlier payment has an unknown
// outcome, on a log that cannot be written: the outcome cannot be recorded, so the customer stays
// where the run found it, and the operator is told what the answer said, that it is not recorded
// and what to do.
TEST_F(KolektifBatchRunTest, CekTagihanOnAReadOnlyLogKeepsTheCustomerWhoseEarlierPaymentCannotBeSettled)
{
    scriptThePaidPaymentWhoseAnswerIsLost(gateway);
    const QString lost = QStringLiteral("512345678901");
    frmData& w = batchWindow();
    pressBayar(w);
    const QStringList before = customerRow(lost);
    environment.dialogs.clear();
    {
        const ReadOnlyDatabaseFile readOnly(environment.filePath(QStringLiteral("DB/Kavradb.db")));
        w.cmdBatchInquiry_Click();
    }
    const QString time = row("SELECT Tanggal_Transaksi FROM tblTransactionLog WHERE customer_ID = ?", {lost}).value(0);
    EXPECT_EQ(environment.dialogs.texts(),
        (QStringList{"Tagihan Sudah Lunas",
            "Pembayaran " + time + " ID Pelanggan " + lost
                + " sudah lunas menurut jawaban server, tetapi tidak dapat dicatat Sukses: file database Kavradb.db hanya "
                  "dapat dibaca; minta teknisi mengizinkan program mengubah file itu, lalu jalankan program lagi. "
                  "Hasilnya tetap belum diketahui; Cek Tagihan berikutnya mencatatnya."}));
    EXPECT_EQ(customerRow(lost), before) << "the customer's row as the run found it";
    EXPECT_EQ(lines(*w.ListView1).size(), 2);
    EXPECT_EQ(lines(*w.ListView1).value(0).value(1), lost) << "the customer stays among those to pay";
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{"Sedang Proses (12030)"});

    environment.dialogs.clear();
    w.cmdBatchInquiry_Click();
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{"Sukses"});
    EXPECT_EQ(customerRow(lost).value(9), "L") << "settled by the next inquiry once the log can be written";
}

// A payment that the inquiry settled as paid has its detail row from what the inquiry answered for
// its bill: the copy finds and prints it (the reference and serial number only the payment's answer
// carries left empty), and "Total Lembar", the main window's totals and the monthly recap count it as the
// payments whose answers came.
TEST_F(KolektifBatchRunTest, APaymentSettledByItsInquiryIsReprintedAndCountedAsAnsweredOnes)
{
    scriptThePaidPaymentWhoseAnswerIsLost(gateway);
    const QString lost = QStringLiteral("512345678901");
    frmData& w = batchWindow();
    pressBayar(w);
    pressBayar(w); // the inquiry answers "already paid": settled, and the third customer paid
    ASSERT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {lost}), QStringList{"Sukses"});
    expectNoBillSettledTwice(gateway.requests());

    const QStringList log = row("SELECT Tanggal_Transaksi, LogID, VoucherSN, No_Tujuan, amount FROM tblTransactionLog "
                                "WHERE customer_ID = ?",
        {lost});
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[3], "INFO PLN 123   ") << "the contact the payment's answer would have written";
    openKavraDb();
    EXPECT_TRUE(storedPostpaidBillFound({log[0], log[1], log[2]})) << "the copy finds its detail row";
    QString date, time, terminal, name, billRef, srrn, nonSubsidi, tariff, period, meter, fee, bill, total;
    ASSERT_TRUE(loadStoredPostpaidBill({date, time, terminal, name, billRef, srrn, nonSubsidi, tariff, period, meter, fee,
                                           bill, total},
        {log[0], log[1], log[2]}, QStringLiteral("dd-mm-yy")));
    const QDate today = QDate::currentDate();
    const auto monthBefore = [&](int months) { return today.addMonths(-months).toString(QStringLiteral("yyyyMM")); };
    EXPECT_EQ(name, "SITI CONTOH                   ");
    EXPECT_EQ(period, monthBefore(2) + "," + monthBefore(1));
    EXPECT_EQ(tariff, "R1  /000000900");
    EXPECT_EQ(fee, "5000") << "two months at the bank fee the inquiry answered";
    EXPECT_EQ(total, log[4]) << "the amount paid, as the log row has it";
    EXPECT_TRUE(srrn.isEmpty()) << "only the payment's answer carries the serial number";
    EXPECT_TRUE(billRef.isEmpty()) << "nor the re-inquiry's reference: " << billRef.toStdString();

    // Every payment of the day was answered but the lost one; all count alike.
    const QDate day = Clock::currentDate();
    const TransactionFilter postpaid{QStringLiteral("Payment"), QStringLiteral("PLN"), QStringLiteral("POSTPAID"), day, day};
    EXPECT_EQ(updateTotalTrx(postpaid), "9") << "the fees of 1 + 2 + 3 months, 15,000, over 1,600";
    const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, day);
    EXPECT_EQ(recap.totals.recapCount, 3);
    EXPECT_EQ(recap.totals.recapFee, 15000);
    EXPECT_EQ(QString::number(recap.totals.recapPaid, 'f', 0),
        row("SELECT sum(amount) FROM tblTransactionLog WHERE status = 'Sukses'").value(0))
        << "the recap's TOTAL BAYAR is the main window's total of the same payments";
}

namespace {

// The payments of the product the gateway carried out for the customer.
int settledPaymentsOf(const QJsonArray& requests, const QString& product, const QString& customerId)
{
    int n = 0;
    for (const auto& r : requests) {
        const QJsonObject request = r.toObject();
        n += request.value("method").toString().endsWith(".paymentRequest") && request.value("settled").toBool()
            && GatewaySimulatorProcess::memberText(request, "ProductCode") == product
            && request.value("plain").toObject().value("Payee").toString().trimmed() == customerId;
    }
    return n;
}

} // namespace

// A payment of unknown outcome is its own product's: another product's "Cek Tagihan" and "Bayar"
// for the same customer number, whatever their inquiry answers (already paid, or a bill listed),
// neither settle it nor ask about it, and a product's payments of this month stop no customer of
// another product. Its own product's "Bayar" still finds it.
TEST_F(KolektifBatchRunTest, AnotherProductsAnswerNeitherSettlesNorStopsAnUnknownPayment)
{
    gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
    const QString lost = QStringLiteral("512345678901");
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), QJsonObject{{"kind", "close"}}});
    pressBayar(batchWindow());
    frmData::unloadWindow();
    const auto plnRow = [&] {
        return row("SELECT status FROM tblTransactionLog WHERE customer_ID = ? AND ProductID = 'PLN'", {lost});
    };
    const QStringList unknown{QStringLiteral("Sedang Proses (12030)")};
    ASSERT_EQ(plnRow(), unknown);

    const QJsonObject paid48 = GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"});
    const auto expectNothingOfThePlnRow = [&](const char* when) {
        SCOPED_TRACE(when);
        frmData::unloadWindow();
        EXPECT_EQ(plnRow(), unknown);
        const QStringList texts = environment.dialogs.texts();
        EXPECT_TRUE(texts.filter("sudah lunas").isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("Pembayaran sebelumnya").isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter("belum diketahui").isEmpty()) << texts.join('|').toStdString();
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
        environment.dialogs.clear();
    };
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
    environment.dialogs.clear();
    gateway.script("presentmentInquiry", QJsonArray{paid48, paid48, paid48});
    batchWindow(QStringLiteral("DEV")).cmdBatchInquiry_Click();
    expectNothingOfThePlnRow("Cek Tagihan of another product answered paid");

    gateway.script("presentmentInquiry", QJsonArray{paid48, paid48, paid48});
    pressBayar(batchWindow(QStringLiteral("DEV")));
    expectNothingOfThePlnRow("Bayar of another product answered paid");

    pressBayar(batchWindow(QStringLiteral("DEV")));
    expectNothingOfThePlnRow("Bayar of another product with its bills listed");
    for (const QString id : {"512345678900", "512345678901", "512345678902"})
        EXPECT_EQ(settledPaymentsOf(gateway.requests(), "DEV", id), 1) << id.toStdString() << ": this month's PLN stops no DEV";
    EXPECT_EQ(settledPaymentsOf(gateway.requests(), "PLN", lost), 0);

    // The product's own "Bayar": its bill still listed, the operator is asked (No by default).
    pressBayar(batchWindow());
    frmData::unloadWindow();
    EXPECT_EQ(plnRow(), unknown);
    EXPECT_EQ(environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan " + lost).size(), 1);
    EXPECT_EQ(settledPaymentsOf(gateway.requests(), "PLN", lost), 0);
}

// The same bill is one payment in either window: a telephone payment of unknown outcome that the
// bill panel wrote under its biller's code as the catalogue holds it (blanks kept) stops the
// collective window's payment of that customer until the operator has seen it; another product's
// row of the next customer stops nothing.
TEST_F(KolektifBatchRunTest, APaymentOfTheSameBillFromTheBillPanelIsFoundWhateverBlanksItsCodeCarries)
{
    openKavraDb();
    for (const auto& [customer, product] : {std::pair{"512345678901", "TEL "}, std::pair{"512345678902", "PGN"}}) {
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('12', ?, 'Payment', ?, '150000', '0', 'none', "
                                        "'none', 'none', ?, 'none', '', '0', 'STAFF01', '12345678')"),
            {formatDateTime(Clock::currentDateTime().addSecs(-3600), QStringLiteral("yyyy-mm-dd hh:mm:ss")), product,
                customer});
    }
    pressBayar(batchWindow(QStringLiteral("TEL")));
    frmData::unloadWindow();
    EXPECT_EQ(environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan 512345678901").size(), 1)
        << environment.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(paidCustomers(), (QStringList{"512345678900", "512345678902"}));
    EXPECT_EQ(row("SELECT group_concat(status, '|') FROM tblTransactionLog WHERE ProductID <> 'TEL' ORDER BY customer_ID"),
        QStringList{"none|none"});
}

// "Bayar" asks each customer's payments of this month. On a shop's log of 1,000,000 rows (about
// 1,000 a day, a third of them payments) the check reads only that customer's payment rows of the
// month, through their index, with and without the statistics ANALYZE keeps; and it tells one
// product's payments from another's.
TEST_F(KolektifBatchRunTest, OnALargeLogTheMonthCheckReadsOnlyTheCustomersOwnPayments)
{
    openKavraDb();
    {
        SharedTransaction transaction;
        executeStatement(QStringLiteral(
            "INSERT INTO tblTransactionLog WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
            "SELECT i % 9999 + 1, datetime('2026-01-15', '-' || (999 - i / 1000) || ' days', '+' || ((i % 1000) * 86) || ' seconds'), "
            "CASE i % 3 WHEN 0 THEN 'Topup' WHEN 1 THEN 'Payment' ELSE 'Token' END, "
            "CASE i % 3 WHEN 0 THEN 'XL10' WHEN 1 THEN CASE i % 2 WHEN 0 THEN 'PLN' ELSE 'TEL' END ELSE 'DIVO10' END, "
            "'10000', '0', 'none', 'SN' || i, 'REF' || i, CASE i % 3 WHEN 1 THEN '5123' || (i % 8000) ELSE 'none' END, "
            "CASE WHEN i % 250000 = 1000 THEN 'none' WHEN i % 97 = 0 THEN 'Gagal' ELSE 'Sukses' END, "
            "'0', '0', 'STAFF1', 'T0001' FROM n"));
        const QString insert = QStringLiteral("INSERT INTO tblTransactionLog VALUES ('7', ?, 'Payment', ?, '150000', '0', "
                                              "'none', 'none', 'none', ?, ?, '', '0', 'STAFF01', '12345678')");
        executeStatement(insert, {"2026-01-14 10:00:00", "PLN", "512399991", "Sukses"});
        executeStatement(insert, {"2025-12-31 23:59:59", "TEL", "512399991", "Sukses"});
        executeStatement(insert, {"2026-01-02 08:00:00", "TEL", "512399992", "Sedang Proses (12002)"});
        executeStatement(insert, {"2026-01-03 08:00:00", "TEL", "512399992", "Sukses"});
        transaction.commit();
    }
    environment.clock.set(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));

    for (const bool analyzed : {false, true}) {
        SCOPED_TRACE(analyzed ? "analyzed" : "no statistics");
        if (analyzed) {
            openKavraDb();
            executeStatement(QStringLiteral("ANALYZE"));
        }
        const MonthPaymentQuery query = monthPaymentQuery("512399991", "PLN", QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
        openKavraDb();
        ResultSet& plan = openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.values);
        QStringList details;
        for (int r = 0; r < plan.rowCount(); ++r)
            details << plan.cell(r, 3).toString();
        EXPECT_EQ(details.join('|'), "SEARCH tblTransactionLog USING INDEX idxTransactionLogCustomerPayment "
                                     "(customer_ID=? AND Tanggal_Transaksi>? AND Tanggal_Transaksi<?)");

        EXPECT_EQ(paymentOfThisMonth("512399991", "PLN"), MonthPayment::Settled);
        EXPECT_EQ(paymentOfThisMonth("512399991", "TEL"), MonthPayment::None) << "last month's, and another product's";
        EXPECT_EQ(paymentOfThisMonth("512399992", "TEL"), MonthPayment::OutcomeUnknown);
        EXPECT_EQ(paymentOfThisMonth("512399992", "PLN"), MonthPayment::None);
        EXPECT_EQ(paymentOfThisMonth("5123999", "PLN"), MonthPayment::None) << "an id compared whole";
    }
}

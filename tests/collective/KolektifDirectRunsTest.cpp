/*
 * Drives runBatchInquiryDirect and runBatchPaymentDirect of the collective window against a
 * gateway simulator, then checks the requests sent and the customer rows, labels and dialogs left
 * behind. SetUp gives the tests one person with five customers. A test queues what its run will
 * consume, such as scripted answers, the PIN for the input box or a dialog hook, before calling
 * the run, because the whole walk is over when the call returns. Scripted answers meet customers
 * by position, so the order of kCustomers matters to the expected results.
 */
#include "KolektifExchangeFixture.h"

#include "platform/Clock.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/SharedDatabase.h"

#include <QApplication>
#include <QDate>

namespace {

QJsonObject answered(int code)
{
    return GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", code}}, {"ResponseData"});
}

// The older forms of "Cek Tagihan" and "Bayar", driven through their routines.
class KolektifDirectRunsTest : public KolektifExchangeFixture
{
protected:
    // BUDI with five postpaid customers; the lists show him on the third tab.
    void SetUp() override
    {
        // Must come first: it points the terminal at the simulator and prepares the window that
        // the lines below use.
        KolektifExchangeFixture::SetUp();
        addPerson(QStringLiteral("BUDI"), kCustomers);
        frmData& w = window();
        w.TabStrip1->setCurrentIndex(2);
        choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    }

    // Payees come back in sending order, so a comparison checks both who was asked and in what
    // sequence. A request without a readable Payee still adds "<not deciphered>" and so fails the
    // comparison instead of vanishing.
    QStringList requested(const QString& method)
    {
        QStringList payees;
        for (const auto& r : gateway.requests()) {
            // The leading dot makes the whole last part of the method name match, not just its
            // ending.
            if (r.toObject().value("method").toString().endsWith("." + method))
                payees << plain(r.toObject(), "Payee");
        }
        return payees;
    }

    // Index 9 is the status column, counted from 0. A row too short to have it gives an empty
    // text, which shows up as a mismatch rather than a crash.
    QStringList statuses()
    {
        QStringList texts;
        for (const QString& id : kCustomers)
            texts << customerRow(id).value(9);
        return texts;
    }

    // Initialised with the test object, hence already filled when SetUp passes it to addPerson.
    const QStringList kCustomers{"512345678900", "512345678901", "512345678902", "512345678903", "512345678904"};
};

} // namespace

TEST_F(KolektifDirectRunsTest, OlderInquiryWritesTheBillsAndEndsItsWalkAtAnAnswerItDoesNotKnow)
{
    // 0 the bill, 88 nothing, 48 paid, 14 ends the walk: the fifth customer is not asked.
    gateway.script("presentmentInquiry",
        QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), answered(88), answered(48), answered(14)});
    frmData& w = window();
    w.statusBatalInq = true; // left by "Batal" of an earlier run
    // A stale total: were it kept or added to, the check for "Rp. 164,845" below would fail.
    w.Label29->setText(QStringLiteral("Rp. 999"));
    w.runBatchInquiryDirect();

    EXPECT_EQ(requested("presentmentInquiry"), kCustomers.mid(0, 4));
    // The bill adds up as 162345 + 0 + 2500 = 164845, for the month before today.
    EXPECT_EQ(customerRow("512345678900"), (QStringList{"1", "512345678900", " BUDI UJICOBA", QDate::currentDate().addMonths(-1).toString("yyyyMM"),
                                                        "162345", "0", "2500", "164845", "00012000-00012150", "BL", "1"}));
    // Only the answer 48 turns a row to L; 88, 14 and the customer not asked leave BL.
    EXPECT_EQ(statuses(), (QStringList{"BL", "BL", "L", "BL", "BL"}));
    // mid(2, 6) covers columns 2 to 7, name through total, which stay blank or zero where no bill
    // came.
    for (const QString id : {"512345678901", "512345678903", "512345678904"})
        EXPECT_EQ(customerRow(id).mid(2, 6), (QStringList{"", "", "0", "0", "0", "0"})) << id.toStdString();
    // One customer had a bill, so the total equals that row's 164845.
    EXPECT_EQ(w.Label29->text(), "Rp. 164,845");
    EXPECT_EQ(w.Label5->text(), "BUDI");
    EXPECT_TRUE(w.Label4->text().isEmpty());
    EXPECT_EQ(w.Label14->text(), "Selesai");
    EXPECT_EQ(column(*w.ListView4, 1), QStringList{"512345678902"});
    EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
    EXPECT_TRUE(GatewayExchange::instance().responseData.isEmpty());
}

TEST_F(KolektifDirectRunsTest, OlderRunsNeedTheBatchPersonAndTellAnEmptyWorkList)
{
    // The focus check below needs a window that is really shown.
    frmData& w = shownWindow();
    using Run = void (frmData::*)();
    for (Run run : {&frmData::runBatchInquiryDirect, &frmData::runBatchPaymentDirect}) {
        SCOPED_TRACE(run == &frmData::runBatchInquiryDirect ? "inquiry" : "payment");
        // Clearing in each pass lets the exact one-text comparison hold for the second run too.
        environment.dialogs.clear();
        w.cboNamaPICbatch->setEditText(QString());
        // Puts the focus elsewhere first, so finding it on the combo box proves that the run moved
        // it.
        w.cmdBayar->setFocus();
        (w.*run)();
        EXPECT_EQ(environment.dialogs.texts(), QStringList{"Silahkan Pilih nama PIC"});
        EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Information);
        EXPECT_EQ(QApplication::focusWidget(), w.cboNamaPICbatch);
        EXPECT_TRUE(w.cmdBayar->isEnabled());
        EXPECT_TRUE(w.cmdBatchInquiry->isEnabled());
    }

    // A person whose customers are all set aside: the inquiry tells it while its first text shows.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BB'"));
    // The loop emptied the combo box, so BUDI has to be chosen again to get past the name check.
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    environment.dialogs.clear();
    QString shownMeanwhile;
    // The hook runs while the box is up, the one moment at which the waiting text can be read.
    environment.dialogs.onBox = [&](const DialogRecord&) { shownMeanwhile = w.Label5->text(); };
    w.runBatchInquiryDirect();
    // The hook holds a reference to a local variable, so it is removed before that variable goes
    // away.
    environment.dialogs.onBox = {};
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Sudah tidak ada ID Pelanggan"});
    EXPECT_EQ(shownMeanwhile, "proses Inquiry, harap tunggu.....!!!");
    EXPECT_EQ(w.Label14->text(), "Selesai");
    // Covers the whole test: neither the refused runs nor the empty list reached the gateway.
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(KolektifDirectRunsTest, OlderPaymentSetsAsideWhatItPaysAndMarksThePaid)
{
    // Re-inquiries: 0 (paid), 48 (paid earlier), 43 (nothing), 0 (payment refused), 14 ends the walk.
    gateway.script("presentmentInquiry",
        QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), answered(48), answered(43), GatewaySimulatorProcess::catalogueAnswer({}),
                   answered(14)});
    // Two answers are enough, because only the first and fourth re-inquiries answer 0 and lead to
    // a payment.
    gateway.script("paymentRequest", QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), answered(41)});
    frmData& w = window();
    w.statusBatalInq = true;
    w.Label29->setText(QStringLiteral("Rp. 999"));
    QStringList labelsAtPayment;
    environment.dialogs.onBox = [&](const DialogRecord& box) {
        if (box.text.startsWith("Transaksi Sukses"))
            labelsAtPayment = QStringList{w.Label5->text(), w.Label4->text(), w.Label14->text()};
    };
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.runBatchPaymentDirect();
    environment.dialogs.onBox = {};

    // The first box being the PIN input shows that no question came before it.
    const DialogRecord& pin = environment.dialogs.boxes().at(0);
    EXPECT_EQ(pin.kind, DialogRecord::Kind::Input) << "no confirmation first";
    EXPECT_EQ(pin.text, "SILAHKAN MASUKKAN PIN TRANSAKSI ANDA UNTUK VALIDASI PEMBAYARAN!");
    EXPECT_TRUE(pin.masked);
    // The fifth customer is asked as well; it is the answer 14 that ends the walk.
    EXPECT_EQ(requested("presentmentInquiry"), kCustomers);
    EXPECT_EQ(requested("paymentRequest"), (QStringList{"512345678900", "512345678903"}));
    EXPECT_EQ(plain(gateway.lastRequest(), "PIN"), "123456");
    // In order: paid now, paid earlier, nothing due, payment refused and set aside as BB, walk
    // ended.
    EXPECT_EQ(statuses(), (QStringList{"L", "L", "BL", "BB", "BL"}));
    // The sum is 723450 + 9000 + 10000 = 742450 over four months, oldest first; mid(2, 8) reaches
    // one column further than in the inquiry test, to include the status.
    EXPECT_EQ(customerRow("512345678903").mid(2, 8),
        (QStringList{" DEWI KHAYALI", QDate::currentDate().addMonths(-4).toString("yyyyMM") + ","
                         + QDate::currentDate().addMonths(-3).toString("yyyyMM") + ","
                         + QDate::currentDate().addMonths(-2).toString("yyyyMM") + ","
                         + QDate::currentDate().addMonths(-1).toString("yyyyMM"),
                     "723450", "9000", "10000", "742450", "00012000-00012600", "BB"}))
        << "the re-inquiry's bill, set aside";
    EXPECT_EQ(labelsAtPayment, (QStringList{"BUDI", "512345678900", "proses Payment harap tunggu.....!!!"}));
    EXPECT_EQ(w.Label5->text(), "BUDI");
    EXPECT_EQ(w.Label29->text(), "Rp. 999") << "the older payment keeps no total";
    // The first list keeps the BL customers; the refused one, now BB, has moved to ListView4
    // beside the two marked L.
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"512345678902", "512345678904"}));
    EXPECT_EQ(column(*w.ListView4, 1), (QStringList{"512345678900", "512345678901", "512345678903"}));
    // The customer answered 48 is marked L without a payment, so it adds no success row.
    EXPECT_EQ(row("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses'"), QStringList{"1"});
    EXPECT_TRUE(w.kolektifExchange.pin.isEmpty());
    EXPECT_TRUE(w.cmdBayar->isEnabled());
}

// The payment of unknown outcome is settled by the customer's inquiry; the bill still due, the
// operator is shown the earlier attempt and (declining here) nothing is paid.
TEST_F(KolektifDirectRunsTest, OlderPaymentPaysNothingForAPaymentOfUnknownOutcomeUnseen)
{
    openKavraDb();
    // Dated the first of the current month, so the open attempt belongs to this month on whatever
    // day the test runs.
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('12', ?, 'Payment', 'PLN', '0', '0', 'none', 'none', "
                                    "'none', '512345678901', 'Sedang Proses (12002)', '', '0', 'STAFF01', '12345678')"),
        {Clock::currentDate().toString("yyyy-MM-01 08:00:00")});
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    // No answers are scripted here, so the simulator's own replies serve all five customers.
    window().runBatchPaymentDirect();
    const QStringList others{"512345678900", "512345678902", "512345678903", "512345678904"};
    EXPECT_EQ(requested("presentmentInquiry"), (QStringList{"512345678900", "512345678901", "512345678902", "512345678903",
                                                   "512345678904"}));
    // The second customer is inquired but not paid, and the walk still goes on to the remaining
    // three.
    EXPECT_EQ(requested("paymentRequest"), others);
    EXPECT_EQ(statuses(), (QStringList{"L", "BL", "L", "L", "L"}));
    EXPECT_EQ(environment.dialogs.texts().filter("Pembayaran sebelumnya ID Pelanggan 512345678901").size(), 1);
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("Cek Tagihan:\r\n512345678901")) << environment.dialogs.last().text.toStdString();
}

TEST_F(KolektifDirectRunsTest, BatalEndsTheOlderPaymentAtOnce)
{
    // Overrides the "0" from the fixture's SetUp, so that response windows open during the run for
    // the watcher to count.
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("1"));
    // Must exist before the run, as it sees windows through an application-wide event filter; it
    // presses "Batal" in the second one.
    ResponseWindowWatcher watcher(2);
    frmData& w = window();
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    w.runBatchPaymentDirect();
    EXPECT_EQ(watcher.shown, 2);
    EXPECT_EQ(requested("paymentRequest"), QStringList{"512345678900"});
    // The first customer was paid before the second window opened and stays L; the cancel does not
    // undo it.
    EXPECT_EQ(statuses(), (QStringList{"L", "BL", "BL", "BL", "BL"}));
    EXPECT_TRUE(w.Label5->text().isEmpty()) << "no end texts";
    EXPECT_TRUE(w.cmdBayar->isEnabled());
}

// The panel's batch inquiry and payment runs against the gateway simulator, over a collective
// list that the test keeps in the real work tables.

#include "BillPanelFixture.h"
#include "core/UnknownOutcomes.h"
#include "mainpayment/BillPanelRuns.h"
#include "core/KavraError.h"
#include "core/TextNumbers.h"
#include "platform/Clock.h"
#include "gateway/KolektifData.h"
#include "support/OtherWriter.h"

#include <QJsonObject>
#include <QSet>

namespace {

// The panel's collective list as the runs see it: the work table's rows, and what the runs asked
// of the list and the fields.
class RecordingRunView : public BillPanelRunView
{
public:
    // Reads the work table afresh at each call, so rows that a run removed are gone from the next
    // result. Each entry holds the customer number and the total, in that order.
    QList<QStringList> openCustomerInqTemp() override
    {
        // openRecordset and executeStatement take no database argument, and the runs also work on
        // the transaction log, so the database is chosen again ahead of each query here.
        openTerpaduDb();
        const ResultSet& result = openRecordset(QStringLiteral("SELECT customerID, totalTagihan FROM tblDataCustomerInq_temp"));
        QList<QStringList> rows;
        for (int r = 0; r < result.rowCount(); ++r)
            rows << QStringList{result.cell(r, 0).toString(), result.cell(r, 1).toString()};
        return rows;
    }
    // Records the row's status at the moment of the call, as "512345678901:BB", so a test can
    // check the sequence of states and not just the last one. A customer whose row is already gone
    // gives "-".
    void refreshCustomerLine(const QString& customerId) override
    {
        openTerpaduDb();
        const ResultSet& result
            = openRecordset(QStringLiteral("SELECT status FROM tblDataCustomerInq_temp WHERE customerID = ?"), {customerId});
        lines << customerId + QLatin1Char(':') + (result.rowCount() ? result.cell(0, 0).toString() : QStringLiteral("-"));
    }
    // Keeps the number for the test and really deletes the rows, because later steps of the run
    // read the same tables. The detail rows go along with the list row, so no detail is left
    // behind for a customer who is no longer listed.
    void removeCustomerInqTemp(const QString& customerId) override
    {
        removed << customerId;
        write(QStringLiteral("DELETE FROM tblAddDataTrx_temp WHERE customer_ID = ?"), {customerId});
        write(QStringLiteral("DELETE FROM tblDataCustomerInq_temp WHERE customerID = ?"), {customerId});
    }
    void clearCustomerInqTemp() override
    {
        ++clears;
        write(QStringLiteral("DELETE FROM tblAddDataTrx_temp"), {});
        write(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"), {});
    }
    void scrollToLastItem() override { ++scrolls; }
    void setStatusCaption(const QString& text) override { status = text; }
    void setBillTotalText(const QString& text) override { totals << text; }
    void focusCustomerEntry() override { ++focused; }
    void setPaymentButtonEnabled(bool enabled) override { paymentButton = enabled; }
    // Appended rather than overwritten, so a test can tell one hold and one release, {false,
    // true}, from repeated switching by a nested run.
    void setRunInputsEnabled(bool enabled) override { inputs << enabled; }
    void refreshCollectiveLists() override { ++collectiveRefreshes; }

    QStringList lines;
    QStringList removed;
    QStringList totals;
    QString status;
    QList<bool> inputs;
    bool paymentButton = true;
    int clears = 0;
    int scrolls = 0;
    int focused = 0;
    int collectiveRefreshes = 0;

private:
    // Commits before returning, so that the runs' own queries find the change whichever way they
    // open the table next.
    static void write(const QString& sql, const QVariantList& values)
    {
        openTerpaduDb();
        SharedTransaction transaction;
        executeStatement(sql, values);
        transaction.commit();
    }
};

class BillPanelRunsTest : public BillPanelFixture
{
protected:
    void SetUp() override
    {
        BillPanelFixture::SetUp();
    }

    // Adds unanswered rows: name and month empty, amounts "0", status "BL". Tests rely on this
    // starting state, since an empty name later shows that no answer was written for the customer.
    // Rows are numbered from 1 in the order given, and calling it twice adds to the list instead
    // of replacing it.
    void list(const QStringList& ids)
    {
        for (int i = 0; i < ids.size(); ++i)
            terpadu(QStringLiteral("INSERT INTO tblDataCustomerInq_temp VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', '0')"),
                {QString::number(i + 1), ids.at(i)});
    }
    static void terpadu(const QString& sql, const QVariantList& values = {})
    {
        openTerpaduDb();
        SharedTransaction transaction;
        executeStatement(sql, values);
        transaction.commit();
    }
    // Returns the eight columns by position: 0 name, 1 month, 2 bill, 3 penalty, 4 fee, 5 total, 6
    // meter reading, 7 status. The row count sits in the loop condition, so a missing customer
    // gives an empty list and no cell is read; tests compare with an empty list to prove a
    // removal.
    static QStringList tempRow(const QString& id)
    {
        openTerpaduDb();
        const ResultSet& r = openRecordset(QStringLiteral("SELECT nama, blth, tagihan, denda, adminBank, totalTagihan, standMeter, "
                                                          "status FROM tblDataCustomerInq_temp WHERE customerID = ?"),
            {id});
        QStringList row;
        for (int c = 0; r.rowCount() && c < 8; ++c)
            row << r.cell(0, c).toString();
        return row;
    }
    static QString status(const QString& table, const QString& id)
    {
        openTerpaduDb();
        // A table name cannot be a bound parameter, so it is joined into the text; the customer
        // number is bound and therefore compared as a plain value, even when it contains "%".
        const ResultSet& r = openRecordset(QStringLiteral("SELECT status FROM ") + table + QStringLiteral(" WHERE customerID = ?"), {id});
        return r.rowCount() ? r.cell(0, 0).toString() : QStringLiteral("<none>");
    }
    // Counts by the end of the method name, because the recorded names carry the "KavraGateway."
    // prefix. The comparison yields true or false and adds 1 or 0.
    int requestsOf(const QString& method)
    {
        int n = 0;
        for (const auto& request : gateway.requests())
            n += request.toObject().value(QStringLiteral("method")).toString().endsWith(method);
        return n;
    }
    void product(const QString& code) { GatewayExchange::instance().productCode = code; }
    // Tests for a null string, not an empty one: without the second argument the answer keeps the
    // simulator's own Payee, while an explicit text, even an empty one, replaces it.
    QJsonObject answerCode(int code, const QString& payee = QString())
    {
        QJsonObject set{{QStringLiteral("ResponseCode"), code}};
        if (!payee.isNull())
            set.insert(QStringLiteral("Payee"), payee);
        return GatewaySimulatorProcess::catalogueAnswer(set);
    }

    RecordingRunView view;
    // Declared after view because it is built from it: members are constructed in order of
    // declaration and destroyed in reverse, so the view outlives the runs that use it.
    BillPanelRuns runs{panel, view};
};

TEST_F(BillPanelRunsTest, PostpaidInquiryWritesAnsweredRowsRemovesTheRefusedAndTotalsTheList)
{
    gateway.command(QJsonObject{{"cmd", "postpaid_total"}, {"customer", "512345678901"}, {"total", 150000}});
    gateway.command(QJsonObject{{"cmd", "postpaid_total"}, {"customer", "512345678903"}, {"total", 250000}});
    // The short number in the middle is the one the simulator refuses. Placing it between two good
    // ones shows that the run goes on after a removal and does not skip the row that follows.
    list({QStringLiteral("512345678901"), QStringLiteral("12345"), QStringLiteral("512345678903")});
    product(QStringLiteral("PLN"));

    runs.runMultiInquiryPLN();

    // The total is shown after each answered customer: 150,000 for the first, then 150,000 +
    // 250,000 = 400,000. The refused customer in between adds no entry.
    EXPECT_EQ(view.totals, (QStringList{QStringLiteral("150,000"), QStringLiteral("400,000")}));
    EXPECT_EQ(panel.multiBillTotal, 400000);
    EXPECT_EQ(view.removed, QStringList{QStringLiteral("12345")}) << "code 14 takes the customer out";
    EXPECT_EQ(tempRow(QStringLiteral("12345")), QStringList());
    const QStringList first = tempRow(QStringLiteral("512345678901"));
    ASSERT_EQ(first.size(), 8);
    // The gateway gives just the amount to pay, so the bill itself is worked out: 150000 - 2500
    // fee - 0 penalty = 147500.
    EXPECT_EQ(first.at(2), "147500") << "amount to pay minus fee minus penalty";
    EXPECT_EQ(first.at(3), "0");
    EXPECT_EQ(first.at(4), "2500");
    EXPECT_EQ(first.at(5), "150000");
    EXPECT_EQ(first.at(7), "BL");
    EXPECT_EQ(tempRow(QStringLiteral("512345678903")).at(5), "250000");
    EXPECT_EQ(view.lines, (QStringList{QStringLiteral("512345678901:BL"), QStringLiteral("512345678903:BL")}))
        << "only the answered customers' lines change";
    EXPECT_EQ(view.status, "proses Inquiry, selesai.....!!!");
    EXPECT_EQ(view.inputs, (QList<bool>{false, true})) << "inputs held for the whole run";
    EXPECT_EQ(GatewayExchange::instance().productCode, "PLN");
    // With fewer than two responses the comparison of windows below would pass without proving
    // anything.
    ASSERT_GE(responses.shown.size(), 2);
    for (const ShownResponse& shown : responses.shown)
        EXPECT_EQ(shown.window, responses.shown.at(0).window) << "one response window for the run";
}

TEST_F(BillPanelRunsTest, MultiBillInquiryWritesZeroSkipsSixtyOneAndEndsAtAnUnlistedCode)
{
    list({QStringLiteral("600000000001"), QStringLiteral("600000000002"), QStringLiteral("600000000003"),
        QStringLiteral("600000000004")});
    // Three answers for four customers: the first is written, 61 is passed over and 14 stops the
    // run. The same code 14 takes the customer out and lets the run go on in the postpaid inquiry,
    // so the two loops must not share their handling of it.
    gateway.script(QStringLiteral("presentmentInquiry"), QJsonArray{answerCode(0), answerCode(61), answerCode(14)});
    product(QStringLiteral("SUF"));

    runs.runMultiInquirySUF();

    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 3) << "the fourth customer is not asked";
    EXPECT_FALSE(tempRow(QStringLiteral("600000000001")).at(0).isEmpty()) << "the answered row is written";
    EXPECT_EQ(tempRow(QStringLiteral("600000000002")), (QStringList{"", "", "0", "0", "0", "0", "", "BL"}));
    EXPECT_EQ(tempRow(QStringLiteral("600000000003")), (QStringList{"", "", "0", "0", "0", "0", "", "BL"}));
    EXPECT_TRUE(view.removed.isEmpty());
    EXPECT_EQ(view.status, "proses Inquiry, selesai.....!!!") << "the closing steps run after the unlisted code";
    openTerpaduDb();
    // One detail row for the one answered customer; neither the skipped nor the refused number may
    // leave one.
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT customer_ID FROM tblAddDataTrx_temp")).rowCount(), 1);
}

// 48 marks the rows of the number the gateway echoed, compared exactly: an echo of "%" touches no row.
TEST_F(BillPanelRunsTest, NonBillPaidAlreadyMarksTheEchoedNumberExactly)
{
    list({QStringLiteral("700000000001"), QStringLiteral("700000000002")});
    // The first answer echoes "%" and the second echoes the number that was asked. Were the echo
    // used as a pattern, "%" would match both rows and turn the first to "L" as well.
    gateway.script(QStringLiteral("presentmentInquiry"),
        QJsonArray{answerCode(48, QStringLiteral("%")), answerCode(48)});
    product(QStringLiteral("NPLN"));

    runs.runMultiInquiryNPLN();

    EXPECT_EQ(status(QStringLiteral("tblDataCustomerInq_temp"), QStringLiteral("700000000001")), "BL");
    EXPECT_EQ(status(QStringLiteral("tblDataCustomerInq_temp"), QStringLiteral("700000000002")), "L");
    EXPECT_TRUE(view.lines.isEmpty()) << "the list is not refilled";
}

TEST_F(BillPanelRunsTest, PaymentRunPaysTwoRefusesOneAndEmptiesTheList)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902"), QStringLiteral("512345678903")});
    product(QStringLiteral("PLN"));
    // Fills the rows first, so the payment run starts from an answered list as it would after the
    // operator's own inquiry.
    runs.runMultiInquiryPLN();
    // Drops the lines recorded by the inquiry run, so that the comparison below covers the payment
    // run alone.
    view.lines.clear();
    gateway.script(QStringLiteral("paymentRequest"), QJsonArray{answerCode(0), answerCode(51), answerCode(0)});
    // One PIN is queued for three customers: the run asks once at its start and uses the same PIN
    // for each payment. The queue has to be filled before the run, which opens the box itself.
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());

    runs.runMultiPaymentPLN();

    ASSERT_FALSE(environment.dialogs.boxes().isEmpty());
    const DialogRecord pinBox = environment.dialogs.boxes().at(0);
    EXPECT_EQ(pinBox.text, "MASUKKAN PIN TRANSAKSI ANDA SEBAGAI VALIDASI PEMBAYARAN!");
    EXPECT_TRUE(pinBox.masked);
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 3);
    EXPECT_EQ(receipts.size(), 2);
    // Each re-inquired row goes "BB"; a paid one "L", whatever the collective window's list holds
    // (empty here); the refused one keeps "BB".
    EXPECT_EQ(view.lines, (QStringList{"512345678901:BB", "512345678901:L", "512345678902:BB", "512345678903:BB",
                              "512345678903:L"}));
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM tblTransactionLog WHERE Status = 'Sukses'")), QStringList{"2"});
    // The list is emptied in one call at the end, with the refused customer in it; unlike in the
    // telephone run, a refusal here does not take out a single row.
    EXPECT_EQ(view.clears, 1);
    EXPECT_TRUE(view.openCustomerInqTemp().isEmpty());
    EXPECT_TRUE(view.paymentButton);
    EXPECT_EQ(view.focused, 1);
    EXPECT_TRUE(panel.exchange.pin.isEmpty()) << "the PIN lives for the run only";
}

// A refused telephone payment sends the customer back to unpaid in the collective window's list
// (its own row only) and out of this list; the next customer is paid.
// An older log that another program wrote while the client first opened it: once that program
// ends, the panel's payment is logged with what a later version keeps beside it, sent and recorded.
TEST_F(BillPanelRunsTest, APaymentGoesOutOnceTheProgramThatWroteTheLogAtItsFirstOpeningEnds)
{
    // The lambda is the client's first opening of the log, made while the other program is
    // writing. The payment that follows runs after the helper has returned, and so meets a log
    // whose first opening was disturbed.
    firstOpeningWhileAnotherProgramWrites(environment.filePath(QStringLiteral("DB/Kavradb.db")), "tblPaymentBill",
        [] { openKavraDb(); });
    product(QStringLiteral("PLN"));
    list({QStringLiteral("512345678900")});
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    runs.runMultiPaymentPLN();

    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1);
    // The log row and the bill row kept beside it are checked separately: a payment could be
    // logged as paid and still lack the bill that a later settlement compares with.
    EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = '512345678900'"), QStringList{"Sukses"});
    EXPECT_EQ(row("SELECT count(*) FROM tblPaymentBill"), QStringList{"1"});
    EXPECT_TRUE(environment.dialogs.texts().filter("tidak dikirim").isEmpty()) << environment.dialogs.texts().join('|').toStdString();
}

TEST_F(BillPanelRunsTest, RefusedTelephonePaymentGoesBackToUnpaid)
{
    terpadu(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (1, 'BUDI', 'Jl. Mawar 1')"));
    // The third number ends in "%". Read as a pattern it would cover both of the others, so its
    // unchanged status below shows that the update goes by the exact number.
    for (const QString& id : {QStringLiteral("021555000011"), QStringLiteral("021555000012"), QStringLiteral("0215550000%")})
        terpadu(QStringLiteral("INSERT INTO tblDataCustomer VALUES ('1', ?, '', '', '0', '0', '0', '0', '', 'BB', '1')"), {id});
    list({QStringLiteral("021555000011"), QStringLiteral("021555000012")});
    product(QStringLiteral("TEL"));
    // The list was not inquired beforehand; the payment run asks for each bill itself, and these
    // two answers serve only its payment calls: the first customer is refused, the second paid.
    gateway.script(QStringLiteral("paymentRequest"), QJsonArray{answerCode(51), answerCode(0)});
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());

    runs.runMultiPaymentTEL();

    EXPECT_EQ(view.removed, QStringList{QStringLiteral("021555000011")});
    EXPECT_EQ(status(QStringLiteral("tblDataCustomer"), QStringLiteral("021555000011")), "BL");
    // A paid customer stays "BB" in the collective window's table, while this panel's own list
    // shows "L" for it. The two lists are updated independently.
    EXPECT_EQ(status(QStringLiteral("tblDataCustomer"), QStringLiteral("021555000012")), "BB");
    EXPECT_EQ(status(QStringLiteral("tblDataCustomer"), QStringLiteral("0215550000%")), "BB");
    EXPECT_EQ(receipts.size(), 1);
    EXPECT_TRUE(view.lines.contains(QStringLiteral("021555000012:L")));
}

// A gas answer's quotes are kept as grave accents in the detail row and the exchange.
TEST_F(BillPanelRunsTest, GasAnswerTextIsKeptWithGraveAccents)
{
    list({QStringLiteral("800000000001")});
    product(QStringLiteral("PGN"));
    // The record is read by position, so each piece is filled up to a fixed width: 64000 becomes
    // 000000064000 and the name is padded to 30 characters. Making one piece longer or shorter
    // shifts all that follow it.
    QString record = QString(17, QLatin1Char('0')) + QStringLiteral("R8000000000") + QStringLiteral("%1").arg(64000, 12, 10, QLatin1Char('0'))
        + QStringLiteral("0000012.50") + QStringLiteral("O'BRIEN \"GAS\"").leftJustified(30) + QStringLiteral("R1 ")
        + QString(6, QLatin1Char('0')) + QStringLiteral("001200001212") + QString(73, QLatin1Char('0')) + QStringLiteral("01")
        + QStringLiteral("122026   ");
    gateway.script(QStringLiteral("presentmentInquiry"),
        GatewaySimulatorProcess::catalogueAnswer(QJsonObject{{QStringLiteral("AdditionalData"), record}}));

    runs.runMultiInquiryPGN();

    openTerpaduDb();
    const ResultSet& detail = openRecordset(QStringLiteral("SELECT * FROM tblAddDataTrx_temp"));
    ASSERT_EQ(detail.rowCount(), 1);
    EXPECT_EQ(detail.cell(0, 2).toString(), "800000000001");
    EXPECT_EQ(detail.cell(0, 3).toString(), "");
    // Both the single and the double quotes turn into grave accents here, while the list row
    // checked below keeps the name with its original quotes.
    EXPECT_TRUE(detail.cell(0, 4).toString().contains(QStringLiteral("O`BRIEN `GAS`")));
    EXPECT_EQ(tempRow(QStringLiteral("800000000001")).at(0), QStringLiteral("O'BRIEN \"GAS\"")) << "the name trimmed";
}

TEST_F(BillPanelRunsTest, CancelInThePinBoxSendsNothing)
{
    list({QStringLiteral("512345678901")});
    // Both payment loops get the same cancelled box because they react differently: each sends
    // nothing and gives the button back, but the telephone loop adds a message.
    for (const QString& code : {QStringLiteral("PLN"), QStringLiteral("TEL")}) {
        // Without this the boxes of the first pass would still be counted in the second, and the
        // check for exactly two boxes would fail.
        environment.dialogs.clear();
        environment.dialogs.cancelNextInput();
        product(code);
        if (code == QLatin1String("TEL"))
            runs.runMultiPaymentTEL();
        else
            runs.runMultiPaymentPLN();
        EXPECT_EQ(gateway.requests().size(), 0) << code.toStdString();
        EXPECT_TRUE(view.paymentButton);
        const bool told = environment.dialogs.boxes().size() == 2
            && environment.dialogs.boxes().at(1).text == QLatin1String("PIN Transaksi tidak boleh kosong,Terima kasih.");
        // Comparing the two truth values checks both directions at once: the message must appear
        // for TEL and must not appear for PLN.
        EXPECT_EQ(told, code == QLatin1String("TEL")) << "only the telephone loop says so";
    }
    // Cancelling leaves the list as it was, unlike a Batal pressed during the run, which empties
    // it.
    EXPECT_EQ(view.openCustomerInqTemp().size(), 1);
}

TEST_F(BillPanelRunsTest, BatalOnTheSecondCustomerEndsThePaymentRunAndEmptiesTheList)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902"), QStringLiteral("512345678903")});
    product(QStringLiteral("PLN"));
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    // The second showing belongs to the second customer's inquiry. That is why two inquiries but
    // one payment are expected, and why the third customer is not asked at all.
    responses.batalOnShowing = 2;

    runs.runMultiPaymentPLN();

    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 2);
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1) << "the first customer is paid";
    EXPECT_EQ(view.clears, 1);
    EXPECT_TRUE(view.openCustomerInqTemp().isEmpty());
    // A payment run that reaches its end sets the focus once, so 0 here tells the early exit from
    // the normal one.
    EXPECT_EQ(view.focused, 0) << "the focus is not moved";
    EXPECT_EQ(view.inputs, (QList<bool>{false, true})) << "the inputs come back";
    EXPECT_FALSE(runs.running());
}

TEST_F(BillPanelRunsTest, BatalInTheInquiryRunLeavesTheRestAndTheStatusText)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902"), QStringLiteral("512345678903")});
    product(QStringLiteral("PLN"));
    responses.batalOnShowing = 2;

    runs.runMultiInquiryPLN();

    EXPECT_EQ(tempRow(QStringLiteral("512345678901")).at(7), "BL");
    EXPECT_FALSE(tempRow(QStringLiteral("512345678901")).at(0).isEmpty());
    // The second customer was asked, as the count of two requests shows, but Batal came before the
    // answer was written, so the name is still empty.
    EXPECT_TRUE(tempRow(QStringLiteral("512345678902")).at(0).isEmpty());
    EXPECT_TRUE(tempRow(QStringLiteral("512345678903")).at(0).isEmpty());
    // The waiting text stays because the closing steps are left out. A run that ends at an
    // unlisted code does carry them out and shows the finished text.
    EXPECT_EQ(view.status, "proses Inquiry, harap tunggu.....!!!");
    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 2);
}

// While a run is under way a second run of either kind, and a run while a top-up runs, are refused.
TEST_F(BillPanelRunsTest, ASecondRunIsRefusedWhileOneRuns)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902")});
    product(QStringLiteral("PLN"));
    bool busyForTopups = false;
    // Called from inside the running inquiry, which is the one moment when a second start can
    // collide with it. It acts on the first showing alone, so the nested calls are tried once.
    responses.whileShown = [&](int showing) {
        if (showing != 1)
            return;
        // Kept in a local because the flag is down again when the outer run returns and could not
        // be checked then.
        busyForTopups = panel.runInProgress();
        runs.runMultiInquiryPLN();
        runs.runMultiPaymentPLN();
    };

    runs.runMultiInquiryPLN();

    EXPECT_TRUE(busyForTopups) << "a top-up is refused while the run goes on";
    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 2) << "each customer asked once";
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty()) << "no PIN box for the refused payment run";
    // A nested run that got past its check would add its own pair of entries, and one that
    // released the inputs on refusal would add an extra true while the first run still goes on.
    EXPECT_EQ(view.inputs, (QList<bool>{false, true}));

    // Removes the callback, so that the last part tests the top-up check alone. The count must
    // then stay at two, because the refused run sends nothing.
    responses.whileShown = {};
    topupRunning = true;
    runs.runMultiInquiryPLN();
    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 2) << "no run while a top-up runs";
}

// The main window closing while the run waits: the run ends there and leaves the controls alone.
TEST_F(BillPanelRunsTest, WindowClosedMidRunEndsTheRunCleanly)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902")});
    product(QStringLiteral("PLN"));
    // Tells the runs that the window is closing while the first customer's response is shown, so
    // the second customer must not be asked.
    responses.whileShown = [&](int) { runs.windowClosing(); };

    runs.runMultiInquiryPLN();

    EXPECT_EQ(requestsOf(QStringLiteral("presentmentInquiry")), 1);
    EXPECT_EQ(view.inputs, QList<bool>{false}) << "the gone window's inputs are not touched";
    EXPECT_FALSE(runs.running());
}

TEST_F(BillPanelRunsTest, AListOfMoreThanAThousandRowsStopsBeforeAnyRequest)
{
    QStringList ids;
    // Gives twelve-digit numbers, "5" followed by the counter in eleven digits: 7 becomes
    // 500000000007. All 1001 are different, so the size of the list is the one thing that can stop
    // the run.
    for (int i = 0; i < 1001; ++i)
        ids << QStringLiteral("5%1").arg(i, 11, 10, QLatin1Char('0'));
    list(ids);
    product(QStringLiteral("PLN"));
    // The error passes through the run to its caller. The checks after the catch show that the run
    // still cleans up on that way out: it counts as ended and the inputs are enabled again.
    try {
        runs.runMultiInquiryPLN();
        FAIL() << "the 1001st row stops the copy";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), 9);
    }
    EXPECT_EQ(gateway.requests().size(), 0);
    EXPECT_FALSE(runs.running());
    EXPECT_EQ(view.inputs, (QList<bool>{false, true}));
}

TEST_F(BillPanelRunsTest, AnEmptyListIsToldAndTheFocusGoesToTheEntryBox)
{
    product(QStringLiteral("PLN"));
    runs.runMultiInquiryPLN();
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    // An empty list is no error: the run tells the operator, moves the focus and still shows the
    // finished text, but it sets no total.
    EXPECT_EQ(environment.dialogs.boxes().at(0).text, "Sudah tidak ada ID Pelanggan");
    EXPECT_EQ(view.focused, 1);
    EXPECT_EQ(view.status, "proses Inquiry, selesai.....!!!");
    EXPECT_TRUE(view.totals.isEmpty());
}

} // namespace

// ---- payments whose outcome nobody knows ----------------------------------------------------

namespace {

struct LostAnswer
{
    // Names the case in the failure output, since one test goes through all of them.
    const char* what;
    QJsonObject answer;   // the simulator's answer to the payment
    QString status;       // the row it leaves
};

// Marks an answer so that the simulator settles the payment although the client gets nothing
// usable back. Without the mark a closed connection means a payment that was not carried out;
// later tests use the same "close" both ways to tell the two apart.
QJsonObject acted(QJsonObject answer)
{
    answer.insert(QStringLiteral("acted"), true);
    return answer;
}

// Each way an answer can be lost after the gateway settled the payment.
QList<LostAnswer> lostAnswers()
{
    // The status depends on what the client could learn: a failed transfer or a 61 leaves "Sedang
    // Proses" with the code in brackets, while an answer that arrived but could not be taken as
    // this payment's result leaves "none". Entries without acted() are of kinds for which the
    // simulator settles the payment anyway; the tests assert that it did before they check
    // anything else.
    return {
        {"cut mid-body", QJsonObject{{"kind", "cut"}}, "Sedang Proses (12030)"},
        {"dropped before the answer", acted(QJsonObject{{"kind", "close"}}), "Sedang Proses (12030)"},
        {"timed out", QJsonObject{{"kind", "catalogue"}, {"hold", 2.5}}, "Sedang Proses (12002)"},
        {"not a struct", acted(QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a", "b"}}}), "none"},
        {"a code that is no number", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", "X0"}}), "none"},
        {"an empty answer", acted(QJsonObject{{"kind", "raw"}, {"body", ""}}), "Sedang Proses (12030)"},
        {"another transaction's answer",
            GatewaySimulatorProcess::catalogueAnswer({{"TraceNo", "9999"}, {"Payee", "599999999999"}}), "none"},
        {"a success without its echo", GatewaySimulatorProcess::catalogueAnswer({}, {"TraceNo", "Payee"}), "none"},
        {"an HTTP error after the request left", acted(QJsonObject{{"kind", "http_error"}, {"status", 500}}), "none"},
        {"still being processed (61)", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 61}}),
            "Sedang Proses (61)"},
    };
}

} // namespace

// Adds a gateway that remembers which bills it has paid, and helpers that compare three views of a
// payment: what the gateway settled, what the log says and what the operator was told.
class BillPanelUnknownOutcomeTest : public BillPanelRunsTest
{
protected:
    void SetUp() override
    {
        BillPanelRunsTest::SetUp();
        // The gateway answers the inquiry of a bill it has paid with "already paid".
        gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
        // The wait is cut to 1000 ms so that the "timed out" case, whose answer is held for 2.5
        // seconds, really runs out of time without slowing the test much.
        PanelCallTimeouts::table().billPaymentReceiveMs = 1000;
        product(QStringLiteral("PLN"));
    }

    // Stands for one press of "Bayar" with these customers: fills the list, queues the PIN and
    // runs the payment. Rows left over are deleted at the end, so the next call starts with each
    // customer listed once. The product is set each time because some tests switch it in between.
    void pay(const QStringList& ids)
    {
        list(ids);
        environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
        product(QStringLiteral("PLN"));
        runs.runMultiPaymentPLN();
        terpadu(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"));
    }

    // How often the gateway carried out a payment of the customer.
    int settledPayments(const QString& customerId)
    {
        int n = 0;
        for (const auto& value : gateway.requests()) {
            const QJsonObject request = value.toObject();
            n += request.value(QStringLiteral("method")).toString().endsWith(QStringLiteral("paymentRequest"))
                && plain(request, QStringLiteral("Payee")) == customerId && request.value(QStringLiteral("settled")).toBool();
        }
        return n;
    }

    // Gives "LogID:status" for each row in the order written, so index 0 is the earliest attempt.
    // Tests take the two parts apart at the colon to show that an attempt kept its number while
    // its status changed.
    QStringList logRows(const QString& customerId)
    {
        QStringList rows;
        openKavraDb();
        const ResultSet& r = openRecordset(
            QStringLiteral("SELECT LogID, status FROM tblTransactionLog WHERE customer_ID = ? ORDER BY rowid"), {customerId});
        for (int i = 0; i < r.rowCount(); ++i)
            rows << r.cell(i, 0).toString() + QLatin1Char(':') + r.cell(i, 1).toString();
        return rows;
    }

    // Finds either wording of an invitation to try again, in upper or lower case. After a payment
    // that may have been carried out, such a text would lead the operator to pay twice.
    static bool saysTryAgain(const QString& text)
    {
        return text.contains(QStringLiteral("Silahkan Coba Beberapa Saat lagi"), Qt::CaseInsensitive)
            || text.contains(QStringLiteral("silahkan coba kembali"), Qt::CaseInsensitive);
    }

    // Lets several cases run in one test: requests, dialogs, log rows, list and removed customers
    // start empty, so counts such as "one payment request" hold for each case. The "already paid"
    // behaviour is switched on in SetUp and not here, and the cases rely on it staying on after
    // the reset.
    void resetCase()
    {
        gateway.command(QJsonObject{{"cmd", "reset"}});
        environment.dialogs.clear();
        openKavraDb();
        SharedTransaction transaction;
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        transaction.commit();
        terpadu(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"));
        view.removed.clear();
    }
};

// One customer, every way its payment's answer can be lost after the gateway settled it: the row
// keeps its unknown outcome, the trace number stays taken, the operator is told the outcome is
// unknown and how it will be settled (never to try again); the next "Bayar" of the customer sends
// its inquiry only, which the gateway answers "already paid": the row is settled, nothing paid twice.
TEST_F(BillPanelUnknownOutcomeTest, EveryLostAnswerIsSettledByTheInquiryAndNeverPaidTwice)
{
    const QString customer = QStringLiteral("512345678901");
    for (const LostAnswer& lost : lostAnswers()) {
        // Adds the name of the case to each failure message below; without it a failed check would
        // not show which lost answer caused it.
        SCOPED_TRACE(lost.what);
        resetCase();
        gateway.script(QStringLiteral("paymentRequest"), lost.answer);
        pay({customer});

        // The premise of the case: if the gateway had not settled the payment, the checks below
        // would say nothing about paying twice. A failed ASSERT leaves the whole test, so the
        // remaining cases are then not run.
        ASSERT_EQ(settledPayments(customer), 1);
        const QStringList rows = logRows(customer);
        ASSERT_EQ(rows.size(), 1);
        // The log row's ID is the payment's trace number, which allows the direct comparison with
        // the registry below. It is trimmed there because the registry may hold it with a leading
        // blank, as in " 58".
        const QString logId = rows[0].section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(rows[0].section(QLatin1Char(':'), 1), lost.status);
        EXPECT_EQ(traceInRegistry().trimmed(), logId) << "the payment's trace number is never given back";
        const QStringList texts = environment.dialogs.texts();
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), saysTryAgain)) << texts.join('|').toStdString();
        EXPECT_EQ(texts.filter(QStringLiteral("Hasil pembayaran ID Pelanggan 512345678901 belum diketahui")).size(), 1)
            << texts.join('|').toStdString();
        // Receipts are not cleared between the cases, so from the second case on this also shows
        // that settling the earlier one by its inquiry printed none.
        EXPECT_TRUE(receipts.isEmpty());

        // Drops the texts of the first press, so that the single "sudah lunas" counted below must
        // come from the second.
        environment.dialogs.clear();
        pay({customer});
        EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1) << "nothing paid again";
        EXPECT_EQ(settledPayments(customer), 1);
        // The same row changes its status; there is no second row, because the second press ended
        // at the inquiry and began no new payment.
        EXPECT_EQ(logRows(customer), QStringList{logId + ":Sukses"});
        EXPECT_EQ(environment.dialogs.texts().filter(QStringLiteral("sudah lunas")).size(), 1)
            << environment.dialogs.texts().join('|').toStdString();
    }
}

// A batch: the lost answer of one customer leaves the others paid; the next run pays nobody
// twice. A foreign answer ends the run (the customers after it are not paid).
TEST_F(BillPanelUnknownOutcomeTest, ABatchPaysEachCustomerOnceWhateverAnswerWasLost)
{
    const QStringList customers = {QStringLiteral("512345678901"), QStringLiteral("512345678902"),
        QStringLiteral("512345678903")};
    for (const LostAnswer& lost : lostAnswers()) {
        SCOPED_TRACE(lost.what);
        resetCase();
        // The lost answer goes to the middle customer, with a good one on either side. If the run
        // ends at it, the third answer stays queued and serves the third customer on the next
        // press.
        gateway.script(QStringLiteral("paymentRequest"),
            QJsonArray{GatewaySimulatorProcess::catalogueAnswer({}), lost.answer, GatewaySimulatorProcess::catalogueAnswer({})});
        // Three presses cover both courses. Where the run went on, the second press merely settles
        // the lost payment; where it ended early, the second press also pays the third customer.
        // The third press then finds all of them paid and must change nothing.
        pay(customers);
        pay(customers);
        pay(customers);
        for (const QString& customer : customers)
            EXPECT_EQ(settledPayments(customer), 1) << customer.toStdString();
        EXPECT_EQ(logRows(customers[1]).size(), 1) << "the lost payment was settled, never sent again";
        EXPECT_TRUE(logRows(customers[1])[0].endsWith(":Sukses")) << logRows(customers[1]).join('|').toStdString();
    }
}

// An earlier payment that never reached the gateway: the inquiry says the bill is still due. The
// operator sees the earlier attempt (time, amount, reference) and decides; No sends nothing and
// keeps the row unknown, Yes settles it as failed and pays once.
TEST_F(BillPanelUnknownOutcomeTest, ABillStillDueIsPaidOnlyAfterTheOperatorSawTheEarlierAttempt)
{
    const QString customer = QStringLiteral("512345678901");
    // Not marked with acted(), so the simulator does not settle it. To the client it looks like
    // the HTTP error that came after a settled payment, and the row gets the same "none" in both
    // cases.
    gateway.script(QStringLiteral("paymentRequest"), QJsonObject{{"kind", "http_error"}, {"status", 502}});
    pay({customer});
    ASSERT_EQ(settledPayments(customer), 0);
    const QStringList first = logRows(customer);
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].endsWith(":none"));
    // The expected time and amount are read from the row itself, so the box is compared with what
    // was really logged and not with fixed values.
    const QStringList time = row(QStringLiteral("SELECT Tanggal_Transaksi, amount FROM tblTransactionLog"));

    environment.dialogs.clear();
    pay({customer}); // the box's default: No
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1);
    // After No the row is unchanged, status included, so the next press asks the same question
    // again.
    EXPECT_EQ(logRows(customer), first);
    const QStringList asked = environment.dialogs.texts().filter(QStringLiteral("Pembayaran sebelumnya ID Pelanggan 512345678901"));
    ASSERT_EQ(asked.size(), 1) << environment.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Waktu : ") + time.value(0))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Jumlah : Rp. ") + time.value(1))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("No. Referensi : -"))) << asked[0].toStdString();

    environment.dialogs.clear();
    // Queues Yes when the box about the earlier payment opens and at no other box, so the answer
    // cannot be used up by a different question in the same run.
    environment.dialogs.onBox = [&](const DialogRecord& box) {
        if (box.text.startsWith(QStringLiteral("Pembayaran sebelumnya")))
            environment.dialogs.answerNext(DialogAnswer::Yes);
    };
    pay({customer});
    environment.dialogs.onBox = nullptr;
    // Two requests in total but one settled payment: the first attempt failed at the gateway and
    // the confirmed one went through.
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 2);
    EXPECT_EQ(settledPayments(customer), 1);
    const QStringList after = logRows(customer);
    ASSERT_EQ(after.size(), 2);
    // The old attempt keeps its number and becomes "Gagal", and the new payment gets a row of its
    // own. Overwriting the first row would lose the record of the failed attempt.
    EXPECT_EQ(after[0], first[0].section(QLatin1Char(':'), 0, 0) + ":Gagal");
    EXPECT_TRUE(after[1].endsWith(":Sukses"));
}

namespace {

// Each postpaid electricity period the gateway settled for the customer ("yyyymm"), in order.
QStringList settledPeriods(const QJsonArray& requests, const QString& customerId)
{
    QStringList periods;
    for (const auto& value : requests) {
        const QJsonObject request = value.toObject();
        if (request.value(QStringLiteral("settled")).toBool()
            && request.value(QStringLiteral("plain")).toObject().value(QStringLiteral("Payee")).toString() == customerId) {
            for (const auto& period : request.value(QStringLiteral("bills")).toArray())
                periods << period.toString();
        }
    }
    return periods;
}

} // namespace

// A payment lost in December, settled by the customer's inquiry in January when January's bill is
// due as well: by what the answer lists of the lost payment's own bill. No period is charged twice.
TEST_F(BillPanelUnknownOutcomeTest, AnAttemptLostLastMonthIsSettledByWhatTheInquiryListsOfItsOwnBill)
{
    const QString customer = QStringLiteral("512345678901");
    // Each case pairs what happened to December's payment with what January's inquiry lets the
    // client conclude about it.
    struct Case
    {
        const char* what;
        QJsonObject lostAnswer;
        bool keptBill;     // the row carries what its inquiry answered (false: written before it did)
        QString settledAs; // December's row after January's payment
        bool asked;        // the operator saw the earlier attempt and confirmed
    };
    // In the first case December's bill is no longer listed, so it counts as paid without a
    // question. In the second it is still listed, so the operator decides and the row becomes
    // failed. In the third there is no kept bill to compare with the list, so the operator is
    // asked and the old row stays unknown although the gateway had settled it.
    const QList<Case> cases = {
        {"paid: another period due now", acted(QJsonObject{{"kind", "close"}}), true, "Sukses", false},
        {"not paid: the same bill still listed", QJsonObject{{"kind", "close"}}, true, "Gagal", true},
        {"paid, but the row kept nothing to compare", acted(QJsonObject{{"kind", "close"}}), false,
            OutcomeStayedUnknownStatus, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetCase();
        // The clock is set before the payment so that the lost attempt is logged in December; the
        // second setting below then puts the next press into the following month.
        environment.clock.set(QDateTime(QDate(2025, 12, 20), QTime(9, 0)));
        gateway.script(QStringLiteral("paymentRequest"), c.lostAnswer);
        pay({customer});
        // value(0) gives an empty string when there is no row, so a missing row fails the check
        // instead of reading past the end of the list.
        ASSERT_TRUE(logRows(customer).value(0).endsWith(QStringLiteral(":Sedang Proses (12030)")));
        if (!c.keptBill) {
            openKavraDb();
            // Takes away the stored bill but leaves the log row, which gives an attempt of unknown
            // outcome with nothing to compare.
            executeStatement(QStringLiteral("DELETE FROM tblPaymentBill"));
        }

        environment.clock.set(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));
        // Moves the simulator's bills on by a month to match the client's clock; changing the
        // clock alone would not make January's bill due.
        gateway.command(QJsonObject{{"cmd", "month"}, {"shift", 1}});
        environment.dialogs.clear();
        environment.dialogs.onBox = [&](const DialogRecord& box) {
            if (box.text.startsWith(QStringLiteral("Pembayaran sebelumnya")))
                environment.dialogs.answerNext(DialogAnswer::Yes);
        };
        pay({customer});
        environment.dialogs.onBox = nullptr;

        const QStringList rows = logRows(customer);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].section(QLatin1Char(':'), 1), c.settledAs);
        EXPECT_EQ(rows[1].section(QLatin1Char(':'), 1), QStringLiteral("Sukses"));
        EXPECT_EQ(environment.dialogs.texts().filter(QStringLiteral("Pembayaran sebelumnya")).size(), c.asked ? 1 : 0);
        const QStringList periods = settledPeriods(gateway.requests(), customer);
        // The sum is three in each case, by different ways: where December was settled it is two
        // periods then and one in January; where it was not, January's payment covers all three at
        // once.
        EXPECT_EQ(periods.size(), 3) << "its two months and January's, once each: " << periods.join(' ').toStdString();
        // A set drops repeats, so equal sizes mean that no period occurs twice. Periods such as A,
        // B, A would give 2 against 3.
        EXPECT_EQ(QSet<QString>(periods.begin(), periods.end()).size(), periods.size()) << periods.join(' ').toStdString();
    }
}

// "Cek Tagihan" after a payment whose answer was lost: the inquiry answered "already paid" settles
// it "Sukses", with its detail row from what the payment's inquiry answered; the next "Bayar" pays
// nothing again.
TEST_F(BillPanelUnknownOutcomeTest, CekTagihanSettlesAnUnknownAttemptItsInquiryAnswersPaid)
{
    const QString customer = QStringLiteral("512345678901");
    gateway.script(QStringLiteral("paymentRequest"), acted(QJsonObject{{"kind", "close"}}));
    pay({customer});
    ASSERT_EQ(settledPayments(customer), 1);

    environment.dialogs.clear();
    list({customer});
    product(QStringLiteral("PLN"));
    // An inquiry run asks for no PIN and sends no payment, so if the row changes, the inquiry's
    // answer alone has settled it.
    runs.runMultiInquiryPLN();
    terpadu(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"));
    const QStringList rows = logRows(customer);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(":Sukses"))) << rows[0].toStdString();
    EXPECT_EQ(environment.dialogs.texts().filter(QStringLiteral("sudah lunas")).size(), 1)
        << environment.dialogs.texts().join('|').toStdString();
    // The comparison inside the query yields 1 when the detail row's total equals the logged
    // amount, so the test needs no fixed amount. The name is expected with its trailing blanks, as
    // the detail row keeps it.
    EXPECT_EQ(row(QStringLiteral("SELECT Nama, admFee, Total = (SELECT amount FROM tblTransactionLog) FROM tblAddDataTrxPLN")),
        (QStringList{QStringLiteral("SITI CONTOH                   "), QStringLiteral("5000"), QStringLiteral("1")}));

    pay({customer});
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1) << "nothing paid again";
}

// A payment of unknown outcome is its own product's: another product's "Cek Tagihan" and "Bayar"
// for the same customer number, whatever their inquiry answers (already paid, or a bill listed),
// neither settle it nor ask about it. A payment of the same product that the collective window
// left unknown (written as it writes it) stops the panel's "Bayar" of that customer until the
// operator has seen it.
TEST_F(BillPanelUnknownOutcomeTest, AnotherProductsAnswerNeitherSettlesNorStopsAnUnknownPayment)
{
    const QString customer = QStringLiteral("512345678901");
    // Closed without being carried out, so the electricity payment stays unsettled at the gateway.
    // Any settled payment counted later must come from the other product.
    gateway.script(QStringLiteral("paymentRequest"), QJsonObject{{"kind", "close"}});
    pay({customer});
    const QStringList unknown = logRows(customer);
    ASSERT_EQ(unknown.size(), 1);
    ASSERT_TRUE(unknown[0].endsWith(QStringLiteral(":Sedang Proses (12030)")));

    // Code 48 with the ResponseData member left out, so the answer says "already paid" and brings
    // no bill along.
    const QJsonObject paid48 = GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 48}}, {"ResponseData"});
    // Checks after each run of the other product that the electricity row is exactly as before and
    // that the operator was neither told it is paid nor asked about it. It also empties the list
    // and the dialogs, so each step is judged by its own texts.
    const auto expectNothingOfThePlnRow = [&](const char* when) {
        SCOPED_TRACE(when);
        terpadu(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"));
        EXPECT_EQ(logRows(customer).value(0), unknown[0]);
        const QStringList texts = environment.dialogs.texts();
        EXPECT_TRUE(texts.filter(QStringLiteral("sudah lunas")).isEmpty()) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter(QStringLiteral("Pembayaran sebelumnya")).isEmpty()) << texts.join('|').toStdString();
        environment.dialogs.clear();
    };
    environment.dialogs.clear();
    list({customer});
    product(QStringLiteral("PGN"));
    gateway.script(QStringLiteral("presentmentInquiry"), paid48);
    runs.runMultiInquiryPGN();
    expectNothingOfThePlnRow("Cek Tagihan of another product answered paid");

    // The first pass answers "already paid", so no payment follows. The second leaves the inquiry
    // to the simulator, which lists a bill, and the gas payment goes through.
    for (const bool listed : {false, true}) {
        list({customer});
        product(QStringLiteral("PGN"));
        if (!listed)
            gateway.script(QStringLiteral("presentmentInquiry"), paid48);
        environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
        runs.runMultiPaymentPGN();
        expectNothingOfThePlnRow(listed ? "Bayar of another product with its bill listed" : "Bayar of another product answered paid");
    }
    EXPECT_EQ(settledPayments(customer), 1) << "the gas bill only";
    // The untouched electricity row and the one gas payment; the pass that was answered "already
    // paid" adds no row.
    EXPECT_EQ(logRows(customer).size(), 2);

    // A different customer, so the rows of the first one cannot influence the question asked here.
    const QString other = QStringLiteral("512345678902");
    openKavraDb();
    // Written directly with status "none" and a time one hour back, to stand for an attempt this
    // panel did not make itself. It has no stored bill, so there is nothing to compare with the
    // inquiry and the operator has to be asked.
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('12', ?, 'Payment', 'PLN', '150000', '0', 'none', "
                                    "'none', 'none', ?, 'none', '', '0', 'STAFF01', '12345678')"),
        {formatDateTime(Clock::currentDateTime().addSecs(-3600), QStringLiteral("yyyy-mm-dd hh:mm:ss")), other});
    pay({other});
    EXPECT_EQ(environment.dialogs.texts().filter(QStringLiteral("Pembayaran sebelumnya ID Pelanggan ") + other).size(), 1)
        << environment.dialogs.texts().join('|').toStdString();
    // The box is answered with its default, No, so the payment is not sent. Without the question
    // this bill would have been paid beside the unknown attempt.
    EXPECT_EQ(settledPayments(other), 0);
}

// A refusal without any echo member is this inquiry's own refusal: shown as such, and the batch
// goes on to the next customer.
TEST_F(BillPanelRunsTest, AnInquiryRefusedWithoutEchoIsShownAsItsRefusalAndTheBatchGoesOn)
{
    list({QStringLiteral("512345678901"), QStringLiteral("512345678902")});
    product(QStringLiteral("PLN"));
    // The first answer holds the response code and nothing else, so it cannot be matched by trace
    // number or customer. For a payment a missing echo leaves the outcome unknown, but an inquiry
    // moves no money and its refusal can be taken as it stands.
    gateway.script(QStringLiteral("presentmentInquiry"),
        QJsonArray{GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 14}}),
            GatewaySimulatorProcess::catalogueAnswer({})});
    environment.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    runs.runMultiPaymentPLN();
    EXPECT_TRUE(environment.dialogs.texts().filter(QStringLiteral("Ruravod dengan server")).isEmpty())
        << environment.dialogs.texts().join('|').toStdString();
    // All texts are gathered before the search because the refusal is one of several responses
    // shown during the run and its position is not what matters here.
    QStringList shown;
    for (const ShownResponse& response : responses.shown)
        shown << response.text;
    EXPECT_TRUE(shown.join('|').contains(QStringLiteral("IDPEL YANG ANDA MASUKKAN SALAH"))) << shown.join('|').toStdString();
    EXPECT_EQ(requestsOf(QStringLiteral("paymentRequest")), 1) << "the second customer is paid";
    EXPECT_EQ(receipts.size(), 1);
}

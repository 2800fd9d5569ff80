// The transaction report window on a provisioned program folder, driven with keys and clicks.
#include "DatabaseFixture.h"

#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/ProgramVersion.h"
#include "platform/ReportView.h"
#include "dormant/SettlementHost.h"
#include "dormant/frmSettlement.h"
#include "ScriptedSaveFileDialog.h"
#include "support/WindowFit.h"
#include "RecordingReportView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// The print question. Yes lists successful transactions only, No lists failed ones too, and Cancel
// stops the print.
const QString Question = QStringLiteral("Pilih [ Yes ] untuk cetak Trx sukses.\r\n"
                                        "Pilih [ No ] untuk cetak Trx sukses dan gagal.\r\n"
                                        "Pilih [ Cancel ] untuk membatalkan.");
const QString PrintChoice = QStringLiteral("Tentukan Pilihan Cetak Data yang Sesuai");
const QString NothingFound = QStringLiteral("Pencarian data tidak ditemukan");

// Gives each test a database with six known transactions, an open report window and a report view
// that records what it is asked to show. Tests set the filters, click a button and then compare
// the told boxes, the list in the window, the recorded reports or the rows in the database. The
// window reaches the main window only through the SettlementHost passed to open(), which is empty
// unless a test hands over its own.
class SettlementTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it sets up the environment and the database that the lines below
        // use.
        DatabaseFixture::SetUp();
        // The recording view takes the place of the shared one, and the one it replaces is kept
        // for TearDown.
        previousView = ReportView::setInstance(&reports);
        // 1 and 2 on the day, 3 another type, 4 the end of the next day, 5 after, 6 before.
        insertLog({"1", "2026-01-15 08:00:00", "Payment", "PLN", "100000", "2500", "SN1", "REF1", "5311", "Sukses", "900000", "800000"});
        // The only failed transaction, on the same day and of the same type as row 1. It tells a
        // Yes print, which leaves it out, from a No print, which lists it.
        insertLog({"2", "2026-01-15 09:00:00", "Payment", "PLN", "50000", "2500", "none", "none", "5312", "Gagal", "800000", "800000"});
        insertLog({"3", "2026-01-15 10:00:00", "Topup", "XL", "10000", "0812", "none", "none", "none", "Sukses", "800000", "790000"});
        // The last second of 16 January: a range ending that day must still contain it.
        insertLog({"4", "2026-01-16 23:59:59", "Payment", "PLN", "70000", "2500", "none", "none", "5313", "Sukses", "790000", "720000"});
        // One second after row 4, so a range that ends on 16 January must leave it out.
        insertLog({"5", "2026-01-17 00:00:00", "Payment", "PLN", "1", "2500", "none", "none", "5314", "Sukses", "0", "0"});
        // The last second before 15 January, so a range that starts on that day must leave it out.
        insertLog({"6", "2026-01-14 23:59:59", "Payment", "PLN", "2", "2500", "none", "none", "5315", "Sukses", "0", "0"});
        open({});
    }
    // The window made anew, given what it reaches of the main window.
    void open(SettlementHost host)
    {
        // On the first call the pointer is null and nothing is deleted. Later calls remove the old
        // window first, so that the new one is made with the new host.
        delete window.data();
        window = frmSettlement::instance(std::move(host));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Drops what was told while the window opened, so a test finds only the boxes it caused
        // itself.
        env->dialogs.clear();
    }
    // Undoes SetUp in reverse: the window goes while the view and the database still exist, and
    // the base is torn down last.
    void TearDown() override
    {
        delete window.data();
        // The recording view is a member of this fixture and is destroyed with it, so the shared
        // pointer must not stay on it.
        ReportView::setInstance(previousView);
        DatabaseFixture::TearDown();
    }

    // A list entry chosen with the mouse: the entry becomes current and the box's click runs.
    static void choose(QComboBox* box, const QString& entry)
    {
        const int index = box->findText(entry);
        // Without this check a missing entry would select index -1, and the test would go on with
        // no choice made.
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated only when a user picks an entry, not when setCurrentIndex is called,
        // so the signal is sent by hand.
        emit box->activated(index);
    }
    // The three filters as the operator leaves them: chosen entries, or a text left in the box.
    void setFilters(const QString& type, const QString& product, const QString& detail)
    {
        // The order matters. Choosing a type fills the product list that is searched next, and a
        // changed product empties the detail text, so the detail has to be set last.
        window->cboTypeTrx->setEditText(type);
        // The search is exact and respects case. "Payment" is therefore chosen as an entry, while
        // "payment" stays in the box as typed text and no click runs.
        if (window->cboTypeTrx->findText(type) >= 0)
            choose(window->cboTypeTrx, type);
        window->cboProduk->setEditText(product);
        if (!product.isEmpty() && window->cboProduk->findText(product) >= 0)
            choose(window->cboProduk, product);
        window->imgcboTypeProduk->setEditText(detail);
    }
    // Sends the key to whichever widget holds the focus after setFocus, as a keyboard would.
    void pressEnterIn(QWidget* box)
    {
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The answer is queued before the click because the question is asked while the click is
    // handled. The record is cleared first, so it holds the boxes of this print alone.
    void clickCetak(DialogAnswer answer)
    {
        env->dialogs.clear();
        env->dialogs.answerNext(answer);
        QTest::mouseClick(window->cmdCetak, Qt::LeftButton);
    }
    // Reads the first column, which holds the transaction number, in the order shown. A comparison
    // therefore checks the order of the rows as well.
    QStringList listedIds() const
    {
        QStringList ids;
        for (int row = 0; row < window->ListView1->topLevelItemCount(); ++row)
            ids << window->ListView1->topLevelItem(row)->text(0);
        return ids;
    }
    // All columns of one row as the operator sees them, with dates and amounts already formatted.
    QStringList listRow(int row) const
    {
        QStringList texts;
        for (int column = 0; column < window->ListView1->columnCount(); ++column)
            texts << window->ListView1->topLevelItem(row)->text(column);
        return texts;
    }
    // Joins date, count and sum with bars so that one comparison covers the whole row, for example
    // 2026-01-15|1|100000.
    QString totalsRow(const QString& type, const QString& product)
    {
        return scalar(QStringLiteral("Kavradb.db"),
                      QStringLiteral("SELECT Tanggal || '|' || Total_Transaksi || '|' || Total_Amount FROM tblTotalTrx "
                                     "WHERE Type_Transaksi = ? AND Produk = ?"),
                      {type, product});
    }

    RecordingReportView reports;
    // Holds the view that was active before the test, for TearDown to put back.
    ReportView* previousView = nullptr;
    // Becomes null when the window is deleted, whether by a test or by the window itself, so
    // deleting through it again does no harm.
    QPointer<frmSettlement> window;
};

} // namespace

TEST_F(SettlementTest, TheFiltersTakeDigitsBackspaceAndEnterAndEnterMovesOn)
{
    // The window's own type list, from the catalogue.
    QStringList types;
    for (int i = 0; i < window->cboTypeTrx->count(); ++i)
        types << window->cboTypeTrx->itemText(i);
    EXPECT_EQ(types, (QStringList{"Semua Trx", "Payment", "Topup"}));
    // The box starts with a caption that is not one of its three entries. Enter, the search and
    // the print each refuse that text.
    EXPECT_EQ(window->cboTypeTrx->currentText(), QStringLiteral("Transaksi"));

    window->cboTypeTrx->setEditText(QString());
    window->cboTypeTrx->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab%1C2"));
    // Of the six keys only the digits 1 and 2 arrive; the letters and the percent sign are
    // dropped.
    EXPECT_EQ(window->cboTypeTrx->currentText(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(window->cboTypeTrx->currentText(), QStringLiteral("1"));

    // One press of Enter: the box it is pressed in, the text left there, the box expected to be
    // told and the widget that must have the focus afterwards.
    struct Step {
        QComboBox* box;
        QString text;
        QString message; // empty: no box
        QWidget* focus;
    };
    // An empty type is accepted and moves on, while an empty product is refused and keeps the
    // focus. A refused detail sends the operator back to the product box and not to its own,
    // because the detail depends on the product.
    const QList<Step> steps{
        {window->cboTypeTrx, "Transaksi", "silahkan pilih Transaksi", window->cboTypeTrx},
        {window->cboTypeTrx, "", "", window->cboProduk},
        {window->cboTypeTrx, "Payment", "", window->cboProduk},
        {window->cboProduk, "", "silahkan pilih Produk", window->cboProduk},
        {window->cboProduk, "Produk", "silahkan pilih Produk", window->cboProduk},
        {window->cboProduk, "PLN", "", window->imgcboTypeProduk},
        {window->imgcboTypeProduk, "Type Produk", "silahkan pilih Type Produk", window->cboProduk},
        {window->imgcboTypeProduk, "", "silahkan pilih Type Produk", window->cboProduk},
        {window->imgcboTypeProduk, "POSTPAID", "", window->cmdCari},
    };
    for (const Step& s : steps) {
        env->dialogs.clear();
        s.box->setEditText(s.text);
        pressEnterIn(s.box);
        EXPECT_EQ(env->dialogs.texts(), s.message.isEmpty() ? QStringList() : QStringList{s.message}) << s.text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << s.text.toStdString();
    }
    // A changed product empties the detail text; "Clear" empties all three.
    window->cboProduk->setEditText(QStringLiteral("1"));
    // The last step left POSTPAID in the detail box, so an empty text here comes from the change
    // of product.
    EXPECT_TRUE(window->imgcboTypeProduk->currentText().isEmpty());
    QTest::mouseClick(window->cmdClear, Qt::LeftButton);
    EXPECT_TRUE(window->cboTypeTrx->currentText().isEmpty());
    EXPECT_TRUE(window->cboProduk->currentText().isEmpty());
}

TEST_F(SettlementTest, ChoosingATypeAndAProductFillsThisWindowsOwnLists)
{
    choose(window->cboTypeTrx, QStringLiteral("Payment"));
    // The product list is filled by the choice of a type, so the product can only be chosen after
    // it.
    EXPECT_GE(window->cboProduk->findText(QStringLiteral("PLN")), 0);
    choose(window->cboProduk, QStringLiteral("PLN"));
    QStringList details;
    for (int i = 0; i < window->imgcboTypeProduk->count(); ++i)
        details << window->imgcboTypeProduk->itemText(i);
    // Compares the whole list in order, so an entry loaded twice would fail here as well.
    EXPECT_EQ(details, (QStringList{"POSTPAID", "PREPAID", "NON TAGIHAN LISTRIK"}));
    // A second window loads the type list once, not once more on top of another window's.
    delete window.data();
    window = frmSettlement::instance({});
    // Three are the entries of a single load: Semua Trx, Payment and Topup. A second load on top
    // would give more.
    EXPECT_EQ(window->cboTypeTrx->count(), 3);
}

TEST_F(SettlementTest, ThePrintListsTheRowsOfItsStatementAndShowsTheReport)
{
    // The first day is not part of a case: it stays on 15 January, where the window starts, and
    // only the last day changes.
    struct Case {
        QString type, product, detail;
        QDate secondDay;
        DialogAnswer answer;
        QStringList ids;
    };
    const QDate day(2026, 1, 15);
    // With "Semua Trx" the product and detail do not narrow the list: the second case names PLN
    // and still gets row 3, a Topup of XL. The type also matches in lower case. For the range to
    // 16 January with No, rows 1, 2 and 4 are listed, row 4 at 23:59:59 being the last second
    // inside.
    const QList<Case> cases{
        {"Semua Trx", "", "", day, DialogAnswer::Yes, {"1", "3"}},
        {"Semua Trx", "PLN", "POSTPAID", day, DialogAnswer::No, {"1", "2", "3"}},
        {"Payment", "", "", day, DialogAnswer::No, {"1", "2"}},
        {"payment", "", "", day, DialogAnswer::Yes, {"1"}},
        // A range: from the start of the first day through the whole second day.
        {"Payment", "PLN", "", QDate(2026, 1, 16), DialogAnswer::No, {"1", "2", "4"}},
        {"Payment", "PLN", "POSTPAID", QDate(2026, 1, 16), DialogAnswer::Yes, {"1", "4"}},
        {"Topup", "XL", "", day, DialogAnswer::Yes, {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + '/' + c.product + '/' + c.detail).toStdString());
        setFilters(c.type, c.product, c.detail);
        window->DTPicker2->setDate(c.secondDay);
        // The view records across all cases, so the count is taken before the click and must grow
        // by exactly one.
        const qsizetype shown = reports.shown().size();
        clickCetak(c.answer);
        // Stops here when nothing was asked, since the next lines read the first box.
        ASSERT_FALSE(env->dialogs.boxes().isEmpty());
        EXPECT_EQ(env->dialogs.boxes().at(0).text, Question);
        EXPECT_EQ(env->dialogs.boxes().at(0).buttons, DialogButtons::YesNoCancel);
        EXPECT_EQ(env->dialogs.boxes().at(0).icon, DialogIcon::Information);
        EXPECT_EQ(listedIds(), c.ids);
        ASSERT_EQ(reports.shown().size(), shown + 1);
        const RecordingReportView::Shown& report = reports.shown().last();
        EXPECT_TRUE(report.options.modal);
        EXPECT_EQ(report.rows.values.size(), c.ids.size());
        // The caption joins the three texts with blanks even when some are empty, so "Topup", "XL"
        // and no detail give "Topup XL" with a blank at the end.
        EXPECT_EQ(report.report.control("Label7")->text, c.type + ' ' + c.product + ' ' + c.detail);
    }

    // The last case left row 3 alone in the list. It shows the formats of the window: the stored
    // 10000 becomes 10,000 and the month is written by name.
    EXPECT_EQ(listRow(0), (QStringList{"3", "Jan/15/2026 10:00:00", "Topup", "XL", "10,000", "0812", "none", "none",
                                       "none", "Sukses", "800,000", "790,000"}));
}

TEST_F(SettlementTest, TheReportCarriesTheSevenCaptions)
{
    // A balance with decimals and a unit: the report must round it to 1,234,568 and drop the
    // trailing text.
    DepositBalance::instance().terminalBalance = QStringLiteral("1234567.89 Rp");
    // Set after the window has opened, so the print date of 20 January can be told from the
    // reported day, which stays 15 January.
    env->clock.set(QDateTime(QDate(2026, 1, 20), QTime(11, 0)));
    setFilters(QStringLiteral("Payment"), QStringLiteral("PLN"), QStringLiteral("POSTPAID"));
    clickCetak(DialogAnswer::Yes);
    ASSERT_EQ(reports.shown().size(), 1);
    // Refers to the first report only. The checks after the second print call last() again,
    // because that print adds an entry of its own.
    const ReportDefinition& report = reports.shown().last().report;
    // Before any search the total boxes are empty: the lines end after their label.
    EXPECT_EQ(report.control("Topp")->text, QStringLiteral("Tanggal  [ 15/Jan/2026/ ]"));
    EXPECT_EQ(report.control("Label7")->text, QStringLiteral("Payment PLN POSTPAID"));
    EXPECT_EQ(report.control("Label10")->text, QStringLiteral("Tanggal Cetak: 20/Jan/2026"));
    EXPECT_EQ(report.control("Label9")->text, QStringLiteral("Kavra Client Ver.") + programVersionNumbers());
    EXPECT_EQ(report.control("Label14")->text, QStringLiteral("Total Transaksi  : "));
    EXPECT_EQ(report.control("Label15")->text, QStringLiteral("Total Amount     : Rp. "));
    EXPECT_EQ(report.control("Label16")->text, QStringLiteral("Saldo Deposit    : Rp. 1,234,568"));

    // After a search this window's boxes show "0".
    window->cboTypeTrx->setEditText(QStringLiteral("Payment"));
    // This window was opened with an empty host, so the search has no main window to call, and its
    // boxes must still change to "0".
    QTest::mouseClick(window->cmdCari, Qt::LeftButton);
    clickCetak(DialogAnswer::Yes);
    EXPECT_EQ(reports.shown().last().report.control("Label14")->text, QStringLiteral("Total Transaksi  : 0"));
    EXPECT_EQ(reports.shown().last().report.control("Label15")->text, QStringLiteral("Total Amount     : Rp. 0"));
}

TEST_F(SettlementTest, APrintWithoutAStatementOrCancelledListsNothingAndShowsNoReport)
{
    // One good print first. It leaves rows 1 and 3 in the list and one recorded report, against
    // which the refused prints below are measured.
    setFilters(QStringLiteral("Semua Trx"), QString(), QString());
    clickCetak(DialogAnswer::Yes);
    ASSERT_EQ(listedIds(), (QStringList{"1", "3"}));

    // The expected boxes tell how far the print came: refused before the question, refused after
    // it, or cancelled at it.
    struct Case {
        QString type, product, detail;
        DialogAnswer answer;
        QStringList boxes;
    };
    // The caption text and an empty type are refused without a question. A detail without a
    // product is found out only after the answer, so both boxes appear. Cancel ends with the
    // question alone.
    for (const Case& c : {Case{"Transaksi", "", "", DialogAnswer::Yes, {PrintChoice}},
                          Case{"", "", "", DialogAnswer::Yes, {PrintChoice}},
                          Case{"Payment", "", "POSTPAID", DialogAnswer::Yes, {Question, PrintChoice}},
                          Case{"Payment", "", "", DialogAnswer::Cancel, {Question}}}) {
        setFilters(c.type, c.product, c.detail);
        clickCetak(c.answer);
        EXPECT_EQ(env->dialogs.texts(), c.boxes) << c.detail.toStdString();
        // The list is not emptied by a refused or cancelled print: it keeps the rows of the last
        // good one.
        EXPECT_EQ(listedIds(), (QStringList{"1", "3"}));
        EXPECT_EQ(reports.shown().size(), 1);
    }
    // A refusal is an answer to the operator and not an error, so nothing is logged.
    EXPECT_FALSE(QFile::exists(env->filePath(QStringLiteral("errorLog.txt"))));
}

// The current product code follows the filters before the print question is asked, so a
// cancelled print has set it as well.
TEST_F(SettlementTest, ThePrintSetsTheProductCodeBeforeItsQuestion)
{
    for (const DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Yes}) {
        setFilters(QStringLiteral("Payment"), QStringLiteral("TELKOM"), QString());
        // A marker written after the filters are set. If it turns into TEL, the print did that and
        // not the choice of the product.
        GatewayExchange::instance().productCode = QStringLiteral("ZZZ");
        QString atQuestion;
        // Runs while the box is being shown, so it catches the product code as it stands before
        // the question is answered.
        env->dialogs.onBox = [&](const DialogRecord& box) {
            if (box.text == Question)
                atQuestion = GatewayExchange::instance().productCode;
        };
        clickCetak(answer);
        // The handler refers to a local variable of this round, so it is removed before that
        // variable goes away.
        env->dialogs.onBox = {};
        // The code for the product TELKOM is TEL. Had the print set it only after the answer, ZZZ
        // would be found here.
        EXPECT_EQ(atQuestion, QStringLiteral("TEL"));
        EXPECT_EQ(GatewayExchange::instance().productCode, QStringLiteral("TEL"));
    }
}

TEST_F(SettlementTest, ADayWithoutRowsSaysSoAndStillShowsTheReport)
{
    window->DTPicker1->setDate(QDate(2026, 2, 1));
    // Changing the first day starts a count of its own. Clearing afterwards leaves the boxes of
    // the print alone in the record.
    env->dialogs.clear();
    setFilters(QStringLiteral("Semua Trx"), QString(), QString());
    clickCetak(DialogAnswer::No);
    EXPECT_EQ(env->dialogs.texts(), (QStringList{Question, NothingFound}));
    EXPECT_TRUE(listedIds().isEmpty());
    ASSERT_EQ(reports.shown().size(), 1);
    // The report is shown without rows: finding nothing is told but does not stop it.
    EXPECT_TRUE(reports.shown().last().rows.values.isEmpty());
}

TEST_F(SettlementTest, TheExportWritesTheDaysRowsAsTheFileHasAlwaysBeen)
{
    // Answers the save dialog in place of the operator, using nextFileName as the chosen name.
    ScriptedSaveFileDialog save;
    save.nextFileName = env->filePath(QStringLiteral("laporan.xls"));
    // These filters select rows 1 and 2. The failed row is exported as well, because the export
    // asks no question about successful transactions.
    setFilters(QStringLiteral("Payment"), QStringLiteral("PLN"), QStringLiteral("POSTPAID"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_TRUE(env->dialogs.texts().isEmpty()) << env->dialogs.texts().join('|').toStdString();
    EXPECT_EQ(save.filterSeen, QStringLiteral("Microsoft Excel Workbooks (*.xls)|*.xls|Text files (*.txt)|*.txt"));
    // Compared byte for byte. Each value is followed by three blanks, the headings by none; the
    // heading line ends with a tab and the rows do not, and every line closes with a carriage
    // return and a line feed. Amounts are written as stored, 100000 and not 100,000.
    const QByteArray expected =
        "logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tVoucher SN\treferenceNo\tID Pelanggan\t"
        "Status\tDeposit sebelum Trx\tDeposit setelah Trx\t\r\n"
        "1   \t2026-01-15 08:00:00   \tPayment   \tPLN   \t100000   \t2500   \tnone   \tSN1   \tREF1   \t5311   \t"
        "Sukses   \t900000   \t800000   \tSTAFF1   \tT0001   \r\n"
        "2   \t2026-01-15 09:00:00   \tPayment   \tPLN   \t50000   \t2500   \tnone   \tnone   \tnone   \t5312   \t"
        "Gagal   \t800000   \t800000   \tSTAFF1   \tT0001   \r\n";
    EXPECT_EQ(env->readFile(QStringLiteral("laporan.xls")), expected);
}

TEST_F(SettlementTest, AnExportThatCannotBeWrittenIsToldAndLeavesTheOldFileWhole)
{
    ScriptedSaveFileDialog save;
    setFilters(QStringLiteral("Semua Trx"), QString(), QString());

    // Cancel: silent, no file.
    save.nextFileName.clear();
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
    // Proves that the dialog was opened, so the silence comes from the cancel and not from an
    // export that ended earlier.
    EXPECT_EQ(save.asked, 1);

    // A folder that cannot take the file: logged and told.
    save.nextFileName = env->filePath(QStringLiteral("no/such/folder/laporan.xls"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    // Guards the two indexes below. The first box gives the reason, the second the place of the
    // error log.
    ASSERT_EQ(env->dialogs.texts().size(), 2) << env->dialogs.texts().join('|').toStdString();
    EXPECT_EQ(env->dialogs.texts().at(0),
              QStringLiteral("Folder %1 tidak ditemukan, silahkan pilih folder lain.").arg(env->filePath(QStringLiteral("no/such/folder"))));
    EXPECT_TRUE(env->dialogs.texts().at(1).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));

    // A target that is a folder: its rename fails, and what was there stays.
    env->writeFile(QStringLiteral("laporan.txt/keep.txt"), "kept");
    env->dialogs.clear();
    save.nextFileName = env->filePath(QStringLiteral("laporan.txt"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_EQ(env->dialogs.texts().size(), 2);
    EXPECT_EQ(env->readFile(QStringLiteral("laporan.txt/keep.txt")), QByteArray("kept"));

    // A day without rows says so before any dialog.
    env->dialogs.clear();
    window->DTPicker1->setDate(QDate(2026, 2, 1));
    // Cleared again because the change of the first day does work of its own before the export is
    // clicked.
    env->dialogs.clear();
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_EQ(env->dialogs.texts(), QStringList{NothingFound});
    // Still three after the cancel, the unknown folder and the folder as target: the empty day
    // opened no fourth dialog.
    EXPECT_EQ(save.asked, 3);

    // A filter without a statement.
    env->dialogs.clear();
    // The first day is still the empty 1 February, yet the message is about the filters. The
    // choice is therefore checked before any rows are looked for.
    setFilters(QString(), QString(), QStringLiteral("POSTPAID"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    EXPECT_EQ(env->dialogs.texts(), QStringList{QStringLiteral("tentukan pilihan data Export to Excel yg sesuai")});
}

TEST_F(SettlementTest, AnExportWhoseDatabaseFailsIsLoggedAndToldAndWritesNothing)
{
    ScriptedSaveFileDialog save;
    save.nextFileName = env->filePath(QStringLiteral("laporan.xls"));
    setFilters(QStringLiteral("Semua Trx"), QString(), QString());
    // Each round lets a different database operation of the same export fail, from the first to
    // the sixth. A number beyond the last operation would fail nothing and the round would miss
    // its two boxes, so the export has to make at least six.
    for (int failing = 1; failing <= 6; ++failing) {
        env->dialogs.clear();
        failDatabaseOperationAt(failing);
        QTest::mouseClick(window->cmdExport, Qt::LeftButton);
        // Zero switches the failure off again, so nothing outside the click is affected.
        failDatabaseOperationAt(0);
        ASSERT_EQ(env->dialogs.texts().size(), 2) << failing;
        EXPECT_TRUE(env->dialogs.texts().at(1).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
        EXPECT_FALSE(QFile::exists(save.nextFileName));
    }
    // In no round was a file name asked for: the operator is not sent to the dialog when the data
    // cannot be read.
    EXPECT_EQ(save.asked, 0);
}

TEST_F(SettlementTest, AFirstDayChangeCountsOnlySuccessfulPaymentsIntoTheTotalsRow)
{
    setFilters(QStringLiteral("Payment"), QStringLiteral("PLN"), QString());
    // The picker already stands on 15 January, and Qt reports no change when the same date is set.
    // Moving to the 16th and back makes the count for the 15th run.
    window->DTPicker1->setDate(QDate(2026, 1, 16));
    window->DTPicker1->setDate(QDate(2026, 1, 15));
    // Row 2 failed: it is not counted.
    EXPECT_EQ(totalsRow(QStringLiteral("Payment"), QStringLiteral("PLN")), QStringLiteral("2026-01-15|1|100000"));
    // The grid lists the failed payment too, so it has two rows where the total counts one.
    EXPECT_EQ(window->DataGrid1->model()->rowCount(), 2);

    // A day without payments stores 0, not an empty sum.
    window->DTPicker1->setDate(QDate(2026, 2, 1));
    // 1 February has no transactions. The sum over no rows is null in SQL, and a null would make
    // the whole joined text null, so the zeros show that real values were stored.
    EXPECT_EQ(totalsRow(QStringLiteral("Payment"), QStringLiteral("PLN")), QStringLiteral("2026-02-01|0|0"));
    EXPECT_EQ(window->DataGrid1->model()->rowCount(), 0);
    // The row of another product keeps its empty date and zeros, so the changes above touched only
    // the PLN row.
    EXPECT_EQ(totalsRow(QStringLiteral("Payment"), QStringLiteral("PPLN")), QStringLiteral("|0|0"));
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(SettlementTest, AFailingFirstDayChangeIsLoggedAndToldAndTheWindowStays)
{
    setFilters(QStringLiteral("Payment"), QStringLiteral("PLN"), QString());
    // With the database gone, the count started by the next date change has to fail.
    QFile::remove(dbPath(QStringLiteral("Kavradb.db")));
    window->DTPicker1->setDate(QDate(2026, 1, 16));
    // One box here, against two for a failed export: only the error log is named.
    ASSERT_EQ(env->dialogs.texts().size(), 1);
    EXPECT_TRUE(env->dialogs.texts().at(0).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
    EXPECT_TRUE(QFile::exists(env->filePath(QStringLiteral("errorLog.txt"))));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SettlementTest, CariWorksThroughTheMainWindowAndThisWindowsBoxesShowZero)
{
    // Records each call into the main window as text, so that both the order and the arguments can
    // be compared at once.
    QStringList calls;
    SettlementHost host;
    host.searchInMainWindow = [&](const TransactionFilter& texts) {
        calls << "search " + texts.type + '/' + texts.product + '/' + texts.detail;
        // Hands back no result, which the search in this window has to accept.
        return nullptr;
    };
    host.showTotalsInMainWindow = [&](const TransactionFilter& texts, bool recount) {
        calls << "totals " + texts.type + (recount ? " recount" : "");
    };
    host.listTodayInMainWindow = [&] { calls << "today"; };
    // The host is passed only when a window is made, so the one from SetUp is replaced.
    open(std::move(host));
    for (const QString& type : {QStringLiteral("Semua Trx"), QStringLiteral("Topup"), QStringLiteral("Payment")}) {
        setFilters(type, QString(), QString());
        QTest::mouseClick(window->cmdCari, Qt::LeftButton);
    }
    // Each click searches first and then shows the totals with a recount. The two slashes stand
    // around an empty product and detail.
    EXPECT_EQ(calls, (QStringList{"search Semua Trx//", "totals Semua Trx recount", "search Topup//",
                                  "totals Topup recount", "search Payment//", "totals Payment recount"}));
    EXPECT_EQ(window->txtTotalTransaksi->text(), QStringLiteral("0"));
    EXPECT_EQ(window->txtTotalAmount->text(), QStringLiteral("0"));

    calls.clear();
    // The search respects case, unlike the print: "semua trx" is refused here although the print
    // takes "payment".
    for (const QString& type : {QStringLiteral("semua trx"), QStringLiteral("12"), QStringLiteral("Transaksi")}) {
        env->dialogs.clear();
        window->cboTypeTrx->setEditText(type);
        QTest::mouseClick(window->cmdCari, Qt::LeftButton);
        EXPECT_EQ(env->dialogs.texts(), QStringList{QStringLiteral("Tentukan Pilihan Cari Data yang Sesuai")});
    }
    // The refused searches must not reach the main window at all.
    EXPECT_TRUE(calls.isEmpty());

    // Closing the window lists today's rows in the main window.
    window->close();
    // Exactly one call, since the record was emptied before the refused searches and those added
    // nothing.
    EXPECT_EQ(calls, QStringList{"today"});
}

TEST_F(SettlementTest, TheProceduresNothingCallsWork)
{
    // Called directly because no button leads to it. It stores a row with zeros, although row 3 is
    // a Topup of that very day: it prepares the row and counts nothing.
    window->insertTopupDayRow();
    EXPECT_EQ(scalar(QStringLiteral("Kavradb.db"),
                     QStringLiteral("SELECT Tanggal || '|' || Type_Transaksi || '|' || Total_Transaksi || '|' || "
                                    "Total_Amount FROM tblTopupTrx")),
              QStringLiteral("2026-01-15|Topup|0|0"));
    window->cboTypeTrx->setEditText(QStringLiteral("Payment"));
    window->printReportDirect(); // no main window: nothing to search
    EXPECT_TRUE(reports.shown().isEmpty());
    window->closeReportWindow();
    // Closing may hide the window or delete it. The null test comes first, so a deleted window is
    // not asked whether it is visible.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(SettlementTest, EveryCaptionFits)
{
    expectWindowFits(window);
    // The folder is made first, because saving the picture does not create it.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    setFilters(QStringLiteral("Semua Trx"), QString(), QString());
    // With No the list holds rows 1, 2 and 3, so the picture shows the window filled and not
    // empty.
    clickCetak(DialogAnswer::No);
    window->grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmSettlement.png"));
}

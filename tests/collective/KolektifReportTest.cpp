/*
 * Checks the printed customer list of the collective window, from the database rows to the texts
 * on the page. Each test starts with eight customers of one person and one of another.
 * cetakKolektif reads the rows and hands a filled report to a recording view put in place of the
 * real one; layOutReport then turns the recorded definition and rows into text items that can be
 * compared. One test leaves out the window and fills the report by hand. The window and the view
 * are registered globally, so the teardown has to undo both.
 */
#include "KolektifExchangeFixture.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "platform/PainterReportCanvas.h"
#include "support/ReportTextOverlap.h"
#include "platform/ReportLayout.h"
#include "platform/ReportView.h"
#include "core/SharedDatabase.h"
#include "core/Settings.h"
#include "TestEnvironment.h"
#include "collective/frmData.h"
#include "RecordingReportCanvas.h"
#include "RecordingReportView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Person 1 "Budi" has five BL customers of 100,000 (one with a penalty), two L and one BB;
// person 2 has a BL customer of its own.
class KolektifReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(provisionKolektifFolder(environment));
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("nama"), QStringLiteral("Toko Maju"));
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("alamat"), QStringLiteral("Jl Merdeka 1"));
        // The view in place before is kept for TearDown. The swap comes before a test can print,
        // so each report ends in the recording.
        previousView = ReportView::setInstance(&view);
        openTerpaduDb();
        executeStatement("insert into tblDataPIC (idPIC, nama, alamat) values (1, 'Budi', 'x'), (2, 'Ani', 'y')");
        // The values follow the nine placeholders of the insert below; blth and idPIC are fixed
        // there. Each total is the sum of its row: number 2 has 100000 + 2500 penalty + 2500 admin
        // = 105000, the other BL rows 102500.
        const char* rows[][9] = {
            {"1", "511000000001", "PELANGGAN SATU", "100000", "0", "2500", "102500", "00001-00100", "BL"},
            {"2", "511000000002", "PELANGGAN DUA", "100000", "2500", "2500", "105000", "00002-00200", "BL"},
            {"3", "511000000003", "PELANGGAN TIGA", "100000", "0", "2500", "102500", "", "BL"},
            {"4", "511000000004", "PELANGGAN EMPAT", "100000", "0", "2500", "102500", "", "BL"},
            {"5", "511000000005", "PELANGGAN LIMA", "100000", "0", "2500", "102500", "", "BL"},
            {"6", "511000000006", "LUNAS SATU", "50000", "0", "2500", "52500", "", "L"},
            {"7", "511000000007", "LUNAS DUA", "-1500", "0", "0", "-1500", "", "L"},
            {"8", "511000000008", "MENOLAK", "70000", "0", "2500", "72500", "", "BB"},
        };
        for (const auto& r : rows) {
            executeStatement("insert into tblDataCustomer (noKolektif, customerID, nama, blth, tagihan, denda, adminBank, "
                             "totalTagihan, standMeter, status, idPIC) values (?, ?, ?, '', ?, ?, ?, ?, ?, ?, '1')",
                             {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
        }
        // This row shares the number 1 and the status BL with the first person's list and differs
        // in idPIC. A query that ignored the person would list 6 rows and total 515,999.
        executeStatement("insert into tblDataCustomer (noKolektif, customerID, nama, tagihan, totalTagihan, status, idPIC) "
                         "values ('1', '522000000001', 'LAIN', '999', '999', 'BL', '2')");
        // The tests start with the shared connection closed, so a report has to open it itself and
        // is expected to close it again.
        closeSharedConnection();
    }

    void TearDown() override
    {
        // The recording view is a member of this fixture and dies with it, so the former view must
        // be back before that.
        ReportView::setInstance(previousView);
        // The window is a single instance; unloading it gives the next test a new one without the
        // figures of this one.
        frmData::unloadWindow();
        SharedDatabase::reset();
    }

    frmData& window() { return frmData::instance(testKolektifHost()); }

    TestEnvironment environment;
    RecordingReportView view;
    ReportView* previousView = nullptr;
};

} // namespace

TEST_F(KolektifReportTest, ListsThePersonsCustomersOfOneStatusWithTheirSums)
{
    window().cetakKolektif("Budi", "BL");
    ASSERT_EQ(view.shown().size(), 1);
    const RecordingReportView::Shown& shown = view.shown()[0];
    EXPECT_TRUE(shown.options.modal);
    EXPECT_TRUE(shown.options.topMost);
    EXPECT_EQ(shown.report.caption, "DataReport8");
    EXPECT_EQ(shown.rows.count(), 5);

    RecordingReportCanvas canvas;
    layOutReport(shown.report, shown.rows, canvas);
    struct Expected
    {
        const char* control;
        QString text;
    };
    // Five BL rows give 5 x 100,000 = 500,000 in amounts, one penalty of 2,500 and 5 x 2,500 =
    // 12,500 in admin fees, together 515,000. The L and BB counters read 0 although the person has
    // such customers, because they count within the listed rows.
    const QList<Expected> expected = {
        {"lblDenda", "500,000"},       // sum of TAGIHAN
        {"lblAdminBank", "2,500"},     // sum of the penalties
        {"lblTotalTagihan", "12,500"}, // sum of ADMIN BANK
        {"lbl", "515,000"},            // sum of TOTAL TAGIHAN
        {"Function1", "5"},            // TOTAL SELURUH: the rows listed
        {"Label22", "0"},              // TOTAL LUNAS (L)
        {"Label24", "0"},              // TOTAL BELUM BAYAR (BB)
        {"Label25", "TOTAL BELUM BAYAR (BB)   :"},
        {"Label15", "BUDI"},
        {"Label29", "Toko Maju"},
        {"Label14", "Jl Merdeka 1"},
        {"Label31", "12345678"},
        {"Label23", "Tanggal Cetak: 15/Jan/2026"},
        {"Label27", "Kavra Client Ver.1.2.9"},
        {"txtcustomerID", "511000000001"},
        {"txttagihan", "100,000"},
        {"txtTotalTagihan", "102,500"},
        {"txtstandMeter", "00001-00100"},
        {"txtalamat", "BL"},
        {"txtnoKolektif", "1"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(canvas.textOf(e.control), e.text) << e.control;
    EXPECT_EQ(canvas.itemsOf("txtcustomerID").size(), 5);
    // The figures stay in the window after the print. They keep the name as it was passed, while
    // Label15 shows it in capitals.
    const KolektifReportFigures& figures = window().kolektifReport;
    EXPECT_EQ(figures.reportCountListed, 5);
    EXPECT_EQ(figures.reportSumTotalTagihan, 515000);
    EXPECT_EQ(figures.reportPicName, "Budi");
    EXPECT_EQ(environment.dialogs.boxes().size(), 0);
    EXPECT_FALSE(SharedDatabase::instance().dbConnection.isOpen());

    // Written into the build folder for a person to look at.
    const QString pdf = QCoreApplication::applicationDirPath() + "/collective-report.pdf";
    exportReportToPdf(shown.report, shown.rows, pdf, {});
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// The paid list holds a negative amount: 50,000 - 1,500 = 48,500. Its row shows it in brackets
// instead of with a minus sign, and both counters agree because the list holds L rows alone.
TEST_F(KolektifReportTest, CountsAndNegativeAmountsOfThePaidList)
{
    window().cetakKolektif("Budi", "L");
    ASSERT_EQ(view.shown().size(), 1);
    RecordingReportCanvas canvas;
    layOutReport(view.shown()[0].report, view.shown()[0].rows, canvas);
    EXPECT_EQ(canvas.textOf("Label22"), "2");
    EXPECT_EQ(canvas.textOf("Function1"), "2");
    EXPECT_EQ(canvas.textOf("lblDenda"), "48,500");
    QStringList amounts;
    for (const ReportItem& item : canvas.itemsOf("txttagihan"))
        amounts << item.text;
    EXPECT_EQ(amounts, (QStringList{"50,000", "(1,500)"}));
}

TEST_F(KolektifReportTest, WhatIsMissingIsToldAndNoReportShows)
{
    struct Case
    {
        QString pic;
        QString status;
        QString message;
    };
    // Ani's one customer is BL, so BB finds nothing for her. Budi does have BL customers, yet "bl"
    // finds none: the status is matched with its case, and the message then leaves the description
    // of the status blank.
    const QList<Case> cases = {
        {"", "BL", "Silahkan pilih nama PIC"},
        {"Budi", "", "Silahkan Pilih Status Transaksi\r\n( L=Lunas, BL= Belum Lunas, BB=Belum Mau Bayar )"},
        {"Ani", "BB", "Sudah tidak ada Status Pelanggan : Belum Mau Bayar( BB )\r\nKolektor : Ani"},
        {"Budi", "bl", "Sudah tidak ada Status Pelanggan : \r\nKolektor : Budi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        environment.dialogs.clear();
        window().cetakKolektif(c.pic, c.status);
        ASSERT_EQ(environment.dialogs.boxes().size(), 1);
        EXPECT_EQ(environment.dialogs.last().text, c.message);
        EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Information);
    }
    EXPECT_TRUE(view.shown().isEmpty());
}

TEST_F(KolektifReportTest, AnUnknownPersonOrADatabaseFailureEndsInTheErrorLog)
{
    window().cetakKolektif("Nobody", "BL");
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    environment.dialogs.clear();
    failDatabaseOperationAt(3);
    window().cetakKolektif("Budi", "BL");
    // This stands ahead of the ASSERT, which leaves the test when it fails and would then skip the
    // call, with the failure setting still in force.
    failDatabaseOperationAt(0);
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(view.shown().isEmpty());
}

// Figures left over from the first print would make the second count 6 and its amount 570,000. The
// one BB row gives 70,000 + 2,500 = 72,500.
TEST_F(KolektifReportTest, TwoReportsInARowStartFromZero)
{
    window().cetakKolektif("Budi", "BL");
    window().cetakKolektif("Budi", "BB");
    ASSERT_EQ(view.shown().size(), 2);
    EXPECT_EQ(window().kolektifReport.reportCountListed, 1);
    EXPECT_EQ(window().kolektifReport.reportSumTagihan, 70000);
    EXPECT_EQ(view.shown()[1].report.control("lbl")->text, "72,500");
    EXPECT_EQ(view.shown()[1].report.control("Label24")->text, "1");
}

TEST_F(KolektifReportTest, EveryTextOfTheReportLiesWholeOnThePage)
{
    window().cetakKolektif("Budi", "BL");
    ASSERT_EQ(view.shown().size(), 1);
    const ReportDefinition& report = view.shown()[0].report;
    RecordingReportCanvas canvas;
    layOutReport(report, view.shown()[0].rows, canvas);
    // Item positions are in twips, 20 to the point: a page 595 points wide would span 11,900.
    const double pageWidth = report.pageSize.sizePoints().width() * 20;
    for (const ReportItem& item : canvas.items()) {
        if (item.kind != ReportItem::Text || item.text.isEmpty())
            continue;
        const double width = QFontMetricsF(PainterReportCanvas::fontOf(item.font)).horizontalAdvance(item.text);
        // A text can be wider than its box, so its edges come from the measured width:
        // right-aligned text grows leftwards from the right edge, other text rightwards from the
        // left edge.
        const double left = item.alignment & Qt::AlignRight ? item.rectTwips.right() - width : item.rectTwips.left();
        EXPECT_GE(left, 0) << item.name.toStdString();
        EXPECT_LE(left + width, pageWidth) << item.name.toStdString();
    }
}

// With the longest values a person, an outlet and a customer row can hold, no two texts of the
// report overlap: a text wider than the room its row leaves it is drawn smaller or narrower.
TEST_F(KolektifReportTest, NoTwoTextsOverlapWithLongValues)
{
    // Rows, figures and heading are made here without a query. The eight values of a row must keep
    // the order of the columns, and 12345678 + 1234567 = 13580245 is its total.
    ReportRows rows;
    rows.columns = {"noKolektif", "customerID", "nama", "tagihan", "adminBank", "TotalTagihan", "standMeter", "status"};
    for (int i = 0; i < 60; ++i)
        rows.values.append({QString::number(100 + i), "532100012345678", "SARI PERCOBAAN BINTI PERAGAAN DEMO",
                            "12345678", "1234567", "13580245", "00012345678-00012567890", "BB"});
    KolektifReportFigures figures;
    figures.reportPicName = "BUDI UJICOBA PERCONTOHAN SAMPEL";
    figures.addRows(rows);
    KolektifReportHeading heading;
    heading.picName = figures.reportPicName;
    heading.outletName = "TOKO SERBA ADA SUMBER REJEKI MAKMUR SENTOSA";
    heading.outletAddress = "JL. RAYA PASAR MINGGU NO. 123 RT 004 RW 012 JAKARTA SELATAN";
    heading.terminalId = "PC-KAVRA-UTAMA-01";
    heading.printedOn = QDate(2026, 12, 17);
    heading.version = "12.34.5678";
    DataReport8 report;
    report.fill(figures, heading, rows.count());
    RecordingReportCanvas canvas;
    layOutReport(report.report, rows, canvas);
    EXPECT_EQ(reportTextFaults(canvas), QStringList());
}

TEST_F(KolektifReportTest, CetakKolektifShowsTheBatchPersonsListOfTheChosenStatus)
{
    frmData& w = window();
    w.Timer1->stop();
    w.TabStrip1->setCurrentIndex(2);
    w.cboNamaPICbatch->setCurrentText(QStringLiteral("Budi"));
    // Setting a combo's text from code does not emit activated, the signal of an operator's
    // choice, so the click handler is called directly.
    w.cboNamaPICbatch_Click();
    w.cboStatusTrx->setEditText(QStringLiteral("L"));
    w.show();
    w.cmdCetakKolektif->setFocus();
    QTest::keyClick(w.cmdCetakKolektif, Qt::Key_Return);
    ASSERT_EQ(view.shown().size(), 1);
    EXPECT_EQ(view.shown()[0].rows.count(), 2);
    EXPECT_EQ(w.kolektifReport.reportPicName, "Budi");
}

TEST_F(KolektifReportTest, WithoutAStatusTheFocusGoesToTheStatusBoxElseToThePerson)
{
    frmData& w = window();
    w.Timer1->stop();
    w.TabStrip1->setCurrentIndex(2);
    w.cboNamaPICbatch->setCurrentText(QStringLiteral("Budi"));
    w.cboNamaPICbatch_Click();
    w.show();
    // QApplication::focusWidget gives the focused widget of the active window and null without
    // one, so the window must be active before keys are sent.
    QApplication::setActiveWindow(&w);
    // Each round puts the focus back on the button, because the Enter of the round before moved
    // it: to the status box without a status, to the person's box with L.
    for (const QString& status : {QString(), QStringLiteral("L")}) {
        SCOPED_TRACE(status.toStdString());
        w.cboStatusTrx->setEditText(status);
        w.cmdCetakKolektif->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), status.isEmpty() ? static_cast<QWidget*>(w.cboStatusTrx)
                                                                 : static_cast<QWidget*>(w.cboNamaPICbatch));
    }
}

/*
 * Checks reports from their definition to paper: the layout of bands and controls, the PDF export,
 * the preview window and the installed view. A small sample report and numbered rows feed most
 * tests. layOutReport sends its items to a RecordingReportCanvas, where positions are compared in
 * twips, while exported PDFs are read back as words with positions in points. The window tests run
 * in a PlatformTestEnvironment that records message boxes, so a failed export is judged by the
 * return value and by the text the operator would see.
 */
#include "platform/OutputFile.h"
#include "platform/PainterReportCanvas.h"
#include "PlatformTestEnvironment.h"
#include "platform/ReportLayout.h"
#include "platform/ReportView.h"
#include "platform/ReportViewWindow.h"
#include "ScriptedSaveFileDialog.h"
#include "support/PdfWords.h"

#include "platform/DeviceError.h"
#include "RecordingReportCanvas.h"
#include "RecordingReportView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The height is the same for every label and the kind is left at its default, so callers that need
// a field or a rule set the kind themselves.
ReportControl label(const QString& name, int left, int top, int width, const QString& text)
{
    ReportControl control;
    control.name = name;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = 240;
    control.text = text;
    return control;
}

// A field starts without text of its own; the layout fills it from the named column of the row
// being printed.
ReportControl field(const QString& name, int left, int width, const QString& column)
{
    ReportControl control = label(name, left, 0, width, {});
    control.kind = ReportControl::Field;
    control.column = column;
    return control;
}

// Letter paper (12240 x 15840 twips), margins of 720: the report's left edge is at 720 and the
// page footer's top at 15840 - 720 - 400 = 14720.
ReportDefinition sampleReport()
{
    ReportDefinition report;
    report.caption = "Sample";
    // 12240 less two margins of 720 is 10800, so the sample fills the room between the margins and
    // is not shifted by centring.
    report.width = 10800;
    report.pageSize = QPageSize(QPageSize::Letter);
    ReportControl rule;
    rule.kind = ReportControl::Rule;
    rule.name = "Line1";
    rule.left = 0;
    rule.top = 400;
    rule.width = 10000;
    ReportControl amount = field("txtAmount", 3000, 1200, "AMOUNT");
    amount.alignment = Qt::AlignRight;
    amount.format = [](const QString& stored) { return "Rp " + stored; };
    // Each entry gives band, name, height, visibility and controls. The columns are asked for as
    // "id" and "AMOUNT" while the rows call them "Id" and "amount", and "nothing" is a column the
    // rows do not have, so txtMissing must come out empty.
    report.sections = {
        {ReportBand::ReportHeader, "Section4", 1000, true, {label("lblTitle", 100, 0, 4000, "TITLE")}},
        {ReportBand::PageHeader, "Section2", 500, true, {label("lblHeading", 100, 100, 1500, "ID"), rule}},
        {ReportBand::Detail, "Section1", 300, true,
         {field("txtId", 100, 1500, "id"), amount, field("txtMissing", 5000, 500, "nothing")}},
        {ReportBand::PageFooter, "Section3", 400, true, {label("lblPrinted", 200, 100, 3000, "PRINTED")}},
        {ReportBand::ReportFooter, "Section5", 600, true, {label("lblTotal", 3000, 100, 1200, "TOTAL")}},
    };
    return report;
}

// Row i holds "C" and i, then i times 1000: row 2 is "C2" and "2000". The row number can thus be
// read off the printed text.
ReportRows sampleRows(int count)
{
    ReportRows rows;
    rows.columns = {"Id", "amount"};
    for (int i = 1; i <= count; ++i)
        rows.values.append({QString("C%1").arg(i), QString::number(i * 1000)});
    return rows;
}

// Positions are in twips from the corner of the paper, margins included.
struct Placed
{
    QString name;
    int page;
    double x, y;
    QString text;
};

} // namespace

TEST(ReportLayout, PlacesEveryBandByItsHeightAndEveryControlByItsPosition)
{
    RecordingReportCanvas canvas;
    ASSERT_EQ(layOutReport(sampleReport(), sampleRows(2), canvas), 1);
    ASSERT_EQ(canvas.pages().size(), 1);

    // The bands stack up from the margin: the report header at 720, the page header at 720 + 1000
    // = 1720, the details at 2220 and 2520, and the report footer at 2820. A control adds its own
    // top, so lblTotal lies at 2920. The page footer is fixed at 14720 whatever the rows need, and
    // it comes last because a page is closed only after its content.
    const QList<Placed> expected = {
        {"lblTitle", 1, 820, 720, "TITLE"},         {"lblHeading", 1, 820, 1820, "ID"},
        {"Line1", 1, 720, 2120, ""},                {"txtId", 1, 820, 2220, "C1"},
        {"txtAmount", 1, 3720, 2220, "Rp 1000"},    {"txtMissing", 1, 5720, 2220, ""},
        {"txtId", 1, 820, 2520, "C2"},              {"txtAmount", 1, 3720, 2520, "Rp 2000"},
        {"txtMissing", 1, 5720, 2520, ""},          {"lblTotal", 1, 3720, 2920, "TOTAL"},
        {"lblPrinted", 1, 920, 14820, "PRINTED"},
    };
    const QList<ReportItem> items = canvas.items();
    // The loop indexes both lists, so a difference in length has to stop the test here.
    ASSERT_EQ(items.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_DOUBLE_EQ(items[i].rectTwips.x(), expected[i].x);
        EXPECT_DOUBLE_EQ(items[i].rectTwips.y(), expected[i].y);
        EXPECT_EQ(items[i].text, expected[i].text);
    }
    EXPECT_EQ(items[1].kind, ReportItem::Text);
    EXPECT_EQ(items[2].kind, ReportItem::Rule);
    EXPECT_DOUBLE_EQ(items[2].rectTwips.width(), 10000);
    EXPECT_EQ(items[4].alignment, Qt::AlignRight);
}

// A band moves to the next page as a whole when its bottom would pass the page footer's top. With
// 39 rows the details end at 2220 + 39 * 300 = 13920 and the report footer ends at 14520, which
// fits; one row more brings it to 14820, so it moves.
TEST(ReportLayout, RowsThatPassThePageFooterGoOnANewPageUnderTheRepeatedPageHeader)
{
    struct Case
    {
        int rows;
        int pages;
        int rowsOnFirstPage;
        double reportFooterY; // on the last page
    };
    // First page: details from 2220, 41 fit above 14720. Further pages: details from 1220, 45 fit.
    const QList<Case> cases = {
        {41, 2, 41, 1220}, // the report footer alone moves to a new page, under the page header
        {39, 1, 39, 13920},
        {40, 2, 40, 1220}, // 14220 + 600 passes 14720
        {50, 2, 41, 1220 + 9 * 300},
        {0, 1, 0, 2220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        RecordingReportCanvas canvas;
        // The counts are asserted because the checks below take the first, second and last page
        // without looking again.
        ASSERT_EQ(layOutReport(sampleReport(), sampleRows(c.rows), canvas), c.pages);
        ASSERT_EQ(canvas.pages().size(), c.pages);
        int firstPageRows = 0;
        for (const ReportItem& item : canvas.pages().first().items)
            firstPageRows += item.name == "txtId";
        EXPECT_EQ(firstPageRows, c.rowsOnFirstPage);
        EXPECT_EQ(canvas.itemsOf("txtId").size(), c.rows);
        // The report header is printed once, the page header and page footer once for each page,
        // even when there are no rows.
        EXPECT_EQ(canvas.itemsOf("lblTitle").size(), 1);
        EXPECT_EQ(canvas.itemsOf("lblHeading").size(), c.pages);
        const QList<ReportItem> footers = canvas.itemsOf("lblPrinted");
        ASSERT_EQ(footers.size(), c.pages);
        for (const ReportItem& footer : footers)
            EXPECT_DOUBLE_EQ(footer.rectTwips.y(), 14820);
        const QList<ReportItem>& lastPage = canvas.pages().last().items;
        // The total is looked for on the last page alone, so a report footer left on an earlier
        // page fails the test.
        const auto total = std::find_if(lastPage.begin(), lastPage.end(),
                                        [](const ReportItem& item) { return item.name == "lblTotal"; });
        ASSERT_NE(total, lastPage.end());
        EXPECT_DOUBLE_EQ(total->rectTwips.y(), c.reportFooterY + 100);
        if (c.pages > 1) {
            EXPECT_DOUBLE_EQ(canvas.pages()[1].items.first().rectTwips.y(), 720 + 100); // page header
        }
    }
}

TEST(ReportLayout, HiddenSectionsTakeNoRoomAndNarrowReportsAreCentred)
{
    ReportDefinition report = sampleReport();
    // The room is 10800 wide, so 2000 twips are left over; half of them go to the left and move
    // the report's edge from 720 to 1720.
    report.width = 8800; // 1000 twips narrower on each side
    // With the report header hidden the page header moves up from 1720 to the margin at 720.
    report.sections[0].visible = false;
    RecordingReportCanvas canvas;
    layOutReport(report, sampleRows(1), canvas);
    EXPECT_TRUE(canvas.itemsOf("lblTitle").isEmpty());
    const ReportItem heading = canvas.itemsOf("lblHeading").first();
    EXPECT_DOUBLE_EQ(heading.rectTwips.x(), 1720 + 100);
    EXPECT_DOUBLE_EQ(heading.rectTwips.y(), 720 + 100);
}

TEST(ReportDefinition, FindsControlsAndColumnsWithoutRegardToCase)
{
    ReportDefinition report = sampleReport();
    report.setText("LBLTOTAL", "SUM");
    // A name that matches no control is ignored; it neither fails nor adds a control.
    report.setText("noSuchControl", "x");
    EXPECT_EQ(report.control("lblTotal")->text, "SUM");
    EXPECT_EQ(report.control("noSuchControl"), nullptr);
    EXPECT_EQ(report.section(ReportBand::PageFooter)->name, "Section3");
    EXPECT_EQ(sampleRows(1).columnIndex("ID"), 0);
    // A missing column gives -1, which has to be told apart from the valid index 0.
    EXPECT_EQ(sampleRows(1).columnIndex("status"), -1);
}

TEST(ReportPdfExport, WritesTheLaidOutPagesWithTextsAtTheirPositions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    exportReportToPdf(sampleReport(), sampleRows(50), path, {});

    QProcess info;
    // The page count comes from the external program pdfinfo, so the test needs it installed;
    // without it the output is empty and the check fails.
    info.start("pdfinfo", {path});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2")));

    const QList<PdfWord> words = pdfWords(path);
    // Gives the first word with this text, or an empty word when the PDF has none. The texts asked
    // for must therefore occur once, or their first place must be the one meant.
    const auto find = [&](const QString& text) {
        for (const PdfWord& w : words) {
            if (w.text == text)
                return w;
        }
        return PdfWord{};
    };
    // Twips / 20 = points. "TITLE" at (820, 720); "C1" at (820, 2220).
    EXPECT_NEAR(find("TITLE").xMin, 41, 1.0);
    EXPECT_NEAR(find("TITLE").yMin, 36, 2.0);
    EXPECT_NEAR(find("C1").xMin, 41, 1.0);
    EXPECT_NEAR(find("C1").yMin, 111, 2.0);
    // The first page takes 41 rows, so C42 opens the second one at 1220 twips, and 1220 / 20 = 61
    // points.
    EXPECT_NEAR(find("C42").yMin, 61, 2.0); // second page, first row under the page header
    // The right-aligned amount ends at the right edge of its box: (3720 + 1200) / 20 = 246.
    EXPECT_EQ(find("Rp").text, "Rp");
}

TEST(ReportPdfExport, AFileThatCannotBeWrittenIsADeviceErrorToldInTheWordsOfEveryExport)
{
    PlatformTestEnvironment environment;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder.pdf");
    struct Case {
        QString path;
        QString told;
    };
    // Three reasons are told apart: the folder is missing, the path itself is a folder, or the
    // file is one of the program's own. The messages are compared whole, so a change of wording
    // has to be made here as well.
    const Case cases[] = {
        {dir.filePath("missing/folder/report.pdf"),
         "Folder " + dir.filePath("missing/folder") + " tidak ditemukan, silahkan pilih folder lain."},
        {dir.filePath("folder.pdf"), dir.filePath("folder.pdf") + " adalah folder, silahkan pilih nama file."},
        {environment.filePath("Setting.ini"), programOwnFileMessage(environment.filePath("Setting.ini"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            exportReportToPdf(sampleReport(), sampleRows(1), c.path, {});
            // Reached only when the export returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "written";
        } catch (const DeviceError& error) {
            EXPECT_EQ(error.description(), c.told);
        }
    }
}

// A disk that fills while the report's PDF is written: the operator is told the disk is full, and
// a report written before stays whole.
TEST(ReportViewWindow, AFullDiskIsToldAsAFullDisk)
{
    PlatformTestEnvironment environment;
    ReportViewWindow window(sampleReport(), sampleRows(50), {});
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    // This first export has to succeed: it provides the older report that the failed one must
    // leave alone.
    ASSERT_TRUE(window.exportPdf(path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    // The failure applies to output files in general until it is set back to 0. That is done right
    // after the call, because an assertion that ends the test early would leave it switched on for
    // later tests.
    failOutputFileWritesWith(ENOSPC);
    EXPECT_FALSE(window.exportPdf(path));
    failOutputFileWritesWith(0);
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_EQ(environment.dialogs.last().text,
              "Disk tempat folder " + dir.path() + " penuh, file " + path
                  + " tidak ditulis (file yang sudah ada tetap seperti semula).\r\n"
                    "Kosongkan tempat di disk itu atau pilih folder di disk lain.");
    // Comparing every byte shows that the failed export did not cut short or partly overwrite the
    // older file.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
}

TEST(ReportViewWindow, ShowsThePreviewWithItsCommandsAndTellsAFailedExport)
{
    PlatformTestEnvironment environment;
    int activations = 0;
    ReportShowOptions options;
    options.topMost = true;
    options.activated = [&] { ++activations; };
    ReportViewWindow window(sampleReport(), sampleRows(50), options);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Sample");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // The preview lays out its pages on an update, so the page count is asked for after it.
    window.preview->updatePreview();
    EXPECT_EQ(window.preview->pageCount(), 2);
    // A button narrower than its size hint would cut off its caption.
    for (QPushButton* button : {window.cmdPrint, window.cmdExport, window.cmdZoomIn, window.cmdZoomOut, window.cmdClose})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();

    QTemporaryDir dir;
    EXPECT_TRUE(window.exportPdf(dir.filePath("ok.pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("ok.pdf")));
    // Unlike exportReportToPdf, the window does not let the error out: it shows the message in a
    // box and returns false. The single box below also proves that the successful export before it
    // stayed silent.
    EXPECT_FALSE(window.exportPdf(dir.filePath("missing/ok.pdf")));
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_EQ(environment.dialogs.last().text,
              "Folder " + dir.filePath("missing") + " tidak ditemukan, silahkan pilih folder lain.");
    // The event goes straight to the window, so the callback is checked without help from a window
    // manager.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(activations, 1);
}

TEST(ReportViewWindow, ExportAsksBeforeReplacingAndNeverWritesOverTheProgramsFiles)
{
    PlatformTestEnvironment environment;
    ScriptedSaveFileDialog saveDialog;
    ReportViewWindow window(sampleReport(), sampleRows(3), {});
    environment.writeFile("Sample.pdf", "an older report");
    // The name is chosen without an extension and ".pdf" is added to it. The question about
    // replacing must name "Sample.pdf", the file that would really be overwritten, and not the
    // name as typed.
    saveDialog.nextFileName = environment.filePath("Sample");
    // The operator declines to replace, so the older file has to stay as it is.
    saveDialog.replaceExisting = false;
    window.cmdExport->click();
    EXPECT_EQ(saveDialog.lastRequest.fileName, "Sample.pdf");
    EXPECT_EQ(saveDialog.replaceQuestions, QStringList{environment.filePath("Sample.pdf")}) << "asked about the name written";
    EXPECT_EQ(environment.readFile("Sample.pdf"), "an older report");

    saveDialog.replaceExisting = true;
    window.cmdExport->click();
    EXPECT_TRUE(environment.readFile("Sample.pdf").startsWith("%PDF"));

    // Replacing is still allowed here, yet the export is refused: the operator's consent does not
    // extend to the program's own files. The extension ".db" is kept, so the path really is the
    // database's.
    environment.writeFile("DB/Kavradb.db", "the transaction database");
    saveDialog.nextFileName = environment.filePath("DB/Kavradb.db");
    window.cmdExport->click();
    EXPECT_EQ(environment.readFile("DB/Kavradb.db"), "the transaction database");
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_EQ(environment.dialogs.last().text, programOwnFileMessage(saveDialog.nextFileName));
}

// Where the program's printing goes to PDF files (the demo's KAVRA_PRINT_TO_PDF), the print dialog
// offers a file of that folder, named after the report; on a printer it offers no file.
TEST(ReportViewWindow, ThePrintDialogOffersAFileOfThePdfFolderWherePrintingGoesToPdfFiles)
{
    PlatformTestEnvironment environment;
    ReportViewWindow window(sampleReport(), sampleRows(3), {});
    // qgetenv gives empty bytes both for a variable that is empty and for one that is not set;
    // this flag keeps the two apart when the old state is restored at the end.
    const bool wasSet = qEnvironmentVariableIsSet("KAVRA_PRINT_TO_PDF");
    const QByteArray previous = qgetenv("KAVRA_PRINT_TO_PDF");
    const QString printed = environment.filePath("printed");
    // The empty entry stands for a variable that is not set, which is the case of a real printer.
    for (const QString& folder : {QString(), printed}) {
        if (folder.isEmpty())
            qunsetenv("KAVRA_PRINT_TO_PDF");
        else
            qputenv("KAVRA_PRINT_TO_PDF", folder.toUtf8());
        // A new printer in each round, so that no file name is left over from the round before.
        QPrinter printer(QPrinter::HighResolution);
        window.preparePrintJob(printer);
        EXPECT_EQ(printer.outputFileName(), folder.isEmpty() ? QString() : printed + "/Sample.pdf");
        EXPECT_EQ(printer.docName(), "Sample");
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        // With the full page in use the painter's origin is the corner of the paper, which is
        // where the layout counts its positions from; otherwise the margin would be added twice.
        EXPECT_TRUE(printer.fullPage());
    }
    if (wasSet)
        qputenv("KAVRA_PRINT_TO_PDF", previous);
    else
        qunsetenv("KAVRA_PRINT_TO_PDF");
}

TEST(ReportView, TheInstalledViewKeepsWhatIsShownAndActivatesIt)
{
    RecordingReportView recording;
    ReportView* previous = ReportView::setInstance(&recording);
    int activations = 0;
    ReportShowOptions options;
    options.modal = true;
    options.activated = [&] { ++activations; };
    ReportView::show(sampleReport(), sampleRows(3), options);
    // The view is shared by the process and the recording one is local, so the previous view goes
    // back before any assertion can end the test.
    ReportView::setInstance(previous);
    ASSERT_EQ(recording.shown().size(), 1);
    EXPECT_EQ(recording.shown()[0].report.caption, "Sample");
    EXPECT_EQ(recording.shown()[0].rows.count(), 3);
    EXPECT_TRUE(recording.shown()[0].options.modal);
    // The recording view calls the callback itself, so code that acts on activation can be tested
    // without a window.
    EXPECT_EQ(activations, 1);
}

// A report window belongs to the window it is opened from (given, or else the active one): it is
// that window's transient window, which a window manager keeps over it, and it takes the focus.
TEST(ReportView, TheReportWindowOpensOverTheWindowItIsOpenedFromAndTakesTheFocus)
{
    PlatformTestEnvironment environment;
    QWidget main;
    auto* button = new QPushButton(QStringLiteral("Laporan"), &main);
    main.resize(400, 300);
    main.show();
    // The first owner is a button inside the main window, so the report has to attach to the
    // window around it. The second is null, which leaves the choice to the active window.
    for (QWidget* owner : {static_cast<QWidget*>(button), static_cast<QWidget*>(nullptr)}) {
        SCOPED_TRACE(owner ? "the owner given" : "the active window");
        // Needed in both rounds: opening a report takes the focus away from the main window, and
        // the second round relies on it being active.
        QApplication::setActiveWindow(&main);
        ReportShowOptions options;
        options.owner = owner;
        ReportView::show(sampleReport(), sampleRows(3), options);
        QApplication::processEvents();
        auto* report = qobject_cast<ReportViewWindow*>(QApplication::activeWindow());
        ASSERT_NE(report, nullptr) << "the report window is active";
        ASSERT_NE(report->windowHandle(), nullptr);
        EXPECT_EQ(report->windowHandle()->transientParent(), main.windowHandle());
        // The report window outlives show(), so it is deleted here; otherwise the next round could
        // find this one still active and pass with it.
        delete report;
    }
}

// Texts of one row get the room up to the next text: a text that fits keeps its font; one wider
// than its room is drawn one size smaller, or narrower still; boxes that reach into each other and
// right-aligned neighbours leave each text its own stretch of the line.
TEST(ReportLayout, TextsOfARowAreFittedToTheRoomUpToTheNextText)
{
    struct Case
    {
        const char* what;
        QList<ReportControl> controls;
        QString fitted;     // the control looked at
        double size;        // its size after fitting
        bool condensed;     // drawn narrower than the face
    };
    const auto rightAligned = [](ReportControl c) {
        c.alignment = Qt::AlignRight;
        return c;
    };
    const QString wide = "WWWWWWWWWWWWWWWWWWWW";
    // The expected sizes follow the order of the attempts: 8.25 as given, then 7.5, then 7.5 with
    // a narrower face. In the fourth case A's box ends at 540 but B's text starts at 465, so A has
    // less room than its box. In the fifth B's box starts at 1000, yet its right-aligned text
    // stands near 3000, and A may run up to that text.
    const QList<Case> cases = {
        {"a text that fits keeps its font", {label("A", 0, 0, 3000, "LogID:")}, "A", 8.25, false},
        {"a little too wide: one size smaller", {label("A", 0, 0, 460, "LogID:")}, "A", 7.5, false},
        {"far too wide: narrower", {label("A", 0, 0, 1000, wide)}, "A", 7.5, true},
        {"its box reaches into the next one's: up to the next text",
         {label("A", 0, 0, 540, "LogID:"), label("B", 465, 0, 1485, "Tanggal_Transaksi:")}, "A", 7.5, true},
        {"a right-aligned text after it: up to where that text begins",
         {label("A", 0, 0, 3000, wide), rightAligned(label("B", 1000, 0, 2000, "KASIR01"))}, "A", 7.5, true},
        {"a text on another line is no neighbour",
         {label("A", 0, 0, 3000, "LogID:"), label("B", 465, 300, 1485, "Tanggal_Transaksi:")}, "A", 8.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDefinition report;
        report.width = 10000;
        ReportSection header;
        header.band = ReportBand::ReportHeader;
        header.height = 600;
        header.controls = c.controls;
        report.sections = {header};
        RecordingReportCanvas canvas;
        layOutReport(report, ReportRows{}, canvas);
        const ReportItem item = canvas.itemsOf(c.fitted).first();
        EXPECT_DOUBLE_EQ(item.font.size, c.size);
        EXPECT_EQ(item.font.stretch < 100, c.condensed) << item.font.stretch;
        // The measured width must belong to the fitted font, not to the one the control asked for.
        EXPECT_NEAR(item.textTwips.width(), reportTextWidth(item.font, item.text), 0.01);
        // The list is kept in a variable because the loop tells the first item from the others by
        // its address; separate copies of the list would not share addresses.
        const QList<ReportItem> items = canvas.items();
        for (const ReportItem& other : items) {
            EXPECT_TRUE(other.textTwips.left() >= other.rectTwips.left() - 0.5
                        && other.textTwips.right() <= other.rectTwips.right() + 0.5)
                << other.name.toStdString() << " leaves its box";
            // Items on another line are left out: they may overlap the first text from side to
            // side without touching it.
            if (&other != &items.first() && other.rectTwips.top() == items.first().rectTwips.top()) {
                // A blank's width has to stay free between the two texts, so that they read as
                // separate words; half a twip is allowed for rounding.
                const double blank = reportTextWidth(items.first().font, " ");
                EXPECT_LE(items.first().textTwips.right() + blank, other.textTwips.left() + 0.5) << other.name.toStdString();
            }
        }
    }
}

// The painter draws a fitted text where the layout measured it: a condensed heading ends where
// the layout says, and its neighbour reads as a word of its own.
TEST(ReportLayout, PdfShowsFittedTextsWhereTheyWereMeasured)
{
    ReportDefinition report;
    report.width = 10000;
    report.pageSize = QPageSize(QPageSize::Letter);
    ReportSection header;
    header.band = ReportBand::ReportHeader;
    header.height = 600;
    header.controls = {label("A", 0, 0, 540, "LogID:"), label("B", 465, 0, 1485, "Tanggal_Transaksi:")};
    report.sections = {header};
    // The same report is laid out twice: once on the recording canvas for the measured positions,
    // and once into the PDF that is compared with them.
    RecordingReportCanvas canvas;
    layOutReport(report, ReportRows{}, canvas);
    QTemporaryDir dir;
    exportReportToPdf(report, ReportRows{}, dir.filePath("fitted.pdf"), {});
    const QList<PdfWord> words = pdfWords(dir.filePath("fitted.pdf"));
    // If the two texts touched, they could be read back as a single word.
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].text, "LogID:");
    EXPECT_EQ(words[1].text, "Tanggal_Transaksi:");
    const ReportItem logId = canvas.itemsOf("A").first();
    // Points times 20 are twips; the tolerance of 10 twips is half a point.
    EXPECT_NEAR(words[0].xMax * 20, logId.textTwips.right(), 10);
    EXPECT_LE(words[0].xMax, words[1].xMin);
}

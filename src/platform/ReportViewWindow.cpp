/*
 * Shows a report in a print preview and sends it to a printer or a PDF file. The preview and print
 * jobs both go through renderOn, which lays out the window's own copies of the report and rows
 * afresh each time, while the PDF export hands the same copies to exportReportToPdf. Both printers
 * take their paper from the report's pageLayout and work in full-page mode.
 */
#include "platform/ReportViewWindow.h"

#include "platform/DeviceError.h"
#include "platform/Dialogs.h"
#include "platform/PainterReportCanvas.h"
#include "platform/ReportLayout.h"
#include "platform/SaveFileDialog.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ReportViewWindow::ReportViewWindow(const ReportDefinition& report, const ReportRows& rows,
                                   const ReportShowOptions& options, QWidget* parent)
    // A dialog-type window, with the buttons of a main window: a window manager keeps it over the
    // window it belongs to (X11 honours an owner only for such windows; see WindowOwner).
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_report(report)
    , m_rows(rows)
    , m_options(options)
    , m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(report.caption);
    if (options.topMost)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    m_previewPrinter->setPageLayout(report.pageLayout());
    // layOutReport adds the report's margins to its positions itself, so the origin is put at the
    // corner of the paper and not of the area inside the margins.
    m_previewPrinter->setFullPage(true);

    cmdPrint = new QPushButton(tr("&Print..."), this);
    cmdExport = new QPushButton(tr("&Export PDF..."), this);
    cmdZoomIn = new QPushButton(tr("Zoom &In"), this);
    cmdZoomOut = new QPushButton(tr("Zoom &Out"), this);
    cmdClose = new QPushButton(tr("&Close"), this);
    preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    preview->setZoomMode(QPrintPreviewWidget::FitToWidth);

    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {cmdPrint, cmdExport, cmdZoomIn, cmdZoomOut})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(commands);
    layout->addWidget(preview, 1);

    // The preview holds no pages of its own: it emits paintRequested whenever it needs them drawn,
    // and renderOn answers on the printer it passes.
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewWindow::renderOn);
    connect(cmdPrint, &QPushButton::clicked, this, &ReportViewWindow::printReport);
    connect(cmdExport, &QPushButton::clicked, this, &ReportViewWindow::chooseExportFile);
    connect(cmdZoomIn, &QPushButton::clicked, preview, [this] { preview->zoomIn(); });
    connect(cmdZoomOut, &QPushButton::clicked, preview, [this] { preview->zoomOut(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Each side is capped on its own: where the screen has 1280 x 680 available, the window opens
    // at 900 x 680.
    QSize size(900, 700);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

ReportViewWindow::~ReportViewWindow() = default;

void ReportViewWindow::renderOn(QPrinter* printer)
{
    QPainter painter;
    // begin fails when the printer cannot start a job, for instance on an output file that cannot
    // be opened; nothing is laid out then.
    if (!painter.begin(printer))
        return;
    PainterReportCanvas canvas(painter, *printer);
    layOutReport(m_report, m_rows, canvas);
    painter.end();
}

bool ReportViewWindow::exportPdf(const QString& filePath)
{
    try {
        // An unset programFiles is replaced by a default ProgramFiles, because calling an empty
        // std::function throws.
        exportReportToPdf(m_report, m_rows, filePath, m_options.programFiles ? m_options.programFiles() : ProgramFiles());
        return true;
    } catch (const DeviceError& error) {
        // Only a DeviceError ends in a message box and false; an exception of another type passes
        // on to the caller.
        Dialogs::messageBox(error.description(), DialogButtons::Ok, DialogIcon::Information, m_report.caption);
        return false;
    }
}

void ReportViewWindow::preparePrintJob(QPrinter& printer) const
{
    printer.setPageLayout(m_report.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(m_report.caption);
    // The folder where the program's printing goes as PDF files instead of to a printer (as
    // PageSurface::printer() reads it).
    const QString pdfFolder = qEnvironmentVariable("KAVRA_PRINT_TO_PDF");
    // With an output file name ending in .pdf, QPrinter writes that file and uses no printer:
    // folder /tmp/out and caption Sales give /tmp/out/Sales.pdf.
    if (!pdfFolder.isEmpty())
        printer.setOutputFileName(QDir(pdfFolder).filePath(m_report.caption + QStringLiteral(".pdf")));
}

void ReportViewWindow::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrintJob(printer);
    // The dialog edits this same printer object, so it must be prepared first, and the operator's
    // choices are in it when renderOn draws. Cancelling draws nothing.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        renderOn(&printer);
}

void ReportViewWindow::chooseExportFile()
{
    SaveFileRequest request;
    request.owner = this;
    request.title = tr("Export PDF");
    request.fileName = m_report.caption + QStringLiteral(".pdf");
    request.filter = tr("PDF files (*.pdf)|*.pdf");
    // The suffix is added by the dialog, so that its question before replacing is about this name.
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = SaveFileDialog::ask(request);
    if (!path.isEmpty())
        exportPdf(path);
}

bool ReportViewWindow::event(QEvent* event)
{
    // The callback runs before the base class handles the event, which is still passed on so that
    // QWidget does its own work.
    if (event->type() == QEvent::WindowActivate && m_options.activated)
        m_options.activated();
    return QWidget::event(event);
}

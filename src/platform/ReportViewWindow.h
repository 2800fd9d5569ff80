#pragma once

#include "platform/ReportDefinition.h"
#include "platform/ReportView.h"

#include <QWidget>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

// The report window: the report's pages in a print preview, with commands to print on a printer,
// export to a PDF file, zoom and close. It keeps its own copy of the report and rows.
class ReportViewWindow : public QWidget
{
    Q_OBJECT

public:
    ReportViewWindow(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options,
                     QWidget* parent = nullptr);
    ~ReportViewWindow() override;

    // Lays the report out on the printer's pages (the preview and the print job both use it).
    void renderOn(QPrinter* printer);
    // Writes the report to a PDF file; false (and a message box) when it cannot be written.
    bool exportPdf(const QString& filePath);
    // Sets up the printer that the print dialog offers: the report's paper, and, where printing goes
    // to PDF files (KAVRA_PRINT_TO_PDF), a file named after the report in that folder.
    void preparePrintJob(QPrinter& printer) const;

    QPrintPreviewWidget* preview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdZoomIn = nullptr;
    QPushButton* cmdZoomOut = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void printReport();
    void chooseExportFile();

    ReportDefinition m_report;
    ReportRows m_rows;
    ReportShowOptions m_options;
    std::unique_ptr<QPrinter> m_previewPrinter;
};

#pragma once

#include "platform/ReportCanvas.h"
#include "platform/OutputFile.h"

#include <QFont>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

// Draws a laid-out report with a QPainter that is already active on a paged device (a QPrinter of
// the preview or of a print job, a QPdfWriter). The device's whole paper is the page: the painter
// is scaled so that one unit is one twip from the paper's top-left corner.
class PainterReportCanvas : public ReportCanvas
{
public:
    PainterReportCanvas(QPainter& painter, QPagedPaintDevice& device);

    void beginPage(int pageNumber) override;
    void drawItem(const ReportItem& item) override;
    void endPage() override;

    // The QFont of a report font, sized in twips (one pixel is one twip).
    static QFont fontOf(const ReportFont& font);

private:
    void useFont(const ReportFont& font);

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    ReportFont m_font;
    bool m_fontSet = false;
};

// Writes the report to a PDF file, whole or not at all (writeOutputFile); throws DeviceError when
// the file cannot be written or is one of the program's own (`programFiles` as for isProgramOwnFile),
// its description what every exporting window tells (exportNotWrittenMessage).
void exportReportToPdf(const ReportDefinition& report, const ReportRows& rows, const QString& filePath,
    const ProgramFiles& programFiles);

/*
 * Paints report items, measured in twips from the paper's corner, through a painter that is
 * already active on a paged device. The layout drives the canvas page by page: each page resets
 * the transform and pen, then its items are drawn with the font changed only when it differs. The
 * PDF export builds writer, painter and canvas inside the callback of writeOutputFile() and turns
 * a failed write into a DeviceError.
 */
#include "platform/PainterReportCanvas.h"

#include "platform/DeviceError.h"
#include "platform/OutputFile.h"
#include "platform/ReportLayout.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

PainterReportCanvas::PainterReportCanvas(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter)
    , m_device(device)
{
}

QFont PainterReportCanvas::fontOf(const ReportFont& font)
{
    return reportQFont(font);
}

void PainterReportCanvas::beginPage(int pageNumber)
{
    // The painter's begin() already opened the first page; a call here for page 1 would leave a
    // blank sheet in front.
    if (pageNumber > 1)
        m_device.newPage();
    // Example: at 1200 dpi with one-inch margins the shift is -1200 pixels, so an item 1440 twips
    // from the paper's edge lands on pixel 0 of the paintable area.
    const QRectF paper = m_device.pageLayout().fullRectPixels(m_device.logicalDpiX());
    const QRectF paintable = m_device.pageLayout().paintRectPixels(m_device.logicalDpiX());
    const double scale = m_device.logicalDpiX() / 1440.0;
    m_painter.resetTransform();
    // The painter's origin is the paintable area's corner; move it back to the paper's corner.
    m_painter.translate(paper.topLeft() - paintable.topLeft());
    m_painter.scale(scale, scale);
    // The pen width is scaled too: 15 twips are 1/96 inch, or 12.5 pixels at 1200 dpi.
    m_painter.setPen(QPen(Qt::black, 15));
}

void PainterReportCanvas::useFont(const ReportFont& font)
{
    // The flag matters for the first item, whose font may equal the default m_font although the
    // painter was never given it.
    if (m_fontSet && m_font == font)
        return;
    m_painter.setFont(fontOf(font));
    m_font = font;
    m_fontSet = true;
}

void PainterReportCanvas::drawItem(const ReportItem& item)
{
    if (item.kind == ReportItem::Rule) {
        const QRectF& r = item.rectTwips;
        // Only the top edge of the rectangle is drawn; its height has no effect.
        m_painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        return;
    }
    if (item.text.isEmpty())
        return;
    useFont(item.font);
    // Drawn whole where the layout measured it, never cut.
    const int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    // Without a measured text box the item's own rectangle and alignment place the text. A
    // measured box already includes the alignment, so its text starts at the left.
    if (item.textTwips.isNull())
        m_painter.drawText(item.rectTwips, int(item.alignment) | flags, item.text);
    else
        m_painter.drawText(item.textTwips, Qt::AlignLeft | flags, item.text);
}

void PainterReportCanvas::endPage() {}

void exportReportToPdf(const ReportDefinition& report, const ReportRows& rows, const QString& filePath,
    const ProgramFiles& programFiles)
{
    const OutputFileResult saved = writeOutputFile(filePath, programFiles, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(report.pageLayout());
        writer.setCreator(QStringLiteral("Kavra Client"));
        writer.setTitle(report.caption);
        // Declared after the writer, so it is destroyed first, also when the layout throws.
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        PainterReportCanvas canvas(painter, writer);
        layOutReport(report, rows, canvas);
        // Ending the painter completes the PDF while the writer and the file still exist, and its
        // result decides whether the write counts as successful.
        return painter.end();
    });
    if (!saved.written())
        throw DeviceError(DeviceError::PathFileAccessError, exportNotWrittenMessage(filePath, saved));
}

// The collective report of 1,000 rows written to PDF through the report view, and, as the floor,
// the same strings in the same boxes and alignments drawn straight with a QPainter on a
// QPdfWriter, into a file beside the target that is synced and renamed, as the program writes
// its PDF files.
#include "support/QtBenchMain.h"
#include "collective/DataReport8.h"
#include "platform/PainterReportCanvas.h"
#include "platform/ReportLayout.h"
#include "RecordingReportCanvas.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fixed arithmetic rather than random data, so both benchmarks get identical rows. Each row's
// values must follow the order of the columns list.
ReportRows thousandRows()
{
    ReportRows rows;
    rows.columns = {"noKolektif", "customerID", "nama", "blth", "tagihan", "denda", "adminBank", "totalTagihan",
                    "standMeter", "status", "idPIC"};
    for (int i = 1; i <= 1000; ++i) {
        // Spreads the bills over 50000 to 949999: row 1 gives 57919, and row 1000 gives 50000 +
        // 7919000 % 900000 = 769000.
        const int bill = 50000 + (i * 7919) % 900000;
        rows.values.append({QString::number(i), QStringLiteral("5110%1").arg(i, 8, 10, QLatin1Char('0')),
                            QStringLiteral("PELANGGAN NOMOR %1").arg(i), "Jul14", QString::number(bill), "0", "2500",
                            QString::number(bill + 2500), "00012345-00012567", "BL", "1"});
    }
    return rows;
}

// Must run before the report is exported or laid out; the figures are summed from the same rows
// that are then printed.
void fill(DataReport8& report, const ReportRows& rows)
{
    KolektifReportFigures figures;
    figures.addRows(rows);
    report.fill(figures, {"Budi", "Toko Maju", "Jl Merdeka 1", "12345678", QDate(2026, 1, 15), "1.2.9"}, rows.count());
}

void BM_CollectiveReportToPdf(benchmark::State& state)
{
    const ReportRows rows = thousandRows();
    DataReport8 report;
    fill(report, rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        exportReportToPdf(report.report, rows, file, {});
}
BENCHMARK(BM_CollectiveReportToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PdfPainterBaseline(benchmark::State& state)
{
    const ReportRows rows = thousandRows();
    DataReport8 report;
    fill(report, rows);
    // Layout happens once, ahead of the timed loop, so the iterations below pay just for drawing
    // and writing the file.
    RecordingReportCanvas laidOut;
    layOutReport(report.report, rows, laidOut);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("baseline.pdf"));
    const int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    for (auto _ : state) {
        QSaveFile saved(file);
        saved.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the painter and then the writer before commit, because the
            // PDF is completed only when painting ends.
            QPdfWriter writer(&saved);
            writer.setResolution(1200);
            writer.setPageLayout(report.report.pageLayout());
            writer.setCreator(QStringLiteral("Kavra Client"));
            writer.setTitle(report.report.caption);
            QPainter painter(&writer);
            bool first = true;
            for (const RecordingReportCanvas::Page& page : laidOut.pages()) {
                // The writer already starts on a first page; calling newPage there would leave a
                // blank sheet in front.
                if (!first)
                    writer.newPage();
                first = false;
                // One painter serves every page, so without the reset the scale below would
                // multiply from page to page.
                painter.resetTransform();
                // Item rectangles are in twips, 1440 to the inch, and the writer has 1200 units to
                // the inch: 720 twips become 600 units.
                painter.scale(1200.0 / 1440.0, 1200.0 / 1440.0);
                painter.setPen(QPen(Qt::black, 15));
                ReportFont current;
                // Needed because the first item's font may equal a default ReportFont, which would
                // otherwise skip its setFont.
                bool fontSet = false;
                for (const ReportItem& item : page.items) {
                    if (item.kind == ReportItem::Rule) {
                        // A rule is drawn along the top edge of its rectangle; the height plays no
                        // part.
                        painter.drawLine(item.rectTwips.topLeft(), item.rectTwips.topRight());
                        continue;
                    }
                    if (item.text.isEmpty())
                        continue;
                    if (!fontSet || !(current == item.font)) {
                        painter.setFont(PainterReportCanvas::fontOf(item.font));
                        current = item.font;
                        fontSet = true;
                    }
                    // A null rectangle means no separate text position was recorded, so the item's
                    // own box and alignment place the string.
                    if (item.textTwips.isNull())
                        painter.drawText(item.rectTwips, int(item.alignment) | flags, item.text);
                    else
                        painter.drawText(item.textTwips, Qt::AlignLeft | flags, item.text);
                }
            }
        }
        // The target file is replaced only here; a failed write makes commit return false.
        if (!saved.commit())
            state.SkipWithError("the PDF file was not written");
    }
}
BENCHMARK(BM_PdfPainterBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}

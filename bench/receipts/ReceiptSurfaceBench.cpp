// A two-copy receipt of 60 printed items, drawn through the page surface (recorder and PDF) and,
// as the baseline, the same strings drawn straight with a QPainter on a QPdfWriter.
#include "support/QtBenchMain.h"
#include "platform/PageFontMetrics.h"
#include "platform/PdfPageSurface.h"
#include "RecordingPageSurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One printed string and its place in millimetres; the texts are built before the timed loops, so
// formatting them is not measured.
struct Item
{
    double xMm;
    double yMm;
    QString text;
};

// Two copies side by side, 30 items each: label lines and amounts.
QList<Item> receiptItems()
{
    QList<Item> items;
    for (int copy = 0; copy < 2; ++copy) {
        // The copies share their y positions and differ only in x, the second starting 105 mm to
        // the right of the first.
        const double x = copy == 0 ? 5 : 110;
        for (int line = 0; line < 30; ++line) {
            const QString text = line % 3 == 0 ? QStringLiteral("IDPEL       : 5123456789%1").arg(line)
                                                : QStringLiteral("RP TAG PLN  : Rp. %1,250").arg(100 + line * 37);
            items.append({x, 10.0 + line * 4.0, text});
        }
    }
    return items;
}

void drawReceipt(PageSurface& surface, const QList<Item>& items)
{
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont(QStringLiteral("Courier New"), 9);
    for (const Item& item : items) {
        surface.moveTo(item.xMm, item.yMm);
        surface.printKeep(item.text);
    }
    surface.endDocument();
}

void BM_RecorderReceipt(benchmark::State& state)
{
    const QList<Item> items = receiptItems();
    RecordingPageSurface surface;
    for (auto _ : state) {
        drawReceipt(surface, items);
        surface.clear();
    }
}
BENCHMARK(BM_RecorderReceipt)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_PdfReceipt(benchmark::State& state)
{
    const QList<Item> items = receiptItems();
    QTemporaryDir dir;
    // Built once outside the loop, so the iterations time drawing and endDocument on one surface,
    // not its construction.
    PdfPageSurface surface(dir.filePath(QStringLiteral("receipt.pdf")));
    for (auto _ : state)
        drawReceipt(surface, items);
}
BENCHMARK(BM_PdfReceipt)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_PdfPainterBaseline(benchmark::State& state)
{
    const QList<Item> items = receiptItems();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("baseline.pdf"));
    const PageSurface::FontSetting setting{QStringLiteral("Courier New"), 9, false};
    const QFont font = PageFontMetrics::font(setting);
    // QPainter::drawText takes y as the text's baseline, so the ascent is added below to put the
    // top of the text at the item's y.
    const double ascent = PageFontMetrics::ascent(setting);
    const double twipsPerMm = PageSurface::TwipsPerMillimetre;
    for (auto _ : state) {
        // The writer is new in each iteration, unlike the surface in BM_PdfReceipt, so setting it
        // up is part of the time.
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // Lets the painter take twips on a 1200 dpi page: 1440 units, one inch, become 1200 dots.
        painter.scale(1200.0 / 1440.0, 1200.0 / 1440.0);
        painter.setFont(font);
        for (const Item& item : items)
            painter.drawText(QPointF(item.xMm * twipsPerMm, item.yMm * twipsPerMm + ascent), item.text);
        painter.end();
    }
}
BENCHMARK(BM_PdfPainterBaseline)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks<QGuiApplication>(argc, argv);
}

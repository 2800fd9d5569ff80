/*
 * Supplies a system printer as the device of each document and reports its printable area in
 * twips. The printer object exists only between opening and closing, so the measurements come from
 * it during a document and from fallbacks at other times.
 */
#include "platform/PrinterPageSurface.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace {

// An empty name means the default printer; an unknown name gives a null info, which callers must
// test.
QPrinterInfo chosenPrinter(const QString& name)
{
    return name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
}

} // namespace

PrinterPageSurface::PrinterPageSurface(const QString& printerName)
    : m_printerName(printerName)
{
}

PrinterPageSurface::~PrinterPageSurface() = default;

bool PrinterPageSurface::printerAvailable() const
{
    return !chosenPrinter(m_printerName).isNull();
}

QPagedPaintDevice* PrinterPageSurface::openDevice()
{
    const QPrinterInfo info = chosenPrinter(m_printerName);
    if (info.isNull())
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error: no printer is installed"));
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // With full page off, Qt puts the origin at the printable area's corner, which is why
    // printableOrigin() is zero.
    m_printer->setFullPage(false);
    m_printer->setPageSize(pageSizeOf(paperSize()));
    // A quality of zero or less keeps the resolution the printer came with.
    if (printQuality() > 0)
        m_printer->setResolution(printQuality());
    m_printer->setDocName(QStringLiteral("Kavra Client"));
    return m_printer.get();
}

void PrinterPageSurface::closeDevice()
{
    // The state has to be read before the printer is destroyed, and the printer is released before
    // the throw so that no failed job stays open.
    const bool failed = m_printer && m_printer->printerState() == QPrinter::Error;
    m_printer.reset();
    if (failed)
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error: the print job failed"));
}

double PrinterPageSurface::deviceResolution() const
{
    // The fixed value answers only while no document is open.
    return m_printer ? m_printer->resolution() : 1200.0;
}

double PrinterPageSurface::printableWidthTwips() const
{
    if (!m_printer)
        return PageSurface::printableWidthTwips();
    // A printable width of 8 inches gives 11520 twips.
    return m_printer->pageLayout().paintRect(QPageLayout::Inch).width() * 1440.0;
}

double PrinterPageSurface::printableHeightTwips() const
{
    if (!m_printer)
        return PageSurface::printableHeightTwips();
    return m_printer->pageLayout().paintRect(QPageLayout::Inch).height() * 1440.0;
}

QMarginsF PrinterPageSurface::pageMarginsTwips() const
{
    if (!m_printer)
        return PageSurface::pageMarginsTwips();
    // A point is 20 twips, so a margin of 18 points becomes 360.
    return m_printer->pageLayout().margins(QPageLayout::Point) * 20.0;
}

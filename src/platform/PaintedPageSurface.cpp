/*
 * Paints finished pages, held as items placed in twips, onto a paged Qt device that a subclass
 * supplies. Beginning a document opens the device only; the painter begins with the first finished
 * page, and later pages ask the device for a new sheet. Each page sets its paper and transform
 * first, then paints its items in order. Finishing ends the painter before the subclass closes the
 * device, because a painter must not stay active on a device that is gone.
 */
#include "platform/PaintedPageSurface.h"

#include "platform/PageFontMetrics.h"

#include <QPagedPaintDevice>

PaintedPageSurface::~PaintedPageSurface()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PaintedPageSurface::applyTwipTransform()
{
    // An inch is 1440 twips, so at 1200 pixels per inch one twip becomes 1200 / 1440 = 0.83 pixel.
    const double scale = deviceResolution() / 1440.0;
    m_painter->resetTransform();
    // Translating before scaling keeps the origin in device pixels.
    m_painter->translate(printableOrigin());
    m_painter->scale(scale, scale);
}

void PaintedPageSurface::beginDocument()
{
    m_device = openDevice();
}

// The paper of a page is known when the page ends, so the painter begins on the first page then.
void PaintedPageSurface::startPage(const QPageLayout& layout)
{
    // The paper has to be set before begin() or newPage(), since it applies to the page started
    // next.
    m_device->setPageSize(layout.pageSize());
    m_device->setPageOrientation(layout.orientation());
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device)) {
            // A painter kept here would look like a running one to the next startPage().
            m_painter.reset();
            throw DeviceError(DeviceError::PrinterError,
                              QStringLiteral("Printer error: the print job could not be started"));
        }
        // A new painter starts with its own font, so the one remembered from an earlier document
        // no longer counts.
        m_fontSet = false;
    } else if (!m_device->newPage()) {
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error: no new page"));
    }
    applyTwipTransform();
}

void PaintedPageSurface::finishPage(const PageContent& page)
{
    startPage(page.layout);
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Picture)
            m_painter->drawImage(item.boxTwips, item.picture);
        else
            paintText(item);
    }
}

void PaintedPageSurface::beginNextPage() {}

void PaintedPageSurface::finishDocument()
{
    // A document without pages never got a painter.
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    m_device = nullptr;
    closeDevice();
}

void PaintedPageSurface::paintText(const PageItem& item)
{
    if (!m_fontSet || !(m_painterFont == item.font)) {
        m_painter->setFont(PageFontMetrics::font(item.font));
        m_painterFont = item.font;
        m_fontSet = true;
    }
    // drawText() takes the baseline, the box its top: top 1440 and ascent 200 give 1640.
    m_painter->drawText(QPointF(item.boxTwips.x(), item.boxTwips.y() + PageFontMetrics::ascent(item.font)), item.text);
}

// Drawings are painted with their page when it ends.
void PaintedPageSurface::drawText(double, double, const FontSetting&, const QString&) {}

void PaintedPageSurface::drawPicture(double, double, double, double, const QImage&, const QString&) {}

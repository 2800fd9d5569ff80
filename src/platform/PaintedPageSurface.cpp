#include "PaintedPageSurface.h"

#include "PageFontMetrics.h"

#include <QPagedPaintDevice>

PaintedPageSurface::~PaintedPageSurface()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PaintedPageSurface::applyTwipTransform()
{
    const double scale = deviceResolution() / 1440.0;
    m_painter->resetTransform();
    m_painter->translate(printableOrigin());
    m_painter->scale(scale, scale);
}

void PaintedPageSurface::beginDocument()
{
    m_device = openDevice();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_device)) {
        m_painter.reset();
        m_device = nullptr;
        closeDevice();
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error: the print job could not be started"));
    }
    m_fontSet = false;
    applyTwipTransform();
}

void PaintedPageSurface::beginNextPage()
{
    m_device->setPageSize(pageSizeOf(paperSize()));
    if (!m_device->newPage())
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error: no new page"));
    applyTwipTransform();
}

void PaintedPageSurface::finishDocument()
{
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    m_device = nullptr;
    closeDevice();
}

void PaintedPageSurface::drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text)
{
    if (!m_fontSet || !(m_painterFont == font)) {
        m_painter->setFont(PageFontMetrics::font(font));
        m_painterFont = font;
        m_fontSet = true;
    }
    m_painter->drawText(QPointF(xTwips, yTwips + PageFontMetrics::ascent(font)), text);
}

void PaintedPageSurface::drawPicture(double xTwips, double yTwips, double widthTwips, double heightTwips,
                                     const QImage& picture, const QString&)
{
    m_painter->drawImage(QRectF(xTwips, yTwips, widthTwips, heightTwips), picture);
}

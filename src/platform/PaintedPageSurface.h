#pragma once

#include "platform/PageSurface.h"

#include <QPageSize>
#include <QPainter>

#include <memory>

class QPagedPaintDevice;

// The part the PDF and printer back ends share: a QPainter over a paged device whose logical unit
// is the twip, origin at the top-left corner of the printable area. A page is painted whole when it
// ends, on the paper chosen for what it holds. A subclass opens the device for a document and says
// where its printable area lies.
class PaintedPageSurface : public PageSurface
{
public:
    ~PaintedPageSurface() override;

protected:
    // Opens the device for a new document with the current paper size; throws DeviceError.
    virtual QPagedPaintDevice* openDevice() = 0;
    // Called after the painter has ended (the job is sent or the file written); throws on failure.
    virtual void closeDevice() = 0;
    // Offset of the printable area on the device and device pixels per inch.
    virtual QPointF printableOrigin() const { return {}; }
    virtual double deviceResolution() const = 0;

    void beginDocument() override;
    void beginNextPage() override;
    void finishDocument() override;
    void drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text) override;
    void drawPicture(double xTwips, double yTwips, double widthTwips, double heightTwips, const QImage& picture,
                     const QString& name) override;
    void finishPage(const PageContent& page) override;

private:
    void startPage(const QPageLayout& layout);
    void applyTwipTransform();
    void paintText(const PageItem& item);

    QPagedPaintDevice* m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
    FontSetting m_painterFont;
    bool m_fontSet = false;
};

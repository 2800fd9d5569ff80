#pragma once

#include "platform/PaintedPageSurface.h"

#include <QPrinter>

// The page surface on a system printer: the default printer, or the one named. Without such a
// printer every drawing call throws DeviceError 482 and the job failure is kept for the
// receipt driver; nothing crashes and nothing is sent.
class PrinterPageSurface : public PaintedPageSurface
{
public:
    explicit PrinterPageSurface(const QString& printerName = {});
    ~PrinterPageSurface() override;

    // True when the printer this surface prints on exists now.
    bool printerAvailable() const;

protected:
    QPagedPaintDevice* openDevice() override;
    void closeDevice() override;
    QPointF printableOrigin() const override { return {}; }
    double deviceResolution() const override;
    double printableWidthTwips() const override;
    double printableHeightTwips() const override;
    QMarginsF pageMarginsTwips() const override;

private:
    QString m_printerName;
    std::unique_ptr<QPrinter> m_printer;
};

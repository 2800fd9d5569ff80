#pragma once

#include "platform/PaintedPageSurface.h"

#include <QPdfWriter>

// The page surface written to PDF files: one file per document. The file name may hold "%1",
// which becomes the next number (1, 2, ...) whose file does not exist yet. The printable area is
// the whole paper (no margins), so a position is the distance from the paper's top-left corner.
class PdfPageSurface : public PaintedPageSurface
{
public:
    explicit PdfPageSurface(const QString& fileName);
    ~PdfPageSurface() override;

    // The file of the last document begun.
    QString lastFileName() const { return m_lastFileName; }

protected:
    QPagedPaintDevice* openDevice() override;
    void closeDevice() override;
    double deviceResolution() const override { return Resolution; }
    double printableWidthTwips() const override;
    double printableHeightTwips() const override;
    QMarginsF pageMarginsTwips() const override { return {}; }

private:
    static constexpr int Resolution = 1200;
    QString m_fileName;
    QString m_lastFileName;
    int m_documentNumber = 0;
    std::unique_ptr<QPdfWriter> m_writer;
};

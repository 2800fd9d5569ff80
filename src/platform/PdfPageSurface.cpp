/*
 * Supplies a PDF writer as the device of each document and checks the file when the document
 * closes. Paper size and printable size both come from the current paper setting.
 */
#include "platform/PdfPageSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>

PdfPageSurface::PdfPageSurface(const QString& fileName)
    : m_fileName(fileName)
{
}

PdfPageSurface::~PdfPageSurface() = default;

QPagedPaintDevice* PdfPageSurface::openDevice()
{
    if (m_fileName.contains(QLatin1String("%1"))) {
        // With "out%1.pdf" and files 1 and 2 present, the loop stops at out3.pdf. The counter
        // lives on in the object, so the next document starts looking at 4.
        do
            m_lastFileName = m_fileName.arg(++m_documentNumber);
        while (QFileInfo::exists(m_lastFileName));
    } else {
        m_lastFileName = m_fileName;
    }
    // Opening the file first turns an unwritable path into a DeviceError here; it also empties an
    // existing file.
    QFile probe(m_lastFileName);
    if (!probe.open(QIODevice::WriteOnly))
        throw DeviceError(DeviceError::PathFileAccessError, QStringLiteral("Path/File access error: %1").arg(m_lastFileName));
    probe.close();
    m_writer = std::make_unique<QPdfWriter>(m_lastFileName);
    m_writer->setResolution(Resolution);
    m_writer->setPageLayout(QPageLayout(pageSizeOf(paperSize()), QPageLayout::Portrait, QMarginsF()));
    m_writer->setCreator(QStringLiteral("Kavra Client"));
    return m_writer.get();
}

void PdfPageSurface::closeDevice()
{
    m_writer.reset();
    // The writer must be gone first so that its output is in the file. A missing file also has
    // size 0.
    if (QFileInfo(m_lastFileName).size() == 0)
        throw DeviceError(DeviceError::PathFileAccessError, QStringLiteral("Path/File access error: %1").arg(m_lastFileName));
}

double PdfPageSurface::printableWidthTwips() const
{
    return paperSizeTwips(paperSize()).width();
}

double PdfPageSurface::printableHeightTwips() const
{
    return paperSizeTwips(paperSize()).height();
}

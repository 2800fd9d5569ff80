/*
 * Forwards drawing to the recording surface first, then signals once per document, using a flag
 * that beginDocument clears for the next receipt.
 */
#include "SignallingPageSurface.h"

#include "ChildSignals.h"

void SignallingPageSurface::beginDocument()
{
    RecordingPageSurface::beginDocument();
    m_firstTextDrawn = false;
}

void SignallingPageSurface::drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text)
{
    RecordingPageSurface::drawText(xTwips, yTwips, font, text);
    if (m_firstTextDrawn)
        return;
    m_firstTextDrawn = true;
    ChildSignals::passReceiptText();
}

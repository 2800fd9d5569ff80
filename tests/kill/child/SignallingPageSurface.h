#pragma once

#include "RecordingPageSurface.h"

// The printer of the child: records like the tests' surface and tells the parent when a receipt
// has drawn its first text, which may be the place where the child stops.
class SignallingPageSurface : public RecordingPageSurface
{
protected:
    void beginDocument() override;
    void drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text) override;

private:
    bool m_firstTextDrawn = false;
};

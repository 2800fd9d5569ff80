#pragma once

#include "platform/PageFontMetrics.h"
#include "RecordingPageSurface.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

// The printer's line height of "Courier New" at a size, in millimetres.
inline double courierLineHeight(double points)
{
    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont(QStringLiteral("Courier New"), points);
    return surface.textHeight();
}

// The width of a text of "Courier New" at a size, in millimetres.
inline double courierTextWidth(const QString& text, double points)
{
    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont(QStringLiteral("Courier New"), points);
    return surface.textWidth(text);
}

// The size a text wider than its room (millimetres) is drawn in from `points` (`printKeepWithin`),
// and how far lower its top then stands, in millimetres, so that it stands on its line's baseline.
inline double courierSizeWithin(const QString& text, double points, double roomMm)
{
    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont(QStringLiteral("Courier New"), points);
    return surface.sizeWithin(text, roomMm);
}

inline double courierLoweredMm(double points, double smaller)
{
    return (PageFontMetrics::ascent({QStringLiteral("Courier New"), points})
            - PageFontMetrics::ascent({QStringLiteral("Courier New"), smaller}))
        / PageSurface::TwipsPerMillimetre;
}

// The page drew the expected texts in their order, each at its place (to 0.01 mm) and size, all
// in "Courier New".
inline void expectCourierDraws(const QList<RecordingPageSurface::Entry>& drawn,
                               const QList<RecordingPageSurface::Entry>& expected)
{
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_NEAR(drawn[i].xMm(), expected[i].xMm(), 0.01);
        EXPECT_NEAR(drawn[i].yMm(), expected[i].yMm(), 0.01);
        EXPECT_EQ(drawn[i].font.size, expected[i].font.size);
        EXPECT_EQ(drawn[i].font.name, QStringLiteral("Courier New"));
    }
}

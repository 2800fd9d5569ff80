#pragma once

#include "RecordingPageSurface.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

// One expected draw of a page: position in mm, font size and text.
struct Draw
{
    double x;
    double y;
    double size;
    QString text;
    bool bold = false;
};

// The texts drawn equal `expected`, in order and no more (position within 0.06 mm, size, bold,
// "Courier New").
inline void expectDraws(const RecordingPageSurface& page, const std::vector<Draw>& expected)
{
    const QList<RecordingPageSurface::Entry> drawn = page.texts();
    ASSERT_EQ(drawn.size(), qsizetype(expected.size())) << drawn.size() << " texts drawn";
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& entry = drawn[qsizetype(i)];
        SCOPED_TRACE(QStringLiteral("draw %1: %2").arg(i).arg(expected[i].text).toStdString());
        EXPECT_EQ(entry.text, expected[i].text);
        EXPECT_NEAR(entry.xMm(), expected[i].x, 0.06);
        EXPECT_NEAR(entry.yMm(), expected[i].y, 0.06);
        EXPECT_EQ(entry.font.size, expected[i].size);
        EXPECT_EQ(entry.font.bold, expected[i].bold);
        EXPECT_EQ(entry.font.name, QStringLiteral("Courier New"));
    }
}

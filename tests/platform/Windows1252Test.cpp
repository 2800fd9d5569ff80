#include "Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, OneTableBothWays)
{
    const QString text = QString::fromUtf8("A\u20AC\u201C\u00E9\u00FF\u0178\u2122");
    const QByteArray bytes("A\x80\x93\xE9\xFF\x9F\x99");
    EXPECT_EQ(Windows1252::encode(text), bytes);
    EXPECT_EQ(Windows1252::decode(bytes), text);
    // Outside the code page: '?' (a surrogate pair is one character).
    EXPECT_EQ(Windows1252::encode(QString::fromUtf8("\u4E2D\U0001F600x")), QByteArray("??x"));
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(Windows1252::encode(Windows1252::decode(one)), one) << b;
    }
}

#include "platform/Windows1252.h"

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

TEST(Windows1252, LongTextsConvertAsTheirCharactersDo)
{
    // Runs of plain ASCII of every length around 16, each followed by a character of another kind
    // (one of the code page's high bytes, one outside it, a surrogate pair): the long text's
    // bytes are the bytes of its characters one by one, wherever a run ends.
    const QString others[] = {QString::fromUtf8("\u20AC"), QString::fromUtf8("\u00E9"), QString::fromUtf8("\u4E2D"),
                              QString::fromUtf8("\U0001F600"), QString(QChar(0x0081))};
    QString text;
    QByteArray expected;
    for (int run = 0; run < 40; ++run) {
        for (int k = 0; k < run; ++k) {
            text += QChar(u'a' + k % 26);
            expected += char('a' + k % 26);
        }
        const QString& other = others[run % std::size(others)];
        text += other;
        expected += Windows1252::encode(other);
    }
    EXPECT_EQ(Windows1252::encode(text), expected);
    // A pair cut by the end of the text is one unpaired unit: '?'.
    EXPECT_EQ(Windows1252::encode(QString(20, 'x') + QChar(0xD83D)), QByteArray(20, 'x') + '?');
}

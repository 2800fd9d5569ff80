#include "core/KavraError.h"
#include "receipts/MessageLineSplit.h"

#include <gtest/gtest.h>

TEST(MessageLineSplit, FamiliesByProductCode)
{
    EXPECT_EQ(messageFamilyOf("TEL"), MessageFamily::TelWomOto);
    EXPECT_EQ(messageFamilyOf("WOM"), MessageFamily::TelWomOto);
    EXPECT_EQ(messageFamilyOf("OTO"), MessageFamily::TelWomOto);
    EXPECT_EQ(messageFamilyOf("PGN"), MessageFamily::PgnNpln);
    EXPECT_EQ(messageFamilyOf("DEV"), MessageFamily::PgnNpln);
    EXPECT_EQ(messageFamilyOf("NPLN"), MessageFamily::PgnNpln);
    EXPECT_EQ(messageFamilyOf("ADR"), MessageFamily::Adr);
    EXPECT_EQ(messageFamilyOf("SUF"), MessageFamily::Suf);
    EXPECT_THROW(messageFamilyOf("tel"), KavraError);
}

TEST(MessageLineSplit, FourFamilies)
{
    struct Case
    {
        MessageFamily family;
        QString text;
        QString header;
        QStringList body;
        int lineCount;
        int segmentCount;
        QString message;
    };
    const Case cases[] = {
        // prefix 0002, header and two lines; the text after the last "|" is not taken
        {MessageFamily::TelWomOto, "0002STRUK TELKOM|NAMA : BUDI|TAGIHAN : 50,000|sisa", "STRUK TELKOM",
         {"NAMA : BUDI", "TAGIHAN : 50,000"}, 2, 3, "STRUK TELKOM|NAMA : BUDI|TAGIHAN : 50,000|sisa"},
        // two separators in a row give an empty line
        {MessageFamily::PgnNpln, "03PGN|A||C|", "PGN", {"A", "", "C"}, 3, 4, "PGN|A||C|"},
        // a prefix larger than the lines found prints empty slots, never an earlier message's lines
        {MessageFamily::PgnNpln, "04NPLN|X|", "NPLN", {"X", "", "", ""}, 4, 2, "NPLN|X|"},
        // ADR: ";" separator, one ";" appended, so the last segment is taken
        {MessageFamily::Adr, "02ADIRA;BARIS 1;BARIS 2", "ADIRA", {"BARIS 1", "BARIS 2"}, 2, 3, "ADIRA;BARIS 1;BARIS 2"},
        // SUF: no prefix; header from character 5; count = segments after the header
        {MessageFamily::Suf, "xxxxSUZUKI;L1;L2;L3", "SUZUKI", {"L1", "L2", "L3"}, 3, 4, "xxxxSUZUKI;L1;L2;L3"},
        // a prefix that is no number gives 0 lines
        {MessageFamily::TelWomOto, "ABCDHEAD|L1|", "HEAD", {}, 0, 2, "HEAD|L1|"},
        // a prefix is taken by value: " 1x" reads 1
        {MessageFamily::TelWomOto, " 1x HEAD|L1|", "HEAD", {"L1"}, 1, 2, "HEAD|L1|"},
        // a text without separator gives no line
        {MessageFamily::TelWomOto, "0001HEAD", "", {""}, 1, 0, "HEAD"},
    };
    for (const Case& c : cases) {
        const MessageLineSplit split = splitMessageLines(c.text, c.family);
        EXPECT_EQ(split.header(), c.header) << c.text.toStdString();
        EXPECT_EQ(split.bodyLines(), c.body) << c.text.toStdString();
        EXPECT_EQ(split.lineCount, c.lineCount) << c.text.toStdString();
        EXPECT_EQ(split.segmentCount, c.segmentCount) << c.text.toStdString();
        EXPECT_EQ(split.message, c.message) << c.text.toStdString();
    }
}

TEST(MessageLineSplit, JoinedLinesCarryTwoLineBreaksEach)
{
    const MessageLineSplit split = splitMessageLines("0001H|A|", MessageFamily::TelWomOto);
    EXPECT_EQ(split.joinedLines, "0001H\r\n\r\nA\r\n\r\n");
}

TEST(MessageLineSplit, LimitsOf26SegmentsAnd1000Characters)
{
    const QString twentySix = "0025H|" + QString("L|").repeated(25);
    const MessageLineSplit split = splitMessageLines(twentySix, MessageFamily::TelWomOto);
    EXPECT_EQ(split.segmentCount, 26);
    EXPECT_EQ(split.bodyLines().size(), 25);

    try {
        splitMessageLines(twentySix + "L|", MessageFamily::TelWomOto);
        FAIL() << "a 27th segment must fail";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), 9);
    }

    const QString thousand = "0001H|" + QString(994, 'x');
    EXPECT_EQ(thousand.size(), 1000);
    EXPECT_NO_THROW(splitMessageLines(thousand, MessageFamily::TelWomOto));
    EXPECT_THROW(splitMessageLines(thousand + "x", MessageFamily::TelWomOto), KavraError);
    // the appended ";" counts: 1000 characters of an ADR text are 1001 once it is added
    EXPECT_THROW(splitMessageLines("02" + QString(998, 'x'), MessageFamily::Adr), KavraError);
    EXPECT_NO_THROW(splitMessageLines("02" + QString(997, 'x'), MessageFamily::Adr));

    // a count above the table's last entry prints up to entry 25
    const MessageLineSplit many = splitMessageLines("0099H|A|", MessageFamily::TelWomOto);
    EXPECT_EQ(many.lineCount, 99);
    EXPECT_EQ(many.bodyLines().size(), 25);
}

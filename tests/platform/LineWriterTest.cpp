#include "platform/LineWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(std::initializer_list<LineItem> items, bool endLine = true, int startColumn = 1)
{
    return LineWriter::statementBytes(items, endLine, startColumn);
}

} // namespace

TEST(LineWriter, StatementBytes)
{
    // The plain line and the ";" continuation.
    EXPECT_EQ(bytesOf({"abc"}), "abc\r\n");
    EXPECT_EQ(bytesOf({"abc"}, false), "abc");
    EXPECT_EQ(bytesOf({}), "\r\n");
    // ESC/P bytes as the table gives them.
    EXPECT_EQ(bytesOf({EscP::lineSpacing(5)}), QByteArray("\x1b\x41\x05\r\n", 5));
    EXPECT_EQ(bytesOf({EscP::cancelCondensed, EscP::boldOn, "H"}, false), QByteArray("\x12\x1b\x45H", 4));
    EXPECT_EQ(bytesOf({EscP::condensed, EscP::boldOff}, false), QByteArray("\x0f\x1b\x46", 3));
    EXPECT_EQ(bytesOf({EscP::deviceControl3}, false), QByteArray("\x13", 1));
    // Text goes out in Windows-1252.
    EXPECT_EQ(bytesOf({QString::fromUtf8("Rp.\u20ac \u00e9")}, false), QByteArray("Rp.\x80 \xe9", 6));
}

TEST(LineWriter, TabCountsControlBytesAndBreaksAPassedColumn)
{
    // Tab(10) on a plain line: 9 characters fill columns 1..9.
    EXPECT_EQ(bytesOf({"ab", Tab(10), "X"}), "ab" + QByteArray(7, ' ') + "X\r\n");
    // A line beginning with SI reaches column 10 one printable position earlier.
    EXPECT_EQ(bytesOf({EscP::condensed, "ab", Tab(10), "X"}), "\x0f" "ab" + QByteArray(6, ' ') + "X\r\n");
    // At the column itself nothing is written.
    EXPECT_EQ(bytesOf({"123456789", Tab(10), "X"}, false), "123456789X");
    // Past the column: CR LF and n - 1 blanks.
    EXPECT_EQ(bytesOf({"1234567890", Tab(5), "X"}, false), "1234567890\r\n" + QByteArray(4, ' ') + "X");
    // A CR LF inside a text starts the count again.
    EXPECT_EQ(bytesOf({"abcdefgh\r\nab", Tab(4), "X"}, false), "abcdefgh\r\nab X");
    // Tab(0) counts as column 1.
    EXPECT_EQ(bytesOf({"a", Tab(0), "X"}, false), "a\r\nX");
}

TEST(LineWriter, ColumnCarriesAcrossContinuedStatements)
{
    QTemporaryDir dir;
    LinePort::setDevicePath("LPT1", dir.filePath("lpt1"));
    {
        LineWriter writer;
        writer.open();
        writer.printKeep({EscP::condensed, "IDPEL"});     // columns 1..6 used
        EXPECT_EQ(writer.column(), 7);
        writer.printKeep({Tab(12), "123"});
        writer.print({Tab(12), "Z"});                     // past 12: next line
        EXPECT_EQ(writer.column(), 1);
        writer.print();
    } // the destructor closes the port
    EXPECT_FALSE(LinePort::instance().isOpen());
    QFile file(dir.filePath("lpt1"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "\x0f" "IDPEL" + QByteArray(5, ' ') + "123\r\n" + QByteArray(11, ' ') + "Z\r\n\r\n");
    LinePort::resetDevicePaths();
}

/*
 * Checks how gateway message text is cut at its "|" characters, in display mode and in postpaid
 * electricity mode. Each test feeds text to the one shared splitter and reads back the returned
 * text, the stored lines or the values taken from them. That object outlives a test, so the
 * fixture resets the shared records before each one.
 */
#include "gateway/GatewayMessageLines.h"
#include "core/KavraError.h"
#include "SharedRecordResets.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class GatewayMessageLinesTest : public ::testing::Test
{
protected:
    void SetUp() override { resetAllSharedRecords(); }
    GatewayMessageLines& lines = GatewayMessageLines::instance();
};

} // namespace

TEST_F(GatewayMessageLinesTest, DisplaySplitShowsEachClosedLineWithALineBreak)
{
    struct Case
    {
        QString text;
        QString shown; // the joined text from its third character
    };
    // Text after the last bar is never shown: "ABCD|EF" loses "EF", and text without a bar gives
    // nothing. Blanks around a line stay.
    const QList<Case> cases = {
        {"|TAGIHAN SUDAH LUNAS|ID 5123|", "TAGIHAN SUDAH LUNAS\r\nID 5123\r\n"},
        {"ABCD|EF", "CD\r\n"},
        {"no bar at all", ""},
        {"|  padded  |", "  padded  \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(lines.split(c.text, LineSplit::display).mid(2), c.shown);
    }
    lines.split("|one|two|", LineSplit::display);
    EXPECT_EQ(lines.messageLines[0], "");
    EXPECT_EQ(lines.messageLines[1], "one");
    EXPECT_EQ(lines.messageLines[2], "two");
}

TEST_F(GatewayMessageLinesTest, DisplaySplitLimitsAreAThousandCharactersAndTwentySixLines)
{
    // The bar counts towards the limit: 999 letters and a bar make exactly 1000 characters, one
    // more letter fails.
    EXPECT_NO_THROW(lines.split(QString(999, 'x') + "|", LineSplit::display));
    EXPECT_THROW(lines.split(QString(1000, 'x') + "|", LineSplit::display), KavraError);
    EXPECT_NO_THROW(lines.split(QString("a|").repeated(26), LineSplit::display));
    EXPECT_THROW(lines.split(QString("a|").repeated(27), LineSplit::display), KavraError);
    // The lines closed before the limit stay.
    EXPECT_EQ(lines.messageLines[25], "a");
}

TEST_F(GatewayMessageLinesTest, ASplitNeverLeavesTheLinesOfAnEarlierAnswer)
{
    lines.split("|first customer|second line|third line|", LineSplit::display);
    lines.split("|next|", LineSplit::display);
    EXPECT_EQ(lines.messageLines[1], "next");
    EXPECT_EQ(lines.messageLines[2], "");
    EXPECT_EQ(lines.messageLines[3], "");
}

TEST_F(GatewayMessageLinesTest, KolektifPlnSplitLooksForTheFirstBarFromTheFifthCharacter)
{
    lines.split("00NAMA : BUDI|  TARIF : R1/900  |BL/TH : 0524|rest", LineSplit::postpaidElectricity);
    EXPECT_EQ(lines.messageLines[0], "NAMA : BUDI");
    EXPECT_EQ(lines.messageLines[1], "TARIF : R1/900");
    EXPECT_EQ(lines.messageLines[2], "BL/TH : 0524");
    EXPECT_EQ(lines.messageLines[3], "");

    // A "|" among the first four characters of the text after the first two stays in line 0.
    lines.split("00|AB|CD : x |E|", LineSplit::postpaidElectricity);
    EXPECT_EQ(lines.messageLines[0], "|AB|CD : x ");
    EXPECT_EQ(lines.messageLines[1], "E");
}

TEST_F(GatewayMessageLinesTest, KolektifPlnSplitFailsOverAThousandCharacters)
{
    EXPECT_NO_THROW(lines.split("00" + QString(997, 'x') + "|", LineSplit::postpaidElectricity));
    EXPECT_THROW(lines.split("00" + QString(998, 'x') + "|", LineSplit::postpaidElectricity), KavraError);
    // This text has just 137 characters, so it is the 27th line that fails.
    EXPECT_THROW(lines.split("00" + QString("abcd|").repeated(27), LineSplit::postpaidElectricity), KavraError);
}

TEST_F(GatewayMessageLinesTest, ValuesRunFromEachColonToTheLineEndAndAreCleaned)
{
    lines.split("00NAMA : O'CONTOH|TARIF:R1:900|BL/TH : 0524|STAND : 0001-0002|ADMIN : Rp.  3200|LAST:|SEVENTH : no|", LineSplit::postpaidElectricity);
    // Seven lines give six values. "TARIF:R1:900" gives two, one for each colon, while "LAST:" and
    // "SEVENTH : no" add none. The apostrophe stays here and becomes a backquote in cleanValue; an
    // index past the end gives an empty text.
    const QStringList expected = {" O'CONTOH", "R1:900", "900", " 0524", " 0001-0002", " Rp.  3200"};
    EXPECT_EQ(QStringList(lines.lineValues.begin(), lines.lineValues.end()), expected);
    EXPECT_EQ(lines.cleanValue(0), " O`CONTOH");
    EXPECT_EQ(lines.cleanValue(99), "");
}

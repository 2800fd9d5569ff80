/*
 * Tests how the fixed-width AdditionalData of a postpaid electricity inquiry is cut up, and the
 * fee and screen text helpers beside it. A builder lays out a record field by field,
 * cutAdditionalData reads it, and the results arrive in two places: the returned Cut and the
 * shared PlnPostpaidBill. Since that bill outlives each test, the fixture resets the shared
 * records first. Malformed and short records are made by overwriting or leaving out parts of a
 * valid one.
 */
#include "gateway/PlnInquiryAnswer.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/KavraError.h"
#include "SharedRecordResets.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One month's block of the record. The texts go in unpadded, so period must be six characters and
// each meter reading eight, or all later fields shift.
struct Month
{
    QString period;
    qint64 bill;
    qint64 nonSubsidy;
    qint64 penalty;
    QString meterFrom;
    QString meterTo;
};

QString digits(qint64 value, int width)
{
    // Pads but never cuts: a value with more digits than the width makes the record longer and
    // moves what follows.
    return QString::number(value).rightJustified(width, '0');
}

// The postpaid electricity AdditionalData layout, field by field.
QString additionalData(const QString& name, const QList<Month>& months, qint64 total, int owed = -1)
{
    // The head takes 172 characters, with the month count as a single digit at index 17. The owed
    // count after it may exceed the months listed; a negative argument makes them equal.
    QString data = QString(17, 'X') + QString::number(months.size()) + digits(owed < 0 ? months.size() : owed, 2)
        + QString("REF").leftJustified(32) + QString(32, 'Y') + name.leftJustified(30) + QString(5, 'Z')
        + QString("INFO 15 CHARS").leftJustified(15) + QString("R1").leftJustified(4) + digits(900, 9)
        + QString(9, 'W') + digits(total, 12) + QString(4, 'V');
    // Each block takes 112 characters, so month k starts at index 172 + 112 * (k - 1).
    for (const Month& m : months) {
        data += m.period + QString(16, '8') + digits(m.bill, 12) + "9" + digits(m.nonSubsidy, 10) + QString(10, '7')
            + digits(m.penalty, 9) + m.meterFrom + m.meterTo + QString(32, '6');
    }
    return data;
}

class PlnInquiryAnswerTest : public ::testing::Test
{
protected:
    void SetUp() override { resetAllSharedRecords(); }
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
};

} // namespace

TEST_F(PlnInquiryAnswerTest, CutsAOneMonthBill)
{
    const QString data = additionalData("BUDI O'CONTOH", {{"202405", 150000, 1234, 3000, "00012000", "00012150"}}, 153000);
    ASSERT_EQ(data.size(), 172 + 112);
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(data);

    // 202405 becomes month then year, and a single month gets no trailing comma, unlike the
    // four-month list.
    EXPECT_EQ(cut.periodList, "0524");
    EXPECT_DOUBLE_EQ(cut.billTotal, 153000);
    EXPECT_DOUBLE_EQ(bill.billCount, 1);
    EXPECT_EQ(bill.outstandingMonths, 1);
    EXPECT_EQ(bill.customerName, QString("BUDI O'CONTOH").leftJustified(30));
    EXPECT_EQ(bill.serviceInfo, "INFO 15 CHARS  ");
    EXPECT_EQ(bill.tariffPower, "R1  /000000900");
    // Months are stored from index 1, not 0.
    EXPECT_EQ(bill.billPeriod[1], 202405);
    EXPECT_EQ(bill.monthNonSubsidy[1], 1234);
    // Bill plus penalty: 150000 + 3000.
    EXPECT_DOUBLE_EQ(bill.monthTotal[1], 153000);
    EXPECT_EQ(bill.meterFrom[1], "00012000");
    EXPECT_EQ(bill.meterTo[1], "00012150");
    EXPECT_DOUBLE_EQ(bill.penaltySum(), 3000);
}

TEST_F(PlnInquiryAnswerTest, CutsAFourMonthBillWithEachMonthAtItsBlock)
{
    QList<Month> months;
    for (int k = 1; k <= 4; ++k)
        months.append({QString("2024%1").arg(k, 2, 10, QChar('0')), 100000 * k, 11 * k, 500 * k, digits(1000 * k, 8), digits(1000 * k + 99, 8)});
    // The total is the bills, 1000000, plus the penalties, 5000; six months are owed though four
    // are listed.
    const QString data = additionalData("SITI", months, 1005000, 6);
    ASSERT_EQ(data.mid(319, 10), digits(22, 10)) << "month 2's non-subsidy amount stands at position 320";
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(data);

    EXPECT_EQ(cut.periodList, "0124,0224,0324,0424,");
    EXPECT_EQ(bill.outstandingMonths, 6);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bill.billPeriod[k], 202400 + k);
        EXPECT_EQ(bill.monthNonSubsidy[k], 11 * k);
        EXPECT_DOUBLE_EQ(bill.monthTotal[k], 100000 * k + 500 * k);
        EXPECT_EQ(bill.meterTo[k], digits(1000 * k + 99, 8));
    }
    EXPECT_DOUBLE_EQ(bill.penaltySum(), 5000);
}

TEST_F(PlnInquiryAnswerTest, MalformedRecordsFailInsteadOfGoingOnWithWrongMonths)
{
    const Month good{"202405", 1, 0, 0, "00000001", "00000002"};
    QString fiveMonths = additionalData("A", {good, good, good, good}, 4);
    // Index 17 is the month count, which now claims five months while four blocks follow.
    fiveMonths[17] = '5';
    EXPECT_THROW(PlnInquiryAnswer::cutAdditionalData(fiveMonths), KavraError);
    // The bill is filled month by month and not rolled back on the exception.
    EXPECT_EQ(bill.billPeriod[4], 202405) << "the first four months are filled";

    QString badPeriod = additionalData("A", {good}, 1);
    // Index 172 is where the first month's period starts.
    badPeriod.replace(172, 6, "20AB05");
    EXPECT_THROW(PlnInquiryAnswer::cutAdditionalData(badPeriod), KavraError);

    QString missingBlock = additionalData("A", {good}, 1);
    missingBlock[17] = '2';
    EXPECT_THROW(PlnInquiryAnswer::cutAdditionalData(missingBlock), KavraError);

    EXPECT_THROW(PlnInquiryAnswer::feePerBill(3200, 0), KavraError);
}

TEST_F(PlnInquiryAnswerTest, ShortRecordGivesEmptyFields)
{
    // Eighteen characters with a month count of 0: no block is read, and fields past the end come
    // out empty or zero.
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(QString(17, 'X') + "0");
    EXPECT_EQ(cut.periodList, "");
    EXPECT_DOUBLE_EQ(cut.billTotal, 0);
    EXPECT_EQ(bill.customerName, "");
}

TEST_F(PlnInquiryAnswerTest, FeeIsCutFromTheFourthToTheNinthCharacterAndSharedPerBill)
{
    // The outer spaces go first, leaving "Rp.  3200", whose fourth to ninth characters are "
    // 3200".
    EXPECT_DOUBLE_EQ(PlnInquiryAnswer::feeTotalOf("  Rp.  3200  "), 3200);
    EXPECT_EQ(PlnInquiryAnswer::feePerBill(3200, 2), 1600);
    EXPECT_EQ(PlnInquiryAnswer::feePerBill(5000, 4), 1250);
    EXPECT_EQ(PlnInquiryAnswer::feePerBill(2500, 2), 1250);
    EXPECT_EQ(PlnInquiryAnswer::feePerBill(5001, 2), 2500) << "halves go to the even number";
    EXPECT_EQ(PlnInquiryAnswer::feePerBill(5003, 2), 2502);
}

TEST_F(PlnInquiryAnswerTest, AdminPaddingFollowsTheDigitCounts)
{
    // The padding shrinks as the fee gains digits: six against four gives 5, six against five
    // gives 4. A fee with more digits than the bill gets none.
    EXPECT_EQ(PlnInquiryAnswer::adminPadding(123456, 3200).size(), 5);
    EXPECT_EQ(PlnInquiryAnswer::adminPadding(123456, 10000).size(), 4);
    EXPECT_EQ(PlnInquiryAnswer::adminPadding(1234, 10000).size(), 0);
    EXPECT_EQ(PlnInquiryAnswer::adminPadding(123456789012.0, 2500).size(), 13);
    EXPECT_EQ(PlnInquiryAnswer::adminPadding(123, 2500).size(), 0);
}

TEST_F(PlnInquiryAnswerTest, InquiryTextHasTheElevenLines)
{
    PlnInquiryAnswer::InquiryTextValues v;
    v.firstLine = "NAMA : BUDI";
    v.now = "16/12/2026 10:30:00";
    v.traceNo = 58;
    v.payee = "512345678901";
    v.name = " BUDI ";
    v.periodList = "0524";
    v.billTotal = 123456;
    // Five spaces, as adminPadding gives for 123456 and 3200.
    v.adminPadding = "     ";
    v.feeTotal = 3200;
    v.amountToPay = 126656;
    const QStringList lines = PlnInquiryAnswer::inquiryText(v).split("\r\n");
    // Eleven parts mean ten line breaks and none at the end; the assertion also guards the indexes
    // below.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[1], "Date       : 16/12/2026 10:30:00");
    EXPECT_EQ(lines[2], "Trace No   : 58");
    EXPECT_EQ(lines[4], QString(43, '-'));
    EXPECT_EQ(lines[5], "Nama       : BUDI");
    EXPECT_EQ(lines[7], "TAGIHAN    : Rp.        123,456");
    EXPECT_EQ(lines[9], "ADMIN BANK : Rp.          3,200");
    EXPECT_EQ(lines[10], "TOTAL      : Rp.        126,656");
}

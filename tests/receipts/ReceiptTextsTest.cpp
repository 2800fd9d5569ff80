/*
 * Checks the small text builders of the receipts: the trace line, amounts, numbers printed alone,
 * and dates. They are called directly with fixed input, so the tests need no printer or settings.
 * The amount test runs under an Indonesian locale to show that the output keeps comma groups and a
 * decimal point.
 */
#include "receipts/ReceiptTexts.h"

#include "support/IndonesianLocale.h"

#include <gtest/gtest.h>

TEST(ReceiptTexts, TraceLineJoinsItsFieldsWithSlashes)
{
    EXPECT_EQ(traceLine(" 57", "T0001", "05-Ags-26", "14:03:09"), " 57/T0001/05-Ags-26/14:03:09/PC-Kavra");
    EXPECT_EQ(traceLine("57", "T0001", "05-08-2026", "14:03:09", "TOKO MAJU"), "57/T0001/05-08-2026/14:03:09/TOKO MAJU");
    // Empty fields keep their slashes, so the last field stays in fifth place.
    EXPECT_EQ(traceLine("", "", "", ""), "////PC-Kavra");
}

TEST(ReceiptTexts, AmountsIgnoreTheLocaleAndStoredTextsThatAreNoNumberPrintUnchanged)
{
    IndonesianLocale locale;
    // Proves that the locale is really in force; without it the rows below would show nothing
    // about independence from it.
    ASSERT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1.234.567,5"));
    struct Row
    {
        QString value;
        QString pattern;
        QString printed;
    };
    const Row rows[] = {
        {"1250000", "##,##0", "1,250,000"},
        {"0", "##,##0", "0"},
        {"2500.5", "###,##0", "2,501"}, // whole units, a half rounds up
        {"6000", "##,##0.00", "6,000.00"},
        {"", "##,##0", ""},
        {"abc", "##,##0", "abc"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(formatAmountText(row.value, row.pattern), row.printed) << row.value.toStdString();
    EXPECT_EQ(formatAmount(98765.0, "##,##0"), "98,765");
    EXPECT_EQ(amountFromText("1,250,000"), 1250000.0);
    EXPECT_EQ(amountFromText(" 2,500.50 "), 2500.5);
    // Text without a number gives 0 here, whereas formatAmountText hands such text back unchanged.
    EXPECT_EQ(amountFromText("Rp."), 0.0);
}

TEST(ReceiptTexts, NumberPrintedAloneHasItsBlanks)
{
    // The first character is the sign's place, blank or minus, and one blank follows the digits.
    EXPECT_EQ(numberAloneText(qint64(5)), " 5 ");
    EXPECT_EQ(numberAloneText(qint64(-5)), "-5 ");
    EXPECT_EQ(numberAloneText(qint64(0)), " 0 ");
    EXPECT_EQ(numberAloneText(1250.0), " 1250 ");
}

TEST(ReceiptTexts, ReceiptDatesUseTheReceiptsMonthTable)
{
    const QDateTime moment(QDate(2026, 8, 5), QTime(14, 3, 9));
    EXPECT_EQ(formatReceiptDate(moment, "dd-mmm-yy"), "05-Ags-26");
    EXPECT_EQ(formatReceiptDate(moment, "dd-mmm-yyyy"), "05-Ags-2026");
    EXPECT_EQ(formatReceiptDate(QDateTime(QDate(2026, 5, 1), QTime()), "dd-mmm-yy"), "01-Mei-26");
    EXPECT_EQ(formatReceiptDate(moment, "dd-mm-yyyy"), "05-08-2026");
    EXPECT_EQ(formatReceiptDate(moment, "dd/mm/yyyy"), "05/08/2026");
    // The same letters mm give the month after dd (08) and the minutes after hh (03).
    EXPECT_EQ(formatReceiptDate(moment, "dd-mm-yy hh:mm:ss"), "05-08-26 14:03:09");
    EXPECT_EQ(formatReceiptDate(moment, "hh:mm:ss"), "14:03:09");
}

/*
 * Pins the small text rules behind a postpaid receipt: the blanks put before the fee, the short
 * form of the bill month, and the values derived from the name, reference and trace number. The
 * padding depends on how many digits the bill has and differs between the three tables, so each
 * bill is run through all of them.
 */
#include "receipts/PostpaidReceiptLayout.h"

#include <gtest/gtest.h>

TEST(PostpaidReceiptLayout, BlanksBeforeTheFeeByTheLengthOfTheBill)
{
    struct Case
    {
        double bill;
        int page;
        int linePrinter;
        int olderPage;
    };
    // -1: the current padding stays.
    const Case cases[] = {
        {1234, -1, -1, -1},         {12345, 1, 2, 1},           {123456, 2, 3, 2},
        {1234567, 4, 5, 4},         {12345678, 6, 6, 5},        {123456789, 7, 7, 6},
        {1234567890, 8, 8, 8},      {12345678901, 9, 9, 9},     {123456789012, -1, -1, -1},
    };
    const QString current = QStringLiteral("<kept>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        auto expected = [&](int blanks) { return blanks < 0 ? current : QString(blanks, QLatin1Char(' ')); };
        EXPECT_EQ(postpaidPadding(PostpaidPaddingTable::Page, c.bill, current), expected(c.page));
        EXPECT_EQ(postpaidPadding(PostpaidPaddingTable::LinePrinter, c.bill, current), expected(c.linePrinter));
        EXPECT_EQ(postpaidPadding(PostpaidPaddingTable::OlderPage, c.bill, current), expected(c.olderPage));
    }
}

TEST(PostpaidReceiptLayout, BillMonthIsTheAbbreviationAndTheTwoDigitYear)
{
    EXPECT_EQ(postpaidBillMonth(201407), "Jul14");
    EXPECT_EQ(postpaidBillMonth(202308), "Ags23");
    EXPECT_EQ(postpaidBillMonth(202401), "Jan24");
    // Month 13 has no abbreviation, yet the year digits of 201413 are still printed.
    EXPECT_EQ(postpaidBillMonth(201413), "14"); // no month: no name
    // Zero gives an empty text, not a year of "00".
    EXPECT_EQ(postpaidBillMonth(0), "");
}

TEST(PostpaidReceiptLayout, DerivedValuesOfNamesReferencesAndTraceNumbers)
{
    PostpaidReceiptValues values;
    values.customerName = QStringLiteral("  BUDI UJICOBA CONTOH SAMPEL  ");
    values.reference = QStringLiteral(" 0SPE21 ");
    EXPECT_EQ(values.text(PostpaidValue::CustomerName), "  BUDI UJICOBA CONTOH SAMPEL  ");
    EXPECT_EQ(values.text(PostpaidValue::CustomerNameTrimmed), "BUDI UJICOBA CONTOH SAMPEL");
    // 18 characters remain, and the leading blanks are not among them.
    EXPECT_EQ(values.text(PostpaidValue::CustomerNameShort), "BUDI UJICOBA CONTO");
    EXPECT_EQ(values.text(PostpaidValue::ReferenceTrimmed), "0SPE21");

    // trace number or log id as given; trimmed; with the sign position
    const struct
    {
        const char* given;
        const char* trimmed;
        // A number of zero or more gets a blank where the minus would stand, so 123 and -7 both
        // start with a sign column. Text that is no number, such as "12a", and empty text get no
        // blank.
        const char* signedText;
    } cases[] = {
        {"123", "123", " 123"}, {" 123 ", "123", " 123"}, {"0", "0", " 0"},
        {"-7", "-7", "-7"},     {"12a", "12a", "12a"},    {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        values.traceNo = QString::fromLatin1(c.given);
        EXPECT_EQ(values.text(PostpaidValue::TraceNo), c.trimmed);
        EXPECT_EQ(values.text(PostpaidValue::TraceNoSigned), c.signedText);
    }
}

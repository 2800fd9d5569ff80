/*
 * Pins how text becomes numbers and how numbers and dates become text. Lenient reading with
 * numericValue takes whatever number stands at the front, while the convertTo functions need the
 * whole text to be a value and otherwise throw a KavraError carrying a number. The formatting and
 * month tests run under an Indonesian default locale, so a formatter that followed the locale
 * would fail.
 */
#include "core/KavraError.h"
#include "core/TextNumbers.h"

#include "support/IndonesianLocale.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TextNumbers, NumericValueTakesTheLeadingNumber)
{
    // Blanks inside the number are skipped, so "1 234" reads as 1234, but a comma ends it, so
    // "1,234" reads as 1. Without a number at the front the result is 0, not an error.
    const std::vector<std::pair<QString, double>> cases = {
        {"123", 123}, {"  57", 57}, {" 12.5kg", 12.5}, {"1 234", 1234}, {"-7x", -7}, {"+3", 3},
        {"abc", 0}, {"", 0}, {".5", 0.5}, {"1.2.3", 1.2}, {"000000150000", 150000}, {"1,234", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(numericValue(text), expected) << text.toStdString();
}

TEST(TextNumbers, WholeNumberConversionRoundsHalfToEvenAndFailsOnOverflow)
{
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Unlike in numericValue, a
    // comma groups digits here, so "1,000" is 1000.
    const std::vector<std::pair<QString, qint16>> cases = {
        {"0", 0}, {" 57", 57}, {"57 ", 57}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"0.5", 0},
        {"1.5", 2}, {"32767", 32767}, {"-32768", -32768}, {"1,000", 1000},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(convertToInt16(text), expected) << text.toStdString();

    const auto errorNumber = [](auto convert) {
        try {
            convert();
        } catch (const KavraError& error) {
            return error.number();
        }
        return 0;
    };
    EXPECT_EQ(errorNumber([] { convertToInt16("32768"); }), KavraError::Overflow);
    // Half-to-even takes 32767.5 up to 32768, one above the largest qint16, so it overflows
    // instead of being cut to 32767.
    EXPECT_EQ(errorNumber([] { convertToInt16("32767.5"); }), KavraError::Overflow);
    EXPECT_EQ(errorNumber([] { convertToInt32("2147483648"); }), KavraError::Overflow);
    EXPECT_EQ(convertToInt32("2147483647"), 2147483647);
    EXPECT_EQ(errorNumber([] { convertToInt16(""); }), KavraError::TypeMismatch);
    EXPECT_EQ(errorNumber([] { convertToInt16("abc"); }), KavraError::TypeMismatch);
    EXPECT_EQ(errorNumber([] { convertToInt16("12a"); }), KavraError::TypeMismatch);
    EXPECT_EQ(errorNumber([] { convertToBoolean("yes"); }), KavraError::TypeMismatch);
    EXPECT_TRUE(convertToBoolean("TRUE"));
    EXPECT_FALSE(convertToBoolean("false"));
    EXPECT_TRUE(convertToBoolean("1"));
    EXPECT_TRUE(convertToBoolean("-1"));
    EXPECT_FALSE(convertToBoolean("0"));
}

TEST(TextNumbers, SignedTextAndPatternsIgnoreTheLocale)
{
    IndonesianLocale locale;
    // Proves that the Indonesian locale is in force; otherwise the expectations below would pass
    // without saying anything about it.
    ASSERT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1.234.567,5"));
    EXPECT_EQ(signedText(qint64(57)), " 57");
    EXPECT_EQ(signedText(qint64(0)), " 0");
    EXPECT_EQ(signedText(qint64(-5)), "-5");
    EXPECT_EQ(signedText(0.5), " .5");
    EXPECT_EQ(signedText(2500.0), " 2500");

    // Ties round away from zero here, unlike in the whole number conversions: 2.5 with "0" gives
    // 3. 1.005 gives 1.01 although its double lies slightly below 1.005, so the decimal digits
    // count, not the binary value. A value that rounds to zero loses its minus sign, as -0.001
    // does.
    const std::vector<std::tuple<double, QString, QString>> cases = {
        {1234567, "##,##0", "1,234,567"}, {0, "##,##0", "0"}, {999.5, "##,##0", "1,000"},
        {-1500, "###,##0", "-1,500"}, {150000, "###,##0", "150,000"}, {0.5, ".00", ".50"},
        {12.345, ".00", "12.35"}, {1.005, "#,##0.00", "1.01"}, {2.5, "0", "3"}, {-0.001, "0.00", "0.00"},
        {5, "#.##", "5."}, {1234.5, "##,##0", "1,235"},
        {std::numeric_limits<double>::quiet_NaN(), "##,##0", "nan"}, {std::numeric_limits<double>::infinity(), "##,##0", "inf"},
        {-std::numeric_limits<double>::infinity(), "#,##0.00", "-inf"},
    };
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(formatNumber(value, pattern), expected) << value << " " << pattern.toStdString();
}

TEST(TextNumbers, DatesAndMonthTables)
{
    IndonesianLocale locale;
    ASSERT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1.234.567,5"));
    const QDateTime moment(QDate(2026, 8, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime(moment, "dd-mmm-yyyy"), "05-Aug-2026");
    EXPECT_EQ(formatDateTime(moment, "dd mmm yyyy hh:mm:ss"), "05 Aug 2026 14:07:09");
    // The letters mm mean the month after yyyy but minutes after hh: this one pattern gives 08 for
    // August and 07 for the minute.
    EXPECT_EQ(formatDateTime(moment, "yyyy-mm-dd hh:mm:ss"), "2026-08-05 14:07:09");
    EXPECT_EQ(formatDateTime(moment, "yyyy-mm-dd"), "2026-08-05");
    EXPECT_EQ(formatDateTime(moment, "d mmm, yyyy hh:nn:ss"), "5 Aug, 2026 14:07:09");
    EXPECT_EQ(formatDateTime(moment, "h:nn AM/PM"), "2:07 PM");

    EXPECT_EQ(englishMonthAbbreviation(5), "May");
    EXPECT_EQ(indonesianMonthAbbreviation(5), "Mei");
    EXPECT_EQ(indonesianMonthAbbreviation(8), "Ags");
    EXPECT_EQ(indonesianMonthAbbreviation(12), "Des");
    EXPECT_EQ(indonesianMonthName(3), "MARET");
    EXPECT_EQ(indonesianMonthName(8), "AGUSTUS");
    EXPECT_EQ(englishMonthAbbreviation(13), "");
    EXPECT_EQ(indonesianMonthName(0), "");
}

TEST(TextNumbers, SubstringsNeverCutOutsideTheText)
{
    EXPECT_EQ(midText("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(midText("ABCDEF", 5, 10), "EF");
    EXPECT_EQ(midText("ABCDEF", 7, 1), "");
    // A start below 1 is taken as 1 and does not shorten the length, so two characters still come
    // back.
    EXPECT_EQ(midText("ABCDEF", 0, 2), "AB");
    EXPECT_EQ(midText("ABCDEF", 3), "CDEF");
    EXPECT_EQ(leftText("AB", 5), "AB");
    EXPECT_EQ(leftText("AB", -1), "");
    EXPECT_EQ(rightText("ABCDEF", 2), "EF");
    EXPECT_EQ(toAnsi(QString::fromUtf8("Rp.€")), QByteArray("Rp.\x80"));
    EXPECT_EQ(fromAnsi(QByteArray("\x80")), QString::fromUtf8("€"));
}

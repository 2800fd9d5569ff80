/*
 * Turns text into numbers, and numbers and dates into text, by rules fixed in the code. Reading
 * has two ways in: leadingNumber takes what it can from the front and reports nothing on failure,
 * while convertToDouble accepts the whole text or throws, and the integer and Boolean conversions
 * go through it. For output, formatNumber splits its pattern, lets roundedDecimalText round on
 * decimal text, then strips, pads and groups the digits. formatDateTime walks a token list that
 * tokensOf keeps per thread, the one changing state held between calls.
 */
#include "core/TextNumbers.h"

#include "core/KavraError.h"
#include "platform/Windows1252.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// ---- numbers from text ----

namespace {

// A no-break space is not in this set, so leadingNumber stops at one.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

// A result of 0 may mean "0" or no number at all; a caller that must tell them apart uses
// leadingNumber.
double numericValue(const QString& text)
{
    return leadingNumber(text).value_or(0.0);
}

// Copies accepted characters into an ASCII buffer and stops at the first that does not fit: "- 1
// 2.5.7" collects "-12.5" and ends at the second point. There is no exponent or comma here, so
// "1e5" and "1,234" both give 1.
std::optional<double> leadingNumber(const QString& text)
{
    QByteArray number;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const QChar c : text) {
        if (isBlank(c))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number.append(c.toLatin1());
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.append(c.toLatin1());
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            number.append('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    // A lone "-" or "." fills the buffer without forming a number, so the test is on digits and
    // not on an empty buffer.
    if (!seenDigit)
        return std::nullopt;
    return number.toDouble();
}

double convertToDouble(const QString& text)
{
    // Commas are accepted anywhere after the first digit of the integer part, not just every three
    // digits: "12,34" reads as 1234. An exponent is allowed too, so "1.5e3" is 1500.
    static const QRegularExpression wholeNumber(
        QStringLiteral("^[+-]?(\\d[\\d,]*)?(\\.\\d*)?([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    // Each part of the pattern is optional, so "", "-" and "." would match it; asking for a digit
    // turns them away.
    const bool hasDigit = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit || !wholeNumber.match(trimmed).hasMatch())
        throw KavraError::typeMismatch();
    bool ok = false;
    const double value = QString(trimmed).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        throw KavraError::overflow();
    return value;
}

// Works from the floor, so negatives follow the same rule: -2.5 has floor -3 and difference 0.5,
// -3 is odd, and the result is -2. NaN and the infinities come out unchanged, which roundToInteger
// counts on.
double roundHalfEven(double value)
{
    const double floorValue = std::floor(value);
    const double difference = value - floorValue;
    if (difference > 0.5)
        return floorValue + 1.0;
    if (difference < 0.5)
        return floorValue;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

namespace {

// Int must be narrow enough for a double to hold its limits exactly, as 16 and 32 bits are. The
// 64-bit maximum would round up as a double, and the range test would let through a value the cast
// cannot hold.
template <typename Int>
Int roundToInteger(double value)
{
    // Rounding comes before the range test: for 16 bits 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows.
    const double rounded = roundHalfEven(value);
    // NaN needs its own test because both comparisons are false for it.
    if (std::isnan(rounded) || rounded < static_cast<double>(std::numeric_limits<Int>::min())
        || rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        throw KavraError::overflow();
    return static_cast<Int>(rounded);
}

} // namespace

qint16 roundToInt16(double value)
{
    return roundToInteger<qint16>(value);
}

qint32 roundToInt32(double value)
{
    return roundToInteger<qint32>(value);
}

qint16 convertToInt16(const QString& text)
{
    return roundToInt16(convertToDouble(text));
}

qint32 convertToInt32(const QString& text)
{
    return roundToInt32(convertToDouble(text));
}

bool convertToBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Text that is neither word must be a complete number: "-2" is true, "0.0" is false, and "yes"
    // throws from convertToDouble.
    return convertToDouble(trimmed) != 0.0;
}

// ---- numbers to text ----

QString signedText(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString signedText(double value)
{
    // Whole values below 1e15 are written in plain digits by the integer overload. From 1e15 on,
    // 15 significant digits no longer cover the integer part, and the text becomes exponential: "
    // 1E+15".
    if (std::floor(value) == value && std::abs(value) < 1e15)
        return signedText(static_cast<qint64>(value));
    // The digits are taken without sign so that the "0." test works for negatives too: -0.25
    // becomes "-.25".
    QString digits = QString::number(std::abs(value), 'g', 15).toUpper();
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1); // 0.5 is written ".5"
    return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

namespace {

// The value's decimal digits rounded half away from zero to `decimals` places, as text without
// sign ("1234.50"). Starts from 15 significant digits, so 1.005 rounds to 1.01 as it reads.
QString roundedDecimalText(double absValue, int decimals)
{
    // Values below 1 count as one integer digit, which also keeps zero away from log10. For 1234.5
    // the count is 4, leaving 11 decimals.
    const int integerDigits = absValue < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(absValue))) + 1;
    const int precision = std::clamp(15 - integerDigits, 0, 15);
    QString text = QString::number(absValue, 'f', precision);
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text.append(QLatin1Char('.'));
    }
    // One digit beyond the wanted decimals must exist, because the rounding decision below reads
    // it.
    while (text.size() - point - 1 < decimals + 1)
        text.append(QLatin1Char('0'));

    // That one digit decides: 1.005 was written as "1.00500000000000", so with two decimals the
    // digit is 5 and "100" goes up to "101", read as 1.01.
    const bool roundUp = text.at(point + 1 + decimals) >= QLatin1Char('5');
    QString kept = text.left(point) + text.mid(point + 1, decimals); // digits only
    if (roundUp) {
        // Carries through trailing nines. 9.996 to two decimals keeps "999", which turns into
        // "000" and gets a 1 in front: "1000".
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    // The integer length is counted again from the end, since a carry may have added a digit:
    // "1000" with two decimals splits into "10.00".
    const qsizetype integerLength = kept.size() - decimals;
    return decimals > 0 ? kept.left(integerLength) + QLatin1Char('.') + kept.mid(integerLength) : kept;
}

// Expects bare digits, as a sign would be counted as one. In "1234567" commas fall where 6 and 3
// digits remain: "1,234,567".
QString groupThousands(const QString& digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.append(QLatin1Char(','));
        grouped.append(digits.at(i));
    }
    return grouped;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    // An infinity or NaN must leave here: its digit count in roundedDecimalText would be a cast to
    // int of a value that int cannot hold.
    if (!std::isfinite(value))
        return QString::number(value);
    // Literal text is recognised only before the first and after the last placeholder. As '.' and
    // ',' are placeholders, a literal prefix cannot contain them.
    qsizetype first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern.at(first)))
        ++first;
    qsizetype last = pattern.size();
    while (last > first && !isPlaceholder(pattern.at(last - 1)))
        --last;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last);
    const QString body = pattern.mid(first, last - first);

    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString integerPattern = point < 0 ? body : body.left(point);
    const QString fractionPattern = point < 0 ? QString() : body.mid(point + 1);
    const bool grouping = integerPattern.contains(QLatin1Char(','));
    const int minimumIntegerDigits = static_cast<int>(integerPattern.count(QLatin1Char('0')));
    const int decimals = static_cast<int>(fractionPattern.count(QLatin1Char('0')) + fractionPattern.count(QLatin1Char('#')));
    const int minimumDecimals = static_cast<int>(fractionPattern.count(QLatin1Char('0')));

    const QString rounded = roundedDecimalText(std::abs(value), decimals);
    const qsizetype roundedPoint = rounded.indexOf(QLatin1Char('.'));
    QString integerDigits = roundedPoint < 0 ? rounded : rounded.left(roundedPoint);
    QString fractionDigits = roundedPoint < 0 ? QString() : rounded.mid(roundedPoint + 1);

    // The integer zero is dropped first and comes back only if the pattern has a '0' there: 0.5
    // reads ".50" in ".00" but "0.50" in "0.00".
    while (integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    while (integerDigits.size() < minimumIntegerDigits)
        integerDigits.prepend(QLatin1Char('0'));
    // Decimals from '#' lose their trailing zeros, those from '0' stay: 1.5 in "0.0##" is rounded
    // to "1.500" and cut to "1.5".
    while (fractionDigits.size() > minimumDecimals && fractionDigits.endsWith(QLatin1Char('0')))
        fractionDigits.chop(1);

    // The sign depends on the rounded digits, so -0.004 in "0.00" reads "0.00" without a minus.
    const bool isZero = std::all_of(rounded.begin(), rounded.end(),
                                    [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    QString text = grouping ? groupThousands(integerDigits) : integerDigits;
    // The point follows the pattern, not the digits: 2 in "0.##" reads "2.".
    if (point >= 0)
        text += QLatin1Char('.') + fractionDigits;
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

// ---- dates ----

namespace {

constexpr std::array<const char*, 12> EnglishMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> EnglishMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
// Starts with Monday because QDate::dayOfWeek counts from 1 for Monday.
constexpr std::array<const char*, 7> EnglishDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> IndonesianMonths = {
    "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Ags", "Sep", "Okt", "Nov", "Des"};
constexpr std::array<const char*, 12> IndonesianMonthNames = {
    "JANUARI", "FEBRUARI", "MARET", "APRIL", "MEI", "JUNI",
    "JULI", "AGUSTUS", "SEPTEMBER", "OKTOBER", "NOVEMBER", "DESEMBER"};

// A month outside the table gives "", which covers the 0 that an invalid QDate reports.
template <std::size_t N>
QString monthFrom(const std::array<const char*, N>& table, int month)
{
    return month >= 1 && month <= static_cast<int>(N) ? QString::fromLatin1(table[month - 1]) : QString();
}

struct DateToken
{
    QString text;     // a run of one pattern letter ("dd", "mmm"), "AM/PM", or a literal
    bool literal = false;
};

// Splits the pattern without regard to letter case. Each character that is not a pattern letter
// becomes a literal token of its own.
QList<DateToken> tokenize(const QString& pattern)
{
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        // Must come before the letter test, or the M's of "AM/PM" would be read as month tokens.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            tokens.append({QStringLiteral("AM/PM"), false});
            i += 5;
            continue;
        }
        const QChar c = pattern.at(i).toLower();
        if (QStringLiteral("dmyhns").contains(c)) {
            qsizetype end = i;
            while (end < pattern.size() && pattern.at(end).toLower() == c)
                ++end;
            tokens.append({pattern.mid(i, end - i).toLower(), false});
            i = end;
        } else {
            tokens.append({QString(pattern.at(i)), true});
            ++i;
        }
    }
    return tokens;
}

// The tokens of each pattern as first split: the program formats times with a handful of fixed
// patterns, many times a sale.
const QList<DateToken>& tokensOf(const QString& pattern)
{
    // Bounds the memory when patterns vary: the 65th distinct one empties the table before it is
    // stored.
    constexpr qsizetype kPatternsKept = 64;
    // One table per thread, so no lock is needed. The returned reference holds only until the next
    // call on that thread, which may insert or clear.
    thread_local QHash<QString, QList<DateToken>> kept;
    const auto found = kept.constFind(pattern);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= kPatternsKept)
        kept.clear();
    return *kept.insert(pattern, tokenize(pattern));
}

// Decides by the nearest non-literal token on each side, first the one before, then the one after.
// In "yyyy-mm-dd hh:mm:ss" the first "mm" lies between "yyyy" and "dd" and is the month; the
// second follows "hh" and is the minutes.
bool meansMinutes(const QList<DateToken>& tokens, qsizetype index)
{
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (tokens.at(i).literal)
            continue;
        if (tokens.at(i).text.startsWith(QLatin1Char('h')))
            return true;
        break;
    }
    for (qsizetype i = index + 1; i < tokens.size(); ++i) {
        if (tokens.at(i).literal)
            continue;
        return tokens.at(i).text.startsWith(QLatin1Char('s'));
    }
    return false;
}

QString twoDigits(int value)
{
    // Values outside 0..99, such as the -1 an invalid QTime reports, would not map to two digit
    // characters.
    if (value < 0 || value > 99)
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    const QChar digits[] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
    return QString(digits, 2);
}

} // namespace

QString formatDateTime(const QDateTime& moment, const QString& pattern)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Takes its own list object, which shares the data, so it does not depend on the kept entry
    // staying in place.
    const QList<DateToken> tokens = tokensOf(pattern);
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const DateToken& token = tokens.at(i);
        if (token.literal) {
            text += token.text;
            continue;
        }
        const QString& t = token.text;
        // On the twelve-hour clock 0 and 12 both read 12, and 13 reads 1.
        const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
        // The order of the branches matters: exact "d" and "dd" come before the weekday branch
        // that takes longer runs, and the minutes test comes before the month branches for "m" and
        // "mm".
        if (t == QLatin1String("AM/PM"))
            text += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        else if (t == QLatin1String("d"))
            text += QString::number(date.day());
        else if (t == QLatin1String("dd"))
            text += twoDigits(date.day());
        else if (t.startsWith(QLatin1Char('d')))
            text += QString::fromLatin1(EnglishDays[std::clamp(date.dayOfWeek(), 1, 7) - 1]);
        else if (t.startsWith(QLatin1Char('m')) && t.size() <= 2 && meansMinutes(tokens, i))
            text += t.size() == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        else if (t == QLatin1String("m"))
            text += QString::number(date.month());
        else if (t == QLatin1String("mm"))
            text += twoDigits(date.month());
        else if (t == QLatin1String("mmm"))
            text += englishMonthAbbreviation(date.month());
        else if (t.startsWith(QLatin1String("mmmm")))
            text += monthFrom(EnglishMonthNames, date.month());
        else if (t.startsWith(QLatin1Char('y')))
            text += t.size() <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
        else if (t.startsWith(QLatin1Char('h')))
            text += t.size() == 1 ? QString::number(hour) : twoDigits(hour);
        else if (t.startsWith(QLatin1Char('n')))
            text += t.size() == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        else if (t.startsWith(QLatin1Char('s')))
            text += t.size() == 1 ? QString::number(time.second()) : twoDigits(time.second());
    }
    return text;
}

QString englishMonthAbbreviation(int month)
{
    return monthFrom(EnglishMonths, month);
}

QString indonesianMonthAbbreviation(int month)
{
    return monthFrom(IndonesianMonths, month);
}

QString indonesianMonthName(int month)
{
    return monthFrom(IndonesianMonthNames, month);
}

// ---- cut-safe substrings ----

QString leftText(const QString& text, qsizetype count)
{
    // QString::left returns the whole text for a negative count, so that case is caught first;
    // rightText does the same for right.
    return count <= 0 ? QString() : text.left(count);
}

QString rightText(const QString& text, qsizetype count)
{
    return count <= 0 ? QString() : text.right(count);
}

// midText("ABCDE", 2, 3) is "BCD". A start below 1 does not shorten the count: midText("ABC", -1,
// 2) is "AB".
QString midText(const QString& text, qsizetype start, qsizetype count)
{
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= text.size() || count == 0)
        return QString();
    return count < 0 ? text.mid(from) : text.mid(from, count);
}

// ---- ANSI ----

QByteArray toAnsi(const QString& text)
{
    return Windows1252::encode(text);
}

QString fromAnsi(const QByteArray& bytes)
{
    return Windows1252::decode(bytes);
}

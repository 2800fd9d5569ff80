/*
 * Turns stored date and amount texts into their display form, appending to the caller's string.
 * The append functions test the text for the expected shape first and pass one that does not fit
 * through unchanged; the functions that return a QString wrap them. An amount takes the cheapest
 * route that fits: plain digits, then trimmed digits with a sign or leading zeros, then a
 * conversion to a double.
 */
#include "core/ListFormats.h"

#include "core/TextNumbers.h"

#include <QDate>
#include <QVarLengthArray>

#include <array>
#include <cmath>


namespace {

// Does no bounds check, so the caller must have checked the length. isDigit also accepts decimal
// digits outside ASCII, which is why numberAt has a second branch.
bool digitsAt(QStringView text, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (!text.at(i).isDigit())
            return false;
    }
    return true;
}

// Only for characters that digitsAt accepted.
int numberAt(QStringView text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        value = value * 10 + (c < 0x80 ? c - u'0' : QChar(c).digitValue());
    }
    return value;
}

bool isStoredDate(QStringView text)
{
    // The length comes first because the tests below read fixed positions.
    if (text.size() != 10 && text.size() != 19)
        return false;
    if (!digitsAt(text, 0, 4) || text.at(4) != QLatin1Char('-') || !digitsAt(text, 5, 2)
        || text.at(7) != QLatin1Char('-') || !digitsAt(text, 8, 2))
        return false;
    // Refuses days such as 2023-02-30 and guarantees a month of 1 to 12, which appendListDate uses
    // as a table index.
    if (!QDate::isValid(numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2)))
        return false;
    if (text.size() == 10)
        return true;
    return text.at(10) == QLatin1Char(' ') && digitsAt(text, 11, 2) && text.at(13) == QLatin1Char(':')
        && digitsAt(text, 14, 2) && text.at(16) == QLatin1Char(':') && digitsAt(text, 17, 2)
        && numberAt(text, 11, 2) < 24 && numberAt(text, 14, 2) < 60 && numberAt(text, 17, 2) < 60;
}

} // namespace

void appendListDate(QString& out, QStringView stored)
{
    if (!isStoredDate(stored)) {
        out.append(stored);
        return;
    }
    static const std::array<QString, 12> months = [] {
        std::array<QString, 12> names;
        for (int m = 1; m <= 12; ++m)
            names[size_t(m - 1)] = englishMonthAbbreviation(m);
        return names;
    }();
    const QString& month = months[size_t(numberAt(stored, 5, 2) - 1)];
    static constexpr char16_t kMidnight[] = u" 00:00:00";
    // mid(10) keeps the blank before the time, matching kMidnight: "2024-03-05" becomes
    // "Mar/05/2024 00:00:00".
    const QStringView time = stored.size() == 19 ? stored.mid(10) : QStringView(kMidnight);
    // One append of the whole text: the list formats tens of thousands of dates in one fill.
    QVarLengthArray<char16_t, 32> shown;
    shown.append(reinterpret_cast<const char16_t*>(month.constData()), month.size());
    shown.append(u'/');
    shown.append(stored.utf16() + 8, 2);
    shown.append(u'/');
    shown.append(stored.utf16(), 4);
    shown.append(time.utf16(), time.size());
    out.append(QStringView(shown.constData(), shown.size()));
}

QString formatListDate(const QString& stored)
{
    QString shown;
    appendListDate(shown, stored);
    // A null text gives a null result, whatever appending an empty view leaves in shown.
    return stored.isNull() && shown.isEmpty() ? QString() : shown;
}

namespace {

// "1234567" as "1,234,567".
void appendGroupedDigits(QString& out, QStringView digits, bool negative)
{
    // At most 15 digits (isPlainWholeNumber), 4 separators and the sign.
    char16_t shown[24];
    int length = 0;
    if (negative)
        shown[length++] = u'-';
    // The size of the first group: 7 digits give 1, so commas go before indexes 1 and 4; 6 digits
    // give 3, so one goes before index 3.
    const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0)
            shown[length++] = u',';
        shown[length++] = digits.at(i).unicode();
    }
    out.append(QStringView(shown, length));
}

// A whole number of plain digits, the common case, without a conversion to a double.
bool isPlainWholeNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

void appendAmount(QString& out, QStringView stored)
{
    // A longer text with a leading zero needs stripping and takes the route below; a lone "0" is
    // fine here.
    if (isPlainWholeNumber(stored) && (stored.size() == 1 || stored.front() != QLatin1Char('0'))) {
        appendGroupedDigits(out, stored, false);
        return;
    }
    const QStringView text = stored.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    QStringView digits = negative ? text.mid(1) : text;
    if (isPlainWholeNumber(digits)) {
        // "007" becomes "7", while "000" keeps its last zero.
        while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
            digits = digits.mid(1);
        // "-0" loses its sign and shows as "0".
        appendGroupedDigits(out, digits, negative && digits != u"0");
        return;
    }
    bool ok = false;
    // Reached by decimals, exponents and more than 15 digits. Texts such as "inf" convert
    // successfully, hence the isfinite test.
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) { // shown as stored, like any amount that is no number
        out.append(stored);
        return;
    }
    out.append(formatNumber(value, QStringLiteral("##,##0")));
}

// Compares the exact text: "00" or " 0" is still shown as the amount 0.
bool depositAfterUnreported(QStringView stored)
{
    return stored == u"0";
}

void appendDepositAfter(QString& out, QStringView stored)
{
    if (!depositAfterUnreported(stored))
        appendAmount(out, stored);
}

QString depositAfterText(const QString& stored)
{
    QString shown;
    appendDepositAfter(shown, stored);
    return shown;
}

QString amountText(const QString& stored)
{
    QString shown;
    appendAmount(shown, stored);
    return shown;
}

#include "ListFormats.h"

#include "TextNumbers.h"

#include <QDate>


namespace {

bool digitsAt(QStringView text, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (!text.at(i).isDigit())
            return false;
    }
    return true;
}

int numberAt(QStringView text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + text.at(i).digitValue();
    return value;
}

bool isStoredDate(QStringView text)
{
    if (text.size() != 10 && text.size() != 19)
        return false;
    if (!digitsAt(text, 0, 4) || text.at(4) != QLatin1Char('-') || !digitsAt(text, 5, 2)
        || text.at(7) != QLatin1Char('-') || !digitsAt(text, 8, 2))
        return false;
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
    out.append(englishMonthAbbreviation(numberAt(stored, 5, 2)));
    out.append(QLatin1Char('/'));
    out.append(stored.mid(8, 2));
    out.append(QLatin1Char('/'));
    out.append(stored.left(4));
    if (stored.size() == 19)
        out.append(stored.mid(10));
    else
        out.append(QLatin1String(" 00:00:00"));
}

QString formatListDate(const QString& stored)
{
    QString shown;
    appendListDate(shown, stored);
    return stored.isNull() && shown.isEmpty() ? QString() : shown;
}

namespace {

// "1234567" as "1,234,567".
void appendGroupedDigits(QString& out, QStringView digits, bool negative)
{
    if (negative)
        out.append(QLatin1Char('-'));
    const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.left(lead));
    for (qsizetype i = lead; i < digits.size(); i += 3) {
        out.append(QLatin1Char(','));
        out.append(digits.mid(i, 3));
    }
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
    const QStringView text = stored.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    QStringView digits = negative ? text.mid(1) : text;
    if (isPlainWholeNumber(digits)) {
        while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
            digits = digits.mid(1);
        appendGroupedDigits(out, digits, negative && digits != u"0");
        return;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        out.append(stored);
        return;
    }
    out.append(formatNumber(value, QStringLiteral("##,##0")));
}

QString amountText(const QString& stored)
{
    QString shown;
    appendAmount(shown, stored);
    return shown;
}

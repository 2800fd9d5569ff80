/*
 * Builds the small texts receipts share: trace line, amounts, lone numbers and dates.
 */
#include "receipts/ReceiptTexts.h"

#include "core/KavraError.h"
#include "core/TextNumbers.h"

#include <QStringList>

QString traceLine(const QString& traceNo, const QString& terminalId, const QString& date, const QString& time,
                  const QString& lastField)
{
    // An empty field keeps its slash, so the positions of the other fields do not shift.
    return QStringList{traceNo, terminalId, date, time, lastField}.join(QLatin1Char('/'));
}

QString formatAmount(double value, const QString& pattern)
{
    return formatNumber(value, pattern);
}

QString formatAmountText(const QString& value, const QString& pattern)
{
    double number = 0;
    try {
        number = convertToDouble(value);
    } catch (const KavraError&) {
        return value;
    }
    return formatNumber(number, pattern);
}

double amountFromText(const QString& text)
{
    // Commas go first because they are group marks here: "1,250" is read as 1250.
    return numericValue(QString(text).remove(QLatin1Char(',')));
}

QString numberAloneText(double value)
{
    return signedText(value) + QLatin1Char(' ');
}

QString numberAloneText(qint64 value)
{
    return signedText(value) + QLatin1Char(' ');
}

QString formatReceiptDate(const QDateTime& moment, const QString& pattern)
{
    // The month name is put in by joining the pieces around "mmm": "dd-mmm-yy" splits into "dd-"
    // and "-yy", so 5 May 2024 becomes "05-Mei-24". A pattern without "mmm" stays one piece and
    // gets no name.
    const QStringList parts = pattern.split(QStringLiteral("mmm"));
    QStringList formatted;
    for (const QString& part : parts)
        formatted.append(part.isEmpty() ? QString() : formatDateTime(moment, part));
    return formatted.join(indonesianMonthAbbreviation(moment.date().month()));
}

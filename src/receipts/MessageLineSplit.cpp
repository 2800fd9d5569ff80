/*
 * Splits a biller message at its family's separator into a fixed table of lines and works out how
 * many to print. messageFamilyOf picks the family from the product code, splitMessageLines cuts
 * the text by that family's rule, and header() and bodyLines() read the finished split. For
 * PgnNpln, "02HEAD|A|B|" gives three segments, the header "HEAD", a line count of 2 and the body
 * lines A and B.
 */
#include "receipts/MessageLineSplit.h"

#include "core/KavraError.h"
#include "core/TextNumbers.h"

namespace {

struct FamilyRule
{
    int prefixLength;
    QChar separator;
    int headerStart;
};

FamilyRule ruleOf(MessageFamily family)
{
    switch (family) {
    case MessageFamily::TelWomOto:
        return {4, QLatin1Char('|'), 5};
    case MessageFamily::PgnNpln:
        return {2, QLatin1Char('|'), 3};
    case MessageFamily::Adr:
        return {2, QLatin1Char(';'), 3};
    case MessageFamily::Suf:
        break;
    }
    return {0, QLatin1Char(';'), 5};
}

KavraError subscriptOutOfRange()
{
    return KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral("splitMessageLines"));
}

} // namespace

MessageFamily messageFamilyOf(const QString& productCode)
{
    if (productCode == QLatin1String("TEL") || productCode == QLatin1String("WOM") || productCode == QLatin1String("OTO"))
        return MessageFamily::TelWomOto;
    if (productCode == QLatin1String("PGN") || productCode == QLatin1String("DEV") || productCode == QLatin1String("NPLN"))
        return MessageFamily::PgnNpln;
    if (productCode == QLatin1String("ADR"))
        return MessageFamily::Adr;
    if (productCode == QLatin1String("SUF"))
        return MessageFamily::Suf;
    throw KavraError(KavraError::InvalidProcedureCall, QStringLiteral("No message receipt for product %1").arg(productCode),
                     QStringLiteral("messageFamilyOf"));
}

QString MessageLineSplit::header() const
{
    return midText(lines[0], headerStart);
}

QStringList MessageLineSplit::bodyLines() const
{
    QStringList body;
    // The prefix count is not compared with the segments found: a count of 4 over two body
    // segments adds two empty lines, and a negative count adds none.
    for (int i = 1; i <= lineCount && i < MessageLineLimit; ++i)
        body.append(lines[size_t(i)]);
    return body;
}

MessageLineSplit splitMessageLines(const QString& original, MessageFamily family)
{
    const FamilyRule rule = ruleOf(family);
    // A segment is stored only when its separator is met, so without the added ";" the last line
    // would be dropped.
    const QString text = rule.separator == QLatin1Char(';') ? original + QLatin1Char(';') : original;
    if (text.size() > MessageTextLimit)
        throw subscriptOutOfRange();

    MessageLineSplit split;
    split.headerStart = rule.headerStart;
    qsizetype segmentStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != rule.separator)
            continue;
        // Tested before the store, so a 27th segment throws instead of writing past the table.
        if (split.segmentCount >= MessageLineLimit)
            throw subscriptOutOfRange();
        const QString segment = text.mid(segmentStart, i - segmentStart);
        split.lines[size_t(split.segmentCount++)] = segment;
        split.joinedLines += segment + QStringLiteral("\r\n\r\n");
        segmentStart = i + 1;
    }
    if (rule.prefixLength > 0) {
        split.lineCount = roundToInt32(roundHalfEven(numericValue(text.left(rule.prefixLength))));
        split.message = midText(original, rule.prefixLength + 1);
    } else {
        // Segment 0 is the header: "HEAD;A;B" gains a ";", splits into three segments and counts 2
        // body lines.
        split.lineCount = qMax(0, split.segmentCount - 1);
        split.message = original;
    }
    return split;
}

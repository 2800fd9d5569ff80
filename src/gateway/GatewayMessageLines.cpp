#include "GatewayMessageLines.h"

#include "KavraError.h"
#include "SharedRecords.h"

namespace {

KavraError subscriptOutOfRange()
{
    return KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral("GatewayMessageLines"));
}

} // namespace

GatewayMessageLines& GatewayMessageLines::instance()
{
    return SharedRecords::instanceOf<GatewayMessageLines>();
}

void GatewayMessageLines::reset()
{
    instance() = GatewayMessageLines{};
}

QString GatewayMessageLines::withGraveAccents(const QString& text)
{
    QString clean = text;
    return clean.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// Every split starts from empty lines, so no line of an earlier answer is read as this one's.
void GatewayMessageLines::clearLines()
{
    messageLines.fill(QString());
}

void GatewayMessageLines::keepLine(int index, const QString& line)
{
    if (index >= maxLines)
        throw subscriptOutOfRange();
    messageLines[static_cast<size_t>(index)] = line;
}

void GatewayMessageLines::splitKolektifPln(const QString& responseData)
{
    clearLines();
    const QString s = responseData.mid(2);
    int lineIndex = 0;
    qsizetype previousBar = -1;
    for (qsizetype i = 4; i < s.size(); ++i) {
        if (i + 2 >= maxTextChars)
            throw subscriptOutOfRange();
        if (s.at(i) != QLatin1Char('|'))
            continue;
        const QString line = lineIndex == 0 ? s.left(i) : s.mid(previousBar + 1, i - previousBar - 1).trimmed();
        keepLine(lineIndex++, line);
        previousBar = i;
    }
}

void GatewayMessageLines::takeLineValues()
{
    lineValues.clear();
    cleanLineValues.clear();
    for (int lineIndex = 0; lineIndex < 6; ++lineIndex) {
        const QString& line = messageLines[static_cast<size_t>(lineIndex)];
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            if (line.at(i) != QLatin1Char(':'))
                continue;
            if (lineValues.size() >= maxValues)
                throw subscriptOutOfRange();
            const QString value = line.mid(i + 1);
            lineValues.append(value);
            cleanLineValues.append(withGraveAccents(value));
        }
    }
}

QString GatewayMessageLines::displaySplit(const QString& text)
{
    clearLines();
    QString joined;
    int lineIndex = 0;
    qsizetype previousBar = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= maxTextChars)
            throw subscriptOutOfRange();
        if (text.at(i) != QLatin1Char('|'))
            continue;
        const QString line = text.mid(previousBar + 1, i - previousBar - 1);
        keepLine(lineIndex++, line);
        joined += line + QStringLiteral("\r\n");
        previousBar = i;
    }
    return joined;
}

QString GatewayMessageLines::cleanValue(int index) const
{
    return index >= 0 && index < cleanLineValues.size() ? cleanLineValues.at(index) : QString();
}

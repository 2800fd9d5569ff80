/*
 * Cuts one gateway text into lines and, when the settings ask for it, pulls the values out of
 * those lines. split clears first, then walks the text once, storing each line as its closing
 * separator is met; takeLineValues runs last because it reads the stored lines. Callers of
 * instance() share one record, so the lines of one split are gone after the next.
 */
#include "gateway/GatewayMessageLines.h"

#include "core/KavraError.h"
#include "core/SharedRecords.h"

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
    // Assigned in place, so references taken from instance() stay valid and see the emptied
    // record.
    instance() = GatewayMessageLines{};
}

const LineSplit LineSplit::postpaidElectricity{2, 4, u'|', false, true, 6};
const LineSplit LineSplit::display{};

QString GatewayMessageLines::withGraveAccents(const QString& text, QStringView characters)
{
    QString clean = text;
    for (QChar& c : clean) {
        if (characters.contains(c))
            c = QLatin1Char('`');
    }
    return clean;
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

QString GatewayMessageLines::split(const QString& text, const LineSplit& settings)
{
    clearLines();
    if (settings.valueLines > 0) {
        lineValues.clear();
        cleanLineValues.clear();
    }
    QString source = text.mid(settings.sourceOffset);
    if (settings.dropLastCharacter)
        source.chop(1);
    if (settings.appendSeparator)
        source += settings.separator;
    QString joined;
    int lineIndex = 0;
    qsizetype previousSeparator = -1;
    for (qsizetype i = settings.firstSeparatorFrom; i < source.size(); ++i) {
        // Adding the offset back gives the position in the whole text, so skipped characters count
        // towards the limit; the test comes before the separator test, so ordinary characters
        // count too.
        if (i + settings.sourceOffset >= maxTextChars)
            throw subscriptOutOfRange();
        if (source.at(i) != settings.separator)
            continue;
        QString line = source.mid(previousSeparator + 1, i - previousSeparator - 1);
        if (lineIndex > 0 && settings.trimLaterLines)
            line = line.trimmed();
        keepLine(lineIndex++, line);
        joined += line + QStringLiteral("\r\n");
        previousSeparator = i;
    }
    takeLineValues(settings);
    return joined;
}

void GatewayMessageLines::takeLineValues(const LineSplit& settings)
{
    for (int lineIndex = 0; lineIndex < settings.valueLines && lineIndex < maxLines; ++lineIndex) {
        const QString& line = messageLines[static_cast<size_t>(lineIndex)];
        // The scan goes on inside a value already taken: "A:B:C" gives "B:C" and then "C".
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            if (line.at(i) != QLatin1Char(':'))
                continue;
            if (lineValues.size() >= maxValues)
                throw subscriptOutOfRange();
            const QString value = line.mid(i + 1);
            // Both lists grow together, so one index means the same value in each.
            lineValues.append(value);
            cleanLineValues.append(withGraveAccents(value, settings.graveCharacters));
        }
    }
}

QString GatewayMessageLines::cleanValue(int index) const
{
    return index >= 0 && index < cleanLineValues.size() ? cleanLineValues.at(index) : QString();
}

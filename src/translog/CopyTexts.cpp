/*
 * Small text builders for the receipt copies: checked access to the stored gateway message lines,
 * the cut line and the print time.
 */
#include "CopyTexts.h"

#include "Clock.h"
#include "GatewayMessageLines.h"
#include "KavraError.h"
#include "ReceiptTexts.h"
#include "TextNumbers.h"

const QString& storedMessageLine(int index)
{
    const auto& lines = GatewayMessageLines::instance().messageLines;
    if (index < 0 || index >= int(lines.size()))
        throw KavraError(9, QStringLiteral("Subscript out of range"));
    // The reference points into the shared message lines, so a caller that needs the text after
    // they change has to copy it.
    return lines[size_t(index)];
}

QString storedMessageHeader(int start)
{
    return midText(storedMessageLine(0), start);
}

QString cutLine(int before, int after)
{
    // cutLine(3, 2) gives "---potong disini--".
    return QString(before, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(after, QLatin1Char('-'));
}

QString printTimeLine()
{
    return CopyMark::PrintTimeLabel + formatReceiptDate(Clock::currentDateTime(), QStringLiteral("dd-mm-yy hh:mm:ss"));
}

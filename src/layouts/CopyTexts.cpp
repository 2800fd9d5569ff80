/*
 * Supplies the small texts that copy layouts print, read from the shared message lines, the clock,
 * the registry and the current database row. Bad input is reported by throwing, so these helpers
 * are meant to be called inside a LayoutSteps step that can skip the failure.
 * readTraceFieldsOfCurrentRow does this itself and needs the result set already placed on the
 * wanted row.
 */
#include "layouts/CopyTexts.h"

#include "core/ClientRegistry.h"
#include "platform/Clock.h"
#include "gateway/GatewayMessageLines.h"
#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptTexts.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"

const QString& storedMessageLine(int index)
{
    const auto& lines = GatewayMessageLines::instance().messageLines;
    // Checked while still signed, because a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= int(lines.size()))
        throw KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return lines[size_t(index)];
}

QString storedMessageHeader(int start)
{
    return midText(storedMessageLine(0), start);
}

QString cutLine(int before, int after)
{
    return QString(before, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(after, QLatin1Char('-'));
}

QString printTimeLine()
{
    return CopyMark::PrintTimeLabel + formatReceiptDate(Clock::currentDateTime(), QStringLiteral("dd-mm-yy hh:mm:ss"));
}

QDateTime storedMoment(const QString& text)
{
    // Qt reads MM as the month and mm as minutes, unlike the receipt patterns here, which write
    // the month as mm. An impossible date such as "2024-02-30 10:00:00" is rejected as well.
    const QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        throw KavraError::typeMismatch();
    return moment;
}

QString registryTerminalId()
{
    return readRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath(QStringLiteral("TerminalID")),
                             QStringLiteral("TID"));
}

void readTraceFieldsOfCurrentRow(LayoutSteps& run, QString& traceNumber)
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    const ResultSet& rows = SharedDatabase::instance().dbRecordset;
    // Reading and parsing happen inside each step that calls this, so a bad date costs the date
    // and the time but not the terminal id or the log id.
    const auto moment = [&] { return storedMoment(rows.requiredText(QStringLiteral("Tanggal_Transaksi"))); };
    run([&] { footer.footerDate = leftText(formatReceiptDate(moment(), QStringLiteral("dd-mmm-yy")), 10); });
    run([&] { footer.footerTime = rightText(formatReceiptDate(moment(), QStringLiteral("hh:mm:ss")), 10); });
    run([&] { footer.terminalId = registryTerminalId(); });
    run([&] { traceNumber = rows.requiredText(QStringLiteral("LogID")); });
}

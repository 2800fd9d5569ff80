/*
 * Composes a prepaid token receipt as rows of text, tab stops and printer codes, turns them into
 * one block of bytes and sends that block to LPT1. The values come from the shared token record,
 * the gateway's amount to pay and the log row held in the caller's record. Composing also writes
 * the footer date, footer time and terminal id back into that record, because the trace line is
 * built from them. Fields are converted before the port is opened, so a bad number cannot leave
 * half a receipt on paper.
 */
#include "legacy/LegacyTokenLpt.h"

#include "platform/BusyPointer.h"
#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "legacy/LegacyReceiptRecord.h"
#include "legacy/LegacyReprintLayouts.h"
#include "platform/LinePort.h"
#include "layouts/PrepaidCopyTexts.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"

using namespace PrepaidCopyTexts;

namespace {

const QString Title = QStringLiteral("PEMBELIAN LISTRIK PRABAYAR            STRUK PEMBELIAN LISTRIK PRABAYAR");

// The signed text of a stored number field (" 600"); a field that holds no number throws.
QString signedField(const QString& stored)
{
    return signedText(convertToDouble(stored));
}

// The separator carries its own blanks, and a value from signedField may bring another:
// labelled("METERAI", 7, ": ", " 600") gives METERAI, seven blanks, a colon, two blanks and 600.
QString labelled(const char* label, int blanks, const QString& separator, const QString& value)
{
    return QString::fromLatin1(label) + QString(blanks, QLatin1Char(' ')) + separator + value;
}

} // namespace

QList<QList<LineItem>> legacyTokenLptLines(LegacyReceiptRecord& record)
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    // The three trace fields are set first because the trace line further down reads them back
    // from the record. If a later conversion throws, they keep their new values although no
    // receipt comes out.
    const QDateTime moment = storedMoment(record.trxDateTime);
    record.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yyyy"));
    record.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss"));
    record.terminalId = registryTerminalId();

    const QString stampDuty = signedField(token.stampDuty);
    const QString vat = signedField(token.vat);
    const QString kwh = signedField(token.kwh);
    const QString bankFee = adminFeeText(isHundredths(token.adminMinor));
    const QString streetLightTax = lineTaxText(token.streetLightTaxMinor, storedValue(token.streetLightTax));
    const QString instalment = lineInstalmentText(token.instalmentMinor, storedValue(token.instalment));
    const QString paid = formatNumber(GatewayExchange::instance().amountToPay, QStringLiteral("##,##0"));
    const QString meter = labelled("NO METER", 8, QStringLiteral(": "), token.meterNumber);
    const QString name = labelled("NAMA", 9, QStringLiteral(": "), token.customerName);
    const QString tariff =
        labelled("TARIF/DAYA", 3, QStringLiteral(": "), token.tariff + QStringLiteral("/") + token.powerVa + QStringLiteral("VA"));
    const QString ajRef = labelled("AJ REF", 3, QStringLiteral(": "), token.ajRef);
    // The log id goes through signedField too, so one that holds no number stops the whole
    // receipt, not just this line.
    const QString trace = traceLine(signedField(record.logId), record.terminalId, record.footerDate, record.footerTime,
                                    QStringLiteral("ZA-Dodedi"));
    const QString rp = QStringLiteral(": Rp ");
    const QByteArray si = EscP::condensed;

    // Each inner list is one printed line. Column 1 holds the stub, 48 starts the second block and
    // 95 its right-hand amounts; the bank fee moves left to 83 and the instalment right to 143.
    // The title cancels condensed type and turns bold on, and the next line reverses both before
    // the details begin. The three empty lists at the end feed paper past the trace line.
    return {
        {EscP::cancelCondensed, EscP::boldOn, Title},
        {si, EscP::boldOff},
        {si, meter, Tab(48), meter, Tab(83), labelled("ADMIN BANK", 8, QStringLiteral(": "), bankFee)},
        {si, name, Tab(48), name, Tab(95), labelled("METERAI", 3, QStringLiteral(": "), stampDuty)},
        {si, tariff, Tab(48), tariff, Tab(95), labelled("PPn", 2, rp, vat)},
        {si, ajRef, Tab(48), ajRef, Tab(95), labelled("PPj", 7, rp, streetLightTax)},
        {si, labelled("ADMIN BANK", 7, QStringLiteral(": "), bankFee), Tab(143),
         labelled("ANGSURAN", 7, QStringLiteral(": "), instalment)},
        {si, labelled("METERAI", 7, QStringLiteral(": "), stampDuty), Tab(48),
         labelled("RP BAYAR", 5, QStringLiteral(": RP."), paid), Tab(95),
         labelled("RP TOKEN", 2, QStringLiteral(": "), token.powerPurchaseValue)},
        {si, labelled("PPn", 10, rp, vat)},
        {si, labelled("PPJ", 10, rp, streetLightTax)},
        {si, labelled("ANGSURAN", 6, rp, instalment), Tab(48), QStringLiteral("TOKEN : ") + token.tokenNumber},
        {si, labelled("RP TOKEN", 5, rp, token.powerPurchaseValue)},
        {si, labelled("RP BAYAR", 5, rp, paid)},
        {si, labelled("JML KWH", 8, QStringLiteral(":    "), kwh)},
        {si, labelled("TOKEN", 10, QStringLiteral(":"), token.tokenNumber)},
        {si, Tab(90), "TERIMA KASIH"},
        {si, Tab(25), QString(46, QLatin1Char(' ')) + token.infoText},
        {si, Tab(30), QString(46, QLatin1Char(' ')) + QStringLiteral("INFORMASI HUB:") + token.servicePhone},
        {trace, Tab(46), trace},
        {},
        {},
        {},
    };
}

void printStrukPPLNLpt(LegacyReceiptRecord& record)
{
    BusyPointer::Guard busy;
    LinePort& port = LinePort::instance();
    try {
        QByteArray bytes;
        // The column reached by one line is handed to the next, so tab stops are worked out from
        // where the previous line really ended.
        int column = 1;
        for (const QList<LineItem>& line : legacyTokenLptLines(record))
            bytes += LineWriter::statementBytes(line, true, column, &column);
        port.open(QStringLiteral("LPT1"));
        port.write(bytes);
        port.close();
    } catch (const std::exception& error) {
        // This path also runs when composing failed and the port was never opened. The port is
        // closed before the message appears, so it is not held while the operator reads it; what
        // takeJobFailure returns is dropped because the caught error is the one reported.
        port.close();
        port.takeJobFailure();
        reportReceiptNotPrinted(error, QStringLiteral("printStrukPPLNLpt"));
    }
}

/*
 * Empties the shared token record and fills it from the gateway's purchase answer. The cut runs on
 * the answer as received; the quote-free version for the log replaces it only after the cut and
 * the length check succeed. Failures go through failed, which reports them and hands them back to
 * the caller.
 */
#include "mainpayment/PrepaidTokenParse.h"

#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "core/PrepaidTokenRecord.h"

namespace {

// The longest answer text the rewrite takes.
constexpr int MaxAnswerChars = 1000;

// Fills a missing source in the reported copy alone; the returned error stays as it came.
std::optional<KavraError> failed(const KavraError& error)
{
    ErrorRecord record = ErrorRecord::from(error);
    if (record.source.isEmpty())
        record.source = QStringLiteral("parseTokenRecord");
    reportError(record);
    return error;
}

} // namespace

void clearTokenRecord()
{
    // A text field added to the record has to join one of the three lists, or its value carries
    // over into the next purchase.
    PrepaidTokenRecord& r = PrepaidTokenRecord::instance();
    const QString zero = QStringLiteral("0");
    for (QString* text : {&r.meterNumber, &r.idPel, &r.customerName, &r.tariff, &r.powerVa, &r.codeAt70,
                          &r.servicePhone, &r.codeAt90, &r.switchingRef, &r.ajRef, &r.optionDigit, &r.codeAt183,
                          &r.codeAt184, &r.adminMinor, &r.adminValue, &r.stampDutyMinor, &r.vatMinor,
                          &r.streetLightTaxMinor, &r.instalmentMinor, &r.powerPurchaseMinor, &r.powerPurchaseValue,
                          &r.kwhMinor, &r.tokenNumber, &r.infoTextLength, &r.infoText, &r.purchaseFlag})
        text->clear();
    for (QString* whole : {&r.flagAt29, &r.codeAt68, &r.purchaseOptionFlag, &r.purchaseOption1, &r.purchaseOption2})
        *whole = zero;
    for (QString* amount : {&r.stampDuty, &r.vat, &r.streetLightTax, &r.instalment, &r.kwh})
        amount->clear();
}

std::optional<KavraError> parseTokenRecord()
{
    GatewayExchange& exchange = GatewayExchange::instance();
    const QString answer = exchange.paymentAdditionalData;
    if (std::optional<KavraError> failure =
            cutPrepaidTokenRecord(PrepaidTokenRecord::instance(), answer, TokenRecordCut::purchaseAnswer()))
        return failed(*failure);
    // 1000 characters still pass and 1001 fail; by then the record is already filled, but the
    // caller gets an error.
    if (answer.size() > MaxAnswerChars)
        return failed(KavraError(9, QStringLiteral("Subscript out of range"), QStringLiteral("parseTokenRecord")));
    const QString stored = GatewayMessageLines::withGraveAccents(answer, u";'\"");
    QList<QString>& clean = GatewayMessageLines::instance().cleanLineValues;
    // Entry 1 needs a list of at least two: an empty list gets two blank entries, a longer one
    // keeps its other entries.
    while (clean.size() < 2)
        clean.append(QString());
    clean[1] = stored;
    // Done last, so each failure above leaves the received answer unchanged.
    exchange.paymentAdditionalData = stored;
    return std::nullopt;
}

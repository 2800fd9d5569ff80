/*
 * Cuts a fixed-width token text into a record's fields by 1-based position. Small builders make a
 * deferred conversion for a start and a length, and one guarded step runs it, so that a KavraError
 * becomes the returned result instead of leaving the function. The order of the cuts matters: the
 * info text may depend on the length field cut just before it.
 */
#include "core/PrepaidTokenRecord.h"

#include "core/SharedRecords.h"
#include "core/TextNumbers.h"

#include <QRegularExpression>

#include <cmath>
#include <exception>

PrepaidTokenRecord& PrepaidTokenRecord::instance()
{
    return SharedRecords::instanceOf<PrepaidTokenRecord>();
}

void PrepaidTokenRecord::reset()
{
    instance() = PrepaidTokenRecord{};
}

namespace {

QString plainNumberText(double value)
{
    // Whole values below 1e15 print without a decimal point. A fraction is written with ten
    // decimals and loses its trailing zeros: 12.5 goes through "12.5000000000" to "12.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 10).remove(QRegularExpression(QStringLiteral("0+$")));
}

// The length of the info text that positions 291-293 spell (their leading number); a negative
// one fails.
int infoTextLengthOf(const QString& lengthText)
{
    const qint16 length = roundToInt16(numericValue(lengthText));
    if (length < 0)
        throw KavraError(5, QStringLiteral("Invalid procedure call or argument"));
    return length;
}

} // namespace

std::optional<KavraError> cutPrepaidTokenRecord(PrepaidTokenRecord& r, const QString& answer, int infoTextLimit)
{
    // Changes only the info text limit; the other choices stay those of a stored record.
    TokenRecordCut cut;
    cut.infoTextLimit = infoTextLimit;
    return cutPrepaidTokenRecord(r, answer, cut);
}

std::optional<KavraError> cutPrepaidTokenRecord(PrepaidTokenRecord& r, const QString& answer, const TokenRecordCut& cut)
{
    std::optional<KavraError> failure;
    // One field: a failing conversion keeps the field's value; the first failure is kept and, when
    // the cut stops there, no later field is touched.
    const auto field = [&](QString& target, const auto& convert) {
        if (failure && cut.stopAtFirstFailure)
            return;
        try {
            // The assignment happens only after convert returns, so a throw leaves the old value
            // in place.
            target = convert();
        } catch (const KavraError& error) {
            if (!failure)
                failure = error;
        }
    };
    // start and length are copied because they end with this call, before the inner function runs;
    // answer outlives it and is held by reference.
    const auto text = [&](int start, int length) { return [=, &answer] { return midText(answer, start, length); }; };
    const auto number = [&](int start, int length) {
        return [=, &answer] { return plainNumberText(numericValue(midText(answer, start, length))); };
    };
    // Converts the text itself, so an empty field fails. int16OfNumber below goes through
    // numericValue, where an empty field counts as 0 and only the range can fail.
    const auto int16Of = [&](int start, int length) {
        return [=, &answer] { return QString::number(convertToInt16(midText(answer, start, length))); };
    };
    const auto int16OfNumber = [&](int start, int length) {
        return [=, &answer] { return QString::number(roundToInt16(numericValue(midText(answer, start, length)))); };
    };
    // Eleven digits can exceed 32 bits: "99999999999" is above 2147483647 and fails.
    const auto int32OfNumber = [&](int start, int length) {
        return [=, &answer] { return QString::number(roundToInt32(numericValue(midText(answer, start, length)))); };
    };

    field(r.meterNumber, text(5, 11));
    field(r.idPel, text(16, 13));
    field(r.flagAt29, int16Of(29, 1));
    field(r.customerName, text(30, 25));
    field(r.tariff, text(55, 4));
    field(r.powerVa, text(59, 9));
    field(r.codeAt68, int16Of(68, 2));
    field(r.codeAt70, text(70, 5));
    field(r.servicePhone, text(75, 15));
    field(r.codeAt90, text(90, 5));
    field(r.purchaseOptionFlag, int16OfNumber(95, 1));
    field(r.purchaseOption1, int32OfNumber(96, 11));
    field(r.purchaseOption2, int32OfNumber(107, 11));
    field(r.switchingRef, text(118, 32));
    field(r.ajRef, text(150, 32));
    field(r.optionDigit, text(182, 1));
    // Only one of the two fields is written; the other keeps what it held.
    field(cut.positionAt183IsCode ? r.codeAt183 : r.flagAt183, text(183, 1));
    field(r.codeAt184, text(184, 8));
    field(r.adminMinor, text(192, 1));
    field(r.adminValue, text(193, 10));
    field(r.stampDutyMinor, text(203, 1));
    field(r.stampDuty, number(204, 10));
    field(r.vatMinor, text(214, 1));
    field(r.vat, number(215, 10));
    field(r.streetLightTaxMinor, text(225, 1));
    field(r.streetLightTax, number(226, 10));
    field(r.instalmentMinor, text(236, 1));
    field(r.instalment, number(237, 10));
    field(r.powerPurchaseMinor, text(247, 1));
    field(r.powerPurchaseValue, text(248, 12));
    field(r.kwhMinor, text(260, 1));
    field(r.kwh, number(261, 10));
    field(r.tokenNumber, text(271, 20));
    field(r.infoTextLength, text(291, 3));
    field(r.infoText, [&] {
        // Reads the field cut one step earlier: "045" at 291 takes 45 characters, positions 294 to
        // 338. If that cut were moved below, an old length would be used.
        const int length = cut.infoTextLengthFromRecord ? infoTextLengthOf(r.infoTextLength) : cut.infoTextLimit;
        return midText(answer, 294, length);
    });
    return failure;
}

#include "PrepaidTokenRecord.h"

#include "SharedRecords.h"
#include "TextNumbers.h"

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
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 10).remove(QRegularExpression(QStringLiteral("0+$")));
}

// Keeps the field's value when the conversion fails; the first failure is kept in `failure`.
template <typename Convert>
void setConverted(QString& field, Convert convert, std::optional<KavraError>& failure)
{
    try {
        field = convert();
    } catch (const KavraError& error) {
        if (!failure)
            failure = error;
    }
}

} // namespace

std::optional<KavraError> cutPrepaidTokenRecord(PrepaidTokenRecord& r, const QString& answer, int infoTextLimit)
{
    std::optional<KavraError> failure;
    const auto text = [&](int start, int length) { return midText(answer, start, length); };
    const auto number = [&](int start, int length) { return plainNumberText(numericValue(text(start, length))); };
    const auto int16Of = [&](int start, int length) {
        return [=] { return QString::number(convertToInt16(text(start, length))); };
    };
    const auto int16OfNumber = [&](int start, int length) {
        return [=] { return QString::number(roundToInt16(numericValue(text(start, length)))); };
    };
    const auto int32OfNumber = [&](int start, int length) {
        return [=] { return QString::number(roundToInt32(numericValue(text(start, length)))); };
    };

    r.meterNumber = text(5, 11);
    r.idPel = text(16, 13);
    setConverted(r.flagAt29, int16Of(29, 1), failure);
    r.customerName = text(30, 25);
    r.tariff = text(55, 4);
    r.powerVa = text(59, 9);
    setConverted(r.codeAt68, int16Of(68, 2), failure);
    r.codeAt70 = text(70, 5);
    r.servicePhone = text(75, 15);
    r.codeAt90 = text(90, 5);
    setConverted(r.purchaseOptionFlag, int16OfNumber(95, 1), failure);
    setConverted(r.purchaseOption1, int32OfNumber(96, 11), failure);
    setConverted(r.purchaseOption2, int32OfNumber(107, 11), failure);
    r.switchingRef = text(118, 32);
    r.ajRef = text(150, 32);
    r.optionDigit = text(182, 1);
    r.flagAt183 = text(183, 1);
    r.codeAt184 = text(184, 8);
    r.adminMinor = text(192, 1);
    r.adminValue = text(193, 10);
    r.stampDutyMinor = text(203, 1);
    r.stampDuty = number(204, 10);
    r.vatMinor = text(214, 1);
    r.vat = number(215, 10);
    r.streetLightTaxMinor = text(225, 1);
    r.streetLightTax = number(226, 10);
    r.instalmentMinor = text(236, 1);
    r.instalment = number(237, 10);
    r.powerPurchaseMinor = text(247, 1);
    r.powerPurchaseValue = text(248, 12);
    r.kwhMinor = text(260, 1);
    r.kwh = number(261, 10);
    r.tokenNumber = text(271, 20);
    r.infoTextLength = text(291, 3);
    r.infoText = text(294, infoTextLimit);
    return failure;
}

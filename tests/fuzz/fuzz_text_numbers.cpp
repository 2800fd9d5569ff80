// Stored and typed texts read as numbers, amounts and dates, and numbers written in patterns.
#include "FuzzInput.h"
#include "core/ListFormats.h"
#include "core/TextNumbers.h"

#include <cstring>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QString text = fuzzText(data, size);
    amountText(text);
    formatListDate(text);
    // A text that is no number is a typed error, which the caller's handler meets.
    const auto tolerate = [](auto convert) {
        try {
            convert();
        } catch (const std::exception&) {
        }
    };
    double value = numericValue(text);
    tolerate([&] { value = convertToDouble(text); });
    tolerate([&] { convertToInt16(text); });
    tolerate([&] { convertToInt32(text); });
    tolerate([&] { convertToBoolean(text); });
    formatNumber(value, QStringLiteral("##,##0"));
    formatNumber(value, QStringLiteral("#,##0.00"));
    signedText(value);
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw); // every bit pattern, NaN and infinity included
        formatNumber(raw, QStringLiteral("###,##0"));
        formatNumber(raw, QStringLiteral(".00"));
        signedText(raw);
    }
    leftText(text, static_cast<qsizetype>(size % 7) - 2);
    midText(text, static_cast<qsizetype>(size % 5) - 1, static_cast<qsizetype>(size % 3) - 1);
    fromAnsi(fuzzBytes(data, size));
    return 0;
}

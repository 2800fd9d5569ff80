#pragma once

#include "core/KavraError.h"

#include <QString>

#include <optional>

// The prepaid electricity token record, cut field by field from a fixed-width text (a purchase
// answer's AdditionalData or a logged purchase's stored record). All fields are texts as cut;
// readers that need a number take numericValue. clearStrukData empties the receipt fields.
struct PrepaidTokenRecord
{
    QString meterNumber;
    QString idPel;
    QString flagAt29;
    QString customerName;
    QString tariff;
    QString powerVa;
    QString codeAt68;
    QString codeAt70;
    QString servicePhone;
    QString codeAt90;
    QString purchaseOptionFlag;
    QString purchaseOption1;
    QString purchaseOption2;
    QString switchingRef;
    QString ajRef;
    QString optionDigit;
    QString codeAt183;
    QString flagAt183;
    QString codeAt184;
    QString adminMinor;
    QString adminValue;
    QString bankFeeMinor;
    QString bankFeeValue;
    QString stampDutyMinor;
    QString stampDuty;
    QString vatMinor;
    QString vat;
    QString streetLightTaxMinor;
    QString streetLightTax;
    QString instalmentMinor;
    QString instalment;
    QString powerPurchaseMinor;
    QString powerPurchaseValue;
    QString kwhMinor;
    QString kwh;
    QString tokenNumber;
    QString infoTextLength;
    QString infoText;
    QString infoLine;
    QString purchaseFlag;   // "P" purchase, "A" advice, "" otherwise
    qint16 pendingCount = 0;

    static PrepaidTokenRecord& instance();
    static void reset();
};

// How a text is cut into the record. The stored record of a logged purchase (the default) takes at
// most 200 characters of info text, keeps position 183 in `flagAt183` and goes on past a failing
// field. The purchase answer takes as many characters of info text as the leading number at
// positions 291-293 spells, keeps position 183 in `codeAt183` and stops at the first failing field
// (the later fields keep what they held, empty after clearTokenRecord).
struct TokenRecordCut
{
    int infoTextLimit = 200;
    bool infoTextLengthFromRecord = false; // a negative length fails the cut
    bool positionAt183IsCode = false;
    bool stopAtFirstFailure = false;

    static TokenRecordCut purchaseAnswer()
    {
        return TokenRecordCut{0, true, true, true};
    }
};

// Cuts the fields of a prepaid electricity purchase answer (the fixed-width text, 1-based
// positions) into the record, in the order of the record's layout: texts as they stand, numbers as
// their plain decimal text, digits as one character. A field whose conversion fails (an integer
// field that is empty, no number or out of its range) keeps the value it had; a text shorter than a
// field gives a shorter or empty text and a number field 0. The info text is taken from position
// 294 as `cut` says. The result is the first failing conversion (no number at 29 or 68, an option
// amount at 96 or 107 beyond 32 bits, a negative info-text length), for a reader that must not use
// a record cut only in part; nothing when every field was cut.
std::optional<KavraError> cutPrepaidTokenRecord(PrepaidTokenRecord& record, const QString& answer,
                                                const TokenRecordCut& cut);
std::optional<KavraError> cutPrepaidTokenRecord(PrepaidTokenRecord& record, const QString& answer,
                                                int infoTextLimit = 200);

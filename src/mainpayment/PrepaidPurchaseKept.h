#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct UnknownOutcomeRow;

// What a prepaid electricity purchase sent that its log row does not hold (tblPrepaidPurchase of
// DB\Kavradb.db): the inquiry's record and the option digit of its RefAdditionalData. The advice
// that settles the purchase when its outcome is unknown repeats them, with the meter and amount of
// the purchase's log row, whatever the panel shows by then.
struct KeptPrepaidPurchase
{
    QString inquiryRecord;
    QString optionDigit;

    bool operator==(const KeptPrepaidPurchase&) const = default;
};

// Written in the transaction of the purchase's log row on the open shared connection, keyed as that
// row is (trace number, request time, meter); a row left by an earlier purchase of the same keys is
// replaced. Failures rise: the log row is not written and the purchase is not sent then.
void keepPrepaidPurchase(const QString& logId, const QString& requestTime, const QString& meter,
    const KeptPrepaidPurchase& kept);

// What was kept for a log row; nothing for a row written before purchases kept it. Failures rise.
std::optional<KeptPrepaidPurchase> keptPrepaidPurchase(const UnknownOutcomeRow& row);

// The meters of the kept purchases whose inquiry's record names this IDPEL (its 13 characters from
// the 16th, blanks aside). Failures rise.
QStringList keptMetersOfIdPel(const QString& idPel);

/*
 * Turns a postpaid inquiry answer into a filled bill and the text shown for it. cutAdditionalData
 * writes the shared PlnPostpaidBill and hands back the total and the period list, which the bill
 * does not hold. The fee, padding and text functions work on the values passed to them and touch
 * no shared state. inquiryText only joins its values, so the padding must be worked out before it
 * is called.
 */
#include "gateway/PlnInquiryAnswer.h"

#include "core/KavraError.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/TextNumbers.h"

#include <QStringList>

namespace PlnInquiryAnswer {

namespace {

constexpr int monthBlockStart = 173;
constexpr int monthBlockLength = 112;

QString plainNumberText(double value)
{
    // The 'f' format avoids an exponent, so the length of the text can stand for the digit count
    // of large amounts too.
    return QString::number(value, 'f', 0);
}

void cutMonth(PlnPostpaidBill& bill, const QString& data, int k, QString& periodList)
{
    // Month blocks follow one another: month 1 starts at 173, month 2 at 285 and month 4 at 509.
    const int start = monthBlockStart + monthBlockLength * (k - 1);
    const auto at = [&](int offset, int length) { return midText(data, start + offset, length); };
    // Stops month 5 before it writes past the arrays; months 1 to 4 are already stored by then.
    if (k > PlnPostpaidBill::maxMonths)
        throw KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral("parsePlnInquiryKolektif"));
    const QString period = at(0, 6);
    const auto m = static_cast<size_t>(k);
    bill.billPeriod[m] = convertToInt32(period);
    // Swaps year and month: "202405" is added as "0524".
    periodList += midText(period, 5, 2) + midText(period, 3, 2);
    if (bill.billCount > 1)
        periodList += QLatin1Char(',');
    bill.monthBill[m] = numericValue(at(22, 12));
    bill.monthNonSubsidy[m] = roundToInt32(numericValue(at(35, 10)));
    bill.monthPenalty[m] = numericValue(at(55, 9));
    bill.meterFrom[m] = at(64, 8);
    bill.meterTo[m] = at(72, 8);
    bill.monthTotal[m] = bill.monthBill[m] + bill.monthPenalty[m];
}

} // namespace

Cut cutAdditionalData(const QString& data)
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // Without this, months of a longer earlier bill would stay and be counted by penaltySum.
    bill.clearBill();
    Cut cut;
    bill.billCount = numericValue(midText(data, 18, 1));
    bill.outstandingMonths = roundToInt16(numericValue(midText(data, 19, 2)));
    bill.customerName = midText(data, 85, 30);
    bill.serviceInfo = midText(data, 120, 15);
    bill.tariff = midText(data, 135, 4);
    bill.power = midText(data, 139, 9);
    bill.tariffPower = (bill.tariff + QLatin1Char('/') + bill.power).trimmed();
    cut.billTotal = numericValue(midText(data, 157, 12));
    // billCount must be set by now, since cutMonth reads it to decide on the comma. A count of 0
    // cuts no month and leaves the period list empty.
    for (int k = 1; k <= bill.billCount; ++k)
        cutMonth(bill, data, k, cut.periodList);
    return cut;
}

double feeTotalOf(const QString& feeValue, int width)
{
    // "Rp. 12500" yields " 12500" from character 4, which the second trim reduces to "12500".
    return roundHalfEven(numericValue(midText(feeValue.trimmed(), 4, width).trimmed()));
}

qint32 feePerBill(double feeTotal, double billCount)
{
    if (billCount == 0)
        throw KavraError(KavraError::DivisionByZero, QStringLiteral("Division by zero"), QStringLiteral("parsePlnInquiryKolektif"));
    return roundToInt32(feeTotal / billCount);
}

QString adminPadding(double billTotal, double feeTotal)
{
    static const QList<PaddingRow> rows = {{4, 0, 3}, {5, 0, 4}, {6, 4, 5}, {7, 6, 7}, {8, 8, 8}, {9, 9, 9}, {10, 10, 11},
        {11, 10, 12}, {12, 10, 13}};
    // For a bill of 150000 and a fee of 12500 the row {6, 4, 5} gives 4 blanks. In inquiryText
    // both amounts then end 15 characters after "Rp.": 8 blanks and "150,000", or 5 + 4 blanks and
    // "12,500". Totals outside 4 to 12 digits get no padding.
    return adminPadding(billTotal, feeTotal, rows).value_or(QString());
}

std::optional<QString> adminPadding(double billTotal, double feeTotal, const QList<PaddingRow>& rows)
{
    const int totalDigits = static_cast<int>(plainNumberText(billTotal).size());
    const bool fiveCharacterFee = plainNumberText(feeTotal).size() == 5;
    for (const PaddingRow& row : rows) {
        if (row.digits == totalDigits)
            return QString(fiveCharacterFee ? row.withFiveCharacterFee : row.otherwise, QLatin1Char(' '));
    }
    return std::nullopt;
}

QString inquiryText(const InquiryTextValues& v)
{
    const QString dashes(43, QLatin1Char('-'));
    const QString pattern = QStringLiteral("##,##0");
    return QStringList{
        v.firstLine,
        QStringLiteral("Date       : ") + v.now,
        QStringLiteral("Trace No   : ") + QString::number(v.traceNo),
        QStringLiteral("IDPEL      : ") + v.payee,
        dashes,
        v.nameLabel + QStringLiteral(": ") + v.name.trimmed(),
        QStringLiteral("BL/TH      : ") + v.periodList,
        QStringLiteral("TAGIHAN    : Rp.        ") + formatNumber(v.billTotal, pattern),
        dashes,
        QStringLiteral("ADMIN BANK : Rp.     ") + v.adminPadding + formatNumber(v.feeTotal, pattern),
        QStringLiteral("TOTAL      : Rp.        ") + formatNumber(v.amountToPay, pattern),
    }.join(QStringLiteral("\r\n"));
}

} // namespace PlnInquiryAnswer

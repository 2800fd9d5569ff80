#pragma once

#include <QList>
#include <QString>

#include <optional>

// The postpaid electricity inquiry answer: AdditionalData cut into PlnPostpaidBill, the bank fee
// taken from the display values, the alignment blanks and the inquiry text of the response window.
namespace PlnInquiryAnswer {

struct Cut
{
    double billTotal = 0; // positions 157-168, all months
    QString periodList;   // "0524" for one month, "0424,0524," for two
};

// Cuts AdditionalData into PlnPostpaidBill (cleared first). Fails (KavraError) on a month count
// above 4 after filling the first four, and on a period that is no number.
Cut cutAdditionalData(const QString& additionalData);

// The fee of all months: the `width` characters after the first three of the trimmed display
// value (characters 4 to 9 by default), trimmed, as a number, rounded.
double feeTotalOf(const QString& feeValue, int width = 6);
// The fee per bill: the fee of all months over the month count, halves to the even number.
// A month count of 0 fails (division by zero).
qint32 feePerBill(double feeTotal, double billCount);

// The blanks in front of the fee so that the amounts line up, by the digit counts of the bill
// total and of the fee of all months.
QString adminPadding(double billTotal, double feeTotal);

// A row of a padding table: the bill total's digit count, the blanks when the fee of all months
// has five digits, the blanks otherwise.
struct PaddingRow
{
    int digits;
    int withFiveCharacterFee;
    int otherwise;
};
// The blanks of a window's own table; none when no row has the bill total's digit count.
std::optional<QString> adminPadding(double billTotal, double feeTotal, const QList<PaddingRow>& rows);

struct InquiryTextValues
{
    QString firstLine; // message line 0
    QString nameLabel = QStringLiteral("Nama       "); // the gas text's labelled variant: "NAMA       "
    QString now;       // the current date and time, already written
    qint16 traceNo = 0;
    QString payee;
    QString name;
    QString periodList;
    double billTotal = 0;
    QString adminPadding;
    double feeTotal = 0;
    double amountToPay = 0;
};
// The eleven lines of the response window, CR LF between them.
QString inquiryText(const InquiryTextValues& values);

} // namespace PlnInquiryAnswer

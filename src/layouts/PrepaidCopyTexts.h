#pragma once

#include <QString>

class PageSurface;

// The texts of the prepaid electricity token copies (page, wide and narrow line printer), from
// PrepaidTokenRecord, GatewayExchange and the trace-line fields. An amount whose minor-unit digit
// is "2" is a count of hundredths; its form with two decimals is built from its digits, so it never
// depends on the machine's locale. Values below 100 hundredths show their 0 before the point
// ("0.50", "0.05").
namespace PrepaidCopyTexts {

bool isHundredths(const QString& minorDigit); // the digit is "2"

// The value's whole part grouped ("##,##0" or ungrouped), ".", its last two digits: 150000 gives
// "1,500.00". `keepSignBlank` puts the blank of the value's signed text in front (" 32.50").
QString hundredthsText(double hundredths, bool grouped = true, bool keepSignBlank = false);

// METERAI, PPn and PPj on the line printers: " 0.00" / hundredths / "0" / "##,##0".
QString lineTaxText(const QString& minorDigit, double value);
// ANGSURAN on the line printers: as the taxes, but " 0" for a zero with another digit.
QString lineInstalmentText(const QString& minorDigit, double value);
// The ANGSURAN label and its separator on the line printers.
QString lineInstalmentLabel(const QString& minorDigit, double value);
// The power purchase (RP TOKEN) as hundredths or as "##,##0".
QString powerPurchaseText(bool hundredths);
// JML KWH on the line printers: hundredths ungrouped with the sign blank, or "##,##0" ("0").
QString lineKwhText(const QString& minorDigit);
// GatewayExchange::amountToPay / adminFee with two decimals or as "##,##0".
QString amountPaidText(bool twoDecimals);
QString adminFeeText(bool twoDecimals);

// The token in five groups of four characters joined by single blanks.
QString tokenGroups();
// "0" and the digits of the service phone read as a number ("00" when it holds none).
QString servicePhoneNumber();

// The numeric value of a stored amount field.
double storedValue(const QString& text);

// The receipt printed at the sale: GatewayExchange's trace number as plain digits and its request
// time as "yyyy-mm-dd hh:mm:ss" ("" when it has none).
QString saleTraceNumberText();
QString saleDateTimeText();

// Draws an amount padded with blanks to its right edge at the current position. When its figures
// would begin before `clearOfX` (the end of the separator before it, current unit), as the widest
// amounts do, the figures alone are drawn right-aligned at the same edge in the largest smaller
// size that keeps them clear of it.
void printPaddedAmount(PageSurface& page, const QString& padded, double clearOfX);

} // namespace PrepaidCopyTexts

// The trace-line fields of a prepaid receipt, emptied and then filled from the stored date and
// time (date pattern as given) and the registry terminal id; each on its own.
class LayoutSteps;
struct PrepaidTraceFields
{
    QString& footerDate;
    QString& footerTime;
    QString& terminalId;
    QString storedDateTime; // "yyyy-mm-dd hh:mm:ss"
};
void fillPrepaidTraceFields(LayoutSteps& run, const PrepaidTraceFields& fields, const QString& datePattern);

/*
 * Turns a prepaid token sale into the texts its copies print. The parameterless texts read
 * PrepaidTokenRecord and GatewayExchange at the moment of the call, so both must hold the
 * receipt's values by then. The line printer's amounts first test the minor-unit digit, then go
 * either to hundredthsText, which works on whole digits, or to formatNumber. Two functions do more
 * than return text: printPaddedAmount draws on the page, and fillPrepaidTraceFields writes through
 * the references it is given.
 */
#include "layouts/PrepaidCopyTexts.h"

#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "receipts/LayoutSteps.h"
#include "platform/PageSurface.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"

#include <cmath>

namespace PrepaidCopyTexts {

namespace {
const QString Grouped = QStringLiteral("##,##0");
const QString TwoDecimals = QStringLiteral("##,##0.00");
} // namespace

bool isHundredths(const QString& minorDigit)
{
    return minorDigit == QLatin1String("2");
}

double storedValue(const QString& text)
{
    return numericValue(text);
}

QString saleTraceNumberText()
{
    return QString::number(GatewayExchange::instance().traceNo);
}

QString saleDateTimeText()
{
    const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString hundredthsText(double hundredths, bool grouped, bool keepSignBlank)
{
    // Rounded without its sign, since a negative remainder would spoil the two digits after the
    // point. -5 gives whole 5, units 0 and remainder 5, so "-0.05".
    const qint64 whole = qint64(std::llround(std::abs(hundredths)));
    const QString sign = hundredths < 0 ? QStringLiteral("-") : (keepSignBlank ? QStringLiteral(" ") : QString());
    const double units = double(whole / 100);
    const QString unitsText = grouped ? formatNumber(units, Grouped) : QString::number(whole / 100);
    return sign + unitsText + QLatin1Char('.') + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString lineTaxText(const QString& minorDigit, double value)
{
    // Zero goes through signedText because hundredthsText without keepSignBlank would drop the
    // blank in front of "0.00".
    if (isHundredths(minorDigit))
        return value == 0 ? signedText(value) + QStringLiteral(".00") : hundredthsText(value);
    return value == 0 ? QStringLiteral("0") : formatNumber(value, Grouped);
}

QString lineInstalmentText(const QString& minorDigit, double value)
{
    // Differs from the taxes in this one case, where the zero keeps its sign blank; the other
    // cases share lineTaxText.
    if (!isHundredths(minorDigit) && value == 0)
        return signedText(value);
    return lineTaxText(minorDigit, value);
}

QString lineInstalmentLabel(const QString& minorDigit, double value)
{
    // The blanks in label and separator change with the same two conditions that choose the
    // amount's form, so a change to lineInstalmentText's cases has to be matched here.
    if (isHundredths(minorDigit) && value == 0)
        return QStringLiteral("ANGSURAN    ") + QStringLiteral(" : Rp.  ");
    if (isHundredths(minorDigit))
        return QStringLiteral("ANGSURAN   ") + QStringLiteral(" : Rp.");
    return QStringLiteral("ANGSURAN   ") + QStringLiteral(" : Rp.  ");
}

QString powerPurchaseText(bool hundredths)
{
    const double value = storedValue(PrepaidTokenRecord::instance().powerPurchaseValue);
    return hundredths ? hundredthsText(value) : formatNumber(value, Grouped);
}

QString lineKwhText(const QString& minorDigit)
{
    const double kwh = storedValue(PrepaidTokenRecord::instance().kwh);
    // Ungrouped and with the sign blank kept: 3250 prints as " 32.50".
    if (isHundredths(minorDigit))
        return hundredthsText(kwh, false, true);
    return kwh == 0 ? QStringLiteral("0") : formatNumber(kwh, Grouped);
}

QString amountPaidText(bool twoDecimals)
{
    return formatNumber(GatewayExchange::instance().amountToPay, twoDecimals ? TwoDecimals : Grouped);
}

QString adminFeeText(bool twoDecimals)
{
    return formatNumber(double(GatewayExchange::instance().adminFee), twoDecimals ? TwoDecimals : Grouped);
}

QString tokenGroups()
{
    const QString& token = PrepaidTokenRecord::instance().tokenNumber;
    QStringList groups;
    // Starts at 1, 5, 9, 13 and 17 count from one and cover 20 characters; a longer token is cut
    // there.
    for (int start = 1; start <= 17; start += 4)
        groups << midText(token, start, 4);
    return groups.join(QLatin1Char(' '));
}

QString servicePhoneNumber()
{
    // Reading the phone as a number drops its leading zeros, mid(1) drops the sign place
    // signedText puts first, and a single "0" goes back in front: "021500123" becomes "021500123"
    // again, and "21500123" prints the same.
    return QStringLiteral("0") + signedText(numericValue(PrepaidTokenRecord::instance().servicePhone)).mid(1);
}

void printPaddedAmount(PageSurface& page, const QString& padded, double clearOfX)
{
    const QString figures = padded.trimmed();
    const double leftX = page.currentX();
    // Width of the leading padding alone, which tells where the figures would begin.
    const double blanks = page.textWidth(padded.left(padded.indexOf(figures)));
    if (figures.isEmpty() || leftX + blanks >= clearOfX)
        return page.printKeep(padded);
    // The right edge is measured in the page's own size, before the font changes. With leftX 40, a
    // padded text 30 wide and clearOfX 45, the edge is 70 and the figures get 25.
    const double rightX = leftX + page.textWidth(padded);
    const double ownSize = page.font().size;
    page.setFontSize(page.sizeWithin(figures, rightX - clearOfX));
    // Measured while the reduced size is set; the own size is then restored, and this width places
    // the figures against the right edge and limits them in printKeepWithin.
    const double width = page.textWidth(figures);
    page.setFontSize(ownSize);
    page.setCurrentX(rightX - width);
    page.printKeepWithin(figures, width);
}

} // namespace PrepaidCopyTexts

void fillPrepaidTraceFields(LayoutSteps& run, const PrepaidTraceFields& fields, const QString& datePattern)
{
    // Emptied before the other steps, so a field whose own step fails stays blank instead of
    // showing an earlier receipt's text.
    run([&] {
        fields.footerDate.clear();
        fields.footerTime.clear();
        fields.terminalId.clear();
    });
    // Called inside the date step and the time step rather than once beforehand, so reading the
    // stored moment belongs to the step that needs it.
    const auto moment = [&] { return storedMoment(fields.storedDateTime); };
    run([&] { fields.footerDate = leftText(formatReceiptDate(moment(), datePattern), 11); });
    run([&] { fields.footerTime = rightText(formatReceiptDate(moment(), QStringLiteral("hh:mm:ss")), 10); });
    run([&] { fields.terminalId = registryTerminalId(); });
}

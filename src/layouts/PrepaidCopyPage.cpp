#include "PrepaidCopyPage.h"

#include "BusyPointer.h"
#include "LayoutSteps.h"
#include "MainReceiptRecords.h"
#include "PrepaidCopyTexts.h"
#include "PrepaidTokenRecord.h"
#include "ReceiptTexts.h"
#include "CopyTexts.h"
#include "StoredReceiptRow.h"
#include "TextNumbers.h"
#include "WindowHelpers.h"

using namespace PrepaidCopyTexts;

namespace {

// Label, separator and value places of the three column groups, in mm.
struct ColumnGroup
{
    double label;
    double separator;
    double text;
    double amount;
};
constexpr ColumnGroup Stub{5, 23, 26, 32};
constexpr ColumnGroup ReceiptLeft{75, 93, 96, 96};
constexpr ColumnGroup ReceiptRight{150, 170, 178, 178};

// Taxes and instalment: hundredths ("0.00" for zero) or "##,##0".
QString pageTaxText(const QString& minorDigit, const QString& stored)
{
    const double value = storedValue(stored);
    if (isHundredths(minorDigit))
        return value == 0 ? QStringLiteral("0.00") : hundredthsText(value);
    return formatNumber(value, QStringLiteral("##,##0"));
}

QString pageKwhText(bool grouped)
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    const double kwh = storedValue(token.kwh);
    return isHundredths(token.kwhMinor) ? hundredthsText(kwh, grouped) : formatNumber(kwh, QStringLiteral("##,##0"));
}

QString tariffPowerText()
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    return token.tariff + QStringLiteral("/") + token.powerVa + QStringLiteral(" VA");
}

} // namespace

void printPrepaidReceiptCopyPage(const QString& copyMark, const QString& traceSource)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    ReceiptPadWidths& pads = ReceiptPadWidths::instance();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { records.pageSetup.preparePage(); });
    run([&] { records.pageSetup.setNarrowPage(); });
    run([&] { page.moveTo(1, 1); });
    run([] { BusyPointer::setBusy(true); });
    fillPrepaidTraceFields(run, QStringLiteral("dd-mmm-yyyy"));
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFont(QStringLiteral("Courier New"), 12); });
    run([&] { page.setCurrentY(page.currentY() + 15); });
    run([&] { page.setFontBold(true); });

    double titleY = 0;
    run([&] { titleY = page.currentY(); });
    const auto at = [&](double x, const auto& text) {
        run([&, x] {
            page.setCurrentX(x);
            page.printKeep(text());
        });
    };
    const auto rowAt = [&](double belowTitle) { run([&, belowTitle] { page.setCurrentY(titleY + belowTitle); }); };
    const auto textItem = [&](const ColumnGroup& group, const QString& label, const auto& value) {
        at(group.label, [&] { return label; });
        at(group.separator, [] { return QStringLiteral(":"); });
        at(group.text, value);
    };
    const auto amountItem = [&](const ColumnGroup& group, const QString& label, const QString& separator,
                                const auto& amount) {
        at(group.label, [&] { return label; });
        at(group.separator, [&] { return separator; });
        at(group.amount, [&] {
            const QString text = amount();
            pads.padColumn = getStrukPadding(text);
            return QString(pads.padColumn, QLatin1Char(' ')) + text;
        });
    };
    const QString rp = QStringLiteral(": Rp.");
    const auto admin = [&] { return adminFeeText(isHundredths(token.adminMinor)); };
    const auto stampDuty = [&] { return pageTaxText(token.stampDutyMinor, token.stampDuty); };
    const auto vat = [&] { return pageTaxText(token.vatMinor, token.vat); };
    const auto streetLightTax = [&] { return pageTaxText(token.streetLightTaxMinor, token.streetLightTax); };
    const auto instalment = [&] { return pageTaxText(token.instalmentMinor, token.instalment); };
    const auto powerPurchase = [&] { return powerPurchaseText(isHundredths(token.powerPurchaseMinor)); };
    const auto tokenText = [] { return tokenGroups(); };

    at(5, [&] { return copyMark + QStringLiteral("STRUK PRABAYAR"); });
    at(75, [&] { return copyMark + QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR"); });
    run([&] { page.setCurrentY(page.currentY() + 3); });
    run([&] { page.setFontSize(8); });
    run([&] { page.setFontBold(false); });

    rowAt(6);
    textItem(Stub, QStringLiteral("NO METER"), [&] { return token.meterNumber; });
    textItem(ReceiptLeft, QStringLiteral("NO METER"), [&] { return token.meterNumber; });
    amountItem(ReceiptRight, QStringLiteral("ADMIN BANK"), rp, admin);
    rowAt(9);
    textItem(Stub, QStringLiteral("NAMA"), [&] { return token.customerName; });
    textItem(ReceiptLeft, QStringLiteral("NAMA"), [&] { return token.customerName; });
    amountItem(ReceiptRight, QStringLiteral("METERAI"), rp, stampDuty);
    rowAt(12);
    textItem(Stub, QStringLiteral("TARIF/DAYA"), tariffPowerText);
    textItem(ReceiptLeft, QStringLiteral("TARIF/DAYA"), tariffPowerText);
    amountItem(ReceiptRight, QStringLiteral("PPn"), rp, vat);
    rowAt(15);
    textItem(Stub, QStringLiteral("AJ REF"), [&] { return token.ajRef; });
    textItem(ReceiptLeft, QStringLiteral("AJ REF"), [&] { return token.ajRef; });
    amountItem(ReceiptRight, QStringLiteral("PPJ"), rp, streetLightTax);
    rowAt(18);
    amountItem(Stub, QStringLiteral("ADMIN BANK"), rp, admin);
    amountItem(ReceiptRight, QStringLiteral("ANGSURAN"), rp, instalment);
    rowAt(21);
    amountItem(Stub, QStringLiteral("METERAI"), rp, stampDuty);
    at(ReceiptLeft.label, [] { return QStringLiteral("RP BAYAR"); });
    at(ReceiptLeft.separator, [] { return QStringLiteral(": "); });
    at(ReceiptLeft.amount, [&] {
        const QString text = amountPaidText(isHundredths(token.stampDutyMinor));
        pads.padColumn = getStrukPadding(text);
        return QStringLiteral("Rp.") + QString(pads.padColumn, QLatin1Char(' ')) + text;
    });
    amountItem(ReceiptRight, QStringLiteral("RP TOKEN"), rp, powerPurchase);
    rowAt(24);
    amountItem(Stub, QStringLiteral("PPn"), rp, vat);
    amountItem(ReceiptRight, QStringLiteral("JML KWH"), QStringLiteral(":    "), [&] { return pageKwhText(false); });
    rowAt(27);
    amountItem(Stub, QStringLiteral("PPJ"), rp, streetLightTax);
    rowAt(30);
    run([&] { page.setFontSize(10); });
    run([&] { page.setFontBold(true); });
    at(ReceiptLeft.label, [] { return QStringLiteral("TOKEN"); });
    at(86, [] { return QStringLiteral(":"); });
    at(ReceiptLeft.text, tokenText);
    run([&] { page.setFontSize(8); });
    run([&] { page.setFontBold(false); });
    amountItem(Stub, QStringLiteral("ANGSURAN"), rp, instalment);
    rowAt(33);
    amountItem(Stub, QStringLiteral("RP TOKEN"), rp, powerPurchase);
    rowAt(36);
    amountItem(Stub, QStringLiteral("RP BAYAR"), rp, [&] { return amountPaidText(isHundredths(token.adminMinor)); });
    rowAt(39);
    amountItem(Stub, QStringLiteral("JML KWH"), QStringLiteral(":    "), [&] { return pageKwhText(true); });
    rowAt(43);
    run([&] { page.setFontBold(true); });
    textItem(Stub, QStringLiteral("TOKEN"), tokenText);

    run([&] { page.setFontBold(false); });
    run([&] { page.setFontSize(8); });
    rowAt(49);
    at(130, [] { return QStringLiteral("TERIMA KASIH\r\n   "); });
    run([&] {
        const double halfWidth = roundHalfEven(page.textWidth(token.infoText) / 2);
        page.setCurrentX(page.printableWidth() / 2 - halfWidth + 32);
        page.printKeep(token.infoText);
    });
    run([&] { page.setCurrentY(page.currentY() + 3); });
    run([&] { token.servicePhone = servicePhoneNumber(); });
    at(120, [&] { return QStringLiteral("INFORMASI HUB : ") + token.servicePhone; });
    run([&] { page.setFontSize(7); });
    run([&] { page.setCurrentY(page.currentY() + 6); });
    const auto trace = [&] {
        const ReceiptFooter& footer = MainReceiptRecords::window().footer;
        return traceLine(traceSource, footer.terminalId, footer.footerDate, footer.footerTime);
    };
    at(5, trace);
    at(75, trace);
    run([&] { page.setCurrentY(page.currentY() + 3); });
    run([&] {
        page.setCurrentX(5);
        page.print(cutLine(59, 57));
    });
    run([&] { page.setCurrentY(page.currentY() + 2); });
    run([] { BusyPointer::setNormal(); });
}

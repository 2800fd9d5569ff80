/*
 * Draws the prepaid token receipt on a page measured in millimetres, with a stub at the left and
 * two column groups of the receipt beside it. The entry points for a copy and for a sale differ
 * only in the style, the owner's trace data and the mark they pass to printPrepaidCopyPage, which
 * does the drawing. It notes the title's height once and places the rows at fixed distances below
 * it, then sets the closing lines relative to the current position. Font size and weight carry
 * over from step to step, so the order of the steps matters.
 */
#include "layouts/PrepaidCopyPage.h"

#include "platform/BusyPointer.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/PrepaidCopyTexts.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptTexts.h"
#include "layouts/CopyTexts.h"
#include "receipts/StoredReceiptRow.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"

#include <optional>

using namespace PrepaidCopyTexts;

namespace {

// Label, separator and value places of the three column groups, in mm, and where the group's
// room ends (the next group's labels, or the paper's printable edge).
struct ColumnGroup
{
    double label;
    double separator;
    double text;
    // Where a padded amount starts. It can differ from the place of plain values: the sale's stub
    // puts text at 26 and amounts at 30.
    double amount;
    std::optional<double> end;
};

// The space kept between a value and the next group's label, in mm.
constexpr double GroupGap = 1;

// Taxes and instalment: hundredths ("0.00" for zero) or "##,##0".
QString pageTaxText(bool hundredths, const QString& stored)
{
    const double value = storedValue(stored);
    if (hundredths)
        return value == 0 ? QStringLiteral("0.00") : hundredthsText(value);
    return formatNumber(value, QStringLiteral("##,##0"));
}

// `grouped` has an effect on hundredths only; whole units take the "##,##0" pattern either way.
QString pageKwhText(bool hundredths, bool grouped)
{
    const double kwh = storedValue(PrepaidTokenRecord::instance().kwh);
    return hundredths ? hundredthsText(kwh, grouped) : formatNumber(kwh, QStringLiteral("##,##0"));
}

// The power is printed as the record stores it, without the conversion to a number that the
// line-printer layouts make.
QString tariffPowerText()
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    return token.tariff + QStringLiteral("/") + token.powerVa + QStringLiteral(" VA");
}

// Sets the titles alone; everything else keeps the defaults of PrepaidCopyPageStyle, so a change
// to those defaults changes this copy too.
PrepaidCopyPageStyle transactionListStyle()
{
    PrepaidCopyPageStyle style;
    style.titles = {{5, QStringLiteral("STRUK PRABAYAR")}, {75, QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR")}};
    return style;
}

// Against the transaction list's copy, the receipt title moves from 75 to 101, the stub's amounts
// get a place of their own and the service line is centred.
PrepaidCopyPageStyle saleStyle()
{
    PrepaidCopyPageStyle style;
    style.titles = {{5, QStringLiteral("STRUK PRABAYAR")}, {101, QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR")}};
    style.stubAmountX = 30;
    style.serviceLineCentred = true;
    return style;
}

} // namespace

void printPrepaidReceiptCopyPage(const QString& copyMark, const QString& traceSource)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    ReceiptFooter& footer = records.footer;
    // Built on the first call and reused by later ones, so it must not depend on anything that
    // changes between prints.
    static const PrepaidCopyPageStyle style = transactionListStyle();
    printPrepaidCopyPage(style,
                         PrepaidCopyOwner{records.pageSetup,
                                          {footer.footerDate, footer.footerTime, footer.terminalId,
                                           MainReceiptRecords::row().storedDateTime},
                                          traceSource},
                         copyMark);
}

void printPrepaidReceiptPage(ReceiptWindowRecords& records)
{
    ReceiptFooter& footer = records.footer;
    static const PrepaidCopyPageStyle style = saleStyle();
    // The sale passes an empty mark, so wherever the style puts the mark nothing is shown.
    printPrepaidCopyPage(style,
                         PrepaidCopyOwner{records.pageSetup,
                                          {footer.footerDate, footer.footerTime, footer.terminalId, saleDateTimeText()},
                                          saleTraceNumberText()},
                         QString());
}

void printPrepaidCopyPage(const PrepaidCopyPageStyle& style, const PrepaidCopyOwner& owner, const QString& copyMark)
{
    // Not const, because the service phone number and the centred service line are written back
    // into the record on the way.
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    ReceiptPadWidths& pads = ReceiptPadWidths::instance();
    // Declared from right to left, since each group ends where the next one's labels begin. Plain
    // values thus get 150 - 1 - 96 = 53 mm in the receipt's left group and 75 - 1 - 26 = 48 mm on
    // the stub.
    const ColumnGroup ReceiptRight{150, 170, style.rightValueX, style.rightValueX, std::nullopt};
    const ColumnGroup ReceiptLeft{75, 93, 96, 96, ReceiptRight.label};
    const ColumnGroup Stub{5, 23, 26, style.stubAmountX, ReceiptLeft.label};
    PageLayoutSteps run;
    PageSurface& page = run.page();
    if (style.setUpPreparesPage)
        run([&] { owner.pageSetup.preparePage(); });
    run([&] { owner.pageSetup.setNarrowPage(); });
    run([&] { page.moveTo(1, 1); });
    // Paired with setNormal in the last step of this function.
    run([] { BusyPointer::setBusy(true); });
    // Fills date, time and terminal id through `owner.trace`; the trace lines at the foot read
    // them from there, so this must come first.
    fillPrepaidTraceFields(run, owner.trace, QStringLiteral("dd-mmm-yyyy"));
    // The distances and column places below are in millimetres, so the scale has to be set before
    // the first of them is used.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFont(QStringLiteral("Courier New"), style.titleSize); });
    for (int paperSize : style.paperSizes)
        run([&] { page.setPaperSize(paperSize); });
    run([&] { page.setCurrentY(page.currentY() + 15); });
    run([&] { page.setFontBold(true); });

    double titleY = 0;
    // Read after the move of 15 mm and before any title is drawn. The rows are counted from this
    // value, so the height of the titles does not shift them.
    run([&] { titleY = page.currentY(); });
    // Prints without ending the line, so several items can be placed side by side on one row. `x`
    // is copied into the step, while the text is asked for only when it is drawn.
    const auto at = [&](double x, const auto& text) {
        run([&, x] {
            page.setCurrentX(x);
            page.printKeep(text());
        });
    };
    const auto rowAt = [&](double belowTitle) { run([&, belowTitle] { page.setCurrentY(titleY + belowTitle); }); };
    // A value as long as its field allows (a 32-character AJ REF) takes a smaller size rather than
    // run into the next group's label.
    const auto textItem = [&](const ColumnGroup& group, const QString& label, const auto& value) {
        at(group.label, [&] { return label; });
        at(group.separator, [] { return QStringLiteral(":"); });
        run([&] {
            page.setCurrentX(group.text);
            const double end = group.end ? *group.end : page.printableWidth();
            page.printKeepWithin(value(), end - GroupGap - group.text);
        });
    };
    const auto amountItem = [&](const ColumnGroup& group, const QString& label, const QString& separator,
                                const auto& amount) {
        at(group.label, [&] { return label; });
        // Carries the separator's end from this step to the next one. It is measured in the font
        // set at that moment, so the font must not change between the two.
        double separatorEnd = 0;
        run([&] {
            page.setCurrentX(group.separator);
            page.printKeep(separator);
            separatorEnd = group.separator + page.textWidth(separator.trimmed()); // its blanks draw nothing
        });
        run([&] {
            const QString text = amount();
            // padColumn is scratch space that each amount overwrites; the count is taken from the
            // bare text before the blanks are put in front.
            pads.padColumn = getStrukPadding(text);
            page.setCurrentX(group.amount);
            printPaddedAmount(page, QString(pads.padColumn, QLatin1Char(' ')) + text, separatorEnd);
        });
    };
    // A style that does not read the minor digits prints its amounts in hundredths, whatever the
    // record says.
    const auto hundredths = [&](const QString& minorDigit) {
        return !style.minorDigitsRead || isHundredths(minorDigit);
    };
    const QString rp = QStringLiteral(": Rp.");
    // This and the callables below are shared by stub and receipt, so an amount appears in the
    // same form on both sides.
    const auto admin = [&] { return adminFeeText(hundredths(token.adminMinor)); };
    const auto stampDuty = [&] { return pageTaxText(hundredths(token.stampDutyMinor), token.stampDuty); };
    const auto vat = [&] { return pageTaxText(hundredths(token.vatMinor), token.vat); };
    const auto streetLightTax = [&] { return pageTaxText(hundredths(token.streetLightTaxMinor), token.streetLightTax); };
    const auto instalment = [&] { return pageTaxText(hundredths(token.instalmentMinor), token.instalment); };
    const auto powerPurchase = [&] { return powerPurchaseText(hundredths(token.powerPurchaseMinor)); };
    const auto tokenText = [] { return tokenGroups(); };
    // Rows are 3 mm apart, so row(8), with the receipt's token, lies 24 mm below the first one.
    const auto row = [&](int index) { rowAt(style.firstRow + 3 * index); };

    // `title` is a structured binding, which a lambda could not capture directly before C++20; the
    // named capture gives it a variable it can use.
    for (const auto& [x, title] : style.titles)
        at(x, [&, &title = title] { return style.markLeadsTitles ? copyMark + title : title; });
    run([&] { page.setCurrentY(page.currentY() + 3); });
    run([&] { page.setFontSize(8); });
    run([&] { page.setFontBold(false); });
    // An empty list means no separate mark line. Otherwise the mark is printed at each listed
    // place, 4 mm below the titles' height.
    if (!style.markLine.isEmpty()) {
        rowAt(4);
        for (double x : style.markLine)
            at(x, [&] { return copyMark; });
    }

    row(0);
    textItem(Stub, QStringLiteral("NO METER"), [&] { return token.meterNumber; });
    textItem(ReceiptLeft, QStringLiteral("NO METER"), [&] { return token.meterNumber; });
    amountItem(ReceiptRight, QStringLiteral("ADMIN BANK"), rp, admin);
    row(1);
    textItem(Stub, QStringLiteral("NAMA"), [&] { return token.customerName; });
    textItem(ReceiptLeft, QStringLiteral("NAMA"), [&] { return token.customerName; });
    amountItem(ReceiptRight, QStringLiteral("METERAI"), rp, stampDuty);
    row(2);
    textItem(Stub, QStringLiteral("TARIF/DAYA"), tariffPowerText);
    textItem(ReceiptLeft, QStringLiteral("TARIF/DAYA"), tariffPowerText);
    amountItem(ReceiptRight, QStringLiteral("PPn"), rp, vat);
    row(3);
    textItem(Stub, QStringLiteral("AJ REF"), [&] { return token.ajRef; });
    textItem(ReceiptLeft, QStringLiteral("AJ REF"), [&] { return token.ajRef; });
    amountItem(ReceiptRight, QStringLiteral("PPJ"), rp, streetLightTax);
    row(4);
    amountItem(Stub, QStringLiteral("ADMIN BANK"), rp, admin);
    amountItem(ReceiptRight, QStringLiteral("ANGSURAN"), rp, instalment);
    row(5);
    amountItem(Stub, QStringLiteral("METERAI"), rp, stampDuty);
    at(ReceiptLeft.label, [] { return QStringLiteral("RP BAYAR"); });
    at(ReceiptLeft.separator, [] { return QStringLiteral(": "); });
    // Drawn without amountItem because "Rp." belongs to the amount here and not to the separator.
    // The padding is therefore printed as it is, with no separator end to respect.
    at(ReceiptLeft.amount, [&] {
        const QString text = amountPaidText(hundredths(token.stampDutyMinor));
        pads.padColumn = getStrukPadding(text);
        return QStringLiteral("Rp.") + QString(pads.padColumn, QLatin1Char(' ')) + text;
    });
    amountItem(ReceiptRight, QStringLiteral("RP TOKEN"), rp, powerPurchase);
    row(6);
    amountItem(Stub, QStringLiteral("PPn"), rp, vat);
    amountItem(ReceiptRight, QStringLiteral("JML KWH"), QStringLiteral(":    "),
               [&] { return pageKwhText(hundredths(token.kwhMinor), false); });
    row(7);
    amountItem(Stub, QStringLiteral("PPJ"), rp, streetLightTax);
    row(8);
    run([&] { page.setFontSize(10); });
    run([&] { page.setFontBold(true); });
    at(ReceiptLeft.label, [] { return QStringLiteral("TOKEN"); });
    // The larger bold label has its colon at 86 instead of the group's 93; the token itself still
    // starts at the group's text place.
    at(86, [] { return QStringLiteral(":"); });
    at(ReceiptLeft.text, tokenText);
    // The stub's ANGSURAN shares this row, so size and weight go back to normal before it is
    // drawn.
    run([&] { page.setFontSize(8); });
    run([&] { page.setFontBold(false); });
    amountItem(Stub, QStringLiteral("ANGSURAN"), rp, instalment);
    row(9);
    amountItem(Stub, QStringLiteral("RP TOKEN"), rp, powerPurchase);
    row(10);
    amountItem(Stub, QStringLiteral("RP BAYAR"), rp, [&] { return amountPaidText(hundredths(token.adminMinor)); });
    row(11);
    // Grouping is the style's choice on the stub only; the receipt's JML KWH passes false.
    amountItem(Stub, QStringLiteral("JML KWH"), QStringLiteral(":    "),
               [&] { return pageKwhText(hundredths(token.kwhMinor), style.stubKwhGrouped); });
    // Measured from the title directly and not through `row`, so a change of firstRow does not
    // move the stub's token.
    rowAt(43);
    run([&] { page.setFontBold(true); });
    textItem(Stub, QStringLiteral("TOKEN"), tokenText);

    run([&] { page.setFontBold(false); });
    run([&] { page.setFontSize(8); });
    rowAt(49);
    at(130, [] { return QStringLiteral("TERIMA KASIH\r\n   "); });
    // The fixed variant prints set texts and leaves the record's info text and service phone
    // number untouched.
    if (style.fixedSlogan) {
        at(80, [] { return QStringLiteral("``Harga Listrik PraBayar (LPB) Anda Rp. ... /kWh & Ayo Bebas Narkoba``\r\n"); });
        at(120, [] { return QStringLiteral("INFORMASI HUB : 123"); });
    } else {
        // From here on positions are counted from the current height, so they depend on where the
        // texts before them left it.
        run([&] { page.setCurrentY(page.currentY() + style.infoTextStep); });
        run([&] {
            // Centres the text and shifts it 32 mm to the right: a printable width of 200 and a
            // text of 60 give 100 - 30 + 32 = 102. Halves round to the even number, so 30.5
            // becomes 30 and 31.5 becomes 32.
            const double halfWidth = roundHalfEven(page.textWidth(token.infoText) / 2);
            page.setCurrentX(page.printableWidth() / 2 - halfWidth + 32);
            // Ending the line changes the current height, and the step to the service line is
            // added to that, so the two settings work together.
            if (style.infoTextEndsLine)
                page.print(token.infoText);
            else
                page.printKeep(token.infoText);
        });
        run([&] { page.setCurrentY(page.currentY() + style.servicePhoneStep); });
        // Must precede both forms of the service line, which read the number back from the record.
        run([&] { token.servicePhone = servicePhoneNumber(); });
        if (style.serviceLineCentred) {
            // Stored first because the same text is needed twice, to measure its width for
            // centring and to print it.
            run([&] { token.infoLine = QStringLiteral("INFORMASI HUB : ") + token.servicePhone.trimmed(); });
            run([&] { page.setCurrentX(120); });
            run([&] { page.setCurrentX(page.printableWidth() / 2 - roundHalfEven(page.textWidth(token.infoLine) / 2) + 32); });
            run([&] { page.printKeep(token.infoLine); });
        } else {
            at(120, [&] { return QStringLiteral("INFORMASI HUB : ") + token.servicePhone; });
        }
    }
    run([&] { page.setFontSize(7); });
    run([&] { page.setCurrentY(page.currentY() + 6); });
    const auto trace = [&] {
        return traceLine(owner.traceSource, owner.trace.terminalId, owner.trace.footerDate, owner.trace.footerTime);
    };
    // The stub's trace line ends before the receipt's, however long the log id it carries.
    run([&] {
        page.setCurrentX(Stub.label);
        // Leaves 75 - 1 - 5 = 69 mm for the stub's trace line; the receipt's own line, drawn next,
        // has no such limit.
        page.printKeepWithin(trace(), ReceiptLeft.label - GroupGap - Stub.label);
    });
    at(ReceiptLeft.label, trace);
    run([&] { page.setCurrentY(page.currentY() + 3); });
    run([&] {
        page.setCurrentX(5);
        page.print(cutLine(59, 57));
    });
    run([&] { page.setCurrentY(page.currentY() + 2); });
    run([] { BusyPointer::setNormal(); });
}

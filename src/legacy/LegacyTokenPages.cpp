/*
 * Prints the stored prepaid purchase on letter paper in four arrangements. The two pages with
 * several column groups only fill in a style and leave the drawing to printPrepaidCopyPage; the
 * two one-copy pages share printSingleCopy, which draws row by row from a SingleCopyStyle. Amounts
 * come from the shared token record and the PrepaidCopyTexts helpers, while the trace line comes
 * from the caller's record. Vertical position is relative throughout a single copy, so adding,
 * removing or reordering a step moves everything below it.
 */
#include "legacy/LegacyTokenPages.h"

#include "platform/BusyPointer.h"
#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "receipts/LayoutSteps.h"
#include "legacy/LegacyReceiptRecord.h"
#include "legacy/LegacyTokenLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "layouts/PrepaidCopyTexts.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/ReceiptTexts.h"
#include "receipts/StoredReceiptRow.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"

using namespace PrepaidCopyTexts;

namespace {

const QString CopyStruk = QStringLiteral("(Copy Struk)");
const QString Title = QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR");
const QString Slogan = QStringLiteral("Harga Listrik PraBayar (LPB) Anda Rp. ... /kWh & Ayo Bebas Narkoba");

// The inner braces follow the order date, time, terminal id, stored moment. The first three are
// what the trace line prints, and the stored moment is the log row's own time.
PrepaidCopyOwner ownerOf(LegacyReceiptRecord& record)
{
    return PrepaidCopyOwner{record.pageSetup,
                            {record.footerDate, record.footerTime, record.terminalId, record.trxDateTime},
                            record.logId};
}

PrepaidCopyPageStyle reprintPageStyle()
{
    PrepaidCopyPageStyle style;
    style.paperSizes = {PageSurface::PaperLetter};
    style.titles = {{75, Title}};
    style.setUpPreparesPage = false;
    style.stubAmountX = 26;
    style.rightValueX = 176;
    style.infoTextStep = 2;
    style.infoTextEndsLine = true;
    style.servicePhoneStep = 2;
    return style;
}

// Shares the paper, the stub amount position 26 and the right value position 176 with
// reprintPageStyle. It differs in having a title for each half, at 5 and 101, with the copy mark
// on a line of its own at 5 and 75 instead of leading the titles.
PrepaidCopyPageStyle sideBySideStyle()
{
    PrepaidCopyPageStyle style;
    style.paperSizes = {PageSurface::PaperLetter};
    style.titleSize = 10;
    style.titles = {{5, Title}, {101, Title}};
    style.markLeadsTitles = false;
    style.markLine = {5, 75};
    style.setUpPreparesPage = false;
    style.firstRow = 7;
    style.stubAmountX = 26;
    style.rightValueX = 176;
    style.minorDigitsRead = false;
    style.stubKwhGrouped = false;
    style.fixedSlogan = true;
    return style;
}

// ---- one copy ------------------------------------------------------------------------------------

// What the two one-copy pages set differently.
struct SingleCopyStyle
{
    double titleX;
    bool titleBold;
    bool markOwnLine;        // "(Copy Struk)" on its own line 4 mm below the title, else leading it
    double titleStep;        // from the title to the next move
    double firstRowStep;     // before the first row
    double rightValueX;
    bool rightAligned;       // amounts right-aligned in 14 characters with two decimals, zero "0.00";
                             // else led by "Rp." with whole fee and payment, a zero charge "Rp.0"
    QString rightSeparator;
    QString ppjSeparator;
    QString kwhSeparator;
    bool tokenValueRowsEndLine; // the RP TOKEN and JML KWH rows end their lines
    double thankYouX;
    QString slogan;
};

// Both constants are built from Slogan and must stay below it, since objects at namespace scope in
// one file are initialised in the order they are defined. The values are positional: a field
// inserted in the middle of SingleCopyStyle shifts each one after it, and many would still
// compile.
const SingleCopyStyle OneCopy{25,    false, false, 3,  3,  127, false, QStringLiteral(": "), QStringLiteral(":"),
                              QStringLiteral(": "), true, 65, Slogan + QStringLiteral("\r\n")};
const SingleCopyStyle RightAligned{35,   true, true, 4, 2, 130, true, QStringLiteral(": Rp."), QStringLiteral(": Rp."),
                                   QStringLiteral(":    "), false, 60,
                                   QStringLiteral("``") + Slogan + QStringLiteral("``\r\n")};

// A charge (stamp duty, taxes, instalment) in hundredths; a zero in the page's zero form.
QString chargeText(const SingleCopyStyle& style, const QString& stored)
{
    // On the page with "Rp." a zero shows the text as it was stored, so "0" becomes "Rp.0" without
    // decimals. The right-aligned page always writes "0.00" and leaves the currency to the
    // separator.
    const double value = storedValue(stored);
    if (style.rightAligned)
        return value == 0 ? QStringLiteral("0.00") : hundredthsText(value);
    return QStringLiteral("Rp.") + (value == 0 ? stored : hundredthsText(value));
}

// Sets up page, font and trace fields, defines small helpers for the rows, then draws from top to
// bottom. The helpers take functions instead of finished texts, so a value is composed inside the
// step that prints it and sees the record as it is by then.
void printSingleCopy(const SingleCopyStyle& style, LegacyReceiptRecord& record)
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    ReceiptPadWidths& pads = ReceiptPadWidths::instance();
    const PrepaidCopyOwner owner = ownerOf(record);
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { record.pageSetup.setNarrowPage(); });
    run([&] { page.moveTo(1, 1); });
    run([] { BusyPointer::setBusy(true); });
    // Has to come before the trace line near the end, which reads the date, time and terminal id
    // from the record.
    fillPrepaidTraceFields(run, owner.trace, QStringLiteral("dd-mmm-yyyy"));
    // The millimetre scale must be set before the first relative move, since the positions and
    // steps below are in millimetres. The moveTo above still uses the scale the page had before.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setPaperSize(PageSurface::PaperLetter); });
    run([&] { page.setFont(QStringLiteral("Courier New"), 12); });
    run([&] { page.setCurrentY(page.currentY() + 15); });
    run([&] { page.setFontBold(style.titleBold); });

    const auto step = [&](double mm) { run([&, mm] { page.setCurrentY(page.currentY() + mm); }); };
    // Without endsLine the pen stays on the line, which lets label, separator, value and the
    // right-hand column share one height. Moving down is then left to step.
    const auto at = [&](double x, const auto& text, bool endsLine = false) {
        run([&, x, endsLine] {
            page.setCurrentX(x);
            endsLine ? page.print(text()) : page.printKeep(text());
        });
    };
    const auto fixed = [](const QString& text) { return [text] { return text; }; };
    // Only the right-aligned page pads: "0.00" has four characters, so ten blanks fill the width
    // of 14. The pad count is shared state, overwritten by each amount, and is therefore used at
    // once.
    const auto amount = [&](const auto& text) {
        return [&, text] {
            const QString value = text();
            if (!style.rightAligned)
                return value;
            pads.padColumn = getStrukPadding(value);
            return QString(pads.padColumn, QLatin1Char(' ')) + value;
        };
    };
    const auto left = [&](const QString& label, const QString& separator, const auto& value) {
        at(5, fixed(label));
        at(27, fixed(separator));
        at(30, value);
    };
    // The separator's end is measured in one step and used in the next. In 10-point Courier New a
    // character is about 2.12 mm wide, so ": Rp." ends near 134.6, past the value position 130;
    // the amount starts there with its padding blanks, and "0.00" puts its first digit near 151.2.
    // Trimming makes ":    " count as the colon alone, ending near 126.1.
    const auto right = [&](const QString& label, const QString& separator, const auto& value, bool endsLine = false) {
        at(100, fixed(label));
        double separatorEnd = 0;
        run([&] {
            page.setCurrentX(124);
            page.printKeep(separator);
            separatorEnd = 124 + page.textWidth(separator.trimmed()); // its blanks draw nothing
        });
        run([&, endsLine] {
            page.setCurrentX(style.rightValueX);
            printPaddedAmount(page, amount(value)(), separatorEnd);
            if (endsLine)
                page.print(QString());
        });
    };
    // Empty on the right-aligned page because its separators already contain "Rp."; a second one
    // would appear otherwise.
    const QString rp = style.rightAligned ? QString() : QStringLiteral("Rp.");
    const auto admin = [&] { return style.rightAligned ? adminFeeText(true) : rp + adminFeeText(false); };
    const auto powerPurchase = [&] { return rp + powerPurchaseText(true); };
    const auto kwh = [&] { return hundredthsText(storedValue(token.kwh), false); };
    // This amount is printed by left, which does not pad, and its separator has no "Rp.". The
    // right-aligned form therefore adds both here, with the currency ahead of the blanks so that
    // it stays at the left edge.
    const auto paid = [&] {
        if (!style.rightAligned)
            return rp + amountPaidText(false);
        const QString text = amountPaidText(true);
        pads.padColumn = getStrukPadding(text);
        return QStringLiteral("Rp.") + QString(pads.padColumn, QLatin1Char(' ')) + text;
    };

    at(style.titleX, [&] { return style.markOwnLine ? Title : CopyStruk + QLatin1Char(' ') + Title; });
    step(style.titleStep);
    run([&] { page.setFontSize(10); });
    run([&] { page.setFontBold(false); });
    // The right-aligned page moves 4 mm, prints the mark and ends that line, then moves 2 mm more.
    // The other page has the mark in its title and simply moves 3 + 3 = 6 mm.
    if (style.markOwnLine)
        at(5, fixed(CopyStruk), true);
    step(style.firstRowStep);
    left(QStringLiteral("NO METER"), QStringLiteral(":"), [&] { return token.meterNumber; });
    right(QStringLiteral("ADMIN BANK"), style.rightSeparator, admin);
    step(3);
    left(QStringLiteral("NAMA"), QStringLiteral(":"), [&] { return token.customerName; });
    right(QStringLiteral("METERAI"), style.rightSeparator, [&] { return chargeText(style, token.stampDuty); });
    step(3);
    left(QStringLiteral("TARIF/DAYA"), QStringLiteral(":"),
         [&] { return token.tariff + QStringLiteral("/") + token.powerVa + QStringLiteral(" VA"); });
    right(QStringLiteral("PPn"), style.rightSeparator, [&] { return chargeText(style, token.vat); });
    step(3);
    left(QStringLiteral("AJ REF"), QStringLiteral(":"), [&] { return token.ajRef; });
    right(QStringLiteral("PPJ"), style.ppjSeparator, [&] { return chargeText(style, token.streetLightTax); });
    step(3);
    // The left column has nothing on this row; RP BAYAR follows one step lower, beside RP TOKEN.
    right(QStringLiteral("ANGSURAN"), style.rightSeparator, [&] { return chargeText(style, token.instalment); });
    step(3);
    left(QStringLiteral("RP BAYAR"), QStringLiteral(": "), paid);
    // Where this row ends its line, the page drops by a text line as well as the 3 mm step, so the
    // one-copy page has wider gaps after RP TOKEN and JML KWH than between the rows above.
    right(QStringLiteral("RP TOKEN"), style.rightSeparator, powerPurchase, style.tokenValueRowsEndLine);
    step(3);
    right(QStringLiteral("JML KWH"), style.kwhSeparator, kwh, style.tokenValueRowsEndLine);
    step(6);
    // The label is bold only on the right-aligned page, while the token digits are bold on both,
    // so the weight is set again before them.
    run([&] { page.setFontBold(style.rightAligned); });
    at(4, fixed(QStringLiteral("TOKEN")));
    at(18, fixed(style.rightAligned ? QStringLiteral(":") : QStringLiteral(": ")));
    run([&] { page.setFontBold(true); });
    at(21, [] { return tokenGroups(); });
    run([&] { page.setFontBold(false); });
    step(6);
    // The line breaks sit inside these texts, which is why no step separates thanks, slogan and
    // information line. Removing a "\r\n" would put two of them at the same height.
    at(style.thankYouX, fixed(QStringLiteral("TERIMA KASIH\r\n   ")));
    at(10, fixed(style.slogan));
    at(50, fixed(QStringLiteral("INFORMASI HUB : 123")));
    run([&] { page.setFontSize(8); });
    step(6);
    at(5, [&] { return traceLine(record.logId, record.terminalId, record.footerDate, record.footerTime); });
    step(3);
    at(5, [] { return cutLine(52, 50); }, true);
    step(2);
    run([] { BusyPointer::setNormal(); });
}

} // namespace

void printStrukPPLN(LegacyReceiptRecord& record)
{
    // Built on the first call and reused. This page has no print check of its own, as its
    // dispatcher already watches the printer.
    static const PrepaidCopyPageStyle style = reprintPageStyle();
    printPrepaidCopyPage(style, ownerOf(record), CopyStruk);
}

void printStrukPPLNMendatar(LegacyReceiptRecord& record)
{
    // The check is created before any printing and asked afterwards, so that it spans the whole
    // page; the two functions below keep the same order.
    ReceiptPrintCheck check;
    static const PrepaidCopyPageStyle style = sideBySideStyle();
    printPrepaidCopyPage(style, ownerOf(record), CopyStruk);
    check.reportIfNotPrinted(QStringLiteral("printStrukPPLNMendatar"));
}

void printStrukPPLNSatu(LegacyReceiptRecord& record)
{
    ReceiptPrintCheck check;
    printSingleCopy(OneCopy, record);
    check.reportIfNotPrinted(QStringLiteral("printStrukPPLNSatu"));
}

void printStrukPPLNRataKanan(LegacyReceiptRecord& record)
{
    ReceiptPrintCheck check;
    printSingleCopy(RightAligned, record);
    check.reportIfNotPrinted(QStringLiteral("printStrukPPLNRataKanan"));
}

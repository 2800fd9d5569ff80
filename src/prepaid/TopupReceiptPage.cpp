#include "TopupReceiptPage.h"

#include "BusyPointer.h"
#include "LayoutSteps.h"
#include "MainReceiptRecords.h"
#include "ReceiptTexts.h"
#include "TopupReceiptContacts.h"

#include <QList>

namespace {

struct PageText
{
    double x = 0;
    QString text;
};

// One line of the block: placed `step` millimetres below the current Y, its texts printed at
// their X; when it ends the line, the last text moves Y down by one line of the 7-point font.
struct PageLine
{
    double step = 4;
    QList<PageText> texts;
    bool endsLine = false;
};

// What the pages of the family differ in.
struct TopupPageForm
{
    QString header = QStringLiteral("     Kavra");
    double secondHeaderSize = 10;
    QString markBesideProduct;  // at X 35 on the product line
    QString markBelowProduct;   // at X 1 on a line of its own under the product
    double timeColonX = 43;
    double timeX = 45;
    double amountLabelX = 34;
    double amountColonX = 43;
    double amountX = 48;
    bool numbersEndTheirLines = false; // the reference and serial lines each end with a line feed
    QList<PageText> contactLines;
};

// The second header line: the main window's firstName, which nothing assigns, so an empty line
// that still moves the block down by one line of its font.
const QString FirstNameLine;

QList<PageLine> bodyLines(const TopupPageForm& form, const TopupReceiptValues& v)
{
    QList<PageLine> lines;
    PageLine product{4, {{1, v.kind + QLatin1Char('-') + v.product}}};
    if (!form.markBesideProduct.isEmpty())
        product.texts.append({35, form.markBesideProduct});
    lines.append(product);
    if (!form.markBelowProduct.isEmpty())
        lines.append({4, {{1, form.markBelowProduct}}});
    lines.append({4, {{1, QStringLiteral("TID")}, {10, QStringLiteral(":")}, {12, v.terminalId}}, true});
    lines.append({4,
                  {{1, QStringLiteral("Date")},
                   {10, QStringLiteral(":")},
                   {12, v.date},
                   {35, QStringLiteral("Time")},
                   {form.timeColonX, QStringLiteral(":")},
                   {form.timeX, v.time}}});
    lines.append({4,
                  {{1, QStringLiteral("MSISDN")},
                   {10, QStringLiteral(":")},
                   {12, v.destination},
                   {form.amountLabelX, QStringLiteral("Amount")},
                   {form.amountColonX, QStringLiteral(":Rp.")},
                   {form.amountX, v.amount}}});
    lines.append({4, {{1, QStringLiteral("Ref No")}, {10, QStringLiteral(":")}, {12, v.referenceNo}},
                  form.numbersEndTheirLines});
    lines.append({4, {{1, QStringLiteral("S/N")}, {10, QStringLiteral(":")}, {12, v.serialNo}},
                  form.numbersEndTheirLines});
    lines.append({8, {{8, QStringLiteral("UNTUK KELUHAN/GANGGUAN HUBUNGI")}}});
    for (const PageText& contact : form.contactLines)
        lines.append({4, {contact}});
    lines.append({4, {{20, QStringLiteral("Terima Kasih")}}});
    return lines;
}

void printTopupFamilyPage(const TopupPageForm& form, const TopupReceiptValues& values)
{
    BusyPointer::Guard busy;
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setPaperSize(PageSurface::PaperLetter); });
    run([&] { page.setPrintQuality(PageSurface::QualityHigh); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    run([&] { page.setFontSize(10); });

    run([&] { page.setCurrentX(23); });
    run([&] { page.setCurrentY(1); });
    run([&] { page.print(form.header); });
    if (form.secondHeaderSize != 10)
        run([&] { page.setFontSize(form.secondHeaderSize); });
    run([&] { page.setCurrentX(20); });
    run([&] { page.setCurrentY(4); });
    run([&] { page.print(FirstNameLine); });
    run([&] { page.setFontSize(7); });

    for (const PageLine& line : bodyLines(form, values)) {
        run([&] { page.setCurrentY(page.currentY() + line.step); });
        for (qsizetype i = 0; i < line.texts.size(); ++i) {
            const PageText& item = line.texts[i];
            run([&] { page.setCurrentX(item.x); });
            if (line.endsLine && i == line.texts.size() - 1)
                run([&] { page.print(item.text); });
            else
                run([&] { page.printKeep(item.text); });
        }
    }
} // end of document, normal pointer

TopupPageForm topupForm()
{
    TopupPageForm form;
    form.contactLines = {{8, QStringLiteral("        ") + topupSupportContact()}};
    return form;
}

TopupPageForm tokenForm()
{
    TopupPageForm form;
    form.contactLines = {{10, tokenPageSupportContact()}, {14, tokenPageSupportEmail()}};
    return form;
}

// The copy's date and time, kept in the main window's footer and printed from there.
TopupReceiptValues copyValues(const ListRowTexts& row)
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    fillFooterFromLogRow(footer);
    return copyReceiptValues(row, footer, receiptTerminalId());
}

} // namespace

void printTopupReceiptPage(const TopupReceiptValues& values)
{
    printTopupFamilyPage(topupForm(), values);
}

void printTopupStatusReceiptPage(const TopupReceiptValues& values)
{
    TopupPageForm form = topupForm();
    form.markBesideProduct = CopyMark::CopyStrukBare;
    printTopupFamilyPage(form, values);
}

void printTokenReceiptPage(const TopupReceiptValues& values)
{
    printTopupFamilyPage(tokenForm(), values);
}

void printTopupReceiptCopyPage(const ListRowTexts& row)
{
    TopupPageForm form = topupForm();
    form.header = QStringLiteral("Kavra");
    form.secondHeaderSize = 8;
    form.markBesideProduct = CopyMark::CopyStrukBare;
    TopupReceiptValues values = copyValues(row);
    values.destination = values.destination.trimmed();
    printTopupFamilyPage(form, values);
}

void printTokenReceiptCopyPage(const ListRowTexts& row)
{
    TopupPageForm form = tokenForm();
    form.markBelowProduct = CopyMark::CopyStrukCapital;
    form.timeColonX = 47;
    form.timeX = 49;
    form.amountLabelX = 35;
    form.amountColonX = 47;
    form.amountX = 52;
    form.numbersEndTheirLines = true;
    printTopupFamilyPage(form, copyValues(row));
}

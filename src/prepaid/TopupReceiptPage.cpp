#include "prepaid/TopupReceiptPage.h"

#include "platform/BusyPointer.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptTexts.h"
#include "prepaid/TopupReceiptContacts.h"

#include <QList>

namespace {

// One line of the block: placed `step` millimetres below the current Y, its texts printed at
// their X; when it ends the line, the last text moves Y down by one line of the 7-point font.
struct PageLine
{
    double step = 4;
    QList<TopupPageText> texts;
    bool endsLine = false;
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
    PageLine destination{4, {}};
    if (!form.destinationLabel.isEmpty())
        destination.texts = {{1, form.destinationLabel}, {10, QStringLiteral(":")}, {12, v.destination}};
    destination.texts.append({{form.amountLabelX, QStringLiteral("Amount")},
                              {form.amountColonX, QStringLiteral(":Rp."), true},
                              {form.amountX, v.amount}});
    lines.append(destination);
    const QList<TopupPageText> serial{{form.serialBesideReference ? 35.0 : 1.0, QStringLiteral("S/N")},
                                 {form.serialBesideReference ? form.timeColonX : 10.0, QStringLiteral(":")},
                                 {form.serialBesideReference ? form.timeX : 12.0, v.serialNo}};
    PageLine reference{4, {{1, QStringLiteral("Ref No")}, {10, QStringLiteral(":")}, {12, v.referenceNo}},
                       form.numbersEndTheirLines};
    if (form.serialBesideReference) {
        reference.texts.append(serial);
        lines.append(reference);
    } else {
        lines.append(reference);
        lines.append({4, serial, form.numbersEndTheirLines});
    }
    lines.append({8, {{8, QStringLiteral("UNTUK KELUHAN/GANGGUAN HUBUNGI")}}});
    for (const TopupPageText& contact : form.contactLines)
        lines.append({4, {contact}});
    lines.append({4, {{20, QStringLiteral("Terima Kasih")}}});
    return lines;
}

// As in writing, a colon stands against its caption and its value: no blank is kept between them.
bool standsAgainst(const QString& text, const QString& next)
{
    return text.trimmed().endsWith(QLatin1Char(':')) || next.trimmed().startsWith(QLatin1Char(':'));
}

// A text that the next text of its line follows `room` millimetres after its start: drawn whole
// before it with a blank's room, in a smaller size where it is wider. A 32-character reference
// beside the serial has 23 mm, which no readable size holds on one line: it is drawn in two halves,
// one under the other, in the size that holds the longer half (the next line of the block stands
// 8 mm lower).
void printBefore(PageSurface& page, const QString& text, double room)
{
    if (page.fontWithin(text, room, true).stretch == 100 || text.size() < 2) {
        page.printKeepBefore(text, room);
        return;
    }
    const double x = page.currentX();
    const double y = page.currentY();
    const QString first = text.left((text.size() + 1) / 2);
    const double own = page.font().size;
    page.setFontSize(page.fontWithin(first, room, true).size);
    const double half = page.textHeight();
    page.setFontSize(own);
    page.printKeepBefore(first, room);
    page.moveTo(x, y + half);
    page.printKeepBefore(text.mid(first.size()), room);
    page.moveTo(x + room, y);
}

// Text `i` of a block line at the current X: the last one of a line that ends ends it; one that
// another text follows stands whole before it.
void printLineText(PageSurface& page, const PageLine& line, qsizetype i)
{
    const TopupPageText& item = line.texts[i];
    const TopupPageText* next = i + 1 < line.texts.size() ? &line.texts[i + 1] : nullptr;
    if (line.endsLine && !next)
        page.print(item.text);
    else if (!next || next->x <= item.x || item.keepsSize)
        page.printKeep(item.text);
    else if (standsAgainst(item.text, next->text))
        page.printKeepWithin(item.text, next->x - item.x);
    else
        printBefore(page, item.text, next->x - item.x);
}

} // namespace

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
            const double x = line.texts[i].x;
            const bool afterCaption = i > 0 && line.texts[i - 1].keepsSize;
            run([&] { page.setCurrentX(afterCaption ? qMax(x, page.currentX()) : x); });
            run([&] { printLineText(page, line, i); });
        }
    }
} // end of document, normal pointer

namespace {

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
TopupReceiptValues copyValues(const TransactionRow& row)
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

TopupPageForm topupCopyPageForm()
{
    TopupPageForm form = topupForm();
    form.header = QStringLiteral("Kavra");
    form.secondHeaderSize = 8;
    form.markBesideProduct = CopyMark::CopyStrukBare;
    return form;
}

void printTopupReceiptCopyPage(const TransactionRow& row)
{
    const TopupPageForm form = topupCopyPageForm();
    TopupReceiptValues values = copyValues(row);
    values.destination = values.destination.trimmed();
    printTopupFamilyPage(form, values);
}

void printTokenReceiptCopyPage(const TransactionRow& row)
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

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
                              {form.amountColonX, QStringLiteral(":Rp.")},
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

// A text that the next text of its line follows `room` millimetres after its start: drawn whole
// before it, in a smaller size where it is wider. A 32-character reference beside the serial has
// 23 mm, which no readable size holds on one line: it is drawn in two halves, one under the other,
// in the size that holds the longer half and a blank (the next line of the block stands 8 mm lower).
void printBefore(PageSurface& page, const QString& text, double room)
{
    constexpr double SmallestOneLineSize = 5;
    if (page.sizeWithin(text, room) >= SmallestOneLineSize || text.size() < 2) {
        page.printKeepWithin(text, room);
        return;
    }
    const double x = page.currentX();
    const double y = page.currentY();
    const QString first = text.left((text.size() + 1) / 2);
    // A character's room is left free before the next text, so the halves do not read into it.
    const double room2 = room * first.size() / (first.size() + 1);
    const double own = page.font().size;
    page.setFontSize(page.sizeWithin(first, room2));
    const double half = page.textHeight();
    page.setFontSize(own);
    page.printKeepWithin(first, room2);
    page.moveTo(x, y + half);
    page.printKeepWithin(text.mid(first.size()), room2);
    page.moveTo(x + room, y);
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
            const TopupPageText& item = line.texts[i];
            run([&] { page.setCurrentX(item.x); });
            if (line.endsLine && i == line.texts.size() - 1)
                run([&] { page.print(item.text); });
            else if (i + 1 < line.texts.size() && line.texts[i + 1].x > item.x)
                run([&] { printBefore(page, item.text, line.texts[i + 1].x - item.x); });
            else
                run([&] { page.printKeep(item.text); });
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

#include "legacy/LegacyPostpaidCopyPages.h"

#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "legacy/LegacyPostpaidFrame.h"
#include "legacy/LegacyReceiptRecord.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

namespace {

using Footer = PostpaidFooterRow;

// The legacy pages set their information lines one blank further left.
constexpr PostpaidInformationBlanks LegacyBlanks{7, 9};
constexpr double GapBelowCutLine = 6;

PostpaidPage mendatar1Page()
{
    PostpaidSideCopyStyle style;
    style.blanks = LegacyBlanks;
    style.arrearsX = 104;
    style.gapAfter = GapBelowCutLine;
    return postpaidSideCopyPage(style);
}

PostpaidPage mendatar2Page()
{
    PostpaidSide2CopyStyle style;
    style.blanks = LegacyBlanks;
    style.gapAfter = GapBelowCutLine;
    return postpaidSide2CopyPage(style);
}

PostpaidPage menurunPage(bool slogan)
{
    PostpaidStackedCopyStyle style;
    style.blanks = LegacyBlanks;
    if (slogan)
        style.footer += Footer::Slogan;
    return postpaidStackedCopyPage(style);
}

// The side-by-side copy in 10 points with the first print's side column, AJ REF row and
// statement places, the slogan and the contact in place of the information lines.
PostpaidSideCopyStyle perAreaStyle()
{
    PostpaidSideCopyStyle style;
    style.gapAfter = GapBelowCutLine;
    style.bodySize = 10;
    style.sidePeriod = {145, 159, 162};
    style.sideColumn = {145, 169, 172};
    style.sideSize = 8;
    style.compactReference = true;
    style.statementX = 95;
    style.statementSize = 8;
    style.keepX = 130;
    style.keepSize = 8;
    style.footer = {{Footer::Slogan, 101}, {Footer::Contact, 122}};
    style.footerSize = 8;
    return style;
}

// The per-area page with its own marks, notices and places. It starts 6 mm from the top (its
// start moves, 1 then 5, taken in millimetres); its marks stand 3 mm under the headings, so every
// row down to the contact is 1 mm closer to them than on the per-area page, and its trace lines
// stand 6 mm under the contact.
PostpaidSideCopyStyle formatBaruStyle()
{
    PostpaidSideCopyStyle style = perAreaStyle();
    style.origin = PostpaidPage::Origin::PageTop;
    style.firstLineY = 6;
    style.gapAfter = 0;
    style.rightHeadingX = 107;
    style.markY = 3;
    style.markDrop = 0.4; // 3 mm under the 12-point headings the marks would touch their letters
    style.markBold = true;
    style.rightMarkX = 85;
    style.name = PostpaidValue::CustomerNameCut;
    style.billColon = QStringLiteral(":Rp ");
    style.stubBillX = 45;
    style.stubPeriodSize = 8;
    style.statement = QStringLiteral("PLN menyatakan struk ini sebagai bukti pembayaran yang sah");
    style.statementBold = true;
    style.keepSize = 10;
    style.arrearsX = 107;
    style.traceStep = 6;
    return style;
}

// What the frame does for each layout besides its page.
struct LegacyCopyFrame
{
    LegacyPostpaidPage page;
    const char* source;
    PostpaidFeePadding pad;
    bool splitPeriod = false; // the period before the first ";", the months owed after it
    bool arrears = false;     // prints the months owed
    bool newFormatPaper = false; // Letter, then Envelope #9
};

void printLegacyCopy(LegacyReceiptRecord& record, const LegacyCopyFrame& frame)
{
    SkipFailingSteps setUp;
    setUp([&] { record.pageSetup.setNarrowPage(); });
    if (!loadLegacyPostpaidBill(record, QStringLiteral("dd-mm-yy"))) {
        tellLegacyPostpaidBillMissing(QString::fromLatin1(frame.source));
        return;
    }
    if (frame.splitPeriod) {
        const LegacyPeriod split = splitLegacyPeriod(record.periode);
        record.periode = split.period;
        record.storedArrearsMonths = split.count;
    }
    PostpaidReceiptValues values =
        storedPostpaidValues(legacyPostpaidFields(record), {record.customerId, record.logId, record.noTujuan}, frame.pad);
    if (frame.arrears)
        values.arrears = record.storedArrearsMonths;
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    if (frame.newFormatPaper) {
        run([&] { page.setPaperSize(PageSurface::PaperLetter); });
        run([&] { page.setPaperSize(PageSurface::PaperEnvelope9); });
    }
    drawPostpaidPage(run, legacyPostpaidPage(frame.page), values);
    run.finish();
}

} // namespace

const PostpaidPage& legacyPostpaidPage(LegacyPostpaidPage page)
{
    static const PostpaidPage mendatar1 = mendatar1Page();
    static const PostpaidPage mendatar2 = mendatar2Page();
    static const PostpaidPage menurun1 = menurunPage(false);
    static const PostpaidPage menurun2 = menurunPage(true);
    static const PostpaidPage perArea = postpaidSideCopyPage(perAreaStyle());
    static const PostpaidPage formatBaru = postpaidSideCopyPage(formatBaruStyle());
    switch (page) {
    case LegacyPostpaidPage::Mendatar1: return mendatar1;
    case LegacyPostpaidPage::Mendatar2: return mendatar2;
    case LegacyPostpaidPage::Menurun1: return menurun1;
    case LegacyPostpaidPage::Menurun2: return menurun2;
    case LegacyPostpaidPage::PerArea: return perArea;
    case LegacyPostpaidPage::FormatBaru: return formatBaru;
    }
    return mendatar1;
}

LegacyPeriod splitLegacyPeriod(const QString& stored)
{
    const qsizetype separator = stored.trimmed().indexOf(QLatin1Char(';'));
    if (separator < 0)
        return {stored, 0};
    LegacyPeriod split{stored.left(separator), 0};
    try {
        split.count = roundToInt16(numericValue(stored.mid(separator + 1)));
    } catch (const KavraError&) {
        // a count outside 16 bits counts no month
    }
    return split;
}

void printStrukPLNMendatar1(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::Mendatar1, "printStrukPLNMendatar1", PostpaidFeePadding::PageTotal,
                             true, true});
}

void printStrukPLNMendatar2(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::Mendatar2, "printStrukPLNMendatar2", PostpaidFeePadding::PageText, true});
}

void printStrukPLNMenurun1(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::Menurun1, "printStrukPLNMenurun1", PostpaidFeePadding::PageTotal});
}

void printStrukPLNMenurun2(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::Menurun2, "printStrukPLNMenurun2", PostpaidFeePadding::PageTotal});
}

void printStrukPLNPerArea(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::PerArea, "printStrukPLNPerArea", PostpaidFeePadding::PageTotal});
}

void printStrukPLNFormatBaru(LegacyReceiptRecord& record)
{
    printLegacyCopy(record, {LegacyPostpaidPage::FormatBaru, "printStrukPLNFormatBaru", PostpaidFeePadding::PageTotal,
                             false, false, true});
}

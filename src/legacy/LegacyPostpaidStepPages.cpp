/*
 * Builds the step-down reprint pages as tables of placed texts and prints one of them with the
 * values of a loaded bill. A page is laid out through a SteppedPage cursor, kept in a
 * function-local static and names its values by PostpaidValue, so it holds no customer data. Each
 * print function hands a page and a Job to printJob, which loads the bill, turns the record into
 * PostpaidReceiptValues and draws. The record is also written to: the month texts are stored in it
 * before the values are read, so that order has to stay.
 */
#include "legacy/LegacyPostpaidStepPages.h"

#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "legacy/LegacyPostpaidFrame.h"
#include "legacy/LegacyReceiptRecord.h"
#include "receipts/ReceiptTexts.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

using Parts = PostpaidParts;
using V = PostpaidValue;

// Where the first line stands, in mm from the top of the page.
constexpr double TwoCopyStart = 4;
constexpr double OneCopyStart = 16;

// text() counts exactly this pair as a line break; a lone "\n" in a literal would not lower the
// texts after it.
const QString CrLf = QStringLiteral("\r\n");

// "(Copy struk)" 3 mm under a 12-point heading would touch its letters: the mark alone stands this
// much lower, the rows under it where they are.
constexpr double CopyMarkDrop = 0.4;

// A page whose lines step down from the line before, as the printer moves: `down` adds
// millimetres; a text that ends its line or holds CR LF puts what follows one text line of its
// font lower.
struct Style
{
    bool bold = false;
    // Counts as one break on top of any CR LF inside the text.
    bool lineEnd = false;
};

class SteppedPage
{
public:
    // The start is kept apart from m_y, which begins at 0, so all steps are relative to the first
    // line and a page moves as a whole by changing this one value.
    explicit SteppedPage(double firstLineY)
    {
        m_page.origin = PostpaidPage::Origin::PageTop;
        m_page.firstLineY = firstLineY;
    }

    // A negative step moves back up. The copy mark uses this to drop alone: 3.4 mm down, then 0.4
    // mm up, leaves the cursor at 3 mm for the rows.
    SteppedPage& down(double mm)
    {
        m_y += mm;
        return *this;
    }

    // Stores the text at the cursor as it stands and adds its breaks afterwards, so a text is not
    // lowered by its own breaks. Calls without a down() between them share one line as long as
    // none of them breaks.
    SteppedPage& text(double x, double size, Parts parts, Style style = {})
    {
        int breaks = style.lineEnd ? 1 : 0;
        // Has to run before the parts are moved into the page. Only literals are counted: a value
        // part is just a name here, so a line break inside the value printed later lowers nothing.
        for (const PostpaidPart& part : parts)
            if (const auto* literal = std::get_if<QString>(&part))
                breaks += int(literal->count(CrLf));
        m_page.texts.append(PostpaidPageText{x, m_y, m_lines, size, style.bold, std::move(parts),
                                             PostpaidWhen::Always, style.lineEnd});
        // Added by font size and not as millimetres in m_y, because the height of a text line
        // depends on the font that ended it.
        for (int i = 0; i < breaks; ++i)
            m_lines.add(size);
        return *this;
    }

    // The builders return this by value, so the page is copied out before the cursor object goes
    // away.
    const PostpaidPage& page() const { return m_page; }

private:
    PostpaidPage m_page;
    double m_y = 0;
    // The breaks so far; nothing resets them, so a break in the first of two stacked copies also
    // lowers the whole second copy.
    PostpaidLines m_lines;
};

// Label, colon and value of one field on the current line.
struct FieldPlaces
{
    double label;
    double colon;
    double value;
};

// The three texts share a line only because label and colon hold no CR LF; a break in the label
// would push colon and value down.
void field(SteppedPage& p, const FieldPlaces& at, double size, const QString& label, Parts value)
{
    p.text(at.label, size, {label}).text(at.colon, size, {QStringLiteral(":")}).text(at.value, size, std::move(value));
}

// An amount row: the label at x, "Rp " 27 mm and the amount 37 mm further right.
void amountRow(SteppedPage& p, double x, double size, const QString& label, Parts amount)
{
    // With x = 5 the "Rp " stands at 32 mm and the amount at 42 mm; with x = 100 they stand at 127
    // and 137 mm.
    p.text(x, size, {label}).text(x + 27, size, {QStringLiteral("Rp ")}).text(x + 37, size, std::move(amount));
}

Parts traceParts()
{
    const QString slash = QStringLiteral("/");
    return {V::TraceNoStored, slash, V::TerminalId, slash, V::Date, slash, V::Time, slash + TraceLineTerminalMark};
}

const QString Slogan = QStringLiteral("Hemat Listrik & Bebas Narkoba");
const QString SuccessLine = QStringLiteral("TRANSAKSI BERHASIL");
const QString StatementLine = QStringLiteral("PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH");
const QString KeepLine = QStringLiteral("MOHON DISIMPAN");
const QString StubHeading = QStringLiteral("PEMBAYARAN TAGIHAN PLN");
const QString ReceiptHeading = QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK");

// The customer and bill rows of the two-copy pages, each 3 mm below the one before, and what the
// pages with the non-subsidy row change in them.
struct BillRows
{
    bool meterBeforePeriod = false;
    V period = V::PeriodText;
    bool nonSubsidyRow = false;
    V ajRef = V::BillRef;
    bool receiptNumberRow = false;
};

using RowPrinter = std::function<void(const QString& label, const Parts& value)>;

// Fixes the order of the rows and leaves their placing to `row`, which has to step down itself;
// the same list thus serves one column or two. Without options there are seven rows, 21 mm in all,
// and each optional row adds 3 mm to everything below it.
void billRows(const BillRows& o, const QString& receiptNumberLabel, const RowPrinter& row)
{
    row(QStringLiteral("IDPEL"), {V::CustomerId});
    row(QStringLiteral("Nama"), {V::CustomerName});
    row(QStringLiteral("TrfDaya"), {V::TariffPower});
    // The meter row stands on one side of BL/TH or the other; the two conditions are opposites, so
    // it is printed exactly once.
    if (o.meterBeforePeriod)
        row(QStringLiteral("StdMeter"), {V::Meter});
    row(QStringLiteral("BL/TH"), {o.period});
    if (!o.meterBeforePeriod)
        row(QStringLiteral("StdMeter"), {V::Meter});
    row(QStringLiteral("RPTagPLN"), {QStringLiteral("Rp. "), V::Bill});
    if (o.nonSubsidyRow)
        row(QStringLiteral("NonSub."), {QStringLiteral("Rp. "), V::NonSubsidy});
    row(QStringLiteral("AJ Ref."), {o.ajRef});
    if (o.receiptNumberRow)
        row(receiptNumberLabel, {V::ReceiptNumber});
}

// ---- two copies side by side ----------------------------------------------------------------

// What the side-by-side page with the non-subsidy row changes.
struct SideBySide
{
    double copyMarkStep = 3;
    BillRows rows;
    bool slogan = false;
};

// Prints both copies in one pass: each line is stepped to once and then written at the left and
// the right x, so the two cannot drift apart in height. With the default step the heading stands
// at 4 mm, the mark at 7.4 and the first row at 10.
PostpaidPage sideBySide(const SideBySide& o)
{
    constexpr FieldPlaces left{5, 23, 25};
    constexpr FieldPlaces right{100, 118, 120};
    SteppedPage p(TwoCopyStart);
    p.text(5, 12, {StubHeading}).text(100, 12, {ReceiptHeading});
    // A mark 5 mm under the heading is already clear of its letters and needs no extra drop.
    const double drop = o.copyMarkStep < 5 ? CopyMarkDrop : 0;
    p.down(o.copyMarkStep + drop).text(5, 8, {CopyMark::CopyStrukSmall}).text(100, 8, {CopyMark::CopyStrukSmall});
    p.down(-drop);
    // The step comes once, before both columns. field() takes the value by copy from the const
    // reference, so the left column does not use up what the right one prints.
    billRows(o.rows, QStringLiteral("No. Resi"), [&](const QString& label, const Parts& value) {
        p.down(3);
        field(p, left, 10, label, value);
        field(p, right, 10, label, value);
    });

    // Under the right copy only; the blanks after each line break carry the next line to the
    // middle of the page.
    const QString blanks64(64, QLatin1Char(' '));
    p.down(5).text(128, 8, {SuccessLine + CrLf + blanks64});
    // Continues where the text before it ended, behind its 64 blanks, so no other text may be put
    // between the two.
    p.text(PostpaidPageText::AfterPrevious, 8, {StatementLine + CrLf + blanks64});
    // Has its own x, so the blanks ending the statement do not move it. The two breaks before it
    // put it two 8-point lines under the success line, and all later rows are lowered by the same
    // two lines.
    p.text(128, 8, {KeepLine});

    p.down(5);
    // Only the fee gets the pad; the total under it is printed without one.
    amountRow(p, 5, 10, QStringLiteral("ADM BANK"), {V::Padding, V::AdminFee});
    amountRow(p, 100, 10, QStringLiteral("ADM BANK"), {V::Padding, V::AdminFee});
    p.down(3);
    amountRow(p, 5, 10, QStringLiteral("TOTAL BAYAR"), {V::BillPlusFee});
    amountRow(p, 100, 10, QStringLiteral("TOTAL BAYAR"), {V::BillPlusFee});
    // The slogan takes 6 + 5 mm, so the trace line and all below it stand 5 mm lower than on a
    // page without it.
    if (o.slogan)
        p.down(6).text(100, 10, {Slogan}).down(5);
    else
        p.down(6);
    p.text(5, 8, traceParts()).text(100, 8, traceParts());
    p.down(6).text(5, 8, {V::PrintTime}).text(100, 8, {V::PrintTime});
    p.down(3).text(5, 8, {cutLine(52, 52)}, {.lineEnd = true});
    return p.page();
}

// ---- two copies one above the other ----------------------------------------------------------

// What the stacked page with the non-subsidy row changes.
struct Stacked
{
    BillRows rows;
    double printDateStep = 3;
    int cutHyphens = 20;
    double secondHeadingStep = 5;
    bool slogan = false;
};

// Draws one copy from wherever the cursor stands. Only the second copy steps down before its
// heading, as the first starts on the page's first line.
void stackedCopy(SteppedPage& p, const Stacked& o, bool second)
{
    constexpr FieldPlaces at{5, 23, 25};
    if (second)
        p.down(o.secondHeadingStep).text(5, 12, {ReceiptHeading});
    else
        p.text(5, 12, {StubHeading});
    p.down(3 + CopyMarkDrop).text(5, 8, {CopyMark::CopyStrukSmall}).down(-CopyMarkDrop);
    billRows(o.rows, QStringLiteral("AJ Ref."), [&](const QString& label, const Parts& value) {
        p.down(3);
        field(p, at, 10, label, value);
    });
    if (second) {
        // Each of the three lines has its own x, so no blanks are needed after the breaks as they
        // are side by side.
        p.down(5).text(28, 8, {SuccessLine + CrLf});
        p.text(5, 8, {StatementLine + CrLf});
        p.text(28, 8, {KeepLine});
    }
    p.down(5);
    amountRow(p, 5, 10, QStringLiteral("ADM BANK"), {V::Padding, V::AdminFee});
    p.down(3);
    amountRow(p, 5, 10, QStringLiteral("TOTAL BAYAR"), {V::BillPlusFee});
    if (second && o.slogan)
        p.down(5).text(5, 10, {Slogan}).down(4);
    else
        p.down(6);
    p.text(5, 8, traceParts());
    p.down(o.printDateStep).text(5, 8, {V::PrintTime});
    // Ends its line, so the second heading comes one 8-point line plus secondHeadingStep below the
    // first cut line.
    p.down(3).text(5, 8, {cutLine(o.cutHyphens, o.cutHyphens)}, {.lineEnd = true});
}

PostpaidPage stacked(const Stacked& o)
{
    // Both copies share one cursor and have to be drawn in this order. A receipt-number row moves
    // the second heading 3 mm down, and the lines under that row in the second copy 6 mm, once for
    // each copy.
    SteppedPage p(TwoCopyStart);
    stackedCopy(p, o, false);
    stackedCopy(p, o, true);
    return p.page();
}

// ---- one copy ----------------------------------------------------------------------------------

// What the "GSP REF " copy changes of the "NO REF " one.
struct Single
{
    V period = V::BillMonth;
    QString meterLabel = QStringLiteral("STAND METER");
    QString nonSubsidyLabel = QStringLiteral("NON SUBSIDI");
    QString amountPrefix = QStringLiteral("Rp  ");
    QString referenceLabel = QStringLiteral("NO REF ");
    double statementX = 5;
};

// Two fields on one line, `step` mm below the line before.
void pairRow(SteppedPage& p, const FieldPlaces& left, const FieldPlaces& right, double size, const QString& leftLabel,
             Parts leftValue, const QString& rightLabel, Parts rightValue, double step = 3)
{
    // One step for both fields; a step between them would break the pair.
    p.down(step);
    field(p, left, size, leftLabel, std::move(leftValue));
    field(p, right, size, rightLabel, std::move(rightValue));
}

// The information line and the trace and cut lines under a single copy.
void singleFooter(SteppedPage& p)
{
    p.down(3).text(41, 10, {QStringLiteral("INFORMASI HUB: "), V::ServiceInfo});
    p.down(6).text(5, 8, traceParts());
    p.down(3).text(5, 8, {cutLine(52, 50)}, {.lineEnd = true});
}

// amountPrefix reaches the non-subsidy and bill amounts only. Fee and total go through amountRow,
// which has its own "Rp ", so another prefix leaves them as they are.
PostpaidPage single(const Single& o)
{
    constexpr FieldPlaces left{5, 28, 30};
    constexpr FieldPlaces right{92, 116, 119};
    SteppedPage p(OneCopyStart);
    p.text(35, 12, {ReceiptHeading});
    p.down(3).text(5, 10, {CopyMark::CopyStrukCapital});
    pairRow(p, left, right, 10, QStringLiteral("IDPEL"), {V::CustomerId}, QStringLiteral("BL/TH"), {o.period});
    pairRow(p, left, right, 10, QStringLiteral("NAMA"), {V::CustomerName}, o.meterLabel, {V::Meter});
    pairRow(p, left, right, 10, QStringLiteral("TARIF/DAYA"), {V::TariffPower}, o.nonSubsidyLabel,
            {o.amountPrefix, V::NonSubsidy});
    p.down(3);
    field(p, left, 10, QStringLiteral("RP TAG PLN"), {o.amountPrefix, V::Bill});
    p.down(3);
    field(p, left, 10, o.referenceLabel, {V::BillRef});
    // The break adds one 9-point line to the 4 mm that follow, which keeps the fee row clear of
    // the statement.
    p.down(6).text(o.statementX, 9, {StatementLine + QStringLiteral(" ") + KeepLine + CrLf});
    p.down(4);
    amountRow(p, 5, 10, QStringLiteral("ADMIN BANK"), {V::Padding, V::AdminFee, QStringLiteral(",-")});
    p.down(3);
    // The total as stored, not bill plus fee as on the two-copy pages; the jobs of the single
    // pages set the pad by that same total.
    amountRow(p, 5, 10, QStringLiteral("TOTAL BAYAR"), {V::Total, QStringLiteral(",-")});
    p.down(8).text(38, 10, {Slogan});
    singleFooter(p);
    return p.page();
}

PostpaidPage singleAjRef()
{
    constexpr FieldPlaces left{5, 29, 32};
    constexpr FieldPlaces right{92, 117, 120};
    const QString rp = QStringLiteral("Rp  ");
    SteppedPage p(OneCopyStart);
    p.text(35, 12, {ReceiptHeading}, {.bold = true});
    p.down(3).text(5, 10, {CopyMark::CopyStrukCapital});
    pairRow(p, left, right, 10, QStringLiteral("IDPEL"), {V::CustomerId}, QStringLiteral("BL/TH"), {V::BillMonth});
    pairRow(p, left, right, 10, QStringLiteral("NAMA"), {V::CustomerName}, QStringLiteral("STAND METER"), {V::Meter});
    pairRow(p, left, right, 10, QStringLiteral("TARIF/DAYA"), {V::TariffPower, QStringLiteral(" VA")},
            QStringLiteral("NON SUBSIDI"), {rp, V::NonSubsidy});
    p.down(3);
    field(p, left, 10, QStringLiteral("RP TAG PLN"), {rp, V::Bill});
    p.down(3);
    // Takes the SRRN, where the other single pages print the bill reference under their label.
    field(p, left, 10, QStringLiteral("AJ REF "), {V::Reference});
    p.down(6).text(5, 9, {QStringLiteral("PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan.") + CrLf},
                   {.bold = true});
    p.down(4);
    // Prefix, pad and fee are one text at 32 mm, so the fee starts right behind "Rp  " and its
    // pad. amountRow would give the amount a column of its own.
    field(p, left, 10, QStringLiteral("ADMIN BANK"), {rp, V::Padding, V::AdminFee});
    p.down(3);
    field(p, left, 10, QStringLiteral("TOTAL BAYAR"), {rp, V::Total});
    // Ends its line, unlike the slogan of the other single pages, so the footer stands one
    // 10-point line lower here.
    p.down(8).text(38, 10, {QStringLiteral("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``")}, {.lineEnd = true});
    singleFooter(p);
    return p.page();
}

// ---- two copies in 8 points with the print date -----------------------------------------------

PostpaidPage portraitPrintDate()
{
    constexpr FieldPlaces left{5, 23, 25};
    constexpr FieldPlaces right{57, 76, 79};
    SteppedPage p(TwoCopyStart);
    // The rows both copies share; the tariff label and the prefix of the non-subsidy amount
    // differ, so they come from the caller. The IDPEL row stays outside because its step differs:
    // 3 mm in the first copy, 4 mm in the second.
    const auto customerRows = [&](const QString& tariffLabel, const Parts& nonSubsidy) {
        pairRow(p, left, right, 8, QStringLiteral("NAMA"), {V::CustomerName}, QStringLiteral("STAND METER"), {V::Meter});
        pairRow(p, left, right, 8, tariffLabel, {V::TariffPower}, QStringLiteral("NON SUBSIDI"), nonSubsidy);
        p.down(3);
        field(p, left, 8, QStringLiteral("RP TAG PLN"), {QStringLiteral("Rp. "), V::Bill});
        p.down(3);
        field(p, left, 8, QStringLiteral("AJ REF"), {V::Reference});
    };
    const auto amounts = [&] {
        p.down(5);
        amountRow(p, 5, 8, QStringLiteral("ADMIN BANK"), {V::Padding, V::AdminFee});
        p.down(3);
        amountRow(p, 5, 8, QStringLiteral("TOTAL BAYAR"), {V::BillPlusFee});
    };
    const QString cut = cutLine(18, 18);

    // Added to TwoCopyStart, this puts the first heading 24 mm from the top of the page.
    p.down(20).text(5, 10, {StubHeading});
    p.down(4).text(5, 8, {CopyMark::CopyStrukCapital});
    pairRow(p, left, right, 8, QStringLiteral("IDPEL"), {V::CustomerId}, QStringLiteral("BL/TH"), {V::BillMonth});
    customerRows(QStringLiteral("TARIF DAYA"), {V::NonSubsidy});
    amounts();
    p.down(6).text(5, 8, traceParts());
    // Does not end its line, unlike the cut line at the foot, so the second heading stands exactly
    // 3 mm below it.
    p.down(3).text(5, 8, {cut});

    p.down(3).text(5, 10, {ReceiptHeading});
    p.down(4).text(5, 8, {CopyMark::CopyStrukCapital});
    pairRow(p, left, right, 8, QStringLiteral("IDPEL"), {V::CustomerId}, QStringLiteral("BL/TH"), {V::BillMonth}, 4);
    customerRows(QStringLiteral("TARIF/DAYA"), {QStringLiteral("Rp. "), V::NonSubsidy});
    p.down(5).text(5, 8, {QStringLiteral("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,") + CrLf});
    // Needs no down(): the CR LF before it has already moved to the next 8-point line.
    p.text(33, 8, {QStringLiteral("mohon disimpan.")});
    amounts();
    // The stored rows hold no months still owed: the arrears line is left out, its line kept.
    p.down(3);
    p.down(3).text(5, 8, {QStringLiteral("``Batas Hemat anda Rp. .... & Ayo Bebas Narkoba``")});
    p.down(3).text(30, 8, {QStringLiteral("INFORMASI HUB: "), V::ServiceInfo});
    p.down(5).text(5, 8, traceParts());
    p.down(6).text(5, 8, {V::PrintTime});
    p.down(3).text(5, 8, {cut}, {.lineEnd = true});
    return p.page();
}

// ---- the print job ---------------------------------------------------------------------------

// How a layout sets the blanks before the bank fee.
enum class FeePad {
    BillText,       // the page table by the characters of the stored bill
    BillPlusFee,    // the older page table by bill + fee written as a plain number
    Total,          // the page table by the total written as a plain number
    BillTextShort,  // the older page table up to 8 characters, by the trimmed stored bill
    TotalText,      // the older page table by the trimmed stored total
};

// How a layout prints the bill months after BL/TH, besides the period as stored.
enum class BillMonths { AsStored, Names, YearMonth };

// The print functions fill this by position. paperSize and printQuality have the same type, so
// swapping them here would still compile and exchange the two settings.
struct Job
{
    const char* name;
    FeePad pad;
    BillMonths months;
    // Left empty, the setter is not called and the surface keeps the paper size it has;
    // printQuality works the same way.
    std::optional<int> paperSize;
    std::optional<int> printQuality;
};

// Turns a failed conversion into "no number", so one unreadable amount does not stop the receipt.
// Only KavraError is caught; other exceptions pass through.
std::optional<double> numberOf(const QString& text)
{
    try {
        return convertToDouble(text);
    } catch (const KavraError&) {
        return std::nullopt;
    }
}

// The pad is this receipt's own: a value outside its table gives none, never an earlier one.
QString feePad(FeePad rule, const LegacyReceiptRecord& r)
{
    switch (rule) {
    case FeePad::BillText:
        // Counts the characters as stored, blanks included: " 5000" counts as 5 here and as 4
        // under BillTextShort.
        return postpaidPaddingForLength(PostpaidPaddingTable::Page, int(r.billAmount.size()), {});
    case FeePad::BillPlusFee: {
        const std::optional<double> bill = numberOf(r.billAmount);
        const std::optional<double> fee = numberOf(r.bankFee);
        // The sum picks the pad: 150000 and 2500 give the one for 152500. If just one of the two
        // is a number the pad is a single blank, and if neither is, it is empty.
        if (bill && fee)
            return postpaidPadding(PostpaidPaddingTable::OlderPage, *bill + *fee, {});
        return bill || fee ? QStringLiteral(" ") : QString();
    }
    case FeePad::Total: {
        const std::optional<double> total = numberOf(r.totalAmount);
        return total ? postpaidPadding(PostpaidPaddingTable::Page, *total, {}) : QStringLiteral(" ");
    }
    case FeePad::BillTextShort:
        return postpaidPaddingForLength(PostpaidPaddingTable::OlderPageShort, int(r.billAmount.trimmed().size()), {});
    case FeePad::TotalText:
        return postpaidPaddingForLength(PostpaidPaddingTable::OlderPage, int(r.totalAmount.trimmed().size()), {});
    }
    // Every rule above returns, so only a value outside the enum gets here.
    return {};
}

QString monthName(const QString& digits)
{
    // Lets through two digits from 01 to 12 only, so indonesianMonthAbbreviation is never asked
    // for month 0 or 13. The static keeps the pattern from being compiled on each call.
    static const QRegularExpression month(QStringLiteral("^(0[1-9]|1[0-2])$"));
    return month.match(digits).hasMatch() ? indonesianMonthAbbreviation(digits.toInt()) : QString();
}

// The record's month texts, as the page prints them.
void writeBillMonths(LegacyReceiptRecord& r, BillMonths months)
{
    switch (months) {
    case BillMonths::AsStored:
        // Leaves billMonthsText as an earlier reprint may have set it. A page printed with
        // AsStored therefore has to use V::BillMonth; V::PeriodText could show the months of
        // another bill.
        return;
    case BillMonths::Names:
        // For "1213-0114" the codes are "12" and "01", and the text becomes "Des13-Jan14". A
        // period of one month has no second code, so the second name is empty.
        r.firstMonthCode = midText(r.periode, 1, 2);
        r.secondMonthCode = midText(r.periode, 6, 2);
        r.firstMonthName = monthName(r.firstMonthCode);
        r.secondMonthName = monthName(r.secondMonthCode);
        r.billMonthsText = legacyBillMonthsText(r.periode);
        return;
    case BillMonths::YearMonth:
        // For "201403" characters 5 and 6 give "03", the name is "Mar" and the text "Mar14".
        r.firstMonthCode = midText(r.periode.trimmed(), 5, 2);
        r.monthName = monthName(r.firstMonthCode);
        r.billMonthsText = legacyYearMonthText(r.periode);
        return;
    }
}

QString amountText(const QString& stored)
{
    // The pattern groups thousands and keeps a 0 for a zero amount; billPlusFee below uses the
    // same one, so stored and computed amounts look alike.
    return formatAmountText(stored, QStringLiteral("##,##0"));
}

// Changes the record as well as reading it, so it is to be called once the bill is loaded.
PostpaidReceiptValues valuesOf(LegacyReceiptRecord& r, const Job& job)
{
    // Has to come first: periodText is copied from the billMonthsText written here.
    writeBillMonths(r, job.months);
    const std::optional<double> bill = numberOf(r.billAmount);
    const std::optional<double> fee = numberOf(r.bankFee);
    PostpaidReceiptValues v;
    v.customerId = r.customerId;
    v.customerName = r.customerName;
    v.tariffPower = r.tarifDaya;
    v.billMonth = r.periode;
    v.periodText = r.billMonthsText;
    v.meter = r.standMeter;
    v.nonSubsidy = amountText(r.nonSubsidi);
    v.bill = amountText(r.billAmount);
    v.reference = r.srrn;
    v.billRef = r.billRef;
    v.receiptNumber = r.referenceNo;
    v.padding = feePad(job.pad, r);
    v.adminFee = amountText(r.bankFee);
    v.total = amountText(r.totalAmount);
    // Empty unless both amounts are numbers, so a total made of only one of them is never printed.
    v.billPlusFee = bill && fee ? formatAmount(*bill + *fee, QStringLiteral("##,##0")) : QString();
    v.serviceInfo = r.noTujuan;
    v.traceNo = r.logId;
    v.terminalId = r.terminalId;
    v.date = r.footerDate;
    v.time = r.footerTime;
    v.printTime = printTimeLine;
    return v;
}

// The path all layouts share. The order matters: the bill is loaded before the values are taken,
// and the values are complete before the page surface is opened.
void printJob(LegacyReceiptRecord& record, const Job& job, const PostpaidPage& page)
{
    SkipFailingSteps setUp;
    setUp([&] { record.pageSetup.setNarrowPage(); });
    // Returning here, before PageLayoutSteps exists, means a missing bill starts no page at all.
    if (!loadLegacyPostpaidBill(record, QStringLiteral("dd-mmm-yy"))) {
        tellLegacyPostpaidBillMissing(QString::fromLatin1(job.name));
        return;
    }
    const PostpaidReceiptValues values = valuesOf(record, job);
    PageLayoutSteps run;
    // Refers into `run`, so it must not be used after `run` is gone.
    PageSurface& surface = run.page();
    // The x places and steps of the page tables are millimetres, so the scale is set before
    // anything is drawn.
    run([&] { surface.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    if (job.paperSize)
        run([&] { surface.setPaperSize(*job.paperSize); });
    if (job.printQuality)
        run([&] { surface.setPrintQuality(*job.printQuality); });
    run([&] { surface.setFontName(QStringLiteral("Courier New")); });
    drawPostpaidPage(run, page, values);
    run.finish();
}

// The bill rows of both pages with the non-subsidy row: meter before the period as stored, the
// non-subsidy amount, the SRRN as "AJ Ref.", no receipt number.
const BillRows NonSubsidyRows{.meterBeforePeriod = true, .period = V::BillMonth, .nonSubsidyRow = true, .ajRef = V::Reference};

// Read while the arguments of printJob are put together, before the bill is loaded, so the prefix
// has to be in GatewayExchange by then.
bool receiptNumberRowForPrefix()
{
    return legacyReceiptNumberRow(GatewayExchange::instance().customerIdPrefix);
}

} // namespace

// Both forms are built on the first call, whichever is asked for, and then kept; the returned
// reference stays valid while the program runs. Two tables are needed because the extra row moves
// all lines below it.
const PostpaidPage& legacySideBySidePage(bool receiptNumberRow)
{
    static const PostpaidPage with = sideBySide({.rows = {.receiptNumberRow = true}});
    static const PostpaidPage without = sideBySide({});
    return receiptNumberRow ? with : without;
}

const PostpaidPage& legacySideBySideNonSubsidyPage()
{
    // The 5 mm mark step puts every row 2 mm lower than on the plain page, before the non-subsidy
    // row adds its 3 mm.
    static const PostpaidPage page = sideBySide({.copyMarkStep = 5, .rows = NonSubsidyRows, .slogan = true});
    return page;
}

const PostpaidPage& legacyStackedPage(bool receiptNumberRow)
{
    static const PostpaidPage with = stacked({.rows = {.receiptNumberRow = true}});
    static const PostpaidPage without = stacked({});
    return receiptNumberRow ? with : without;
}

const PostpaidPage& legacyStackedNonSubsidyPage()
{
    // Designated initialisers have to follow the order of the fields in Stacked; reordering the
    // struct means reordering these too.
    static const PostpaidPage page = stacked({.rows = NonSubsidyRows,
                                              .printDateStep = 6,
                                              .cutHyphens = 18,
                                              .secondHeadingStep = 4,
                                              .slogan = true});
    return page;
}

const PostpaidPage& legacySingleNoRefPage()
{
    static const PostpaidPage page = single({});
    return page;
}

const PostpaidPage& legacySingleGspRefPage()
{
    // PeriodText is filled from billMonthsText, so this page relies on its job using
    // BillMonths::YearMonth.
    static const PostpaidPage page = single({.period = V::PeriodText,
                                             .meterLabel = QStringLiteral("STANDMETER"),
                                             .nonSubsidyLabel = QStringLiteral("NON SUBSIDI."),
                                             .amountPrefix = QStringLiteral("Rp. "),
                                             .referenceLabel = QStringLiteral("GSP REF "),
                                             .statementX = 7});
    return page;
}

const PostpaidPage& legacySingleAjRefPage()
{
    static const PostpaidPage page = singleAjRef();
    return page;
}

const PostpaidPage& legacyPortraitPrintDatePage()
{
    static const PostpaidPage page = portraitPrintDate();
    return page;
}

bool legacyReceiptNumberRow(const QString& customerIdPrefix)
{
    // "13", "55" and text such as "ab" ask for the row; "54" does not. The comparison is by
    // number, not by characters.
    const std::optional<double> prefix = numberOf(customerIdPrefix);
    return !prefix || *prefix == 13 || *prefix == 55;
}

QString legacyBillMonthsText(const QString& period)
{
    // Name and year are taken separately, so bad month digits still leave the year: "1314" gives
    // "14".
    const auto first = [&] { return monthName(midText(period, 1, 2)) + midText(period, 3, 2); };
    if (period.size() == 4)
        return first();
    // Any text longer than four characters gets the dash, even when characters 6 and 7 name no
    // month.
    if (period.size() > 4)
        return first() + QLatin1Char('-') + monthName(midText(period, 6, 2)) + midText(period, 8, 2);
    return {};
}

QString legacyYearMonthText(const QString& period)
{
    return monthName(midText(period.trimmed(), 5, 2)) + midText(period, 3, 2);
}

void printStrukPLNMendatarResi(LegacyReceiptRecord& record)
{
    // Names is required because this page prints PeriodText. The two empty settings leave paper
    // size and print quality as the surface has them.
    printJob(record, {"printStrukPLNMendatarResi", FeePad::BillPlusFee, BillMonths::Names, {}, {}},
             legacySideBySidePage(receiptNumberRowForPrefix()));
}

void printStrukPLNMendatarNonSub(LegacyReceiptRecord& record)
{
    // The page prints the period as stored, so AsStored is enough.
    printJob(record,
             {"printStrukPLNMendatarNonSub", FeePad::BillText, BillMonths::AsStored, PageSurface::PaperLetter,
              PageSurface::QualityHigh},
             legacySideBySideNonSubsidyPage());
}

void printStrukPLNMenurun(LegacyReceiptRecord& record)
{
    printJob(record,
             {"printStrukPLNMenurun", FeePad::BillPlusFee, BillMonths::Names, PageSurface::PaperUser,
              PageSurface::QualityHigh},
             legacyStackedPage(receiptNumberRowForPrefix()));
}

void printStrukPLNMenurunNonSub(LegacyReceiptRecord& record)
{
    // The pad goes by the trimmed bill, so blanks stored around the amount do not change it.
    printJob(record,
             {"printStrukPLNMenurunNonSub", FeePad::BillTextShort, BillMonths::AsStored, PageSurface::PaperLetter,
              PageSurface::QualityHigh},
             legacyStackedNonSubsidyPage());
}

void printStrukPLNNoRef(LegacyReceiptRecord& record)
{
    printJob(record, {"printStrukPLNNoRef", FeePad::Total, BillMonths::AsStored, {}, {}}, legacySingleNoRefPage());
}

void printStrukPLNAjRef(LegacyReceiptRecord& record)
{
    printJob(record, {"printStrukPLNAjRef", FeePad::Total, BillMonths::AsStored, {}, {}}, legacySingleAjRefPage());
}

void printStrukPLNGspRef(LegacyReceiptRecord& record)
{
    // The one layout that reads the period as "yyyymm"; Names would take "20" of "201403" for a
    // month and print no name.
    printJob(record, {"printStrukPLNGspRef", FeePad::Total, BillMonths::YearMonth, {}, {}}, legacySingleGspRefPage());
}

void printStrukPLNMenurunLama(LegacyReceiptRecord& record)
{
    // Sets the print quality but no paper size.
    printJob(record, {"printStrukPLNMenurunLama", FeePad::TotalText, BillMonths::AsStored, {}, PageSurface::QualityHigh},
             legacyPortraitPrintDatePage());
}

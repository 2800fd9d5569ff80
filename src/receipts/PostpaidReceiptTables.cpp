// The tables of the postpaid electricity receipts: first prints and copies.

#include "receipts/PostpaidReceiptLayout.h"

namespace {

using V = PostpaidValue;
using Parts = PostpaidParts;
using When = PostpaidWhen;
using PageText = PostpaidPageText;

// `text` has to be plain ASCII or Latin-1, because fromLatin1 turns each byte into one character
// and UTF-8 sequences would come out as several.
PostpaidPart lit(const char* text)
{
    return QString::fromLatin1(text);
}

PostpaidPart blanks(int count)
{
    // A count of zero gives an empty string, so callers can pass an indent of 0 without testing
    // for it.
    return QString(count, QLatin1Char(' '));
}

PostpaidPart tab(int column)
{
    // No padding is worked out here: the part carries the target column itself, because the width
    // of the values before it is not known while the tables are built.
    return PostpaidColumn{column};
}

// Condensed print stays on past the end of a line until it is cancelled. A record without SI, such
// as the trace line in wideRecords, therefore prints condensed like the line before it.
const PostpaidPart SI = EscP::condensed;

// The trace line: `head` (the trace number as the layout writes it), the terminal id, date and
// time, and `last`, joined by "/".
Parts traceParts(const Parts& head, PostpaidPart last)
{
    // `head` is copied first because callers pass shared lists. With {" ", TraceNo} and OutletName
    // the result reads " trace/terminal/date/time/outlet"; `head` brings no "/" of its own.
    Parts parts = head;
    parts += {lit("/"), V::TerminalId, lit("/"), V::Date, lit("/"), V::Time, lit("/"), std::move(last)};
    return parts;
}

QString cutText(int before, int after)
{
    // The words take 13 characters, so cutText(18, 18) is 49 characters long, for the stacked
    // pages, and cutText(47, 54) is 114, across both halves of the side-by-side pages.
    return QString(before, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(after, QLatin1Char('-'));
}

// ---- line printer ----

PostpaidLptRecord spacing(int units, bool lineEnd = true, When when = When::Always)
{
    // The record holds the spacing command and no text. With `lineEnd` set, the feed that closes
    // it already uses the new spacing; without it the spacing changes while the print position
    // stays on the current line.
    return {{EscP::lineSpacing(units)}, lineEnd, when};
}

PostpaidLptRecord open(Parts parts, When when = When::Always)
{
    // The line stays unfinished, so the next record continues on it. An open record needs a later
    // one with `lineEnd` set, or the following text lands on the same line.
    return {std::move(parts), false, when};
}

PostpaidLptRecord line(Parts parts, When when = When::Always)
{
    // This line feeds by whatever spacing an earlier record has set, whereas narrowLine sets the
    // spacing for its own feed.
    return {std::move(parts), true, when};
}

// A narrow printed line: its open text statement, ended by a line-spacing statement.
PostpaidLptLayout narrowLine(Parts parts, int spacingUnits = 6, When when = When::Always)
{
    // Both records get the same condition. If the text alone were conditional, a receipt without
    // arrears would still feed a line for it. The spacing comes before the line end, so
    // `spacingUnits` is the distance to the next line, not from the previous one.
    return {open(std::move(parts), when), spacing(spacingUnits, true, when)};
}

// The stub's items of a wide record, repeated without SI in the receipt's first column at 48.
Parts stubAndReceipt(const Parts& items, const Parts& after = {})
{
    // For IDPEL this gives SI, label, colon, customer id, column 48, label, colon, customer id,
    // and then `after`, which starts the receipt's second column at 95. With an empty `after` the
    // line ends with the repeated items.
    Parts parts{SI};
    parts += items;
    parts += tab(48);
    parts += items;
    parts += after;
    return parts;
}

// The months still owed, at column 64 after `indent` blanks.
Parts arrearsSentence(int indent)
{
    // The sentence carries no condition of its own. The caller has to put it in a record marked
    // When::Arrears, or it would also print for customers who owe nothing.
    return {SI, lit(" "), EscP::boldOff, tab(64),
            QString(indent, QLatin1Char(' ')) + QStringLiteral("Anda masih memiliki sisa tunggakan "), V::Arrears,
            lit(" bulan")};
}

// What a copy changes in the wide receipt.
struct WideTexts
{
    Parts mark;           // after SI and ESC F on the line under the title
    int arrearsIndent;    // blanks before the arrears sentence at column 64
    Parts information;    // the second information line, after its 47 blanks
    int contactBlanks;    // blanks before "INFORMASI HUB:"
    Parts traceHead;      // each half of the trace line up to its first "/"
    bool headerSpacing = true; // an ESC "A" 5 line before the header
};

// Builds the wide receipt, stub on the left and receipt on the right, as one list of records. The
// lines that vary are put together first from `texts`; the rest is the same for first prints and
// copies.
PostpaidLptLayout wideRecords(const WideTexts& texts)
{
    // The left half ends in a fixed text and the right half, from column 46, in the outlet name.
    // Both halves use the same head, so the trace number reads alike on stub and receipt.
    Parts traceLine = traceParts(texts.traceHead, lit("PC-Kavra"));
    traceLine += tab(46);
    traceLine += traceParts(texts.traceHead, V::OutletName);
    // The title line before this one switches to bold and does not switch back. This line must
    // therefore print even when `mark` is empty, or the rows below would stay bold.
    Parts markLine{SI, EscP::boldOff};
    markLine += texts.mark;
    // The text starts 47 places after column 25, at 72. The line above it has 46 blanks and starts
    // at 71, and the contact line starts at 30 + 43 = 73, or at 74 on a copy.
    Parts informationLine{SI, tab(25), blanks(47)};
    informationLine += texts.information;
    // Spacing records and text records both end a line here, so a row takes two feeds: one at the
    // new spacing, then one after its text. The arrears sentence and the line with a single blank
    // have opposite conditions, so one stands in for the other and the receipt keeps its length.
    // The stub's second BL/TH shares its row with the statement, as the receipt shows its bill
    // month beside IDPEL.
    PostpaidLptLayout records{
        spacing(5),
        line({EscP::cancelCondensed, EscP::boldOn,
              lit("PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK")}),
        line(markLine),
        spacing(7),
        line(stubAndReceipt({lit("IDPEL        "), lit(": "), V::CustomerId},
                            {tab(95), lit("BL/TH        "), lit(": "), V::BillMonth})),
        spacing(6),
        line(stubAndReceipt({lit("NAMA         "), lit(": "), V::CustomerName},
                            {tab(95), lit("STANDMETER   "), lit(": "), V::Meter})),
        spacing(6),
        line(stubAndReceipt({lit("TARIF/DAYA   "), lit(": "), V::TariffPower, lit("VA")},
                            {tab(95), lit("NON SUBSIDI  "), lit(": Rp "), V::NonSubsidy})),
        spacing(6),
        line(stubAndReceipt({lit("RP TAG PLN   "), lit(": "), lit("Rp "), V::Padding, V::Bill, lit(",-")})),
        spacing(6),
        line(stubAndReceipt({lit("AJ REF       "), lit(": "), V::Reference})),
        spacing(6),
        line({SI, lit("BL/TH        "), lit(": "), V::BillMonth, tab(51),
              lit("PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan. ")}),
        spacing(6),
        line(stubAndReceipt({lit("ADMIN BANK   "), lit(": Rp "), V::Padding, V::AdminFee, lit(",-")})),
        spacing(6),
        line(stubAndReceipt({lit("TOTAL BAYAR  "), lit(": Rp "), V::Padding, V::Total, lit(",-")})),
        spacing(6),
        line(arrearsSentence(texts.arrearsIndent), When::Arrears),
        line({SI, lit(" ")}, When::NoArrears),
        spacing(6),
        line({SI, tab(25), blanks(46), lit("Info lebih lanjut silahkan akses")}),
        spacing(6),
        line(informationLine),
        spacing(6),
        line({SI, tab(30), blanks(texts.contactBlanks), lit("INFORMASI HUB:"), V::ServiceInfo}),
        spacing(4),
        line(traceLine),
        spacing(8),
        line({}),
        spacing(6),
        line({}),
    };
    // This relies on spacing(5) being the first record. Anything inserted before it would be
    // removed in its place. Without it the title feeds by the spacing already in force on the
    // printer.
    if (!texts.headerSpacing)
        records.removeFirst();
    return records;
}

// The narrow lines from IDPEL to RP TAG PLN.
PostpaidLptLayout narrowBillLines()
{
    // Seven rows of two records each, shared by the first print and the copy. AJ REF is left to
    // the callers because its label width and value differ between them.
    PostpaidLptLayout records;
    records += narrowLine({SI, lit("IDPEL        "), lit(": "), V::CustomerId});
    // The narrow rows take the trimmed name, while the wide rows print V::CustomerName.
    records += narrowLine({SI, lit("NAMA         "), lit(": "), V::CustomerNameTrimmed});
    records += narrowLine({SI, lit("TARIF/DAYA   "), lit(": "), V::TariffPower, lit("VA")});
    records += narrowLine({SI, lit("BL/TH        "), lit(": "), V::BillMonth});
    records += narrowLine({SI, lit("STANDMETER   "), lit(": "), V::Meter});
    records += narrowLine({SI, lit("NON SUBSIDI  "), lit(": "), lit("Rp "), V::Padding, V::NonSubsidy});
    records += narrowLine({SI, lit("RP TAG PLN   "), lit(": "), lit("Rp "), V::Padding, V::Bill, lit(",-")});
    return records;
}

PostpaidLptLayout narrowAmountLines()
{
    // Kept apart from narrowBillLines because AJ REF and the statement, which the first print and
    // the copy lay out differently, come between them.
    PostpaidLptLayout records;
    records += narrowLine({SI, lit("ADMIN BANK   "), lit(": Rp "), V::Padding, V::AdminFee, lit(",-")});
    records += narrowLine({SI, lit("TOTAL BAYAR  "), lit(": Rp "), V::Padding, V::Total, lit(",-")});
    return records;
}

// An empty statement, then four empty lines at 6/72 inch.
PostpaidLptLayout narrowClosingFeed()
{
    PostpaidLptLayout records{line({})};
    // Each pass adds a spacing record and an empty one, so the feed has 1 + 4 * 2 = 9 records, and
    // each of them ends a line.
    for (int i = 0; i < 4; ++i)
        records += {spacing(6), line({})};
    return records;
}

// The narrow first print; `information` is its second information line.
PostpaidLptLayout narrowFirstPrint(const Parts& information)
{
    // The title line is made of three records. The first sets the spacing without feeding, the
    // second prints the bold title and stays open, and the third switches to condensed, turns bold
    // off and ends the line. Ending it earlier would put an empty line under the title.
    PostpaidLptLayout records{
        spacing(2, false),
        open({EscP::deviceControl3, EscP::boldOn, lit(" PEMBAYARAN TAGIHAN PLN ")}),
        line({SI, EscP::boldOff}),
        spacing(7),
    };
    records += narrowBillLines();
    records += narrowLine({SI, lit("AJ REF    "), lit(": "), V::Reference});
    // This adds a feed of its own, leaving a gap between AJ REF and the statement.
    records += spacing(6);
    // The statement's two parts on one line, joined by an open line-spacing statement.
    records += {open({SI, lit("PLN menyatakan struk ini sebagai bukti  ")}), spacing(6, false)};
    records += narrowLine({SI, lit("Pembayaran yang sah, mohon disimpan ")});
    records += spacing(2);
    records += narrowAmountLines();
    // The sentence is split over two lines here. With arrears this block ends three lines, and the
    // NoArrears records below end two, so a receipt with arrears comes out one line longer.
    records += spacing(6, true, When::Arrears);
    records += narrowLine({SI, lit("  Anda masih memiliki")}, 6, When::Arrears);
    records += line({SI, lit("sisa tunggakan "), V::Arrears, lit(" bulan ")}, When::Arrears);
    records += {spacing(6, true, When::NoArrears), line({SI, lit(" ")}, When::NoArrears)};
    records += spacing(6);
    records += narrowLine({SI, lit("Info lebih lanjut silahkan akses")}, 4);
    // The 12 takes effect at the end of this line, so the wider gap lies between the information
    // and the contact line.
    records += narrowLine(information, 12);
    records += narrowLine({SI, lit("INFORMASI HUB:"), V::ServiceInfo}, 0);
    records += narrowLine(traceParts({V::TraceNo}, lit("PC-Kavra")), 4);
    records += narrowClosingFeed();
    return records;
}

// ---- page ----

using FieldPlaces = PostpaidFieldPlaces;
using Footer = PostpaidFooterRow;

PageText text(double x, double y, double size, Parts parts, int lines = 0)
{
    // The arguments are not in the order of PageText's fields: `lines` comes third there and last
    // here. It lowers the text by that many text lines on top of `y`, which is in millimetres.
    return PageText{x, y, lines, size, false, std::move(parts)};
}

PageText heading(double x, const char* title)
{
    // Headings stand at Y 0, in bold 12 points. Titles lower on the page, such as the receipt's in
    // a stacked layout, are written as a PageText with their own Y.
    return PageText{x, 0, 0, 12, true, {lit(title)}};
}

PageText lineEnding(PageText text)
{
    // Works on a copy and returns it, so it can wrap a text() call in place; the same holds for
    // bolded().
    text.lineEnd = true;
    return text;
}

PageText bolded(PageText text, bool bold)
{
    text.bold = bold;
    return text;
}

// One labelled value: label, colon text and value at three positions.
void field(QList<PageText>& texts, const FieldPlaces& at, double y, double size, const char* label,
           const QString& colon, Parts value, int lines = 0)
{
    // The value must stay the last text added. Callers change it afterwards through t.last(), for
    // example to give it another size, and stackedUpToTotal's caller reads the last row's Y from
    // it.
    texts += {text(at.label, y, size, {lit(label)}, lines), text(at.colon, y, size, {colon}, lines),
              text(at.value, y, size, std::move(value), lines)};
}

const Parts PageTrace = traceParts({V::TraceNo}, lit("PC-Kavra"));
const Parts CopyMark = {lit("(Copy Struk)")};
const Parts Contact = {lit("INFORMASI HUB: "), V::ServiceInfo};
const Parts Slogan = {lit("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``")};
// Like arrearsSentence, this has no condition. A page that adds it must set `when` on the new text
// straight away.
const Parts ArrearsLine = {lit("Anda masih memiliki sisa Tunggakan "), V::Arrears, lit(" bulan")};

Parts informationWords(int leadingBlanks)
{
    return {QString(leadingBlanks, QLatin1Char(' ')) + QStringLiteral("Info lebih lanjut silahkan akses")};
}

Parts webAddressWords(int leadingBlanks)
{
    return {blanks(leadingBlanks), V::WebAddress, lit(" atau kantor pln")};
}

Parts footerWords(Footer row, const PostpaidInformationBlanks& leading)
{
    // Only the information and web address rows use the leading blanks. A value outside the four
    // rows gives an empty list, which leaves its row blank.
    switch (row) {
    case Footer::Information: return informationWords(leading.information);
    case Footer::WebAddress: return webAddressWords(leading.webAddress);
    case Footer::Slogan: return Slogan;
    case Footer::Contact: return Contact;
    }
    return {};
}

// The footer rows from `y` down, 3 mm apart; the Y of the last one.
double footerRows(QList<PageText>& t, const QList<PostpaidFooterText>& rows, double y, double size,
                  const PostpaidInformationBlanks& leading, int lines = 0)
{
    for (const PostpaidFooterText& row : rows) {
        t += text(row.x, y, size, footerWords(row.row, leading), lines);
        y += 3;
    }
    // The loop steps past the last row, so the step is taken back. Three rows from 124 stand at
    // 124, 127 and 130, `y` ends at 133 and 130 is returned. With no rows the result is 3 mm above
    // the starting `y`, and what follows moves up with it.
    return y - 3;
}

// AJ REF of both copies without a colon, caption and value at 8 points.
void compactReferenceRow(QList<PageText>& t, double y)
{
    // The X positions are fixed here instead of coming from FieldPlaces: the values stand at 20
    // and 98, left of the 30 and 106 used by the rows around them.
    t += {text(5, y, 8, {lit("AJ REF ")}), text(20, y, 8, {V::Reference})};
    t += {text(82, y, 8, {lit("AJ REF ")}), text(98, y, 8, {V::Reference})};
}

// What the stacked pages set differently.
struct StackedRows
{
    bool copyMark = true;           // "(Copy Struk)" under each title; without it the rows begin 2 mm higher
    // A list of parts rather than a plain text, so a page can use a value such as V::Heading as
    // its title.
    Parts stubTitle = {lit("PEMBAYARAN TAGIHAN LISTRIK")};
    // When true, the name starts where the colon's text ends; when false, it stands at X 30 like
    // the other values.
    bool stubNameFollowsColon = true;
    double stubTraceY = 66;         // the stub's trace; its cut line 3 mm below
    // Must stay below the stub's cut line: 66 + 3 = 69 against 74 here, and 63 + 3 = 66 against 71
    // on the per-month page.
    double receiptTop = 74;
};

// The stacked copy down to the receipt's total; the footer lines follow per variant.
QList<PageText> stackedUpToTotal(const StackedRows& rows = {})
{
    QList<PageText> t;
    const FieldPlaces left{5, 28, 30};
    const FieldPlaces amount{5, 28, 39};
    const FieldPlaces fee{5, 30, 39};
    // The stub and the receipt carry the same rows; their differences are the title, the name's
    // place, " VA" after the tariff and the statement between NON SUBSIDI and ADMIN BANK.
    const auto block = [&](double top, Parts title, bool stub) {
        // Adds one title with its rows and returns the Y of NON SUBSIDI, the last of them, so that
        // the receipt's statement can be placed below it.
        t += PageText{5, top, 0, 12, true, std::move(title)};
        if (rows.copyMark)
            t += text(5, top + 4, 10, CopyMark);
        // With `top` 5 and the mark, IDPEL is at 13 and NON SUBSIDI at 34; without the mark they
        // are at 11 and 32.
        const double first = top + (rows.copyMark ? 8 : 6);
        field(t, left, first, 10, "IDPEL", ":", {V::CustomerId});
        if (stub && rows.stubNameFollowsColon) {
            // AfterPrevious refers to the text just before it in the list, so the colon has to be
            // added directly ahead of the name.
            t += {text(5, first + 3, 10, {lit("NAMA")}), text(28, first + 3, 10, {lit(":")}),
                  text(PageText::AfterPrevious, first + 3, 10, {V::CustomerName})};
        } else {
            field(t, left, first + 3, 10, "NAMA", ":", {V::CustomerName});
        }
        if (stub)
            field(t, left, first + 6, 10, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        else
            field(t, left, first + 6, 10, "TARIF/DAYA", ":", {V::TariffPower});
        field(t, amount, first + 9, 10, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, left, first + 12, 10, "AJ REF", ":", {V::Reference});
        field(t, left, first + 15, 10, "BL/TH", ":", {V::BillMonth});
        field(t, left, first + 18, 10, "STAND METER", ":", {V::Meter});
        field(t, left, first + 21, 10, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        return first + 21;
    };
    block(5, rows.stubTitle, true);
    // The stub's amounts have fixed positions and do not follow the rows above. With or without
    // the copy mark they stay at 45 and 48.
    field(t, fee, 45, 10, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
    field(t, fee, 48, 10, "TOTAL BAYAR", "Rp ", {V::Total});
    t += text(5, rows.stubTraceY, 8, PageTrace);
    t += text(5, rows.stubTraceY + 3, 8, {cutText(18, 18)});

    // With the default top of 74, NON SUBSIDI is at 103, the statement at 108, ADMIN BANK at 113
    // and TOTAL BAYAR at 116.
    const double statement = block(rows.receiptTop, {lit("STRUK PEMBAYARAN TAGIHAN LISTRIK")}, false) + 5;
    t += text(5, statement, 8, {lit("PLN menyatakan struk ini bukti pembayaran yang sah\r\n")});
    // The line break inside the text above moves printing down one line. From here on the rows
    // pass `lines` 1 to stay below it.
    t += text(28, statement, 8, {lit("mohon disimpan")}, 1);
    field(t, fee, statement + 5, 10, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee}, 1);
    // This row has to remain the last one added: postpaidPageStackedPerMonth takes the total's Y
    // from the end of the list.
    field(t, fee, statement + 8, 10, "TOTAL BAYAR", "Rp ", {V::Total}, 1);
    return t;
}

// The contact, trace and cut lines that close the stacked receipt, from `contactY` down.
QList<PageText> stackedClosing(double contactY)
{
    // These lines follow the two-line statement, hence `lines` 1 on each.
    return {text(25, contactY, 8, Contact, 1), text(5, contactY + 4, 8, PageTrace, 1),
            text(5, contactY + 7, 8, {cutText(18, 18)}, 1)};
}

} // namespace

PostpaidPage postpaidStubAboveReceiptPage(const PostpaidStackedForm& form)
{
    // The values are origin, first line Y, texts and the gap after the page. The texts start empty
    // and are added through `t`, which must be a reference to reach the page.
    PostpaidPage p{PostpaidPage::Origin::BelowCurrent, 0, {}, 6};
    auto& t = p.texts;
    const FieldPlaces left{5, 28, 30};
    const FieldPlaces amount{5, 28, 39};
    const FieldPlaces fee{5, 30, 39};
    // The rows the stub and the receipt share; only the stub's tariff ends in " VA".
    const auto billRows = [&](double top, bool stub) {
        Parts tariff{V::TariffPower};
        if (stub)
            tariff += lit(" VA");
        field(t, left, top + 6, 10, "IDPEL", ":", {V::CustomerId});
        field(t, left, top + 9, 10, "NAMA", ":", {V::CustomerNameTrimmed});
        field(t, left, top + 12, 10, "TARIF/DAYA", ":", tariff);
        field(t, amount, top + 15, 10, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, left, top + 18, 10, "AJ REF", ":", {V::Reference});
        field(t, left, top + 21, 10, "BL/TH", ":", {V::BillMonth});
        field(t, left, top + 24, 10, "STAND METER", ":", {V::Meter});
        field(t, amount, top + 27, 10, "NON SUBSIDI", ":Rp  ", {V::NonSubsidy});
    };
    // `lines` is 0 for the stub and 1 for the receipt, whose totals come after the statement's
    // line break.
    const auto totalRows = [&](double y, int lines) {
        field(t, fee, y, 10, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee}, lines);
        field(t, fee, y + 3, 10, "TOTAL BAYAR", "Rp ", {V::Total}, lines);
    };
    t += PageText{5, 0, 0, 12, true, {V::Heading}};
    billRows(0, true);
    // 27 is the Y of the stub's NON SUBSIDI row. With steps 11 and 18, ADMIN BANK is at 38, TOTAL
    // BAYAR at 41, the trace at 59 and the cut line at 62, which leaves 5 mm to a receipt top of
    // 67.
    const double stubAdmin = 27 + form.stubAdminStep;
    totalRows(stubAdmin, 0);
    t += text(5, stubAdmin + 3 + form.stubTraceStep, 8, PageTrace);
    t += text(5, stubAdmin + 6 + form.stubTraceStep, 8, {cutText(18, 18)});

    const double r = form.receiptTop;
    t += PageText{5, r, 0, 12, true, {lit("STRUK PEMBAYARAN TAGIHAN LISTRIK")}};
    billRows(r, false);
    // The line break is set as a flag here, not written into the text as in stackedUpToTotal.
    t += lineEnding(text(5, r + 32, 8, {lit("PLN menyatakan struk ini bukti pembayaran yang sah")}));
    t += text(28, r + 32, 8, {lit("mohon disimpan")}, 1);
    totalRows(r + 37, 1);
    t += text(15, r + 45, 8, {lit("Anda masih memiliki sisa Tunggakan "), V::Arrears, lit(" bulan ")}, 1);
    // Applies to the text added just before, so nothing may come between the two statements. The
    // rows below have fixed positions: without arrears this place stays blank and they do not move
    // up.
    t.last().when = When::Arrears;
    t += text(10, r + 48, 8, {blanks(7), lit("Info lebih lanjut silahkan akses")}, 1);
    t += text(10, r + 51, 8, {blanks(9), V::WebAddress, lit(" atau kantor pln")}, 1);
    t += text(25, r + 54, 8, Contact, 1);
    t += text(5, r + 58, 8, PageTrace, 1);
    t += text(5, r + 61, 8, {cutText(18, 18)}, 1);
    return p;
}

const PostpaidLptLayout& postpaidLptWide()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The list holds value markers, not a customer's data, which is why one instance can
    // serve many receipts. The named members must follow WideTexts' order; an omitted
    // `headerSpacing` stays true.
    static const PostpaidLptLayout layout = wideRecords({
        .mark = {},
        .arrearsIndent = 4,
        .information = {V::InfoText},
        .contactBlanks = 43,
        .traceHead = {lit(" "), V::TraceNo},
    });
    return layout;
}

const PostpaidLptLayout& postpaidMainLptWide()
{
    static const PostpaidLptLayout layout = wideRecords({
        .mark = {},
        .arrearsIndent = 4,
        .information = {V::WebAddress, lit(" atau kantor PLN")},
        .contactBlanks = 43,
        .traceHead = {lit(" "), V::TraceNo},
        .headerSpacing = false,
    });
    return layout;
}

const PostpaidLptLayout& postpaidCopyLptWide()
{
    // The mark is written twice, on the stub and from column 50 on the receipt. TraceNoSigned
    // takes the place of the blank and TraceNo used by the first prints.
    static const PostpaidLptLayout layout = wideRecords({
        .mark = {lit("(copy struk)"), tab(50), lit("(copy struk)")},
        .arrearsIndent = 0,
        .information = {V::WebAddress, lit(" atau kantor PLN")},
        .contactBlanks = 44,
        .traceHead = {V::TraceNoSigned},
    });
    return layout;
}

const PostpaidLptLayout& postpaidLptNarrow()
{
    // narrowFirstPrint passes this line on unchanged, so it has to bring its own SI; wideRecords
    // adds SI to its information line itself.
    static const PostpaidLptLayout layout = narrowFirstPrint({SI, V::InfoText});
    return layout;
}

const PostpaidLptLayout& postpaidMainLptNarrow()
{
    static const PostpaidLptLayout layout = narrowFirstPrint({SI, V::WebAddress, lit(" atau kantor PLN")});
    return layout;
}

const PostpaidLptLayout& postpaidCopyLptNarrow()
{
    // The lambda is called at once, so the list can be built in steps and still be a constant made
    // on the first call.
    static const PostpaidLptLayout layout = [] {
        PostpaidLptLayout records{spacing(2, false)};
        records += narrowLine({EscP::cancelCondensed, EscP::boldOn, lit(" PEMBAYARAN TAGIHAN PLN ")});
        records += narrowLine({SI, EscP::boldOff, lit("(copy struk)")});
        records += narrowBillLines();
        records += narrowLine({SI, lit("AJ REF   "), lit(": "), V::ReferenceTrimmed});
        // Two feeds without text separate AJ REF from the statement, which takes two lines here
        // instead of the single line of the first print.
        records += {spacing(6), spacing(6)};
        records += narrowLine({SI, lit("PLN menyatakan struk ini sebagai bukti  ")});
        records += narrowLine({SI, lit("Pembayaran yang sah, mohon disimpan ")});
        records += spacing(6);
        records += narrowAmountLines();
        records += narrowLine(arrearsSentence(0), 6, When::Arrears);
        records += {line({SI, lit(" ")}, When::NoArrears), spacing(6, true, When::NoArrears)};
        records += narrowLine({SI, lit("Info lebih lanjut silahkan akses")});
        records += narrowLine({SI, V::WebAddress, lit(" atau kantor PLN")});
        records += narrowLine({SI, lit("INFORMASI HUB:"), V::ServiceInfo}, 4);
        records += narrowLine(traceParts({V::TraceNo}, lit("PC-Kavra")), 8);
        records += narrowClosingFeed();
        return records;
    }();
    return layout;
}

const PostpaidPage& postpaidPageSideBySide()
{
    static const PostpaidPage layout = [] {
        PostpaidPage p;
        p.gapAfter = 8;
        auto& t = p.texts;
        const FieldPlaces stub{5, 28, 30};
        const FieldPlaces receipt{82, 104, 106};
        // The receipt's right-hand column. It holds the bill month, meter and NON SUBSIDI beside
        // the receipt's first three rows, in 8 points; the stub lists the same values further
        // down.
        const FieldPlaces second{145, 169, 172};
        t += {heading(5, "PEMBAYARAN TAGIHAN LISTRIK"), heading(104, "STRUK PEMBAYARAN TAGIHAN LISTRIK")};
        field(t, stub, 6, 9, "IDPEL", ":", {V::CustomerId});
        field(t, receipt, 6, 9, "IDPEL", ":", {V::CustomerId});
        field(t, second, 6, 8, "BL/TH", ":", {V::BillMonth});
        field(t, stub, 9, 9, "NAMA", ":", {V::CustomerName});
        field(t, receipt, 9, 9, "NAMA", ":", {V::CustomerName});
        field(t, second, 9, 8, "STAND METER", ":", {V::Meter});
        field(t, stub, 12, 9, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, receipt, 12, 9, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, second, 12, 8, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        field(t, {5, 28, 39}, 15, 9, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, {82, 104, 118}, 15, 9, "RP TAG PLN", ":Rp  ", {V::Bill});
        compactReferenceRow(t, 19);
        field(t, stub, 22, 9, "BL/TH", ":", {V::BillMonth});
        field(t, stub, 25, 9, "STAND METER", ":", {V::Meter});
        // The receipt's left column has no rows at 25 and 28, so the statement fits there beside
        // the stub's last bill rows.
        t += text(95, 25, 8, {lit("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,")});
        field(t, stub, 28, 9, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        t += text(130, 28, 9, {lit("mohon disimpan.")});
        field(t, {5, 30, 39}, 32, 9, "ADMIN BANK", ":Rp ", {V::Padding, V::AdminFee});
        field(t, {82, 108, 118}, 32, 9, "ADMIN BANK", ":Rp ", {V::Padding, V::AdminFee});
        field(t, {5, 30, 39}, 35, 9, "TOTAL BAYAR", ":Rp ", {V::Total});
        field(t, {82, 108, 118}, 35, 9, "TOTAL BAYAR", ":Rp ", {V::Total});
        t += text(107, 40, 9, ArrearsLine);
        t.last().when = When::Arrears;
        t += text(101, 43, 9, informationWords(8));
        t += text(101, 46, 9, {blanks(10), V::InfoText});
        t += text(122, 49, 9, Contact);
        t += {text(5, 53, 8, PageTrace), text(82, 53, 8, PageTrace)};
        t += lineEnding(text(5, 56, 8, {cutText(47, 54)}));
        return p;
    }();
    return layout;
}

PostpaidPage postpaidSideCopyPage(const PostpaidSideCopyStyle& s)
{
    PostpaidPage p{s.origin, s.firstLineY, {}, s.gapAfter};
    auto& t = p.texts;
    const double b = s.bodySize;
    const FieldPlaces stub{5, 28, 30};
    const FieldPlaces receipt{82, 104, 106};
    // The headings stay at Y 0, so `markY` moves everything below them, while `markDrop` shifts
    // the copy mark alone. From IDPEL at `y`, AJ REF is at y + 13 and TOTAL BAYAR at y + 29.
    const double y = s.markY + (s.copyMark ? 4 : 2); // IDPEL; the rows below step 3 or 4 mm from it
    t += {heading(5, "PEMBAYARAN TAGIHAN LISTRIK"), heading(s.rightHeadingX, "STRUK PEMBAYARAN TAGIHAN LISTRIK")};
    if (s.copyMark)
        t += {bolded(text(5, s.markY + s.markDrop, b, CopyMark), s.markBold),
              bolded(text(s.rightMarkX, s.markY + s.markDrop, b, CopyMark), s.markBold)};
    field(t, stub, y, b, "IDPEL", ":", {V::CustomerId});
    field(t, receipt, y, b, "IDPEL", ":", {V::CustomerId});
    field(t, s.sidePeriod, y, s.sideSize, "BL/TH", ":", {V::BillMonth});
    field(t, stub, y + 3, b, "NAMA", ":", {s.name});
    field(t, receipt, y + 3, b, "NAMA", ":", {s.name});
    field(t, s.sideColumn, y + 3, s.sideSize, "STAND METER", ":", {V::Meter});
    field(t, stub, y + 6, b, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
    field(t, receipt, y + 6, b, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
    field(t, s.sideColumn, y + 6, s.sideSize, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
    field(t, {5, 28, s.stubBillX}, y + 9, b, "RP TAG PLN", s.billColon, {V::Bill});
    field(t, {82, 104, 118}, y + 9, b, "RP TAG PLN", s.billColon, {V::Bill});
    if (s.compactReference) {
        compactReferenceRow(t, y + 13);
    } else {
        for (const FieldPlaces& at : {stub, receipt}) {
            field(t, at, y + 13, b, "AJ REF ", ":", {});
            // field() was given an empty value as a placeholder; it is replaced by the reference
            // in 8 points, while label and colon keep the body size.
            t.last() = text(at.value, y + 13, 8, {V::Reference});
        }
    }
    field(t, stub, y + 16, b, "BL/TH", ":", {V::BillMonth});
    // Zero means the body size stays. Otherwise the bill month alone changes, as the value is the
    // last text field() added.
    if (s.stubPeriodSize != 0)
        t.last().size = s.stubPeriodSize;
    field(t, stub, y + 19, b, "STAND METER", ":", {V::Meter});
    t += bolded(text(s.statementX, y + 19, s.statementSize, {s.statement}), s.statementBold);
    field(t, stub, y + 22, b, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
    t += bolded(text(s.keepX, y + 22, s.keepSize, {lit("mohon disimpan.")}), s.statementBold);
    field(t, {5, 30, 39}, y + 26, b, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
    field(t, {82, 108, 118}, y + 26, b, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
    field(t, {5, 30, 39}, y + 29, b, "TOTAL BAYAR", "Rp ", {V::Total});
    field(t, {82, 108, 118}, y + 29, b, "TOTAL BAYAR", "Rp ", {V::Total});
    const double total = y + 29;
    // Without an X the page has no arrears line, even for a customer who owes. The footer starts 8
    // mm below the total either way.
    if (s.arrearsX) {
        t += text(*s.arrearsX, total + 5, s.footerSize, ArrearsLine);
        t.last().when = When::Arrears;
    }
    // footerRows gives the Y of its last row, so the trace moves with the number of footer rows.
    // Three rows stand at total + 8, + 11 and + 14, and the trace `traceStep` below the last.
    const double trace = footerRows(t, s.footer, total + 8, s.footerSize, s.blanks) + s.traceStep;
    t += {text(5, trace, 8, PageTrace), text(82, trace, 8, PageTrace)};
    t += lineEnding(text(5, trace + 3, 8, {cutText(47, 54)}));
    return p;
}

PostpaidPage postpaidSide2CopyPage(const PostpaidSide2CopyStyle& style)
{
    PostpaidPage p{PostpaidPage::Origin::BelowCurrent, 5, {}, style.gapAfter};
    auto& t = p.texts;
    // The right receipt's labels stand 101 mm right of the left ones, its "Rp " cells at 132
    // and its amounts at 142.
    const FieldPlaces left{5, 28, 30};
    const FieldPlaces right{106, 129, 131};
    t += {heading(5, "PEMBAYARAN TAGIHAN LISTRIK"), heading(106, "STRUK PEMBAYARAN TAGIHAN LISTRIK")};
    t += {text(5, 4, 10, CopyMark), text(106, 4, 10, CopyMark)};
    const auto both = [&](double y, const char* label, const char* colon, const Parts& value, FieldPlaces leftAt,
                          FieldPlaces rightAt, double size = 10, int lines = 0) {
        // `value` is passed by constant reference and copied for each side, so both halves print
        // the same parts.
        field(t, leftAt, y, size, label, QString::fromLatin1(colon), value, lines);
        field(t, rightAt, y, size, label, QString::fromLatin1(colon), value, lines);
    };
    both(8, "IDPEL", ":", {V::CustomerId}, left, right);
    both(11, "NAMA", ":", {V::CustomerNameShort}, left, right);
    both(14, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")}, left, right);
    both(17, "RP TAG PLN", ":Rp  ", {V::Bill}, {5, 28, 39}, {106, 129, 142});
    both(20, "AJ REF ", ":", {V::Reference}, left, right);
    both(23, "BL/TH", ":", {V::BillMonth}, left, right);
    both(26, "STAND METER", ":", {V::Meter}, left, right);
    both(29, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy}, left, right);
    // The statement's first part ends its line; the second stands on the next line of the
    // 8-point font, and every later row one such line lower.
    t += text(119, 34, 8, {lit("PLN menyatakan struk ini sebagai\r\n")});
    t += text(112, 34, 8, {lit("bukti pembayaran yang sah, mohon disimpan")}, 1);
    both(39, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee}, {5, 30, 39}, {106, 132, 142}, 10, 1);
    both(42, "TOTAL BAYAR", "Rp ", {V::Total}, {5, 30, 39}, {106, 132, 142}, 10, 1);
    const QList<PostpaidFooterText> footer{{Footer::Information, 105}, {Footer::WebAddress, 105}, {Footer::Contact, 124}};
    // The footer starts 8 mm below the total at 42. Its three rows stand at 50, 53 and 56, the
    // trace at 60 and the cut line at 63.
    const double trace = footerRows(t, footer, 50, 8, style.blanks, 1) + 4;
    t += {text(5, trace, 8, PageTrace, 1), text(106, trace, 8, PageTrace, 1)};
    t += lineEnding(text(5, trace + 3, 8, {cutText(47, 54)}, 1));
    return p;
}

PostpaidPage postpaidStackedCopyPage(const PostpaidStackedCopyStyle& style)
{
    PostpaidPage p{PostpaidPage::Origin::PageTop, 0, stackedUpToTotal()};
    QList<PostpaidFooterText> footer;
    for (Footer row : style.footer)
        footer += {row, 10};
    // 124 is 8 mm below the default total at 116, so a changed default in StackedRows must be
    // followed here. The footer rows are added before stackedClosing runs, as it needs their last
    // Y. Two rows at 124 and 127 put the contact line at 130, the trace at 134 and the cut line at
    // 137.
    p.texts += stackedClosing(footerRows(p.texts, footer, 124, 8, style.blanks, 1) + 3);
    return p;
}

const PostpaidPage& postpaidMainPageSide()
{
    // Members not named here keep the defaults of the copy style, so a change to those defaults
    // also reaches this first print.
    static const PostpaidPage layout = postpaidSideCopyPage({
        .firstLineY = 0,
        .gapAfter = 8,
        .copyMark = false,
        .sidePeriod = {144, 166, 169},
        .sideColumn = {144, 166, 169},
        .arrearsX = 104,
        .blanks = {.information = 7, .webAddress = 9},
    });
    return layout;
}

const PostpaidPage& postpaidMainPageStacked(int variant)
{
    static const PostpaidPage first = postpaidStubAboveReceiptPage({.stubAdminStep = 11, .stubTraceStep = 18, .receiptTop = 67});
    // The stub's amounts are at 40 and 43, the trace at 58 and the cut line at 61, again 5 mm
    // above the receipt.
    static const PostpaidPage second = postpaidStubAboveReceiptPage({.stubAdminStep = 13, .stubTraceStep = 15, .receiptTop = 66});
    // Any variant other than 2 gets the first form. Both are built on the first call, whichever is
    // asked for.
    return variant == 2 ? second : first;
}

const PostpaidPage& postpaidCopyPageSide()
{
    // The empty braces take the style's defaults as they stand, so this page is changed by editing
    // them in PostpaidSideCopyStyle.
    static const PostpaidPage layout = postpaidSideCopyPage({});
    return layout;
}

const PostpaidPage& postpaidCopyPageSide2()
{
    static const PostpaidPage layout = postpaidSide2CopyPage({});
    return layout;
}

const PostpaidPage& postpaidCopyPageStacked()
{
    static const PostpaidPage layout = postpaidStackedCopyPage({});
    return layout;
}

const PostpaidPage& postpaidPageStackedPerMonth()
{
    static const PostpaidPage layout = [] {
        PostpaidPage p{PostpaidPage::Origin::PageTop, 0,
                       stackedUpToTotal({.copyMark = false,
                                         .stubTitle = {V::Heading},
                                         .stubNameFollowsColon = false,
                                         .stubTraceY = 63,
                                         .receiptTop = 71})};
        // Read before anything is added, while the receipt's total is still the last text. With
        // the top at 71 and no mark it is 111, which puts the arrears at 116, the slogan at 119
        // and the contact line at 122.
        const double total = p.texts.last().y;
        PageText arrears = text(15, total + 5, 8,
                                {lit("Anda masih memiliki sisa Tunggakan "), V::Arrears, lit(" bulan ")}, 1);
        arrears.when = PostpaidWhen::Arrears;
        p.texts += arrears;
        p.texts += text(10, total + 8, 8, {lit("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``")}, 1);
        p.texts += stackedClosing(total + 11);
        return p;
    }();
    return layout;
}

const PostpaidPage& postpaidCopyPageStacked2()
{
    // The slogan in place of the two information lines; the closing lines 3 mm higher.
    static const PostpaidPage layout = [] {
        PostpaidStackedCopyStyle slogan;
        // Replaces the whole default list. The single row at 124 puts the contact line at 127, and
        // the style's blanks have no effect on the slogan.
        slogan.footer = {PostpaidFooterRow::Slogan};
        return postpaidStackedCopyPage(slogan);
    }();
    return layout;
}

/*
 * Describes copies of electricity payment receipts as data and prints them on a line printer or a
 * graphics page. The layout functions build their list of records or placed texts once and keep
 * it; its parts are literals, printer bytes, columns or the names of values, not the values
 * themselves. writePostpaidCopyLpt and drawPostpaidCopyPage walk such a list, ask
 * PostpaidCopyValues::text for each named value and pass the output to the steps object, which
 * skips what fails. One layout thus serves many receipts, and the values, with their padding, must
 * be filled in before printing starts.
 */
#include "PostpaidCopyLayout.h"

#include "TextNumbers.h"

#include <QLocale>

namespace {

using V = PostpaidCopyValue;
using Parts = PostpaidCopyParts;
using When = PostpaidCopyWhen;
using PageText = PostpaidCopyPageText;

// Read as Latin-1, so one byte is one character. The labels carry their own trailing blanks, which
// line the colons up on a fixed-pitch printer.
PostpaidCopyPart lit(const char* text)
{
    return QString::fromLatin1(text);
}

PostpaidCopyPart blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The column has a type of its own so that the writer can tell a tab stop from text.
PostpaidCopyPart tab(int column)
{
    return PostpaidCopyColumn{column};
}

const PostpaidCopyPart SI = EscP::condensed;

// Holds nothing but the line-spacing command, yet it ends the line, so each such record also
// advances the paper.
PostpaidCopyLptRecord spacing(int units)
{
    return {{EscP::lineSpacing(units)}, true};
}

PostpaidCopyLptRecord line(Parts parts, When when = When::Always)
{
    return {std::move(parts), true, when};
}

// Without a line end, the next record continues on the same printed line until one that has a line
// end closes it.
PostpaidCopyLptRecord open(Parts parts, When when = When::Always)
{
    return {std::move(parts), false, when};
}

// Joins log id, terminal, date, time and a closing text with "/". The caller chooses the form of
// the id: LogId is the trimmed text, LogIdSigned goes through signedText.
Parts traceParts(V logId, PostpaidCopyPart last)
{
    return {logId, lit("/"), V::TerminalId, lit("/"), V::Date, lit("/"), V::Time, lit("/"), std::move(last)};
}

// The words take 13 characters, so cutText(18, 18) is 49 characters long and cutText(47, 54) is
// 114.
QString cutText(int before, int after)
{
    return QString(before, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(after, QLatin1Char('-'));
}

// ---- line printer ----

// The stub's items of a wide record, repeated in the receipt's first column at 48.
Parts stubAndReceipt(const Parts& items, const Parts& after = {})
{
    // The condensed command is needed only once: the items hold no command that cancels it, so the
    // receipt's half prints in the same mode.
    Parts parts{SI};
    parts += items;
    parts += tab(48);
    parts += items;
    parts += after;
    return parts;
}

// A narrow printed line: its open text statement, ended by a line-spacing statement.
QList<PostpaidCopyLptRecord> narrowLine(Parts parts, int spacingUnits = 6, When when = When::Always)
{
    // The spacing command goes out before the line end, so it is already in force when this line
    // is fed. Both records carry the same condition; otherwise a suppressed text would still feed
    // a line.
    return {open(std::move(parts), when), {{EscP::lineSpacing(spacingUnits)}, true, when}};
}

// ---- page ----

PageText text(double x, double y, double size, Parts parts, int lines = 0)
{
    // The struct takes the line count before the size, the reverse of this helper's order, which
    // matters where a PageText is built directly. Bold is off here, so the bold titles are built
    // without this helper.
    return PageText{x, y, lines, size, false, std::move(parts)};
}

// One labelled value: label, colon text and value at three positions.
struct FieldPlaces
{
    // X positions in millimetres. Rows whose colon text includes "Rp" need their value further
    // right, for example at 39 instead of 30.
    double label;
    double colon;
    double value;
};

void field(QList<PageText>& texts, const FieldPlaces& at, double y, double size, const char* label, const char* colon,
           Parts value, int lines = 0)
{
    // Three placed texts rather than one string, so the colon and the value keep their X whatever
    // the width of the label.
    texts += {text(at.label, y, size, {lit(label)}, lines), text(at.colon, y, size, {lit(colon)}, lines),
              text(at.value, y, size, std::move(value), lines)};
}

// The page layouts and the narrow line-printer copy show the trimmed id, the wide line-printer
// copy the signed one.
const Parts PageTrace = traceParts(V::LogId, lit("PC-Kavra"));
const Parts Information = {lit("        Info lebih lanjut silahkan akses")};
const Parts WebLine = {blanks(10), V::WebAddress, lit(" atau kantor pln")};
const Parts Contact = {lit("INFORMASI HUB: "), V::ServiceInfo};

// The stacked page down to the receipt's total; the footer lines follow per variant.
QList<PageText> stackedUpToTotal()
{
    QList<PageText> t;
    const FieldPlaces left{5, 28, 30};
    const FieldPlaces amount{5, 28, 39};
    const FieldPlaces fee{5, 30, 39};
    // The stub and the receipt carry the same rows, 69 mm apart; their differences are the title,
    // the name's place, " VA" after the tariff and the statement between NON SUBSIDI and ADMIN BANK.
    const auto block = [&](double top, const char* title, bool stub) {
        // With top 5 the rows run from 5 to 34, with top 74 from 74 to 103. The rows that differ
        // between the halves further down are added by the caller of this lambda.
        t += PageText{5, top, 0, 12, true, {lit(title)}};
        t += text(5, top + 4, 10, {lit("(Copy Struk)")});
        field(t, left, top + 8, 10, "IDPEL", ":", {V::CustomerId});
        if (stub) {
            // The name has no X of its own: drawing skips the move for AfterPrevious, so it starts
            // where the colon ended. An entry put between the two would shift it.
            t += {text(5, top + 11, 10, {lit("NAMA")}), text(28, top + 11, 10, {lit(":")}),
                  text(PageText::AfterPrevious, top + 11, 10, {V::CustomerName})};
            field(t, left, top + 14, 10, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        } else {
            field(t, left, top + 11, 10, "NAMA", ":", {V::CustomerName});
            field(t, left, top + 14, 10, "TARIF/DAYA", ":", {V::TariffPower});
        }
        field(t, amount, top + 17, 10, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, left, top + 20, 10, "AJ REF", ":", {V::Reference});
        field(t, left, top + 23, 10, "BL/TH", ":", {V::Period});
        field(t, left, top + 26, 10, "STAND METER", ":", {V::Meter});
        field(t, left, top + 29, 10, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
    };
    block(5, "PEMBAYARAN TAGIHAN LISTRIK", true);
    // Padding blanks push the fee right within its cell; the total below starts at the same X
    // without them.
    field(t, fee, 45, 10, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
    field(t, fee, 48, 10, "TOTAL BAYAR", "Rp ", {V::Total});
    t += text(5, 66, 8, PageTrace);
    t += text(5, 69, 8, {cutText(18, 18)});

    block(74, "STRUK PEMBAYARAN TAGIHAN LISTRIK", false);
    t += text(5, 108, 8, {lit("PLN menyatakan struk ini bukti pembayaran yang sah")});
    // Stands at the same Y as the statement above but one 8-point line height lower, so the two do
    // not overlap. The entries after it carry the same extra line and so keep their distance from
    // it.
    t += text(28, 108, 8, {lit("mohon disimpan")}, 1);
    field(t, fee, 113, 10, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee}, 1);
    field(t, fee, 116, 10, "TOTAL BAYAR", "Rp ", {V::Total}, 1);
    return t;
}

// The contact, trace and cut lines that close the stacked receipt, from `contactY` down.
QList<PageText> stackedClosing(double contactY)
{
    // From 130 the three lines stand at 130, 134 and 137, each one 8-point line height lower on
    // paper.
    return {text(25, contactY, 8, Contact, 1), text(5, contactY + 4, 8, PageTrace, 1),
            text(5, contactY + 7, 8, {cutText(18, 18)}, 1)};
}

} // namespace

QString PostpaidCopyValues::text(PostpaidCopyValue value) const
{
    switch (value) {
    case V::CustomerId: return customerId;
    case V::CustomerName: return customerName;
    case V::CustomerNameTrimmed: return customerName.trimmed();
    // 18 characters of 9-point Courier New are about 34 mm wide, so a name starting at 106 ends
    // near 140, clear of the column that starts at 144.
    case V::CustomerNameShort: return leftText(customerName.trimmed(), 18);
    case V::TariffPower: return tariffPower;
    case V::Period: return period;
    case V::Meter: return meter;
    case V::NonSubsidy: return nonSubsidy;
    case V::Bill: return bill;
    case V::Reference: return reference;
    case V::ReferenceTrimmed: return reference.trimmed();
    case V::Padding: return padding;
    case V::AdminFee: return adminFee;
    case V::Total: return total;
    case V::Arrears: return QString::number(arrears);
    case V::WebAddress: return webAddress;
    case V::ServiceInfo: return serviceInfo;
    case V::LogId: return logId.trimmed();
    case V::LogIdSigned: {
        // An empty text, letters or a number beyond 64 bits leave whole false; the stored text is
        // then printed as it is, untrimmed.
        bool whole = false;
        const qint64 id = logId.trimmed().toLongLong(&whole);
        return whole ? signedText(id) : logId;
    }
    case V::TerminalId: return terminalId;
    case V::Date: return date;
    case V::Time: return time;
    case V::OutletName: return outletName;
    }
    // A value without a case above prints as an empty text.
    return {};
}

// Two receipts side by side in one pass: the stub on the left and the customer's receipt from
// about column 48. The order of the records matters beyond the text, because condensed, bold and
// line spacing stay in force on the printer until another command changes them.
const PostpaidCopyLptLayout& postpaidCopyLptWide()
{
    static const PostpaidCopyLptLayout layout = [] {
        // The stub's trace ends with a fixed text, the receipt's with the outlet name. The line
        // has no condensed command of its own and relies on the mode set by the records before it.
        Parts traceLine = traceParts(V::LogIdSigned, lit("PC-Kavra"));
        traceLine += tab(46);
        traceLine += traceParts(V::LogIdSigned, V::OutletName);
        return PostpaidCopyLptLayout{
            spacing(5),
            line({EscP::cancelCondensed, EscP::boldOn,
                  lit("PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK")}),
            line({SI, EscP::boldOff, lit("(copy struk)"), tab(50), lit("(copy struk)")}),
            spacing(7),
            line(stubAndReceipt({lit("IDPEL        "), lit(": "), V::CustomerId},
                                {tab(95), lit("BL/TH        "), lit(": "), V::Period})),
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
            line({SI, lit("BL/TH        "), lit(": "), V::Period, tab(51),
                  lit("PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan. ")}),
            spacing(6),
            line(stubAndReceipt({lit("ADMIN BANK   "), lit(": Rp "), V::Padding, V::AdminFee, lit(",-")})),
            spacing(6),
            line(stubAndReceipt({lit("TOTAL BAYAR  "), lit(": Rp "), V::Padding, V::Total, lit(",-")})),
            spacing(6),
            line({SI, lit(" "), EscP::boldOff, tab(64), lit("Anda masih memiliki sisa tunggakan "), V::Arrears,
                  lit(" bulan")},
                 When::Arrears),
            line({SI, lit(" ")}, When::NoArrears),
            spacing(6),
            line({SI, tab(25), blanks(46), lit("Info lebih lanjut silahkan akses")}),
            spacing(6),
            line({SI, tab(25), blanks(47), V::WebAddress, lit(" atau kantor PLN")}),
            spacing(6),
            line({SI, tab(30), blanks(44), lit("INFORMASI HUB:"), V::ServiceInfo}),
            spacing(4),
            line(traceLine),
            spacing(8),
            line({}),
            spacing(6),
            line({}),
        };
    }();
    return layout;
}

// A single column with one field per line, built from narrowLine pairs. Fields that stand beside
// each other in the wide copy follow one another here, and the name and reference are trimmed.
const PostpaidCopyLptLayout& postpaidCopyLptNarrow()
{
    static const PostpaidCopyLptLayout layout = [] {
        // Left open, so the spacing command adds no empty line above the title.
        PostpaidCopyLptLayout records{open({EscP::lineSpacing(2)})};
        const auto add = [&](const QList<PostpaidCopyLptRecord>& more) { records += more; };
        add(narrowLine({EscP::cancelCondensed, EscP::boldOn, lit(" PEMBAYARAN TAGIHAN PLN ")}));
        add(narrowLine({SI, EscP::boldOff, lit("(copy struk)")}));
        add(narrowLine({SI, lit("IDPEL        "), lit(": "), V::CustomerId}));
        add(narrowLine({SI, lit("NAMA         "), lit(": "), V::CustomerNameTrimmed}));
        add(narrowLine({SI, lit("TARIF/DAYA   "), lit(": "), V::TariffPower, lit("VA")}));
        add(narrowLine({SI, lit("BL/TH        "), lit(": "), V::Period}));
        add(narrowLine({SI, lit("STANDMETER   "), lit(": "), V::Meter}));
        add(narrowLine({SI, lit("NON SUBSIDI  "), lit(": "), lit("Rp "), V::Padding, V::NonSubsidy}));
        add(narrowLine({SI, lit("RP TAG PLN   "), lit(": "), lit("Rp "), V::Padding, V::Bill, lit(",-")}));
        add(narrowLine({SI, lit("AJ REF   "), lit(": "), V::ReferenceTrimmed}));
        // Each spacing record ends a line, so these two leave a gap before the statement.
        records += {spacing(6), spacing(6)};
        add(narrowLine({SI, lit("PLN menyatakan struk ini sebagai bukti  ")}));
        add(narrowLine({SI, lit("Pembayaran yang sah, mohon disimpan ")}));
        records += spacing(6);
        add(narrowLine({SI, lit("ADMIN BANK   "), lit(": Rp "), V::Padding, V::AdminFee, lit(",-")}));
        add(narrowLine({SI, lit("TOTAL BAYAR  "), lit(": Rp "), V::Padding, V::Total, lit(",-")}));
        // Printed only when months are still owed; both records of the pair carry the condition.
        add(narrowLine({SI, lit(" "), EscP::boldOff, tab(64), lit("Anda masih memiliki sisa tunggakan "), V::Arrears,
                        lit(" bulan")},
                       6, When::Arrears));
        // The counterpart of the arrears line: just one of the two prints for a given receipt.
        // This branch ends two lines where the arrears branch ends one, so the rest of the receipt
        // sits one feed lower.
        records += {line({SI, lit(" ")}, When::NoArrears), {{EscP::lineSpacing(6)}, true, When::NoArrears}};
        add(narrowLine({SI, lit("Info lebih lanjut silahkan akses")}));
        add(narrowLine({SI, V::WebAddress, lit(" atau kantor PLN")}));
        add(narrowLine({SI, lit("INFORMASI HUB:"), V::ServiceInfo}, 4));
        add(narrowLine(traceParts(V::LogId, lit("PC-Kavra")), 8));
        records += line({});
        // With the empty line above, this feeds nine line ends after the trace: one there and two
        // in each of the four rounds.
        for (int i = 0; i < 4; ++i)
            records += {spacing(6), line({})};
        return records;
    }();
    return layout;
}

void writePostpaidCopyLpt(LinePrinterSteps& run, const PostpaidCopyLptLayout& layout, const PostpaidCopyValues& values)
{
    LineWriter& lpt = run.writer();
    for (const PostpaidCopyLptRecord& record : layout) {
        // Skips a conditional record whose condition does not match. With 0 months owed an Arrears
        // record compares true with false and is skipped; with 2 months a NoArrears record
        // compares false with true and is skipped. A negative count is treated as none.
        if (record.when != When::Always && (record.when == When::Arrears) != (values.arrears > 0))
            continue;
        // One record is one step: if a part fails, the rest of that record, its line end included,
        // is lost, and the next record goes on from there.
        run([&] {
            for (const PostpaidCopyPart& part : record.parts) {
                // Text and printer bytes are tried as separate types, then columns; what remains
                // must be a named value. A new kind of part needs its own branch before the last
                // one, where std::get throws for another type.
                if (const auto* literal = std::get_if<QString>(&part))
                    lpt.printKeep({*literal});
                else if (const auto* bytes = std::get_if<QByteArray>(&part))
                    lpt.printKeep({*bytes});
                else if (const auto* column = std::get_if<PostpaidCopyColumn>(&part))
                    lpt.printKeep({Tab(column->column)});
                else
                    lpt.printKeep({values.text(std::get<PostpaidCopyValue>(part))});
            }
            if (record.lineEnd)
                lpt.print();
        });
    }
}

// Stub and receipt next to each other in 9 points. The Y values count from the top that drawing
// works out from the current position, so the copy can follow something already on the page.
const PostpaidCopyPage& postpaidCopyPageSide()
{
    static const PostpaidCopyPage layout = [] {
        PostpaidCopyPage p{PostpaidCopyPage::Origin::BelowCurrent, 8, 0, {}};
        auto& t = p.texts;
        const FieldPlaces stub{5, 28, 30};
        const FieldPlaces receipt{82, 104, 106};
        t += {PageText{5, 0, 0, 12, true, {lit("PEMBAYARAN TAGIHAN LISTRIK")}},
              PageText{104, 0, 0, 12, true, {lit("STRUK PEMBAYARAN TAGIHAN LISTRIK")}}};
        t += {text(5, 4, 9, {lit("(Copy Struk)")}), text(82, 4, 9, {lit("(Copy Struk)")})};
        field(t, stub, 8, 9, "IDPEL", ":", {V::CustomerId});
        field(t, receipt, 8, 9, "IDPEL", ":", {V::CustomerId});
        field(t, {144, 157, 159}, 8, 9, "BL/TH", ":", {V::Period});
        field(t, stub, 11, 9, "NAMA", ":", {V::CustomerNameShort});
        field(t, receipt, 11, 9, "NAMA", ":", {V::CustomerNameShort});
        field(t, {144, 168, 170}, 11, 9, "STAND METER", ":", {V::Meter});
        field(t, stub, 14, 9, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, receipt, 14, 9, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, {144, 168, 170}, 14, 9, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        field(t, {5, 28, 39}, 17, 9, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, {82, 104, 118}, 17, 9, "RP TAG PLN", ":Rp  ", {V::Bill});
        for (const FieldPlaces& at : {stub, receipt}) {
            // field gives its three texts one size, so the value is first added empty and then
            // replaced by the reference in 8 points. The replacement hits the last entry and must
            // therefore follow the call directly.
            field(t, at, 21, 9, "AJ REF ", ":", {});
            t.last() = text(at.value, 21, 8, {V::Reference});
        }
        field(t, stub, 24, 9, "BL/TH", ":", {V::Period});
        field(t, stub, 27, 9, "STAND METER", ":", {V::Meter});
        t += text(88, 27, 9, {lit("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,")});
        field(t, stub, 30, 9, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        t += text(125, 30, 9, {lit("mohon disimpan.")});
        field(t, {5, 30, 39}, 34, 9, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
        field(t, {82, 108, 118}, 34, 9, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee});
        field(t, {5, 30, 39}, 37, 9, "TOTAL BAYAR", "Rp ", {V::Total});
        field(t, {82, 108, 118}, 37, 9, "TOTAL BAYAR", "Rp ", {V::Total});
        t += text(96, 45, 9, Information);
        t += text(96, 48, 9, WebLine);
        t += text(117, 51, 9, Contact);
        t += {text(5, 55, 8, PageTrace), text(82, 55, 8, PageTrace)};
        t += text(5, 58, 8, {cutText(47, 54)});
        // The cut line is the one entry that ends its line. That moves the current Y below this
        // copy, which is where a following copy of this kind takes its top.
        t.last().lineEnd = true;
        return p;
    }();
    return layout;
}

// The same pair of receipts in 10 points with the right one further over; here both halves carry
// the same fields, so period, meter and subsidy are not moved into a third column.
const PostpaidCopyPage& postpaidCopyPageSide2()
{
    static const PostpaidCopyPage layout = [] {
        PostpaidCopyPage p{PostpaidCopyPage::Origin::BelowCurrent, 5, 5, {}};
        auto& t = p.texts;
        // The right receipt's labels stand 101 mm right of the left ones, its "Rp " cells at 132
        // and its amounts at 142.
        const FieldPlaces left{5, 28, 30};
        const FieldPlaces right{106, 129, 131};
        t += {PageText{5, 0, 0, 12, true, {lit("PEMBAYARAN TAGIHAN LISTRIK")}},
              PageText{106, 0, 0, 12, true, {lit("STRUK PEMBAYARAN TAGIHAN LISTRIK")}}};
        t += {text(5, 4, 10, {lit("(Copy Struk)")}), text(106, 4, 10, {lit("(Copy Struk)")})};
        // Both sets of positions are passed for each row because the amount rows use other X
        // values than left and right. The value is taken by const reference since it is used
        // twice.
        const auto both = [&](double y, const char* label, const char* colon, const Parts& value,
                              FieldPlaces leftAt, FieldPlaces rightAt, double size = 10, int lines = 0) {
            field(t, leftAt, y, size, label, colon, value, lines);
            field(t, rightAt, y, size, label, colon, value, lines);
        };
        both(8, "IDPEL", ":", {V::CustomerId}, left, right);
        both(11, "NAMA", ":", {V::CustomerNameShort}, left, right);
        both(14, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")}, left, right);
        both(17, "RP TAG PLN", ":Rp  ", {V::Bill}, {5, 28, 39}, {106, 129, 142});
        both(20, "AJ REF ", ":", {V::Reference}, left, right);
        both(23, "BL/TH", ":", {V::Period}, left, right);
        both(26, "STAND METER", ":", {V::Meter}, left, right);
        both(29, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy}, left, right);
        t += text(119, 34, 8, {lit("PLN menyatakan struk ini sebagai")});
        // Shares Y 34 with the first half of the statement and is set one line height lower; the
        // rows from here down add that line as well.
        t += text(112, 34, 8, {lit("bukti pembayaran yang sah, mohon disimpan")}, 1);
        both(39, "ADMIN BANK", "Rp ", {V::Padding, V::AdminFee}, {5, 30, 39}, {106, 132, 142}, 10, 1);
        both(42, "TOTAL BAYAR", "Rp ", {V::Total}, {5, 30, 39}, {106, 132, 142}, 10, 1);
        t += text(105, 50, 8, Information, 1);
        t += text(105, 53, 8, WebLine, 1);
        t += text(124, 56, 8, Contact, 1);
        t += {text(5, 60, 8, PageTrace, 1), text(106, 60, 8, PageTrace, 1)};
        t += text(5, 63, 8, {cutText(47, 54)}, 1);
        t.last().lineEnd = true;
        return p;
    }();
    return layout;
}

// Stub above receipt, placed from the top of the page whatever the current position is. A second
// copy needs a new page, as it would land on the same coordinates.
const PostpaidCopyPage& postpaidCopyPageStacked()
{
    static const PostpaidCopyPage layout = [] {
        PostpaidCopyPage p{PostpaidCopyPage::Origin::PageTop, 0, 0, stackedUpToTotal()};
        p.texts += {text(10, 124, 8, Information, 1), text(10, 127, 8, WebLine, 1)};
        p.texts += stackedClosing(130);
        return p;
    }();
    return layout;
}

const PostpaidCopyPage& postpaidCopyPageStacked2()
{
    // The slogan in place of the two information lines; the closing lines 3 mm higher.
    static const PostpaidCopyPage layout = [] {
        // stackedUpToTotal returns a fresh list on each call, so adding to it here leaves the
        // other stacked layout unchanged.
        PostpaidCopyPage p{PostpaidCopyPage::Origin::PageTop, 0, 0, stackedUpToTotal()};
        p.texts += text(10, 124, 8, {lit("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``")}, 1);
        p.texts += stackedClosing(127);
        return p;
    }();
    return layout;
}

// Sets up unit, font and origin, then draws the entries in list order. That order matters for
// entries marked AfterPrevious, which start where the one before them ended.
void drawPostpaidCopyPage(PageLayoutSteps& run, const PostpaidCopyPage& layout, const PostpaidCopyValues& values)
{
    PageSurface& page = run.page();
    // Both have a start value because the steps that fill them may be skipped on failure: the top
    // then stays at firstLineY, and the entries keep their plain Y without the extra line height.
    double top = layout.firstLineY;
    double line8 = 0;
    // Comes first so that the current Y and the text height are read in the millimetres the
    // layouts use.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    if (layout.origin == PostpaidCopyPage::Origin::BelowCurrent)
        run([&] { top = page.currentY() + layout.firstLineY; });
    run([&] {
        page.setFont(QStringLiteral("Courier New"), 8);
        // Measured while the font is at 8 points, before the loop changes the size; the lines of
        // an entry count in this height, not in that of its own size.
        line8 = page.textHeight();
    });
    for (const PageText& item : layout.texts) {
        run([&] { page.setFontSize(item.size); });
        // Set for every entry, otherwise the bold of a title would carry over to the texts after
        // it.
        run([&] { page.setFontBold(item.bold); });
        // With a line height of 3 mm and a top of 0, an entry at Y 113 with one line is drawn at
        // 116.
        if (item.x != PageText::AfterPrevious)
            run([&] { page.moveTo(item.x, top + item.y + item.lines * line8); });
        const QString text = postpaidCopyText(item.parts, values);
        run([&] {
            if (item.lineEnd)
                page.print(text);
            else
                page.printKeep(text);
        });
    }
}

// Joins the parts into one string for the page. Printer bytes and columns are passed over, because
// a page entry has its own position and font.
QString postpaidCopyText(const PostpaidCopyParts& parts, const PostpaidCopyValues& values)
{
    QString text;
    for (const PostpaidCopyPart& part : parts) {
        if (const auto* literal = std::get_if<QString>(&part))
            text += *literal;
        else if (const auto* value = std::get_if<PostpaidCopyValue>(&part))
            text += values.text(*value);
    }
    return text;
}

QString postpaidCopyAmount(const QString& stored)
{
    bool number = false;
    // Read with the C locale, so the user's regional settings do not change how the decimal point
    // is taken. A text that is no number, an empty one included, comes back exactly as stored.
    const double value = QLocale::c().toDouble(stored.trimmed(), &number);
    return number ? formatNumber(value, QStringLiteral("##,##0")) : stored;
}

QString postpaidCopyPadding(PostpaidCopyPaddingTable table, int length)
{
    // Blanks for 5 to 11 characters.
    static constexpr int page[] = {1, 2, 4, 6, 7, 8, 9};
    // Differs from the page table only for lengths 5 to 7, by one more blank each.
    static constexpr int linePrinter[] = {2, 3, 5, 6, 7, 8, 9};
    // Keeps the index within the seven entries: length 4 would read at -1 and length 12 at 7. Such
    // lengths get no padding.
    if (length < 5 || length > 11)
        return {};
    // Length 7 takes entry 2: 4 blanks on the page, 5 on the line printer.
    const int count = (table == PostpaidCopyPaddingTable::Page ? page : linePrinter)[length - 5];
    return QString(count, QLatin1Char(' '));
}

QString postpaidCopyWebAddress()
{
    return QStringLiteral("www.pln.co.id");
}

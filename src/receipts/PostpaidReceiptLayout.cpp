#include "PostpaidReceiptLayout.h"

#include "TextNumbers.h"

namespace {

using V = PostpaidValue;
using Parts = QList<PostpaidPart>;

PostpaidPart lit(const char* text)
{
    return QString::fromLatin1(text);
}

PostpaidPart blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

PostpaidPart tab(int column)
{
    return PostpaidColumn{column};
}

PostpaidLptRecord spacing(int units, bool lineEnd = true)
{
    return {{EscP::lineSpacing(units)}, lineEnd};
}

PostpaidLptRecord open(Parts parts, PostpaidWhen when = PostpaidWhen::Always)
{
    return {std::move(parts), false, when};
}

PostpaidLptRecord line(Parts parts, PostpaidWhen when = PostpaidWhen::Always)
{
    return {std::move(parts), true, when};
}

const PostpaidPart SI = EscP::condensed;

// The stub's items of a wide record, repeated without SI in the receipt's first column.
Parts stubAndReceipt(const Parts& items, Parts after = {})
{
    Parts parts{SI};
    parts += items;
    parts += tab(48);
    parts += items;
    parts += after;
    return parts;
}

const Parts traceParts(PostpaidPart last)
{
    return {V::TraceNo, lit("/"), V::TerminalId, lit("/"), V::Date, lit("/"), V::Time, lit("/"), last};
}

} // namespace

QString PostpaidReceiptValues::text(PostpaidValue value) const
{
    switch (value) {
    case V::CustomerId: return customerId;
    case V::CustomerName: return customerName;
    case V::TariffPower: return tariffPower;
    case V::BillMonth: return billMonth;
    case V::MeterFrom: return meterFrom;
    case V::MeterTo: return meterTo;
    case V::NonSubsidy: return nonSubsidy;
    case V::Bill: return bill;
    case V::Reference: return reference;
    case V::Padding: return padding;
    case V::AdminFee: return adminFee;
    case V::Total: return total;
    case V::Arrears: return QString::number(arrears);
    case V::InfoText: return infoText;
    case V::ServiceInfo: return serviceInfo;
    case V::TraceNo: return traceNo;
    case V::TerminalId: return terminalId;
    case V::Date: return date;
    case V::Time: return time;
    case V::OutletName: return outletName;
    }
    return {};
}

const PostpaidLptLayout& postpaidLptWide()
{
    static const PostpaidLptLayout layout = [] {
        const Parts trace = traceParts(lit("PC-Kavra"));
        Parts traceLine{lit(" ")};
        traceLine += trace;
        traceLine += tab(46);
        traceLine += lit(" ");
        traceLine += traceParts(V::OutletName);
        return PostpaidLptLayout{
            spacing(5),
            line({EscP::cancelCondensed, EscP::boldOn,
                  lit("PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK")}),
            line({SI, EscP::boldOff}),
            spacing(7),
            line(stubAndReceipt({lit("IDPEL        "), lit(": "), V::CustomerId},
                                {tab(95), lit("BL/TH        "), lit(": "), V::BillMonth})),
            spacing(6),
            line(stubAndReceipt({lit("NAMA         "), lit(": "), V::CustomerName},
                                {tab(95), lit("STANDMETER   "), lit(": "), V::MeterFrom, lit("-"), V::MeterTo})),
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
            line({SI, lit(" "), EscP::boldOff, tab(64), lit("    Anda masih memiliki sisa tunggakan "), V::Arrears,
                  lit(" bulan")},
                 PostpaidWhen::Arrears),
            line({SI, lit(" ")}, PostpaidWhen::NoArrears),
            spacing(6),
            line({SI, tab(25), blanks(46), lit("Info lebih lanjut silahkan akses")}),
            spacing(6),
            line({SI, tab(25), blanks(47), V::InfoText}),
            spacing(6),
            line({SI, tab(30), blanks(43), lit("INFORMASI HUB:"), V::ServiceInfo}),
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

const PostpaidLptLayout& postpaidLptNarrow()
{
    static const PostpaidLptLayout layout = [] {
        PostpaidLptLayout records{
            spacing(2, false),
            open({EscP::deviceControl3, EscP::boldOn, lit(" PEMBAYARAN TAGIHAN PLN ")}),
            line({SI, EscP::boldOff}),
            spacing(7),
            open({SI, lit("IDPEL        "), lit(": "), V::CustomerId}),
            spacing(6),
            open({SI, lit("NAMA         "), lit(": "), V::CustomerName}),
            spacing(6),
            open({SI, lit("TARIF/DAYA   "), lit(": "), V::TariffPower, lit("VA")}),
            spacing(6),
            open({SI, lit("BL/TH        "), lit(": "), V::BillMonth}),
            spacing(6),
            open({SI, lit("STANDMETER   "), lit(": "), V::MeterFrom, lit("-"), V::MeterTo}),
            spacing(6),
            open({SI, lit("NON SUBSIDI  "), lit(": "), lit("Rp "), V::Padding, V::NonSubsidy}),
            spacing(6),
            open({SI, lit("RP TAG PLN   "), lit(": "), lit("Rp "), V::Padding, V::Bill, lit(",-")}),
            spacing(6),
            open({SI, lit("AJ REF    "), lit(": "), V::Reference}),
            spacing(6),
            spacing(6),
            open({SI, lit("PLN menyatakan struk ini sebagai bukti  ")}),
            spacing(6, false),
            open({SI, lit("Pembayaran yang sah, mohon disimpan ")}),
            spacing(6),
            spacing(2),
            open({SI, lit("ADMIN BANK   "), lit(": Rp "), V::Padding, V::AdminFee, lit(",-")}),
            spacing(6),
            open({SI, lit("TOTAL BAYAR  "), lit(": Rp "), V::Padding, V::Total, lit(",-")}),
            spacing(6),
        };
        auto owed = [](PostpaidLptRecord record) {
            record.when = PostpaidWhen::Arrears;
            return record;
        };
        auto settled = [](PostpaidLptRecord record) {
            record.when = PostpaidWhen::NoArrears;
            return record;
        };
        records += {owed(spacing(6)), open({SI, lit("  Anda masih memiliki")}, PostpaidWhen::Arrears), owed(spacing(6)),
                    line({SI, lit("sisa tunggakan "), V::Arrears, lit(" bulan ")}, PostpaidWhen::Arrears),
                    settled(spacing(6)), line({SI, lit(" ")}, PostpaidWhen::NoArrears)};
        records += {
            spacing(6),
            open({SI, lit("Info lebih lanjut silahkan akses")}),
            spacing(4),
            open({SI, V::InfoText}),
            spacing(12),
            open({SI, lit("INFORMASI HUB:"), V::ServiceInfo}),
            spacing(0),
            open(traceParts(lit("PC-Kavra"))),
            spacing(4),
            line({}),
        };
        for (int i = 0; i < 4; ++i)
            records += {spacing(6), line({})};
        return records;
    }();
    return layout;
}

namespace {

bool printsWith(PostpaidWhen when, int arrears)
{
    return when == PostpaidWhen::Always || (when == PostpaidWhen::Arrears) == (arrears > 0);
}

QList<LineItem> lineItemsOf(const QList<PostpaidPart>& parts, const PostpaidReceiptValues& values)
{
    QList<LineItem> items;
    items.reserve(parts.size());
    for (const PostpaidPart& part : parts) {
        if (const auto* text = std::get_if<QString>(&part))
            items.append(LineItem(*text));
        else if (const auto* bytes = std::get_if<QByteArray>(&part))
            items.append(LineItem(*bytes));
        else if (const auto* column = std::get_if<PostpaidColumn>(&part))
            items.append(Tab(column->column));
        else
            items.append(LineItem(values.text(std::get<PostpaidValue>(part))));
    }
    return items;
}

} // namespace

void writePostpaidLptRecords(LinePrinterSteps& run, const PostpaidLptLayout& layout, const PostpaidReceiptValues& values)
{
    LineWriter& lpt = run.writer();
    for (const PostpaidLptRecord& record : layout) {
        if (!printsWith(record.when, values.arrears))
            continue;
        run([&] {
            const QList<LineItem> items = lineItemsOf(record.parts, values);
            if (record.lineEnd)
                lpt.print(items);
            else
                lpt.printKeep(items);
        });
    }
}

QString postpaidText(const QList<PostpaidPart>& parts, const PostpaidReceiptValues& values)
{
    QString text;
    for (const PostpaidPart& part : parts) {
        if (const auto* literal = std::get_if<QString>(&part))
            text += *literal;
        else if (const auto* value = std::get_if<PostpaidValue>(&part))
            text += values.text(*value);
    }
    return text;
}

const PostpaidPageBlock& postpaidPageSideBySide()
{
    static const PostpaidPageBlock block = [] {
        auto text = [](double x, double dy, double size, Parts parts, PostpaidWhen when = PostpaidWhen::Always) {
            return PostpaidPageText{x, dy, size, false, std::move(parts), when};
        };
        // One labelled value: label at x1, colon text at x2, value at x3.
        auto field = [&](QList<PostpaidPageText>& texts, double dy, double size, double x1, double x2, double x3,
                         const char* label, const char* colon, Parts value) {
            texts += {text(x1, dy, size, {lit(label)}), text(x2, dy, size, {lit(colon)}), text(x3, dy, size, value)};
        };
        PostpaidPageBlock b;
        b.texts = {PostpaidPageText{5, 0, 12, true, {lit("PEMBAYARAN TAGIHAN LISTRIK")}},
                   PostpaidPageText{104, 0, 12, true, {lit("STRUK PEMBAYARAN TAGIHAN LISTRIK")}}};
        auto& t = b.texts;
        field(t, 6, 9, 5, 28, 30, "IDPEL", ":", {V::CustomerId});
        field(t, 6, 9, 82, 104, 106, "IDPEL", ":", {V::CustomerId});
        field(t, 6, 8, 145, 169, 172, "BL/TH", ":", {V::BillMonth});
        field(t, 9, 9, 5, 28, 30, "NAMA", ":", {V::CustomerName});
        field(t, 9, 9, 82, 104, 106, "NAMA", ":", {V::CustomerName});
        field(t, 9, 8, 145, 169, 172, "STAND METER", ":", {V::MeterFrom, lit("-"), V::MeterTo});
        field(t, 12, 9, 5, 28, 30, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, 12, 9, 82, 104, 106, "TARIF/DAYA", ":", {V::TariffPower, lit(" VA")});
        field(t, 12, 8, 145, 169, 172, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        field(t, 15, 9, 5, 28, 39, "RP TAG PLN", ":Rp  ", {V::Bill});
        field(t, 15, 9, 82, 104, 118, "RP TAG PLN", ":Rp  ", {V::Bill});
        t += {text(5, 19, 8, {lit("AJ REF ")}), text(20, 19, 8, {V::Reference})};
        t += {text(82, 19, 8, {lit("AJ REF ")}), text(98, 19, 8, {V::Reference})};
        field(t, 22, 9, 5, 28, 30, "BL/TH", ":", {V::BillMonth});
        field(t, 25, 9, 5, 28, 30, "STAND METER", ":", {V::MeterFrom, lit("-"), V::MeterTo});
        t += text(95, 25, 8, {lit("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,")});
        field(t, 28, 9, 5, 28, 30, "NON SUBSIDI", ":", {lit("Rp  "), V::NonSubsidy});
        t += text(130, 28, 9, {lit("mohon disimpan.")});
        field(t, 32, 9, 5, 30, 39, "ADMIN BANK", ":Rp ", {V::Padding, V::AdminFee});
        field(t, 32, 9, 82, 108, 118, "ADMIN BANK", ":Rp ", {V::Padding, V::AdminFee});
        field(t, 35, 9, 5, 30, 39, "TOTAL BAYAR", ":Rp ", {V::Total});
        field(t, 35, 9, 82, 108, 118, "TOTAL BAYAR", ":Rp ", {V::Total});
        t += text(107, 40, 9, {lit("Anda masih memiliki sisa Tunggakan "), V::Arrears, lit(" bulan")}, PostpaidWhen::Arrears);
        t += text(101, 43, 9, {lit("        Info lebih lanjut silahkan akses")});
        t += text(101, 46, 9, {blanks(10), V::InfoText});
        t += text(122, 49, 9, {lit("INFORMASI HUB: "), V::ServiceInfo});
        t += text(5, 53, 8, traceParts(lit("PC-Kavra")));
        t += text(82, 53, 8, traceParts(lit("PC-Kavra")));
        b.cutLine = text(5, 56, 8,
                         {QString(47, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(54, QLatin1Char('-'))});
        b.gapAfterCut = 8;
        return b;
    }();
    return block;
}

void drawPostpaidPageBlock(PageLayoutSteps& run, const PostpaidPageBlock& block, const PostpaidReceiptValues& values)
{
    PageSurface& page = run.page();
    double heading = 0;
    run([&] { heading = page.currentY(); });
    auto draw = [&](const PostpaidPageText& item, bool endLine) {
        if (!printsWith(item.when, values.arrears))
            return;
        run([&] { page.setFontSize(item.size); });
        run([&] { page.setFontBold(item.bold); });
        run([&] { page.moveTo(item.x, heading + item.dy); });
        const QString text = postpaidText(item.parts, values);
        run([&] {
            if (endLine)
                page.print(text);
            else
                page.printKeep(text);
        });
    };
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    for (const PostpaidPageText& item : block.texts)
        draw(item, false);
    draw(block.cutLine, true);
    run([&] { page.setCurrentY(page.currentY() + block.gapAfterCut); });
}

QString postpaidPadding(PostpaidPaddingTable table, double monthTotal, const QString& current)
{
    // Blanks for 5 to 11 characters.
    static constexpr int page[] = {1, 2, 4, 6, 7, 8, 9};
    static constexpr int linePrinter[] = {2, 3, 5, 6, 7, 8, 9};
    static constexpr int olderPage[] = {1, 2, 4, 5, 6, 8, 9};
    const int length = int(QString::number(monthTotal, 'g', 15).size());
    if (length < 5 || length > 11)
        return current;
    const int* blanks = table == PostpaidPaddingTable::Page          ? page
                        : table == PostpaidPaddingTable::LinePrinter ? linePrinter
                                                                     : olderPage;
    const int count = blanks[length - 5];
    return QString(count, QLatin1Char(' '));
}

QString postpaidBillMonth(qint32 period)
{
    const QString digits = QString::number(period);
    return indonesianMonthAbbreviation(midText(digits, 5, 2).toInt()) + midText(digits, 3, 2);
}

QString plnInfoText()
{
    return QStringLiteral("www.pln.co.id atau kantor PLN terdekat");
}

/*
 * Fills the postpaid receipt tables with one payment's values and prints them, either as
 * line-printer records or as positioned "Courier New" texts on a page. Both routes walk their
 * table in order, drop the entries whose arrears condition does not hold, and look values up
 * through PostpaidReceiptValues::text. The line printer gets the parts as separate items, while a
 * page text is first joined into one string so that its width can be limited by its right-hand
 * neighbour. The remaining functions prepare values for those tables: padding blanks, the bill
 * month and the web address.
 */
#include "receipts/PostpaidReceiptLayout.h"

#include "platform/PageFontMetrics.h"
#include "core/Settings.h"

#include "core/TextNumbers.h"

#include <algorithm>
#include <optional>

namespace {

using V = PostpaidValue;

// Comparing the two conditions covers both remaining cases: with arrears 0, NoArrears gives false
// == false and prints, while Arrears gives true == false and does not. A negative count is treated
// as nothing owed.
bool printsWith(PostpaidWhen when, int arrears)
{
    return when == PostpaidWhen::Always || (when == PostpaidWhen::Arrears) == (arrears > 0);
}

// Keeps the order of the parts, since column stops and control bytes act on what follows them. The
// last branch takes whatever is left as a PostpaidValue, so a new alternative in PostpaidPart
// needs its own branch here or std::get throws.
QList<LineItem> lineItemsOf(const PostpaidParts& parts, const PostpaidReceiptValues& values)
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

// Goes through a number, so leading zeros are lost: "00123" is formatted as 123. Text that is
// empty, not numeric or too large for 64 bits comes back as stored, blanks included.
QString signedTraceNo(const QString& traceNo)
{
    bool whole = false;
    const qint64 number = traceNo.trimmed().toLongLong(&whole);
    return whole ? signedText(number) : traceNo;
}

// Whether a text prints a value (whose width varies), not only the page's own words.
bool holdsValue(const PostpaidParts& parts)
{
    return std::any_of(parts.begin(), parts.end(),
                       [](const PostpaidPart& part) { return std::holds_alternative<PostpaidValue>(part); });
}

// Where the next text to the right on the row of text `index` begins (the nearest x of the texts
// placed on the same line), if any: the room a long value may take up to it. The page's own words
// fit their places; a value as long as its field allows may not (a 32-character reference).
std::optional<double> nextTextOnRow(const QList<PostpaidPageText>& texts, qsizetype index)
{
    // A text drawn after the one before stands on that one's row.
    qsizetype placed = index;
    // A run of AfterPrevious texts is traced back to the text that set the position; if even the
    // first text has no x of its own, the row is taken to start at 0.
    while (placed > 0 && texts.at(placed).x == PostpaidPageText::AfterPrevious)
        --placed;
    const PostpaidPageText& row = texts.at(placed);
    const double from = row.x == PostpaidPageText::AfterPrevious ? 0 : row.x;
    std::optional<double> next;
    for (qsizetype j = 0; j < texts.size(); ++j) {
        const PostpaidPageText& other = texts.at(j);
        // Rows match only when both y and the line counts are equal, so texts meant to share a row
        // must be given the same pair. The `when` condition is not looked at: a neighbour that
        // does not print still limits the width. With neighbours at 104 and 144 and this text at
        // 39, the result is 104.
        if (other.x != PostpaidPageText::AfterPrevious && other.y == row.y && other.lines == row.lines && other.x > from)
            next = next ? qMin(*next, other.x) : other.x;
    }
    return next;
}

} // namespace

QString PostpaidReceiptValues::text(PostpaidValue value) const
{
    switch (value) {
    case V::CustomerId: return customerId;
    case V::CustomerName: return customerName;
    case V::CustomerNameTrimmed: return customerName.trimmed();
    // Trimming comes before cutting, so leading blanks do not use up the 18 characters; in
    // CustomerNameCut they do.
    case V::CustomerNameShort: return leftText(customerName.trimmed(), 18);
    case V::CustomerNameCut: return leftText(customerName, 18);
    case V::TariffPower: return tariffPower;
    case V::BillMonth: return billMonth;
    case V::Meter: return meter;
    case V::NonSubsidy: return nonSubsidy;
    case V::Bill: return bill;
    case V::Reference: return reference;
    case V::ReferenceTrimmed: return reference.trimmed();
    case V::Padding: return padding;
    case V::AdminFee: return adminFee;
    case V::Total: return total;
    case V::Arrears: return QString::number(arrears);
    case V::InfoText: return infoText;
    case V::WebAddress: return webAddress;
    case V::ServiceInfo: return serviceInfo;
    case V::TraceNo: return traceNo.trimmed();
    case V::TraceNoSigned: return signedTraceNo(traceNo);
    case V::TerminalId: return terminalId;
    case V::Date: return date;
    case V::Time: return time;
    case V::OutletName: return outletName;
    case V::TraceNoStored: return traceNo;
    case V::BillRef: return billRef;
    case V::ReceiptNumber: return receiptNumber;
    case V::BillPlusFee: return billPlusFee;
    case V::PeriodText: return periodText;
    // Calling an empty std::function would throw, so values without a clock print nothing here.
    case V::PrintTime: return printTime ? printTime() : QString();
    case V::Heading: return heading;
    }
    return {};
}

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

QString postpaidText(const PostpaidParts& parts, const PostpaidReceiptValues& values)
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

void PostpaidLines::add(double size)
{
    // A size between two steps counts as the lower one, and anything under 9 counts as an 8-point
    // line.
    int& count = size >= 10 ? points10 : size >= 9 ? points9 : points8;
    ++count;
}

void drawPostpaidPage(PageLayoutSteps& run, const PostpaidPage& layout, const PostpaidReceiptValues& values)
{
    PageSurface& page = run.page();
    // This is already the final position for a PageTop page; BelowCurrent adds the page's
    // position, read once before any text moves it.
    double top = layout.firstLineY;
    const auto lineHeight = [](double size) {
        return PageFontMetrics::lineHeight({QStringLiteral("Courier New"), size, false}) / PageSurface::TwipsPerMillimetre;
    };
    const double line8 = lineHeight(8);
    const double line9 = lineHeight(9);
    const double line10 = lineHeight(10);
    if (layout.origin == PostpaidPage::Origin::BelowCurrent)
        run([&] { top = page.currentY() + layout.firstLineY; });
    run([&] { page.setFont(QStringLiteral("Courier New"), 8); });
    for (qsizetype i = 0; i < layout.texts.size(); ++i) {
        const PostpaidPageText& item = layout.texts.at(i);
        // A skipped text moves nothing, so an AfterPrevious text behind it continues from the last
        // text actually drawn.
        if (!printsWith(item.when, values.arrears))
            continue;
        run([&] { page.setFontSize(item.size); });
        run([&] { page.setFontBold(item.bold); });
        if (item.x != PostpaidPageText::AfterPrevious)
            run([&] {
                // For y = 12 with two 8-point lines and one 10-point line, the text stands at top
                // + 12 + 2 * line8 + line10.
                page.moveTo(item.x, top + item.y + item.lines.points8 * line8 + item.lines.points9 * line9
                                        + item.lines.points10 * line10);
            });
        const QString text = postpaidText(item.parts, values);
        // Only texts holding a value are limited. The room is measured from currentX inside the
        // step, after the move, so it also holds for a text that follows another.
        const std::optional<double> next = holdsValue(item.parts) ? nextTextOnRow(layout.texts, i) : std::nullopt;
        run([&] {
            if (next)
                page.printKeepBefore(text, *next - page.currentX());
            else
                page.printKeep(text);
            if (item.lineEnd)
                page.print(QString());
        });
    }
    // Relative to where the last text left the page, so a following BelowCurrent block starts this
    // much lower plus its own firstLineY.
    if (layout.gapAfter != 0)
        run([&] { page.setCurrentY(page.currentY() + layout.gapAfter); });
}

QString postpaidPaddingForLength(PostpaidPaddingTable table, int length, const QString& otherwise)
{
    // Blanks for 5 to 11 characters.
    static constexpr int page[] = {1, 2, 4, 6, 7, 8, 9};
    static constexpr int linePrinter[] = {2, 3, 5, 6, 7, 8, 9};
    static constexpr int olderPage[] = {1, 2, 4, 5, 6, 8, 9};
    const int longest = table == PostpaidPaddingTable::OlderPageShort ? 8 : 11;
    // Also keeps the index below within the seven entries. Six characters pick entry 1: 2 blanks
    // for Page, 3 for LinePrinter.
    if (length < 5 || length > longest)
        return otherwise;
    const int* blanks = table == PostpaidPaddingTable::Page          ? page
                        : table == PostpaidPaddingTable::LinePrinter ? linePrinter
                                                                     : olderPage;
    return QString(blanks[length - 5], QLatin1Char(' '));
}

QString postpaidPadding(PostpaidPaddingTable table, double amount, const QString& otherwise)
{
    // Up to 15 significant digits without trailing zeros: 150000 counts 6 characters, 150000.5
    // counts 8. A decimal point or minus sign counts too.
    return postpaidPaddingForLength(table, int(QString::number(amount, 'g', 15).size()), otherwise);
}

QString postpaidBillMonth(qint32 period)
{
    const QString digits = QString::number(period);
    // Positions count from 1: in "201407" the month is characters 5 and 6, the year characters 3
    // and 4.
    return indonesianMonthAbbreviation(midText(digits, 5, 2).toInt()) + midText(digits, 3, 2);
}

QString postpaidWebAddress()
{
    return readSettingValue(QStringLiteral("Profile"), PlnWebAddressKey).trimmed();
}

QString plnInfoText()
{
    // The literal brings its own leading blank, which relies on the address being trimmed.
    return postpaidWebAddress() + QStringLiteral(" atau kantor PLN terdekat");
}

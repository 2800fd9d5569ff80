#pragma once

#include "LayoutSteps.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// The postpaid electricity receipt, kept as data: the line-printer records and the page block of
// the receipt printed after a payment. A copy of the receipt is the same data with its listed
// differences (a copy mark, other spacing, other fields), printed by the same two routines.

// The values a postpaid receipt prints, each as printed (amounts already formatted).
enum class PostpaidValue {
    CustomerId,
    CustomerName,
    TariffPower,
    BillMonth,  // month abbreviation and two-digit year ("Jul14")
    MeterFrom,
    MeterTo,
    NonSubsidy, // amount
    Bill,       // the month's bill and penalty, amount
    Reference,
    Padding,    // the blanks before the amounts
    AdminFee,   // amount
    Total,      // amount
    Arrears,    // months still owed, decimal
    InfoText,   // where the biller publishes further information
    ServiceInfo,
    TraceNo,
    TerminalId,
    Date,
    Time,
    OutletName,
};

struct PostpaidReceiptValues
{
    QString customerId;
    QString customerName;
    QString tariffPower;
    QString billMonth;
    QString meterFrom;
    QString meterTo;
    QString nonSubsidy;
    QString bill;
    QString reference;
    QString padding;
    QString adminFee;
    QString total;
    int arrears = 0;
    QString infoText;
    QString serviceInfo;
    QString traceNo;
    QString terminalId;
    QString date;
    QString time;
    QString outletName;

    QString text(PostpaidValue value) const;
};

// One part of a printed text: a literal, control bytes (line printer), a column stop (line
// printer) or a value.
struct PostpaidColumn
{
    int column = 1;
};
using PostpaidPart = std::variant<QString, QByteArray, PostpaidColumn, PostpaidValue>;

// When a record or page item prints: always, or only with / without months still owed.
enum class PostpaidWhen { Always, Arrears, NoArrears };

// One line-printer statement: its parts, ended by CR LF or left open for the next statement.
struct PostpaidLptRecord
{
    QList<PostpaidPart> parts;
    bool lineEnd = true;
    PostpaidWhen when = PostpaidWhen::Always;
};
using PostpaidLptLayout = QList<PostpaidLptRecord>;

// The records of one month's receipt after a payment: wide dot-matrix printer (stub and receipt in
// three columns) and narrow roll printer (the receipt alone).
const PostpaidLptLayout& postpaidLptWide();
const PostpaidLptLayout& postpaidLptNarrow();

// Writes the records through the layout's steps (each statement on its own, failures skipped).
// The port is opened and closed by the caller's steps.
void writePostpaidLptRecords(LinePrinterSteps& run, const PostpaidLptLayout& layout,
                             const PostpaidReceiptValues& values);

// One text of the page block: x in millimetres, y in millimetres below the block's heading line.
struct PostpaidPageText
{
    double x = 0;
    double dy = 0;
    double size = 9;
    bool bold = false;
    QList<PostpaidPart> parts; // literals and values only
    PostpaidWhen when = PostpaidWhen::Always;
};

// One block per bill month: texts drawn without line end, then the cut line drawn with its line
// end, after which the next block's heading line stands `gapAfterCut` lower.
struct PostpaidPageBlock
{
    QList<PostpaidPageText> texts;
    PostpaidPageText cutLine;
    double gapAfterCut = 8;
};

// The stub and the receipt side by side, one block per month (printed after a payment).
const PostpaidPageBlock& postpaidPageSideBySide();

// Draws one block at the current y (the heading line) in "Courier New", leaving y after the cut
// line plus the gap: the next block's heading line.
void drawPostpaidPageBlock(PageLayoutSteps& run, const PostpaidPageBlock& block, const PostpaidReceiptValues& values);

// The text of parts with the values filled in (control bytes and column stops are left out).
QString postpaidText(const QList<PostpaidPart>& parts, const PostpaidReceiptValues& values);

// Blanks before the bank fee, chosen by the number of characters of the month's bill written as a
// plain number; any other length keeps `current`. The page and the line printer use two tables.
enum class PostpaidPaddingTable { Page, LinePrinter, OlderPage };
QString postpaidPadding(PostpaidPaddingTable table, double monthTotal, const QString& current);

// "Jul14" for 201407; the month abbreviation is empty for a month outside 01..12.
QString postpaidBillMonth(qint32 period);

// The biller's information text printed after "Info lebih lanjut silahkan akses".
QString plnInfoText();

#pragma once

#include "LayoutSteps.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// The copies of a logged postpaid electricity payment ("(copy struk)"), kept as data: the records
// of the two line-printer copies and the texts of the four page copies, each printed by one
// routine. A copy that is another plus listed differences is built from that one's data.

// The values a copy prints, each as printed (amounts already formatted).
enum class PostpaidCopyValue {
    CustomerId,
    CustomerName,        // as stored
    CustomerNameTrimmed, // blanks trimmed
    CustomerNameShort,   // blanks trimmed, at most 18 characters
    TariffPower,
    Period,
    Meter,
    NonSubsidy, // amount
    Bill,       // amount
    Reference,
    ReferenceTrimmed,
    Padding, // the blanks before the amounts
    AdminFee,   // amount
    Total,      // amount
    Arrears,    // months still owed, decimal
    WebAddress,
    ServiceInfo,
    LogId,       // as stored, trimmed
    LogIdSigned, // with the leading sign position (" 123")
    TerminalId,
    Date,
    Time,
    OutletName,
};

struct PostpaidCopyValues
{
    QString customerId;
    QString customerName;
    QString tariffPower;
    QString period;
    QString meter;
    QString nonSubsidy;
    QString bill;
    QString reference;
    QString padding;
    QString adminFee;
    QString total;
    int arrears = 0;
    QString webAddress;
    QString serviceInfo;
    QString logId;
    QString terminalId;
    QString date;
    QString time;
    QString outletName;

    QString text(PostpaidCopyValue value) const;
};

// A column stop of a line-printer record (Tab(n)).
struct PostpaidCopyColumn
{
    int column = 1;
};
// One part of a printed text: a literal, control bytes (line printer), a column stop (line
// printer) or a value.
using PostpaidCopyPart = std::variant<QString, QByteArray, PostpaidCopyColumn, PostpaidCopyValue>;
using PostpaidCopyParts = QList<PostpaidCopyPart>;

// When a record prints: always, or only with / without months still owed.
enum class PostpaidCopyWhen { Always, Arrears, NoArrears };

// One line-printer statement: its parts, ended by CR LF or left open for the next statement.
struct PostpaidCopyLptRecord
{
    PostpaidCopyParts parts;
    bool lineEnd = true;
    PostpaidCopyWhen when = PostpaidCopyWhen::Always;
};
using PostpaidCopyLptLayout = QList<PostpaidCopyLptRecord>;

// The wide dot-matrix copy (stub and receipt in three columns) and the narrow roll-printer copy.
const PostpaidCopyLptLayout& postpaidCopyLptWide();
const PostpaidCopyLptLayout& postpaidCopyLptNarrow();

// Writes the records through the layout's steps, each statement on its own. The port is opened
// and closed by the caller's steps.
void writePostpaidCopyLpt(LinePrinterSteps& run, const PostpaidCopyLptLayout& layout, const PostpaidCopyValues& values);

// One text of a page copy in "Courier New": x in mm (AfterPrevious: right after the text before),
// y in mm below the page's first line plus `lines` text lines of the 8-point font.
struct PostpaidCopyPageText
{
    static constexpr double AfterPrevious = -1;
    double x = 0;
    double y = 0;
    int lines = 0;
    double size = 10;
    bool bold = false;
    PostpaidCopyParts parts; // literals and values only
    bool lineEnd = false;
};

// A page copy: its texts in the order drawn, and where its first line stands (mm below the place
// the page stood at, or from the page's top).
struct PostpaidCopyPage
{
    enum class Origin { BelowCurrent, PageTop };
    Origin origin = Origin::BelowCurrent;
    double firstLineY = 0;
    double firstLineX = 0;
    QList<PostpaidCopyPageText> texts;
};

const PostpaidCopyPage& postpaidCopyPageSide();      // stub and receipt side by side
const PostpaidCopyPage& postpaidCopyPageSide2();     // two receipts side by side
const PostpaidCopyPage& postpaidCopyPageStacked();   // stub above the receipt, information lines
const PostpaidCopyPage& postpaidCopyPageStacked2();  // the same with the slogan line

// Sets millimetres, places the first line and draws the texts (each statement on its own).
void drawPostpaidCopyPage(PageLayoutSteps& run, const PostpaidCopyPage& layout, const PostpaidCopyValues& values);

// The text of parts with the values filled in (control bytes and column stops are left out).
QString postpaidCopyText(const PostpaidCopyParts& parts, const PostpaidCopyValues& values);

// "##,##0" of a stored amount; a text that is no number is printed unchanged.
QString postpaidCopyAmount(const QString& stored);

// The blanks before the bank fee of a copy, chosen by the number of characters `length` of the
// stored total written as a plain number: the page copies' table (5 to 11 characters) and the
// line-printer table. Any other length gives no blanks.
enum class PostpaidCopyPaddingTable { Page, LinePrinter };
QString postpaidCopyPadding(PostpaidCopyPaddingTable table, int length);

// The biller's web address printed before " atau kantor PLN".
QString postpaidCopyWebAddress();

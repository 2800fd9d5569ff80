#pragma once

#include "receipts/LayoutSteps.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The postpaid electricity receipt, kept as data: the line-printer records and the page texts of
// the receipt printed after a payment and of its copies from the transaction log ("(copy
// struk)"), each kind printed by one routine. The wide line-printer copy is the first print with
// its listed differences (the copy mark, a few texts, where the trace number comes from); the
// narrow and page copies space and place their lines their own way and are tables of their own,
// built from the same rows where the rows are the same.

// The values a postpaid receipt prints, each as printed (amounts already formatted).
enum class PostpaidValue {
    CustomerId,
    CustomerName,        // as given
    CustomerNameTrimmed, // blanks trimmed
    CustomerNameShort,   // blanks trimmed, at most 18 characters
    CustomerNameCut,     // as given, at most 18 characters
    TariffPower,
    BillMonth, // after BL/TH: "Jul14" on a first print, the stored period text on a copy
    Meter,     // after STANDMETER: the two readings joined by "-"
    NonSubsidy, // amount
    Bill,       // the month's bill and penalty, amount
    Reference,
    ReferenceTrimmed,
    Padding,  // the blanks before the amounts
    AdminFee, // amount
    Total,    // amount
    Arrears,  // months still owed, decimal
    InfoText,   // where the biller publishes further information (first print)
    WebAddress, // the biller's web address (copies, which print their own words after it)
    ServiceInfo,
    TraceNo,       // the trace number (first print) or log id (copy), blanks trimmed
    TraceNoSigned, // the same with the leading sign position (" 123"); a text that is no whole
                   // number as it stands
    TraceNoStored, // the log id exactly as stored
    TerminalId,
    Date,
    Time,
    OutletName,
    BillRef,       // the biller's bill reference (BillRef)
    ReceiptNumber, // the gateway's reference of the payment ("No. Resi")
    BillPlusFee,   // the bill and the bank fee added, amount
    PeriodText,    // the bill months with their names ("Jan14", "Des13-Jan14")
    PrintTime,     // "Tanggal Cetak : " and the clock read when the text is drawn
    Heading,       // the gateway's first display line: the title of the stacked pages' stub
};

struct PostpaidReceiptValues
{
    QString customerId;
    QString customerName;
    QString tariffPower;
    QString billMonth;
    QString meter;
    QString nonSubsidy;
    QString bill;
    QString reference;
    QString padding;
    QString adminFee;
    QString total;
    int arrears = 0;
    QString infoText;
    QString webAddress;
    QString serviceInfo;
    QString traceNo;
    QString terminalId;
    QString date;
    QString time;
    QString outletName;
    QString billRef;
    QString receiptNumber;
    QString billPlusFee;
    QString periodText;
    std::function<QString()> printTime; // read at each text that prints it
    QString heading;

    QString text(PostpaidValue value) const;
};

// A column stop of a line-printer record (Tab(n)).
struct PostpaidColumn
{
    int column = 1;
};
// One part of a printed text: a literal, control bytes (line printer), a column stop (line
// printer) or a value.
using PostpaidPart = std::variant<QString, QByteArray, PostpaidColumn, PostpaidValue>;
using PostpaidParts = QList<PostpaidPart>;

// When a record or page text prints: always, or only with / without months still owed.
enum class PostpaidWhen { Always, Arrears, NoArrears };

// One line-printer statement: its parts, ended by CR LF or left open for the next statement.
struct PostpaidLptRecord
{
    PostpaidParts parts;
    bool lineEnd = true;
    PostpaidWhen when = PostpaidWhen::Always;
};
using PostpaidLptLayout = QList<PostpaidLptRecord>;

// The records of one month's receipt after a payment: wide dot-matrix printer (stub and receipt in
// three columns) and narrow roll printer (the receipt alone).
const PostpaidLptLayout& postpaidLptWide();
const PostpaidLptLayout& postpaidLptNarrow();
// The same receipts printed by the main window after a payment of its bill panel: the wide one
// without the line spacing before its header, both with the biller's web address and its offices
// on the second information line.
const PostpaidLptLayout& postpaidMainLptWide();
const PostpaidLptLayout& postpaidMainLptNarrow();
// The records of a copy of a logged payment on the same two printers.
const PostpaidLptLayout& postpaidCopyLptWide();
const PostpaidLptLayout& postpaidCopyLptNarrow();

// Writes the records through the layout's steps, each statement on its own (one write; failures
// skipped). The port is opened and closed by the caller's steps.
void writePostpaidLptRecords(LinePrinterSteps& run, const PostpaidLptLayout& layout,
                             const PostpaidReceiptValues& values);

// Text lines of "Courier New" by size: how far line ends and CR LF inside earlier texts of a page
// have moved a text down, besides its millimetres. A plain count is of the 8-point font.
struct PostpaidLines
{
    int points8 = 0;
    int points9 = 0;
    int points10 = 0;

    constexpr PostpaidLines(int eightPointLines = 0) : points8(eightPointLines) {}
    // One more line of the font of `size` points (8, 9 or 10).
    void add(double size);
    bool operator==(const PostpaidLines&) const = default;
};

// One text of a page in "Courier New": x in mm (AfterPrevious: right after the text before, on
// the line where that text left the position), y in mm below the page's first line plus `lines`.
struct PostpaidPageText
{
    static constexpr double AfterPrevious = -1;
    double x = 0;
    double y = 0;
    PostpaidLines lines;
    double size = 9;
    bool bold = false;
    PostpaidParts parts; // literals and values only
    PostpaidWhen when = PostpaidWhen::Always;
    bool lineEnd = false;
};

// A page: its texts in the order drawn, where its first line stands (mm below the place the page
// stood at, or from the page's top) and how far below the end of its last line the page is left
// (the first print's next month's block).
struct PostpaidPage
{
    enum class Origin { BelowCurrent, PageTop };
    Origin origin = Origin::BelowCurrent;
    double firstLineY = 0;
    QList<PostpaidPageText> texts;
    double gapAfter = 0;
};

// The stub and the receipt side by side, one block per month (printed after a payment).
const PostpaidPage& postpaidPageSideBySide();
// The main window's first prints: stub and receipt side by side, one block per month (the first
// line where the page stands, the next block 8 mm below the cut line); and the stub above the
// receipt, two months a page (the first line where the page stands, the next block 6 mm below
// the receipt's cut line), in its two variants (1: default1, 2: default2, whose stub's last lines
// and receipt block stand higher).
const PostpaidPage& postpaidMainPageSide();
const PostpaidPage& postpaidMainPageStacked(int variant);
// The builder of the stacked page, whose variants differ in these steps (the first variant: 11,
// 18, 67; the second: 13, 15, 66).
struct PostpaidStackedForm
{
    double stubAdminStep; // from the stub's NON SUBSIDI down to its ADMIN BANK
    double stubTraceStep; // from the stub's TOTAL BAYAR down to its trace line
    double receiptTop;    // the receipt block's title, below the stub's first line
};
PostpaidPage postpaidStubAboveReceiptPage(const PostpaidStackedForm& form);
// The page copies of a logged payment.
const PostpaidPage& postpaidCopyPageSide();     // stub and receipt side by side
const PostpaidPage& postpaidCopyPageSide2();    // two receipts side by side
const PostpaidPage& postpaidCopyPageStacked();  // stub above the receipt, information lines
const PostpaidPage& postpaidCopyPageStacked2(); // the same with the slogan line
// One paid month of the current payment: the stacked rows without the copy marks (so 2 mm
// higher), the upper title from the inquiry's display text, the arrears sentence, the slogan and
// the service line.
const PostpaidPage& postpaidPageStackedPerMonth();

// ---- the copies' variants ----
// The page copies above are built from the records below, whose defaults give the main window's
// pages; the legacy reprint window prints the same pages with the differences its records set.

// Caption, colon text and value of a labelled value (mm).
struct PostpaidFieldPlaces
{
    double label;
    double colon;
    double value;
};

// The lines under a copy's amounts, 3 mm apart: "Info lebih lanjut silahkan akses", the biller's
// web address with " atau kantor pln", the slogan, "INFORMASI HUB: " and the contact.
enum class PostpaidFooterRow { Information, WebAddress, Slogan, Contact };
struct PostpaidFooterText
{
    PostpaidFooterRow row;
    double x;
};
// The blanks before the words of the two information lines.
struct PostpaidInformationBlanks
{
    int information = 8;
    int webAddress = 10;
};

// Stub and receipt side by side with a side column beside the receipt's first three rows.
struct PostpaidSideCopyStyle
{
    PostpaidPage::Origin origin = PostpaidPage::Origin::BelowCurrent;
    double firstLineY = 8;
    double gapAfter = 0; // below the cut line
    bool copyMark = true; // without the "(Copy Struk)" row every later row stands 2 mm higher
    double rightHeadingX = 104;
    // The "(Copy Struk)" row, mm below the headings; every later row keeps its distance to it.
    double markY = 4;
    double markDrop = 0; // the mark alone this much lower (clear of the headings' letters)
    bool markBold = false;
    double rightMarkX = 82;
    double bodySize = 9; // the marks and the rows of both copies
    PostpaidValue name = PostpaidValue::CustomerNameShort;
    PostpaidFieldPlaces sidePeriod{144, 157, 159}; // BL/TH
    PostpaidFieldPlaces sideColumn{144, 168, 170}; // STAND METER, NON SUBSIDI
    double sideSize = 9;
    QString billColon = QStringLiteral(":Rp  "); // RP TAG PLN
    double stubBillX = 39;
    // AJ REF: caption, colon and a value at 8 points where the other values stand; or, compact,
    // caption and value at 8 points with no colon, the value at 20 and 98 mm.
    bool compactReference = false;
    double stubPeriodSize = 0; // the stub's BL/TH value; 0: the body size
    // The biller's statement beside the stub's STAND METER, "mohon disimpan." on the row below.
    QString statement = QStringLiteral("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,");
    double statementX = 88;
    double statementSize = 9;
    double keepX = 125;
    double keepSize = 9;
    bool statementBold = false;
    // Under TOTAL BAYAR: the arrears line 5 mm down (when months are owed and the page has one),
    // then the footer rows from 8 mm down, the trace lines `traceStep` below the last, the cut line.
    std::optional<double> arrearsX;
    QList<PostpaidFooterText> footer{{PostpaidFooterRow::Information, 96},
                                     {PostpaidFooterRow::WebAddress, 96},
                                     {PostpaidFooterRow::Contact, 117}};
    double footerSize = 9;
    PostpaidInformationBlanks blanks;
    double traceStep = 4;
};
PostpaidPage postpaidSideCopyPage(const PostpaidSideCopyStyle& style);

// Two receipts side by side.
struct PostpaidSide2CopyStyle
{
    PostpaidInformationBlanks blanks;
    double gapAfter = 0;
};
PostpaidPage postpaidSide2CopyPage(const PostpaidSide2CopyStyle& style);

// The stub above the receipt; the receipt's footer rows (at 10 mm) before its contact line.
struct PostpaidStackedCopyStyle
{
    QList<PostpaidFooterRow> footer{PostpaidFooterRow::Information, PostpaidFooterRow::WebAddress};
    PostpaidInformationBlanks blanks;
};
PostpaidPage postpaidStackedCopyPage(const PostpaidStackedCopyStyle& style);

// Places the first line and draws the texts (each statement on its own) in the page's current
// unit, the millimetres the caller has set.
void drawPostpaidPage(PageLayoutSteps& run, const PostpaidPage& layout, const PostpaidReceiptValues& values);

// The text of parts with the values filled in (control bytes and column stops are left out).
QString postpaidText(const PostpaidParts& parts, const PostpaidReceiptValues& values);

// Blanks before the bank fee, chosen by `length`, the number of characters of an amount written as
// a plain number; a length outside 5 to 11 gives `otherwise`. The page and the line printer use
// two tables; the older page layouts a third; one older stacked page that table up to 8
// characters only (OlderPageShort: 9 to 11 give `otherwise` too).
enum class PostpaidPaddingTable { Page, LinePrinter, OlderPage, OlderPageShort };
QString postpaidPaddingForLength(PostpaidPaddingTable table, int length, const QString& otherwise);
// The same chosen by the length of `amount` written as a plain number.
QString postpaidPadding(PostpaidPaddingTable table, double amount, const QString& otherwise);

// "Jul14" for 201407; the month abbreviation is empty for a month outside 01..12.
QString postpaidBillMonth(qint32 period);

// The biller's web address of the postpaid receipts, first prints and copies alike: [Profile]
// plnWebAddress of Setting.ini, trimmed. The program knows no address of its own: without the
// setting the receipts print the line without one (kavra-provision writes the setting). plnInfoText
// is the text a first print prints after "Info lebih lanjut silahkan akses": the address and the
// offices.
inline const QString PlnWebAddressKey = QStringLiteral("plnWebAddress");
QString postpaidWebAddress();
QString plnInfoText();

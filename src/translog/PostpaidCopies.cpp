/*
 * Turns a logged payment back into a printable receipt. The shared result set must stand on the
 * payment's log row when a print function is called: its keys go into the main window's record
 * first, and then the detail query takes over that same result set. The loaded fields become one
 * PostpaidReceiptValues, which a line-printer or page layout prints. Steps run one by one through
 * step runners, so a value that fails to load leaves a gap, while a missing detail row ends the
 * copy with a message.
 */
#include "translog/PostpaidCopies.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "layouts/CopyTexts.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "receipts/ReceiptTexts.h"
#include "translog/ReprintDrivers.h"
#include "translog/ReprintLayouts.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

#include <QLocale>

namespace {

// A payment's detail row carries its log row's time and LogID (the key the recaps join on) and
// its switching reference; matching all three, no copy prints the bill of another payment made
// in the same second, even when a reference is empty.
const QString DetailQuery = QStringLiteral(
    "SELECT * FROM tblAddDataTrxPLN WHERE Tanggal_Transaksi = ? AND trim(LogID) = trim(?) AND SRRN = ?");

// The main window's record as the loader fills it.
StoredPostpaidFields mainWindowFields()
{
    // The result holds references, so what the loader writes through it lands directly in the
    // window's records. All the members are QString&, so the order here must follow the struct's
    // declaration: two swapped entries would still compile and print under each other's heading.
    StoredReceiptRow& stored = MainReceiptRecords::row();
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    return {footer.footerDate, footer.footerTime, footer.terminalId, stored.storedName, stored.storedBillRef,
            stored.storedSrrn, stored.storedNonSubsidi, stored.storedTariffPower, stored.storedPeriod,
            stored.storedMeter, stored.storedAdmFee, stored.storedBill, stored.storedTotal};
}

// The main window's copy start: the current log row's fields (emptied first, so a value that
// cannot be read prints empty), then the keyed loader with the date "dd-mm-yy".
bool loadMainWindowCopy()
{
    SkipFailingSteps step;
    StoredReceiptRow& stored = MainReceiptRecords::row();
    // A reference to the shared result set, not a copy. The six reads below must therefore come
    // before loadStoredPostpaidBill, whose query puts the detail row in its place.
    const ResultSet& rows = SharedDatabase::instance().dbRecordset;
    for (QString* field : {&stored.storedLogId, &stored.storedDateTime, &stored.storedReferenceNo,
                           &stored.storedCustomerId, &stored.storedVoucherSn, &stored.storedDestination})
        field->clear();
    step([&] { stored.storedLogId = rows.requiredText(QStringLiteral("LogID")); });
    step([&] { stored.storedDateTime = rows.requiredText(QStringLiteral("Tanggal_Transaksi")); });
    step([&] { stored.storedReferenceNo = rows.requiredText(QStringLiteral("referenceNo")); });
    step([&] { stored.storedCustomerId = rows.requiredText(QStringLiteral("customer_ID")); });
    step([&] { stored.storedVoucherSn = rows.requiredText(QStringLiteral("VoucherSN")); });
    step([&] { stored.storedDestination = rows.requiredText(QStringLiteral("No_Tujuan")); });
    // The keys are copies of the texts just read, with the log row's VoucherSN serving as the
    // SRRN. A key that could not be read goes in empty and is compared as empty text.
    return loadStoredPostpaidBill(mainWindowFields(),
                                  {stored.storedDateTime, stored.storedLogId, stored.storedVoucherSn},
                                  QStringLiteral("dd-mm-yy"));
}

// Tells "no number" apart from zero: "0" gives 0, while "" or "abc" gives nullopt, so callers can
// keep such a text or choose another padding. Blanks around the digits are ignored, and the C
// locale makes the result independent of the computer's regional settings.
std::optional<double> storedNumber(const QString& text)
{
    bool number = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &number);
    return number ? std::optional<double>(value) : std::nullopt;
}

PostpaidReceiptValues storedCopyValues(PostpaidFeePadding rule)
{
    // Needs a successful loadOrTell first, since it reads what that left in the main window's
    // record. The outlet name is added here because storedPostpaidValues leaves it out.
    const StoredReceiptRow& stored = MainReceiptRecords::row();
    PostpaidReceiptValues values =
        storedPostpaidValues(mainWindowFields(), {stored.storedCustomerId, stored.storedLogId, stored.storedDestination}, rule);
    values.outletName = MainReceiptRecords::window().footer.outletName;
    return values;
}

// The common start; without a detail row the operator is told and nothing is printed.
bool loadOrTell()
{
    if (loadMainWindowCopy())
        return true;
    // The loader turns the hourglass on whether or not it found a row, so the pointer is set back
    // before the message waits for the operator.
    BusyPointer::setNormal();
    showInformation(LogRowNotFoundMessage);
    return false;
}

void printLpt(const PostpaidLptLayout& layout)
{
    if (!loadOrTell())
        return;
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    LinePrinterSteps run;
    // The profile must be read before storedCopyValues, which takes the outlet name from the
    // footer. As a step of its own, a failed read does not stop the copy.
    run([&] { readProfile(footer.outletName, footer.outletAddress); });
    const PostpaidReceiptValues values = storedCopyValues(PostpaidFeePadding::LinePrinter);
    LineWriter& lpt = run.writer();
    run([&] { lpt.open(); });
    writePostpaidLptRecords(run, layout, values);
    run.finish();
}

void printPage(const PostpaidPage& layout, PostpaidFeePadding rule)
{
    ReceiptWindowRecords& window = MainReceiptRecords::window();
    SkipFailingSteps setUp;
    // Runs before the row is looked up, so the narrow page is set even when the copy ends with the
    // not-found message.
    setUp([&] { window.pageSetup.setNarrowPage(); });
    if (!loadOrTell())
        return;
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    drawPostpaidPage(run, layout, storedCopyValues(rule));
    run.finish();
}

} // namespace

QString storedAmount(const QString& stored)
{
    // The final 0 of the pattern makes a stored "0" print as "0". An empty text is no number and
    // stays empty instead of turning into a zero amount.
    const std::optional<double> number = storedNumber(stored);
    return number ? formatNumber(*number, QStringLiteral("##,##0")) : stored;
}

QString feePadding(PostpaidFeePadding rule, const QString& total)
{
    // The rules differ once text and number differ in length: for "0125000" PageText looks up 7
    // characters, while the other two pass on the number 125000. PageText needs no number at all,
    // so "abc" is looked up as length 3.
    const std::optional<double> number = storedNumber(total);
    switch (rule) {
    case PostpaidFeePadding::LinePrinter:
        return number ? postpaidPadding(PostpaidPaddingTable::LinePrinter, *number, {}) : QString();
    case PostpaidFeePadding::PageTotal:
        return number ? postpaidPadding(PostpaidPaddingTable::Page, *number, {}) : QStringLiteral(" ");
    case PostpaidFeePadding::PageText:
        // Leaves the switch for the length lookup below. A new enumerator without its own case
        // would end there too.
        break;
    }
    return postpaidPaddingForLength(PostpaidPaddingTable::Page, int(total.trimmed().size()), {});
}

PostpaidReceiptValues storedPostpaidValues(const StoredPostpaidFields& fields, const StoredPostpaidLogValues& log,
                                           PostpaidFeePadding rule)
{
    PostpaidReceiptValues values;
    values.customerId = log.customerId;
    values.customerName = fields.name;
    values.tariffPower = fields.tariffPower;
    values.billMonth = fields.period;
    values.meter = fields.meter;
    values.nonSubsidy = storedAmount(fields.nonSubsidi);
    values.bill = storedAmount(fields.bill);
    values.reference = fields.srrn;
    // Takes the stored total, not the formatted one, because separators added by the formatting
    // would count towards the length that PageText looks up.
    values.padding = feePadding(rule, fields.total);
    values.adminFee = storedAmount(fields.admFee);
    values.total = storedAmount(fields.total);
    // The stored rows hold no months still owed: a copy never prints the arrears of another bill.
    values.arrears = 0;
    values.webAddress = postpaidWebAddress();
    values.serviceInfo = log.destination;
    values.traceNo = log.logId;
    values.terminalId = fields.terminalId;
    values.date = fields.date;
    values.time = fields.time;
    return values;
}

bool loadStoredPostpaidBill(const StoredPostpaidFields& record, const StoredPostpaidKeys& keys,
                            const QString& datePattern)
{
    SkipFailingSteps step;
    // Bound before the query, yet it shows the detail row afterwards, as the query refills this
    // same shared object.
    const ResultSet& rows = SharedDatabase::instance().dbRecordset;
    // The members are references, so the texts can be emptied through a const record. The terminal
    // id is not in the list and keeps its earlier value if the registry read fails.
    for (QString* field : {&record.date, &record.time, &record.name, &record.billRef, &record.srrn, &record.nonSubsidi,
                           &record.tariffPower, &record.period, &record.meter, &record.admFee, &record.bill,
                           &record.total})
        field->clear();

    // Both "dd-mm-yy" and "hh:mm:ss" give 8 characters, so the cut to 10 matters just for longer
    // patterns.
    step([&] { record.date = leftText(formatReceiptDate(storedMoment(keys.time), datePattern), 10); });
    step([&] { record.time = rightText(formatReceiptDate(storedMoment(keys.time), QStringLiteral("hh:mm:ss")), 10); });
    step([] { openKavraDb(); });
    // Starts false, so a query that throws counts as no row found.
    bool found = false;
    step([&] { found = openRecordset(DetailQuery, {keys.time, keys.logId, keys.voucherSn}).recordCount() > 0; });
    if (found) {
        // One step per column: a column that cannot be read leaves its own field empty and the
        // others still load.
        const auto read = [&](QString& field, const char* column) {
            step([&] { field = rows.text(QString::fromLatin1(column)); });
        };
        read(record.name, "nama");
        read(record.billRef, "BillRef");
        read(record.srrn, "Srrn");
        read(record.nonSubsidi, "NonSubsidi");
        read(record.tariffPower, "TarifDaya");
        read(record.period, "periode");
        read(record.meter, "Meter");
        read(record.admFee, "admfee");
        read(record.bill, "tagihan");
        read(record.total, "Total");
    }
    BusyPointer::setBusy(true);
    step([&] { record.terminalId = registryTerminalId(); });
    return found;
}

bool storedPostpaidBillFound(const StoredPostpaidKeys& keys)
{
    SharedDatabase& db = SharedDatabase::instance();
    // A copy by value, because the query overwrites the shared result set. It is put back outside
    // the step, so a failing query restores it as well.
    const ResultSet current = db.dbRecordset;
    bool found = false;
    SkipFailingSteps step;
    step([&] { found = openRecordset(DetailQuery, {keys.time, keys.logId, keys.voucherSn}).recordCount() > 0; });
    db.dbRecordset = current;
    return found;
}

bool storedPostpaidBillFound()
{
    const ResultSet& logRow = SharedDatabase::instance().dbRecordset;
    bool found = false;
    SkipFailingSteps step;
    step([&] {
        // All three keys are read from the log row before the inner call runs its query. If a
        // required one throws, the step ends there and the answer stays false.
        found = storedPostpaidBillFound({logRow.requiredText(QStringLiteral("Tanggal_Transaksi")),
                                         logRow.requiredText(QStringLiteral("LogID")), logRow.text(QStringLiteral("VoucherSN"))});
    });
    return found;
}

void printPostpaidReceiptCopyLptWide()
{
    printLpt(postpaidCopyLptWide());
}

void printPostpaidReceiptCopyLptNarrow()
{
    printLpt(postpaidCopyLptNarrow());
}

void printPostpaidReceiptCopyPageSide()
{
    printPage(postpaidCopyPageSide(), PostpaidFeePadding::PageTotal);
}

void printPostpaidReceiptCopyPageSide2()
{
    // The one page copy that pads by text length: a total that is no number still gets the blanks
    // for its length, where the other page copies get a single blank.
    printPage(postpaidCopyPageSide2(), PostpaidFeePadding::PageText);
}

void printPostpaidReceiptCopyPageStacked()
{
    printPage(postpaidCopyPageStacked(), PostpaidFeePadding::PageTotal);
}

void printPostpaidReceiptCopyPageStacked2()
{
    printPage(postpaidCopyPageStacked2(), PostpaidFeePadding::PageTotal);
}

void installPostpaidReprintLayouts()
{
    // Copies reached through ReprintLayouts need this to have run first, as it is what points the
    // six members at the functions above.
    ReprintLayouts& layouts = ReprintLayouts::instance();
    layouts.printPostpaidReceiptCopyLptWide = printPostpaidReceiptCopyLptWide;
    layouts.printPostpaidReceiptCopyLptNarrow = printPostpaidReceiptCopyLptNarrow;
    layouts.printPostpaidReceiptCopyPageSide = printPostpaidReceiptCopyPageSide;
    layouts.printPostpaidReceiptCopyPageSide2 = printPostpaidReceiptCopyPageSide2;
    layouts.printPostpaidReceiptCopyPageStacked = printPostpaidReceiptCopyPageStacked;
    layouts.printPostpaidReceiptCopyPageStacked2 = printPostpaidReceiptCopyPageStacked2;
}

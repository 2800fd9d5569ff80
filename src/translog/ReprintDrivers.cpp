/*
 * Prints copies of stored receipts by looking a listed transaction up again in the local database,
 * filling the shared receipt records and calling a layout. Most layouts take no arguments, so the
 * records must be filled before a layout is called. The five message-line products share
 * reprintMessageReceipt and differ only in their table, split family, logo and layouts. A prepaid
 * copy takes two calls in order: findPrepaidLogRow for amount, fee and LogID, then
 * reprintPrepaidReceipt for the token record and the printing.
 */
#include "translog/ReprintDrivers.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "core/KavraError.h"
#include "layouts/LegacyMessagePage.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/MessageLineSplit.h"
#include "platform/PageSurface.h"
#include "gateway/PlnPostpaidBill.h"
#include "translog/PostpaidCopies.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptDriver.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptTexts.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "receipts/StrukChoice.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"
#include "translog/BillerReprintLayouts.h"
#include "translog/CardBillCopyPage.h"

using namespace BillerReprintLayouts;

namespace {

// The keys are bound to LIKE conditions with a backslash escape, where a bare % or _ is a
// wildcard: a reference A_1 would also match AB1.
QString exactKey(const QString& value)
{
    return exactLikeText(value);
}

void drawReprintLogo(const LogoPlacement& logo)
{
    drawLogo(PageSurface::printer(), logo);
}

// Nineteen characters are the length of date, blank and time down to the seconds, so a fraction
// behind them is ignored. A text that does not parse throws instead of giving an invalid moment to
// the footer.
QDateTime storedMoment(const QString& stored)
{
    const QDateTime moment = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        throw KavraError::typeMismatch(QStringLiteral("reprint"));
    return moment;
}

// Ends a message copy, also when the chosen options print nothing. The early returns for a missing
// row or an unknown format do not come here, so they leave the PIN request alone.
void closingSteps(const std::function<void()>& clearPinRequest)
{
    // The callback is optional; an empty one is skipped because calling it would throw.
    if (clearPinRequest)
        clearPinRequest();
    BusyPointer::setNormal();
    clearLegacyPostpaidReceipt();
}

// ---- message-line drivers ----

enum class MessageDriver { TelWomOto, Pgn, Npln, Suf, Adr };

// What sets one message product apart before printing: the source name for error reports, the
// table with its stored text and the rule by which that text is split.
struct MessageDriverTraits
{
    const char* source;
    const char* detailTable; // fixed names, never from input
    MessageFamily family;
};

// Neither table nor family identifies a driver: Pgn and Npln share a family, Suf and Adr share a
// table. Code that must tell them apart has to test the driver itself.
MessageDriverTraits traitsOf(MessageDriver driver)
{
    switch (driver) {
    case MessageDriver::TelWomOto:
        return {"reprintTelWomOtoReceipt", "tblAddDataTrxSYB", MessageFamily::TelWomOto};
    case MessageDriver::Pgn:
        return {"reprintPgnReceipt", "tblAddDataTrxPGN", MessageFamily::PgnNpln};
    case MessageDriver::Npln:
        return {"reprintNplnReceipt", "tblAddDataTrxNPLN", MessageFamily::PgnNpln};
    case MessageDriver::Suf:
        return {"reprintSufReceipt", "tblAddDataTrxMULTIBILL", MessageFamily::Suf};
    case MessageDriver::Adr:
        // Adr leaves the switch for the return below it, so the function returns a value on every
        // path.
        break;
    }
    return {"reprintAdrReceipt", "tblAddDataTrxMULTIBILL", MessageFamily::Adr};
}

// Puts the split text in both places: the plain lines in GatewayMessageLines, the lines with their
// counts in the receipt. It has to run before printMessageCopy, whose layouts get no arguments.
void storeSplit(const MessageLineSplit& split, MessageDriver driver, MessageReceipt& receipt)
{
    GatewayMessageLines::instance().messageLines = split.lines;
    receipt.takeSplit(split, driver == MessageDriver::Npln ? MessageFamily::PgnNpln : traitsOf(driver).family);
    // Npln is split under the family it shares with Pgn. This step after takeSplit puts the count
    // in lineCountNpln and leaves lineCountPgn at 0.
    if (driver == MessageDriver::Npln) {
        receipt.lineCountPgn = 0;
        receipt.lineCountNpln = split.lineCount;
    }
    // A multi-biller copy counts the lines of its own text, the header's included (an ADR count
    // prefix is not read); its layouts print the body lines below that count.
    if (driver == MessageDriver::Suf)
        receipt.lineCountSuf = split.segmentCount;
    if (driver == MessageDriver::Adr)
        receipt.lineCountAdr = split.segmentCount;
}

// The page logo of a message copy; nothing for a bank name the rule does not know.
std::optional<LogoPlacement> messageLogo(MessageDriver driver, const BillReceiptChoice& choice, const QString& bankName)
{
    switch (driver) {
    case MessageDriver::TelWomOto:
        return bankLogoFor(bankName, PrintingWindow::Main);
    case MessageDriver::Npln:
        return LogoPlacement{ReceiptLogo::Vor46, 5, 2};
    case MessageDriver::Pgn:
        return LogoPlacement{ReceiptLogo::Vor46Pgn, 5, 2};
    case MessageDriver::Suf:
    case MessageDriver::Adr:
        break;
    }
    // The flag is set for one form only, side by side with page format 1; a stacked page or
    // another format asks for the logo without it.
    const bool knowsBri = choice.page == BillPage::SideBySide && choice.pageFormat == 1;
    std::optional<LogoPlacement> logo = bankLogoFor(bankName, PrintingWindow::Main, knowsBri);
    // On these two products the logo's height is set to 5 whatever the bank rule returned, while x
    // stays as the rule gave it.
    if (logo)
        logo->y = 5;
    return logo;
}

using CopyLayout = void (*)();

// The message copies of a driver: line printer wide and narrow (one layout for both on the
// multi-biller products), page side by side and page stacked.
struct MessageLayouts
{
    CopyLayout lptWide;
    CopyLayout lptNarrow;
    CopyLayout pageSide;
    CopyLayout pageStacked;
};

MessageLayouts messageLayoutsOf(MessageDriver driver)
{
    switch (driver) {
    case MessageDriver::TelWomOto:
        return {printTelWomOtoReceiptCopyLptWide, printTelWomOtoReceiptCopyLptNarrow,
                printTelWomOtoReceiptCopyPageSide, printTelWomOtoReceiptCopyPageStacked};
    case MessageDriver::Pgn:
        return {printPgnReceiptCopyLptWide, printPgnReceiptCopyLptNarrow,
                printPgnReceiptCopyPageSide, printPgnReceiptCopyPageStacked};
    case MessageDriver::Npln:
        return {printNplnReceiptCopyLptWide, printNplnReceiptCopyLptNarrow,
                printNplnReceiptCopyPageSide, printNplnReceiptCopyPageStacked};
    // The same function stands in both line printer slots, so printMessageCopy can choose by width
    // without knowing which products have a single layout.
    case MessageDriver::Suf:
        return {printSufReceiptCopyLpt, printSufReceiptCopyLpt, printSufReceiptCopyPageTwoCopies,
                printSufReceiptCopyPageTwoCopies2};
    case MessageDriver::Adr:
        break;
    }
    return {printAdrReceiptCopyLpt, printAdrReceiptCopyLpt, printAdrReceiptCopyPageTwoCopies,
            printAdrReceiptCopyPageTwoCopies2};
}

// A wide line printer wins over a narrow one, and both win over the page. The last branch takes
// everything else, BillPage::None included, so the caller must rule out a choice that prints
// nothing.
void printMessageCopy(MessageDriver driver, const BillReceiptChoice& choice)
{
    const MessageLayouts layouts = messageLayoutsOf(driver);
    if (choice.lineWide)
        layouts.lptWide();
    else if (choice.lineNarrow)
        layouts.lptNarrow();
    else if (choice.page == BillPage::Stacked)
        layouts.pageStacked();
    else
        layouts.pageSide();
}

// The common path of the five message drivers: find the detail row, split its text, fill footer
// and receipt, choose the form, then print logo and layout. Exceptions thrown inside the lambda
// pass to runReceiptDriver under the driver's source name.
void reprintMessageReceipt(MessageDriver driver, const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    const MessageDriverTraits traits = traitsOf(driver);
    runReceiptDriver(QString::fromLatin1(traits.source), [&] {
        ReceiptWindowRecords& window = MainReceiptRecords::window();
        // Cleared before anything can fail, so an early exit does not leave the lines of an
        // earlier receipt behind.
        window.messageReceipt.clear();
        // The first ten characters are the yyyy-MM-dd part. With % appended in the query they
        // match any time of that day, so the detail row need not carry the same second as the
        // listed one.
        const QString day = storedTimeOfRow(row).left(10);
        openKavraDb();
        // The keys come from the list's own texts: compared exactly, the day as a prefix.
        ResultSet& detail = openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE Tanggal_Transaksi LIKE ? AND referenceNo LIKE ? ESCAPE '\\'"
                           " AND customer_ID LIKE ? ESCAPE '\\'")
                .arg(QLatin1String(traits.detailTable)),
            {day + QLatin1Char('%'), exactKey(row.referenceNo),
             exactKey(row.customerId)});
        if (detail.recordCount() == 0) {
            showInformation(DataNotFoundMessage);
            return;
        }
        const bool multiBiller = driver == MessageDriver::Suf || driver == MessageDriver::Adr;
        const QString message = multiBiller ? detail.text(QStringLiteral("messageTrx"))
                                            : detail.requiredText(QStringLiteral("messageTrx"));
        // Pgn and Npln have a fixed logo that does not depend on the bank, so messageTrx2 is not
        // read for them and the name stays empty.
        const bool readsBank = driver != MessageDriver::Pgn && driver != MessageDriver::Npln;
        const QString bankName = readsBank ? detail.requiredText(QStringLiteral("messageTrx2")) : QString();
        const QString logId = detail.text(QStringLiteral("LogID"));
        // The moment comes from the detail row, not from the list. As the query matches by day,
        // the printed time can differ from the listed one.
        const QDateTime moment = storedMoment(detail.text(QStringLiteral("Tanggal_Transaksi")));

        const MessageLineSplit split = splitMessageLines(message, traits.family);
        storeSplit(split, driver, window.messageReceipt);
        window.messageReceipt.bankName = bankName;
        // The options have to be read before chooseBillReceipt, which decides on them below.
        window.readStrukOptions();
        MainReceiptRecords::row().storedLogId = logId;
        window.footer.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yy"));
        window.footer.footerTime = formatDateTime(moment, QStringLiteral("hh:mm:ss"));
        window.footer.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));

        const BillReceiptChoice choice = chooseBillReceipt(window.strukOptions, BillReceiptFamily::Message);
        // This return bypasses closingSteps, so the pointer is reset here.
        if (choice.formatNotFound) {
            showFormatNotFound();
            BusyPointer::setNormal();
            return;
        }
        if (!choice.printsNothing()) {
            // The logo belongs to page output only. The line printer flags are tested as well
            // because printMessageCopy prefers them: with a flag and a page both set, the text
            // goes to the line printer and a logo would land on a page of its own.
            if (choice.page != BillPage::None && !choice.lineWide && !choice.lineNarrow)
                if (const std::optional<LogoPlacement> logo = messageLogo(driver, choice, bankName))
                    drawReprintLogo(*logo);
            printMessageCopy(driver, choice);
            BusyPointer::setNormal();
        }
        closingSteps(clearPinRequest);
    });
}

// ---- prepaid electricity ----

void printPrepaidCopy()
{
    // Expects the token record to be loaded already. Wide line printer comes first, then narrow,
    // then page; with none of the three set the operator is told that no format was found.
    ReceiptWindowRecords& window = MainReceiptRecords::window();
    window.readStrukOptions();
    const TokenReceiptChoice choice = chooseTokenReceipt(window.strukOptions);
    if (choice.lineWide) {
        printPrepaidReceiptCopyLptWide();
    } else if (choice.lineNarrow) {
        printPrepaidReceiptCopyLptNarrow();
    } else if (choice.page) {
        drawReprintLogo(electricityProductLogo());
        printPrepaidReceiptCopyPage();
    } else {
        showFormatNotFound();
    }
    BusyPointer::setNormal();
}

} // namespace

// Checks only the first nineteen characters but returns the whole text. Several queries compare
// Tanggal_Transaksi for equality, so a fraction behind the seconds must survive: cutting it off
// would miss the stored row.
QString storedTimeOfRow(const TransactionRow& row)
{
    if (!QDateTime::fromString(row.time.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        throw KavraError::typeMismatch(QStringLiteral("ListView1"));
    return row.time;
}

// Works in two lookups: the log row must exist first, then storedPostpaidBillFound must confirm
// the bill's detail. The print form is settled between them, so an unusable setting is reported
// before the detail is looked for.
void reprintPostpaidReceipt(const TransactionRow& row)
{
    runReceiptDriver(QStringLiteral("reprintPostpaidReceipt"), [&] {
        ReceiptWindowRecords& window = MainReceiptRecords::window();
        // Shared row and footer are emptied before the time check and the query, both of which can
        // end the reprint early.
        clearStoredReceiptRow(MainReceiptRecords::row(), window.footer);
        // The full stored time is compared for equality here, unlike the message drivers, which
        // accept the whole day.
        const QString time = storedTimeOfRow(row);
        openKavraDb();
        ResultSet& rows = openRecordset(
            QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi = ?"
                           " AND Type_Transaksi LIKE ? ESCAPE '\\' AND Customer_ID LIKE ? ESCAPE '\\'"
                           " AND ReferenceNo LIKE ? ESCAPE '\\'"),
            {time, exactKey(row.type), exactKey(row.customerId),
             exactKey(row.referenceNo)});
        if (rows.recordCount() == 0) {
            showInformation(LogRowNotFoundMessage);
            return;
        }
        window.readStrukOptions();
        const BillReceiptChoice choice = chooseBillReceipt(window.strukOptions, BillReceiptFamily::PostpaidReprint);
        // The copy prints on the first printer switch that is set; without one no copy exists.
        if (choice.formatNotFound || choice.printsNothing()) {
            showFormatNotFound();
            BusyPointer::setNormal();
            return;
        }
        // A copy prints only its own bill: without its detail row nothing is printed, not even the logo.
        if (!storedPostpaidBillFound()) {
            BusyPointer::setNormal();
            showInformation(LogRowNotFoundMessage);
            return;
        }
        if (choice.lineWide) {
            printPostpaidReceiptCopyLptWide();
        } else if (choice.lineNarrow) {
            printPostpaidReceiptCopyLptNarrow();
        } else {
            // The logo's position depends on the chosen form, so it is taken from the choice
            // instead of being fixed as for Pgn and Npln.
            drawReprintLogo({ReceiptLogo::Vor46, choice.reprintLogoX, choice.reprintLogoY});
            // Two arrangements times two formats give four layouts: stacked with format 1 takes
            // the first stacked one, and any other format number takes the second. BillPage::None
            // cannot arrive here, as printsNothing has already returned.
            if (choice.page == BillPage::Stacked)
                choice.pageFormat == 1 ? printPostpaidReceiptCopyPageStacked()
                                       : printPostpaidReceiptCopyPageStacked2();
            else
                choice.pageFormat == 1 ? printPostpaidReceiptCopyPageSide()
                                       : printPostpaidReceiptCopyPageSide2();
        }
        BusyPointer::setNormal();
    });
}

namespace {

void reportPrepaidLogFailure(const std::exception& error)
{
    ErrorRecord record = ErrorRecord::from(error);
    if (record.source.isEmpty())
        record.source = QStringLiteral("findPrepaidLogRow");
    reportError(record, ErrorNotice::DescriptionFirst);
}

// Resets the four shared values that findPrepaidLogRow fills, so a failed lookup cannot print the
// amount or LogID of the receipt before it.
void forgetPrepaidLogRow()
{
    GatewayExchange& exchange = GatewayExchange::instance();
    StoredReceiptRow& stored = MainReceiptRecords::row();
    exchange.amountToPay = 0;
    exchange.adminFee = 0;
    stored.storedLogId.clear();
    stored.storedDateTime.clear();
}

} // namespace

// Looks up by time and reference alone: the empty third key leaves logId null, which switches the
// LogID condition off in the query. A bad time in the list is reported here and never reaches the
// database.
bool findPrepaidLogRow(const TransactionRow& row)
{
    QString time;
    QString referenceNo;
    try {
        time = storedTimeOfRow(row);
        referenceNo = row.referenceNo;
    } catch (const std::exception& error) {
        // Nothing of an earlier receipt may reach this copy when the row is not found.
        forgetPrepaidLogRow();
        reportPrepaidLogFailure(error);
        return false;
    }
    return findPrepaidLogRow(PrepaidLogKeys{time, referenceNo, {}});
}

// Returns true only after all four values have been read. They are filled one after another, so a
// failure half-way leaves the earlier ones set; callers must go by the result, not by the values.
bool findPrepaidLogRow(const PrepaidLogKeys& keys)
{
    GatewayExchange& exchange = GatewayExchange::instance();
    StoredReceiptRow& stored = MainReceiptRecords::row();
    forgetPrepaidLogRow();
    try {
        openKavraDb();
        // A null key makes its condition true for every row. A rowId of 0 is bound as null and
        // filters nothing, while 42 demands rowid = 42. The reference is a prefix: 12 also finds
        // 123, which leaves the equal time to narrow the match.
        ResultSet& rows = openRecordset(
            QStringLiteral("SELECT * FROM tblTransactionLog WHERE ReferenceNo LIKE ? ESCAPE '\\' AND Tanggal_Transaksi = ?"
                           " AND (? IS NULL OR LogID = ?) AND (? IS NULL OR rowid = ?)"),
            {exactKey(keys.referenceNo) + QLatin1Char('%'), keys.storedTime,
             keys.logId.isNull() ? QVariant() : QVariant(keys.logId), keys.logId,
             keys.rowId == 0 ? QVariant() : QVariant(keys.rowId), keys.rowId});
        exchange.amountToPay = convertToDouble(rows.requiredText(QStringLiteral("amount")));
        // The administration fee of a prepaid row is taken from the No_Tujuan column, as
        // printStoredReceiptCopyWithTotalsPage does for its bank fee.
        exchange.adminFee = convertToInt32(rows.requiredText(QStringLiteral("No_Tujuan")));
        stored.storedLogId = rows.requiredText(QStringLiteral("LogID"));
        stored.storedDateTime = rows.requiredText(QStringLiteral("Tanggal_Transaksi"));
        // Closed only after the last read, because rows refers to a result of the shared
        // connection.
        closeSharedConnection();
        return true;
    } catch (const std::exception& error) {
        reportPrepaidLogFailure(error);
        return false;
    }
}

// A malformed time, an absent row, a null text and a database error all come back as false,
// without a message of its own. The caller does the telling.
bool loadStoredPrepaidRecord(const TransactionRow& row)
{
    try {
        return loadStoredPrepaidRecord(storedTimeOfRow(row), row.customerId);
    } catch (const std::exception&) {
        return false;
    }
}

bool loadStoredPrepaidRecord(const QString& storedTime, const QString& customerId)
{
    try {
        openKavraDb();
        ResultSet& rows = openRecordset(
            QStringLiteral("SELECT * FROM tblAddDataTrxPPLN WHERE Tanggal_Transaksi = ? AND customer_ID LIKE ? ESCAPE '\\'"),
            {storedTime, exactKey(customerId)});
        if (rows.recordCount() == 0)
            return false;
        const QString answer = rows.text(QStringLiteral("messageTrx"));
        // Null and empty differ here: only a null text counts as absent, an empty one goes on to
        // be cut.
        if (answer.isNull())
            return false;
        GatewayExchange::instance().paymentAdditionalData = answer;
        // The failure this call can return is not looked at, so a damaged text still gives true.
        // The overload for StoredPurchaseKeys is the strict one.
        cutPrepaidTokenRecord(PrepaidTokenRecord::instance(), answer);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The strict variant: false means only that no row was found, and everything else is thrown to the
// caller. Blanks around either LogID are ignored, so " 7" and "7 " are the same key.
bool loadStoredPrepaidRecord(const StoredPurchaseKeys& keys)
{
    openKavraDb();
    ResultSet& rows = openRecordset(
        QStringLiteral("SELECT * FROM tblAddDataTrxPPLN WHERE Tanggal_Transaksi = ? AND trim(LogID) = trim(?)"),
        {keys.storedTime, keys.logId});
    if (rows.recordCount() == 0)
        return false;
    const QString answer = rows.text(QStringLiteral("messageTrx"));
    if (answer.isNull())
        throw KavraError(94, QStringLiteral("Invalid use of Null"), QStringLiteral("readDataTrxPPLN"));
    GatewayExchange::instance().paymentAdditionalData = answer;
    // The failure is held rather than thrown at once, so a bad cut and a short text both pass
    // through the reset below. A text of 68 characters fails the length test, one of 69 passes.
    std::optional<KavraError> failure = cutPrepaidTokenRecord(PrepaidTokenRecord::instance(), answer);
    // The code at 68 takes two characters: a text that ends before 69 lacks it.
    if (!failure && answer.size() < 69)
        failure = KavraError::typeMismatch(QStringLiteral("readDataTrxPPLN"));
    // The token record is shared, so a partly cut one is wiped before the throw; otherwise a later
    // print could show its fields.
    if (failure) {
        PrepaidTokenRecord::reset();
        throw *failure;
    }
    return true;
}

// Amount, fee and LogID are not loaded here; dispatch calls findPrepaidLogRow before this and
// skips the copy when that fails.
void reprintPrepaidReceipt(const TransactionRow& row)
{
    runReceiptDriver(QStringLiteral("reprintPrepaidReceipt"), [&] {
        clearStrukData();
        if (!loadStoredPrepaidRecord(row)) {
            showInformation(DataNotFoundMessage);
            BusyPointer::setNormal();
            return;
        }
        printPrepaidCopy();
    });
}

// This and the four functions after it only name their driver. A new message product also needs
// its entries in traitsOf, messageLogo and messageLayoutsOf.
void reprintTelWomOtoReceipt(const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    reprintMessageReceipt(MessageDriver::TelWomOto, row, clearPinRequest);
}

void reprintPgnReceipt(const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    reprintMessageReceipt(MessageDriver::Pgn, row, clearPinRequest);
}

void reprintNplnReceipt(const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    reprintMessageReceipt(MessageDriver::Npln, row, clearPinRequest);
}

void reprintSufReceipt(const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    reprintMessageReceipt(MessageDriver::Suf, row, clearPinRequest);
}

void reprintAdrReceipt(const TransactionRow& row, const std::function<void()>& clearPinRequest)
{
    reprintMessageReceipt(MessageDriver::Adr, row, clearPinRequest);
}

// The selected line's own log row: its request time and LogID, with its type, customer and
// reference, all compared exactly, so another payment of the same customer never prints.
void reprintCardBillReceipt(const TransactionRow& row)
{
    runReceiptDriver(QStringLiteral("reprintCardBillReceipt"), [&] {
        const QString time = storedTimeOfRow(row);
        openKavraDb();
        const ResultSet& rows = openRecordset(
            QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi = ? AND LogID = ?"
                           " AND Type_Transaksi LIKE ? ESCAPE '\\' AND Customer_ID LIKE ? ESCAPE '\\'"
                           " AND ReferenceNo LIKE ? ESCAPE '\\'"),
            {time, row.logId, exactKey(row.type),
             exactKey(row.customerId), exactKey(row.referenceNo)});
        // The query serves only as proof that the row exists: nothing is read from it, and the
        // page function is called without arguments.
        if (rows.recordCount() == 0) {
            showInformation(LogRowNotFoundMessage);
            return;
        }
        printCardBillReceiptCopyPage();
    });
}

// Joins two sources: trace data, fee and amount come from the log row, while the body lines are
// whatever ReceiptPreviewText holds. The preview must therefore already belong to this row when
// the function is called.
void printStoredReceiptCopyWithTotalsPage(const TransactionRow& row)
{
    ReceiptWindowRecords& window = MainReceiptRecords::window();
    StoredReceiptRow& stored = MainReceiptRecords::row();
    SkipFailingSteps steps;
    bool found = false;
    QString bankFee;
    QString amount;
    steps([&] {
        const QString storedTime = storedTimeOfRow(row);
        openKavraDb();
        ResultSet& log = openRecordset(QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi = ?"
                                                      " AND LogID LIKE ? ESCAPE '\\'"),
                                       {storedTime, exactKey(row.logId)});
        if (log.recordCount() == 0)
            return;
        // Set as soon as the row is there and before its values are read, so the message below
        // speaks only of a row that was not reached.
        found = true;
        stored.storedLogId = log.text(QStringLiteral("LogID"));
        const QDateTime moment = storedMoment(storedTime);
        window.footer.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")).left(10);
        // Ten characters are an upper bound: hh:mm:ss gives eight, and right(10) returns a shorter
        // text whole.
        window.footer.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10);
        bankFee = log.text(QStringLiteral("No_Tujuan"));
        amount = log.text(QStringLiteral("amount"));
    });
    if (!found) {
        showInformation(LogRowNotFoundMessage);
        return;
    }
    window.footer.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    const ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    MessagePageTexts texts;
    // A pointer to the shared preview lines, not a copy, so they must stay unchanged until the
    // page has been printed.
    texts.lines = &preview.previewLines;
    texts.lineCount = preview.previewLineCount;
    // Built from the stored LogID and the footer, so it has to follow the steps that fill them.
    texts.traceLine = traceLine(stored.storedLogId, window.footer.terminalId, window.footer.footerDate, window.footer.footerTime);
    texts.bankFee = bankFee;
    texts.totalAmount = amount;
    printMessagePage(MessagePageForms::StackedWithTotals, texts, window.pageSetup);
}

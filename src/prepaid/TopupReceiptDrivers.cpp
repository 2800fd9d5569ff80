/*
 * Runs the printing of top-up and token receipts, from a fresh sale, a status check or a listed
 * row. Each driver works inside runReceiptDriver: it clears the stored receipt row, gathers its
 * values or finds the logged row, and fills a TopupLayouts with the layouts it supports.
 * chooseAndPrint then reads the switches and calls at most one of them. The public functions are
 * thin entries, which installTopupReceiptDrivers puts into TopupReceiptLinks for callers
 * elsewhere.
 */
#include "prepaid/TopupReceiptDrivers.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/KavraError.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptDriver.h"
#include "core/SharedDatabase.h"
#include "receipts/StrukChoice.h"
#include "prepaid/TopupReceiptLpt.h"
#include "prepaid/TopupReceiptPage.h"
#include "prepaid/TopupReceiptValues.h"

#include <functional>

namespace {

// The layouts one receipt may go to; the driver calls the one the switches choose.
struct TopupLayouts
{
    std::function<void(LptForm)> line;
    std::function<void()> page;
    // Filled only by the status check driver. Calling an empty std::function throws
    // std::bad_function_call, so chooseTopupReceipt may set statusCopyPage only for
    // TopupReceiptFamily::StatusCheck.
    std::function<void()> statusPage;
};

// The common steps of the five drivers after the stored row was emptied: switches, choice, layout,
// normal pointer.
void chooseAndPrint(TopupReceiptFamily family, const TopupLayouts& layouts)
{
    ReceiptWindowRecords& receipts = MainReceiptRecords::window();
    receipts.readStrukOptions();
    const StrukOptions& options = receipts.strukOptions;
    // The order of the tests below matters when several flags are set: a missing format stops
    // everything, the line printer wins over both pages, and the status page wins over the
    // ordinary one. With printer1 on, the line layout gets LptForm::Wide, otherwise
    // LptForm::Narrow.
    const TopupReceiptChoice choice = chooseTopupReceipt(options, family);
    if (choice.formatNotFound)
        showFormatNotFound();
    else if (choice.line)
        layouts.line(options.printer1 ? LptForm::Wide : LptForm::Narrow);
    else if (choice.statusCopyPage)
        layouts.statusPage();
    else if (choice.page)
        layouts.page();
    BusyPointer::setNormal();
}

void printSale(const QString& source, TopupSaleKind kind, const TopupFrameInputs& inputs)
{
    runReceiptDriver(source, [&] {
        clearStoredReceiptRow(MainReceiptRecords::row(), MainReceiptRecords::window().footer);
        const TopupReceiptValues values = saleReceiptValues(kind, inputs);
        // The lambdas hold values by reference. That works because chooseAndPrint calls them
        // before this block ends; layouts must not be stored for later use.
        TopupLayouts layouts;
        if (kind == TopupSaleKind::Topup) {
            layouts.line = [&](LptForm form) { printTopupReceiptLpt(values, form); };
            layouts.page = [&] { printTopupReceiptPage(values); };
        } else {
            layouts.line = [&](LptForm form) { printTokenReceiptLpt(values, form); };
            layouts.page = [&] { printTokenReceiptPage(values); };
        }
        chooseAndPrint(TopupReceiptFamily::TopupOrVoucher, layouts);
    });
}

// The listed row's own log entry: the same type, destination and reference number, compared
// exactly, with status 'Sukses'. The shared result set is left on it for the copy layouts.
bool findLoggedRowOfCopy(const TransactionRow& row)
{
    openKavraDb();
    // The bound texts pass through exactLikeText because LIKE treats % and _ as wildcards; the
    // escape clause names the backslash as the character that makes them literal.
    const ResultSet& found = openRecordset(
        QStringLiteral("select * from tblTransactionLog where Type_Transaksi like ? escape '\\' "
                       "and No_Tujuan like ? escape '\\' and ReferenceNo like ? escape '\\' "
                       "and Status = 'Sukses'"),
        {exactLikeText(row.type), exactLikeText(row.destination), exactLikeText(row.referenceNo)});
    return !found.isEof();
}

// The lookup has to come before chooseAndPrint, since the copy layouts rely on the row it leaves
// in the shared result set. Another query on that set in between would take the row away from
// them.
void reprintCopy(const QString& source, TopupSaleKind kind, const TransactionRow& row)
{
    runReceiptDriver(source, [&] {
        clearStoredReceiptRow(MainReceiptRecords::row(), MainReceiptRecords::window().footer);
        if (!findLoggedRowOfCopy(row)) {
            showInformation(CopyRowNotFoundMessage);
            return;
        }
        TopupLayouts layouts;
        // One line-printer function serves both kinds and is told which by kind, while the page
        // copies have a function each.
        layouts.line = [&](LptForm form) { printTopupReceiptCopyLpt(kind, form, row); };
        if (kind == TopupSaleKind::Topup)
            layouts.page = [&] { printTopupReceiptCopyPage(row); };
        else
            layouts.page = [&] { printTokenReceiptCopyPage(row); };
        chooseAndPrint(TopupReceiptFamily::TopupOrVoucher, layouts);
    });
}

} // namespace

void printTopupReceipt(const TopupFrameInputs& inputs)
{
    printSale(QStringLiteral("printTopupReceipt"), TopupSaleKind::Topup, inputs);
}

void printTokenReceipt(const TopupFrameInputs& inputs)
{
    printSale(QStringLiteral("printTokenReceipt"), TopupSaleKind::Token, inputs);
}

void printTopupStatusReceipt(const QString& product, const QString& destination, const QString& amount,
                             const QString& referenceNo, const QString& serialNo)
{
    runReceiptDriver(QStringLiteral("printTopupStatusReceipt"), [&] {
        clearStoredReceiptRow(MainReceiptRecords::row(), MainReceiptRecords::window().footer);
        // The values come from the arguments, not from the frame as in printSale, so the receipt
        // shows the checked row whatever the frame holds now.
        const TopupReceiptValues values = statusReceiptValues(product, destination, amount, referenceNo, serialNo);
        TopupLayouts layouts;
        layouts.line = [&](LptForm form) { printTopupReceiptLpt(values, form); };
        layouts.page = [&] { printTopupReceiptPage(values); };
        // Both page layouts are supplied, and the switches decide between them; the line printer
        // uses the same layout as a fresh top-up sale.
        layouts.statusPage = [&] { printTopupStatusReceiptPage(values); };
        chooseAndPrint(TopupReceiptFamily::StatusCheck, layouts);
    });
}

void reprintTopupReceipt(const TransactionRow& row)
{
    reprintCopy(QStringLiteral("reprintTopupReceipt"), TopupSaleKind::Topup, row);
}

void reprintTokenReceipt(const TransactionRow& row)
{
    reprintCopy(QStringLiteral("reprintTokenReceipt"), TopupSaleKind::Token, row);
}

// Must run before a caller goes through the links, which are empty until then. Running it again
// only assigns the same functions.
void installTopupReceiptDrivers()
{
    TopupReceiptLinks& links = TopupReceiptLinks::instance();
    links.printTopupReceipt = printTopupReceipt;
    links.printTokenReceipt = printTokenReceipt;
    links.printTopupStatusReceipt = printTopupStatusReceipt;
    links.reprintTopupReceipt = reprintTopupReceipt;
    links.reprintTokenReceipt = reprintTokenReceipt;
}

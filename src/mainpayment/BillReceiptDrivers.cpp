/*
 * Prints the receipt of a paid bill on a line printer or a page. printBillReceipt stores the
 * serial number and branches to the product's driver; the message products share the body
 * printMessageReceipt, steered by a constant table per product, while postpaid electricity has a
 * body of its own because it places month logos and has a bill to empty. Both bodies run inside
 * runReceiptDriver, read the struk options, let chooseBillReceipt pick the layouts, print and end
 * with closingSteps. The steps hand data on through the shared window records, so those fields
 * must be filled before a layout runs.
 */
#include "mainpayment/BillReceiptDrivers.h"

#include "mainpayment/BillReceiptLayouts.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayRequest.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/MessageCopyPages.h"
#include "receipts/MessageLineSplit.h"
#include "layouts/MessageReceiptLayouts.h"
#include "gateway/PlnPostpaidBill.h"
#include "layouts/PostpaidFirstPrints.h"
#include "receipts/ReceiptDriver.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptTexts.h"
#include "layouts/ReprintWindowLinks.h"
#include "receipts/StrukChoice.h"
#include "core/TextNumbers.h"

#include <optional>

namespace {

// Runs last in both driver bodies, after the layouts have returned, so the postpaid record is
// reset only when nothing has to print from it any more. An exception or the format-not-found
// return leaves the body before this point.
void closingSteps()
{
    // The slot may be empty; then the PIN step is skipped and the others still run.
    if (const auto& clearPinRequest = ReprintWindowLinks::instance().clearPinRequest)
        clearPinRequest();
    BusyPointer::setNormal();
    clearLegacyPostpaidReceipt();
    saveTraceNumber();
}

// ---- message-line receipts ----

enum class MessageLogo { Bank, BankWithoutBri, Pgn, Npln };

// What a message driver differs in: its split, its count, the first step and its layouts.
struct MessageDriverForm
{
    const char* source;
    MessageFamily family;
    // Pointer to the counter that takeSplit is given. PGN and NPLN split as the same family, yet
    // each has its own count through this member.
    int MessageReceipt::*lineCount;
    bool clearsStrukTexts;
    const MessageLptForm* lptWide;   // SUF and ADR: their two-copies form
    const MessageLptForm* lptNarrow;
    // Null also marks a two-copies product: printMessagePage and printMessageLpt both test it. A
    // form that leaves it null must set pageTwoCopies, which is then dereferenced.
    const MessagePageCopyForm* pageSide;               // none: the two-copies page
    const MessageCopyTwoCopiesMember* pageTwoCopies;
    const MessagePageCopyForm* pageStacked;
    MessageLogo logo;
};

const MessageDriverForm TelWomOtoDriver{
    "printTelWomOtoReceipt", MessageFamily::TelWomOto, &MessageReceipt::lineCountTelWomOto, true,
    &MessageLpt::TelWomOtoWide, &MessageLpt::TelWomOtoNarrow, &MessagePage::TelWomOtoSide, nullptr,
    &MessagePage::TelWomOtoStacked, MessageLogo::Bank};
const MessageDriverForm PgnDriver{
    "printPgnReceipt", MessageFamily::PgnNpln, &MessageReceipt::lineCountPgn, false,
    &MessageLpt::PgnWide, &MessageLpt::PgnNarrow, &MessagePage::PgnSide, nullptr,
    &MessagePage::PgnStacked, MessageLogo::Pgn};
const MessageDriverForm NplnDriver{
    "printNplnReceipt", MessageFamily::PgnNpln, &MessageReceipt::lineCountNpln, false,
    &MessageLpt::NplnWide, &MessageLpt::NplnNarrow, &MessagePage::NplnSide, nullptr,
    &MessagePage::NplnStacked, MessageLogo::Npln};
// With no side page, a page that is not stacked goes to SufFirstPrint, and the line printer takes
// the two-copies path whether wide or narrow was chosen.
const MessageDriverForm SufDriver{
    "printSufReceipt", MessageFamily::Suf, &MessageReceipt::lineCountSuf, true,
    &MessageLpt::Suf, &MessageLpt::Suf, nullptr, &MessageCopyPage::SufFirstPrint,
    &MessagePage::SufStacked, MessageLogo::BankWithoutBri};
const MessageDriverForm AdrDriver{
    "printAdrReceipt", MessageFamily::Adr, &MessageReceipt::lineCountAdr, true,
    &MessageLpt::Adr, &MessageLpt::Adr, nullptr, &MessageCopyPage::AdrFirstPrint,
    &MessagePage::AdrStacked, MessageLogo::BankWithoutBri};

// The logo a message page starts with; a bank name no rule knows draws none.
void drawMessageLogo(MessageLogo logo)
{
    // The first three cases draw and return; only BankWithoutBri leaves the switch and goes on to
    // the lookup by bank name below.
    switch (logo) {
    case MessageLogo::Bank:
        printBankLogo();
        return;
    case MessageLogo::Pgn:
        drawLogo(PageSurface::printer(), pgnLogo());
        return;
    case MessageLogo::Npln:
        drawLogo(PageSurface::printer(), electricityProductLogo());
        return;
    case MessageLogo::BankWithoutBri:
        break;
    }
    const QString& bankName = MainReceiptRecords::window().messageReceipt.bankName;
    if (std::optional<LogoPlacement> placement = bankLogoFor(bankName, PrintingWindow::Main, false)) {
        // Changes the local placement only, so the top of 5 holds for this drawing and not for
        // later lookups.
        placement->y = 5;
        drawLogo(PageSurface::printer(), *placement);
    }
}

// The trace line's date ("dd-mmm-yy", at most 10 characters), time and the registry terminal id.
void setTraceLineFields(ReceiptFooter& footer)
{
    // The moment comes from the exchange and not from the clock, so a receipt printed later still
    // shows the transaction's date and time, both from the same instant.
    const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
    footer.footerDate = leftText(formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")), 10);
    footer.footerTime = rightText(formatReceiptDate(moment, QStringLiteral("hh:mm:ss")), 10);
    footer.terminalId = GatewayRequest::terminalId();
}

void printMessagePage(const MessageDriverForm& form, const BillReceiptChoice& choice)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    // The logo is drawn before the text, and its errors are not caught here: an exception skips
    // the page layout and leaves the driver body.
    drawMessageLogo(form.logo);
    // The caller has already ruled out BillPage::None, so whatever is not stacked is printed as a
    // side-by-side page.
    if (choice.page == BillPage::Stacked)
        printMessageReceiptPage(records, *form.pageStacked);
    else if (form.pageSide)
        printMessageReceiptPage(records, *form.pageSide);
    else
        printMessageReceiptPageTwoCopies(*form.pageTwoCopies, QString(), records.footer.responseTraceNo);
}

// The multi-biller products print their two copies on either line printer.
void printMessageLpt(const MessageDriverForm& form, bool wide)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    if (!form.pageSide)
        printMessageLptTwoCopies(records, *form.lptWide);
    else if (wide)
        printMessageLptWide(records, *form.lptWide);
    else
        printMessageLptNarrow(records, *form.lptNarrow);
}

// Common body of the message products. It splits the gateway message, stores lines, count and
// trace fields in the shared records, and only then chooses and runs a layout, since the layouts
// take their data from those records.
void printMessageReceipt(const MessageDriverForm& form)
{
    runReceiptDriver(QString::fromLatin1(form.source), [&] {
        // Declared first, so it outlives the other locals and is also released when the body is
        // left by an exception.
        BusyPointer::Guard busy;
        ReceiptWindowRecords& records = MainReceiptRecords::window();
        MessageReceipt& receipt = records.messageReceipt;
        if (form.clearsStrukTexts)
            clearStrukTexts();
        const MessageLineSplit split = splitMessageLines(receipt.message, form.family);
        // The lines are kept twice: in the shared gateway list and, with their count, in the
        // window's message receipt.
        GatewayMessageLines::instance().messageLines = split.lines;
        receipt.takeSplit(split, form.lineCount);
        setTraceLineFields(records.footer);
        // Read again for each receipt, and before chooseBillReceipt, which decides from these
        // options.
        records.readStrukOptions();
        const BillReceiptChoice choice = chooseBillReceipt(records.strukOptions, BillReceiptFamily::Message);
        if (choice.formatNotFound) {
            showFormatNotFound();
            // This branch returns before closingSteps, so it has to reset the pointer itself.
            BusyPointer::setNormal();
            return;
        }
        // The line printer excludes the page here: a choice holding both prints no page. The
        // postpaid driver differs and can print both.
        if (choice.lineWide || choice.lineNarrow)
            printMessageLpt(form, choice.lineWide);
        else if (choice.page != BillPage::None)
            printMessagePage(form, choice);
        closingSteps();
    });
}

} // namespace

void printPostpaidReceipt(const std::function<void()>& clearPlnBillArrays)
{
    runReceiptDriver(QStringLiteral("printPostpaidReceipt"), [&] {
        BusyPointer::Guard busy;
        ReceiptWindowRecords& records = MainReceiptRecords::window();
        records.readStrukOptions();
        const BillReceiptChoice choice = chooseBillReceipt(records.strukOptions, BillReceiptFamily::PostpaidFirstPrint);
        if (choice.formatNotFound) {
            showFormatNotFound();
            BusyPointer::setNormal();
            return;
        }
        ReceiptPrintState& state = MainReceiptRecords::printState();
        // With mendatar set, logoTop keeps its old value until the side-by-side branch computes a
        // new one.
        if (!records.strukOptions.mendatar)
            state.logoTop = 0;
        // Wide wins over narrow. The page test further down is separate, so one call can print on
        // the line printer and then on a page, both from the same bill.
        if (choice.lineWide)
            printPostpaidReceiptLptWide();
        else if (choice.lineNarrow)
            printPostpaidReceiptLptNarrow();
        if (choice.page == BillPage::SideBySide) {
            const QList<LogoPlacement> logos = electricityLogoPositions(choice.pageFormat, postpaidMonthsOnReceipt());
            for (const LogoPlacement& logo : logos)
                drawLogo(PageSurface::printer(), logo);
            // Moves logoTop 67 down for each logo after the first: format 2 with three logos gives
            // 20 + 67 * 2 = 154. qMax keeps an empty list at the base of 20 or 14 instead of going
            // 67 above it.
            state.logoTop = qint16((choice.pageFormat == 2 ? 20 : 14) + 67 * qMax(0, int(logos.size()) - 1));
            printPostpaidReceiptPageSide();
        } else if (choice.page == BillPage::Stacked) {
            printPostpaidReceiptPageStacked(choice.pageFormat);
        }
        // The line printer's bill is emptied once every layout of the call has printed it.
        if ((choice.lineWide || choice.lineNarrow) && clearPlnBillArrays)
            clearPlnBillArrays();
        closingSteps();
    });
}

void printTelWomOtoReceipt()
{
    printMessageReceipt(TelWomOtoDriver);
}

void printPgnReceipt()
{
    printMessageReceipt(PgnDriver);
}

void printNplnReceipt()
{
    printMessageReceipt(NplnDriver);
}

void printSufReceipt()
{
    printMessageReceipt(SufDriver);
}

void printAdrReceipt()
{
    printMessageReceipt(AdrDriver);
}

void printBillReceipt(BillReceipt receipt, BillPanel& panel)
{
    // Stored before the branch because the postpaid layouts receive the serial number through the
    // print state and not as an argument.
    MainReceiptRecords::printState().serialNo = panel.exchange.serialNo;
    switch (receipt) {
    case BillReceipt::Postpaid:
        // The lambda refers to panel without owning it, so it must not be kept beyond this call.
        printPostpaidReceipt([&panel] { panel.clearPlnBillArrays(); });
        return;
    case BillReceipt::TelWomOto:
        printTelWomOtoReceipt();
        return;
    case BillReceipt::Pgn:
        printPgnReceipt();
        return;
    case BillReceipt::Npln:
        printNplnReceipt();
        return;
    case BillReceipt::Suf:
        printSufReceipt();
        return;
    case BillReceipt::Adr:
        printAdrReceipt();
        return;
    }
}

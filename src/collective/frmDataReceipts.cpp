// The collective window's receipts after a payment: the two drivers and their layouts (postpaid
// electricity on the page and the line printers; the telephone and instalment receipts from the
// gateway's message lines print through the shared message layouts).

#include "collective/frmData.h"

#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayRequest.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MessageLineSplit.h"
#include "layouts/MessageReceiptLayouts.h"
#include "gateway/PlnPostpaidBill.h"
#include "layouts/PostpaidFirstPrints.h"
#include "receipts/ReceiptDriver.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptTexts.h"
#include "core/Settings.h"
#include "receipts/StrukChoice.h"
#include "core/TextNumbers.h"


// ---- drivers ----

void frmData::printStrukPaymentKolektif()
{
    // The body is a lambda handed to runReceiptDriver, so a return inside it leaves only the
    // lambda. When no format is found, that return also skips clearLegacyPostpaidReceipt and
    // saveTraceNumber.
    runReceiptDriver(QStringLiteral("printStrukPaymentKolektif"), [&] {
        BusyPointer::Guard busy;
        // The options are read anew for each print, before the choice that depends on them.
        receiptRecords.readStrukOptions();
        const BillReceiptChoice choice =
            chooseBillReceipt(receiptRecords.strukOptions, BillReceiptFamily::PostpaidCollective);
        if (choice.formatNotFound) {
            showFormatNotFound();
            return;
        }
        // Page and line printer are chosen independently, so one payment can print on both.
        if (choice.page != BillPage::None) {
            // The logo positions depend on the page format and on the number of bill months, as
            // each month has its own receipt.
            if (choice.logo == BillLogo::Electricity) {
                for (const LogoPlacement& logo : electricityLogoPositions(choice.pageFormat, postpaidMonthsOnReceipt()))
                    drawLogo(PageSurface::printer(), logo);
            }
            // The page goes before the line printer, which empties the bill when it is done.
            printPostpaidReceiptPageKolektif();
        }
        // At most one line layout is printed; if both flags were set, the wide one would win.
        if (choice.lineWide)
            printPostpaidReceiptLptWide();
        else if (choice.lineNarrow)
            printPostpaidReceiptLptNarrow();
        clearLegacyPostpaidReceipt();
        saveTraceNumber();
    });
}

// Only the electricity payment prints from the bill; every other kind of receipt prints from the
// gateway's message text.
void frmData::printReceipt(KolektifReceipt receipt)
{
    if (receipt == KolektifReceipt::PlnPayment)
        printStrukPaymentKolektif();
    else
        printStrukPesanKolektif();
}

// Turns the gateway's message into a receipt: the text is split into lines, the lines fill the
// receipt record, the footer is added, and the chosen layouts print from these records. The order
// matters, since the layout calls get no text of their own but read what was stored before.
void frmData::printStrukPesanKolektif()
{
    runReceiptDriver(QStringLiteral("printStrukPesanKolektif"), [&] {
        BusyPointer::Guard busy;
        clearStrukTextsKolektif();
        MessageReceipt& receipt = receiptRecords.messageReceipt;
        // Emptied before it is filled, so no field of an earlier receipt shows up on this one.
        receipt.clear();
        receipt.message = kolektifExchange.receiptText;
        receipt.bankName = kolektifExchange.bankName;
        // Split once and used twice, for the shared message lines and for the receipt's fields, so
        // both hold the same lines. The split and takeSplit must name the same message family.
        const MessageLineSplit split = splitMessageLines(receipt.message, MessageFamily::TelWomOto);
        GatewayMessageLines::instance().messageLines = split.lines;
        receipt.takeSplit(split, MessageFamily::TelWomOto);
        receiptRecords.readStrukOptions();
        ReceiptFooter& footer = receiptRecords.footer;
        const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
        // The cut to 10 does not shorten the usual values: dd-mmm-yy gives 9 characters with a
        // three-letter month, and hh:mm:ss gives 8.
        footer.footerDate = leftText(formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")), 10);
        footer.footerTime = rightText(formatReceiptDate(moment, QStringLiteral("hh:mm:ss")), 10);
        footer.terminalId = GatewayRequest::terminalId();
        footer.responseTraceNo = kolektifExchange.paymentTraceNo;
        const BillReceiptChoice choice = chooseBillReceipt(receiptRecords.strukOptions, BillReceiptFamily::Message);
        if (choice.formatNotFound) {
            showFormatNotFound();
            return;
        }
        // The line printer may go first here, unlike in printStrukPaymentKolektif: the message
        // receipts do not pass through printPostpaidReceiptLpt, which empties the bill.
        if (choice.lineWide)
            printMessageReceiptLptWideKolektif();
        else if (choice.lineNarrow)
            printMessageReceiptLptNarrowKolektif();
        if (choice.page != BillPage::None) {
            if (choice.logo == BillLogo::Bank)
                printBankLogoKolektif();
            // Any page choice other than None and Stacked gets the side layout.
            if (choice.page == BillPage::Stacked)
                printMessageReceiptPageStackedKolektif();
            else
                printMessageReceiptPageSideKolektif();
        }
        clearLegacyPostpaidReceipt();
        saveTraceNumber();
    });
}

void frmData::printBankLogoKolektif()
{
    // Needs bankName in the receipt record, which the driver sets after clearing it. When no logo
    // is found for that name, nothing is drawn and the receipt prints without one.
    if (const auto logo = bankLogoFor(receiptRecords.messageReceipt.bankName, PrintingWindow::Collective))
        drawLogo(PageSurface::printer(), *logo);
}

// ---- postpaid electricity ----

PostpaidReceiptValues frmData::postpaidReceiptValues(int month, PostpaidPaddingTable padding)
{
    // Adds the serial number of the current exchange to the month's values; months count from 1.
    return postpaidFirstPrintValues(month, padding, kolektifExchange.serialNo);
}

void frmData::printPostpaidReceiptPageKolektif()
{
    // Each page call is handed to run as a step of its own, and drawPostpaidPage receives the same
    // run for its drawing.
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { receiptRecords.pageSetup.setNarrowPage(); });
    // The first heading line stands at x 5, y 9 in millimetres, the unit of every page receipt.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.moveTo(1 + 5, 1 + 8); });
    const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
    // The upper bound is included: a bill of 3 months draws months 1, 2 and 3, and a count of 0
    // draws none.
    for (int month = 1; month <= postpaidMonthsOnReceipt(); ++month) {
        PostpaidReceiptValues values = postpaidReceiptValues(month, PostpaidPaddingTable::Page);
        // The customer number comes from the current exchange and replaces the one in the month's
        // values; the name is cut to 18 characters.
        values.customerId = kolektifExchange.currentCustomerId;
        values.customerName = leftText(values.customerName, 18);
        values.date = formatReceiptDate(moment, QStringLiteral("dd-mmm-yyyy"));
        values.time = formatReceiptDate(moment, QStringLiteral("hh:mm:ss"));
        // Scale, paper and font are set again for each month, so no month depends on the state the
        // one before left behind. The envelope size is set last and is the one in force when the
        // drawing starts.
        run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
        run([&] { page.setPaperSize(PageSurface::PaperLetter); });
        run([&] { page.setFont(QStringLiteral("Courier New"), 12); });
        run([&] { page.setPaperSize(PageSurface::PaperEnvelope9); });
        drawPostpaidPage(run, postpaidPageSideBySide(), values);
    }
}

void frmData::printPostpaidReceiptLptWide()
{
    printPostpaidReceiptLpt(postpaidLptWide());
}

void frmData::printPostpaidReceiptLptNarrow()
{
    printPostpaidReceiptLpt(postpaidLptNarrow());
}

// One receipt per bill month, each a job of its own on the port; then the bill is emptied.
void frmData::printPostpaidReceiptLpt(const PostpaidLptLayout& layout)
{
    printPostpaidLptMonths(receiptRecords.footer, layout, kolektifExchange.serialNo);
    // Both line layouts end here, so whatever else reads the bill must have run before. The
    // clearing follows the printing of all months, since the values come from the bill.
    clearKolektifPlnBill();
}

// ---- telephone and instalment receipts from the message lines ----

void frmData::printMessageReceiptLptWideKolektif()
{
    printMessageLptWide(receiptRecords, MessageLpt::CollectiveWide);
}

void frmData::printMessageReceiptLptWideKolektif2()
{
    // Prints from the same records as the other wide receipt; only the layout constant differs.
    printMessageLptWide(receiptRecords, MessageLpt::CollectiveWide2);
}

void frmData::printMessageReceiptLptNarrowKolektif()
{
    printMessageLptNarrow(receiptRecords, MessageLpt::CollectiveNarrow);
}

void frmData::printMessageReceiptPageSideKolektif()
{
    // The layout constant is the only difference from the stacked page; the content comes from
    // receiptRecords in both.
    printMessageReceiptPage(receiptRecords, MessagePage::CollectiveSide);
}

void frmData::printMessageReceiptPageStackedKolektif()
{
    printMessageReceiptPage(receiptRecords, MessagePage::CollectiveStacked);
}

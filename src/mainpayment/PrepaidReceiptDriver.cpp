/*
 * Prints the token receipt of an accepted purchase. printPurchaseReceipt empties the shared token
 * record, cuts the answer into it and passes the result to printPrepaidReceipt, which shows the
 * outcome, picks one printer layout and empties the record again. The layouts print from that
 * shared record, so the order cut, print, clear must hold.
 */
#include "mainpayment/PrepaidReceiptDriver.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "receipts/MainReceiptRecords.h"
#include "platform/PageSurface.h"
#include "layouts/PrepaidCopyLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "mainpayment/PrepaidTokenParse.h"
#include "receipts/ReceiptDriver.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/StrukChoice.h"
#include "mainpayment/frmPINRequestPayment.h"

namespace {

const QString Source = QStringLiteral("printPrepaidReceipt");

} // namespace

bool printPrepaidReceipt(const PrepaidReceiptPanel& panel)
{
    // Set as the last step, because an early return also lets the driver run through and must
    // still yield false.
    bool printed = false;
    const bool ranThrough = runReceiptDriver(Source, [&] {
        BusyPointer::Guard busy;
        showInformation(panel.outcomeMessage + QStringLiteral(". \r\nTerima Kasih"));
        if (panel.parseFailure) {
            reportReceiptNotPrinted(ErrorRecord::from(*panel.parseFailure), Source);
            return;
        }
        ReceiptWindowRecords& records = panel.records;
        records.readStrukOptions();
        // Depends on the switches that the line before has just read.
        const TokenReceiptChoice choice = chooseTokenReceipt(records.strukOptions);
        if (choice.formatNotFound) {
            showFormatNotFound();
            return;
        }
        if (choice.lineWide) {
            printPrepaidReceiptLptWide(prepaidSalePrint(records, panel.clearPostpaidBillData));
        } else if (choice.lineNarrow) {
            printPrepaidReceiptLptNarrow(prepaidSalePrint(records, panel.clearPostpaidBillData));
        } else {
            // The page layout is not given the clear callback, so this way the postpaid bill data
            // is left alone.
            drawLogo(PageSurface::printer(), electricityProductLogo());
            printPrepaidReceiptPage(records);
        }
        BusyPointer::setNormal();
        // Comes after printing, which needs the record's values.
        clearTokenRecord();
        if (!saveTraceNumber())
            throw KavraError::permissionDenied(Source);
        printed = true;
    });
    return ranThrough && printed;
}

void printPrepaidReceiptLptWideMain(const std::function<void()>& clearPlnBillArrays)
{
    printPrepaidReceiptLptWide(prepaidSalePrint(MainReceiptRecords::window(), clearPlnBillArrays));
    BusyPointer::setBusy(true);
}

void printPurchaseReceipt(frmPINRequestPayment& panel)
{
    // The cut stops at its first failing field, so without this the fields after it would keep an
    // earlier purchase's values.
    clearTokenRecord();
    std::optional<KavraError> parseFailure = parseTokenRecord();
    printPrepaidReceipt(PrepaidReceiptPanel{panel.receiptRecords, panel.exchange.paymentResultText,
                                            [&panel] { panel.clearPostpaidBillData(); }, std::move(parseFailure)});
}

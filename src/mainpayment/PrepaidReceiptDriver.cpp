#include "PrepaidReceiptDriver.h"

#include "AppMessages.h"
#include "BusyPointer.h"
#include "ClientRegistry.h"
#include "ErrorLog.h"
#include "MainReceiptRecords.h"
#include "PageSurface.h"
#include "PrepaidCopyLpt.h"
#include "PrepaidCopyPage.h"
#include "PrepaidTokenParse.h"
#include "ReceiptDriver.h"
#include "ReceiptLogos.h"
#include "ReceiptPrintCheck.h"
#include "StrukChoice.h"
#include "frmPINRequestPayment.h"

namespace {

const QString Source = QStringLiteral("printPrepaidReceipt");

} // namespace

bool printPrepaidReceipt(const PrepaidReceiptPanel& panel)
{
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
            drawLogo(PageSurface::printer(), electricityProductLogo());
            printPrepaidReceiptPage(records);
        }
        BusyPointer::setNormal();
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
    clearTokenRecord();
    std::optional<KavraError> parseFailure = parseTokenRecord();
    printPrepaidReceipt(PrepaidReceiptPanel{panel.receiptRecords, panel.exchange.paymentResultText,
                                            [&panel] { panel.clearPostpaidBillData(); }, std::move(parseFailure)});
}

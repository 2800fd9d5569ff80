// "Cek Tagihan": one bill inquiry per BL customer of the batch person, the answered bills recorded
// in their rows.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "gateway/BillPaymentLog.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "windows/GatewayNotices.h"
#include "core/KavraError.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifProducts.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QLabel>

void frmData::cmdBatchInquiry_Click()
{
    if (!beginRun())
        return;
    // The run keeps the product it started with, whatever the main window's list does meanwhile.
    const QString product = GatewayExchange::instance().productCode;
    try {
        if (kolektifProducts().isPostpaidElectricity(product))
            runBatchInquiryPLN(product);
        else if (product == QLatin1String("TEL"))
            runBatchInquiryTEL(product);
        else if (product == QLatin1String("PGN"))
            runBatchInquiryPGN(product);
    } catch (const std::exception& error) {
        reportRunFailure(error);
    }
    endRun();
}

void frmData::runBatchInquiryPLN(const QString& product)
{
    statusBatalInq = false;
    batchTotal = 0;
    Label29->clear();
    Label14->clear();
    const bool walked = walkWorkList(false, [&] {
        Label4->setText(batchRun.customerId());
        Label5->setText(cboNamaPICbatch->currentText());
        Label14->setText(QStringLiteral("Cek Tagihan, Harap Tunggu..!!"));
        recordInquiryBill(product);
    });
    if (!walked)
        return;
    endBatchInquiry();
    Label4->clear();
    Label14->setText(QStringLiteral("Cek Tagihan, Selesai..!!"));
}

// The telephone run reports its own failures: one warning box with the description.
void frmData::runBatchInquiryTEL(const QString& product)
{
    try {
        runBatchInquiryPLN(product);
    } catch (const std::exception& error) {
        showMessage(ErrorRecord::from(error).description, DialogIcon::Warning);
    }
}

void frmData::runBatchInquiryPGN(const QString& product)
{
    statusBatalInq = false;
    batchTotal = 0;
    const bool walked = walkWorkList(false, [&] {
        Label5->setText(QStringLiteral("proses Inquiry, harap tunggu.....!!!"));
        recordInquiryBill(product);
    });
    if (!walked)
        return;
    endBatchInquiry();
    Label5->setText(QStringLiteral("proses Inquiry, selesai.....!!!"));
}

void frmData::endBatchInquiry()
{
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.responseData.clear();
    exchange.inquiryAdditionalData.clear();
}

// One customer of a "Cek Tagihan" run: the inquiry, then what its answer says is written into
// the customer's own row (found by its id, never by what the answer names). An earlier payment of
// unknown outcome whose bill the answer says paid is settled by it; one that cannot be settled keeps
// the customer where the run found it, for the next inquiry to settle.
void frmData::recordInquiryBill(const QString& product, bool electricityRows)
{
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.responseData.clear();
    exchange.inquiryAdditionalData.clear();
    const QString customerId = batchRun.customerId();
    exchange.productCode = product;
    sendBillInquiryKolektif(customerId);
    if (runStopped())
        return;
    const bool earlierSettled = GatewayNotices::settleEarlierPaymentByInquiry(OutcomeRoad::CollectivePayment,
        customerId, product, kolektifExchange.responseCode, listedBillPeriods(kolektifProducts(), product));

    const KolektifInquiryRow& row = kolektifInquiryRow;
    const bool electricity = electricityRows || kolektifProducts().isPostpaidElectricity(product);
    const bool pgn = !electricityRows && product == QLatin1String("PGN");
    const KolektifData::BillTable table = pgn ? KolektifData::BillTable::PanelCustomer : KolektifData::BillTable::Customer;
    if (kolektifExchange.responseCode == 0) {
        KolektifData::InquiredBill bill = electricity ? electricityBill(QStringLiteral("BL")) : telephoneBill(QStringLiteral("BL"));
        if (pgn)
            bill.tagihan = paymentAmountText(exchange.amountToPay);
        KolektifData::writeInquiredBill(table, customerId, bill);
        if (pgn)
            KolektifData::insertPanelInquiryAnswer(QString::number(exchange.traceNo),
                formatDateTime(exchange.transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss")), customerId.trimmed(),
                BatchRun::quotesToGrave(exchange.inquiryAdditionalData));
        if (electricity) {
            addToBatchTotal(row.rowTotal, QStringLiteral("Rp. "));
            refreshAfterAnswer(true, cboHapusDataPIC->currentText());
        } else if (pgn) {
            addToBatchTotal(exchange.amountToPay, QString());
            refreshRunLists(false, cboNamaPICbatch->currentText());
        } else {
            addToBatchTotal(exchange.amountToPay, QStringLiteral("Rp. "));
            refreshAfterAnswer(false, QString());
        }
    } else if (kolektifExchange.responseCode == 48 && earlierSettled) {
        KolektifData::setCustomerStatus(customerId, QStringLiteral("L"), table);
        refreshAfterAnswer(false, QString());
    }
}

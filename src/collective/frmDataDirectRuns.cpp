// The older forms of the two batch runs, which no control calls. They need the batch person,
// have no product dispatch (the rows take the postpaid electricity statements whatever the
// product) and end their walk at an answer they do not know.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "core/GatewayExchange.h"
#include "gateway/KolektifData.h"
#include "core/Settings.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The answers after which an older run goes on with its next customer.
bool olderRunGoesOnAfter(qint32 responseCode)
{
    return responseCode == 0 || responseCode == 43 || responseCode == 48 || responseCode == 61 || responseCode == 88;
}

} // namespace

// What both older runs do around their walk: one run at a time, the `first` step, the batch
// person required ("Silahkan Pilih nama PIC", the combo focused), failures told as the runs' are.
void frmData::runOlderForm(const std::function<void()>& first, const std::function<void(const QString& product)>& run)
{
    if (!beginRun())
        return;
    // The run keeps the product it started with.
    const QString product = GatewayExchange::instance().productCode;
    bool noPerson = false;
    try {
        first();
        noPerson = cboNamaPICbatch->currentText().isEmpty();
        if (noPerson)
            showInformation(QStringLiteral("Silahkan Pilih nama PIC"));
        else
            run(product);
    } catch (const std::exception& error) {
        reportRunFailure(error);
    }
    endRun();
    if (noPerson)
        cboNamaPICbatch->setFocus();
}

void frmData::runBatchInquiryDirect()
{
    runOlderForm([this] { clearBatchProgress(); },
                 [this](const QString& product) {
                     // Like every run, it starts without the stop request of an earlier one.
                     statusBatalInq = false;
                     batchTotal = 0;
                     Label5->setText(QStringLiteral("proses Inquiry, harap tunggu.....!!!"));
                     bool walkEnded = false;
                     const bool walked = walkWorkList(
                         false,
                         [&] {
                             Label4->setText(batchRun.customerId());
                             Label5->setText(cboNamaPICbatch->currentText());
                             recordInquiryBill(product, true);
                             walkEnded = !olderRunGoesOnAfter(kolektifExchange.responseCode);
                         },
                         [&] { return !walkEnded; });
                     if (!walked)
                         return;
                     clearBatchProgress();
                     Label5->setText(cboNamaPICbatch->currentText());
                     Label14->setText(QStringLiteral("Selesai"));
                 });
}

void frmData::runBatchPaymentDirect()
{
    runOlderForm([] { ensureSettingFile(); },
                 [this](const QString& product) {
                     statusBatalInq = false;
                     if (!takeBatchPin(QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA UNTUK VALIDASI PEMBAYARAN!")))
                         return;
                     QStringList awaitingCheck;
                     bool walkEnded = false;
                     const bool walked = walkWorkList(
                         false, [&] { walkEnded = !payOneCustomerDirect(product, awaitingCheck); }, [&] { return !walkEnded; });
                     if (walked) {
                         loadBatchWorkList();
                         Label5->setText(cboNamaPICbatch->currentText());
                     }
                     tellCustomersAwaitingCheck(awaitingCheck);
                 });
}

// One customer of the older "Bayar": the re-inquiry's bill in the customer's row as "BB" (paid
// "L" when the gateway says so), then the payment of an answered bill. false when the re-inquiry's
// answer ends the walk.
bool frmData::payOneCustomerDirect(const QString& product, QStringList& awaitingCheck)
{
    clearBatchProgress();
    const std::optional<EarlierPaymentCheck> earlier = earlierPaymentBeforeInquiry(product, awaitingCheck);
    if (!earlier)
        return true;
    const QString customerId = batchRun.customerId();
    GatewayExchange::instance().productCode = product;
    sendBillInquiryKolektif(customerId);
    if (runStopped())
        return true;
    const qint32 code = kolektifExchange.responseCode;
    if (!olderRunGoesOnAfter(code))
        return false;
    if (earlier->row && !earlierPaymentSettled(*earlier, product, customerId, awaitingCheck))
        return true;
    if (code == 0 || code == 48) {
        if (code == 0)
            KolektifData::writeInquiredBill(KolektifData::BillTable::Customer, customerId, electricityBill(QStringLiteral("BB")));
        else
            KolektifData::setCustomerStatus(customerId, QStringLiteral("L"));
        refreshAfterAnswer(false, QString());
    }
    Label5->setText(cboNamaPICbatch->currentText());
    Label4->setText(customerId);
    Label14->setText(QStringLiteral("proses Payment harap tunggu.....!!!"));
    if (code != 0)
        return true;
    sendBillPaymentKolektif(customerId);
    if (runStopped())
        return true;
    if (kolektifExchange.paymentResponseCode == 0)
        KolektifData::setCustomerStatus(customerId, QStringLiteral("L"));
    // After each payment both work lists show what the database holds.
    refreshAfterAnswer(false, QString());
    return true;
}

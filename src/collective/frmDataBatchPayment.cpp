// "Bayar": after one confirmation and one PIN, per BL customer of the batch person a re-inquiry,
// the payment when the bill was answered, and the outcome in the customer's row.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "gateway/BillPaymentLog.h"
#include "core/GatewayExchange.h"
#include "windows/GatewayNotices.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifProducts.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QLabel>

void frmData::cmdBayar_Click()
{
    if (!beginRun())
        return;
    const QString product = GatewayExchange::instance().productCode;
    try {
        const DialogAnswer answer = showMessage(QStringLiteral("Apakah anda yakin akan melakukan Transaksi Multi Payment"),
                                                DialogIcon::Information, DialogButtons::OkCancel);
        if (answer != DialogAnswer::Cancel && (kolektifProducts().isPostpaidElectricity(product) || product == QLatin1String("TEL")))
            runBatchPayment(product);
    } catch (const std::exception& error) {
        reportRunFailure(error);
    }
    endRun();
}

void frmData::runBatchPayment(const QString& product)
{
    const bool pln = kolektifProducts().isPostpaidElectricity(product);
    statusBatalInq = false;
    if (!takeBatchPin(pln ? QStringLiteral("MASUKKAN PIN TRANSAKSI ANDA SEBAGAI VALIDASI PEMBAYARAN!")
                          : QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA UNTUK VALIDASI PEMBAYARAN!")))
        return;
    batchTotal = 0;
    Label29->clear();
    Label14->clear();

    QStringList awaitingCheck;
    bool walked = false;
    try {
        walked = walkWorkList(!pln, [&] { payOneCustomer(product, awaitingCheck); });
    } catch (...) {
        if (!batchRun.windowClosed())
            Label14->setText(QStringLiteral("Dihentikan: terjadi kesalahan..!!"));
        throw;
    }
    if (walked) {
        Label4->clear();
        Label14->setText(QStringLiteral("Proses Pembayaran Selesai..!!"));
    } else if (!batchRun.windowClosed()) {
        Label14->setText(paymentRunStopText());
    }
    tellCustomersAwaitingCheck(awaitingCheck);
}

// What the status line says when a payment run ended before its last customer: that it ended, and
// why, in the line's room. The customer it ended at stays in Label4.
QString frmData::paymentRunStopText() const
{
    const KolektifExchange& kolektif = kolektifExchange;
    if (kolektif.paymentOutcomeUnknown)
        return QStringLiteral("Dihentikan: hasil belum diketahui..!!");
    if (kolektif.paymentNotRecorded)
        return QStringLiteral("Dihentikan: sukses belum tercatat..!!");
    if (kolektif.keyRefused)
        return QStringLiteral("Dihentikan: kunci terminal ditolak..!!");
    if (kolektif.answerNotEchoed)
        return QStringLiteral("Dihentikan: jawaban untuk ID lain..!!");
    if (kolektif.paymentEndsRun)
        return QStringLiteral("Dihentikan: pembayaran gagal..!!");
    if (statusBatalInq)
        return QStringLiteral("Proses Pembayaran dibatalkan..!!");
    return QStringLiteral("Proses Pembayaran dihentikan..!!");
}

// The PIN of a payment run, in a masked box, into kolektifExchange.pin. It lives in memory for the
// run only (the run's end forgets it). Without a PIN the run does not start: an empty PIN is told,
// and the status line says that the run did not start and why. true: a PIN was given.
bool frmData::takeBatchPin(const QString& prompt)
{
    InputBoxRequest pinBox;
    pinBox.prompt = prompt;
    pinBox.title = applicationTitle();
    pinBox.masked = true;
    pinBox.owner = this;
    const std::optional<QString> pin = Dialogs::inputBoxAnswer(pinBox);
    kolektifExchange.pin = pin.value_or(QString());
    if (!kolektifExchange.pin.isEmpty())
        return true;
    if (pin)
        showInformation(QStringLiteral("PIN Transaksi tidak boleh kosong,Terima kasih."));
    if (!batchRun.windowClosed())
        Label14->setText(pin ? QStringLiteral("Tidak dimulai: PIN kosong..!!") : QStringLiteral("Tidak dimulai: PIN dibatalkan..!!"));
    return false;
}

// A customer whose payment of the run's product this month is on record as "Sukses" is paid: it is marked
// "L", nothing sent (the client may have ended between the log's "Sukses" and the customer's "L",
// two files). true: the run leaves the customer.
bool frmData::paidThisMonth(const QString& product)
{
    const QString& listedId = batchRun.customerId();
    if (paymentOfThisMonth(listedId, product) != MonthPayment::Settled)
        return false;
    KolektifData::setCustomerStatus(listedId, QStringLiteral("L"));
    refreshAfterAnswer(true, cboNamaPICbatch->currentText());
    return true;
}

// A payment of the customer whose outcome nobody knows is settled by the re-inquiry before anything
// is paid, by what it says of that payment's bill: a bill already paid is marked "L" and not paid
// again; a bill listed now that is not the earlier payment's is paid as usual; a bill still due
// (or an answer that cannot tell) is paid only once the operator has seen the earlier payment and
// confirmed. Otherwise the customer is left, named at the run's end. true: pay.
bool frmData::earlierPaymentSettled(const EarlierPaymentCheck& earlier, const QString& product,
                                    const QString& customerId, QStringList& awaitingCheck)
{
    const QStringList listed = listedBillPeriods(kolektifProducts(), product);
    switch (GatewayNotices::settleEarlierPayment(*earlier.row, kolektifExchange.responseCode, customerId, listed)) {
    case EarlierPayment::AlreadyPaid:
        KolektifData::setCustomerStatus(customerId, QStringLiteral("L"));
        refreshAfterAnswer(true, cboNamaPICbatch->currentText());
        return false;
    case EarlierPayment::PaidBeforeNewBill:
    case EarlierPayment::PayAfterConfirming:
        return true;
    case EarlierPayment::NotPaid:
        break;
    }
    awaitingCheck << customerId.trimmed();
    return false;
}

// Before the customer's re-inquiry: its earlier payment of unknown outcome, if any; nothing when the
// run leaves the customer (the log could not be read, or this month's payment is on record).
std::optional<EarlierPaymentCheck> frmData::earlierPaymentBeforeInquiry(const QString& product, QStringList& awaitingCheck)
{
    const EarlierPaymentCheck earlier =
        GatewayNotices::earlierPaymentOf(OutcomeRoad::CollectivePayment, batchRun.customerId(), product);
    if (!earlier.checked) {
        awaitingCheck << batchRun.customerId().trimmed();
        return std::nullopt;
    }
    if (!earlier.row && paidThisMonth(product))
        return std::nullopt;
    return earlier;
}

void frmData::payOneCustomer(const QString& product, QStringList& awaitingCheck)
{
    const std::optional<EarlierPaymentCheck> earlier = earlierPaymentBeforeInquiry(product, awaitingCheck);
    if (!earlier)
        return;
    const bool pln = kolektifProducts().isPostpaidElectricity(product);
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.responseData.clear();
    exchange.inquiryAdditionalData.clear();
    if (pln)
        Label14->setText(QStringLiteral("proses Inquiry, harap tunggu.....!!!"));
    const QString customerId = batchRun.customerId();
    exchange.amountToPay = 0;
    exchange.amountToPay = convertToDouble(batchRun.listedTotal());
    exchange.productCode = product;
    sendBillInquiryKolektif(customerId);
    if (runStopped())
        return;
    if (earlier->row && !earlierPaymentSettled(*earlier, product, customerId, awaitingCheck))
        return;
    recordPaymentReInquiry(product, customerId);

    Label4->setText(customerId);
    if (!pln)
        Label5->setText(cboNamaPICbatch->currentText());
    Label14->setText(QStringLiteral("Proses Pembayaran harap tunggu..!!"));
    if (kolektifExchange.responseCode == 0) {
        sendBillPaymentKolektif(customerId);
        if (runStopped())
            return;
        recordPaymentOutcome(product, customerId);
    }
    if (pln)
        Label14->setText(QStringLiteral("proses Payment, selesai.....!!!"));
}

void frmData::tellCustomersAwaitingCheck(const QStringList& customerIds)
{
    if (customerIds.isEmpty())
        return;
    showInformation(QStringLiteral("Pembayaran ID Pelanggan berikut tidak dikirim karena hasil pembayaran sebelumnya "
                                   "belum diketahui. Pembayaran berikutnya didahului Cek Tagihan:\r\n")
                    + customerIds.join(QStringLiteral("\r\n")));
}

// The re-inquiry's answer in the customer's own rows.
void frmData::recordPaymentReInquiry(const QString& product, const QString& customerId)
{
    const qint32 code = kolektifExchange.responseCode;
    if (kolektifProducts().isPostpaidElectricity(product)) {
        if (code == 0) {
            const KolektifData::InquiredBill bill = electricityBill(QStringLiteral("BB"));
            KolektifData::writeInquiredBill(KolektifData::BillTable::PanelCustomer, customerId, bill);
            refreshAfterAnswer(true, cboNamaPICbatch->currentText());
        } else if (code == 48) {
            KolektifData::setCustomerStatus(customerId, QStringLiteral("L"), KolektifData::BillTable::PanelCustomer);
            refreshAfterAnswer(false, QString());
        }
        return;
    }
    if (code == 0) {
        const KolektifData::InquiredBill bill = telephoneBill(QStringLiteral("BL"));
        KolektifData::writeInquiredBill(KolektifData::BillTable::Customer, customerId, bill);
        refreshAfterAnswer(true, cboNamaPICbatch->currentText());
    } else if (code == 48) {
        KolektifData::setCustomerStatus(customerId, QStringLiteral("L"));
    }
}

// The payment's outcome in the customer's row and the run's total.
void frmData::recordPaymentOutcome(const QString& product, const QString& customerId)
{
    const qint16 code = kolektifExchange.paymentResponseCode;
    if (code == 0)
        addToBatchTotal(GatewayExchange::instance().amountToPay, QStringLiteral("Rp. "));
    if (kolektifProducts().isPostpaidElectricity(product)) {
        if (code == 0 || code == 48)
            KolektifData::setCustomerStatus(customerId, QStringLiteral("L"));
    } else {
        KolektifData::setCustomerStatus(customerId, code == 0 ? QStringLiteral("L") : QStringLiteral("BL"));
    }
    // After each payment both work lists and the customer list show what the database holds.
    refreshAfterAnswer(true, cboNamaPICbatch->currentText());
}

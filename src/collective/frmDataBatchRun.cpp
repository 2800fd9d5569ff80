// What the collective window's two runs share: one run at a time, the fixed copy of the work list,
// the running total and the end of a run.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "gateway/BillPaymentLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "collective/KolektifMessages.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/Settings.h"
#include "gateway/TelInstalmentInquiry.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>

BatchRun::Hooks frmData::runHooks()
{
    BatchRun::Hooks hooks;
    hooks.setInputsEnabled = [this](bool enabled) { setRunInputsEnabled(enabled); };
    hooks.stopRequested = [this] {
        return statusBatalInq || kolektifExchange.answerNotEchoed || kolektifExchange.paymentNotRecorded
            || kolektifExchange.keyRefused || kolektifExchange.paymentEndsRun;
    };
    return hooks;
}

// One run at a time: while a run is under way every input that could start, change or close a
// run is disabled, and a second start is refused.
bool frmData::beginRun()
{
    if (!batchRun.begin())
        return false;
    kolektifExchange.paymentNotRecorded = false;
    kolektifExchange.paymentEndsRun = false;
    runLists = {};
    runProxy.reset();
    return true;
}

void frmData::endRun()
{
    batchRun.end();
}

// The proxy of the gateway calls, read once per run (the settings as the run found them), else per call.
void frmData::readRunProxySettings()
{
    KolektifExchange& kolektif = kolektifExchange;
    if (!batchRun.running() || !runProxy) {
        kolektif.proxyName.clear();
        kolektif.proxyBypass.clear();
        readProxySettings(kolektif.proxyName, kolektif.proxyBypass);
        if (batchRun.running())
            runProxy = {kolektif.proxyName, kolektif.proxyBypass};
        return;
    }
    kolektif.proxyName = runProxy->first;
    kolektif.proxyBypass = runProxy->second;
}

void frmData::setRunInputsEnabled(bool enabled)
{
    for (QWidget* input : std::initializer_list<QWidget*>{TabStrip1, cboNamaPICbatch, cmdBayar, cmdBatchInquiry, cmdBatchExport,
                                                          cmdBatalBatchPayment, cmdCetakKolektif, cboStatusTrx, cmdBayarKolektif,
                                                          cmdBelumBayarKolektif})
        input->setEnabled(enabled);
}

// After an inquiry or a payment: "Batal", an answer that was not this customer's, a payment whose
// call failed or whose outcome is unknown, an accepted payment that could not be recorded, or a
// terminal key that cannot be used ends the run at once.
bool frmData::runStopped() const
{
    return batchRun.stopped();
}

// The run's fixed copy of the batch person's BL customers; false when there is none.
bool frmData::copyWorkList(bool telephoneTotals)
{
    QList<QStringList> rows = loadBatchWorkList();
    if (telephoneTotals) {
        for (QStringList& row : rows)
            row[1] = row.at(1).trimmed().remove(QLatin1Char(','));
    }
    return batchRun.copyWorkList(rows);
}

// Walks the run's fixed copy of the work list, one customer after the other; "Sudah tidak ada ID
// Pelanggan" when it is empty. false when the run was stopped on the way.
bool frmData::walkWorkList(bool telephoneTotals, const std::function<void()>& oneCustomer, const std::function<bool()>& goesOn)
{
    if (!copyWorkList(telephoneTotals)) {
        showInformation(QStringLiteral("Sudah tidak ada ID Pelanggan"));
        return true;
    }
    return batchRun.walk([&] {
        runLists.batchReached << batchRun.customerId();
        runLists.customerReached << batchRun.customerId();
        oneCustomer();
        if (goesOn && !goesOn())
            batchRun.endWalk();
    });
}

// Adds an amount to the run's total, rounded half to even into 32 bits, and shows it.
void frmData::addToBatchTotal(double amount, const QString& prefix)
{
    batchTotal = roundToInt32(double(batchTotal) + amount);
    Label29->setText(prefix + formatNumber(batchTotal, QStringLiteral("##,##0")));
}

// The bill of an answered postpaid electricity inquiry, as the customer's row takes it.
KolektifData::InquiredBill frmData::electricityBill(const QString& status) const
{
    const KolektifInquiryRow& row = kolektifInquiryRow;
    KolektifData::InquiredBill bill;
    bill.nama = row.rowName;
    bill.blth = row.rowPeriod;
    bill.tagihan = paymentAmountText(GatewayExchange::instance().amountToPay - row.rowAdmin - row.rowPenalty);
    bill.denda = QString::number(row.rowPenalty);
    bill.adminBank = QString::number(row.rowAdmin);
    bill.totalTagihan = QString::number(row.rowTotal);
    bill.standMeter = row.rowStandMeter;
    bill.status = status;
    return bill;
}

// The bill of an answered telephone inquiry: the answer's fields as received; no penalty or meter.
KolektifData::InquiredBill frmData::telephoneBill(const QString& status) const
{
    const GatewayExchange& exchange = GatewayExchange::instance();
    KolektifData::InquiredBill bill;
    bill.nama = TelInstalmentInquiry::instance().telCustomerName;
    bill.blth = kolektifInquiryRow.rowPeriod;
    bill.tagihan = exchange.billTotal;
    bill.adminBank = QString::number(exchange.adminFee);
    bill.totalTagihan = paymentAmountText(exchange.amountToPay);
    bill.status = status;
    return bill;
}

// After each answer the lists show the database, as a refill would.
void frmData::refreshAfterAnswer(bool customerList, const QString& customerListPic)
{
    refreshRunLists(true, customerList ? std::optional<QString>(customerListPic) : std::nullopt);
}

void frmData::reportRunFailure(const std::exception& error)
{
    reportWithConnectionMessage(error);
}

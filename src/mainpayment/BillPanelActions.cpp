// The bill panel's entry actions: "Cek Tagihan" and "Bayar" start the batch routine of the
// product code's family, and Enter in the two number boxes checks the entry and moves the focus on.

#include "mainpayment/BillPanelControls.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "controls/KeyAsciiFilter.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {


// Carries a click or an Enter key from the panel's controls to the batch routine that does the
// work. The current product code gives a family, the family gives a pair of inquiry and payment
// routines, and dispatchBatch runs one of the pair. Both click handlers share that path and differ
// in the member pointer they pass, in the button, and in the confirmation a payment needs first.
// The product code is read from the GatewayExchange singleton at the moment of dispatch, so it has
// to be set before the click. Neither click does anything while runOpen reports a run.
struct DispatchRow
{
    QStringList codes;
    BatchFamily family;
};

// Which batch routines a product code starts; the first row that holds the code applies.
const QList<DispatchRow>& dispatchTable()
{
    static const QList<DispatchRow> rows = {
        {{QStringLiteral("PLN")}, BatchFamily::Pln},
        {{QStringLiteral("NPLN")}, BatchFamily::Npln},
        {{QStringLiteral("TEL"), QStringLiteral("WOM"), QStringLiteral("OTO")}, BatchFamily::Tel},
        {{QStringLiteral("PGN"), QStringLiteral("DEV")}, BatchFamily::Pgn},
        {{QStringLiteral("SUF")}, BatchFamily::Suf},
        {{QStringLiteral("ADR")}, BatchFamily::Adr},
    };
    return rows;
}

const QString kLineBreak = QStringLiteral("\r\n");

// Gives 102 dashes followed by four blanks; the confirmation text uses the same rule three times.
QString confirmationRule()
{
    return QString(102, QLatin1Char('-')) + QString(4, QLatin1Char(' '));
}

} // namespace

std::optional<BatchFamily> batchFamilyOf(const QString& productCode)
{
    for (const DispatchRow& row : dispatchTable()) {
        // Whole codes are compared, not parts of them: "NPLN" passes over the PLN row and finds
        // its own, while "pln" finds no row because case counts.
        if (row.codes.contains(productCode, Qt::CaseSensitive))
            return row.family;
    }
    return std::nullopt;
}

// The switch has no default, so a compiler can warn when a new family lacks its case. Both
// pointers of a pair must match the BatchRoutine type, since dispatchBatch selects either one
// through a member pointer.
BatchRoutines batchRoutinesOf(BatchFamily family)
{
    switch (family) {
    case BatchFamily::Pln:
        return {&BillPanelRuns::runMultiInquiryPLN, &BillPanelRuns::runMultiPaymentPLN};
    case BatchFamily::Npln:
        return {&BillPanelRuns::runMultiInquiryNPLN, &BillPanelRuns::runMultiPaymentNPLN};
    case BatchFamily::Tel:
        return {&BillPanelRuns::runMultiInquiryTEL, &BillPanelRuns::runMultiPaymentTEL};
    case BatchFamily::Pgn:
        return {&BillPanelRuns::runMultiInquiryPGN, &BillPanelRuns::runMultiPaymentPGN};
    case BatchFamily::Suf:
        return {&BillPanelRuns::runMultiInquirySUF, &BillPanelRuns::runMultiPaymentSUF};
    case BatchFamily::Adr:
        return {&BillPanelRuns::runMultiInquiryADR, &BillPanelRuns::runMultiPaymentADR};
    }
    return {}; // no family: a value outside the enumeration
}

// Puts each id on its own line after "@ " and the number of ids below them. Two ids give two such
// lines and a total of 2; an empty list gives no lines and a total of 0.
QString paymentConfirmationText(const QStringList& customerIds)
{
    QString list;
    for (const QString& id : customerIds)
        list += QStringLiteral("@ ") + id + kLineBreak;
    const QString rule = confirmationRule();
    return QStringLiteral("ID PELANGGAN BERIKUT AKAN DIBAYARKAN, HARAP PERIKSA KEMBALI : ") + kLineBreak + rule + kLineBreak
        + kLineBreak + list + kLineBreak + QStringLiteral("TOTAL ID PELANGGAN : ")
        + QString::number(qint16(customerIds.size())) + kLineBreak + rule + kLineBreak
        + QStringLiteral("TRANSAKSI YANG SUDAH DILAKUKAN TIDAK DAPAT DIBATALKAN!!, TERIMA KASIH.") + kLineBreak + rule;
}

QString panelConnectionFailureText(const std::exception& error)
{
    return QStringLiteral("Ruravod dengan server mengalami gangguan. Error description : ")
        + ErrorRecord::from(error).description + QStringLiteral(", Silahkan Hubungi Layanan Pelanggan Kavra.");
}

// The link is optional: without a callback this answers false, so the click handlers go on.
bool BillPanelControls::runOpen() const
{
    return m_links.runOpen && m_links.runOpen();
}

QStringList BillPanelControls::listedCustomerIds() const
{
    QStringList ids;
    // Column 1 of the list holds the customer id. List order is kept, and so are duplicate or
    // empty entries, so the total in the confirmation equals the number of rows.
    for (int i = 0; i < ListView2->topLevelItemCount(); ++i)
        ids << ListView2->topLevelItem(i)->text(1);
    return ids;
}

// Runs the step (inquiry or payment) of the product code's family with the button off; a code of
// no family runs nothing. A failure is told (also one without a description), logged, and the
// button is enabled again.
void BillPanelControls::dispatchBatch(MyButton* button, BatchRoutine BatchRoutines::*step)
{
    button->setEnabled(false);
    try {
        const std::optional<BatchFamily> family = batchFamilyOf(GatewayExchange::instance().productCode);
        // The member pointer picks inquiry or payment out of the family's pair. A null routine
        // covers both a code without a family and an empty pair.
        const BatchRoutine routine = family ? batchRoutinesOf(*family).*step : nullptr;
        if (routine)
            runBatchRoutine(routine);
    } catch (const std::exception& error) {
        showInformation(panelConnectionFailureText(error));
        reportError(error);
        // An exception leaves the routine before its remaining steps, so the pointer is set back
        // here.
        BusyPointer::setNormal();
    }
    button->setEnabled(true);
    // Called after a completed run, a reported failure and a code without a family alike, when the
    // button is already enabled again.
    if (m_links.batchEnded)
        m_links.batchEnded();
}

void BillPanelControls::cmdOKClick()
{
    if (runOpen())
        return;
    dispatchBatch(cmdOK, &BatchRoutines::inquiry);
}

void BillPanelControls::cmdMultiPaymentClick()
{
    if (runOpen())
        return;
    const DialogAnswer answer = showMessage(paymentConfirmationText(listedCustomerIds()), DialogIcon::Warning,
                                            DialogButtons::OkCancel, 1);
    // Stored before the branch, so a cancelled confirmation is recorded too.
    paymentConfirmAnswer = int(answer);
    cmdMultiPayment->setEnabled(false);
    if (answer == DialogAnswer::Cancel) {
        // Cancel returns before dispatchBatch, which otherwise enables the button, so it has to be
        // enabled here.
        cmdMultiPayment->setEnabled(true);
        return;
    }
    dispatchBatch(cmdMultiPayment, &BatchRoutines::payment);
    // Reached after a failed batch as well, because dispatchBatch handles standard exceptions
    // itself.
    focusOn(txtCustomerID1);
}

void BillPanelControls::numberBoxKeyPress(QLineEdit* box, int& keyAscii)
{
    if (!KeyAsciiFilter::digitsUntilEnter(keyAscii))
        return;
    const QString biller = imgCboProduct1->currentText();
    const QString type = imgCboType1->currentText();
    const bool empty = box->text().isEmpty();
    if (empty || (txtKodeArea->text().isEmpty() && txtNoTelp->text().isEmpty())) {
        if (biller == QLatin1String("TELKOM")) {
            showInformation(QStringLiteral("No.Telepon tidak boleh kosong, silahkan isi customer ID."));
            focusOn(box);
        }
        // For PLN the box alone decides. The block is also entered with a filled box when
        // txtKodeArea and txtNoTelp are both empty, and without this test a valid PLN number would
        // be refused.
        if (biller == QLatin1String("PLN") && empty) {
            if (type == QLatin1String("POSTPAID")) {
                showInformation(QStringLiteral("ID Pelanggan tidak boleh kosong, silahkan isi ID Pelanggan."));
                focusOn(box);
                return;
            }
            if (type == QLatin1String("PREPAID")) {
                showInformation(QStringLiteral("Nomor Meter tidak boleh kosong, silahkan isi Nomor Meter."));
                focusOn(box);
                return;
            }
        }
    }
    // A prepaid meter number continues at the purchase inquiry button, not at cmdOK, so this case
    // returns before the general one.
    if (biller == QLatin1String("PLN") && type == QLatin1String("PREPAID")) {
        focusOn(m_links.purchaseInquiryButton ? m_links.purchaseInquiryButton() : nullptr);
        return;
    }
    // While no type is chosen, the focus is not sent to cmdOK.
    if (!type.isEmpty())
        focusOn(cmdOK);
}

// The bill panel's collective customer list: the rows of tblDataCustomerInq_temp in ListView2,
// adding, deleting and emptying them, the emptying at every start of the main window, and the
// change calculator under the list.

#include "mainpayment/BillPanelControls.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "controls/KeyAsciiFilter.h"
#include "windows/KolektifCustomerList.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "mainpayment/PanelCustomerTable.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The list shows a row's columns in its own order: the total before the parts of the bill.
QStringList listRow(const QStringList& row)
{
    enum { No, Id, Nama, Blth, Tagihan, Denda, Admin, Total, Stand, Status, Pic };
    // A row of fewer than 11 cells is shown as it came, since indexing past its end is not
    // allowed. In a full row the total (7) and Blth (3) change places; the rest keep theirs.
    if (row.size() <= Pic)
        return row;
    return {row[No], row[Id], row[Nama], row[Total], row[Tagihan], row[Denda], row[Admin], row[Blth], row[Stand],
            row[Status], row[Pic]};
}

const ListAmountFormat kListAmounts{{3, 4, 5, 6}, QStringLiteral("###,##0")};

// An amount read back from a field: every "," removed, then the leading number (0 when none).
double amountOf(QString text)
{
    return numericValue(text.remove(QLatin1Char(',')));
}

void showDescription(const std::exception& error)
{
    showInformation(ErrorRecord::from(error).description);
}

void setTextColour(QLineEdit* field, const QColor& colour)
{
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, colour);
    field->setPalette(palette);
}

} // namespace

void BillPanelControls::fillCustomerInqTempList()
{
    // A failure ends here and does not reach the caller, so code after a call goes on even when
    // the list could not be renewed. The rows are read before the list is touched: a failed read
    // leaves the old lines.
    try {
        QList<QStringList> rows = PanelCustomerTable::rows();
        for (QStringList& row : rows)
            row = listRow(row);
        fillKolektifList(*ListView2, rows, kListAmounts);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void BillPanelControls::scrollListToEnd()
{
    if (ListView2->topLevelItemCount() > 0)
        ListView2->scrollToItem(ListView2->topLevelItem(ListView2->topLevelItemCount() - 1));
}

void BillPanelControls::saveCustomerIdToList()
{
    const QString customerId = txtCustomerID1->text();
    if (customerId.isEmpty()) {
        showInformation(QStringLiteral("ID Pelanggan tidak boleh kosong"));
        focusOn(txtCustomerID1);
        return;
    }
    try {
        if (PanelCustomerTable::contains(customerId)) {
            showInformation(QStringLiteral("ID Pelanggan : ") + customerId + QStringLiteral(" Sudah ada"));
            focusOn(txtCustomerID1);
            return;
        }
        cmdMultiPayment->setEnabled(true);
        PanelCustomerTable::append(customerId);
        // The list is rebuilt from the table, so it shows what was stored. The entry is cleared
        // after that; if storing fails, the number is still in the box for another try.
        fillCustomerInqTempList();
        scrollListToEnd();
        txtCustomerID1->clear();
        focusOn(txtCustomerID1);
    } catch (const std::exception& error) {
        if (ErrorRecord::from(error).description.isEmpty())
            return;
        showInformation(panelConnectionFailureText(error));
        reportError(error);
        BusyPointer::setNormal();
    }
}

void BillPanelControls::clearCustomerInqTemp()
{
    PanelCustomerTable::removeAll();
    // The order matters: clearing a filled txtHitungBayar fires its change handler, which writes
    // "0" into txtHitungKembalian, so that field has to be cleared after it.
    for (QLineEdit* field : {txtHitungTagihan, txtHitungBayar, txtHitungKembalian, txtCustomerID1})
        field->clear();
    fillCustomerInqTempList();
}

void BillPanelControls::cmdHapusPembayaranClick()
{
    if (runOpen())
        return;
    try {
        clearCustomerInqTemp();
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::DescriptionFirst);
    }
}

void BillPanelControls::removeCustomerInqTemp(const QString& customerId)
{
    try {
        PanelCustomerTable::remove(customerId);
        txtHitungBayar->clear();
        // Comes after the clearing of txtHitungBayar, whose change handler fills this field again
        // with the whole bill.
        txtHitungKembalian->clear();
        // Deleting the item takes it out of the tree; when no line matches, deleting null does
        // nothing.
        delete customerLine(customerId);
        scrollListToEnd();
    } catch (const std::exception& error) {
        showDescription(error);
    }
}

void BillPanelControls::mnuDeleteClick()
{
    if (runOpen())
        return;
    try {
        std::optional<QString> removedTotal;
        // With an empty table nothing is removed, and an empty bill field becomes "0". With rows
        // but no current line, the thrown error is caught below and shown as a message before
        // anything changes.
        if (!PanelCustomerTable::rows().isEmpty()) {
            const QTreeWidgetItem* item = ListView2->currentItem();
            if (!item)
                throw KavraError(KavraError::ObjectVariableNotSet,
                                 QStringLiteral("Object variable or With block variable not set"),
                                 QStringLiteral("mnuDelete_Click"));
            removedTotal = PanelCustomerTable::remove(item->text(1).trimmed());
        }
        // With a bill of 350,000 and a removed total of 100,000, 250,000 is written. The field's
        // change handler then recalculates: 300,000 received was 50,000 short in red and is now
        // 50,000 change in yellow. Without a removed total, 0 is subtracted.
        const double bill = amountOf(txtHitungTagihan->text()) - (removedTotal ? amountOf(*removedTotal) : 0);
        txtHitungTagihan->setText(formatNumber(bill, QStringLiteral("###,##0")));
        fillCustomerInqTempList();
        scrollListToEnd();
    } catch (const std::exception& error) {
        showDescription(error);
    }
}

// Unlike clearCustomerInqTemp it leaves the cash fields and the entry alone and keeps errors from
// the caller. The gateway data goes after the table, so a failure there leaves that data as it
// was.
void BillPanelControls::clearCollectiveTempTables()
{
    try {
        PanelCustomerTable::removeAll();
        fillCustomerInqTempList();
        GatewayExchange::instance().responseData.clear();
        GatewayExchange::instance().inquiryAdditionalData.clear();
    } catch (const std::exception& error) {
        showDescription(error);
    }
}

QList<QStringList> BillPanelControls::openCustomerInqTemp()
{
    // Positions in the table's row, where the total is 7; in the list it stands in column 3.
    enum { Id = 1, Total = 7 };
    try {
        QList<QStringList> workList;
        for (const QStringList& row : PanelCustomerTable::rows())
            workList << QStringList{row.value(Id), row.value(Total)};
        return workList;
    } catch (const std::exception& error) {
        reportError(error);
        return {};
    }
}

// ---- the view of the batch runs -----------------------------------------------------------------

QTreeWidgetItem* BillPanelControls::customerLine(const QString& customerId) const
{
    for (int i = 0; i < ListView2->topLevelItemCount(); ++i) {
        if (ListView2->topLevelItem(i)->text(1) == customerId)
            return ListView2->topLevelItem(i);
    }
    return nullptr;
}

// One answer changes its customer's line only, so a run's cost per customer does not grow with the
// list.
void BillPanelControls::refreshCustomerLine(const QString& customerId)
{
    // A customer without a line is passed over, and a line whose row has left the table keeps its
    // old texts.
    QTreeWidgetItem* line = customerLine(customerId);
    if (!line)
        return;
    if (const std::optional<QStringList> row = PanelCustomerTable::row(customerId))
        showKolektifRow(*line, listRow(*row), kListAmounts);
}

void BillPanelControls::scrollToLastItem()
{
    scrollListToEnd();
}

void BillPanelControls::setStatusCaption(const QString& text)
{
    if (m_links.Label5)
        m_links.Label5->setText(text);
}

void BillPanelControls::setBillTotalText(const QString& text)
{
    txtHitungTagihan->setText(text);
}

void BillPanelControls::focusCustomerEntry()
{
    focusOn(txtCustomerID1);
}

void BillPanelControls::setPaymentButtonEnabled(bool enabled)
{
    // The button is among the inputs a run holds, so a state set here while they are held is
    // overwritten when setRunInputsEnabled(true) restores the earlier one.
    cmdMultiPayment->setEnabled(enabled);
}

QList<QWidget*> BillPanelControls::runInputs() const
{
    // Disabling Picture3 also disables the widgets inside it, so the embedded prepaid panel needs
    // no entry of its own.
    return {imgCboProduct1, imgCboType1, OptNoMeter, OptIDPel, txtCustomerID, txtCustomerID2, txtAmount, cboAmount,
            txtKodeArea, txtNoTelp, cmdKeluar1, txtCustomerID1, cmdSimpanDataPelanggan, cmdOK, cmdMultiPayment,
            cmdHapusPembayaran, txtHitungBayar, Picture3};
}

// A run holds every input that could start, change or end it, and gives each back as it was.
void BillPanelControls::setRunInputsEnabled(bool enabled)
{
    if (!enabled) {
        m_heldInputs.clear();
        for (QWidget* input : runInputs()) {
            // The state is noted before disabling. Calls have to come in pairs: a second false
            // without a true between would note the inputs as disabled, and they would stay so.
            m_heldInputs.append({input, input->isEnabled()});
            input->setEnabled(false);
        }
        m_deleteWasEnabled = mnuDelete->isEnabled();
        mnuDelete->setEnabled(false);
    } else {
        for (const auto& [input, wasEnabled] : std::as_const(m_heldInputs)) {
            // The QPointer is null when the widget was deleted during the run.
            if (input)
                input->setEnabled(wasEnabled);
        }
        m_heldInputs.clear();
        mnuDelete->setEnabled(m_deleteWasEnabled);
    }
    if (m_links.setRunInputsEnabled)
        m_links.setRunInputsEnabled(enabled);
}

void BillPanelControls::refreshCollectiveLists()
{
    if (m_links.refreshCollectiveLists)
        m_links.refreshCollectiveLists();
}

void BillPanelControls::txtCustomerID1KeyPress(int& keyAscii)
{
    if (KeyAsciiFilter::digitsUntilEnter(keyAscii))
        saveCustomerIdToList(); // it tells an empty box itself
}

// ---- change calculator ------------------------------------------------------------------------

void BillPanelControls::txtHitungBayarKeyPress(int& keyAscii)
{
    // "1500000" becomes "1,500,000"; an empty field stays empty instead of turning into "0".
    if (KeyAsciiFilter::digitsUntilEnter(keyAscii) && !txtHitungBayar->text().isEmpty())
        txtHitungBayar->setText(formatNumber(amountOf(txtHitungBayar->text()), QStringLiteral("###,##0")));
}

void BillPanelControls::txtHitungBayarChange()
{
    showChange();
}

// The change and its colour both follow the bill field, also after a Delete lowered it; a shortfall
// shows as a positive amount in red.
void BillPanelControls::showChange()
{
    const double received = amountOf(txtHitungBayar->text());
    const double bill = amountOf(txtHitungTagihan->text());
    // The amount has no sign, so the colour alone tells the cases apart: a bill of 150,000 with
    // 200,000 received gives 50,000 in yellow, with 100,000 received 50,000 in red. Empty fields
    // count as 0, and an exact payment shows 0 in yellow.
    txtHitungKembalian->setText(formatNumber(qAbs(bill - received), QStringLiteral("##,##0")));
    setTextColour(txtHitungKembalian, received >= bill ? QColor(255, 255, 0) : QColor(255, 0, 0));
}

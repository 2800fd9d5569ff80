// The collective window's batch work lists: the batch person, the moves between the BL list and
// the BB/L list, their pop-up menus and the export of the person's customers.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "core/GatewayExchange.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifExport.h"
#include "platform/SaveFileDialog.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QStringList kExportHeader = {"NO", "ID PELANGGAN", "NAMA", "BLTH", "TAGIHAN", "DENDA", "ADMIN BANK", "TOTAL TAGIHAN",
                                   "STAND METER", "STATUS", "ID PIC"};

QString selectedCustomerId(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(1);
}

} // namespace

void frmData::clearBatchProgress()
{
    SkipFailingSteps steps;
    steps([this] { Label5->clear(); });
    steps([this] { Label4->clear(); });
    steps([this] { Label14->clear(); });
    steps([] {
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.responseData.clear();
        exchange.inquiryAdditionalData.clear();
    });
}

void frmData::cboNamaPICbatch_Click()
{
    clearBatchProgress();
    fillListBLandLBB();
}

void frmData::cmdBayarKolektif_Click()
{
    moveSelectedCustomer(*ListView4, QStringLiteral("BL"));
}

void frmData::cmdBelumBayarKolektif_Click()
{
    moveSelectedCustomer(*ListView1, QStringLiteral("BB"));
}

// The customer selected in a list takes the other list's status; with none selected nothing
// moves. Both lists are filled again in every case.
void frmData::moveSelectedCustomer(const QTreeWidget& from, const QString& status)
{
    SkipFailingSteps steps;
    if (cboNamaPICbatch->currentText().isEmpty()) {
        steps([] { showInformation(QStringLiteral("Silahkan pilih nama PIC")); });
        steps([this] { cboNamaPICbatch->setFocus(); });
        return;
    }
    steps([&] { KolektifData::setCustomerStatus(selectedCustomerId(from), status); });
    steps([this] { fillListBLandLBB(); });
}

void frmData::listMouseDown(QTreeWidget* list, Qt::MouseButton button, const QPoint& at)
{
    if (list == ListView5) {
        if (button == Qt::RightButton)
            mnuDelete->popup(at);
        return;
    }
    mnuTunggakan->setEnabled(list == ListView1);
    mnuBayar->setEnabled(list == ListView4);
    if (button == Qt::RightButton)
        mnuPopup->popup(at);
}

// The file of an export, from the save dialog with the export's filter; "" when cancelled.
QString frmData::askExportFileName()
{
    SaveFileRequest request;
    request.filter = ExportDialogFilter;
    request.owner = this;
    return SaveFileDialog::ask(request);
}

void frmData::cmdBatchExport_Click()
{
    const QString name = cboNamaPICbatch->currentText();
    if (name.isEmpty()) {
        showInformation(QStringLiteral("Silahkan Pilih Nama PIC"));
        cboNamaPICbatch->setFocus();
        return;
    }
    const QString fileName = askExportFileName();
    // A cancelled dialog writes nothing, not even to the file chosen the time before.
    if (fileName.isEmpty())
        return;
    try {
        const std::optional<QString> picId = KolektifData::findPicId(name);
        if (!picId) {
            showInformation(QStringLiteral("Nama PIC tidak terdaftar"));
            return;
        }
        const QList<QStringList> rows = KolektifData::customerRows(QString::number(convertToInt16(*picId)));
        saveExportAndTell(fileName, tabSeparatedExport(kExportHeader, rows));
    } catch (const std::exception&) {
        // Any other failure (a failed query, a person id beyond 16 bits) ends the export silently.
    }
}

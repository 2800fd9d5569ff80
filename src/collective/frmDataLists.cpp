// The collective window's list and combo fillers and the renumbering of a person's customers.

#include "collective/frmData.h"

#include "controls/ComboLists.h"
#include "core/ErrorLog.h"
#include "windows/KolektifCustomerList.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifMessages.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QTreeWidget>

#include <utility>

namespace {

// Appends to a combo's list; neither its text nor its change handlers are touched.
void fillCombo(QComboBox& combo, const QStringList& texts)
{
    // Qt makes the first entry of an empty combo current and signals it; the blocker holds that
    // back until the function returns.
    const QSignalBlocker quiet(&combo);
    for (const QString& text : texts)
        appendListEntry(combo, text);
}

// Runs the body and reports a standard exception instead of passing it on. Whatever the body had
// done before the failure stays, and the caller is not told.
template <typename Body>
void withErrorLog(Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// Works like withErrorLog, but reports through the variant with the connection message.
template <typename Body>
void withConnectionMessage(Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        reportWithConnectionMessage(error);
    }
}

// Reads column 1, the customer id, from top to bottom. The order matters, because the renumbering
// passes it on. ListView5 is filled without its first column, so this does not fit that list.
QStringList customerIdsOf(const QTreeWidget& list)
{
    QStringList ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids << list.topLevelItem(i)->text(1);
    return ids;
}

// The full fill and the line by line refresh share these two status sets; that keeps a customer in
// the same list whichever way it was read.
const QStringList kUnpaid = {QStringLiteral("BL")};
const QStringList kSettled = {QStringLiteral("BB"), QStringLiteral("L")};

} // namespace

void frmData::fillListPIC()
{
    withErrorLog([this] { fillKolektifList(*ListView3, KolektifData::picRows()); });
}

void frmData::fillListBLandLBB()
{
    RunLists& shown = runLists;
    const QString picName = cboNamaPICbatch->currentText();
    // Forgotten before anything is read, so that after a failure no name matches and the next
    // refresh during a run fills the lists in full. The reached customers can be dropped because a
    // full fill reads them too.
    shown.batchPic.reset();
    shown.batchPicId.reset();
    shown.batchReached.clear();
    try {
        const std::optional<QString> picId = KolektifData::findPicId(picName);
        if (picId) {
            selectedPicId = *picId;
            const KolektifData::KeyedRows unpaid = KolektifData::keyedCustomerRows(*picId, kUnpaid);
            fillKeyedKolektifList(*ListView1, unpaid.keys, unpaid.rows);
            const KolektifData::KeyedRows settled = KolektifData::keyedCustomerRows(*picId, kSettled);
            fillKeyedKolektifList(*ListView4, settled.keys, settled.rows);
        }
        // Set only once both lists are filled. A name without a person is recorded too, with an
        // empty id, and the line by line refresh then has nothing to do for it.
        shown.batchPic = picName;
        shown.batchPicId = picId;
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void frmData::fillListCustomerPIC(const QString& picName)
{
    RunLists& shown = runLists;
    shown.customerPic.reset();
    shown.customerPicId.reset();
    shown.customerReached.clear();
    try {
        // Cleared before the lookup, so a name that is not found leaves an empty list and not the
        // previous person's customers.
        ListView2->clear();
        const std::optional<QString> picId = KolektifData::findPicId(picName);
        if (picId) {
            selectedPicId = *picId;
            // Without a status filter: this list shows the person's customers whatever their
            // status.
            const KolektifData::KeyedRows rows = KolektifData::keyedCustomerRows(*picId);
            fillKeyedKolektifList(*ListView2, rows.keys, rows.rows);
        }
        shown.customerPic = picName;
        shown.customerPicId = picId;
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// A run's first refresh fills a list in full, and so does a refresh after its person changed or
// after a failed one; every other refresh reads only the rows of the customers reached since.
void frmData::refreshRunLists(bool batchLists, const std::optional<QString>& customerListPic)
{
    const RunLists& shown = runLists;
    const bool running = batchRun.running();
    // Both decisions are made before either filler changes the records. An empty batchPic differs
    // from every name, even an empty one, so a failed fill always leads to a full one.
    const bool batchFull = batchLists && (!running || shown.batchPic != cboNamaPICbatch->currentText());
    const bool customerFull = customerListPic && (!running || shown.customerPic != customerListPic);
    if (batchFull)
        fillListBLandLBB();
    if (customerFull)
        fillListCustomerPIC(*customerListPic);
    // Only lists that were asked for and not just filled in full are left for the line by line
    // way.
    showReachedLines(batchLists && !batchFull, customerListPic && !customerFull);
}

// The lines of the reached customers' rows, as the lists' conditions select them; the person id
// each list found is the selected person again, as after a refill.
void frmData::showReachedLines(bool batchLists, bool customerList)
{
    RunLists& shown = runLists;
    // When both lists are refreshed the customer list's person is set last and stays selected.
    if (batchLists && shown.batchPicId)
        selectedPicId = *shown.batchPicId;
    if (customerList && shown.customerPicId)
        selectedPicId = *shown.customerPicId;
    // The two lists run in parallel: filter i decides about list i, and the flags in inList are
    // read by the same index. Add to both together.
    QList<QTreeWidget*> lists;
    QList<KolektifData::CustomerListFilter> filters;
    if (batchLists && shown.batchPicId) {
        lists << ListView1 << ListView4;
        filters << KolektifData::CustomerListFilter{*shown.batchPicId, kUnpaid}
                << KolektifData::CustomerListFilter{*shown.batchPicId, kSettled};
    }
    if (customerList && shown.customerPicId) {
        lists << ListView2;
        filters << KolektifData::CustomerListFilter{*shown.customerPicId, {}};
    }
    // The run's customer may change its rows again after a refresh in its own step.
    QStringList reached;
    // The position counts from 1; 0 or a place past the count means there is no current customer
    // to ask for.
    if (batchRun.running() && batchRun.position() > 0 && batchRun.position() <= batchRun.count())
        reached << batchRun.customerId();
    // Empties each record as it takes it and skips ids already present: with 7 as the current
    // customer, a record of 7 and 9 gives 7, 9.
    const auto take = [&reached](QStringList& since) {
        for (const QString& id : std::exchange(since, {})) {
            if (!reached.contains(id))
                reached << id;
        }
    };
    if (batchLists)
        take(shown.batchReached);
    if (customerList)
        take(shown.customerReached);
    if (lists.isEmpty())
        return;
    try {
        for (const QString& customerId : reached) {
            for (const KolektifData::CustomerInLists& row : KolektifData::customerInLists(customerId, filters)) {
                // Each list is visited, also those the row no longer belongs to. When a customer
                // goes from "BL" to "L", ListView1 gets a null row and ListView4 gets the row
                // itself.
                for (int i = 0; i < lists.size(); ++i)
                    placeKolektifRow(*lists.at(i), row.key, row.inList.at(i) ? &row.row : nullptr);
            }
        }
    } catch (const std::exception& error) {
        reportError(error);
        // The next refresh fills these lists in full again.
        if (batchLists)
            shown.batchPic.reset();
        if (customerList)
            shown.customerPic.reset();
    }
    for (QTreeWidget* list : lists)
        resetListPlace(*list);
}

// Unlike the other fillers this one catches nothing, so a failed search reaches the caller.
void frmData::searchCustomerKolektif()
{
    QList<QStringList> rows = KolektifData::searchCustomers(txtCariIDPelanggan->text().trimmed());
    for (QStringList& row : rows)
        row.removeFirst(); // no noKolektif in the search list
    fillKolektifList(*ListView5, rows);
}

void frmData::listCustomerIDHapus(const QString& picName)
{
    withErrorLog([&] {
        const std::optional<QString> picId = KolektifData::findPicId(picName);
        if (!picId)
            return;
        selectedPicId = *picId;
        // The ids are collected first, so a failed read adds nothing to the combo. Entries are
        // appended to those already there.
        QStringList ids;
        for (const QStringList& row : KolektifData::customerRows(*picId))
            ids << row.at(1);
        fillCombo(*cboHapusCustID, ids);
    });
}

void frmData::fillComboNamaPIC()
{
    withErrorLog([this] { fillCombo(*cboNamaPIC, KolektifData::picNames()); });
}

void frmData::fillComboNamaPICbatch()
{
    withConnectionMessage([this] { fillCombo(*cboNamaPICbatch, KolektifData::picNames()); });
}

void frmData::fillComboHapusDataPIC()
{
    withConnectionMessage([this] { fillCombo(*cboHapusDataPIC, KolektifData::picNames()); });
}

void frmData::fillComboResetDataKolektif()
{
    withConnectionMessage([this] { fillCombo(*cboResetDataKolektif, KolektifData::picNames()); });
}

void frmData::fillComboHapusCustID()
{
    withConnectionMessage([this] { fillCombo(*cboHapusCustID, KolektifData::allCustomerIds()); });
}

// Returns the customer id and column 7 of each "BL" row. No name, an unknown person and a failed
// read all give an empty list, so the caller cannot tell them apart.
QList<QStringList> frmData::loadBatchWorkList()
{
    QList<QStringList> workList;
    withErrorLog([&] {
        const QString name = cboNamaPICbatch->currentText();
        if (name.isEmpty())
            return;
        const std::optional<QString> picId = KolektifData::findPicId(name);
        if (!picId)
            return;
        selectedPicId = *picId;
        for (const QStringList& row : KolektifData::customerRows(*picId, {QStringLiteral("BL")}))
            workList << QStringList{row.at(1), row.at(7)};
    });
    return workList;
}

// The new order is the one the list shows at this moment, so the list must hold the customers of
// this same person; that is not checked here. Failures reach the caller. The two variants below do
// the same with the status lists.
void frmData::renumberNoKolektif(qint16 picId)
{
    KolektifData::renumberCustomers(QString::number(picId), customerIdsOf(*ListView2));
}

void frmData::renumberNoKolektifBL(qint16 picId)
{
    KolektifData::renumberCustomers(QString::number(picId), customerIdsOf(*ListView1));
}

void frmData::renumberNoKolektifLBB(qint16 picId)
{
    KolektifData::renumberCustomers(QString::number(picId), customerIdsOf(*ListView4));
}

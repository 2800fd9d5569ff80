// The collective window's list and combo fillers and the renumbering of a person's customers.

#include "frmData.h"

#include "ComboLists.h"
#include "ErrorLog.h"
#include "KolektifCustomerList.h"
#include "KolektifData.h"
#include "KolektifMessages.h"
#include "SharedDatabase.h"
#include "TextNumbers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Appends to a combo's list; neither its text nor its change handlers are touched.
void fillCombo(QComboBox& combo, const QStringList& texts)
{
    const QSignalBlocker quiet(&combo);
    for (const QString& text : texts)
        appendListEntry(combo, text);
}

template <typename Body>
void withErrorLog(Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

template <typename Body>
void withConnectionMessage(Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        reportWithConnectionMessage(error);
    }
}

QStringList customerIdsOf(const QTreeWidget& list)
{
    QStringList ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids << list.topLevelItem(i)->text(1);
    return ids;
}

} // namespace

void frmData::fillListPIC()
{
    withErrorLog([this] { fillKolektifList(*ListView3, KolektifData::picRows()); });
}

void frmData::fillListBLandLBB()
{
    withErrorLog([this] {
        const std::optional<QString> picId = KolektifData::findPicId(cboNamaPICbatch->currentText());
        if (!picId)
            return;
        selectedPicId = *picId;
        ListView1->clear();
        fillKolektifList(*ListView1, KolektifData::customerRows(*picId, {QStringLiteral("BL")}));
        ListView4->clear();
        fillKolektifList(*ListView4, KolektifData::customerRows(*picId, {QStringLiteral("BB"), QStringLiteral("L")}));
    });
}

void frmData::fillListCustomerPIC(const QString& picName)
{
    withErrorLog([&] {
        ListView2->clear();
        const std::optional<QString> picId = KolektifData::findPicId(picName);
        if (!picId)
            return;
        selectedPicId = *picId;
        fillKolektifList(*ListView2, KolektifData::customerRows(*picId));
    });
}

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

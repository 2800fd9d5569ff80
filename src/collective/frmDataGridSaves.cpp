// Procedures of the first two tabs that no control calls: the saves that show their table in a
// data grid, the reset of the first person and the export of the persons.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifExport.h"
#include "collective/KolektifMessages.h"
#include "core/ResultRowsModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

void frmData::bindGrid(QTableView* grid, const ResultSet& rows)
{
    static_cast<ResultRowsModel*>(grid->model())->setRows(rows);
}

// The person's save of "Simpan" with DataGrid1 showing tblDataPIC, the new person included.
void frmData::saveDataPICGrid()
{
    try {
        if (picEntryIncomplete() || warnDuplicatePIC())
            return;
        KolektifData::insertPic(txtNamaPIC->text(), txtAlamatPIC->text());
        bindGrid(DataGrid1, KolektifData::picTable());
        txtNamaPIC->clear();
        txtAlamatPIC->clear();
        txtNamaPIC->setFocus();
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

// The customer's save of "Simpan  " with DataGrid2 showing tblDataCustomer, the new row included.
void frmData::saveDataCustomerGrid()
{
    try {
        if (!insertCustomerOfEntry())
            return;
        bindGrid(DataGrid2, KolektifData::customerTable());
        readyForNextCustomer();
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

void frmData::resetDataKolektifFirstPIC()
{
    try {
        if (!KolektifData::anyCustomer())
            return;
        const QList<QStringList> persons = KolektifData::picRows();
        if (persons.isEmpty())
            return;
        selectedPicId = persons.first().first();
        KolektifData::resetCustomersOfPic(selectedPicId);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void frmData::exportDataPIC()
{
    // A cancelled dialog writes nothing; a person list that cannot be read leaves the file as it was.
    if (const QString fileName = askExportFileName(); !fileName.isEmpty()) {
        std::optional<QList<QStringList>> persons;
        try {
            persons = KolektifData::picRows();
        } catch (const std::exception&) {
        }
        if (persons)
            saveExportAndTell(fileName, tabSeparatedExport({"idPIC", "Nama", "Alamat"}, *persons));
    }
    Label5->clear();
}

#include "KolektifData.h"

#include "SharedDatabase.h"

namespace KolektifData {

namespace {

const QString kCustomerTable = QStringLiteral("tblDataCustomer");
const QString kPanelCustomerTable = QStringLiteral("tblDataCustomerInq_temp");

// The fixed list of tables a statement may name.
const QString& tableName(BillTable table)
{
    return table == BillTable::Customer ? kCustomerTable : kPanelCustomerTable;
}

QList<QStringList> rowsOf(const ResultSet& result)
{
    QList<QStringList> rows;
    rows.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < result.columnNames().size(); ++c)
            row << result.cell(r, c).toString();
        rows << row;
    }
    return rows;
}

QStringList firstColumn(const ResultSet& result)
{
    QStringList texts;
    for (int r = 0; r < result.rowCount(); ++r)
        texts << result.cell(r, 0).toString();
    return texts;
}

void writeOne(const QString& sql, const QVariantList& values)
{
    openTerpaduDb();
    SharedTransaction transaction;
    executeStatement(sql, values);
    transaction.commit();
}

std::optional<QString> firstPicId(const QString& sql, const QString& value)
{
    openTerpaduDb();
    const ResultSet& result = openRecordset(sql, {value});
    if (result.rowCount() == 0)
        return std::nullopt;
    return result.cell(0, 0).toString();
}

QString customerSelect()
{
    return QStringLiteral("SELECT noKolektif, customerID, nama, blth, tagihan, denda, adminBank, totalTagihan, standMeter, "
                          "status, idPIC FROM tblDataCustomer ");
}

} // namespace

std::optional<QString> findPicId(const QString& name)
{
    return firstPicId(QStringLiteral("SELECT idPIC FROM tblDataPIC WHERE nama = ?"), name);
}

bool anyPic()
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT idPIC FROM tblDataPIC LIMIT 1")).rowCount() > 0;
}

ResultSet picTable()
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT * FROM tblDataPIC"));
}

QList<QStringList> picRows()
{
    openTerpaduDb();
    return rowsOf(openRecordset(QStringLiteral("SELECT idPIC, nama, alamat FROM tblDataPIC")));
}

QStringList picNames()
{
    openTerpaduDb();
    return firstColumn(openRecordset(QStringLiteral("SELECT nama FROM tblDataPIC")));
}

void insertPic(const QString& name, const QString& address)
{
    writeOne(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (NULL, ?, ?)"), {name, address});
}

void deletePic(const QString& picId)
{
    writeOne(QStringLiteral("DELETE FROM tblDataPIC WHERE idPIC = ?"), {picId});
}

QList<QStringList> customerRows(const QString& picId, const QStringList& statuses)
{
    openTerpaduDb();
    if (statuses.isEmpty())
        return rowsOf(openRecordset(customerSelect() + QStringLiteral("WHERE idPIC = ?"), {picId}));
    QVariantList values{picId};
    QStringList marks;
    for (const QString& status : statuses) {
        values << status;
        marks << QStringLiteral("?");
    }
    return rowsOf(openRecordset(customerSelect() + QStringLiteral("WHERE idPIC = ? AND status IN (") + marks.join(',') + ')', values));
}

QList<QStringList> searchCustomers(const QString& typedStart)
{
    openTerpaduDb();
    return rowsOf(openRecordset(customerSelect() + QStringLiteral("WHERE customerID LIKE ?"), {typedStart + QLatin1Char('%')}));
}

QStringList allCustomerIds()
{
    openTerpaduDb();
    return firstColumn(openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer")));
}

bool anyCustomer()
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer LIMIT 1")).rowCount() > 0;
}

ResultSet customerTable()
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT * FROM tblDataCustomer"));
}

bool customerExists(const QString& customerId)
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer WHERE customerID = ?"), {customerId}).rowCount() > 0;
}

void insertCustomer(const QString& picId, const QString& customerId)
{
    writeOne(QStringLiteral("INSERT INTO tblDataCustomer (noKolektif, customerID, nama, blth, tagihan, denda, adminBank, "
                            "totalTagihan, standMeter, status, idPIC) "
                            "SELECT CAST(COALESCE(MAX(CAST(noKolektif AS INTEGER)), 0) + 1 AS TEXT), ?, '', '', '0', '0', '0', '0', "
                            "'', 'BL', ? FROM tblDataCustomer WHERE idPIC = ?"),
        {customerId, picId, picId});
}

bool deleteCustomer(const QString& customerId)
{
    if (!customerExists(customerId))
        return false;
    writeOne(QStringLiteral("DELETE FROM tblDataCustomer WHERE customerID = ?"), {customerId});
    return true;
}

void deleteCustomersOfPic(const QString& picId)
{
    writeOne(QStringLiteral("DELETE FROM tblDataCustomer WHERE idPIC = ?"), {picId});
}

void resetCustomersOfPic(const QString& picId)
{
    writeOne(QStringLiteral("UPDATE tblDataCustomer SET blth = '', tagihan = '0', denda = '0', adminBank = '0', "
                            "totalTagihan = '0', standMeter = '', status = 'BL' WHERE idPIC = ?"),
        {picId});
}

void setCustomerStatus(const QString& customerId, const QString& status, BillTable table)
{
    if (table == BillTable::Customer)
        writeOne(QStringLiteral("UPDATE tblDataCustomer SET status = ? WHERE customerID = ?"), {status, customerId});
    else
        writeOne(QStringLiteral("UPDATE tblDataCustomerInq_temp SET status = ? WHERE customerID = ?"), {status, customerId});
}

void renumberCustomers(const QString& picId, const QStringList& customerIdsInOrder)
{
    openTerpaduDb();
    if (openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer WHERE idPIC = ?"), {picId}).rowCount() == 0)
        return;
    for (int i = 0; i < customerIdsInOrder.size(); ++i) {
        SharedTransaction transaction;
        executeStatement(QStringLiteral("UPDATE tblDataCustomer SET noKolektif = ? WHERE customerID = ? AND idPIC = ?"),
            {QString::number(i + 1), customerIdsInOrder.at(i), picId});
        transaction.commit();
    }
    closeSharedConnection();
}

void writeInquiredBill(BillTable table, const QString& customerId, const InquiredBill& bill)
{
    QStringList sets = {QStringLiteral("Nama = ?"), QStringLiteral("BLTH = ?"), QStringLiteral("Tagihan = ?")};
    QVariantList values = {bill.nama, bill.blth, bill.tagihan};
    if (bill.denda) {
        sets << QStringLiteral("denda = ?");
        values << *bill.denda;
    }
    sets << QStringLiteral("adminBank = ?") << QStringLiteral("TotalTagihan = ?");
    values << bill.adminBank << bill.totalTagihan;
    if (bill.standMeter) {
        sets << QStringLiteral("standMeter = ?");
        values << *bill.standMeter;
    }
    sets << QStringLiteral("status = ?");
    values << bill.status << customerId;
    writeOne(QStringLiteral("UPDATE ") + tableName(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                 + QStringLiteral(" WHERE customerID = ?"),
        values);
}

void insertPanelInquiryAnswer(const QString& traceNo, const QString& requestTime, const QString& customerId,
                              const QString& additionalData)
{
    writeOne(QStringLiteral("INSERT INTO tblAddDataTrx_temp VALUES (?, ?, ?, ?, ?)"),
        {traceNo, requestTime, customerId, QString(QStringLiteral("")), additionalData});
}

bool anyBillOfMonth(const QString& monthKey)
{
    openTerpaduDb();
    return openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer WHERE blth LIKE ? ESCAPE '\\'"),
               {QLatin1Char('%') + exactLikeText(monthKey) + QLatin1Char('%')})
               .rowCount()
        > 0;
}

void resetMonthly(const QString& monthKey)
{
    writeOne(QStringLiteral("UPDATE tblDataCustomer SET blth = '', tagihan = '0', denda = '0', adminBank = '0', "
                            "totalTagihan = '0', standMeter = '', status = 'BL' "
                            "WHERE blth LIKE ? ESCAPE '\\' OR status = 'BL' OR status = 'BB' OR status = 'L'"),
        {QLatin1Char('%') + exactLikeText(monthKey)});
}

} // namespace KolektifData

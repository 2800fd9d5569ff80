/*
 * Reads and writes the collective customers and their persons in charge in SQLite over the shared
 * connection. Readers turn a result set into plain texts through rowsOf or firstColumn, while
 * writers of a single statement go through writeOne, which opens, executes and commits. Cells are
 * read by position, so the order of a select list and the code that reads it must change together.
 * The keyed list and customerInLists build their conditions with the same listCondition, so both
 * agree on which rows a list shows.
 */
#include "gateway/KolektifData.h"

#include "core/SharedDatabase.h"

namespace KolektifData {

namespace {

const QString kCustomerTable = QStringLiteral("tblDataCustomer");
const QString kPanelCustomerTable = QStringLiteral("tblDataCustomerInq_temp");

// The fixed list of tables a statement may name.
const QString& tableName(BillTable table)
{
    // SQL cannot bind a table name as a parameter, so the name put into the statement comes from
    // these constants and not from a caller's text.
    return table == BillTable::Customer ? kCustomerTable : kPanelCustomerTable;
}

// A firstColumn above 0 leaves out leading columns, such as the rowid that keyedCustomerRows reads
// separately.
QList<QStringList> rowsOf(const ResultSet& result, int firstColumn = 0)
{
    QList<QStringList> rows;
    rows.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r) {
        QStringList row;
        for (int c = firstColumn; c < result.columnNames().size(); ++c)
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
    // Opening replaces the shared connection, so it must come before the transaction begins; for
    // the same reason this must not be called inside another open transaction. When the statement
    // throws, commit is not reached.
    openTerpaduDb();
    SharedTransaction transaction;
    executeStatement(sql, values);
    transaction.commit();
}

std::optional<QString> firstPicId(const QString& sql, const QString& value)
{
    openTerpaduDb();
    const ResultSet& result = openRecordset(sql, {value});
    // No row gives nullopt, which a caller can tell from a stored id that is empty. With several
    // matches the first row returned counts.
    if (result.rowCount() == 0)
        return std::nullopt;
    return result.cell(0, 0).toString();
}

// The same columns in the same order as kCustomerColumns, whose size customerInLists uses to find
// where the filter results begin. A column added to one must be added to the other.
const QString kCustomerColumnList = QStringLiteral(
    "noKolektif, customerID, nama, blth, tagihan, denda, adminBank, totalTagihan, standMeter, status, idPIC");

QString customerSelect()
{
    return QStringLiteral("SELECT ") + kCustomerColumnList + QStringLiteral(" FROM tblDataCustomer ");
}

// The condition of a person's list, its values appended to `values`.
QString listCondition(const CustomerListFilter& filter, QVariantList& values)
{
    values << filter.picId;
    // An empty status list means every status; "IN ()" would select nothing.
    if (filter.statuses.isEmpty())
        return QStringLiteral("(idPIC = ?)");
    QStringList marks;
    for (const QString& status : filter.statuses) {
        values << status;
        marks << QStringLiteral("?");
    }
    // Two statuses give "(idPIC = ? AND status IN (?,?))" with three values appended: the person,
    // then the statuses. The outer brackets let the condition stand as a value in a select list as
    // well as after WHERE.
    return QStringLiteral("(idPIC = ? AND status IN (") + marks.join(',') + QStringLiteral("))");
}

} // namespace

std::optional<QString> findPicId(const QString& name)
{
    return firstPicId(QStringLiteral("SELECT idPIC FROM tblDataPIC WHERE nama = ?"), name);
}

bool anyPic()
{
    openTerpaduDb();
    // One row is enough to answer the question, so the table is not read through.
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
    return keyedCustomerRows(picId, statuses).rows;
}

KeyedRows keyedCustomerRows(const QString& picId, const QStringList& statuses)
{
    openTerpaduDb();
    QVariantList values;
    const QString where = listCondition({picId, statuses}, values);
    // Column 0 is the rowid, which becomes the key, and the text rows start at column 1. The
    // ascending order is what the binary search of the keyed list relies on.
    const ResultSet& result = openRecordset(QStringLiteral("SELECT rowid, ") + kCustomerColumnList
        + QStringLiteral(" FROM tblDataCustomer WHERE ") + where + QStringLiteral(" ORDER BY rowid"), values);
    KeyedRows keyed;
    keyed.keys.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r)
        keyed.keys << result.cell(r, 0).toLongLong();
    keyed.rows = rowsOf(result, 1);
    return keyed;
}

QList<CustomerInLists> customerInLists(const QString& customerId, const QList<CustomerListFilter>& filters)
{
    openTerpaduDb();
    QVariantList values;
    QString sql = QStringLiteral("SELECT rowid, ") + kCustomerColumnList;
    // Each filter becomes one more result column holding 1 or 0. A comparison with a NULL status
    // or idPIC yields NULL, which coalesce turns into 0, "not in the list".
    for (const CustomerListFilter& filter : filters)
        sql += QStringLiteral(", coalesce(") + listCondition(filter, values) + QStringLiteral(", 0)");
    // Values are bound in the order of the question marks: those of the filters stand in the
    // select list, so the customer id of the WHERE clause comes last.
    values << customerId;
    const ResultSet& result
        = openRecordset(sql + QStringLiteral(" FROM tblDataCustomer WHERE customerID = ? ORDER BY rowid"), values);
    const int columns = int(kCustomerColumns.size());
    QList<CustomerInLists> found;
    for (int r = 0; r < result.rowCount(); ++r) {
        CustomerInLists row;
        row.key = result.cell(r, 0).toLongLong();
        for (int c = 1; c <= columns; ++c)
            row.row << result.cell(r, c).toString();
        // With the rowid at 0 and the eleven customer columns at 1 to 11, the first filter's
        // result stands at column 12.
        for (int f = 0; f < filters.size(); ++f)
            row.inList << (result.cell(r, 1 + columns + f).toLongLong() != 0);
        found << row;
    }
    return found;
}

QList<QStringList> searchCustomers(const QString& typedStart)
{
    openTerpaduDb();
    return rowsOf(openRecordset(customerSelect() + QStringLiteral("WHERE customerID LIKE ?"), {typedStart + QLatin1Char('%')}));
}

QStringList allCustomerIds()
{
    openTerpaduDb();
    // In the order written: the customer id index would otherwise hand them over sorted.
    return firstColumn(openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer ORDER BY rowid")));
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
    // MAX without GROUP BY returns one row even when the person has no customers; it is then NULL,
    // and COALESCE makes the new number 1. The cast to INTEGER matters because the numbers are
    // stored as text: with "9" and "10" the text maximum would be "9", while the number maximum
    // gives 11.
    writeOne(QStringLiteral("INSERT INTO tblDataCustomer (noKolektif, customerID, nama, blth, tagihan, denda, adminBank, "
                            "totalTagihan, standMeter, status, idPIC) "
                            "SELECT CAST(COALESCE(MAX(CAST(noKolektif AS INTEGER)), 0) + 1 AS TEXT), ?, '', '', '0', '0', '0', '0', "
                            "'', 'BL', ? FROM tblDataCustomer WHERE idPIC = ?"),
        {customerId, picId, picId});
}

bool deleteCustomer(const QString& customerId)
{
    // writeOne does not report how many rows it changed, so whether the customer exists is asked
    // beforehand.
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
    // A person without customers ends here, before any update and with the connection left open.
    if (openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer WHERE idPIC = ?"), {picId}).rowCount() == 0)
        return;
    for (int i = 0; i < customerIdsInOrder.size(); ++i) {
        SharedTransaction transaction;
        // The ids C, A, B receive "1", "2" and "3". The person's id in the condition protects a
        // row with the same customer id under someone else.
        executeStatement(QStringLiteral("UPDATE tblDataCustomer SET noKolektif = ? WHERE customerID = ? AND idPIC = ?"),
            {QString::number(i + 1), customerIdsInOrder.at(i), picId});
        transaction.commit();
    }
    // The connection is closed after the last update, so code that follows must open the database
    // again, as the routines here do.
    closeSharedConnection();
}

void writeInquiredBill(BillTable table, const QString& customerId, const InquiredBill& bill)
{
    // Column texts and values grow in step, so each optional part must add to both lists. When
    // denda is unset, its column is missing from the statement and the row keeps the old amount;
    // the customer id is appended last for the WHERE clause.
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
    // Without a column list the five values go in by position, so the table must have exactly five
    // columns in this order.
    writeOne(QStringLiteral("INSERT INTO tblAddDataTrx_temp VALUES (?, ?, ?, ?, ?)"),
        {traceNo, requestTime, customerId, QString(QStringLiteral("")), additionalData});
}

bool anyBillOfMonth(const QString& monthKey)
{
    openTerpaduDb();
    // The key may stand anywhere in blth: "A,B" matches both A and B here, whereas the pattern of
    // resetMonthly matches B alone.
    return openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomer WHERE blth LIKE ? ESCAPE '\\'"),
               {QLatin1Char('%') + exactLikeText(monthKey) + QLatin1Char('%')})
               .rowCount()
        > 0;
}

void resetMonthly(const QString& monthKey)
{
    // The conditions are joined by OR, so a row with status BL, BB or L is reset whatever its
    // month; a row with another status is reset when its blth ends with the key.
    writeOne(QStringLiteral("UPDATE tblDataCustomer SET blth = '', tagihan = '0', denda = '0', adminBank = '0', "
                            "totalTagihan = '0', standMeter = '', status = 'BL' "
                            "WHERE blth LIKE ? ESCAPE '\\' OR status = 'BL' OR status = 'BB' OR status = 'L'"),
        {QLatin1Char('%') + exactLikeText(monthKey)});
}

} // namespace KolektifData

/*
 * Reads and writes the collective customer list through the shared database routines. Row reads go
 * from a SELECT through rowsOf into plain string lists, so callers hold copies and no open result.
 * Writes go through writeOne, one transaction for each statement. Where two tables are cleared,
 * the answers go first, so a failure in between leaves customers without answers and not answers
 * without their customer.
 */
#include "mainpayment/PanelCustomerTable.h"

#include "core/SharedDatabase.h"

namespace PanelCustomerTable {

namespace {

// An error raised by the statement leaves before the commit is reached.
void writeOne(const QString& sql, const QVariantList& values = {})
{
    openTerpaduDb();
    SharedTransaction transaction;
    executeStatement(sql, values);
    transaction.commit();
}

// rowsOf keeps this column order and drops the names, so position is the only key: 0 is
// noKolektif, 1 customerID, 7 totalTagihan, 10 idPIC.
const QString kColumns = QStringLiteral(
    "SELECT noKolektif, customerID, nama, blth, tagihan, denda, adminBank, totalTagihan, standMeter, status, idPIC "
    "FROM tblDataCustomerInq_temp");

QList<QStringList> rowsOf(const ResultSet& result)
{
    QList<QStringList> all;
    all.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < result.columnNames().size(); ++c)
            row << result.cell(r, c).toString();
        all << row;
    }
    return all;
}

} // namespace

QList<QStringList> rows()
{
    openTerpaduDb();
    return rowsOf(openRecordset(kColumns));
}

std::optional<QStringList> row(const QString& customerId)
{
    openTerpaduDb();
    const QList<QStringList> found
        = rowsOf(openRecordset(kColumns + QStringLiteral(" WHERE customerID = ? LIMIT 1"), {customerId}));
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

bool contains(const QString& customerId)
{
    openTerpaduDb();
    return !openRecordset(QStringLiteral("SELECT customerID FROM tblDataCustomerInq_temp WHERE customerID = ? LIMIT 1"),
                          {customerId})
                .isEof();
}

// The numbers are stored as text, so they are cast before MAX: "9" and "10" give 11, where a text
// comparison would pick "9". MAX without GROUP BY yields one row even from an empty table, so the
// first insert still happens. The statement itself does not look for an existing row with the id;
// contains can tell that beforehand.
void append(const QString& customerId)
{
    writeOne(QStringLiteral("INSERT INTO tblDataCustomerInq_temp (noKolektif, customerID, nama, blth, tagihan, denda, "
                            "adminBank, totalTagihan, standMeter, status, idPIC) "
                            "SELECT CAST(COALESCE(MAX(CAST(noKolektif AS INTEGER)), 0) + 1 AS TEXT), ?, '', '', '0', '0', "
                            "'0', '0', '', 'BL', '0' FROM tblDataCustomerInq_temp"),
             {customerId});
}

std::optional<QString> remove(const QString& customerId)
{
    // Runs before the customer is looked up, so leftover answers go even when the customer has no
    // row.
    writeOne(QStringLiteral("DELETE FROM tblAddDataTrx_temp WHERE customer_ID = ?"), {customerId});
    openTerpaduDb();
    ResultSet& row = openRecordset(
        QStringLiteral("SELECT totalTagihan FROM tblDataCustomerInq_temp WHERE customerID = ? LIMIT 1"), {customerId});
    if (row.isEof())
        return std::nullopt;
    // Has to be read before the delete, which takes the amount with the row.
    const QString total = row.text(QStringLiteral("totalTagihan"));
    writeOne(QStringLiteral("DELETE FROM tblDataCustomerInq_temp WHERE customerID = ?"), {customerId});
    return total;
}

void removeAll()
{
    writeOne(QStringLiteral("DELETE FROM tblAddDataTrx_temp"));
    writeOne(QStringLiteral("DELETE FROM tblDataCustomerInq_temp"));
}

} // namespace PanelCustomerTable

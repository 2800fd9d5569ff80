#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The bill panel's collective work list in KavraTerpadu.db: the customers (tblDataCustomerInq_temp,
// the eleven columns of a collective customer row) and their inquiry answers (tblAddDataTrx_temp).
// Every routine opens the file first; a customer id is compared exactly; each write is its own
// committed transaction. Failures rise to the caller.
namespace PanelCustomerTable {

// Every customer row, in the order the database returns them.
QList<QStringList> rows();
bool contains(const QString& customerId);
// The customer's row, none when no row has the id.
std::optional<QStringList> row(const QString& customerId);
// A new row "BL" with empty texts, "0" amounts and idPIC "0", numbered one past the largest number
// of the whole table (1 for the first), worked out in the insert itself.
void append(const QString& customerId);
// Deletes the customer's answers, then the customer; the deleted row's totalTagihan, none when no
// row had the id.
std::optional<QString> remove(const QString& customerId);
// Empties both tables.
void removeAll();

} // namespace PanelCustomerTable

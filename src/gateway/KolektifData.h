#pragma once

#include "core/ResultSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The tables of DB\KavraTerpadu.db that the collective window keeps: persons in charge
// (tblDataPIC), their customers (tblDataCustomer) and the main window panel's work tables. Every
// routine opens the file first (openTerpaduDb, which replaces the shared connection), binds every
// value and returns plain rows; writers commit one transaction each. Failures rise to the caller.
//
// A person is named by a text that comes from a stored row (a combo of stored names): it is
// compared exactly, never as a pattern, so "%" and "_" are plain characters and two names that
// differ only in letter case are two persons.
namespace KolektifData {

// The eleven columns of a customer row, in table order.
inline const QStringList kCustomerColumns = {"noKolektif", "customerID", "nama", "blth", "tagihan", "denda",
                                             "adminBank", "totalTagihan", "standMeter", "status", "idPIC"};

// The tables the batch runs write a bill into.
enum class BillTable { Customer, PanelCustomer };

// --- persons in charge ---
std::optional<QString> findPicId(const QString& name); // the first person of that name
bool anyPic();
QList<QStringList> picRows(); // idPIC, nama, alamat
QStringList picNames();
// Every row and column of tblDataPIC, as a grid shows it.
ResultSet picTable();
void insertPic(const QString& name, const QString& address);
void deletePic(const QString& picId); // the one row of that idPIC

// --- customers ---
// A person's rows (all, or those with one of the statuses), in the order they were stored.
QList<QStringList> customerRows(const QString& picId, const QStringList& statuses = {});
// The same rows with each row's key (its rowid), keys ascending.
struct KeyedRows
{
    QList<qint64> keys;
    QList<QStringList> rows;
};
KeyedRows keyedCustomerRows(const QString& picId, const QStringList& statuses = {});
// Which rows a list of a person (and statuses) shows: what keyedCustomerRows selects.
struct CustomerListFilter
{
    QString picId;
    QStringList statuses;
};
// The rows whose customerID is exactly the id, keys ascending, each with whether each filter
// selects it (in the filters' order).
struct CustomerInLists
{
    qint64 key = 0;
    QStringList row;
    QList<bool> inList;
};
QList<CustomerInLists> customerInLists(const QString& customerId, const QList<CustomerListFilter>& filters);
// Rows whose customerID starts with the typed text (a search: the text stays a LIKE pattern).
QList<QStringList> searchCustomers(const QString& typedStart);
QStringList allCustomerIds();
bool anyCustomer();
// Every row and column of tblDataCustomer, as a grid shows it.
ResultSet customerTable();
bool customerExists(const QString& customerId);
// noKolektif: the person's largest number plus one (1 for the first), counted as numbers.
void insertCustomer(const QString& picId, const QString& customerId);
bool deleteCustomer(const QString& customerId); // false when no row has it exactly
void deleteCustomersOfPic(const QString& picId);
// Empty blth and standMeter, "0" amounts, status "BL"; noKolektif, customerID, nama and idPIC stay.
void resetCustomersOfPic(const QString& picId);
void setCustomerStatus(const QString& customerId, const QString& status, BillTable table = BillTable::Customer);
// noKolektif 1..n in the order of the ids given (the order a list shows them, each as stored), each
// in its own transaction; rows of other persons and ids not given keep their numbers.
void renumberCustomers(const QString& picId, const QStringList& customerIdsInOrder);

// The bill of the last inquiry written into a customer's row. A value left unset is not written.
struct InquiredBill
{
    QString nama;
    QString blth;
    QString tagihan;
    std::optional<QString> denda;
    QString adminBank;
    QString totalTagihan;
    std::optional<QString> standMeter;
    QString status;
};
void writeInquiredBill(BillTable table, const QString& customerId, const InquiredBill& bill);
// One row of the panel's inquiry answers (tblAddDataTrx_temp).
void insertPanelInquiryAnswer(const QString& traceNo, const QString& requestTime, const QString& customerId,
                              const QString& additionalData);

// --- monthly reset ---
bool anyBillOfMonth(const QString& monthKey); // a blth containing the key
// Every customer row whose blth ends with the key or whose status is BL, BB or L takes the reset values.
void resetMonthly(const QString& monthKey);

} // namespace KolektifData

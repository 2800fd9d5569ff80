#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct TransactionRow;
class TransactionRowBlock;

class ResultSet;

// What the transaction list frame asks for: the three filter texts (display names of the type,
// product and detail type lists) and the day range of the two date pickers.
struct TransactionFilter
{
    QString type;    // a TypeTrx of the catalogue, or "Semua Trx" for every type
    QString product; // detailProduct of the type's product table
    QString detail;  // detailType of the product
    QDate from;
    QDate to;
    bool operator==(const TransactionFilter&) const = default;
};

// The rows of tblTransactionLog for the transaction list; each routine leaves them as the shared
// current result set and returns it. The window binds them to its list. After the table's columns
// each row carries its identity, LogRowID (the rowid).

// Today's rows, narrowed by the three texts ("Kredit Tanpa Agunan" is looked for as "KTA").
// An empty type with a product and no detail has no query: a failure.
const ResultSet& todayTransactionRows(const TransactionFilter& filter);
// The rows from `from` to the whole day of `to`, narrowed by the filter; sets
// GatewayExchange.productCode to the code the filter resolves to. A filter combination without a
// query (an empty type, or a detail type without a product) is a failure.
const ResultSet& searchTransactions(const TransactionFilter& filter);
// The rows of `day` whose customer id starts with the trimmed typed text (a LIKE pattern: the
// operator's "%" and "_" are wildcards).
const ResultSet& searchTransactionsByCustomerId(const QString& typedText, const QDate& day);

// The same three lists as rows kept in one block, for a list that is a model; the shared result set is left
// as it was.
TransactionRowBlock todayTransactionList(const TransactionFilter& filter);
TransactionRowBlock searchTransactionList(const TransactionFilter& filter);
TransactionRowBlock customerTransactionList(const QString& typedText, const QDate& day);
// The row of identity rowId as that list query gives it, when the query lists it (a row that does
// not match the filter or lies outside its days: nothing). A list changes by this row after a sale.
std::optional<TransactionRow> todayTransactionRow(const TransactionFilter& filter, qint64 rowId);
std::optional<TransactionRow> searchedTransactionRow(const TransactionFilter& filter, qint64 rowId);
// The highest identity in the log (0: none): a row written since a list was filled has a higher one.
qint64 lastTransactionRowId();

// The day range of the list's queries: the first day, and the last day followed by "%" so that
// every time of that day lies inside it.
QString rangeStart(const QDate& day);
QString rangeEnd(const QDate& day);

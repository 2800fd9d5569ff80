#pragma once

#include <QDate>
#include <QString>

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

// The day range of the list's queries: the first day, and the last day followed by "%" so that
// every time of that day lies inside it.
QString rangeStart(const QDate& day);
QString rangeEnd(const QDate& day);

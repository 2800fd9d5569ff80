#pragma once

#include <QString>

class ResultSet;
class QTreeWidget;

// The main window's transaction list ListView1: one line per tblTransactionLog row, 15 columns.

// Today's rows, narrowed by the three texts (in and out: "Kredit Tanpa Agunan" becomes "KTA").
// An empty type with a product and no detail makes no query and fails after emptying the list.
void showTodayTransactions(QString& type, QString& product, QString& detail);
// The rows from DTPicker1 to DTPicker2 (whole last day), narrowed by the filter; sets
// GatewayExchange.productCode to the code the filter resolves to and empties the three texts.
// True when a row was found. A filter combination without a query fails, changing neither the
// texts nor the list.
bool searchTransactions(QString& type, QString& product, QString& detail);
// The rows of DTPicker1's day whose customer id starts with the trimmed text of txtCariIDPel.
void searchTransactionsByCustomerId();

// Empties the list and fills one line per row of the result, as every list routine does.
void fillTransactionList(QTreeWidget& list, const ResultSet& rows);
// "yyyy-mm-dd hh:mm:ss" as the list shows it: "mmm/dd/yyyy hh:mm:ss", English month abbreviations.
QString listDateText(const QString& stored);

#pragma once

#include "platform/SaveFileDialog.h"
#include "platform/OutputFile.h"
#include "core/TransactionList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ResultSet;

// "Export" of the transaction list frame: the logged transactions of the frame's filters and day
// range as tab-separated Windows-1252 text, CR LF after every line, offered as ".xls" or ".txt".

inline const QString ExportFilterMessage = QStringLiteral("tentukan pilihan data Export to Excel yg sesuai");

// The product code of the display names in the catalogue: the product's code, then its detail
// type's code; each found row replaces GatewayExchange.productCode, none leaves it as it was.
void lookUpExportProductCode(const QString& product, const QString& detail);

// The rows to export, left as the shared current result set; nullptr for a filter combination
// that selects nothing (an empty type, or a detail type without a product): the caller shows
// ExportFilterMessage. Looks the product code up in the catalogue first (for every filter), which
// may change GatewayExchange.productCode. A result without rows is a failure ("No rows to export").
const ResultSet* exportRows(const TransactionFilter& filter);

// The header names of the transaction list's export: one per column of the log, in its order.
const QStringList& transactionExportHeaders();
// The twelve names the settlement report's export has always carried over its fifteen columns
// (spreadsheets that read those files expect them as they are).
const QStringList& settlementExportHeaders();

// The whole file: the header line (the names joined by tabs, a tab after each name while the rows
// have further columns), then one line per row with every column's value followed by three
// blanks, tab-separated.
QByteArray exportFileBytes(const ResultSet& rows, const QStringList& headerNames = transactionExportHeaders());

// Creates or replaces the file with the bytes, whole or not at all; a file that is not written (one
// of the program's own, no regular file, a path that cannot take it) is a KavraError whose
// description is what every exporting window tells (exportNotWrittenMessage). `programFiles`: the
// program's files the exporting window names (isProgramOwnFile).
void writeExportFile(const QString& path, const QByteArray& bytes, const ProgramFiles& programFiles);

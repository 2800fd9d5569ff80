#pragma once

#include "ListRowTexts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class QTreeWidget;
class ResultSet;

// The transaction list ListView1 as the main window shows it: one line per tblTransactionLog row,
// 15 columns in a fixed order that every filler writes and every reprint reads.
namespace ListColumn {
inline constexpr int LogId = 0;
inline constexpr int Date = 1;       // "mmm/dd/yyyy hh:mm:ss"
inline constexpr int Type = 2;
inline constexpr int ProductId = 3;
inline constexpr int Amount = 4;     // "##,##0"
inline constexpr int Destination = 5;
inline constexpr int ReceiptNo = 6;
inline constexpr int VoucherSn = 7;
inline constexpr int ReferenceNo = 8;
inline constexpr int CustomerId = 9;
inline constexpr int Status = 10;
inline constexpr int StaffId = 11;
inline constexpr int TerminalId = 12;
inline constexpr int DepositBefore = 13; // "##,##0"
inline constexpr int DepositAfter = 14;  // "##,##0"
inline constexpr int Count = 15;
} // namespace ListColumn

// The 15 column headers, in the list's order.
QStringList transactionListHeaders();

// Empties the list and fills one line per row of the result.
void fillTransactionList(QTreeWidget& list, const ResultSet& rows);

// Every column as wide as its header, and the date column as the list's longest date.
void fitListColumns(QTreeWidget& list, int dateColumn);

// Where a list column takes its text: a column of the result, shown as stored, as the list's date
// ("mmm/dd/yyyy hh:mm:ss") or as an amount ("##,##0").
struct ListCellSource
{
    enum class Format { Plain, Date, Amount };
    const char* column;
    Format format;
};
// Empties the list and fills one line per row of the result, with the columns given.
void fillListLines(QTreeWidget& list, const ResultSet& rows, const QList<ListCellSource>& columns);
// The twelve columns of the day lists of the transaction report and the legacy reprint window:
// the log's columns without No_Struk, StaffID and TerminalID.
const QList<ListCellSource>& twelveLogColumns();

// The 15 texts of the selected line (the current one when none is marked selected); empty when no
// line is selected.
ListRowTexts selectedRowTexts(const QTreeWidget& list);
// The identity (rowid) of the tblTransactionLog row of that same line; 0 when there is none.
qint64 selectedRowIdentity(const QTreeWidget& list);

// "yyyy-mm-dd hh:mm:ss" as the list shows it: "mmm/dd/yyyy hh:mm:ss", English month abbreviations.
QString listDateText(const QString& stored);
// The list's date text read back through the same month table, whatever the machine's locale;
// nothing when the text is no such date.
std::optional<QDateTime> storedDateOfListText(const QString& shown);

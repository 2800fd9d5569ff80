#pragma once

#include <QString>
#include <QStringList>

class QTreeView;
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

// Every column as wide as its header, and the date column as the list's longest date.
void fitListColumns(QTreeView& list, int dateColumn);

// Where a list column takes its text: a column of the result, shown as stored, as the list's date
// ("mmm/dd/yyyy hh:mm:ss"), as an amount ("##,##0") or as the balance after a transaction (an
// amount, empty while no answer reported it).
struct ListCellSource
{
    enum class Format { Plain, Date, Amount, DepositAfter };
    const char* column;
    Format format;
};
// Empties the list and fills one line per row of the result, with the columns given.
void fillListLines(QTreeWidget& list, const ResultSet& rows, const QList<ListCellSource>& columns);
// The twelve columns of the day lists of the transaction report and the legacy reprint window:
// the log's columns without No_Struk, StaffID and TerminalID.
const QList<ListCellSource>& twelveLogColumns();

// "yyyy-mm-dd hh:mm:ss" as the list shows it: "mmm/dd/yyyy hh:mm:ss", English month abbreviations.
QString listDateText(const QString& stored);

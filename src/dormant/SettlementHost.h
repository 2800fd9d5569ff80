#pragma once

#include "core/TransactionList.h"
#include "platform/OutputFile.h"

#include <QStringList>

#include <functional>

class ResultSet;

// What the transaction report window does in the main window, given to the report window when it is
// made by the window that opens it; a part not given does nothing. The day range is always the main
// window's own: of a filter only the three texts count.
struct SettlementHost
{
    // Lists the rows of the main window's range and these texts in its list; returns them.
    std::function<const ResultSet*(const TransactionFilter& texts)> searchInMainWindow;
    // Shows the totals of the type ("Semua Trx", "Topup", "Payment") in the main window's total
    // labels, recounting tblTotalTrx over its range first when asked.
    std::function<void(const TransactionFilter& texts, bool recount)> showTotalsInMainWindow;
    // The main window's list shows all of today's rows.
    std::function<void()> listTodayInMainWindow;
    // The program's files that no export of the window may replace beyond those the check knows
    // by their folders (isProgramOwnFile).
    std::function<ProgramFiles()> programFiles;
};

/*
 * Holds the main window's shared receipt switches, footer and stored row, and hands them to free
 * functions that fill or empty them.
 */
#include "MainWindowReceipts.h"

#include "Settings.h"
#include "SharedRecords.h"

void MainWindowReceipts::readStrukOptions()
{
    readStrukSettings(strukOptions);
}

void MainWindowReceipts::clearStoredReceiptRow()
{
    ::clearStoredReceiptRow(storedRow, footer);
}

MainWindowReceipts& MainWindowReceipts::instance()
{
    return SharedRecords::instanceOf<MainWindowReceipts>();
}

void MainWindowReceipts::reset()
{
    instance() = MainWindowReceipts{};
}

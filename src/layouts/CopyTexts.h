#pragma once

#include <QDateTime>
#include <QString>

class LayoutSteps;

// Texts that the copy layouts of the stored receipt texts share.

// Entry `index` of the shared message lines (GatewayMessageLines). An index outside 0 to 25 is a
// subscript error (KavraError 9), so the statement that reads it is skipped.
const QString& storedMessageLine(int index);

// Entry 0 from the 1-based character `start` to its end ("" when it is shorter).
QString storedMessageHeader(int start);

// A cut line: `before` hyphens, "potong disini", `after` hyphens.
QString cutLine(int before, int after);

// The copy's print time: "Tanggal Cetak : " and the clock's present time as "dd-mm-yy hh:mm:ss".
QString printTimeLine();

// A stored Tanggal_Transaksi ("yyyy-mm-dd hh:mm:ss"); any other text is a type mismatch.
QDateTime storedMoment(const QString& text);

// The registry terminal id (TerminalID\TID), "" when missing.
QString registryTerminalId();

// The trace-line fields from the current row of the shared result set, each on its own: the date
// "dd-mmm-yy" (at most 10 characters), the time "hh:mm:ss" and the registry terminal id into the
// main window's footer, the log id into `traceNumber`. A column that cannot be read leaves its
// field as it was.
void readTraceFieldsOfCurrentRow(LayoutSteps& run, QString& traceNumber);

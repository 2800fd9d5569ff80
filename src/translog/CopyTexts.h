#pragma once

#include <QString>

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

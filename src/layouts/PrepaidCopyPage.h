#pragma once

#include <QString>

// The prepaid electricity token copy on the page printer: a stub at the left and the receipt in
// two columns beside it, both titles led by `copyMark`, the trace number read from `traceSource`
// (a reprint passes the row's LogID), on the page where the driver has painted the logo; ends the
// document.
void printPrepaidReceiptCopyPage(const QString& copyMark, const QString& traceSource);

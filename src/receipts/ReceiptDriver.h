#pragma once

#include <QString>

#include <functional>

// The frame of a receipt driver (a window procedure without arguments that reads the switches,
// walks its decision table, draws a logo, calls one layout and runs its end actions):
//
//   void frmData::printStrukPesanKolektif()
//   {
//       runReceiptDriver(QStringLiteral("printStrukPesanKolektif"), [&] {
//           BusyPointer::Guard busy;                        // the hourglass while it prints
//           records.readStrukOptions();                     // may throw: no receipt
//           const MessageLineSplit split = splitMessageLines(text, MessageFamily::TelWomOto);
//           ...
//           const BillReceiptChoice choice = chooseBillReceipt(records.strukOptions, BillReceiptFamily::Message);
//           if (choice.formatNotFound) { showFormatNotFound(); return; }   // no end actions
//           if (choice.lineWide) printStrukPesanKolektifLpt();            // a layout
//           ...
//           saveTraceNumber();                                            // end actions
//       });
//   }
//
// A failure inside the body is the driver's failure: no receipt, the rest of the body (its end
// actions) skipped, the failure logged and the operator told that the receipt was not printed and
// why (reportReceiptNotPrinted: a [struk] switch names its key and value); it never reaches the
// caller, so the sale or payment stays as it is. When the body ran through but the printer or the
// port failed during it, the same is told (ReceiptPrintCheck). Returns true when the body ran
// through and no device failed.
bool runReceiptDriver(const QString& source, const std::function<void()>& body);

#pragma once

#include "mainpayment/BillPanel.h"

#include <functional>

// The receipt drivers a paid bill of the main window's bill panel runs, one per product family.
// Each reads the switches ([struk] of Setting.ini) into the main window's records, chooses its
// layouts (chooseBillReceipt), draws the logo of a page and prints; then its closing steps: the
// top-up frame's PIN box emptied (ReprintWindowLinks::clearPinRequest), the legacy postpaid
// receipt record reset and the trace number stored. A choice without a layout says "Format cetak
// Struk tidak ditemukan" and skips the closing steps. A failure of the driver (a switch that is no
// Boolean, a message beyond the line table, a missing logo) writes the error log, tells the
// operator and skips the rest; a printer or port that failed is told as "not printed". The payment
// itself is never touched.
//
// Before a driver runs, the payment has left the answer's Message and BankName in
// MainReceiptRecords::window().messageReceipt, its TraceNo in the window's footer and its SerialNo
// in MainReceiptRecords::printState(); the bill and the exchange describe the paid bill.

// Postpaid electricity ("PLN"). `clearPlnBillArrays` empties the bill after the call's last layout
// when a line-printer layout printed (under menurun the wide line printer prints before the page).
void printPostpaidReceipt(const std::function<void()>& clearPlnBillArrays);
// The receipts of the gateway's message lines: "TEL", "WOM", "OTO"; "PGN", "DEV"; "NPLN"; "SUF"; "ADR".
void printTelWomOtoReceipt();
void printPgnReceipt();
void printNplnReceipt();
void printSufReceipt();
void printAdrReceipt();

// The bill panel's receipt seam (BillPanelHost::printReceipt): keeps the answer's SerialNo of
// `panel` for the postpaid layouts and runs the product's driver. The main window installs it:
//   host.printReceipt = [this](BillReceipt receipt) { printBillReceipt(receipt, *billPanel); };
void printBillReceipt(BillReceipt receipt, BillPanel& panel);

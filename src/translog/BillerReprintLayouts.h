#pragma once

// The copy layouts of the message-line billers (TEL/WOM/OTO, PGN/DEV, NPLN), the multi-billers
// (SUF, ADR) and the prepaid electricity tokens, as the reprint drivers call them. Each reads what
// the driver left in the shared records (MessageReceipt, ReceiptFooter, PrepaidTokenRecord,
// GatewayMessageLines) and prints one copy with the reprinted row's log id (StoredReceiptRow) as its
// trace source; each handles its own failures.
namespace BillerReprintLayouts {

void printTelWomOtoReceiptCopyLptWide();
void printTelWomOtoReceiptCopyLptNarrow();
void printTelWomOtoReceiptCopyPageSide();
void printTelWomOtoReceiptCopyPageStacked();
void printPgnReceiptCopyLptWide();
void printPgnReceiptCopyLptNarrow();
void printPgnReceiptCopyPageSide();
void printPgnReceiptCopyPageStacked();
void printNplnReceiptCopyLptWide();
void printNplnReceiptCopyLptNarrow();
void printNplnReceiptCopyPageSide();
void printNplnReceiptCopyPageStacked();

// The multi-billers print one line-printer copy on either printer.
void printSufReceiptCopyLpt();
void printSufReceiptCopyPageTwoCopies();
void printSufReceiptCopyPageTwoCopies2();
void printAdrReceiptCopyLpt();
void printAdrReceiptCopyPageTwoCopies();
void printAdrReceiptCopyPageTwoCopies2();

void printPrepaidReceiptCopyPage();
void printPrepaidReceiptCopyLptWide();
void printPrepaidReceiptCopyLptNarrow();

} // namespace BillerReprintLayouts

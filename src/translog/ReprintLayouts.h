#pragma once

#include <functional>

// The copy layouts that the reprint drivers call. Each reads what the driver left in the shared
// records (StoredReceiptRow, ReceiptFooter, MessageReceipt, PrepaidTokenRecord, GatewayExchange and
// the shared result set) and prints one copy; each handles its own failures. The layouts install
// themselves at start-up; the drivers tell the operator when the one they need is missing.
struct ReprintLayouts
{
    using Layout = std::function<void()>;

    // Postpaid electricity
    Layout printPostpaidReceiptCopyLptWide;
    Layout printPostpaidReceiptCopyLptNarrow;
    Layout printPostpaidReceiptCopyPageSide;
    Layout printPostpaidReceiptCopyPageSide2;
    Layout printPostpaidReceiptCopyPageStacked;
    Layout printPostpaidReceiptCopyPageStacked2;

    // Prepaid electricity
    Layout printPrepaidReceiptCopyPage;
    Layout printPrepaidReceiptCopyLptWide;
    Layout printPrepaidReceiptCopyLptNarrow;

    // Message-line billers
    Layout printTelWomOtoReceiptCopyLptWide;
    Layout printTelWomOtoReceiptCopyLptNarrow;
    Layout printTelWomOtoReceiptCopyPageSide;
    Layout printTelWomOtoReceiptCopyPageStacked;
    Layout printPgnReceiptCopyLptWide;
    Layout printPgnReceiptCopyLptNarrow;
    Layout printPgnReceiptCopyPageSide;
    Layout printPgnReceiptCopyPageStacked;
    Layout printNplnReceiptCopyLptWide;
    Layout printNplnReceiptCopyLptNarrow;
    Layout printNplnReceiptCopyPageSide;
    Layout printNplnReceiptCopyPageStacked;

    // Multi-biller and card bills
    Layout printSufReceiptCopyLpt;
    Layout printSufReceiptCopyPageTwoCopies;
    Layout printSufReceiptCopyPageTwoCopies2;
    Layout printAdrReceiptCopyLpt;
    Layout printAdrReceiptCopyPageTwoCopies;
    Layout printAdrReceiptCopyPageTwoCopies2;
    Layout printCardBillReceiptCopyPage;

    static ReprintLayouts& instance();
};

/*
 * Checks what a message receipt's footer keeps after printing, and how split message lines are
 * taken into the receipt, with a line count per message family.
 */
#include "receipts/MessageReceipt.h"
#include "receipts/ReceiptFooter.h"

#include <gtest/gtest.h>

TEST(ReceiptFooterAndMessageReceipt, WhatTheMessagePrintsEmptyAfterwards)
{
    ReceiptFooter footer{"05-Ags-26", "14:03:09", "T0001", "000123", "TOKO", "JL. MAWAR"};
    footer.clearAfterMessagePrint();
    EXPECT_EQ(footer.footerDate + footer.footerTime + footer.terminalId + footer.responseTraceNo + footer.outletName, "");
    EXPECT_EQ(footer.outletAddress, "JL. MAWAR");

    MessageReceipt receipt;
    // The leading "0002" becomes the line count 2 and is cut from the stored message.
    receipt.takeSplit(splitMessageLines("0002H|A|B|", MessageFamily::TelWomOto), MessageFamily::TelWomOto);
    EXPECT_EQ(receipt.lineCountTelWomOto, 2);
    EXPECT_EQ(receipt.message, "H|A|B|");
    receipt.takeSplit(splitMessageLines("x;y", MessageFamily::Suf), MessageFamily::Suf);
    EXPECT_EQ(receipt.lineCountSuf, 1);
    // Taking a Suf message leaves the TelWomOto count from before.
    EXPECT_EQ(receipt.lineCountTelWomOto, 2);
}

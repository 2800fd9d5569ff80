/*
 * Checks two parts of reprinting from stored rows: emptying the row between receipts, and padding
 * amounts to a fixed width. clearStoredReceiptRow works on the row and on part of the footer,
 * while paddedAmount returns the padded text and leaves the number of blanks in the variable it is
 * given.
 */
#include "ReceiptTestEnvironment.h"
#include "receipts/StoredReceiptRow.h"

#include <gtest/gtest.h>

TEST(StoredReceiptRow, ClearEmptiesEveryFieldAndTheFooterDateAndTime)
{
    StoredReceiptRow row;
    row.monthNumberText = "08";
    row.storedLogId = " 57";
    row.storedName = "BUDI";
    row.storedTotal = "52500";
    row.storedDestination = "08123456789";
    ReceiptFooter footer;
    footer.footerDate = "05-Ags-26";
    footer.footerTime = "14:03:09";
    footer.terminalId = "T0001";
    footer.outletName = "TOKO";

    clearStoredReceiptRow(row, footer);

    // the destination too: a copy that cannot read its log row must not print an earlier one
    EXPECT_TRUE(row.storedDestination.isEmpty());
    EXPECT_TRUE(row.monthNumberText.isEmpty() && row.storedLogId.isEmpty() && row.storedName.isEmpty()
                && row.storedTotal.isEmpty());
    EXPECT_TRUE(footer.footerDate.isEmpty());
    EXPECT_TRUE(footer.footerTime.isEmpty());
    // Terminal and outlet survive, since clearing takes just the date and time out of the footer.
    EXPECT_EQ(footer.terminalId, "T0001");
    EXPECT_EQ(footer.outletName, "TOKO");
}

TEST(StoredReceiptRow, AmountsRightAlignedInFourteenCharacters)
{
    TestEnvironment env;
    ReceiptPadWidths& pads = ReceiptPadWidths::instance();
    EXPECT_EQ(pads.padStampDuty, 0);
    struct Row
    {
        QString amount;
        qint16 blanks;
    };
    // "6,000.00" has 8 characters, so 14 - 8 = 6 blanks go in front. An empty amount gets none
    // instead of 14, and a full 14 characters leaves no room for any.
    const Row rows[] = {{"6,000.00", 6}, {"0", 13}, {"150.00", 8}, {"1234567890123", 1}, {"", 0},
                        {"12345678901234", 0}};
    for (const Row& row : rows) {
        // The shared width is overwritten by this call, so it has to be compared before the next
        // row.
        const QString printed = paddedAmount(row.amount, pads.padStampDuty);
        EXPECT_EQ(pads.padStampDuty, row.blanks) << row.amount.toStdString();
        EXPECT_EQ(printed, QString(row.blanks, ' ') + row.amount);
        if (!row.amount.isEmpty() && row.amount.size() < 14) {
            EXPECT_EQ(printed.size(), 14);
        }
    }
}

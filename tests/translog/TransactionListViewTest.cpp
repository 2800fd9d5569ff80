/*
 * Follows stored log rows to the transaction list: a search result goes into a
 * TransactionTableModel built from the list's columns, and its cell texts, headers and selected
 * row are read back. Cells show formatted dates and amounts, while the row behind them keeps the
 * stored text. The date formatter is also tested alone, under a changed default locale.
 */
#include "DatabaseFixture.h"

#include "core/ResultSet.h"
#include "core/TransactionList.h"
#include "translog/TransactionListView.h"
#include "translog/TransactionTableModel.h"

#include <QLocale>
#include <QTreeView>

using TransactionListViewTest = DatabaseFixture;

TEST_F(TransactionListViewTest, EveryColumnInItsPlaceAndFormat)
{
    insertLog({.logId = "42", .time = "2026-01-15 13:04:05", .type = "Topup", .product = "Telkomsel", .amount = "50000",
               .destination = "081234567890", .voucherSn = "SN1", .referenceNo = "REF1", .customerId = "none",
               .status = "Sukses", .depositBefore = "1250000", .depositAfter = ""});
    TransactionTableModel rows(transactionListColumns());
    rows.setRows(searchTransactionList(filter("Semua Trx")));
    ASSERT_EQ(rows.rowCount(), 1);
    QStringList shown;
    QStringList headers;
    for (int column = 0; column < rows.columnCount(); ++column) {
        shown << rows.index(0, column).data().toString();
        headers << rows.headerData(column, Qt::Horizontal).toString();
    }
    // STAFF1 and T0001 are not given in the insertLog call above, so the fixture supplies them. An
    // empty deposit stays an empty cell.
    EXPECT_EQ(shown, QStringList({"42", "Jan/15/2026 13:04:05", "Topup", "Telkomsel", "50,000", "081234567890", "none",
                                  "SN1", "REF1", "none", "Sukses", "STAFF1", "T0001", "1,250,000", ""}));
    EXPECT_EQ(headers, transactionListHeaders());

    // The selected line gives its row as stored, identity included.
    QTreeView list;
    list.setModel(&rows);
    EXPECT_FALSE(selectedListRow(list).has_value());
    list.setCurrentIndex(rows.index(0, 3));
    const std::optional<TransactionRow> selected = selectedListRow(list);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->time, "2026-01-15 13:04:05");
    EXPECT_EQ(selected->amount, "50000");
    EXPECT_GT(selected->rowId, 0);
    // Current index and selection are both reset, so the check does not depend on which of the two
    // selectedListRow reads.
    list.setCurrentIndex(QModelIndex());
    list.clearSelection();
    EXPECT_FALSE(selectedListRow(list).has_value());
}

TEST(ListDateText, FixedEnglishMonthsWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(listDateText("2026-12-16 23:59:59"), "Dec/16/2026 23:59:59");
    EXPECT_EQ(listDateText("2026-05-02"), "May/02/2026 00:00:00");
    // February has no 30th, so the text comes back as stored.
    EXPECT_EQ(listDateText("2026-02-30 10:00:00"), "2026-02-30 10:00:00");
    EXPECT_EQ(listDateText(""), "");
    // The default locale is shared by the whole process and would carry over into later tests.
    QLocale::setDefault(QLocale::c());
}

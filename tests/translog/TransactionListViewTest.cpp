#include "DatabaseFixture.h"

#include "ResultSet.h"
#include "TransactionListView.h"

#include <QLocale>
#include <QTreeWidget>

using TransactionListViewTest = DatabaseFixture;

TEST_F(TransactionListViewTest, EveryColumnInItsPlaceAndFormat)
{
    insertLog({.logId = "42", .time = "2026-01-15 13:04:05", .type = "Topup", .product = "Telkomsel", .amount = "50000",
               .destination = "081234567890", .voucherSn = "SN1", .referenceNo = "REF1", .customerId = "none",
               .status = "Sukses", .depositBefore = "1250000", .depositAfter = ""});
    QTreeWidget list;
    fillTransactionList(list, searchTransactions(filter("Semua Trx")));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_EQ(selectedRowTexts(list),
              QStringList({"42", "Jan/15/2026 13:04:05", "Topup", "Telkomsel", "50,000", "081234567890", "none", "SN1",
                           "REF1", "none", "Sukses", "STAFF1", "T0001", "1,250,000", ""}));
    list.setCurrentItem(nullptr);
    list.clearSelection();
    EXPECT_TRUE(selectedRowTexts(list).isEmpty());
}

TEST(ListDateText, FixedEnglishMonthsBothWaysWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(listDateText("2026-12-16 23:59:59"), "Dec/16/2026 23:59:59");
    EXPECT_EQ(listDateText("2026-05-02"), "May/02/2026 00:00:00");
    EXPECT_EQ(listDateText("2026-02-30 10:00:00"), "2026-02-30 10:00:00");
    EXPECT_EQ(listDateText(""), "");
    EXPECT_EQ(storedDateOfListText("Aug/17/2026 08:09:10"), QDateTime(QDate(2026, 8, 17), QTime(8, 9, 10)));
    EXPECT_EQ(storedDateOfListText("May/02/2026 00:00:00"), QDateTime(QDate(2026, 5, 2), QTime(0, 0)));
    for (const char* bad : {"Agu/17/2026 08:09:10", "Feb/30/2026 10:00:00", "2026-02-30 10:00:00", "", "Aug/17/2026"})
        EXPECT_EQ(storedDateOfListText(bad), std::nullopt) << bad;
    QLocale::setDefault(QLocale::c());
}

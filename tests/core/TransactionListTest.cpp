#include "DatabaseFixture.h"

#include "Clock.h"
#include "GatewayExchange.h"
#include "ProductSelection.h"
#include "ListFormats.h"
#include "TransactionList.h"

#include <stdexcept>

class TransactionListTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        today = Clock::currentDate().toString("yyyy-MM-dd");
        yesterday = Clock::currentDate().addDays(-1).toString("yyyy-MM-dd");
    }
    QStringList logIds() const
    {
        QStringList ids;
        for (int i = 0; i < lineCount(); ++i)
            ids.append(line(i).at(0));
        return ids;
    }
    bool search(QString type, QString product, QString detail)
    {
        return searchTransactions(type, product, detail);
    }
    QString today;
    QString yesterday;
};

TEST_F(TransactionListTest, EveryColumnInItsPlaceAndFormat)
{
    insertLog({.logId = "42", .time = today + " 13:04:05", .type = "Topup", .product = "Telkomsel", .amount = "50000",
               .destination = "081234567890", .voucherSn = "SN1", .referenceNo = "REF1", .customerId = "none",
               .status = "Sukses", .depositBefore = "1250000", .depositAfter = ""});
    QString type, product, detail;
    showTodayTransactions(type, product, detail);
    ASSERT_EQ(lineCount(), 1);
    const QDate d = Clock::currentDate();
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString shownDate = QString("%1/%2/%3 13:04:05").arg(months[d.month() - 1]).arg(d.day(), 2, 10, QChar('0')).arg(d.year());
    EXPECT_EQ(line(0), QStringList({"42", shownDate, "Topup", "Telkomsel", "50,000", "081234567890", "none", "SN1",
                                    "REF1", "none", "Sukses", "STAFF1", "T0001", "1,250,000", ""}));
}

TEST(ListDateText, FixedEnglishMonthsAndStoredTextOtherwise)
{
    EXPECT_EQ(listDateText("2026-12-16 23:59:59"), "Dec/16/2026 23:59:59");
    EXPECT_EQ(listDateText("2026-01-02"), "Jan/02/2026 00:00:00");
    EXPECT_EQ(listDateText("2026-02-30 10:00:00"), "2026-02-30 10:00:00");
    EXPECT_EQ(listDateText(""), "");
}

TEST(AmountText, GroupsThousandsOfWholeNumbers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {"5", "5"}, {"999", "999"}, {"1000", "1,000"}, {"123456", "123,456"},
        {"1234567", "1,234,567"}, {"0050000", "50,000"}, {"-1500", "-1,500"}, {"-0", "0"},
        {" 2500 ", "2,500"}, {"999999999999999", "999,999,999,999,999"}, {"abc", "abc"}, {"", ""},
        {"nan", "nan"}, {"inf", "inf"}, {"-Infinity ", "-Infinity "}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(amountText(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
}

TEST_F(TransactionListTest, TodayFiltersByTheThreeTexts)
{
    insertLog({.logId = "1", .time = today + " 08:00:00", .type = "Topup", .product = "XL"});
    insertLog({.logId = "2", .time = today + " 09:00:00", .type = "Payment", .product = "PLN"});
    insertLog({.logId = "3", .time = today + " 10:00:00", .type = "Payment", .product = "KTA-ANZ"});
    insertLog({.logId = "4", .time = yesterday + " 23:59:59", .type = "Topup", .product = "XL"});
    struct Case
    {
        QString type, product, detail;
        QStringList ids;
        QString productAfter;
    };
    const Case cases[] = {
        {"", "", "", {"1", "2", "3"}, ""},
        {"Topup", "", "", {"1"}, ""},
        {"topup", "", "", {}, ""}, // "=" compares exactly
        {"pay", "pl", "", {"2"}, "pl"},
        {"", "Kredit Tanpa Agunan", "ANZ", {"3"}, "KTA"},
    };
    for (const Case& c : cases) {
        QString type = c.type, product = c.product, detail = c.detail;
        showTodayTransactions(type, product, detail);
        EXPECT_EQ(logIds(), c.ids) << c.type.toStdString() << "/" << c.product.toStdString();
        EXPECT_EQ(product, c.productAfter);
    }
}

TEST_F(TransactionListTest, TodayWithProductButNoTypeEmptiesTheListAndFails)
{
    insertLog({.logId = "1", .time = today + " 08:00:00"});
    QString type, product, detail;
    showTodayTransactions(type, product, detail);
    ASSERT_EQ(lineCount(), 1);
    product = "PLN";
    EXPECT_THROW(showTodayTransactions(type, product, detail), std::exception);
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(TransactionListTest, SearchRangeTakesTheWholeLastDay)
{
    insertLog({.logId = "1", .time = yesterday + " 00:00:00"});
    insertLog({.logId = "2", .time = today + " 23:59:59"});
    insertLog({.logId = "3", .time = Clock::currentDate().addDays(1).toString("yyyy-MM-dd") + " 00:00:00"});
    setPickers(yesterday, today);
    EXPECT_TRUE(search("Semua Trx", "", ""));
    EXPECT_EQ(logIds(), QStringList({"1", "2"}));
    setPickers(today, today);
    EXPECT_TRUE(search("Semua Trx", "ignored", "ignored"));
    EXPECT_EQ(logIds(), QStringList({"2"}));
}

TEST_F(TransactionListTest, SearchFiltersByTypeAndResolvedCode)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00", .type = "Topup", .product = "Telkomsel"});
    insertLog({.logId = "2", .time = today + " 08:00:01", .type = "Topup", .product = "XL"});
    insertLog({.logId = "3", .time = today + " 08:00:02", .type = "Payment", .product = "PLN"});
    insertLog({.logId = "4", .time = today + " 08:00:03", .type = "Payment", .product = "PLN1"});
    insertLog({.logId = "5", .time = today + " 08:00:04", .type = "Payment", .product = "PPLN"});
    insertLog({.logId = "6", .time = today + " 08:00:05", .type = "Payment", .product = "KANZ"});
    struct Case
    {
        QString type, product, detail;
        QStringList ids;
        QString code;
    };
    const Case cases[] = {
        {"Topup", "", "", {"1", "2"}, ""},
        {"topup", "", "", {"1", "2"}, ""},
        {"Topup", "Telkomsel", "", {"1"}, "Telkomsel"},
        {"Payment", "PLN", "", {"4"}, "PLN"},
        {"Payment", "PLN", "PREPAID", {"5"}, "PPLN"},
        {"Payment", "PLN", "POSTPAID", {"3"}, "PLN"},
        {"Payment", "Kredit Tanpa Agunan", "ANZ", {"6"}, "KANZ"},
    };
    for (const Case& c : cases) {
        QString type = c.type, product = c.product, detail = c.detail;
        GatewayExchange::instance().productCode.clear();
        EXPECT_EQ(searchTransactions(type, product, detail), !c.ids.isEmpty());
        EXPECT_EQ(logIds(), c.ids) << c.type.toStdString() << "/" << c.product.toStdString() << "/" << c.detail.toStdString();
        EXPECT_EQ(GatewayExchange::instance().productCode, c.code);
        EXPECT_TRUE(type.isEmpty() && product.isEmpty() && detail.isEmpty());
    }
}

TEST_F(TransactionListTest, SearchWithoutAQueryKeepsTextsListAndFails)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00"});
    ASSERT_TRUE(search("Semua Trx", "", ""));
    QString type = "Payment", product = "", detail = "POSTPAID";
    EXPECT_THROW(searchTransactions(type, product, detail), std::exception);
    EXPECT_EQ(type, "Payment");
    EXPECT_EQ(detail, "POSTPAID");
    EXPECT_EQ(lineCount(), 1);
    QString emptyType, emptyProduct, emptyDetail;
    EXPECT_THROW(searchTransactions(emptyType, emptyProduct, emptyDetail), std::exception);
}

TEST_F(TransactionListTest, SearchThatFindsNothingEmptiesTheList)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00", .type = "Topup"});
    ASSERT_TRUE(search("Semua Trx", "", ""));
    EXPECT_FALSE(search("Payment", "", ""));
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(TransactionListTest, CustomerIdSearchTakesTheTypedPrefixOfOneDay)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00", .customerId = "551234", .status = "Gagal"});
    insertLog({.logId = "2", .time = today + " 09:00:00", .customerId = "141234"});
    insertLog({.logId = "3", .time = yesterday + " 09:00:00", .customerId = "559999"});
    txtCariIDPel.setText("5");
    searchTransactionsByCustomerId();
    EXPECT_EQ(logIds(), QStringList({"1"}));
    EXPECT_EQ(line(0).at(10), "Gagal");
    txtCariIDPel.setText("  ");
    searchTransactionsByCustomerId();
    EXPECT_EQ(logIds(), QStringList({"1", "2"}));
    txtCariIDPel.setText("_4");
    searchTransactionsByCustomerId();
    EXPECT_EQ(logIds(), QStringList({"2"}));
    txtCariIDPel.setText("9");
    searchTransactionsByCustomerId();
    EXPECT_EQ(lineCount(), 0);
}

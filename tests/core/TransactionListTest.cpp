/*
 * Checks which log rows the transaction list picks and how it writes amounts. The tests store rows
 * through the fixture, build a filter of type, product and detail, and compare the LogIDs that
 * come back. Today's list needs no date, whereas the search takes its range from the pickers,
 * which are therefore set before it runs. The search also leaves the resolved product code in the
 * shared GatewayExchange record.
 */
#include "DatabaseFixture.h"

#include "platform/Clock.h"
#include "core/GatewayExchange.h"
#include "core/ListFormats.h"
#include "core/ProductSelection.h"
#include "core/ResultSet.h"
#include "core/TransactionList.h"

#include <stdexcept>

class TransactionListTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The days come from Clock and not from the computer's date, so the stored rows follow the
        // day the test clock stands on.
        today = Clock::currentDate().toString("yyyy-MM-dd");
        yesterday = Clock::currentDate().addDays(-1).toString("yyyy-MM-dd");
    }
    QStringList today_(const QString& type, const QString& product, const QString& detail)
    {
        return logIds(todayTransactionRows(filter(type, product, detail)));
    }
    QStringList search(const QString& type, const QString& product, const QString& detail)
    {
        return logIds(searchTransactions(filter(type, product, detail)));
    }
    QString today;
    QString yesterday;
};

TEST(AmountText, GroupsThousandsOfWholeNumbers)
{
    // Leading zeros and outer blanks go before grouping, so "0050000" gives 50,000, and "-0" loses
    // its sign. Text that is no finite number comes back untouched, down to the blank after
    // "-Infinity ".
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
    };
    // Row 4, one second before today, is in no expected list. With a product given, the type may
    // be a part in another case: "pay" and "pl" find the Payment of PLN. Kredit Tanpa Agunan with
    // ANZ finds the row stored as KTA-ANZ.
    const Case cases[] = {
        {"", "", "", {"1", "2", "3"}},
        {"Topup", "", "", {"1"}},
        {"topup", "", "", {}}, // "=" compares exactly
        {"pay", "pl", "", {"2"}},
        {"", "Kredit Tanpa Agunan", "ANZ", {"3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(today_(c.type, c.product, c.detail), c.ids) << c.type.toStdString() << "/" << c.product.toStdString();
}

TEST_F(TransactionListTest, TodayWithProductButNoTypeFails)
{
    insertLog({.logId = "1", .time = today + " 08:00:00"});
    EXPECT_THROW(todayTransactionRows(filter("", "PLN", "")), std::exception);
}

TEST_F(TransactionListTest, SearchRangeTakesTheWholeLastDay)
{
    insertLog({.logId = "1", .time = yesterday + " 00:00:00"});
    insertLog({.logId = "2", .time = today + " 23:59:59"});
    // Midnight of the next day is the first moment outside the range; rows 1 and 2 stand on its
    // first and last second.
    insertLog({.logId = "3", .time = Clock::currentDate().addDays(1).toString("yyyy-MM-dd") + " 00:00:00"});
    setPickers(yesterday, today);
    EXPECT_EQ(search("Semua Trx", "", ""), QStringList({"1", "2"}));
    setPickers(today, today);
    EXPECT_EQ(search("Semua Trx", "ignored", "ignored"), QStringList({"2"}));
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
    // The type is compared without regard to case here, unlike the exact comparison in today's
    // list. PLN without a detail finds PLN1 but neither PLN nor PPLN; PREPAID turns the code into
    // PPLN, and POSTPAID finds PLN itself. A type alone resolves no code.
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
        // The code is shared state that outlives a search; left uncleared, it could carry the
        // previous case's code into one that resolves none.
        GatewayExchange::instance().productCode.clear();
        EXPECT_EQ(search(c.type, c.product, c.detail), c.ids)
            << c.type.toStdString() << "/" << c.product.toStdString() << "/" << c.detail.toStdString();
        EXPECT_EQ(GatewayExchange::instance().productCode, c.code);
    }
}

TEST_F(TransactionListTest, SearchWithoutAQueryFails)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00"});
    // A detail without a product, or a filter with nothing in it, leads to no query, and the
    // caller gets an exception, not an empty list.
    EXPECT_THROW(searchTransactions(filter("Payment", "", "POSTPAID")), std::exception);
    EXPECT_THROW(searchTransactions(filter("", "", "")), std::exception);
}

TEST_F(TransactionListTest, SearchThatFindsNothingGivesNoRow)
{
    setPickers(today, today);
    insertLog({.logId = "1", .time = today + " 08:00:00", .type = "Topup"});
    EXPECT_EQ(search("Semua Trx", "", ""), QStringList({"1"}));
    EXPECT_EQ(searchTransactions(filter("Payment")).recordCount(), 0);
}

TEST_F(TransactionListTest, CustomerIdSearchTakesTheTypedPrefixOfOneDay)
{
    insertLog({.logId = "1", .time = today + " 08:00:00", .customerId = "551234", .status = "Gagal"});
    insertLog({.logId = "2", .time = today + " 09:00:00", .customerId = "141234"});
    insertLog({.logId = "3", .time = yesterday + " 09:00:00", .customerId = "559999"});
    const QDate day = Clock::currentDate();
    const struct
    {
        QString typed;
        QStringList ids;
    } cases[] = {{"5", {"1"}}, {"  ", {"1", "2"}}, {"_4", {"2"}}, {"9", {}}};
    // The typed text is a pattern for the start of the id: "5" finds 551234, "_4" finds 141234
    // because _ stands for one character, and blanks alone find the whole day. The failed row 1
    // counts too, while 559999 begins with 5 but belongs to yesterday.
    for (const auto& c : cases)
        EXPECT_EQ(logIds(searchTransactionsByCustomerId(c.typed, day)), c.ids) << c.typed.toStdString();
}

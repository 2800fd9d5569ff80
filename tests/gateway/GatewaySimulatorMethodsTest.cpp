// The simulator's other methods as the sale, status, balance and login requests will call them
// through GatewayCall, with their members enciphered by the client's own cipher.

#include "ClientRegistry.h"
#include "FieldEncryption.h"
#include "GatewayCall.h"
#include "StoredKeys.h"
#include "TestEnvironment.h"
#include "support/GatewaySimulatorProcess.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

class GatewaySimulatorMethodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
        ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
    }

    QMap<QString, QString> call(const QString& method, const QList<QPair<QString, QString>>& members, const QStringList& enciphered)
    {
        GatewayCall request(method);
        request.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
        request.addDateTime(QStringLiteral("TransactionDateTime"), QDateTime(QDate(2026, 1, 15), QTime(10, 30, 0)));
        for (const auto& member : members)
            request.addText(member.first, enciphered.contains(member.first) ? encryptWithTerminalKey(member.second) : member.second);
        QMap<QString, QString> answer;
        request.submit().forEachMember([&](const QString& name, const GatewayValue& value) { answer.insert(name, value.toText()); });
        return answer;
    }

    TestEnvironment environment;
    GatewaySimulatorProcess gateway;
};

} // namespace

TEST_F(GatewaySimulatorMethodsTest, SalesStatusBalanceAndLoginAnswerAndRefuseAWrongPin)
{
    const QStringList sale = {"Destination", "Amount", "PIN", "FirstName"};
    auto topup = call("topupRequest", {{"ProcessingCode", "700000"}, {"TransactionID", "12"}, {"Destination", "08123456789"},
                                          {"Amount", "10000"}, {"PIN", "123456"}, {"FirstName", "user"}}, sale);
    EXPECT_EQ(topup.value("ResponseCode"), "0");
    EXPECT_FALSE(topup.value("VoucherSN").isEmpty());
    EXPECT_EQ(topup.value("TerminalBalance"), "4990000");
    EXPECT_EQ(gateway.lastRequest().value("plain").toObject().value("Destination").toString(), "08123456789");

    auto token = call("tokenRequest", {{"TransactionID", "13"}, {"ItemID", "V25"}, {"Amount", "25000"}, {"PIN", "123456"},
                                          {"FirstName", "user"}}, {"ItemID", "Amount", "PIN", "FirstName"});
    EXPECT_EQ(token.value("ResponseCode"), "0");
    EXPECT_EQ(token.value("TokenSN").count('|'), 1);

    auto status = call("topupInquiry", {{"RefTransactionID", "12"}, {"PIN", "123456"}}, {});
    EXPECT_EQ(status.value("RefStatus"), "SUCCEED");
    EXPECT_EQ(status.value("RefVoucherSN"), topup.value("VoucherSN"));
    EXPECT_EQ(call("topupInquiry", {{"RefTransactionID", "77"}, {"PIN", "123456"}}, {}).value("RefStatus"), "NOT FOUND");

    auto balance = call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "123456"}}, {"FirstName", "PIN"});
    EXPECT_EQ(balance.value("TerminalBalance"), "4965000");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "123456"}}, {"FirstName", "PIN"}).value("ResponseCode"), "0");

    EXPECT_EQ(call("topupRequest", {{"Destination", "0812"}, {"Amount", "10000"}, {"PIN", "999999"}, {"FirstName", "user"}}, sale)
                  .value("ResponseCode"),
        "40");
    EXPECT_EQ(call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
}

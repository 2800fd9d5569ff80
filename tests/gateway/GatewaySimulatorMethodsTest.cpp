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
        const bool ownMoment = std::any_of(members.begin(), members.end(),
                                           [](const auto& member) { return member.first == QLatin1String("TransactionDateTime"); });
        if (!ownMoment)
            request.addDateTime(QStringLiteral("TransactionDateTime"), QDateTime(QDate(2026, 1, 15), QTime(10, 30, 0)));
        for (const auto& member : members) {
            if (member.first.endsWith(QLatin1String("DateTime")))
                request.addDateTime(member.first, QDateTime::fromString(member.second, Qt::ISODate));
            else
                request.addText(member.first, enciphered.contains(member.first) ? encryptWithTerminalKey(member.second) : member.second);
        }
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
                                          {"Amount", "10000"}, {"PIN", "123456"}, {"FirstName", "user"},
                                          {"CardName", "Telkomsel"}, {"CardNumber", "110"}}, sale);
    EXPECT_EQ(topup.value("ResponseCode"), "0");
    EXPECT_FALSE(topup.value("VoucherSN").isEmpty());
    EXPECT_EQ(topup.value("TerminalBalance"), "4990000");
    EXPECT_EQ(gateway.lastRequest().value("plain").toObject().value("Destination").toString(), "08123456789");

    auto token = call("tokenRequest", {{"TransactionID", "13"}, {"TransactionDateTime", "2026-01-15T10:31:00"}, {"ItemID", "NSC25"}, {"Amount", "25000"}, {"PIN", "123456"},
                                          {"FirstName", "user"}, {"CardNumber", "VGAME"}}, {"ItemID", "Amount", "PIN", "FirstName"});
    EXPECT_EQ(token.value("ResponseCode"), "0");
    EXPECT_EQ(token.value("TokenSN").count('|'), 1);

    auto status = call("topupInquiry", {{"RefTransactionID", "14"}, {"RefTransactionDateTime", "2026-01-15T10:30:00"},
                                           {"PIN", "123456"}}, {});
    EXPECT_EQ(status.value("RefStatus"), "SUCCEED");
    EXPECT_EQ(status.value("RefVoucherSN"), topup.value("VoucherSN"));
    EXPECT_EQ(call("topupInquiry", {{"RefTransactionDateTime", "2026-01-16T10:30:00"}, {"PIN", "123456"}}, {}).value("RefStatus"),
              "NOT FOUND");

    auto balance = call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "123456"}}, {"FirstName", "PIN"});
    EXPECT_EQ(balance.value("TerminalBalance"), "4965000");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "123456"}}, {"FirstName", "PIN"}).value("ResponseCode"), "0");

    EXPECT_EQ(call("topupRequest", {{"Destination", "0812"}, {"Amount", "10000"}, {"PIN", "999999"}, {"FirstName", "user"}}, sale)
                  .value("ResponseCode"),
        "40");
    EXPECT_EQ(call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
}

TEST_F(GatewaySimulatorMethodsTest, SalesOutsideTheCatalogueAreRefusedWithTheirCodes)
{
    struct Case {
        const char* method;
        QList<QPair<QString, QString>> members;
        const char* code;
    };
    const QStringList enciphered = {"Destination", "Amount", "PIN", "FirstName", "ItemID"};
    const QList<Case> cases{
        {"topupRequest", {{"Destination", "08123456789"}, {"Amount", "10000"}, {"PIN", "123456"}, {"CardName", "XL"}, {"CardNumber", "111"}}, "43"},
        {"topupRequest", {{"Destination", "08123456789"}, {"Amount", "10000"}, {"PIN", "123456"}, {"CardName", "XLBEBAS"}, {"CardNumber", "110"}}, "43"},
        {"topupRequest", {{"Destination", "081234"}, {"Amount", "10000"}, {"PIN", "123456"}, {"CardName", "Axis"}, {"CardNumber", "108"}}, "80"},
        {"topupRequest", {{"Destination", "08123456789"}, {"Amount", "15000"}, {"PIN", "123456"}, {"CardName", "Axis"}, {"CardNumber", "108"}}, "13"},
        {"topupRequest", {{"Destination", "+628123456789"}, {"Amount", "5000"}, {"PIN", "123456"}, {"CardName", "XLBEBAS"}, {"CardNumber", "111"}}, "0"},
        {"tokenRequest", {{"ItemID", "GRP10"}, {"Amount", "10000"}, {"PIN", "123456"}, {"CardNumber", "NOPE"}}, "43"},
        {"tokenRequest", {{"ItemID", "XYZ"}, {"Amount", "10000"}, {"PIN", "123456"}, {"CardNumber", "VGAME"}}, "72"},
        {"tokenRequest", {{"ItemID", "GRP10"}, {"Amount", "20000"}, {"PIN", "123456"}, {"CardNumber", "VGAME"}}, "13"},
        {"tokenRequest", {{"ItemID", "LYK60"}, {"Amount", "60000"}, {"PIN", "123456"}, {"CardNumber", "VSTRM"}}, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.method, c.members, enciphered).value("ResponseCode"), c.code) << c.method << " " << c.code;
}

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

namespace {

const QDateTime inquiryTime(QDate(2026, 1, 15), QTime(10, 30, 0));

// A bill request with its members in the given order; TransactionDateTime travels as a date-time.
GatewayCall billRequest(const GatewaySimulatorProcess& gateway, const QString& method,
                        const QList<QPair<QString, QString>>& members, const QDateTime& moment = inquiryTime)
{
    GatewayCall request(method);
    request.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
    for (const auto& [name, value] : members) {
        if (name == QLatin1String("TransactionDateTime"))
            request.addDateTime(name, moment);
        else if (name == QLatin1String("Payee") || name == QLatin1String("PIN") || name == QLatin1String("Amount")
                 || name == QLatin1String("BillAmount"))
            request.addText(name, encryptWithTerminalKey(value));
        else
            request.addText(name, value);
    }
    return request;
}

QList<QPair<QString, QString>> inquiryMembers(const QString& trace)
{
    return {{"ProcessingCode", "730000"}, {"TraceNo", trace}, {"Version", "1.0.0"}, {"TransactionDateTime", ""},
            {"ProductCode", "TEL"}, {"Payee", "0215551234"}, {"PIN", "123456"}, {"MerchantType", "6012"},
            {"TerminalID", "1001"}, {"MerchantID", "6012"}, {"MACAddress", "00-11-22-33-44-55"}};
}

QList<QPair<QString, QString>> paymentMembers(const QString& trace)
{
    return {{"ProcessingCode", "730000"}, {"TraceNo", trace}, {"Version", "1.0.0"}, {"TransactionDateTime", ""},
            {"ProductCode", "TEL"}, {"Payee", "0215551234"}, {"PIN", "123456"}, {"MerchantType", "6012"},
            {"TerminalID", "1001"}, {"MerchantID", "6012"}, {"NetworkIID", "0"}, {"Amount", "89840"},
            {"BillAmount", "89840"}, {"RefAdditionalData", ""}, {"MACAddress", "00-11-22-33-44-55"}, {"MSISDN", ""}};
}

} // namespace

TEST_F(GatewaySimulatorMethodsTest, APaymentMessageCountsItsBodyLinesOnly)
{
    ASSERT_EQ(billRequest(gateway, "presentmentInquiry", inquiryMembers("58")).submit().status, GatewayCallStatus::Success);
    QString message;
    billRequest(gateway, "paymentRequest", paymentMembers("58")).submit().forEachMember([&](const QString& name, const GatewayValue& value) {
        if (name == QLatin1String("Message"))
            message = value.toText();
    });
    // A header and four body lines.
    EXPECT_EQ(message, "0004TELKOM STRUK PEMBAYARAN|NO PELANGGAN : 0215551234|NAMA : RUDI HARTONO|"
                       "TOTAL BAYAR : Rp. 89840|TERIMA KASIH|");
    EXPECT_EQ(gateway.problems().join('\n').toStdString(), "") << "well-formed requests";
}

TEST_F(GatewaySimulatorMethodsTest, MalformedBillRequestsAreFoundAsProblems)
{
    gateway.acceptRequestProblems();
    struct Case
    {
        QString method;
        QList<QPair<QString, QString>> members;
        QDateTime moment;
        QString problem;
    };
    auto swapped = inquiryMembers("58");
    swapped.swapItemsAt(5, 6);
    auto wrongConstant = inquiryMembers("58");
    wrongConstant[7].second = "6011";
    const std::vector<Case> cases = {
        {"presentmentInquiry", swapped, inquiryTime,
         "presentmentInquiry: members ProcessingCode,TraceNo,Version,TransactionDateTime,ProductCode,PIN,Payee,"
         "MerchantType,TerminalID,MerchantID,MACAddress, expected ProcessingCode,TraceNo,Version,TransactionDateTime,"
         "ProductCode,Payee,PIN,MerchantType,TerminalID,MerchantID,MACAddress"},
        {"presentmentInquiry", wrongConstant, inquiryTime, "presentmentInquiry: MerchantType is '6011', expected '6012'"},
        {"presentmentInquiry", inquiryMembers(" 58"), inquiryTime,
         "presentmentInquiry: TraceNo ' 58' is no number from 1 to 9999 without blanks"},
        {"presentmentInquiry", inquiryMembers("10000"), inquiryTime,
         "presentmentInquiry: TraceNo '10000' is no number from 1 to 9999 without blanks"},
        {"paymentRequest", paymentMembers("58"), inquiryTime,
         "paymentRequest: TraceNo and TransactionDateTime ('58', '20260115T10:30:00') are not the inquiry's "
         "('57', '20260115T10:30:00')"},
        {"paymentRequest", paymentMembers("57"), inquiryTime.addSecs(1),
         "paymentRequest: TraceNo and TransactionDateTime ('57', '20260115T10:30:01') are not the inquiry's "
         "('57', '20260115T10:30:00')"},
    };
    for (const Case& c : cases) {
        gateway.command(QJsonObject{{"cmd", "reset"}});
        if (c.method == QLatin1String("paymentRequest"))
            billRequest(gateway, "presentmentInquiry", inquiryMembers("57")).submit();
        billRequest(gateway, c.method, c.members, c.moment).submit();
        EXPECT_EQ(gateway.problems().join('\n').toStdString(), c.problem.toStdString());
    }
}

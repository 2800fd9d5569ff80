// The simulator's other methods as the sale, status, balance and login requests will call them
// through GatewayCall, with their members enciphered by the client's own cipher.

#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "gateway/GatewayCall.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "support/GatewaySimulatorProcess.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Runs real requests against a simulator process owned by the fixture, so every test starts with
// its own gateway and balance. The environment is declared before the gateway and therefore is
// built first and destroyed last.
class GatewaySimulatorMethodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both keys must be stored before a test enciphers anything. The terminal key is the
        // simulator's own test key, which lets it decipher the members it receives. If either
        // store fails, the fatal assertion keeps the test body from running.
        ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
        ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
    }

    // Sends one request and returns the answer's members as texts by name. Members named in
    // enciphered go through the terminal key, the others travel as given. A member that the answer
    // lacks reads as an empty text through value(), so a comparison with a code fails instead of
    // crashing.
    QMap<QString, QString> call(const QString& method, const QList<QPair<QString, QString>>& members, const QStringList& enciphered)
    {
        GatewayCall request(method);
        request.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
        // The fixed moment is added just when the caller gives none; otherwise TransactionDateTime
        // would be in the request twice. The status inquiry below relies on this default to find
        // the top-up again.
        const bool ownMoment = std::any_of(members.begin(), members.end(),
                                           [](const auto& member) { return member.first == QLatin1String("TransactionDateTime"); });
        if (!ownMoment)
            request.addDateTime(QStringLiteral("TransactionDateTime"), QDateTime(QDate(2026, 1, 15), QTime(10, 30, 0)));
        for (const auto& member : members) {
            // The suffix also matches RefTransactionDateTime, so both kinds of moment are given as
            // ISO text and sent as date-times.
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
    // These requests carry only the members the answers depend on.
    gateway.acceptRequestProblems();
    const QStringList sale = {"Destination", "Amount", "PIN", "FirstName"};
    auto topup = call("topupRequest", {{"ProcessingCode", "700000"}, {"TransactionID", "12"}, {"Destination", "08123456789"},
                                          {"Amount", "10000"}, {"PIN", "123456"}, {"FirstName", "user"},
                                          {"CardName", "Telkomsel"}, {"CardNumber", "110"}}, sale);
    EXPECT_EQ(topup.value("ResponseCode"), "0");
    EXPECT_FALSE(topup.value("VoucherSN").isEmpty());
    // The account starts at 5000000, and the sale of 10000 leaves 4990000.
    EXPECT_EQ(topup.value("TerminalBalance"), "4990000");
    EXPECT_EQ(gateway.lastRequest().value("plain").toObject().value("Destination").toString(), "08123456789");

    // This sale has its own moment, one minute after the top-up, so that the status inquiry for
    // 10:30:00 can mean the top-up alone.
    auto token = call("tokenRequest", {{"TransactionID", "13"}, {"TransactionDateTime", "2026-01-15T10:31:00"}, {"ItemID", "NSC25"}, {"Amount", "25000"}, {"PIN", "123456"},
                                          {"FirstName", "user"}, {"CardNumber", "VGAME"}}, {"ItemID", "Amount", "PIN", "FirstName"});
    EXPECT_EQ(token.value("ResponseCode"), "0");
    EXPECT_EQ(token.value("TokenSN").count('|'), 1);

    // The top-up was sent as transaction 12 and is found although the reference number here is 14:
    // the moment is what identifies it. The same time one day later is NOT FOUND. The PIN goes in
    // clear in this method.
    auto status = call("topupInquiry", {{"RefTransactionID", "14"}, {"RefTransactionDateTime", "2026-01-15T10:30:00"},
                                           {"PIN", "123456"}}, {});
    EXPECT_EQ(status.value("RefStatus"), "SUCCEED");
    EXPECT_EQ(status.value("RefVoucherSN"), topup.value("VoucherSN"));
    EXPECT_EQ(call("topupInquiry", {{"RefTransactionDateTime", "2026-01-16T10:30:00"}, {"PIN", "123456"}}, {}).value("RefStatus"),
              "NOT FOUND");

    auto balance = call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "123456"}}, {"FirstName", "PIN"});
    // The token sale took another 25000 from 4990000. The status inquiry between them cost
    // nothing.
    EXPECT_EQ(balance.value("TerminalBalance"), "4965000");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "123456"}}, {"FirstName", "PIN"}).value("ResponseCode"), "0");

    // The wrong PIN decides the code even though the Destination is short and the card members are
    // absent, so the PIN is judged before the sale's details.
    EXPECT_EQ(call("topupRequest", {{"Destination", "0812"}, {"Amount", "10000"}, {"PIN", "999999"}, {"FirstName", "user"}}, sale)
                  .value("ResponseCode"),
        "40");
    EXPECT_EQ(call("balanceInquiry", {{"FirstName", "Balance Inquiry"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
    EXPECT_EQ(call("loginClient", {{"FirstName", "KASIR01"}, {"PIN", "1"}}, {"FirstName", "PIN"}).value("ResponseCode"), "40");
}

TEST_F(GatewaySimulatorMethodsTest, SalesOutsideTheCatalogueAreRefusedWithTheirCodes)
{
    gateway.acceptRequestProblems(); // only the members the refusals depend on
    struct Case {
        const char* method;
        QList<QPair<QString, QString>> members;
        const char* code;
    };
    const QStringList enciphered = {"Destination", "Amount", "PIN", "FirstName", "ItemID"};
    // CardName and CardNumber have to belong together: XLBEBAS is refused with 110 and accepted
    // with 111. A wrong pair or an unknown token card gives 43, a short Destination 80, an unknown
    // item 72, and an amount that the product does not have 13. The rows with "0" show that the
    // same kinds of request pass once their members fit, also with a +62 number.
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

namespace {

const QDateTime inquiryTime(QDate(2026, 1, 15), QTime(10, 30, 0));

// The members each method sends enciphered with the terminal key.
QStringList encipheredMembers(const QString& method)
{
    // A method that is not listed gets an empty list, so all its members travel in clear. That is
    // the case for topupInquiry, whose PIN is not enciphered.
    static const QMap<QString, QStringList> members{
        {"presentmentInquiry", {"Payee", "PIN"}},
        {"paymentRequest", {"Payee", "PIN", "Amount", "BillAmount"}},
        {"topupRequest", {"Destination", "Amount", "PIN", "FirstName"}},
        {"tokenRequest", {"ItemID", "Amount", "PIN", "FirstName"}},
        {"balanceInquiry", {"FirstName", "PIN"}},
        {"loginClient", {"FirstName", "PIN"}},
    };
    return members.value(method);
}

// A request with its members in the given order; the members named ...DateTime travel as
// date-times of the given moment, the method's secret members enciphered unless listed as clear.
GatewayCall formedRequest(const GatewaySimulatorProcess& gateway, const QString& method,
                          const QList<QPair<QString, QString>>& members, const QDateTime& moment = inquiryTime,
                          const QStringList& clear = {})
{
    // Unlike the fixture's call(), nothing is added here and the order is kept, because the
    // simulator compares the list and order of the members with what it expects. The caller
    // submits the request and chooses what to check.
    GatewayCall request(method);
    request.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
    const QStringList enciphered = encipheredMembers(method);
    for (const auto& [name, value] : members) {
        // The text given for a date-time member is ignored, which is why the member lists below
        // leave it empty. All date-times of one request get the same moment.
        if (name.endsWith(QLatin1String("DateTime")))
            request.addDateTime(name, moment);
        else if (enciphered.contains(name) && !clear.contains(name))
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
    // The order matters here as in the inquiry. The trace must repeat that of the inquiry sent
    // before, or the simulator reports a problem.
    return {{"ProcessingCode", "730000"}, {"TraceNo", trace}, {"Version", "1.0.0"}, {"TransactionDateTime", ""},
            {"ProductCode", "TEL"}, {"Payee", "0215551234"}, {"PIN", "123456"}, {"MerchantType", "6012"},
            {"TerminalID", "1001"}, {"MerchantID", "6012"}, {"NetworkIID", "0"}, {"Amount", "89840"},
            {"BillAmount", "89840"}, {"RefAdditionalData", ""}, {"MACAddress", "00-11-22-33-44-55"}, {"MSISDN", ""}};
}

} // namespace

TEST_F(GatewaySimulatorMethodsTest, APaymentMessageCountsItsBodyLinesOnly)
{
    // The payment needs this inquiry first, with the same trace 58 and the same moment. It is
    // asserted because the payment's result would mean little after a failed inquiry.
    ASSERT_EQ(formedRequest(gateway, "presentmentInquiry", inquiryMembers("58")).submit().status, GatewayCallStatus::Success);
    QString message;
    formedRequest(gateway, "paymentRequest", paymentMembers("58")).submit().forEachMember([&](const QString& name, const GatewayValue& value) {
        if (name == QLatin1String("Message"))
            message = value.toText();
    });
    // A header and four body lines.
    EXPECT_EQ(message, "0004TELKOM STRUK PEMBAYARAN|NO PELANGGAN : 0215551234|NAMA : RUDI PENGUJI|"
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
    // Positions 5 and 6 are Payee and PIN, and position 7 in the next list is MerchantType.
    // Inserting a member into inquiryMembers would shift these numbers.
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
        // The whole problem list is compared, so complaints of an earlier case must be gone before
        // the next one starts.
        gateway.command(QJsonObject{{"cmd", "reset"}});
        // The inquiry goes out with trace 57 at 10:30:00. The payment with trace 58 then differs
        // in its number, and the one with trace 57 at 10:30:01 differs by a second; either is
        // enough for a problem.
        if (c.method == QLatin1String("paymentRequest"))
            formedRequest(gateway, "presentmentInquiry", inquiryMembers("57")).submit();
        formedRequest(gateway, c.method, c.members, c.moment).submit();
        EXPECT_EQ(gateway.problems().join('\n').toStdString(), c.problem.toStdString());
    }
}

namespace {

using Members = QList<QPair<QString, QString>>;

// Works on a copy, so the shared lists stay well formed for the other cases. A name that is not in
// the list changes nothing and raises no error; a row with a misspelt name would then fail for
// want of its expected problem.
Members withValue(Members members, const QString& name, const QString& value)
{
    for (auto& member : members) {
        if (member.first == name)
            member.second = value;
    }
    return members;
}

// These lists are the well-formed requests from which the faulty ones are derived, one change at a
// time. Each is also sent unchanged and must give no problem, so a complaint in a derived case
// comes from the change.
const Members topupMembers{{"ProcessingCode", "700000"}, {"TransactionID", "12"}, {"TransactionDateTime", ""},
    {"Destination", "08123456789"}, {"Amount", "10000"}, {"Version", "1.2.9"}, {"VoucherType", "R"}, {"PIN", "123456"},
    {"FirstName", "user"}, {"MerchantType", "6012"}, {"TerminalID", "1001"}, {"MerchantID", "6012"},
    {"CardName", "Telkomsel"}, {"CardNumber", "110"}, {"MACAddress", "00-11-22-33-44-55"}};
// An empty MACAddress is accepted here. The limit for this method is one adapter of 17 characters,
// so the 19 characters of a changed case below are reported.
const Members tokenMembers{{"ProcessingCode", "700000"}, {"TransactionID", "13"}, {"TransactionDateTime", ""},
    {"ItemID", "NSC25"}, {"Destination", "08123456789"}, {"Amount", "25000"}, {"Version", "1.2.9"}, {"VoucherType", "R"},
    {"PIN", "123456"}, {"FirstName", "user"}, {"MerchantType", "6012"}, {"TerminalID", "1001"}, {"MerchantID", "6012"},
    {"CardName", "Game"}, {"CardNumber", "VGAME"}, {"MACAddress", ""}};
// RefTransactionID must equal TransactionID, so a case that changes one of the two breaks this
// rule as well.
const Members statusMembers{{"ProcessingCode", "700000"}, {"TransactionID", "14"}, {"TransactionDateTime", ""},
    {"RefTransactionID", "14"}, {"RefTransactionDateTime", ""}, {"RefDestination", "628123456789"},
    {"RefAmount", "10000"}, {"Version", "1.2.9"}, {"RefVoucherType", "R"}, {"PIN", "123456"}, {"FirstName", "user"},
    {"MerchantType", "6012"}, {"TerminalID", "1001"}, {"MerchantID", "6012"}, {"RefReferenceNo", "0"},
    {"RefCardName", "XLBEBAS"}, {"CardNumber", "111"}, {"MACAddress", "00-11-22-33-44-55"}};
// Balance and login send the whole adapter text: two adapters here.
const Members balanceMembers{{"TransactionDateTime", ""}, {"Version", "1.2.9"}, {"TerminalID", "0001001"},
    {"FirstName", "Balance Inquiry"}, {"PIN", "123456"}, {"MACAddress", "00-11-22-33-44-5566-77-88-99-AA-BB"}};
// TerminalID has no leading zeros here, although the balance request above is accepted with
// "0001001". The same padded text in a login is reported as a problem.
const Members loginMembers{{"TransactionDateTime", ""}, {"Version", "1.2.9"}, {"TerminalID", "1001"},
    {"FirstName", "KASIR01"}, {"PIN", "123456"}, {"MACAddress", "00-11-22-33-44-5566-77-88-99-AA-BB"}};

} // namespace

TEST_F(GatewaySimulatorMethodsTest, MalformedTopupFamilyRequestsAreFoundAsProblems)
{
    gateway.acceptRequestProblems();
    struct Case
    {
        QString method;
        Members members;
        QString problem;
        // The default lets most rows leave this out; a row that fills it names the secret members
        // to send without enciphering.
        QStringList clear = {};
    };
    auto swapped = topupMembers;
    // Positions 3 and 4 are Destination and Amount.
    swapped.swapItemsAt(3, 4);
    // An empty problem text means that the request must be accepted without complaint. One request
    // can raise several problems, joined by line breaks in the order found: TransactionID "0" is
    // below the range from 1 to 9999 and also no longer equals RefTransactionID "14". FirstName is
    // compared after deciphering and with regard to case, so "User" is not "user".
    const std::vector<Case> cases = {
        {"topupRequest", topupMembers, ""},
        {"tokenRequest", tokenMembers, ""},
        {"topupInquiry", statusMembers, ""},
        {"topupInquiry", withValue(statusMembers, "RefVoucherType", "X"), ""},
        {"balanceInquiry", balanceMembers, ""},
        {"loginClient", loginMembers, ""},
        {"topupRequest", swapped,
         "topupRequest: members ProcessingCode,TransactionID,TransactionDateTime,Amount,Destination,Version,"
         "VoucherType,PIN,FirstName,MerchantType,TerminalID,MerchantID,CardName,CardNumber,MACAddress, expected "
         "ProcessingCode,TransactionID,TransactionDateTime,Destination,Amount,Version,VoucherType,PIN,FirstName,"
         "MerchantType,TerminalID,MerchantID,CardName,CardNumber,MACAddress"},
        {"topupRequest", withValue(topupMembers, "FirstName", "User"),
         "topupRequest: FirstName deciphers to 'User', expected 'user'"},
        {"topupRequest", topupMembers, "topupRequest: Destination is no upper-case cipher text of the terminal key",
         {"Destination"}},
        {"tokenRequest", withValue(tokenMembers, "VoucherType", "S"), "tokenRequest: VoucherType is 'S', expected 'R'"},
        {"tokenRequest", withValue(tokenMembers, "TransactionID", " 13"),
         "tokenRequest: TransactionID ' 13' is no number from 1 to 9999 without blanks"},
        {"tokenRequest", withValue(tokenMembers, "MACAddress", "00-11-22-33-44-5566"),
         "tokenRequest: MACAddress is longer than 17 characters"},
        {"topupInquiry", withValue(statusMembers, "RefTransactionID", "15"),
         "topupInquiry: RefTransactionID '15' is not TransactionID '14'"},
        {"topupInquiry", withValue(statusMembers, "RefReferenceNo", ""), "topupInquiry: RefReferenceNo is '', expected '0'"},
        {"topupInquiry", withValue(statusMembers, "TransactionID", "0"),
         "topupInquiry: TransactionID '0' is no number from 1 to 9999 without blanks\n"
         "topupInquiry: RefTransactionID '14' is not TransactionID '0'"},
        {"balanceInquiry", withValue(balanceMembers, "FirstName", "user"),
         "balanceInquiry: FirstName deciphers to 'user', expected 'Balance Inquiry'"},
        {"balanceInquiry", balanceMembers, "balanceInquiry: PIN is no upper-case cipher text of the terminal key", {"PIN"}},
        {"loginClient", withValue(loginMembers, "TerminalID", "0001001"),
         "loginClient: TerminalID '0001001' is no whole number in plain digits"},
    };
    for (const Case& c : cases) {
        gateway.command(QJsonObject{{"cmd", "reset"}});
        // The answer itself is not looked at, since the cases are about what the simulator noted
        // while it read the request.
        formedRequest(gateway, c.method, c.members, inquiryTime, c.clear).submit();
        EXPECT_EQ(gateway.problems().join('\n').toStdString(), c.problem.toStdString()) << c.method.toStdString();
    }
}

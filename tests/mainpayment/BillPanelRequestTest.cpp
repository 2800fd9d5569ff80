/*
 * Drives single bill inquiries and payments through the panel and checks what reaches the gateway
 * simulator. The inquire and inquireAndPay helpers send the calls; each test then reads the
 * recorded requests back, using plain() for enciphered members and memberText() for the others.
 * The trace counter in the registry links the calls, so tests that depend on its value write it
 * first or check it afterwards.
 */
#include "BillPanelFixture.h"

#include <QRegularExpression>

namespace {
using BillPanelRequestTest = BillPanelFixture;
}

TEST_F(BillPanelRequestTest, InquirySendsElevenMembersInOrderWithPayeeAndPinEnciphered)
{
    // The blanks around the number are deliberate: the deciphered Payee below has to come out
    // without them.
    inquire(QStringLiteral("  512345678900 "), QStringLiteral("PLN"));

    const QJsonObject request = gateway.lastRequest();
    EXPECT_EQ(request.value("method").toString(), "KavraGateway.presentmentInquiry");
    EXPECT_EQ(memberNames(request), (QStringList{"ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode",
                                        "Payee", "PIN", "MerchantType", "TerminalID", "MerchantID", "MACAddress"}));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(request, "TraceNo"), "58");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(request, "ProductCode"), "PLN");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(request, "TerminalID"), "12345678");
    EXPECT_EQ(plain(request, "Payee"), "512345678900");
    // An inquiry outside a payment run sends the empty PIN.
    EXPECT_EQ(plain(request, "PIN"), "");
    // 32 hex digits are 16 bytes, so the 12-digit number cannot have gone out in clear.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(GatewaySimulatorProcess::memberText(request, "Payee")).hasMatch());
    EXPECT_EQ(errnumber, 0);
    EXPECT_EQ(errmsg, "Sukses");
}

TEST_F(BillPanelRequestTest, PaymentSendsSixteenMembersWithTheInquirysTraceAndRecord)
{
    inquireAndPay(QStringLiteral("0215551234"), QStringLiteral("TEL"));

    const QJsonArray requests = gateway.requests();
    ASSERT_EQ(requests.size(), 2);
    const QJsonObject inquiry = requests[0].toObject();
    // Payment keeps the inquiry's first ten members in the same order; MACAddress moves behind the
    // four bill members and MSISDN comes last.
    const QJsonObject payment = requests[1].toObject();
    EXPECT_EQ(payment.value("method").toString(), "KavraGateway.paymentRequest");
    EXPECT_EQ(memberNames(payment), (QStringList{"ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode",
                                        "Payee", "PIN", "MerchantType", "TerminalID", "MerchantID", "NetworkIID", "Amount",
                                        "BillAmount", "RefAdditionalData", "MACAddress", "MSISDN"}));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(payment, "TraceNo"), GatewaySimulatorProcess::memberText(inquiry, "TraceNo"));
    EXPECT_EQ(plain(payment, "PIN"), GatewaySimulatorProcess::testPin());
    EXPECT_EQ(plain(payment, "Amount"), "89840");
    EXPECT_EQ(plain(payment, "BillAmount"), "89840");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(payment, "RefAdditionalData"), GatewayExchange::instance().inquiryAdditionalData);
    EXPECT_EQ(errnumber2, 0);
    EXPECT_EQ(traceInRegistry(), " 58");
}

TEST_F(BillPanelRequestTest, TraceNumbersRunToNineThousandNineHundredNinetyNineAndTwoInquiriesShareOne)
{
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral("9998"));
    // With 9998 stored, the next number is 9999. An inquiry alone does not use it up, so the
    // second one sends 9999 again.
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    inquire(QStringLiteral("512345678901"), QStringLiteral("PLN"));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(gateway.requests()[0].toObject(), "TraceNo"), "9999");
    EXPECT_EQ(GatewaySimulatorProcess::memberText(gateway.requests()[1].toObject(), "TraceNo"), "9999");
    EXPECT_FALSE(environment.dialogs.texts().join('\n').contains("direset"));

    // After 9999 the count starts over: the request carries 1 and the registry holds 0, from which
    // the next inquiry gets 1 again.
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral("9999"));
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(gateway.lastRequest(), "TraceNo"), "1");
    EXPECT_EQ(traceInRegistry(), "0");
}

TEST_F(BillPanelRequestTest, APanelRunAndATopupRefuseEachOther)
{
    topupRunning = true;
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    EXPECT_TRUE(gateway.requests().isEmpty());

    topupRunning = false;
    inquire(QStringLiteral("512345678900"), QStringLiteral("PLN"));
    EXPECT_EQ(gateway.requests().size(), 1);
    // The finished inquiry must release the run flag, or top-ups would stay refused.
    EXPECT_FALSE(panel.runInProgress());
}

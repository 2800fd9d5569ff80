#pragma once

#include "gateway/GatewayAnswer.h"
#include "gateway/GatewayCall.h"

#include <QString>

#include <QDateTime>

#include <functional>
#include <optional>

// The four gateway methods of the prepaid sales: their requests, built member by member in the
// order the gateway reads them, and the reading of their answers into TopupExchange and
// DepositBalance.

// What a sale sends, as the top-up frame held it when the sale started.
struct TopupSaleInputs
{
    QString product;     // imgcboProduct
    QString destination; // txtDestination, as typed
    QString amount;      // cboAmountTopup, as typed
    QString pin;         // txtPINRequest
    QString itemId;      // tokenItemID (token sales)
    QString cardNo;      // catalogue product code (token sales)
};

// What a status check sends.
struct TopupStatusInputs
{
    QString destination; // RefDestination
    QString amount;      // RefAmount
    QString voucherType; // RefVoucherType: "R", "S", "X" or the previous check's letter
    QString pin;
    QString cardName;    // RefCardName
};

// The operator code of CardNumber for an operator's name compared exactly; none for other names.
std::optional<qint16> operatorCardNumber(const QString& cardName);
// CardName as a mobile top-up and a status check send it: "XL" travels as "XLBEBAS".
QString topupCardName(const QString& product);
// RefDestination of a logged top-up: "62" in place of the leading digit for the operators that
// want it, else the number trimmed.
QString statusDestination(const QString& product, const QString& destination);
// RefVoucherType of a voucher-type text: "Reguler" R, "SMS" S, "Extra" X; none for other texts.
std::optional<QString> voucherTypeLetter(const QString& voucherType);

// The requests. Each takes the trace number, request time and terminal id from GatewayExchange and
// TopupExchange, and the sales record CardName and CardNumber there as sent.
GatewayCall topupPurchaseCall(const TopupSaleInputs& sale, const QString& proxyName, const QString& proxyBypass);
GatewayCall tokenPurchaseCall(const TopupSaleInputs& sale, const QString& proxyName, const QString& proxyBypass);
GatewayCall topupStatusCall(const TopupStatusInputs& check, const QString& proxyName, const QString& proxyBypass);
// The balance inquiry sends the whole adapter text; it uses no proxy and waits 40 s at most.
GatewayCall balanceInquiryCall(const QString& terminalId, const QString& pin, const QString& adapterText);

// The six members the balance inquiry sends, in its order; the gateway login sends them too, with
// the user id as FirstName. FirstName and PIN are given in clear and go enciphered with the
// terminal key.
struct BalanceFamilyMembers
{
    QDateTime requestTime;
    QString terminalId;
    QString firstName;
    QString pin;
    QString adapterText;
};
// A call of the method with these members, waiting balanceFamilyTimeouts() at most.
GatewayCall balanceFamilyCall(const QString& method, const BalanceFamilyMembers& members, const QString& proxyName,
                              const QString& proxyBypass);
// 40000 ms for each of the three time-outs; tests shorten them.
GatewayTimeouts balanceFamilyTimeouts();
void setBalanceFamilyTimeouts(const GatewayTimeouts& timeouts);

enum class TopupMethod { Topup, Token, Status };

// The answer's response code as the top-up family reads it.
struct TopupAnswerCode
{
    qint16 errnumber = 99;
    QString errmsg;
};

// Reads a struct answer of a top-up family call: the response code through the family's table,
// TerminalBalance into the deposit rotation, and the method's own members into TopupExchange.
// Members the answer lacks keep the values the caller reset before the call.
void readTopupAnswer(const GatewayAnswer& answer, TopupMethod method, TopupAnswerCode& code);

// The box of an answer that is no one struct, as the balance inquiry and the gateway login word it:
// the common text, but "error! " before the type name of a parameter that is no struct.
QString balanceStatusFailureMessage(const GatewayAnswer& answer);

// Reads a balance answer: the code in its text form (a text that is no number throws), and
// TerminalBalance as the last reported balance (or, with takeBalance, as that says).
void readBalanceAnswer(const GatewayAnswer& answer, TopupAnswerCode& code,
                       const std::function<void(const QString&)>& takeBalance = {});

// The voucher code and password of a TokenSN: the texts before the first "|" and between the first
// and the second (to the end when there is no second; empty when there is no "|").
struct TokenParts
{
    QString code;
    QString pass;
};
TokenParts splitTokenSn(const QString& tokenSn);

#pragma once

#include "GatewayAnswer.h"
#include "GatewayCall.h"

#include <QString>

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

// Reads a balance answer: the code in its text form (a text that is no number throws), and
// TerminalBalance as the last reported balance.
void readBalanceAnswer(const GatewayAnswer& answer, TopupAnswerCode& code);

// The voucher code and password of a TokenSN: the texts before the first "|" and between the first
// and the second (to the end when there is no second; empty when there is no "|").
struct TokenParts
{
    QString code;
    QString pass;
};
TokenParts splitTokenSn(const QString& tokenSn);

/*
 * Builds the gateway calls for top-up and token purchases, status checks and balance inquiries,
 * and reads their answers back. Purchase and status calls draw the trace number, time and terminal
 * id from shared exchange objects, so those must be set before a call is built. Building such a
 * call also records the card name in TopupExchange, and reading its answer stores the reference
 * and serial numbers there for the receipts. Balance calls take their time, terminal id and
 * adapter text from their arguments instead. Nothing here sends a call; the builders return it to
 * their caller.
 */
#include "prepaid/TopupRequests.h"

#include "gateway/DepositBalance.h"
#include "crypto/FieldEncryption.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayRequest.h"
#include "core/ProgramVersion.h"
#include "core/TextNumbers.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupResponseCodes.h"

namespace {

const QString FirstNameUser = QStringLiteral("user");
const QString MerchantCode = QStringLiteral("6012");

// Reads the current trace number without advancing it, so repeated calls while one request is
// built give the same text.
QString traceText()
{
    return QString::number(GatewayExchange::instance().traceNo);
}

// The members every purchase starts with: ProcessingCode, TransactionID, TransactionDateTime.
void addPurchaseHead(GatewayCall& call)
{
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("700000"));
    call.addText(QStringLiteral("TransactionID"), traceText());
    // This is the same moment the receipt later prints, so it has to be set before the call is
    // built and left alone until the receipt is done.
    call.addDateTime(QStringLiteral("TransactionDateTime"), TopupExchange::instance().transactionTime);
}

// The members after the PIN: FirstName, MerchantType, TerminalID, MerchantID.
void addMerchant(GatewayCall& call, bool encipheredName)
{
    // The purchase calls ask for the enciphered name while they hold the terminal key; the status
    // call sends the plain text.
    call.addText(QStringLiteral("FirstName"), encipheredName ? encryptWithTerminalKey(FirstNameUser) : FirstNameUser);
    call.addText(QStringLiteral("MerchantType"), MerchantCode);
    call.addText(QStringLiteral("TerminalID"), TopupExchange::instance().terminalId);
    call.addText(QStringLiteral("MerchantID"), MerchantCode);
}

// CardNumber keeps the code of the previous exchange for a name outside the operator table.
QString cardNumberFor(const QString& cardName)
{
    TopupExchange& exchange = TopupExchange::instance();
    // A known name replaces the kept code: "Telkomsel" stores "110", and a following unknown name
    // then sends "110" again.
    if (const std::optional<qint16> code = operatorCardNumber(cardName))
        exchange.cardNumber = QString::number(*code);
    // Reached with an empty code when the name is unknown and nothing was kept before. The "0" is
    // stored too, so later unknown names go on sending it.
    if (exchange.cardNumber.isEmpty())
        exchange.cardNumber = QStringLiteral("0");
    return exchange.cardNumber;
}

// A value missing from the table leaves the code and message as they were, so the caller's
// starting values decide what an unlisted response looks like.
void readResponseCode(qint32 value, TopupAnswerCode& code, const ResponseCodeTable& table)
{
    if (const ResponseCodeEntry* entry = table.find(value)) {
        code.errnumber = static_cast<qint16>(entry->code);
        code.errmsg = entry->text;
    }
}

} // namespace

// The comparison is exact, including case and blanks: "XL" gives 111, while "xl" or "XL " gives no
// code. Both "XL" and "XLBEBAS" are listed, so the renaming in topupCardName does not change the
// number.
std::optional<qint16> operatorCardNumber(const QString& cardName)
{
    static const QList<QPair<QString, qint16>> codes{
        {QStringLiteral("Indosat"), 101}, {QStringLiteral("Flexi"), 130}, {QStringLiteral("Esia"), 133},
        {QStringLiteral("Telkomsel"), 110}, {QStringLiteral("XL"), 111}, {QStringLiteral("XLBEBAS"), 111},
        {QStringLiteral("Three"), 189}, {QStringLiteral("Smartfren"), 134}, {QStringLiteral("Axis"), 108},
    };
    for (const auto& [name, code] : codes) {
        if (name == cardName)
            return code;
    }
    return std::nullopt;
}

QString topupCardName(const QString& product)
{
    return product == QLatin1String("XL") ? QStringLiteral("XLBEBAS") : product;
}

// For the listed operators the first character is dropped and 62 put in front, so "0812" becomes
// "62812". The character is not checked: the number must begin with its 0, without a leading
// blank. Other operators get the number as entered, trimmed.
QString statusDestination(const QString& product, const QString& destination)
{
    static const QStringList withCountryCode{QStringLiteral("XL"), QStringLiteral("Indosat"), QStringLiteral("Three"),
                                             QStringLiteral("Axis"), QStringLiteral("Smartfren")};
    if (withCountryCode.contains(product.trimmed()))
        return QStringLiteral("62") + destination.mid(1);
    return destination.trimmed();
}

// The letter is not simply the first one, since "Extra" gives "X". Any other text, a different
// case included, gives no letter, and the caller must handle that.
std::optional<QString> voucherTypeLetter(const QString& voucherType)
{
    if (voucherType == QLatin1String("Reguler"))
        return QStringLiteral("R");
    if (voucherType == QLatin1String("SMS"))
        return QStringLiteral("S");
    if (voucherType == QLatin1String("Extra"))
        return QStringLiteral("X");
    return std::nullopt;
}

GatewayCall topupPurchaseCall(const TopupSaleInputs& sale, const QString& proxyName, const QString& proxyBypass)
{
    const TerminalKeyHold terminalKey; // deciphered once for the request's fields
    TopupExchange& exchange = TopupExchange::instance();
    GatewayCall call = GatewayRequest::newCall(QStringLiteral("topupRequest"), proxyName, proxyBypass);
    // Kept in the exchange as well as sent, and it may differ from the product: a sale of "XL" is
    // recorded and sent as "XLBEBAS".
    exchange.cardName = topupCardName(sale.product);
    addPurchaseHead(call);
    call.addText(QStringLiteral("Destination"), encryptWithTerminalKey(sale.destination));
    call.addText(QStringLiteral("Amount"), encryptWithTerminalKey(sale.amount));
    call.addText(QStringLiteral("Version"), programVersionNumbers());
    call.addText(QStringLiteral("VoucherType"), QStringLiteral("R"));
    call.addText(QStringLiteral("PIN"), encryptWithTerminalKey(sale.pin));
    addMerchant(call, true);
    call.addText(QStringLiteral("CardName"), exchange.cardName);
    // Looks up the product, not the renamed card name, and updates the number kept in the
    // exchange.
    call.addText(QStringLiteral("CardNumber"), cardNumberFor(sale.product));
    call.addText(QStringLiteral("MACAddress"), GatewayRequest::firstAdapterAddress());
    return call;
}

// Follows the top-up call but adds ItemID and keeps the product name unchanged as the card name. A
// change to members the two calls share has to be made in both.
GatewayCall tokenPurchaseCall(const TopupSaleInputs& sale, const QString& proxyName, const QString& proxyBypass)
{
    const TerminalKeyHold terminalKey; // deciphered once for the request's fields
    TopupExchange& exchange = TopupExchange::instance();
    GatewayCall call = GatewayRequest::newCall(QStringLiteral("tokenRequest"), proxyName, proxyBypass);
    exchange.cardName = sale.product;
    addPurchaseHead(call);
    call.addText(QStringLiteral("ItemID"), encryptWithTerminalKey(sale.itemId));
    call.addText(QStringLiteral("Destination"), sale.destination);
    call.addText(QStringLiteral("Amount"), encryptWithTerminalKey(sale.amount));
    call.addText(QStringLiteral("Version"), programVersionNumbers());
    call.addText(QStringLiteral("VoucherType"), QStringLiteral("R"));
    call.addText(QStringLiteral("PIN"), encryptWithTerminalKey(sale.pin));
    addMerchant(call, true);
    call.addText(QStringLiteral("CardName"), sale.product);
    // Comes from the sale itself, so a token purchase neither reads nor changes the card number
    // kept in TopupExchange.
    call.addText(QStringLiteral("CardNumber"), sale.cardNo);
    call.addText(QStringLiteral("MACAddress"), GatewayRequest::firstAdapterAddress());
    return call;
}

GatewayCall topupStatusCall(const TopupStatusInputs& check, const QString& proxyName, const QString& proxyBypass)
{
    TopupExchange& exchange = TopupExchange::instance();
    GatewayCall call = GatewayRequest::newCall(QStringLiteral("topupInquiry"), proxyName, proxyBypass);
    exchange.cardName = check.cardName;
    addPurchaseHead(call);
    // The inquiry's own id and time and the ones it refers to are read from the same trace number
    // and moment, so both pairs are equal in this call.
    call.addText(QStringLiteral("RefTransactionID"), traceText());
    call.addDateTime(QStringLiteral("RefTransactionDateTime"), exchange.transactionTime);
    call.addText(QStringLiteral("RefDestination"), check.destination);
    call.addText(QStringLiteral("RefAmount"), check.amount);
    call.addText(QStringLiteral("Version"), programVersionNumbers());
    call.addText(QStringLiteral("RefVoucherType"), check.voucherType);
    call.addText(QStringLiteral("PIN"), check.pin.text());
    addMerchant(call, false);
    call.addText(QStringLiteral("RefReferenceNo"), QStringLiteral("0"));
    call.addText(QStringLiteral("RefCardName"), check.cardName);
    // An unlisted card name falls back to the number kept from an earlier call, as in a top-up
    // purchase.
    call.addText(QStringLiteral("CardNumber"), cardNumberFor(check.cardName));
    call.addText(QStringLiteral("MACAddress"), GatewayRequest::firstAdapterAddress());
    return call;
}

// Takes its own request moment, so an inquiry leaves the transaction time in TopupExchange
// untouched. The fixed text "Balance Inquiry" travels in the FirstName member, enciphered by
// balanceFamilyCall.
GatewayCall balanceInquiryCall(const QString& terminalId, const QString& pin, const QString& adapterText)
{
    return balanceFamilyCall(QStringLiteral("balanceInquiry"),
                             {GatewayRequest::requestMoment(), terminalId, QStringLiteral("Balance Inquiry"), pin, adapterText},
                             QString(), QString());
}

namespace {
// A static inside a function is created on first use, so the timeouts are ready even if they are
// asked for during program start. Returning a reference lets the getter and the setter share one
// object.
GatewayTimeouts& balanceFamilyTimeoutStorage()
{
    static GatewayTimeouts timeouts{40000, 40000, 40000};
    return timeouts;
}
} // namespace

GatewayTimeouts balanceFamilyTimeouts()
{
    return balanceFamilyTimeoutStorage();
}

// Reaches calls built afterwards, because balanceFamilyCall reads the timeouts while it builds.
void setBalanceFamilyTimeouts(const GatewayTimeouts& timeouts)
{
    balanceFamilyTimeoutStorage() = timeouts;
}

// The method name and members are the caller's choice, which lets several requests share this
// layout. Name and PIN must arrive in plain text, since they are enciphered here; passing them
// already enciphered would encipher them twice.
GatewayCall balanceFamilyCall(const QString& method, const BalanceFamilyMembers& members, const QString& proxyName,
                              const QString& proxyBypass)
{
    const TerminalKeyHold terminalKey; // deciphered once for the request's fields
    GatewayCall call = GatewayRequest::newCall(method, proxyName, proxyBypass);
    // The purchase and status builders set no timeouts themselves, so this setting does not affect
    // them.
    call.setTimeouts(balanceFamilyTimeouts());
    call.addDateTime(QStringLiteral("TransactionDateTime"), members.requestTime);
    call.addText(QStringLiteral("Version"), programVersionNumbers());
    call.addText(QStringLiteral("TerminalID"), members.terminalId);
    call.addText(QStringLiteral("FirstName"), encryptWithTerminalKey(members.firstName));
    call.addText(QStringLiteral("PIN"), encryptWithTerminalKey(members.pin));
    call.addText(QStringLiteral("MACAddress"), members.adapterText);
    return call;
}

// Members are handled in whatever order they arrive, and a missing one leaves its field unchanged.
// Numbers of an earlier exchange therefore survive unless the caller clears them first.
void readTopupAnswer(const GatewayAnswer& answer, TopupMethod method, TopupAnswerCode& code)
{
    TopupExchange& exchange = TopupExchange::instance();
    const bool status = method == TopupMethod::Status;
    // A status answer carries the purchase's numbers under names with Ref in front. Both spellings
    // fill the same exchange fields, so later code need not know which method was called; a plain
    // ReferenceNo in a status answer is ignored.
    const QString referenceMember = status ? QStringLiteral("RefReferenceNo") : QStringLiteral("ReferenceNo");
    const QString serialMember = status ? QStringLiteral("RefVoucherSN") : QStringLiteral("VoucherSN");
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        if (name == QLatin1String("ResponseCode"))
            readResponseCode(value.toInt32(), code, topupResponseCodes());
        else if (name == QLatin1String("TerminalBalance"))
            DepositBalance::instance().rotate(value.toText());
        else if (name == referenceMember)
            exchange.referenceNo = value.toText();
        else if (name == serialMember)
            exchange.voucherSn = value.toText();
        else if (method == TopupMethod::Token && name == QLatin1String("TokenSN"))
            exchange.tokenSn = value.toText();
        else if (status && name == QLatin1String("RefStatus"))
            exchange.refStatus = value.toText();
        else if (status && name == QLatin1String("RefDestination"))
            exchange.refDestination = value.toText();
    });
}

QString balanceStatusFailureMessage(const GatewayAnswer& answer)
{
    // A successful call with a single parameter that is no struct has no members to read, so the
    // message names the type that came instead: a type name of "String" gives "error! String".
    if (answer.status == GatewayCallStatus::Success && answer.parameterCount == 1 && !answer.firstParameterIsStruct)
        return QStringLiteral("error! ") + answer.firstParameterTypeName;
    return answer.statusFailureMessage();
}

// With a takeBalance function the balance goes to the caller alone; with an empty one it goes to
// DepositBalance through takeReported, not through rotate as after a purchase.
void readBalanceAnswer(const GatewayAnswer& answer, TopupAnswerCode& code,
                       const std::function<void(const QString&)>& takeBalance)
{
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        // The code is converted from its text here, whereas readTopupAnswer takes the integer
        // directly, and it is looked up in the balance table rather than the top-up one.
        if (name == QLatin1String("ResponseCode"))
            readResponseCode(convertToInt32(value.toText()), code, balanceResponseCodes());
        else if (name == QLatin1String("TerminalBalance") && takeBalance)
            takeBalance(value.toText());
        else if (name == QLatin1String("TerminalBalance"))
            DepositBalance::instance().takeReported(value.toText());
    });
}

TokenParts splitTokenSn(const QString& tokenSn)
{
    // value() gives an empty text for a part that is not there: "12|34|56" yields "12" and "34",
    // and "12" alone yields "12" and an empty second part.
    const QStringList parts = tokenSn.split(QLatin1Char('|'));
    return {parts.value(0), parts.value(1)};
}

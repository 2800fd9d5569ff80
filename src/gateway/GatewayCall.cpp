/*
 * Turns a method name and an ordered member list into XML-RPC request bytes, posts them and
 * classes what comes back. submit uses the endpoint, proxy, time-outs and members as the setters
 * left them, so these calls come before it. Building and judging both try GatewayPlainXml first
 * and fall back to the xmlrpc-c library when it returns nothing. A reply other than HTTP 200 is
 * not parsed at all; a parsed one becomes a GatewayAnswer with its status, parameter count and,
 * for a single struct, the members.
 */
#include "gateway/GatewayCall.h"

#include "platform/BackgroundWait.h"
#include "gateway/GatewayHttpPost.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayTransportFailure.h"
#include "core/KavraError.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <xmlrpc-c/base.h>
#include <xmlrpc-c/base.hpp>
#include <xmlrpc-c/xml.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

const QString GatewayCall::path = QStringLiteral("/connector/pcgateway");

namespace {

// Frees an xmlrpc-c C value when the scope ends.
struct CValue
{
    xmlrpc_value* value = nullptr;
    ~CValue()
    {
        // The pointer is still null when a library read fails before filling it, and xmlrpc_DECREF
        // needs a real value.
        if (value)
            xmlrpc_DECREF(value);
    }
};

// Takes the date and time fields as they stand in the moment, with no conversion to UTC. Fractions
// of a second are dropped, so 10:15:30.900 goes out as 10:15:30.
xmlrpc_datetime wallClockOf(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    xmlrpc_datetime dt{};
    dt.Y = static_cast<unsigned>(date.year());
    dt.M = static_cast<unsigned>(date.month());
    dt.D = static_cast<unsigned>(date.day());
    dt.h = static_cast<unsigned>(time.hour());
    dt.m = static_cast<unsigned>(time.minute());
    dt.s = static_cast<unsigned>(time.second());
    dt.u = 0;
    return dt;
}

// The library takes characters of the Basic Multilingual Plane only.
bool beyondBasicPlane(const QString& text)
{
    // QString holds UTF-16, where a character above U+FFFF is a surrogate pair, so finding one
    // surrogate is enough.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

QString typeNameOf(xmlrpc_type type)
{
    return QString::fromLatin1(xmlrpc_type_name(type));
}

// Whole numbers below 1e15 in size go through qint64 and come out as plain digits: 1500000.0 gives
// "1500000" and -0.0 gives "0". Everything else gets up to 15 significant digits, so 0.1 stays
// "0.1" and 1e15 itself becomes "1e+15".
QString textOfDouble(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString textOfString(xmlrpc_value* value)
{
    xmlrpc_env env;
    xmlrpc_env_init(&env);
    const char* text = nullptr;
    size_t length = 0;
    // The read with a length keeps a text with embedded zero bytes whole. The library allocates
    // the buffer and this function must free it, but only after success; a failed read gives a
    // null QString.
    xmlrpc_read_string_lp(&env, value, &length, &text);
    QString result;
    if (!env.fault_occurred) {
        result = QString::fromUtf8(text, static_cast<qsizetype>(length));
        free(const_cast<char*>(text));
    }
    xmlrpc_env_clean(&env);
    return result;
}

// Reduces a library value to a kind and a text, so later readers need no xmlrpc-c types. Each call
// has its own error environment, so a failure on one member does not stop the reading of the next.
GatewayValue gatewayValueOf(xmlrpc_value* value)
{
    xmlrpc_env env;
    xmlrpc_env_init(&env);
    GatewayValue result;
    switch (xmlrpc_value_type(value)) {
    case XMLRPC_TYPE_INT: {
        int number = 0;
        xmlrpc_read_int(&env, value, &number);
        result = GatewayValue(GatewayValue::Kind::Integer, QString::number(number), QString());
        break;
    }
    case XMLRPC_TYPE_I8: {
        xmlrpc_int64 number = 0;
        xmlrpc_read_i8(&env, value, &number);
        result = GatewayValue(GatewayValue::Kind::Integer, QString::number(static_cast<qint64>(number)), QString());
        break;
    }
    case XMLRPC_TYPE_BOOL: {
        xmlrpc_bool flag = 0;
        xmlrpc_read_bool(&env, value, &flag);
        result = GatewayValue(GatewayValue::Kind::Boolean, flag ? QStringLiteral("1") : QStringLiteral("0"), QString());
        break;
    }
    case XMLRPC_TYPE_DOUBLE: {
        double number = 0;
        xmlrpc_read_double(&env, value, &number);
        result = GatewayValue(GatewayValue::Kind::Double, textOfDouble(number), QString());
        break;
    }
    case XMLRPC_TYPE_STRING:
        result = GatewayValue(GatewayValue::Kind::String, textOfString(value), QString());
        break;
    case XMLRPC_TYPE_DATETIME: {
        const char* text = nullptr;
        xmlrpc_read_datetime_str(&env, value, &text);
        // After a failed read there is no text to convert or free, and the result stays a default
        // GatewayValue.
        if (!env.fault_occurred) {
            result = GatewayValue(GatewayValue::Kind::DateTime, QString::fromLatin1(text), typeNameOf(XMLRPC_TYPE_DATETIME));
            free(const_cast<char*>(text));
        }
        break;
    }
    // Arrays, nested structs and the other remaining types keep only their type name; their
    // content is not carried over.
    default:
        result = GatewayValue(GatewayValue::Kind::Other, QString(), typeNameOf(xmlrpc_value_type(value)));
        break;
    }
    xmlrpc_env_clean(&env);
    return result;
}

// The members of a struct in the order of the answer.
QList<QPair<QString, GatewayValue>> membersInOrder(const xmlrpc_c::value& structValue)
{
    QList<QPair<QString, GatewayValue>> members;
    xmlrpc_env env;
    xmlrpc_env_init(&env);
    const CValue cStruct{structValue.cValue()}; // cValue() hands back a reference of our own
    const int size = xmlrpc_struct_size(&env, cStruct.value);
    for (int i = 0; i < size && !env.fault_occurred; ++i) {
        // Declared inside the loop so that both references are released at the end of each turn,
        // also when a break leaves it early.
        CValue key;
        CValue member;
        xmlrpc_struct_read_member(&env, cStruct.value, static_cast<unsigned>(i), &key.value, &member.value);
        if (env.fault_occurred)
            break;
        const char* keyText = nullptr;
        size_t keyLength = 0;
        xmlrpc_read_string_lp(&env, key.value, &keyLength, &keyText);
        if (env.fault_occurred)
            break;
        const QString name = QString::fromUtf8(keyText, static_cast<qsizetype>(keyLength));
        free(const_cast<char*>(keyText));
        members.append({name, gatewayValueOf(member.value)});
    }
    xmlrpc_env_clean(&env);
    return members;
}

// Both tests are needed: the pattern refuses " 5", which toLongLong alone would accept, and the
// conversion refuses 9223372036854775808, which is all digits but one above the largest 64-bit
// value.
bool isInt64Text(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool inRange = false;
    text.toLongLong(&inRange);
    return inRange;
}

// The XML-RPC library crashes while it words its own fault about an <i8> whose content is not a
// 64-bit integer, so such an answer is refused before the library sees it. A body the stream reader
// cannot follow is refused too when it holds an <i8> at all, as its content cannot be vetted.
std::optional<QString> malformedI8Fault(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("i8"))
            continue;
        // Including child elements gathers their text as well, so markup inside an <i8> is not a
        // reader error by itself and the content still goes through the number test.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!xml.hasError() && !isInt64Text(text))
            return QStringLiteral("<i8> XML element content '%1' is not a 64-bit integer").arg(text);
    }
    // This searches the raw bytes, so it errs towards refusing: a broken body with "i8" inside an
    // ordinary text is refused too.
    if (xml.hasError() && body.contains("i8"))
        return QStringLiteral("an answer with an <i8> element that is not well-formed XML");
    return std::nullopt;
}

// Counts the <param> elements of a well-formed <methodResponse><params>; nothing for a fault, a
// malformed text or any other shape, which the XML-RPC parser then judges.
std::optional<int> countResponseParameters(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("methodResponse"))
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("params"))
        return std::nullopt;
    int count = 0;
    // The loop ends at the closing </params> or at an error, hence the hasError test after it.
    // Skipping each element's content leaves only direct children counted: an empty <params/>
    // gives 0, two <param> elements give 2.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("param"))
            return std::nullopt;
        ++count;
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        return std::nullopt;
    return count;
}

} // namespace

GatewayCall::GatewayCall(const QString& method)
    : m_methodName(QStringLiteral("KavraGateway.") + method)
{
}

void GatewayCall::setEndpoint(const QString& host, const QString& portText)
{
    m_host = host;
    m_port = portText;
}

void GatewayCall::setProxy(const QString& server, const QString& bypassList)
{
    m_proxyServer = server;
    m_proxyBypass = bypassList;
}

void GatewayCall::setTimeouts(const GatewayTimeouts& timeouts)
{
    m_timeouts = timeouts;
}

void GatewayCall::addText(const QString& name, const QString& text)
{
    // The last field tells which of text and moment counts; the other one is only a filler.
    m_members.append(Member{name, text, QDateTime(), false});
}

void GatewayCall::addDateTime(const QString& name, const QDateTime& moment)
{
    m_members.append(Member{name, QString(), moment, true});
}

QByteArray GatewayCall::requestXml() const
{
    if (std::optional<QByteArray> plain = GatewayPlainXml::writeCall(m_methodName, m_members))
        return *std::move(plain);
    return libraryRequestXml();
}

QByteArray GatewayCall::libraryRequestXml() const
{
    // The struct is built through the C layer: it keeps the members in the order they were added.
    xmlrpc_env env;
    xmlrpc_env_init(&env);
    CValue structValue{xmlrpc_struct_new(&env)};
    for (const Member& member : m_members) {
        // Catches a fault from creating the struct or from storing the previous member, so nothing
        // more is built on a failed state.
        if (env.fault_occurred)
            break;
        // The library fails inside itself on a member name it cannot take, instead of reporting it.
        if (beyondBasicPlane(member.name)) {
            // Raising the fault by hand sends this case through the same clean-up and exception as
            // a library failure.
            xmlrpc_env_set_fault(&env, XMLRPC_INTERNAL_ERROR, "A member name has a character outside the Basic Multilingual Plane");
            break;
        }
        xmlrpc_value* made = nullptr;
        if (member.isDateTime) {
            made = xmlrpc_datetime_new(&env, wallClockOf(member.moment));
        } else {
            const QByteArray utf8 = member.text.toUtf8();
            made = xmlrpc_string_new_lp(&env, static_cast<size_t>(utf8.size()), utf8.constData());
        }
        if (env.fault_occurred)
            break; // what a failed constructor returns is no value and must not be released
        // Storing the value in the struct takes a reference of its own, so ours can be released at
        // the end of the turn.
        const CValue memberValue{made};
        xmlrpc_struct_set_value(&env, structValue.value, member.name.toUtf8().constData(), memberValue.value);
    }
    if (env.fault_occurred) {
        // The reason is copied first because xmlrpc_env_clean frees fault_string.
        const std::string reason = env.fault_string ? env.fault_string : "unknown";
        xmlrpc_env_clean(&env);
        throw KavraError(KavraError::InternalError, QStringLiteral("The gateway request could not be built: ") + QString::fromStdString(reason), QStringLiteral("GatewayCall"));
    }
    xmlrpc_env_clean(&env);

    xmlrpc_c::paramList parameters;
    // The C++ value takes its own reference, so structValue still releases the one it holds.
    parameters.add(xmlrpc_c::value(structValue.value));
    std::string xml;
    xmlrpc_c::xml::generateCall(m_methodName.toStdString(), parameters, &xml);
    return QByteArray::fromStdString(xml);
}

GatewayAnswer GatewayCall::submit() const
{
    // Only a timer or a socket of the program can get here while a call waits; nothing is sent.
    if (BackgroundWait::inProgress())
        throw KavraError(KavraError::InternalError,
            QStringLiteral("Another gateway call is under way; this request was not sent."), QStringLiteral("GatewayCall"));
    GatewayHttpPost post;
    post.host = m_host;
    post.port = m_port;
    post.path = path;
    post.proxyServer = m_proxyServer;
    post.proxyBypass = m_proxyBypass;
    post.timeouts = m_timeouts.value_or(GatewayTimeouts::defaults());
    // Built before the exchange starts, so a request that cannot be built throws with nothing
    // sent.
    const QByteArray request = requestXml();
    // The exchange runs off the window thread on its own copies; the windows keep painting.
    GatewayHttpPost::Reply reply;
    // The lambda refers to locals of this function and reply is read right afterwards, so run must
    // not return before the exchange has ended.
    BackgroundWait::run([&post, &request, &reply] { reply = post.post(request); });
    return judge(reply.statusCode, reply.statusText, reply.body);
}

GatewayAnswer GatewayCall::submitTransaction() const
{
    GatewayAnswer answer = submit();
    // Only unreadable XML becomes an exception here; HTTP errors, faults and answers without a
    // struct are returned for the caller to judge.
    if (answer.status == GatewayCallStatus::ParseError)
        throw GatewayTransportFailure(GatewayNetworkError::answerLost, answer.statusFailureMessage());
    return answer;
}

GatewayAnswer GatewayCall::judge(int httpStatusCode, const QString& httpStatusText, const QByteArray& body)
{
    GatewayAnswer answer;
    // Other success codes count as errors too: a 204 becomes HttpError, and the body of such a
    // reply is dropped.
    if (httpStatusCode != 200) {
        answer.status = GatewayCallStatus::HttpError;
        answer.httpStatusCode = httpStatusCode;
        answer.httpStatusText = httpStatusText;
        return answer;
    }
    if (std::optional<GatewayAnswer> plain = GatewayPlainXml::readStructAnswer(body))
        return *std::move(plain);
    return libraryJudge(body);
}

GatewayAnswer GatewayCall::libraryJudge(const QByteArray& body)
{
    GatewayAnswer answer;
    if (const std::optional<QString> fault = malformedI8Fault(body)) {
        answer.status = GatewayCallStatus::ParseError;
        answer.parseErrorText = *fault;
        return answer;
    }
    xmlrpc_c::rpcOutcome outcome;
    try {
        xmlrpc_c::xml::parseResponse(body.toStdString(), &outcome);
    } catch (const std::exception& error) {
        // The XML-RPC parser refuses a well-formed answer with other than one parameter too.
        if (const std::optional<int> count = countResponseParameters(body); count && *count != 1) {
            // Two <param> elements end here as Success with a count of 2, so hasStruct is false
            // and the message names the count. With a count of 1 the parser objected to something
            // else, and its own words are kept below.
            answer.status = GatewayCallStatus::Success;
            answer.parameterCount = *count;
            return answer;
        }
        answer.status = GatewayCallStatus::ParseError;
        answer.parseErrorText = QString::fromUtf8(error.what());
        return answer;
    }
    // Must come before getResult, which is valid only for an outcome that succeeded.
    if (!outcome.succeeded()) {
        const xmlrpc_c::fault fault = outcome.getFault();
        answer.status = GatewayCallStatus::Fault;
        answer.faultCode = static_cast<int>(fault.getCode());
        answer.faultString = QString::fromStdString(fault.getDescription());
        return answer;
    }
    const xmlrpc_c::value result = outcome.getResult();
    answer.status = GatewayCallStatus::Success;
    answer.parameterCount = 1;
    answer.firstParameterIsStruct = result.type() == xmlrpc_c::value::TYPE_STRUCT;
    // The cast relies on the C++ wrapper numbering its types as the C layer does.
    answer.firstParameterTypeName = typeNameOf(static_cast<xmlrpc_type>(result.type()));
    if (answer.firstParameterIsStruct)
        answer.members = membersInOrder(result);
    return answer;
}

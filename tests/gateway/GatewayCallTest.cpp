/*
 * Tests a gateway call from the building of its request to the judging of its answer. Most tests
 * script a simulator process with an answer, submit a call to its port on this machine and check
 * either the returned GatewayAnswer or the GatewayTransportFailure thrown in its place. The tests
 * of malformed and well-formed bodies skip the network and hand the body straight to
 * GatewayCall::judge, and the test of refused texts only builds the request. An answer must be
 * scripted before the call that is to receive it is submitted.
 */
#include "gateway/GatewayCall.h"
#include "gateway/GatewayNetworkError.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/ClosedPort.h"
#include "gateway/GatewayTransportFailure.h"
#include "core/KavraError.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// Gives a fresh call with two members and an empty proxy, so that it goes straight to the
// simulator. The call is not yet submitted, which lets a test change its proxy or choose between
// submit and submitTransaction.
GatewayCall callTo(const GatewaySimulatorProcess& gateway, const QString& method = QStringLiteral("presentmentInquiry"))
{
    GatewayCall call(method);
    call.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
    call.setProxy(QString(), QString());
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
    return call;
}

// A member is a [name, value] array and not a JSON object, because QJsonObject sorts its keys and
// would lose the order these tests check.
QJsonArray member(const QString& name, const QJsonValue& value)
{
    return QJsonArray{name, value};
}

} // namespace

TEST(GatewayCall, SendsTheStructMembersInTheOrderTheyWereAdded)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("7"));
    call.addText(QStringLiteral("Version"), QStringLiteral("1.2.9"));
    call.addDateTime(QStringLiteral("TransactionDateTime"), QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7)));
    call.addText(QStringLiteral("ProductCode"), QStringLiteral("PLN"));
    call.addText(QStringLiteral("MerchantType"), QStringLiteral("6012"));
    // Markup characters and quotes are in the text on purpose: they must be escaped on the way out
    // and arrive unchanged.
    call.addText(QStringLiteral("Nama"), QStringLiteral("Kedai Bu Sri <&> \"Jl. Mawar\""));
    call.submit();

    const QJsonObject request = gateway.lastRequest();
    EXPECT_EQ(request.value("method").toString(), "KavraGateway.presentmentInquiry");
    const QJsonArray members = request.value("members").toArray();
    QStringList names;
    // The simulator reports each member as a pair, the name at 0 and the value at 1.
    for (const auto& m : members)
        names << m.toArray().at(0).toString();
    EXPECT_EQ(names, (QStringList{"ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode", "MerchantType", "Nama"}));
    // A date goes out as a typed value, not as text, hence the inner object. 4 May 2026, 9:08:07
    // becomes 20260504T09:08:07: zero-padded, with no dashes in the date.
    EXPECT_EQ(members.at(3).toArray().at(1).toObject().value("datetime").toString(), "20260504T09:08:07");
    EXPECT_EQ(members.at(6).toArray().at(1).toString(), "Kedai Bu Sri <&> \"Jl. Mawar\"");
}

TEST(GatewayCall, ReadsStructMembersInAnswerOrderByExactName)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    // Two members differ only in case, responsecode with 7 and ResponseCode with 48, and one name
    // is unknown. All five must be handed on as they came, with neither spelling merged into the
    // other.
    gateway.script("presentmentInquiry",
        GatewaySimulatorProcess::structAnswer({member("Payee", "5123"), member("Unknown", "x"), member("responsecode", 7),
            member("ResponseCode", 48), member("Collection", QJsonObject{{"double", 2500.5}})}));
    const GatewayAnswer answer = callTo(gateway).submit();

    ASSERT_TRUE(answer.hasStruct());
    EXPECT_EQ(answer.statusFailureMessage(), QString());
    QStringList names;
    // 99 is in none of the members, so a ResponseCode that is never visited shows up as a failure.
    qint32 code = 99;
    double collection = 0;
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        names << name;
        if (name == QLatin1String("ResponseCode"))
            code = value.toInt32();
        if (name == QLatin1String("Collection"))
            collection = value.toDouble();
    });
    EXPECT_EQ(names, (QStringList{"Payee", "Unknown", "responsecode", "ResponseCode", "Collection"}));
    EXPECT_EQ(code, 48);
    EXPECT_DOUBLE_EQ(collection, 2500.5);
}

// Covers two kinds of answer without a struct: those whose status is itself a failure, and those
// that arrive with Success but have the wrong shape. Callers therefore cannot go by the status
// alone; hasStruct() and statusFailureMessage() tell the second kind apart.
TEST(GatewayCall, StatusFailuresGiveTheirTextsAndNoMembers)
{
    struct Case
    {
        QJsonObject answer;
        GatewayCallStatus status;
        // Only the start is compared, since a message may go on with details, as the parse errors
        // do after their fixed words.
        QString messageStart;
    };
    // The Success cases show what the message is built from: with any number of values but one it
    // gives the count (two values give 2, none gives 0), and with a single value that is no struct
    // it names the type, STRING or ARRAY.
    const QList<Case> cases = {
        {QJsonObject{{"kind", "http_error"}, {"status", 500}, {"reason", "Internal Server Error"}}, GatewayCallStatus::HttpError,
            "HTTP Error encountered. Code is 500 Description is Internal Server Error"},
        {QJsonObject{{"kind", "http_error"}, {"status", 404}, {"reason", "Not Found"}}, GatewayCallStatus::HttpError,
            "HTTP Error encountered. Code is 404 Description is Not Found"},
        {QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "Too many parameters"}}, GatewayCallStatus::Fault,
            "Server returned a fault. Code is 4 Description is Too many parameters"},
        {QJsonObject{{"kind", "raw"}, {"body", "<methodResponse><params><param><value><struct>"}}, GatewayCallStatus::ParseError,
            "XML parsing Error encountered "},
        {QJsonObject{{"kind", "raw"}, {"body", "Service Unavailable"}}, GatewayCallStatus::ParseError, "XML parsing Error encountered "},
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a", "b"}}}, GatewayCallStatus::Success, "Expected Return parameter 2"},
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{}}}, GatewayCallStatus::Success, "Expected Return parameter 0"},
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{"Sukses"}}}, GatewayCallStatus::Success, "error STRING"},
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{QJsonArray{1, 2}}}}, GatewayCallStatus::Success, "error ARRAY"},
    };
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.answer).toJson(QJsonDocument::Compact).toStdString());
        gateway.script("presentmentInquiry", c.answer);
        const GatewayAnswer answer = callTo(gateway).submit();
        EXPECT_EQ(answer.status, c.status);
        EXPECT_FALSE(answer.hasStruct());
        EXPECT_TRUE(answer.statusFailureMessage().startsWith(c.messageStart)) << answer.statusFailureMessage().toStdString();
        // Without a struct the visitor must not be called at all, so a caller may loop over the
        // members without asking hasStruct() first.
        int visited = 0;
        answer.forEachMember([&](const QString&, const GatewayValue&) { ++visited; });
        EXPECT_EQ(visited, 0);
    }
}

TEST(GatewayCall, UnexpectedStatusNumbersAreNamed)
{
    GatewayAnswer answer;
    // The cast puts a number into the status that the message has no words for; the text must then
    // carry the number. An answer that was only default-constructed has a message of its own.
    answer.status = static_cast<GatewayCallStatus>(7);
    answer.rawStatus = 7;
    EXPECT_EQ(answer.statusFailureMessage(), "Unknown response status 7");
    EXPECT_EQ(GatewayAnswer().statusFailureMessage(), "Response not initialised");
}

TEST(GatewayCall, ClosedPortIs12029)
{
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(closedLocalPort()));
    try {
        call.submit();
        // FAIL() records the failure and returns from the test, so the handler below sees only
        // what submit() throws.
        FAIL() << "a closed port must fail";
    } catch (const GatewayTransportFailure& failure) {
        EXPECT_EQ(failure.networkCode(), "12029");
        // The code is available in two ways, from the failure itself and read back out of its
        // description, and both must agree because the notice is looked up with the code from the
        // text.
        EXPECT_EQ(GatewayNetworkError::codeOf(failure.description()), "12029");
        EXPECT_EQ(GatewayNetworkError::notice(GatewayNetworkError::codeOf(failure.description())),
            "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12029 ( koneksi putus )..");
    }
}

TEST(GatewayCall, SlowAnswerIs12002)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    // The delay has to outlast the short timeouts set below, or the answer would arrive in time.
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "catalogue"}, {"delay", 2.0}});
    const GatewayTimeouts saved = GatewayTimeouts::defaults();
    // The defaults are shared by the whole test program, so they are put back on both ways out:
    // before FAIL(), which returns at once, and first thing in the handler. Otherwise later tests
    // would run with these short limits.
    GatewayTimeouts::setDefaults(GatewayTimeouts{500, 250, 250});
    try {
        callTo(gateway).submit();
        GatewayTimeouts::setDefaults(saved);
        FAIL() << "a slow answer must time out";
    } catch (const GatewayTransportFailure& failure) {
        GatewayTimeouts::setDefaults(saved);
        EXPECT_EQ(GatewayNetworkError::codeOf(failure.description()), "12002");
        EXPECT_EQ(GatewayNetworkError::notice("12002"),
            "Silahkan Coba Beberapa Saat lagi atau Hubungi Layanan Pelanggan Kavra\r\nKode error : 12002 ( koneksi timeout )..");
    }
}

TEST(GatewayCall, OtherTransportFailuresAreNeither12029Nor12002)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "close"}});
    // Only the first port reaches the simulator, which closes the connection. The others are no
    // usable port numbers: letters, an empty text, and 70000, which is above the highest port,
    // 65535.
    const QStringList ports = {gateway.portText(), QStringLiteral("abc"), QString(), QStringLiteral("70000")};
    for (const QString& port : ports) {
        SCOPED_TRACE(port.toStdString());
        GatewayCall call(QStringLiteral("presentmentInquiry"));
        call.setEndpoint(QStringLiteral("127.0.0.1"), port);
        try {
            call.submit();
            FAIL() << "must fail";
        } catch (const GatewayTransportFailure& failure) {
            const QString code = GatewayNetworkError::codeOf(failure.description());
            EXPECT_NE(code, "12029");
            EXPECT_NE(code, "12002");
            // These codes have no notice text, so a caller that shows the notice must be ready for
            // an empty one.
            EXPECT_TRUE(GatewayNetworkError::notice(code).isEmpty());
        }
    }
}

// Each call goes to its own endpoint, whatever the calls before it went to: a host that is no host
// name is refused every time, and a call to another port reaches that port.
TEST(GatewayCall, EachCallGoesToItsOwnEndpoint)
{
    GatewaySimulatorProcess first;
    GatewaySimulatorProcess second;
    for (GatewaySimulatorProcess* gateway : {&first, &second}) {
        gateway->acceptRequestProblems(); // calls of two members, not whole requests
        // Each simulator answers with its own port as Payee, so the value that comes back proves
        // which of the two was reached.
        const QJsonObject answer = GatewaySimulatorProcess::structAnswer({member("ResponseCode", 0), member("Payee", gateway->portText())});
        gateway->script("presentmentInquiry", QJsonArray{answer, answer, answer});
    }
    // Returns an empty text if the answer has no Payee, which matches neither port and so fails
    // the comparison.
    const auto payeeFrom = [](const QString& host, const QString& port) {
        GatewayCall call(QStringLiteral("presentmentInquiry"));
        call.setEndpoint(host, port);
        call.setProxy(QString(), QString());
        call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
        call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
        QString payee;
        call.submit().forEachMember([&](const QString& name, const GatewayValue& value) {
            if (name == QLatin1String("Payee"))
                payee = value.toText();
        });
        return payee;
    };
    // Gives the failure's code, or "sent" if the call went through, so a call that wrongly reaches
    // a gateway fails the comparison instead of passing unnoticed.
    const auto refusedHostCode = [&](const QString& port) {
        try {
            payeeFrom(QStringLiteral("no host"), port);
        } catch (const GatewayTransportFailure& failure) {
            return failure.networkCode();
        }
        return QStringLiteral("sent");
    };
    EXPECT_EQ(payeeFrom(QStringLiteral("127.0.0.1"), first.portText()), first.portText());
    // The port is the one that has just answered, so a call that reused the earlier connection
    // would succeed here. The second try shows that the refusal does not wear off.
    EXPECT_EQ(refusedHostCode(first.portText()), "12005");
    EXPECT_EQ(refusedHostCode(first.portText()), "12005");
    EXPECT_EQ(payeeFrom(QStringLiteral("127.0.0.1"), second.portText()), second.portText());
    // The same machine under another name, between two calls to the second gateway, so that host
    // and port both change from call to call.
    EXPECT_EQ(payeeFrom(QStringLiteral("localhost"), first.portText()), first.portText());
    EXPECT_EQ(payeeFrom(QStringLiteral("127.0.0.1"), second.portText()), second.portText());
}

// Once the request has left, a lost answer leaves the outcome unknown: the gateway may have carried
// the request out. Only a connection that was never made is a plain failure.
TEST(GatewayCall, AnAnswerLostAfterTheRequestLeftIs12030)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    // The answers fail at different points: the connection closed, the answer cut short, and two
    // bodies that arrive but cannot be read. For a transaction they all count as lost, because
    // none of them says whether the request was carried out.
    const QList<QJsonObject> lostAnswers = {
        QJsonObject{{"kind", "close"}},
        QJsonObject{{"kind", "cut"}},
        QJsonObject{{"kind", "cut"}, {"keep", 0}},
        QJsonObject{{"kind", "cut"}, {"keep", 10}, {"delay", 0.2}},
        QJsonObject{{"kind", "raw"}, {"body", "<methodResponse><params><param><value><struct>"}},
        QJsonObject{{"kind", "raw"}, {"body", "Service Unavailable"}},
    };
    for (const QJsonObject& answer : lostAnswers) {
        SCOPED_TRACE(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
        gateway.script("presentmentInquiry", answer);
        try {
            callTo(gateway).submitTransaction();
            // ADD_FAILURE() does not return, unlike FAIL(), so the remaining answers are still
            // tried.
            ADD_FAILURE() << "a lost answer must fail";
        } catch (const GatewayTransportFailure& failure) {
            EXPECT_EQ(failure.networkCode(), "12030");
            EXPECT_EQ(GatewayNetworkError::codeOf(failure.description()), "12030");
            EXPECT_TRUE(GatewayNetworkError::outcomeUnknown(failure.networkCode()));
        }
    }
    // An inquiry's unreadable answer stays a status failure of its own.
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "raw"}, {"body", "Service Unavailable"}});
    // The same body that made submitTransaction() throw 12030 is returned by submit() as a
    // ParseError, so the choice between the two methods decides which error path a caller has to
    // handle.
    EXPECT_EQ(callTo(gateway).submit().status, GatewayCallStatus::ParseError);

    EXPECT_EQ(GatewayNetworkError::codeLine("12030"), "Kode error : 12030 ( jawaban terputus )..");
    EXPECT_EQ(GatewayNetworkError::unknownOutcomeStatus("12030"), "Sedang Proses (12030)");
    // A timeout counts as unknown too, since the request may already have been sent when the wait
    // ended.
    EXPECT_TRUE(GatewayNetworkError::outcomeUnknown("12002"));
    EXPECT_FALSE(GatewayNetworkError::outcomeUnknown("12029")) << "nothing left";
    EXPECT_FALSE(GatewayNetworkError::outcomeUnknown("12000"));
}

TEST(GatewayCall, AProxyThatCannotBeReachedIsAConnectionFailure)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    GatewayCall call = callTo(gateway);
    // The gateway itself is running, so the 12029 can only come from the closed proxy port. A dead
    // proxy thus gives the same code as a dead gateway.
    call.setProxy(QStringLiteral("127.0.0.1:%1").arg(closedLocalPort()), QString());
    try {
        call.submit();
        FAIL() << "must fail";
    } catch (const GatewayTransportFailure& failure) {
        EXPECT_EQ(failure.networkCode(), "12029");
    }
    // The gateway's own address in the bypass list goes around the proxy.
    call.setProxy(QStringLiteral("127.0.0.1:%1").arg(closedLocalPort()), QStringLiteral("localhost;127.0.0.1"));
    // The proxy is still a closed port, so a struct can only come back if the call went around it.
    // The call object is the one that has just failed, which shows that it can be submitted again.
    EXPECT_TRUE(call.submit().hasStruct());
}

// These answers once crashed the client inside the XML-RPC library, which fails while it words its
// own fault about them. They travel over plain HTTP, so anyone on the path can send them.
TEST(GatewayCall, MalformedI8AnswersTakeTheXmlParsingErrorPath)
{
    // Each content breaks the number in its own way: a trailing letter or space, a sign with no
    // digits, hex, a fraction, printf markers. The long one is above the 64-bit maximum, and
    // -9223372036854775809 is one below the minimum. The last is U+0661, a digit in Unicode but
    // not an ASCII one.
    const QStringList contents = {"1x", "-", "99999999999999999999", "-9223372036854775809", "1 ", "0x10", "%s%s%n", "1.5",
                                  "\xd9\xa1"};
    const QString bare = "<?xml version=\"1.0\"?><methodResponse><params><param><value><%1>%2</%1></value></param>"
                         "</params></methodResponse>";
    const QString inStruct = "<methodResponse><params><param><value><struct><member><name>ResponseCode</name>"
                             "<value><%1>%2</%1></value></member></struct></value></param></params></methodResponse>";
    // Two tag spellings, two shapes and nine contents make 36 bodies, each of which must end as a
    // ParseError, whether the bad number is the whole answer or one member of a struct.
    for (const QString& element : {QStringLiteral("i8"), QStringLiteral("ex:i8")}) {
        for (const QString& shape : {bare, inStruct}) {
            for (const QString& content : contents) {
                // Both texts go into one arg() call, which fills all the markers in a single pass,
                // so percent signs in the content are not searched for markers again. %1 occurs
                // twice, for the opening and the closing tag.
                const QByteArray body = shape.arg(element, content).toUtf8();
                SCOPED_TRACE(body.toStdString());
                const GatewayAnswer answer = GatewayCall::judge(200, "OK", body);
                EXPECT_EQ(answer.status, GatewayCallStatus::ParseError);
                EXPECT_TRUE(answer.statusFailureMessage().startsWith("XML parsing Error encountered "));
                EXPECT_FALSE(answer.hasStruct());
            }
        }
    }
    // Not well-formed after the <i8>: refused the same way.
    const GatewayAnswer broken = GatewayCall::judge(200, "OK", "<methodResponse><params><param><value><i8>1x</i8></value></para");
    EXPECT_EQ(broken.status, GatewayCallStatus::ParseError);
}

TEST(GatewayCall, WellFormedI8AnswersStillRead)
{
    // The accepted edge next to the refused contents: the lowest 64-bit number still reads, while
    // one less does not. A leading plus is taken and dropped, so +48 gives 48. The entity &#x30;
    // is the character 0, so 1&#x30; must be decoded before its digits are judged and gives 10.
    const QByteArray body = "<methodResponse><params><param><value><struct>"
                            "<member><name>Big</name><value><i8>-9223372036854775808</i8></value></member>"
                            "<member><name>Signed</name><value><i8>+48</i8></value></member>"
                            "<member><name>Entity</name><value><i8>1&#x30;</i8></value></member>"
                            "</struct></value></param></params></methodResponse>";
    const GatewayAnswer answer = GatewayCall::judge(200, "OK", body);
    ASSERT_TRUE(answer.hasStruct());
    QStringList texts;
    answer.forEachMember([&](const QString& name, const GatewayValue& value) { texts << name + "=" + value.toText(); });
    EXPECT_EQ(texts, (QStringList{"Big=-9223372036854775808", "Signed=48", "Entity=10"}));
}

// The XML-RPC library takes characters of the Basic Multilingual Plane only. A request text or
// member name beyond it (an emoji typed into a name, say) once crashed the client while the request
// was being built; it is now the error of a request that cannot be built.
TEST(GatewayCall, RequestTextsTheLibraryRefusesAreAnErrorNotACrash)
{
    // U+1F600 and, below it, U+D5555. Both lie above U+FFFF, so each takes four bytes in UTF-8 and
    // two surrogate code units in a QString.
    const QString grin = QString::fromUtf8("\xf0\x9f\x98\x80");
    const QString privateUse = QString::fromUtf8("\xf3\x95\x95\x95");
    // The character stands once in the text and once in the name for each of the two, since names
    // and texts must both be refused. The Ä beside it is within the plane and is no reason for a
    // refusal.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("Nama"), QStringLiteral("Sri ") + grin},
        {QStringLiteral("Alamat"), privateUse + QStringLiteral(" \u00C4")},
        {QStringLiteral("Nama") + grin, QStringLiteral("Sri")},
        {QStringLiteral("A") + privateUse, QStringLiteral("Sri \u00C4yu")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name.toStdString() + "=" + text.toStdString());
        GatewayCall call(QStringLiteral("paymentRequest"));
        call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
        call.addText(name, text);
        try {
            // Building the text is enough to meet the error, so no endpoint is set and nothing is
            // sent.
            call.requestXml();
            ADD_FAILURE() << "the request was built";
        } catch (const KavraError& error) {
            // The refusal must arrive as a KavraError with this number and opening, not as an
            // exception type of the library, which this handler would not catch.
            EXPECT_EQ(error.number(), KavraError::InternalError);
            EXPECT_TRUE(error.description().startsWith("The gateway request could not be built: ")) << error.description().toStdString();
        }
    }
    // The characters the library takes still go through it.
    GatewayCall call(QStringLiteral("paymentRequest"));
    // Ä and € lie below U+FFFF and must leave as UTF-8, in two bytes (c3 84) and three bytes (e2
    // 82 ac).
    call.addText(QStringLiteral("Nama"), QStringLiteral("Sri \u00C4yu \u20AC"));
    EXPECT_TRUE(call.requestXml().contains("Sri \xc3\x84yu \xe2\x82\xac"));
}

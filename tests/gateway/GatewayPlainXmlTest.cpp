/*
 * Compares a direct XML-RPC writer and reader with the library's own results. For shapes the
 * direct code takes, a test first makes sure that it really took them, then expects equal request
 * bytes or equal answers. For other shapes it expects an empty optional, which is the signal to
 * fall back to the library. Without the first check, a direct path that refused everything would
 * still pass, because the library would be compared with itself.
 */
#include "gateway/GatewayCall.h"
#include "gateway/GatewayPlainXml.h"
#include "support/GatewayAnswerText.h"

#include <gtest/gtest.h>

// The direct request writer and answer reader must agree with the XML-RPC library on every shape
// they take; anything else they leave to the library.

namespace {

struct RequestCase
{
    const char* name;
    QList<QPair<QString, QString>> texts;
    // An invalid moment means that the request has no date-time member.
    QDateTime moment;
};

GatewayCall callOf(const RequestCase& c)
{
    GatewayCall call(QStringLiteral("paymentRequest"));
    for (const auto& [name, text] : c.texts)
        call.addText(name, text);
    if (c.moment.isValid())
        call.addDateTime(QStringLiteral("TransactionDateTime"), c.moment);
    return call;
}

} // namespace

TEST(GatewayPlainXml, RequestBytesEqualTheLibrarys)
{
    const QDateTime moment(QDate(2026, 5, 4), QTime(9, 8, 7));
    const QList<RequestCase> cases = {
        {"usual members", {{"ProcessingCode", "730000"}, {"TraceNo", "7"}, {"Payee", "5A0F33C1D2E4B6A8"}}, moment},
        {"markup and quotes", {{"Nama", "Kedai Bu Sri <&> \"Jl. Mawar\" 'No. 5'"}, {"Alamat", "a]]>b"}}, moment},
        {"empty and blank texts", {{"PIN", ""}, {"Catatan", "   "}, {"X", " lead and trail "}}, QDateTime()},
        {"end of a year", {{"TraceNo", "9999"}}, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GatewayCall call = callOf(c);
        QList<GatewayPlainXml::RequestMember> members;
        for (const auto& [name, text] : c.texts)
            members.append({name, text, QDateTime(), false});
        // This probe passes the text members alone, with the date-time flag false. The byte
        // comparison below goes through the whole call, so it includes TransactionDateTime where
        // the case has a moment.
        ASSERT_TRUE(GatewayPlainXml::writeCall(call.methodName(), members).has_value()) << "direct path not taken";
        EXPECT_EQ(call.requestXml(), call.libraryRequestXml());
    }
}

TEST(GatewayPlainXml, RequestsOutsideThePlainShapeAreLeftToTheLibrary)
{
    using Member = GatewayPlainXml::RequestMember;
    const QString method = QStringLiteral("KavraGateway.topupRequest");
    // One reason for refusal per row: a letter outside ASCII, a line break inside a text, the same
    // member name twice, a year below 1000, and no members at all.
    const QList<QList<Member>> refused = {
        {{QStringLiteral("FirstName"), QStringLiteral("Sri \u00C4yu"), {}, false}},
        {{QStringLiteral("FirstName"), QStringLiteral("two\r\nlines"), {}, false}},
        {{QStringLiteral("A"), QStringLiteral("1"), {}, false}, {QStringLiteral("A"), QStringLiteral("2"), {}, false}},
        {{QStringLiteral("When"), QString(), QDateTime(QDate(999, 1, 1), QTime(0, 0)), true}},
        {},
    };
    for (const QList<Member>& members : refused)
        EXPECT_FALSE(GatewayPlainXml::writeCall(method, members).has_value());
}

TEST(GatewayPlainXml, AnswersReadEqualTheLibrarys)
{
    const auto wrap = [](const char* members) {
        return QByteArray("<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param>\n<value><struct>\n") + members
            + "</struct></value>\n</param>\n</params>\n</methodResponse>\n";
    };
    // These bodies mark the edge of what the direct reader takes: a value without a type element,
    // texts whose blanks must survive, a negative zero, a whole number of nine digits, a struct
    // without members, and a body without the XML declaration.
    const QList<QPair<const char*, QByteArray>> cases = {
        {"usual answer", wrap("<member>\n<name>ResponseCode</name>\n<value><int>0</int></value>\n</member>\n"
                              "<member>\n<name>Payee</name>\n<value><string>5123</string></value>\n</member>\n"
                              "<member>\n<name>TerminalBalance</name>\n<value><double>2500000.0</double></value>\n</member>\n")},
        {"bare, empty and blank strings", wrap("<member><name>A</name><value>bare text</value></member>"
                                               "<member><name>B</name><value></value></member>"
                                               "<member><name>C</name><value><string></string></value></member>"
                                               "<member><name>D</name><value><string>  two  blanks </string></value></member>")},
        {"signed numbers", wrap("<member><name>N</name><value><i4>-12</i4></value></member>"
                                "<member><name>Z</name><value><double>-0.000</double></value></member>"
                                "<member><name>M</name><value><int>999999999</int></value></member>")},
        {"empty struct", wrap("")},
        {"no declaration, tabs", QByteArray("<methodResponse><params><param><value><struct>\t<member><name>R</name>"
                                            "<value><int>5</int></value></member></struct></value></param></params></methodResponse>")},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        const std::optional<GatewayAnswer> direct = GatewayPlainXml::readStructAnswer(body);
        // The check must be fatal, since the next lines dereference the optional.
        ASSERT_TRUE(direct.has_value()) << "direct path not taken";
        EXPECT_EQ(describeAnswer(*direct), describeAnswer(GatewayCall::libraryJudge(body)));
        // The normal entry point for an HTTP 200 answer must give the same result as both readers.
        EXPECT_EQ(describeAnswer(GatewayCall::judge(200, QStringLiteral("OK"), body)), describeAnswer(*direct));
    }
}

TEST(GatewayPlainXml, OtherAnswersAreLeftToTheLibrary)
{
    // Each body differs from an accepted one in one respect: an entity in a text, ten digits
    // instead of nine, a fraction that is not zero, a fault, or a plain string in place of the
    // struct. 1234567890 would still fit a 32-bit integer, so the refusal does not mean that the
    // number overflows.
    const QList<QByteArray> bodies = {
        "<methodResponse><params><param><value><struct><member><name>A</name><value>x &amp; y</value></member>"
        "</struct></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><struct><member><name>A</name><value><int>1234567890</int></value>"
        "</member></struct></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><struct><member><name>A</name><value><double>2500.5</double></value>"
        "</member></struct></value></param></params></methodResponse>",
        "<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>4</int></value></member>"
        "<member><name>faultString</name><value><string>Too many parameters</string></value></member></struct></value>"
        "</fault></methodResponse>",
        "<methodResponse><params><param><value><string>Sukses</string></value></param></params></methodResponse>",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(GatewayPlainXml::readStructAnswer(body).has_value());
    }
}

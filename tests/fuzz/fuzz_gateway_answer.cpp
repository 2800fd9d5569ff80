// Gateway answer bodies: the direct reader and the XML-RPC library behind it, and the library's
// own path alone. No body may crash the client, and wherever the direct reader takes a body (and
// the direct writer a request text) it must give exactly what the library gives.
#include "FuzzInput.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayPlainXml.h"
#include "support/GatewayAnswerText.h"

#include <cstdio>
#include <exception>

namespace {

void disagree(const char* what, const QString& direct, const QString& library)
{
    std::fprintf(stderr, "%s differs from the library's\ndirect:  %s\nlibrary: %s\n", what, qPrintable(direct), qPrintable(library));
    __builtin_trap();
}

void compareAnswers(const QByteArray& body)
{
    const GatewayAnswer library = GatewayCall::libraryJudge(body);
    library.forEachMember([](const QString&, const GatewayValue&) {});
    GatewayCall::judge(200, QStringLiteral("OK"), body).statusFailureMessage();
    if (const std::optional<GatewayAnswer> direct = GatewayPlainXml::readStructAnswer(body)) {
        if (describeAnswer(*direct) != describeAnswer(library))
            disagree("The direct answer", describeAnswer(*direct), describeAnswer(library));
    }
}

// The text as one member's value ("name=value" gives the member its name too).
void compareRequests(const QString& text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    GatewayCall call(QStringLiteral("paymentRequest"));
    call.addText(equals > 0 ? text.left(equals) : QStringLiteral("Nama"), equals > 0 ? text.mid(equals + 1) : text);
    QByteArray library;
    try {
        library = call.libraryRequestXml();
    } catch (const std::exception&) {
        return;
    }
    const QByteArray direct = call.requestXml();
    if (direct != library)
        disagree("The direct request", QString::fromUtf8(direct), QString::fromUtf8(library));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    compareAnswers(fuzzBytes(data, size));
    compareRequests(fuzzText(data, size));
    return 0;
}

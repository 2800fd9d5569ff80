// Gateway answer bodies: the direct reader and the XML-RPC library behind it, and the library's
// own path alone. No body may crash the client.
#include "FuzzInput.h"
#include "GatewayCall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QByteArray body = fuzzBytes(data, size);
    GatewayCall::judge(200, QStringLiteral("OK"), body).statusFailureMessage();
    GatewayCall::libraryJudge(body).forEachMember([](const QString&, const GatewayValue&) {});
    return 0;
}

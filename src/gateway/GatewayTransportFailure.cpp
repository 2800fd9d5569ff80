/*
 * Builds the error of a call without an HTTP answer, setting the network code at a fixed place in
 * its description so that it can be cut out by position.
 */
#include "gateway/GatewayTransportFailure.h"

#include "gateway/GatewayNetworkError.h"

namespace {
// 62 characters, so that the code that follows stands at characters 63 to 67 of the description.
const QString kDescriptionLead = QStringLiteral("The request to the gateway failed; network error number:")
                                     .leftJustified(GatewayNetworkError::codeStart, QLatin1Char(' '), true);
}

GatewayTransportFailure::GatewayTransportFailure(const QString& networkCode, const QString& detail)
    : KavraError(networkCode.toInt(), describe(networkCode, detail), QStringLiteral("GatewayCall"))
    , m_networkCode(networkCode)
{
}

// The code is padded or cut to codeLength, so neither a short code nor an empty one moves the
// detail.
QString GatewayTransportFailure::describe(const QString& networkCode, const QString& detail)
{
    return kDescriptionLead + networkCode.leftJustified(GatewayNetworkError::codeLength, QLatin1Char(' '), true)
        + QStringLiteral(" ") + detail;
}

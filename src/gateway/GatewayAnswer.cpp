/*
 * Interprets an answer that has already been classed. hasStruct decides whether members may be
 * read and forEachMember relies on it, while statusFailureMessage words the other cases; its text
 * is empty for exactly the answers hasStruct accepts.
 */
#include "gateway/GatewayAnswer.h"

bool GatewayAnswer::hasStruct() const
{
    return status == GatewayCallStatus::Success && parameterCount == 1 && firstParameterIsStruct;
}

QString GatewayAnswer::statusFailureMessage() const
{
    switch (status) {
    case GatewayCallStatus::NotInitialised:
        return QStringLiteral("Response not initialised");
    case GatewayCallStatus::HttpError:
        return QStringLiteral("HTTP Error encountered. Code is ") + QString::number(httpStatusCode)
            + QStringLiteral(" Description is ") + httpStatusText;
    case GatewayCallStatus::Fault:
        return QStringLiteral("Server returned a fault. Code is ") + QString::number(faultCode)
            + QStringLiteral(" Description is ") + faultString;
    case GatewayCallStatus::ParseError:
        return QStringLiteral("XML parsing Error encountered ") + parseErrorText;
    case GatewayCallStatus::Success:
        // The count is tested first because a type name describes the answer only when it has one
        // parameter; two parameters give "Expected Return parameter 2".
        if (parameterCount != 1)
            return QStringLiteral("Expected Return parameter ") + QString::number(parameterCount);
        if (!firstParameterIsStruct)
            return QStringLiteral("error ") + firstParameterTypeName;
        return QString();
    }
    // Reached only when status holds a number outside the enumerators, since each case above
    // returns.
    return QStringLiteral("Unknown response status ") + QString::number(rawStatus);
}

void GatewayAnswer::forEachMember(const std::function<void(const QString&, const GatewayValue&)>& read) const
{
    if (!hasStruct())
        return;
    for (const auto& member : members)
        read(member.first, member.second);
}

#pragma once

#include "gateway/GatewayAnswer.h"

#include <QString>

// Everything a caller can read of a gateway answer, in one line: two readers of the same body agree
// when their lines are equal.
inline QString describeAnswer(const GatewayAnswer& answer)
{
    QString text = QStringLiteral("status=%1 params=%2 struct=%3 type=%4 fault=%5/%6")
                       .arg(int(answer.status))
                       .arg(answer.parameterCount)
                       .arg(answer.firstParameterIsStruct)
                       .arg(answer.firstParameterTypeName)
                       .arg(answer.faultCode)
                       .arg(answer.faultString);
    for (const auto& [name, value] : answer.members)
        text += QStringLiteral(" [%1 kind=%2 type=%3 text=<%4>]").arg(name).arg(int(value.kind())).arg(value.typeName(), value.toText());
    return text;
}

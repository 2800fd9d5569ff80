#pragma once

#include "gateway/GatewayCallStatus.h"
#include "gateway/GatewayValue.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// What one gateway call brought back: its status, the status's details and, for a successful call
// whose one parameter is a struct, that struct's members in the order of the answer.
struct GatewayAnswer
{
    GatewayCallStatus status = GatewayCallStatus::NotInitialised;
    int rawStatus = 0;
    int httpStatusCode = 0;
    QString httpStatusText;
    int faultCode = 0;
    QString faultString;
    QString parseErrorText;
    int parameterCount = 0;
    bool firstParameterIsStruct = false;
    QString firstParameterTypeName;
    QList<QPair<QString, GatewayValue>> members;

    // True when the answer is one struct whose members the caller may read.
    bool hasStruct() const;
    // The operator text of a status failure ("HTTP Error encountered. Code is ...", "error " and the
    // type name, ...); empty when hasStruct().
    QString statusFailureMessage() const;
    // Calls read(name, value) for every member in the order of the answer.
    void forEachMember(const std::function<void(const QString&, const GatewayValue&)>& read) const;
};

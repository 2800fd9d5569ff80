#pragma once

#include "gateway/GatewayAnswer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The common shapes of a gateway call's XML, written and read directly: a request of plain ASCII
// text and date-time members, and an answer of one struct of plain int, double and string members.
// Each gives exactly the bytes or the answer the XML-RPC library gives for the same input, and
// gives nothing for any other shape, which the caller then hands to the library. On such small
// messages the library costs about twice the loopback HTTP round trip itself.
namespace GatewayPlainXml {

struct RequestMember
{
    QString name;
    QString text;
    QDateTime moment;
    bool isDateTime = false;
};

std::optional<QByteArray> writeCall(const QString& methodName, const QList<RequestMember>& members);

// For an HTTP 200 answer body.
std::optional<GatewayAnswer> readStructAnswer(const QByteArray& body);

} // namespace GatewayPlainXml

#pragma once

#include "gateway/GatewayAnswer.h"
#include "gateway/GatewayPlainXml.h"
#include "gateway/GatewayTimeouts.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One XML-RPC call to the gateway: the request struct (text members and date-time members in the
// order they are added), sent by HTTP POST to host:port + "/connector/pcgateway", and its answer
// classed by GatewayAnswer. Nothing of a call outlives it.
class GatewayCall
{
public:
    static const QString path;

    // method without its "KavraGateway." prefix, e.g. "presentmentInquiry".
    explicit GatewayCall(const QString& method);

    QString methodName() const { return m_methodName; }

    void setEndpoint(const QString& host, const QString& portText);
    void setProxy(const QString& server, const QString& bypassList);
    void setTimeouts(const GatewayTimeouts& timeouts);

    void addText(const QString& name, const QString& text);
    void addDateTime(const QString& name, const QDateTime& moment);

    // The request as it goes on the wire.
    QByteArray requestXml() const;

    // Sends the request and waits for the answer. Throws GatewayTransportFailure when no HTTP answer
    // arrives (12029 no connection, 12002 time-out). The exchange runs on a worker thread while the
    // windows keep painting and the operator's input is refused (BackgroundWait); a call asked for
    // while another one waits is refused with a KavraError, nothing sent.
    GatewayAnswer submit() const;
    // submit for a request that moves money (a payment, a sale, its status check): an answer whose
    // XML cannot be read was lost after the request left, like a dropped connection, so it throws
    // GatewayTransportFailure 12030 and the caller records the outcome as unknown.
    GatewayAnswer submitTransaction() const;

    // Classes an HTTP answer: status, parameters and, for one struct, its members in order.
    static GatewayAnswer judge(int httpStatusCode, const QString& httpStatusText, const QByteArray& body);

    // The XML-RPC library's own forms. requestXml and judge take a direct path for the common
    // shapes, which must give the same bytes and the same answer; these serve every other shape.
    QByteArray libraryRequestXml() const;
    static GatewayAnswer libraryJudge(const QByteArray& body);

private:
    using Member = GatewayPlainXml::RequestMember;

    QString m_methodName;
    QString m_host;
    QString m_port;
    QString m_proxyServer;
    QString m_proxyBypass;
    std::optional<GatewayTimeouts> m_timeouts;
    QList<Member> m_members;
};

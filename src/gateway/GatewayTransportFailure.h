#pragma once

#include <QString>

#include <stdexcept>

// A gateway call that got no HTTP answer: no connection, a time-out, a port that is no number, a
// failure inside the transport. The description carries the network error code at characters 63
// to 67, where the callers take it from ("12029" no connection, "12002" time-out).
class GatewayTransportFailure : public std::runtime_error
{
public:
    GatewayTransportFailure(const QString& networkCode, const QString& detail);

    QString description() const { return m_description; }
    QString networkCode() const { return m_networkCode; }

    static QString describe(const QString& networkCode, const QString& detail);

private:
    QString m_networkCode;
    QString m_description;
};

#pragma once

#include "core/KavraError.h"

#include <QString>

// A gateway call that got no HTTP answer: no connection, a time-out, a port that is no number, a
// failure inside the transport. Its number is the network error number, and its description carries
// that number at characters 63 to 67 ("12029" no connection, "12002" time-out, "12030" the answer
// lost after the request left), where the log rows' failure status reads it.
class GatewayTransportFailure : public KavraError
{
public:
    GatewayTransportFailure(const QString& networkCode, const QString& detail);

    QString networkCode() const { return m_networkCode; }

    static QString describe(const QString& networkCode, const QString& detail);

private:
    QString m_networkCode;
};

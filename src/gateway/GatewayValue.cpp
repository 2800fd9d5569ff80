#include "GatewayValue.h"

#include "GatewayValueError.h"

#include <cmath>
#include <limits>

GatewayValue::GatewayValue(Kind kind, const QString& text, const QString& typeName)
    : m_kind(kind), m_text(text), m_typeName(typeName)
{
}

QString GatewayValue::toText() const
{
    if (m_kind == Kind::Other)
        throw GatewayValueError("Type mismatch: a " + m_typeName.toStdString() + " value is not text");
    return m_text;
}

double GatewayValue::toDouble() const
{
    if (m_kind == Kind::Other || m_kind == Kind::DateTime)
        throw GatewayValueError("Type mismatch: a " + m_typeName.toStdString() + " value is not a number");
    if (m_kind == Kind::Boolean)
        return m_text == QLatin1String("1") ? -1.0 : 0.0;
    bool ok = false;
    const double value = m_text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw GatewayValueError("Type mismatch: \"" + m_text.toStdString() + "\" is not a number");
    return value;
}

qint32 GatewayValue::toInt32() const
{
    const double value = std::nearbyint(toDouble()); // halves to the even number
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw GatewayValueError("Overflow: \"" + m_text.toStdString() + "\" does not fit a 32-bit integer");
    return static_cast<qint32>(value);
}

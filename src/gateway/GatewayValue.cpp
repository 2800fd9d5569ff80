/*
 * Converts one answer value, kept as text with its kind, to the type a caller asks for, and throws
 * when kind or text does not allow it.
 */
#include "gateway/GatewayValue.h"

#include "core/KavraError.h"

#include <cmath>
#include <limits>

GatewayValue::GatewayValue(Kind kind, const QString& text, const QString& typeName)
    : m_kind(kind), m_text(text), m_typeName(typeName)
{
}

QString GatewayValue::toText() const
{
    if (m_kind == Kind::Other)
        throw KavraError::typeMismatch(QStringLiteral("GatewayValue"));
    return m_text;
}

double GatewayValue::toDouble() const
{
    if (m_kind == Kind::Other || m_kind == Kind::DateTime)
        throw KavraError::typeMismatch(QStringLiteral("GatewayValue"));
    // A Boolean counts as -1 when its text is "1", otherwise as 0.
    if (m_kind == Kind::Boolean)
        return m_text == QLatin1String("1") ? -1.0 : 0.0;
    bool ok = false;
    const double value = m_text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw KavraError::typeMismatch(QStringLiteral("GatewayValue"));
    return value;
}

qint32 GatewayValue::toInt32() const
{
    // 2.5 becomes 2 and 3.5 becomes 4. The range is checked after rounding and before the cast,
    // whose result would be undefined outside it.
    const double value = std::nearbyint(toDouble()); // halves to the even number
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw KavraError::overflow(QStringLiteral("GatewayValue"));
    return static_cast<qint32>(value);
}

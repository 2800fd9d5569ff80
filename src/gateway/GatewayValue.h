#pragma once

#include <QString>

// One value of a gateway answer, kept in the kind it arrived in. The readers convert it as a member
// is read: as text, as a 32-bit integer or as a double. A value that cannot be read the asked way
// throws KavraError (Type mismatch, Overflow): a failure of the call like any other.
class GatewayValue
{
public:
    enum class Kind { Integer, Boolean, Double, DateTime, String, Other };

    GatewayValue() = default;
    GatewayValue(Kind kind, const QString& text, const QString& typeName);

    Kind kind() const { return m_kind; }
    QString typeName() const { return m_typeName; }

    QString toText() const;
    qint32 toInt32() const;
    double toDouble() const;

private:
    Kind m_kind = Kind::Other;
    QString m_text;
    QString m_typeName;
};

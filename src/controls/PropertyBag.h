#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The named values a window keeps for one of its controls. Names are compared without regard to
// case and kept in lower case, as the stored windows hold them.
class PropertyBag
{
public:
    // The stored value, or defaultValue when the name is missing.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores the value; a value equal to its default is not written (and an earlier one is dropped).
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const;
    QStringList names() const { return values_.keys(); }

private:
    QMap<QString, QVariant> values_;
};

/*
 * Reads, writes and looks up values in a map whose keys are lowered on the way in.
 */
#include "controls/PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    return values_.value(name.toLower(), defaultValue);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const QString key = name.toLower();
    // An invalid defaultValue means there is no default, so the value is stored.
    if (defaultValue.isValid() && value == defaultValue) {
        values_.remove(key);
        return;
    }
    values_.insert(key, value);
}

bool PropertyBag::contains(const QString& name) const
{
    return values_.contains(name.toLower());
}

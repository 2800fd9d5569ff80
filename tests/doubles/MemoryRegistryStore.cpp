/*
 * Serves registry reads and writes from one RegistryData, the same object data() hands out, so a
 * test can seed or inspect values directly even while writes are refused.
 */
#include "MemoryRegistryStore.h"

bool MemoryRegistryStore::hasKey(const QString& keyPath)
{
    return m_data.hasKey(keyPath);
}

std::optional<RegistryValue> MemoryRegistryStore::read(const QString& keyPath, const QString& name)
{
    return m_data.value(keyPath, name);
}

bool MemoryRegistryStore::write(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    if (!m_writable)
        return false;
    m_data.setValue(keyPath, name, value);
    return true;
}

bool MemoryRegistryStore::writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values)
{
    // Checked before the loop, so a refused batch stores none of its values.
    if (!m_writable)
        return false;
    for (const auto& [name, value] : values)
        m_data.setValue(keyPath, name, value);
    return true;
}

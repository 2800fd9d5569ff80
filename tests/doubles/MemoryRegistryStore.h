#pragma once

#include "platform/RegistryStore.h"

// Test store: the registry in memory. setWritable(false) makes every write fail, as a key without
// write access does.
class MemoryRegistryStore : public RegistryStore
{
public:
    RegistryData& data() { return m_data; }
    void setWritable(bool writable) { m_writable = writable; }

protected:
    bool hasKey(const QString& keyPath) override;
    std::optional<RegistryValue> read(const QString& keyPath, const QString& name) override;
    bool write(const QString& keyPath, const QString& name, const RegistryValue& value) override;
    bool writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values) override;

private:
    RegistryData m_data;
    bool m_writable = true;
};

#pragma once

// The registry of a fixture, counting the reads of one value: made from the fixture's store's
// values and installed in its place for the test's life (what the test writes stays in it).

#include "MemoryRegistryStore.h"

#include <atomic>

class CountingRegistryStore : public MemoryRegistryStore
{
public:
    CountingRegistryStore(MemoryRegistryStore& fixtureStore, const QString& keyPath, const QString& name)
        : m_keyPath(RegistryData::normalizedPath(keyPath))
        , m_name(name)
    {
        data() = fixtureStore.data();
        m_previous = RegistryStore::setInstance(this);
    }
    ~CountingRegistryStore() override { RegistryStore::setInstance(m_previous); }
    CountingRegistryStore(const CountingRegistryStore&) = delete;
    CountingRegistryStore& operator=(const CountingRegistryStore&) = delete;

    int reads() const { return m_reads; }

protected:
    std::optional<RegistryValue> read(const QString& keyPath, const QString& name) override
    {
        if (name.compare(m_name, Qt::CaseInsensitive) == 0
            && RegistryData::normalizedPath(keyPath).compare(m_keyPath, Qt::CaseInsensitive) == 0)
            ++m_reads;
        return MemoryRegistryStore::read(keyPath, name);
    }

private:
    QString m_keyPath;
    QString m_name;
    RegistryStore* m_previous = nullptr;
    std::atomic<int> m_reads{0}; // a gateway call may read on the worker thread
};

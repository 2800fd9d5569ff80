#pragma once

// The test's registry with every store of the trace number recorded together with the number of
// requests the gateway simulator had received at that moment. It tells what a client killed at any
// point leaves behind: the trace number stored when the gateway received a request.

#include "platform/RegistryStore.h"
#include "support/GatewaySimulatorProcess.h"
#include "MemoryRegistryStore.h"

#include <QList>
#include <QPair>
#include <QString>

class TraceNumberWatch : public MemoryRegistryStore
{
public:
    TraceNumberWatch(MemoryRegistryStore& registry, GatewaySimulatorProcess& gateway)
        : m_registry(registry)
        , m_gateway(gateway)
    {
        data() = registry.data();
        m_initial = storedTrace();
        m_installedBefore = RegistryStore::setInstance(this);
    }
    ~TraceNumberWatch() override
    {
        RegistryStore::setInstance(m_installedBefore);
        m_registry.data() = data();
    }
    TraceNumberWatch(const TraceNumberWatch&) = delete;
    TraceNumberWatch& operator=(const TraceNumberWatch&) = delete;

    // The stored trace number when the gateway received its request number `request` (1: the first).
    QString storedWhenRequestArrived(int request) const
    {
        QString stored = m_initial;
        for (const auto& [requestsBefore, text] : m_stores) {
            if (requestsBefore < request)
                stored = text;
        }
        return stored;
    }

protected:
    bool write(const QString& keyPath, const QString& name, const RegistryValue& value) override
    {
        const bool written = MemoryRegistryStore::write(keyPath, name, value);
        if (written && name.compare(QLatin1String("TraceNumber"), Qt::CaseInsensitive) == 0)
            m_stores.append({int(m_gateway.requests().size()), value.data});
        return written;
    }

private:
    QString storedTrace()
    {
        const std::optional<RegistryValue> value =
            data().value(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TraceNumber"), QStringLiteral("TraceNumber"));
        return value ? value->data : QString();
    }

    MemoryRegistryStore& m_registry;
    GatewaySimulatorProcess& m_gateway;
    RegistryStore* m_installedBefore = nullptr;
    QString m_initial;
    QList<QPair<int, QString>> m_stores;
};

#pragma once

#include "platform/NetworkAdapters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

// Installs the machine's adapters as one physical Ethernet adapter 00:1a:2b:3c:4d:5e, described in
// a system-folder copy under sysfsRoot (a temporary folder of the test).
inline void useOneEthernetAdapter(const QString& sysfsRoot)
{
    const QDir root(sysfsRoot);
    root.mkpath(QStringLiteral("enp3s0/device"));
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(root.filePath(QStringLiteral("enp3s0/") + name));
        file.open(QIODevice::WriteOnly);
        file.write(content + '\n');
    };
    write(QStringLiteral("ifindex"), "2");
    write(QStringLiteral("type"), "1");
    write(QStringLiteral("address"), "00:1a:2b:3c:4d:5e");
    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(sysfsRoot));
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// One network adapter of the machine, as the adapter list gives it.
struct NetworkAdapter
{
    // Adapter types, numbered as the interface types of the Windows adapter list.
    enum Type {
        Other = 1,
        Ethernet = 6,
        Loopback = 24,
        Wireless = 71,
        Tunnel = 131,
    };

    int index = 0;
    QString name;
    int type = Other;
    QByteArray hardwareAddress;
};

// The machine's network adapters in a stable order (by interface index).
// Only physical wired adapters have the type Ethernet: loopback, wireless, tunnels and virtual
// interfaces (bridges, veth pairs, bonds, VLANs, container networks) get another type.
// Linux: read from the sysfs network class folder.
class NetworkAdapters
{
public:
    explicit NetworkAdapters(QString sysfsNetFolder = QStringLiteral("/sys/class/net"));
    virtual ~NetworkAdapters() = default;

    static QList<NetworkAdapter> list();

    // Installs another implementation (tests); nullptr restores the machine's own.
    static void setInstance(std::unique_ptr<NetworkAdapters> adapters);

protected:
    virtual QList<NetworkAdapter> listImpl() const;

private:
    static std::unique_ptr<NetworkAdapters>& instance();
    NetworkAdapter readAdapter(const QString& name) const;
    int classify(const QString& folder, int linkType) const;

    QString m_folder;
};

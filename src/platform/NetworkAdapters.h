#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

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

// Whether the machine's network links may have changed: an adapter added, removed or renamed, its
// address, state or kind changed.
class LinkChanges
{
public:
    virtual ~LinkChanges() = default;
    // True at the first call, and when a change may have happened since the call before.
    virtual bool changedSinceAsked() = 0;

    // The kernel's link notices (a routing netlink socket of the link group); nullptr when such a
    // socket cannot be opened here.
    static std::unique_ptr<LinkChanges> ofKernel();
};

// The machine's network adapters in a stable order (by interface index).
// Only physical wired adapters have the type Ethernet: loopback, wireless, tunnels and virtual
// interfaces (bridges, veth pairs, bonds, VLANs, container networks) get another type.
// Linux: read from the sysfs network class folder. The adapters are scanned once and kept.
// With a watch of the links' changes, the kept scan is given until the watch reports a change, and
// then the folder is scanned whole again. Without one, each list() lists the folder's names again
// and re-reads the address of every Ethernet adapter, so an adapter added, removed or renamed and a
// changed address are seen at the next list(); an adapter's index or kind changing under the same
// name is not.
class NetworkAdapters
{
public:
    explicit NetworkAdapters(QString sysfsNetFolder = QStringLiteral("/sys/class/net"),
                             std::unique_ptr<LinkChanges> changes = nullptr);
    virtual ~NetworkAdapters() = default;

    static QList<NetworkAdapter> list();

    // Installs another implementation (tests); nullptr restores the machine's own.
    static void setInstance(std::unique_ptr<NetworkAdapters> adapters);

protected:
    virtual QList<NetworkAdapter> listImpl() const;

private:
    static std::unique_ptr<NetworkAdapters>& instance();
    QList<NetworkAdapter> scan(const QStringList& names) const;
    // false when an Ethernet adapter's address can no longer be read (the adapter is gone).
    bool rereadEthernetAddresses(QList<NetworkAdapter>& adapters) const;
    NetworkAdapter readAdapter(const QString& name) const;
    int classify(const QString& folder, int linkType) const;

    // The adapters of the last scan, with the folder's names they were read from.
    struct Scan
    {
        QStringList names;
        QList<NetworkAdapter> adapters;
    };

    QString m_folder;
    std::unique_ptr<LinkChanges> m_changes;
    mutable std::mutex m_scanLock;
    mutable std::optional<Scan> m_scan;
};

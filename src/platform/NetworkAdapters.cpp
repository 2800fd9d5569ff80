#include "platform/NetworkAdapters.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Link-layer types of the sysfs "type" file.
constexpr int linkTypeEthernet = 1;
constexpr int linkTypeLoopback = 772;
constexpr int linkTypeTunnels[] = {768, 769, 776, 778, 823, 65534};

// The first line of a small file (sysfs attributes are one short line), read without the file
// classes' set-up: this runs for every gateway request.
std::optional<QString> readLineIfThere(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    char buffer[256];
    const ssize_t read = ::read(file, buffer, sizeof buffer);
    ::close(file);
    if (read < 0)
        return std::nullopt;
    const QByteArray text(buffer, read);
    const qsizetype end = text.indexOf('\n');
    return QString::fromLatin1(end < 0 ? text : text.left(end)).trimmed();
}

// The adapters' folder names (sysfs gives each as a link to its device's folder), sorted; empty
// when the folder cannot be read. Listed without a stat of each entry.
QStringList adapterNames(const QString& folder)
{
    QStringList names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        const bool folderLike = entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (!folderLike || std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (entry->d_type == DT_UNKNOWN && !QFileInfo(folder + QLatin1Char('/') + QFile::decodeName(entry->d_name)).isDir())
            continue;
        names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(listing);
    names.sort();
    return names;
}

QString readLine(const QString& path)
{
    return readLineIfThere(path).value_or(QString());
}

QByteArray parseHardwareAddress(const QString& text)
{
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

namespace {

// The kernel sends a notice of every link change to the sockets of the link group. Notices that
// did not fit the socket's queue are reported as ENOBUFS: a change as well.
class KernelLinkChanges : public LinkChanges
{
public:
    explicit KernelLinkChanges(int socket)
        : m_socket(socket)
    {
    }
    ~KernelLinkChanges() override { ::close(m_socket); }
    KernelLinkChanges(const KernelLinkChanges&) = delete;
    KernelLinkChanges& operator=(const KernelLinkChanges&) = delete;

    bool changedSinceAsked() override
    {
        bool changed = !m_asked;
        m_asked = true;
        char notices[8192];
        for (;;) {
            const ssize_t read = ::recv(m_socket, notices, sizeof notices, MSG_DONTWAIT);
            if (read > 0 || (read < 0 && (errno == EINTR || errno == ENOBUFS))) {
                changed = true;
                continue;
            }
            // Nothing more waiting; anything else (the socket failing) may hide a change.
            return changed || read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

private:
    int m_socket;
    bool m_asked = false;
};

} // namespace

std::unique_ptr<LinkChanges> LinkChanges::ofKernel()
{
    const int watch = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (watch < 0)
        return nullptr;
    sockaddr_nl group{};
    group.nl_family = AF_NETLINK;
    group.nl_groups = RTMGRP_LINK;
    if (::bind(watch, reinterpret_cast<const sockaddr*>(&group), sizeof group) != 0) {
        ::close(watch);
        return nullptr;
    }
    return std::make_unique<KernelLinkChanges>(watch);
}

NetworkAdapters::NetworkAdapters(QString sysfsNetFolder, std::unique_ptr<LinkChanges> changes)
    : m_folder(std::move(sysfsNetFolder))
    , m_changes(std::move(changes))
{
}

std::unique_ptr<NetworkAdapters>& NetworkAdapters::instance()
{
    static std::unique_ptr<NetworkAdapters> adapters;
    return adapters;
}

QList<NetworkAdapter> NetworkAdapters::list()
{
    std::unique_ptr<NetworkAdapters>& adapters = instance();
    if (!adapters)
        adapters = std::make_unique<NetworkAdapters>(QStringLiteral("/sys/class/net"), LinkChanges::ofKernel());
    return adapters->listImpl();
}

void NetworkAdapters::setInstance(std::unique_ptr<NetworkAdapters> adapters)
{
    instance() = std::move(adapters);
}

QList<NetworkAdapter> NetworkAdapters::listImpl() const
{
    std::lock_guard<std::mutex> lock(m_scanLock);
    if (m_changes) {
        // Asked before the folder is read: a change while it is read is reported at the next list.
        if (!m_changes->changedSinceAsked() && m_scan)
            return m_scan->adapters;
        const QStringList names = adapterNames(m_folder);
        m_scan = Scan{names, scan(names)};
        return m_scan->adapters;
    }
    const QStringList names = adapterNames(m_folder);
    if (!m_scan || m_scan->names != names || !rereadEthernetAddresses(m_scan->adapters))
        m_scan = Scan{names, scan(names)};
    return m_scan->adapters;
}

QList<NetworkAdapter> NetworkAdapters::scan(const QStringList& names) const
{
    QList<NetworkAdapter> adapters;
    for (const QString& name : names)
        adapters.append(readAdapter(name));
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const NetworkAdapter& a, const NetworkAdapter& b) { return a.index < b.index; });
    return adapters;
}

bool NetworkAdapters::rereadEthernetAddresses(QList<NetworkAdapter>& adapters) const
{
    for (NetworkAdapter& adapter : adapters) {
        if (adapter.type != NetworkAdapter::Ethernet)
            continue;
        const std::optional<QString> text = readLineIfThere(m_folder + QLatin1Char('/') + adapter.name + QStringLiteral("/address"));
        if (!text)
            return false; // gone since the folder was listed
        adapter.hardwareAddress = parseHardwareAddress(*text);
    }
    return true;
}

NetworkAdapter NetworkAdapters::readAdapter(const QString& name) const
{
    const QString folder = m_folder + QLatin1Char('/') + name;
    NetworkAdapter adapter;
    adapter.name = name;
    adapter.index = readLine(folder + QStringLiteral("/ifindex")).toInt();
    adapter.hardwareAddress = parseHardwareAddress(readLine(folder + QStringLiteral("/address")));
    adapter.type = classify(folder, readLine(folder + QStringLiteral("/type")).toInt());
    return adapter;
}

int NetworkAdapters::classify(const QString& folder, int linkType) const
{
    if (linkType == linkTypeLoopback)
        return NetworkAdapter::Loopback;
    if (std::find(std::begin(linkTypeTunnels), std::end(linkTypeTunnels), linkType) != std::end(linkTypeTunnels))
        return NetworkAdapter::Tunnel;
    if (linkType != linkTypeEthernet)
        return NetworkAdapter::Other;
    if (QFileInfo::exists(folder + QStringLiteral("/wireless")) || QFileInfo::exists(folder + QStringLiteral("/phy80211")))
        return NetworkAdapter::Wireless;
    // A physical adapter is backed by a bus device; bridges, veth pairs, bonds, VLANs and the
    // like are not. The "device" link is what tells them apart.
    if (!QFileInfo::exists(folder + QStringLiteral("/device")))
        return NetworkAdapter::Other;
    return NetworkAdapter::Ethernet;
}

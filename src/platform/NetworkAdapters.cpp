#include "NetworkAdapters.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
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

NetworkAdapters::NetworkAdapters(QString sysfsNetFolder)
    : m_folder(std::move(sysfsNetFolder))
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
        adapters = std::make_unique<NetworkAdapters>();
    return adapters->listImpl();
}

void NetworkAdapters::setInstance(std::unique_ptr<NetworkAdapters> adapters)
{
    instance() = std::move(adapters);
}

QList<NetworkAdapter> NetworkAdapters::listImpl() const
{
    const QStringList names = adapterNames(m_folder);
    std::lock_guard<std::mutex> lock(m_scanLock);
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

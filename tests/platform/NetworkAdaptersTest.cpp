/*
 * Builds a stand-alone copy of the sysfs network folder in a temporary directory and checks what
 * NetworkAdapters makes of it. The instance is global, so the tests that replace it hand back
 * nullptr when done, before their folder is deleted. Without a watch, an edit of the folder is
 * seen at the next list; with a LinkChanges object the earlier scan is kept until that object
 * reports a change.
 */
#include "platform/NetworkAdapters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The index, link type and address become files of the interface's folder. The extra folders stay
// empty: their presence is what counts.
struct FakeInterface
{
    const char* name;
    int index;
    int linkType;
    const char* address;
    QStringList extraFolders; // "device", "wireless", "bridge", ...
};

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line end is there because sysfs attributes end with one, so the reader has to cope with
    // it.
    file.write(content + '\n');
}

void makeInterface(const QDir& root, const FakeInterface& i)
{
    ASSERT_TRUE(root.mkpath(i.name));
    const QDir folder(root.filePath(i.name));
    writeFile(folder.filePath("ifindex"), QByteArray::number(i.index));
    writeFile(folder.filePath("type"), QByteArray::number(i.linkType));
    writeFile(folder.filePath("address"), i.address);
    for (const QString& extra : i.extraFolders)
        ASSERT_TRUE(folder.mkpath(extra));
}

} // namespace

TEST(NetworkAdapters, OnlyPhysicalWiredAdaptersAreEthernetInIndexOrder)
{
    QTemporaryDir sysfs;
    ASSERT_TRUE(sysfs.isValid());
    const QDir root(sysfs.path());
    // Link type 1 alone does not make an adapter Ethernet: br0, veth1a2b and docker0 have it
    // without a device folder, and wlan0 has the device folder but a wireless one too. The row of
    // enp9s0 stands before enp3s0 so that the order of making cannot pass for index order.
    const FakeInterface interfaces[] = {
        {"lo", 1, 772, "00:00:00:00:00:00", {}},
        {"wlan0", 2, 1, "aa:bb:cc:dd:ee:01", {"device", "wireless"}},
        {"enp9s0", 9, 1, "00:1a:2b:3c:4d:5f", {"device"}},
        {"enp3s0", 3, 1, "00:1a:2b:3c:4d:5e", {"device"}},
        {"br0", 4, 1, "02:00:00:00:00:04", {"bridge"}},
        {"veth1a2b", 5, 1, "02:00:00:00:00:05", {}},
        {"docker0", 6, 1, "02:42:00:00:00:06", {"bridge"}},
        {"tun0", 7, 65534, "", {}},
        {"wlp2s0", 8, 1, "aa:bb:cc:dd:ee:08", {"device", "phy80211"}},
    };
    for (const FakeInterface& i : interfaces)
        makeInterface(root, i);

    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(sysfs.path()));
    const QList<NetworkAdapter> adapters = NetworkAdapters::list();
    // The list is already held here, so the instance goes before the checks: a failing ASSERT
    // returns at once and would leave it set to a deleted folder.
    NetworkAdapters::setInstance(nullptr);

    ASSERT_EQ(adapters.size(), 9);
    QStringList order;
    QStringList ethernet;
    for (const NetworkAdapter& a : adapters) {
        order << a.name;
        if (a.type == NetworkAdapter::Ethernet)
            ethernet << a.name;
    }
    EXPECT_EQ(order, QStringList({"lo", "wlan0", "enp3s0", "br0", "veth1a2b", "docker0", "tun0", "wlp2s0", "enp9s0"}));
    EXPECT_EQ(ethernet, QStringList({"enp3s0", "enp9s0"}));
    EXPECT_EQ(adapters[0].type, NetworkAdapter::Loopback);
    // A wireless folder marks wlan0 and a phy80211 folder marks wlp2s0; either one is enough.
    EXPECT_EQ(adapters[1].type, NetworkAdapter::Wireless);
    EXPECT_EQ(adapters[6].type, NetworkAdapter::Tunnel);
    EXPECT_EQ(adapters[7].type, NetworkAdapter::Wireless);
    EXPECT_EQ(adapters[2].hardwareAddress, QByteArray::fromHex("001a2b3c4d5e"));
}

TEST(NetworkAdapters, MissingFolderGivesNoAdapters)
{
    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>("/nonexistent/sys/class/net"));
    EXPECT_TRUE(NetworkAdapters::list().isEmpty());
    NetworkAdapters::setInstance(nullptr);
}

namespace {

QStringList ethernetAddresses()
{
    QStringList addresses;
    for (const NetworkAdapter& a : NetworkAdapters::list()) {
        if (a.type == NetworkAdapter::Ethernet)
            addresses << a.name + QLatin1Char('=') + QString::fromLatin1(a.hardwareAddress.toHex());
    }
    return addresses;
}

} // namespace

// The adapters are scanned once and kept; what a request's address depends on is still seen at
// the next list: a changed address, an adapter removed, added or renamed.
TEST(NetworkAdapters, AChangedAddressAndARemovedOrAddedAdapterAreSeenAtTheNextList)
{
    QTemporaryDir sysfs;
    ASSERT_TRUE(sysfs.isValid());
    QDir root(sysfs.path());
    makeInterface(root, {"lo", 1, 772, "00:00:00:00:00:00", {}});
    makeInterface(root, {"enp3s0", 3, 1, "00:1a:2b:3c:4d:5e", {"device"}});
    makeInterface(root, {"enp4s0", 4, 1, "00:1a:2b:3c:4d:60", {"device"}});
    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(sysfs.path()));

    EXPECT_EQ(ethernetAddresses(), QStringList({"enp3s0=001a2b3c4d5e", "enp4s0=001a2b3c4d60"}));

    writeFile(root.filePath("enp3s0/address"), "02:aa:bb:cc:dd:ee");
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp3s0=02aabbccddee", "enp4s0=001a2b3c4d60"})) << "address changed";

    ASSERT_TRUE(QDir(root.filePath("enp3s0")).removeRecursively());
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp4s0=001a2b3c4d60"})) << "adapter removed";

    // Made last but with index 2, so it is listed before index 4.
    makeInterface(root, {"enp2s0", 2, 1, "00:1a:2b:3c:4d:5f", {"device"}});
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp2s0=001a2b3c4d5f", "enp4s0=001a2b3c4d60"})) << "adapter added";

    // Renaming the folder leaves its ifindex at 4, so the adapter keeps its place after enp2s0
    // under the new name.
    ASSERT_TRUE(root.rename("enp4s0", "eth1"));
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp2s0=001a2b3c4d5f", "eth1=001a2b3c4d60"})) << "adapter renamed";

    NetworkAdapters::setInstance(nullptr);
}

namespace {

// A watch of the links that reports a change when told to.
class ToldLinkChanges : public LinkChanges
{
public:
    explicit ToldLinkChanges(bool* changed)
        : m_changed(changed)
    {
    }
    // Asking lowers the flag, so one raising is reported once.
    bool changedSinceAsked() override { return std::exchange(*m_changed, false); }

private:
    // Points at the test's own variable, which has to outlive the watch; the test drops the
    // instance before the variable goes.
    bool* m_changed;
};

} // namespace

// With a watch, the folder is not read while nothing changed; a reported change scans it whole, so
// an adapter that became wireless under the same name is seen too.
TEST(NetworkAdapters, AWatchedScanIsKeptUntilAChangeIsReported)
{
    QTemporaryDir sysfs;
    ASSERT_TRUE(sysfs.isValid());
    QDir root(sysfs.path());
    makeInterface(root, {"enp3s0", 3, 1, "00:1a:2b:3c:4d:5e", {"device"}});
    makeInterface(root, {"enp4s0", 4, 1, "00:1a:2b:3c:4d:60", {"device"}});
    // Raised from the start, like the kernel's watch at its first question.
    bool changed = true;
    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(sysfs.path(), std::make_unique<ToldLinkChanges>(&changed)));

    EXPECT_EQ(ethernetAddresses(), QStringList({"enp3s0=001a2b3c4d5e", "enp4s0=001a2b3c4d60"}));

    writeFile(root.filePath("enp3s0/address"), "02:aa:bb:cc:dd:ee");
    // This folder turns enp4s0 wireless, and the address above is new as well; neither may show
    // until the flag is raised.
    ASSERT_TRUE(root.mkpath("enp4s0/wireless"));
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp3s0=001a2b3c4d5e", "enp4s0=001a2b3c4d60"})) << "nothing reported";

    changed = true;
    EXPECT_EQ(ethernetAddresses(), QStringList({"enp3s0=02aabbccddee"})) << "change reported";

    NetworkAdapters::setInstance(nullptr);
}

// The kernel's watch, where this machine lets it be opened: the first question is always a change,
// and a quiet machine reports none after it.
TEST(NetworkAdapters, TheKernelWatchReportsTheFirstQuestionAsAChange)
{
    const std::unique_ptr<LinkChanges> watch = LinkChanges::ofKernel();
    // A null watch means the socket could not be opened here, which says nothing about the code
    // under test.
    if (!watch)
        GTEST_SKIP() << "no routing netlink socket here";
    EXPECT_TRUE(watch->changedSinceAsked());
    EXPECT_FALSE(watch->changedSinceAsked());
}

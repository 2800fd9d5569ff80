/*
 * Checks how raw adapter addresses become text and which adapters contribute to it. FixedAdapters
 * stands in for the system's list: addressTextOf installs it through NetworkAdapters::setInstance,
 * calls getAdapterAddress and then takes it out again, so each case sees just the adapters it
 * names.
 */
#include "platform/NetworkAdapters.h"
#include "crypto/modGetMACadr.h"

#include <gtest/gtest.h>

namespace {

class FixedAdapters : public NetworkAdapters
{
public:
    explicit FixedAdapters(QList<NetworkAdapter> adapters)
        : m_adapters(std::move(adapters))
    {
    }

protected:
    QList<NetworkAdapter> listImpl() const override { return m_adapters; }

private:
    QList<NetworkAdapter> m_adapters;
};

NetworkAdapter adapter(int index, int type, const char* hex)
{
    return {index, QStringLiteral("if%1").arg(index), type, QByteArray::fromHex(hex)};
}

QString addressTextOf(QList<NetworkAdapter> adapters)
{
    NetworkAdapters::setInstance(std::make_unique<FixedAdapters>(std::move(adapters)));
    const QString text = getAdapterAddress();
    // The instance is shared by the whole test program, so the fixed list must not outlast this
    // call.
    NetworkAdapters::setInstance(nullptr);
    return text;
}

} // namespace

TEST(AdapterAddress, FormatsSixUpperCasePairs)
{
    EXPECT_EQ(formatAdapterAddress(QByteArray::fromHex("001a2b3c4d5e")), "00-1A-2B-3C-4D-5E");
    // Bytes after the sixth are ignored; the two-byte input below is filled up with 00 pairs
    // instead.
    EXPECT_EQ(formatAdapterAddress(QByteArray::fromHex("0a0b0c0d0e0f0000")), "0A-0B-0C-0D-0E-0F");
    EXPECT_EQ(formatAdapterAddress(QByteArray::fromHex("ff01")), "FF-01-00-00-00-00");
}

TEST(AdapterAddress, EthernetAdaptersRunTogetherOthersAreSkipped)
{
    const QString two = addressTextOf({
        adapter(1, NetworkAdapter::Loopback, "000000000000"),
        adapter(2, NetworkAdapter::Ethernet, "001a2b3c4d5e"),
        adapter(3, NetworkAdapter::Wireless, "aabbccddeeff"),
        adapter(4, NetworkAdapter::Other, "0242ac110002"),
        adapter(5, NetworkAdapter::Ethernet, "00a0c9140c0b"),
    });
    // Adapters 2 and 5 are joined in list order with no separator. The first address is therefore
    // the leading 17 characters: six pairs and five dashes.
    EXPECT_EQ(two, "00-1A-2B-3C-4D-5E00-A0-C9-14-0C-0B");
    EXPECT_EQ(two.left(17), "00-1A-2B-3C-4D-5E");

    EXPECT_EQ(addressTextOf({adapter(1, NetworkAdapter::Loopback, "000000000000"),
                             adapter(2, NetworkAdapter::Wireless, "aabbccddeeff")}),
              "");
    EXPECT_EQ(addressTextOf({}), "");
}

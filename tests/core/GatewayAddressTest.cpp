/*
 * Holds tables of accepted and refused texts for the gateway host, its port and a web server given
 * as a host with an optional port. A host may be a name, an address of four decimal parts or an
 * IPv6 address in brackets, and it is judged as typed, with nothing trimmed or repaired. Number
 * forms that the resolver would read as some other address are refused, and a second pair of
 * functions tells the user which address such a form stands for.
 */
#include "core/GatewayAddress.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(GatewayAddress, AHostIsANameOrAnAddressTheRequestCanUseAsWritten)
{
    // 63 characters is the longest label DNS allows; the table adds one more to get a refused
    // host.
    const QString longestLabel(63, QLatin1Char('a'));
    // Four labels of 62 and three dots make 251 characters, and ".c" brings them to 253, the
    // longest name DNS allows. One more "c" makes 254 and is refused.
    const QString longestName = QStringList(4, QString(62, QLatin1Char('b'))).join('.') + QStringLiteral(".c"); // 253
    struct Case {
        QString host;
        bool usable;
    };
    // If each part is a number, decimal or 0x, the text counts as an address and must have four
    // decimal parts up to 255, with no leading zero and no closing dot. One part that is no number
    // makes it a name: "7f" lacks the 0x, so "7f.1" is accepted.
    const Case cases[] = {
        {"gateway", true},
        {"gw.example.com", true},
        {"gw.example.com.", true}, // a name with its closing dot
        {"GW-01.Kavra.co.id", true},
        {"1gw.example", true},
        {longestLabel + ".example", true},
        {longestName, true},
        {"10.20.30.40", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"[::1]", true},
        {"[fe80::1:2]", true},
        {"[::ffff:10.0.0.1]", true},
        {"", false},
        {" ", false},
        {"gw.example.com ", false}, // blanks are refused, not trimmed
        {" gw.example.com", false},
        {"gw example", false},
        {"gw\texample", false},
        {"x/y", false},
        {"http://gw", false},
        {"gw:8080", false},
        {"gw_01.local", false},
        {"gw..example", false},
        {".gw", false},
        {"gw.example..", false},
        {"-gw.example", false},
        {"gw-.example", false},
        {"g\u00e9.example", false},
        {longestLabel + "a.example", false},
        {longestName + "c", false},
        {"10.0.0.256", false},
        {"10.0.1", false},    // the resolver reads it as 10.0.0.1
        {"010.0.0.1", false}, // and this as octal
        {"10.0.0.1.", false},
        {"1.2.3.4.5", false},
        {"12345", false},
        {"::1", false}, // the request takes an IPv6 address in brackets only
        {"[::1", false},
        {"[gw]", false},
        {"[fe80::1%eth0]", false},
        {"[10.0.0.1]", false},
        // Forms the resolver reads as another address than they show.
        {"0x7f.1", false},
        {"0x0a000001", false},
        {"0X7F.0.0.1", false},
        {"0x7f.0x0.0x0.0x1", false},
        {"0x7f.1.", false},
        {"0x", false},
        {"0xffffffffff", false},
        {"0177.1", false},
        {"2130706433", false},
        {"0xdeadbeef.example", true}, // a name with a word in it is a name
        {"7f.1", true},
        {"0xgw.example", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUsableGatewayHost(c.host), c.usable) << '"' << c.host.toStdString() << '"';
}

// A host refused for its number form is told with the address the system reads it as.
TEST(GatewayAddress, ANumberFormIsToldWithTheAddressItNames)
{
    // In a short form the last part fills the bytes that are left, so 127.1 is 127.0.0.1. A
    // leading 0 means octal, so 010 is 8 and 0177 is 127. As one number, 2130706433 is 127 *
    // 16777216 + 1. 0xffffffffff needs 40 bits and fits no address.
    const struct
    {
        const char* host;
        const char* address;
    } cases[] = {
        {"127.1", "127.0.0.1"},
        {"0x7f.1", "127.0.0.1"},
        {"0x7f.1.", "127.0.0.1"},
        {"0X7F.0.0.1", "127.0.0.1"},
        {"0177.1", "127.0.0.1"},
        {"2130706433", "127.0.0.1"},
        {"0x0a000001", "10.0.0.1"},
        {"010.0.0.1", "8.0.0.1"},
        {"10.0.1", "10.0.0.1"},
        // Not a number form, or one that names no address.
        {"10.0.0.1", ""},
        {"10.0.0.256", ""},
        {"0xffffffffff", ""},
        {"1.2.3.4.5", ""},
        {"gw.example", ""},
        {"0xdeadbeef.example", ""},
        {"127.1 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(numberFormAddress(c.host), c.address);
        // The note starts with a semicolon because it is meant to follow other text. When there is
        // no address to tell, it is empty and can be appended all the same.
        EXPECT_EQ(numberFormNote(c.host),
                  *c.address ? QStringLiteral("; \"%1\" is read as the address %2").arg(c.host, c.address) : QString());
    }
}

TEST(GatewayAddress, APortIsAWholeNumberFrom1To65535InPlainDigits)
{
    // Leading zeros are allowed, so "00080" passes as 80.
    for (const char* port : {"1", "80", "8080", "65535", "00080"})
        EXPECT_TRUE(isUsableGatewayPort(port)) << port;
    // Signs, blanks and exponents are refused even where a lenient number parser would take them,
    // and the last text is too large for 32 bits and must not wrap into the valid range.
    for (const char* port : {"", "0", "65536", "70000", "-1", "+80", " 80", "80 ", "8o", "1e3", "999999999999"})
        EXPECT_FALSE(isUsableGatewayPort(port)) << port;
}

TEST(GatewayAddress, AWebServerIsAHostWithOrWithoutItsPort)
{
    for (const char* server : {"report.example", "report.example:8080", "10.0.0.5", "10.0.0.5:80", "[fd00::7]",
                               "[fd00::7]:8080"})
        EXPECT_TRUE(isUsableHostWithOptionalPort(server)) << server;
    // A colon must have a port after it, so "gw:" fails. An IPv6 address without brackets is
    // refused, as its last group could be taken for a port. The host rules hold with a port too,
    // so "0x7f.1:80" fails like "0x7f.1".
    for (const char* server : {"", "x y", "a/b", "gw:99999", "gw:", ":80", "gw:80:80", "fd00::7", "[fd00::7]:",
                               "0x7f.1", "0x7f.1:80", "gw:8o", "http://gw"})
        EXPECT_FALSE(isUsableHostWithOptionalPort(server)) << server;
}

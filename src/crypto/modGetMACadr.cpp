/*
 * Joins the hardware addresses of the Ethernet adapters into one text, with nothing between one
 * adapter and the next.
 */
#include "crypto/modGetMACadr.h"

#include "platform/NetworkAdapters.h"
#include "crypto/basConvert.h"

namespace {
constexpr int addressBytes = 6;
}

QString getAdapterAddress()
{
    QString text;
    for (const NetworkAdapter& adapter : NetworkAdapters::list()) {
        if (adapter.type == NetworkAdapter::Ethernet)
            text += formatAdapterAddress(adapter.hardwareAddress);
    }
    return text;
}

QString formatAdapterAddress(const QByteArray& address)
{
    QStringList pairs;
    // Missing bytes become "00" and extra ones are ignored, so the result has six pairs, 17
    // characters.
    for (int i = 0; i < addressBytes; ++i)
        pairs << byteToHex(i < address.size() ? static_cast<unsigned char>(address.at(i)) : 0);
    return pairs.join(QLatin1Char('-'));
}

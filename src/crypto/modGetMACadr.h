#pragma once

#include <QByteArray>
#include <QString>

// The hardware addresses of the machine's Ethernet adapters as the gateway requests carry them:
// 17 characters per adapter ("00-1A-2B-3C-4D-5E"), run together in the adapter list's order;
// empty when there is none. The gateway knows the terminal by the first adapter.
QString getAdapterAddress();

// The first six bytes of address as six upper-case hex pairs joined by "-"; missing bytes are "00".
QString formatAdapterAddress(const QByteArray& address);

#pragma once

#include <QDir>
#include <QStringList>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

// The descriptors this process holds of sockets whose own end is the port: a listener on it and the
// connections that listener accepted, open or already ended by their peer. The clients that reached
// them from this process are not counted (their own end is another port), nor any other descriptor
// the process opens meanwhile (files, pipes, the event objects of threads), so a count of them is
// what a server on the port holds.
inline int socketDescriptorsOnPort(quint16 port)
{
    int count = 0;
    const QStringList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : descriptors) {
        const int descriptor = name.toInt();
        struct stat status{};
        if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        quint16 own = 0;
        if (address.ss_family == AF_INET)
            own = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
        else if (address.ss_family == AF_INET6)
            own = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
        if (own == port)
            ++count;
    }
    return count;
}

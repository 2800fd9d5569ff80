#include "platform/OpenFileLimit.h"

#include <QFile>

#include <dirent.h>
#include <sys/resource.h>

#include <cstdlib>
#include <limits>

namespace {

qint64 asCount(rlim_t limit)
{
    if (limit == RLIM_INFINITY || limit > rlim_t(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return qint64(limit);
}

// fs.nr_open: the most descriptors the kernel gives one process; 0 when it does not tell.
rlim_t kernelDescriptorCeiling()
{
    QFile file(QStringLiteral("/proc/sys/fs/nr_open"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qulonglong ceiling = file.readAll().trimmed().toULongLong(&ok);
    return ok ? rlim_t(ceiling) : 0;
}

} // namespace

namespace OpenFileLimit {

qint64 raiseToHardLimit()
{
    rlimit limits{};
    if (getrlimit(RLIMIT_NOFILE, &limits) != 0)
        return softLimit();
    if (limits.rlim_cur != limits.rlim_max) {
        rlimit raised = limits;
        raised.rlim_cur = limits.rlim_max;
        // An unlimited hard limit is refused as a soft one: the kernel's own ceiling is taken then.
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0 && limits.rlim_max == RLIM_INFINITY) {
            if (const rlim_t ceiling = kernelDescriptorCeiling(); ceiling > limits.rlim_cur) {
                raised.rlim_cur = ceiling;
                setrlimit(RLIMIT_NOFILE, &raised);
            }
        }
    }
    return softLimit();
}

qint64 softLimit()
{
    rlimit limits{};
    if (getrlimit(RLIMIT_NOFILE, &limits) != 0)
        return std::numeric_limits<qint64>::max();
    return asCount(limits.rlim_cur);
}

int openCount()
{
    DIR* descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return -1;
    const int own = dirfd(descriptors); // the listing's own descriptor is not counted
    int count = 0;
    while (const dirent* entry = readdir(descriptors)) {
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
            ++count;
    }
    closedir(descriptors);
    return count;
}

} // namespace OpenFileLimit

/*
 * Reads a file's identity, size and times with one stat() call, so that two stamps can be compared
 * later.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    struct stat info;
    // stat() follows symbolic links, so a link to a regular file gives the target's stamp; a
    // folder or device gives none.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const auto nanoseconds = [](const timespec& time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return FileStamp{info.st_dev, info.st_ino, info.st_mode, qint64(info.st_size), nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

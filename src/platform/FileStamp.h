#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// What stat() tells of a file at one moment: which file the path names (device, inode, permissions)
// and when its content last changed (size, modification and change times in nanoseconds).
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    // The regular file at the path now; nothing when there is none.
    static std::optional<FileStamp> of(const QString& path);

    // The same file (not replaced by another moved into place, nor given other permissions).
    bool sameFile(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && mode == other.mode;
    }
    // The same file with the same content, as far as its times tell: a write of the same length in
    // the same tick of the file system's clock (a few milliseconds) as the last read is not told.
    bool operator==(const FileStamp& other) const = default;
};

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <sys/stat.h>
#include <ctime>

namespace {

// A folder's names by their lower-case form, as listed when the folder last changed. A folder
// that changed within the last two seconds is listed again: a file system that keeps whole
// seconds could otherwise hide a name added in the same second as the listing.
struct FolderListing
{
    timespec changed{};
    QHash<QString, QString> namesByLowerCase;
};

constexpr time_t kSettledSeconds = 2;

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

QMutex& listingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, FolderListing>& listings()
{
    static QHash<QString, FolderListing> byFolder;
    return byFolder;
}

FolderListing listFolder(const QDir& dir, const timespec& changed)
{
    FolderListing listing{changed, {}};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString key = entry.toLower();
        if (!listing.namesByLowerCase.contains(key))
            listing.namesByLowerCase.insert(key, entry);
    }
    return listing;
}

QString entryOfOtherCase(const QDir& dir, const QString& part)
{
    const QString folder = dir.path();
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(folder).constData(), &status) == 0;
    const timespec changed = status.st_mtim;
    const bool settled = exists && changed.tv_sec + kSettledSeconds < ::time(nullptr);
    QMutexLocker lock(&listingsMutex());
    const auto found = listings().constFind(folder);
    if (settled && found != listings().cend() && sameTime(found->changed, changed))
        return found->namesByLowerCase.value(part.toLower(), part);
    FolderListing listing = listFolder(dir, changed);
    const QString name = listing.namesByLowerCase.value(part.toLower(), part);
    if (settled)
        listings().insert(folder, std::move(listing));
    return name;
}

QString existingEntry(const QDir& dir, const QString& part)
{
    if (QFileInfo::exists(dir.filePath(part)))
        return part;
    return entryOfOtherCase(dir, part);
}

// A full path with either separator, split into its folder and its file name.
QFileInfo fileInfoOf(const QString& path)
{
    return QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QStringList partsOf(const QString& relative)
{
    return QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString givenPath(const QString& base, const QStringList& parts)
{
    QString given = base;
    for (const QString& part : parts)
        given = QDir(given).filePath(part);
    return given;
}

// Each part replaced by the folder's own name of it where the letter case differs.
QString matchedPath(const QString& base, const QStringList& parts)
{
    QString current = base;
    for (const QString& part : parts) {
        const QDir dir(current);
        current = dir.filePath(existingEntry(dir, part));
    }
    return current;
}

} // namespace

namespace FileNames {

QString resolveBelow(const QString& base, const QString& relative)
{
    const QStringList parts = partsOf(relative);
    // A path that exists as given has every part as given: one look instead of one per part.
    const QString given = givenPath(base, parts);
    if (QFileInfo::exists(given))
        return given;
    return matchedPath(base, parts);
}

QString resolveFileName(const QString& path)
{
    const QFileInfo info = fileInfoOf(path);
    return resolveBelow(info.path(), info.fileName());
}

FoundFile findBelow(const QString& base, const QString& relative)
{
    const QStringList parts = partsOf(relative);
    const QString given = givenPath(base, parts);
    if (std::optional<FileStamp> stamp = FileStamp::of(given))
        return {given, stamp};
    const QString path = QFileInfo::exists(given) ? given : matchedPath(base, parts);
    return {path, FileStamp::of(path)};
}

FoundFile findFile(const QString& path)
{
    const QFileInfo info = fileInfoOf(path);
    return findBelow(info.path(), info.fileName());
}

} // namespace FileNames

#include "platform/OutputFile.h"

#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "platform/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

// The file a write to `path` reaches: symbolic links followed as QSaveFile follows them (a link
// whose target does not exist yet included), then its folder in canonical form.
QString reachedFile(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(QFileInfo(info.symLinkTarget()).absoluteFilePath());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

bool isDatabaseName(const QString& name)
{
    static const QRegularExpression database(QStringLiteral("\\.db(-journal|-wal|-shm)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return database.match(name).hasMatch();
}

QList<ProgramFileSource>& programFileSources()
{
    static QList<ProgramFileSource> sources;
    return sources;
}

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The file a path names, links followed; nothing when there is none (yet).
std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, S_ISREG(status.st_mode)};
}

// Two names of one file: the same file on the same device, or (the target not made yet) the same
// folder and a name that differs at most in letter case.
bool sameFile(const QString& target, const std::optional<FileIdentity>& targetIdentity, const QString& other)
{
    if (other.isEmpty())
        return false;
    const std::optional<FileIdentity> otherIdentity = identityOf(other);
    if (targetIdentity && otherIdentity)
        return *targetIdentity == *otherIdentity;
    const QFileInfo reached(reachedFile(other));
    const QFileInfo wanted(target);
    return reached.absolutePath() == wanted.absolutePath()
        && reached.fileName().compare(wanted.fileName(), Qt::CaseInsensitive) == 0;
}

// The program's own files that are named rather than found by their folder.
QStringList namedProgramFiles()
{
    QStringList files{RegistryStore::filePath(), UserSettings::filePath()};
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationFilePath();
    for (const ProgramFileSource& source : std::as_const(programFileSources()))
        files << source();
    return files;
}

// Whether the process holds the file open (a database it is connected to, say).
bool heldOpen(const FileIdentity& target)
{
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return false;
    const int own = ::dirfd(descriptors);
    bool held = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own)
            continue;
        struct stat status{};
        if (::fstat(std::atoi(entry->d_name), &status) == 0 && S_ISREG(status.st_mode)
            && FileIdentity{status.st_dev, status.st_ino, true} == target) {
            held = true;
            break;
        }
    }
    ::closedir(descriptors);
    return held;
}

// A path whose file exists and is no regular file: a device, a pipe, a socket or a folder.
bool isOtherThanRegularFile(const QString& path)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    return identity && !identity->regular;
}

} // namespace

bool addProgramFileSource(ProgramFileSource source)
{
    programFileSources().append(std::move(source));
    return true;
}

bool isProgramOwnFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString target = reachedFile(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    const QString name = targetInfo.fileName();
    if (folder == canonicalFolder(ProgramFolder::path()) && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return true;
    if (folder == canonicalFolder(ProgramFolder::filePath(QStringLiteral("DB"))) && isDatabaseName(name))
        return true;
    const std::optional<FileIdentity> identity = identityOf(target);
    for (const QString& file : namedProgramFiles()) {
        if (sameFile(target, identity, file))
            return true;
    }
    return identity && identity->regular && heldOpen(*identity);
}

QString programOwnFileMessage(const QString& path)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" adalah file database atau pengaturan program dan tidak boleh ditimpa.\r\n"
                         "Silahkan pilih nama file lain.");
}

QString unwritableTargetMessage(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Folder ") + QDir::toNativeSeparators(folder.filePath())
            + QStringLiteral(" tidak ditemukan, silahkan pilih folder lain.");
    if (target.isDir())
        return QDir::toNativeSeparators(path) + QStringLiteral(" adalah folder, silahkan pilih nama file.");
    if (isOtherThanRegularFile(path))
        return QDir::toNativeSeparators(path)
            + QStringLiteral(" bukan file biasa (perangkat atau pipa), silahkan pilih nama file lain.");
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Folder ") + QDir::toNativeSeparators(folder.absoluteFilePath())
            + QStringLiteral(" tidak dapat ditulis, silahkan pilih folder lain.");
    // A longer name than the file system keeps (255 bytes on Linux, 255 characters on Windows).
    if (target.fileName().toUtf8().size() > 255)
        return QStringLiteral("Nama file terlalu panjang, silahkan pilih nama yang lebih pendek.");
    return QString();
}

QString exportNotWrittenMessage(const QString& path, const OutputFileResult& result)
{
    if (result.outcome == OutputFileResult::Outcome::ProgramOwnFile)
        return programOwnFileMessage(path);
    const QString problem = unwritableTargetMessage(path);
    // What the path does not explain is taken to be the file held open by another program.
    return problem.isEmpty() ? QStringLiteral("Silahkan tutup dulu file *.xls yang akan ditimpa ulang") : problem;
}

OutputFileResult writeOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (isProgramOwnFile(path))
        return {OutputFileResult::Outcome::ProgramOwnFile, {}};
    if (isOtherThanRegularFile(path))
        return {OutputFileResult::Outcome::NotRegularFile, QStringLiteral("not a regular file")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {OutputFileResult::Outcome::Failed, file.errorString()};
    if (!write(file) || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Write failed");
        file.cancelWriting();
        return {OutputFileResult::Outcome::Failed, reason};
    }
    if (!file.commit())
        return {OutputFileResult::Outcome::Failed, file.errorString()};
    return {OutputFileResult::Outcome::Written, {}};
}

OutputFileResult writeOutputFile(const QString& path, const QByteArray& bytes)
{
    return writeOutputFile(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

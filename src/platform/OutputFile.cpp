#include "platform/OutputFile.h"

#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "platform/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;
    mode_t mode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

FileIdentity identityOf(const struct stat& status)
{
    return FileIdentity{status.st_dev, status.st_ino, S_ISREG(status.st_mode), status.st_mode};
}

// The file a path names, links followed; nothing when there is none (yet).
std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat status{};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

// Where a write to a path puts its file: the folder, in canonical form when it exists, and the
// name in it, symbolic links followed as far as they lead (a link whose target does not exist yet
// included).
struct ReachedFile
{
    QString folder;
    QString name;
};

ReachedFile reachedFile(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(QFileInfo(info.symLinkTarget()).absoluteFilePath());
    const QString canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    return {canonical.isEmpty() ? QDir::cleanPath(info.absolutePath()) : canonical, info.fileName()};
}

// A folder as the check compares it: by identity where it exists, else by its cleaned path.
struct Folder
{
    QString path;
    std::optional<FileIdentity> identity;

    static Folder at(const QString& path) { return {path, identityOf(path)}; }
    bool operator==(const Folder& other) const
    {
        if (identity && other.identity)
            return *identity == *other.identity;
        return !identity && !other.identity && path == other.path;
    }
};

// What a write would replace: a name in a folder, and the file it names now (links followed).
struct TargetEntry
{
    Folder folder;
    QString name;
    std::optional<FileIdentity> file;
};

bool isSettingsName(const QString& name)
{
    return name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

bool isDatabaseName(const QString& name)
{
    static const QRegularExpression database(QStringLiteral("\\.db(-journal|-wal|-shm)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return database.match(name).hasMatch();
}

QString programFolderPath()
{
    return ProgramFolder::path();
}

QString databaseFolderPath()
{
    return ProgramFolder::filePath(QStringLiteral("DB"));
}

// The identities of the files of `folder` whose names `belongs` accepts: the settings files and
// databases, which may have other names (hard links) elsewhere.
QList<FileIdentity> identitiesIn(const QString& folder, bool (*belongs)(const QString&))
{
    QList<FileIdentity> identities;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (belongs(name)) {
            if (const std::optional<FileIdentity> identity = identityOf(dir.filePath(name)))
                identities.append(*identity);
        }
    }
    return identities;
}

// The program's own files that are named rather than found by their folder.
ProgramFiles namedProgramFiles(const ProgramFiles& programFiles)
{
    ProgramFiles files{RegistryStore::filePath(), UserSettings::filePath()};
    if (QCoreApplication::instance())
        files.append(ProgramFile(QCoreApplication::applicationFilePath(), QStringLiteral("program ini")));
    return files + programFiles;
}

// Whether the entry is a named file: the same file on the same device, or (either not made yet)
// the same folder and a name that differs at most in letter case.
bool isNamedFile(const TargetEntry& target, const QString& named)
{
    if (named.isEmpty())
        return false;
    const std::optional<FileIdentity> namedIdentity = identityOf(named);
    if (target.file && namedIdentity)
        return *target.file == *namedIdentity;
    const ReachedFile reached = reachedFile(named);
    return Folder::at(reached.folder) == target.folder
        && reached.name.compare(target.name, Qt::CaseInsensitive) == 0;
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
            && identityOf(status) == target) {
            held = true;
            break;
        }
    }
    ::closedir(descriptors);
    return held;
}

// What the entry is when it is one of the program's own files (empty: a database or settings
// file); nothing when it is not.
std::optional<QString> programOwnEntry(const TargetEntry& target, const ProgramFiles& programFiles)
{
    if (target.name.isEmpty())
        return std::nullopt;
    const QString programFolder = programFolderPath();
    const QString databaseFolder = databaseFolderPath();
    if (isSettingsName(target.name) && target.folder == Folder::at(programFolder))
        return QString();
    if (isDatabaseName(target.name) && target.folder == Folder::at(databaseFolder))
        return QString();
    if (target.file) {
        const QList<FileIdentity> ownFiles
            = identitiesIn(programFolder, isSettingsName) + identitiesIn(databaseFolder, isDatabaseName);
        if (ownFiles.contains(*target.file))
            return QString();
    }
    for (const ProgramFile& file : namedProgramFiles(programFiles)) {
        if (isNamedFile(target, file.path))
            return file.what;
    }
    if (target.file && target.file->regular && heldOpen(*target.file))
        return QString();
    return std::nullopt;
}

// A path whose file exists and is no regular file: a device, a pipe, a socket or a folder.
bool isOtherThanRegularFile(const QString& path)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    return identity && !identity->regular;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

OutputFileResult failed(int error)
{
    return {OutputFileResult::Outcome::Failed, systemError(error), error};
}

int& injectedWriteError()
{
    static int error = 0;
    return error;
}

// The content's new file as a device: the bytes go to its descriptor in blocks, and the first
// failure keeps the system's error number (a full disk is ENOSPC, whichever write meets it).
class DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int fd)
        : m_fd(fd)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int systemError() const { return m_error; }
    // Writes what is held; false when a write failed.
    bool writeHeld()
    {
        qsizetype done = 0;
        while (m_error == 0 && done < m_held.size()) {
            const ssize_t wrote = injectedWriteError() != 0
                ? (errno = injectedWriteError(), -1)
                : ::write(m_fd, m_held.constData() + done, size_t(m_held.size() - done));
            if (wrote >= 0)
                done += wrote;
            else if (errno != EINTR)
                m_error = errno;
        }
        m_held.clear();
        if (m_error != 0)
            setErrorString(QString::fromLocal8Bit(std::strerror(m_error)));
        return m_error == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        m_held.append(data, size);
        if (m_held.size() >= kBlock && !writeHeld())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    int m_fd;
    int m_error = 0;
    QByteArray m_held;
};

// A descriptor closed when its holder goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now; false when the close reported an error (a write the system could not finish).
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Opens a new file in the folder under a name nothing else uses, never through a link; -1 (errno
// set) when it cannot.
int createTemporaryFile(int folder, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".kavra-export-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// What the write would replace, seen through the folder it holds open.
TargetEntry entryIn(int folder, const ReachedFile& reached)
{
    TargetEntry target{Folder{reached.folder, std::nullopt}, reached.name, std::nullopt};
    struct stat status{};
    if (::fstat(folder, &status) == 0)
        target.folder.identity = identityOf(status);
    if (::fstatat(folder, QFile::encodeName(reached.name).constData(), &status, 0) == 0)
        target.file = identityOf(status);
    return target;
}

// Writes the content to a new file of the folder, made durable; the name stays to the caller. A
// write the system refused fails with its error, whatever the content's writer made of it.
OutputFileResult writeContent(int fd, const std::function<bool(QIODevice&)>& write)
{
    DescriptorDevice device(fd);
    const bool wrote = write(device);
    const bool held = device.writeHeld();
    if (device.systemError() != 0)
        return failed(device.systemError());
    if (!wrote || !held)
        return {OutputFileResult::Outcome::Failed, QStringLiteral("Write failed")};
    if (::fsync(fd) != 0)
        return failed(errno);
    return {OutputFileResult::Outcome::Written, {}};
}

} // namespace

bool isProgramOwnFile(const QString& path, const ProgramFiles& programFiles)
{
    if (path.isEmpty())
        return false;
    const ReachedFile reached = reachedFile(path);
    const TargetEntry target{Folder::at(reached.folder), reached.name, identityOf(QDir(reached.folder).filePath(reached.name))};
    return programOwnEntry(target, programFiles).has_value();
}

QString programOwnFileMessage(const QString& path, const QString& what)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" adalah ")
        + (what.isEmpty() ? QStringLiteral("file database atau pengaturan program") : what)
        + QStringLiteral(" dan tidak boleh ditimpa.\r\nSilahkan pilih nama file lain.");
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
    // A read-only disk is told by the write's own failure, which names the disk.
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0 && errno != EROFS)
        return QStringLiteral("Folder ") + QDir::toNativeSeparators(folder.absoluteFilePath())
            + QStringLiteral(" tidak dapat ditulis, silahkan pilih folder lain.");
    // A longer name than the file system keeps (255 bytes on Linux, 255 characters on Windows).
    if (target.fileName().toUtf8().size() > 255)
        return QStringLiteral("Nama file terlalu panjang, silahkan pilih nama yang lebih pendek.");
    return QString();
}

// The failure the system reported while the file was written, in the program's words.
QString systemFailureMessage(const QString& path, const OutputFileResult& result)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    switch (result.error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk tempat folder ") + folder + QStringLiteral(" penuh, file ") + file
            + QStringLiteral(" tidak ditulis (file yang sudah ada tetap seperti semula).\r\n"
                             "Kosongkan tempat di disk itu atau pilih folder di disk lain.");
    case EROFS:
        return QStringLiteral("Disk tempat folder ") + folder + QStringLiteral(" hanya dapat dibaca, file ") + file
            + QStringLiteral(" tidak ditulis.\r\nSilahkan pilih folder di disk lain.");
    case EACCES:
    case EPERM:
        return QStringLiteral("File ") + file
            + QStringLiteral(" hanya dapat dibaca dan tidak boleh ditimpa.\r\nSilahkan pilih nama file lain.");
    case EBUSY:
    case ETXTBSY:
        // Another program keeps the file busy: the one failure this text is true for.
        return QStringLiteral("Silahkan tutup dulu file *.xls yang akan ditimpa ulang");
    case EIO:
        return QStringLiteral("Disk tempat folder ") + folder + QStringLiteral(" gagal ditulis (kesalahan perangkat), file ")
            + file + QStringLiteral(" tidak ditulis.\r\nSilahkan pilih folder di disk lain atau hubungi teknisi.");
    default:
        return QStringLiteral("File ") + file + QStringLiteral(" tidak dapat ditulis")
            + (result.reason.isEmpty() ? QString() : QStringLiteral(" (") + result.reason + QLatin1Char(')'))
            + QStringLiteral(".\r\nSilahkan pilih folder lain atau hubungi teknisi.");
    }
}

QString exportNotWrittenMessage(const QString& path, const OutputFileResult& result)
{
    if (result.outcome == OutputFileResult::Outcome::ProgramOwnFile)
        return programOwnFileMessage(path, result.reason);
    const QString problem = unwritableTargetMessage(path);
    return problem.isEmpty() ? systemFailureMessage(path, result) : problem;
}

// The chosen name is followed to the file it reaches once; that file's folder is then held open,
// and the check and the write both go through it: the file checked is the file written, and a
// name swapped for a link in between is replaced, never followed. The content goes to a new file
// of that folder, which takes the name only when whole, so a failed write leaves the old file.
OutputFileResult writeOutputFile(const QString& path, const ProgramFiles& programFiles,
    const std::function<bool(QIODevice&)>& write)
{
    if (path.isEmpty())
        return failed(ENOENT);
    const ReachedFile reached = reachedFile(path);
    if (reached.name.isEmpty())
        return failed(EISDIR);
    const Descriptor folder(::open(QFile::encodeName(reached.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return failed(errno);
    const TargetEntry target = entryIn(folder.get(), reached);
    if (const std::optional<QString> what = programOwnEntry(target, programFiles))
        return {OutputFileResult::Outcome::ProgramOwnFile, *what};
    if (target.file && !target.file->regular)
        return {OutputFileResult::Outcome::NotRegularFile, QStringLiteral("not a regular file")};
    const QByteArray name = QFile::encodeName(reached.name);
    // As a replaced file keeps its permissions, one the operator may not write stays as it is.
    if (target.file && ::faccessat(folder.get(), name.constData(), W_OK, 0) != 0)
        return failed(errno);

    // A replaced file keeps its permissions exactly; a new one is made as any new file is.
    QByteArray temporaryName;
    Descriptor content(createTemporaryFile(folder.get(), target.file ? 0600 : 0666, temporaryName));
    if (!content.isOpen())
        return failed(errno);
    bool renamed = false;
    const auto discard = qScopeGuard([&] {
        if (!renamed)
            ::unlinkat(folder.get(), temporaryName.constData(), 0);
    });
    if (target.file && ::fchmod(content.get(), target.file->mode & 07777) != 0)
        return failed(errno);
    const OutputFileResult written = writeContent(content.get(), write);
    if (!written.written())
        return written;
    if (!content.close())
        return failed(errno);
    if (::renameat(folder.get(), temporaryName.constData(), folder.get(), name.constData()) != 0)
        return failed(errno);
    renamed = true;
    ::fsync(folder.get()); // the new name as durable as the content, where the file system allows
    return {OutputFileResult::Outcome::Written, {}};
}

OutputFileResult writeOutputFile(const QString& path, const ProgramFiles& programFiles, const QByteArray& bytes)
{
    return writeOutputFile(path, programFiles, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

void failOutputFileWritesWith(int error)
{
    injectedWriteError() = error;
}

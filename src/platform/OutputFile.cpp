#include "OutputFile.h"

#include "ProgramFolder.h"
#include "RegistryStore.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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

} // namespace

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
    for (const QString& store : {RegistryStore::filePath(), UserSettings::filePath()}) {
        if (target == reachedFile(store))
            return true;
    }
    return false;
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
    // A longer name than the file system keeps (255 bytes on Linux, 255 characters on Windows).
    if (target.fileName().toUtf8().size() > 255)
        return QStringLiteral("Nama file terlalu panjang, silahkan pilih nama yang lebih pendek.");
    return QString();
}

OutputFileResult writeOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (isProgramOwnFile(path))
        return {OutputFileResult::Outcome::ProgramOwnFile, {}};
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

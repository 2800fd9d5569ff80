#include "platform/SingleInstanceLock.h"

#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

SingleInstanceLock*& installed()
{
    static SingleInstanceLock* lock = nullptr;
    return lock;
}

// Descriptors of the locks this process holds, kept open until the process ends.
QHash<QString, int>& heldLocks()
{
    static QHash<QString, int> locks;
    return locks;
}

// Copies on other program folders (another shop's demo, a test folder) are other instances: the
// lock is named after the program folder the copy works on, its links resolved.
QString programFolderKey()
{
    const QFileInfo folder(ProgramFolder::path());
    const QString canonical = folder.canonicalFilePath();
    const QString key = canonical.isEmpty() ? folder.absoluteFilePath() : canonical;
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

bool SingleInstanceLock::acquire(const QString& programName)
{
    return instance().acquireLock(programName);
}

SingleInstanceLock* SingleInstanceLock::setInstance(SingleInstanceLock* lock)
{
    SingleInstanceLock* previous = installed();
    installed() = lock;
    return previous;
}

SingleInstanceLock& SingleInstanceLock::instance()
{
    static SingleInstanceLock real;
    return installed() ? *installed() : real;
}

QString SingleInstanceLock::lockFile(const QString& programName) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(programName + QStringLiteral("-%1-%2.lock").arg(::getuid()).arg(programFolderKey()));
}

bool SingleInstanceLock::acquireLock(const QString& programName)
{
    const QString path = lockFile(programName);
    if (heldLocks().contains(path))
        return true;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return true; // no lock file possible: do not keep the operator from working
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    heldLocks().insert(path, descriptor);
    return true;
}

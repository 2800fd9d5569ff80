/*
 * Swaps the platform layer's shared instances for the doubles held as members and keeps each
 * replaced one. The destructor puts them back in reverse order, so the doubles are no longer
 * installed when they are destroyed. The file helpers resolve names against the temporary folder.
 */
#include "PlatformTestEnvironment.h"

#include "platform/BusyPointer.h"
#include "platform/ProgramFolder.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

PlatformTestEnvironment::PlatformTestEnvironment()
{
    m_previousFolder = ProgramFolder::path();
    ProgramFolder::setPath(m_folder.path());
    dialogs.install();
    m_previousRegistry = RegistryStore::setInstance(&registry);
    m_previousUserSettings = UserSettings::setStore(&userSettings);
    m_previousClock = Clock::setInstance(&clock);
    m_previousShell = Shell::setInstance(&shell);
    BusyPointer::setNormal();
}

PlatformTestEnvironment::~PlatformTestEnvironment()
{
    BusyPointer::setNormal();
    // The earlier Dialogs instance comes back later, from the destructor of the dialogs member,
    // which runs after this body.
    Dialogs::disarm();
    Shell::setInstance(m_previousShell);
    Clock::setInstance(m_previousClock);
    UserSettings::setStore(m_previousUserSettings);
    RegistryStore::setInstance(m_previousRegistry);
    // Must happen before m_folder is destroyed, which removes the directory.
    ProgramFolder::setPath(m_previousFolder);
}

QString PlatformTestEnvironment::filePath(const QString& name) const
{
    return QDir(m_folder.path()).filePath(name);
}

void PlatformTestEnvironment::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray PlatformTestEnvironment::readFile(const QString& name) const
{
    QFile file(filePath(name));
    // A file that can't be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    // The separator goes before each text but the first: a and b print as {"a", "b"}, an empty
    // list as {}.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(texts.at(i), out);
    }
    *out << '}';
}

#pragma once

#include "FixedClock.h"
#include "MemoryRegistryStore.h"
#include "ScriptedDialogs.h"
#include "RecordingShell.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <iosfwd>

// Test fixture of the platform layer. For its life:
//  - the program folder is a new empty temporary folder (removed afterwards);
//  - dialogs are ScriptedDialogs, the machine registry and the per-user settings are
//    MemoryRegistryStores, the clock is a FixedClock, the shell a RecordingShell;
//  - the busy pointer starts normal and the dialog arming is cleared.
// Everything installed before is put back by the destructor. Use one at a time.
// core's TestEnvironment adds the reset of the shared records; tests above the core use that one.
class PlatformTestEnvironment
{
public:
    PlatformTestEnvironment();
    virtual ~PlatformTestEnvironment();
    PlatformTestEnvironment(const PlatformTestEnvironment&) = delete;
    PlatformTestEnvironment& operator=(const PlatformTestEnvironment&) = delete;

    QString folder() const { return m_folder.path(); }
    QString filePath(const QString& name) const; // a file in the program folder
    // Writes `bytes` into a file of the program folder (sub-folders are made).
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    ScriptedDialogs dialogs;
    MemoryRegistryStore registry;
    MemoryRegistryStore userSettings;
    FixedClock clock;
    RecordingShell shell;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    RegistryStore* m_previousRegistry = nullptr;
    RegistryStore* m_previousUserSettings = nullptr;
    Clock* m_previousClock = nullptr;
    Shell* m_previousShell = nullptr;
};

// Readable QString values in GoogleTest failure messages (found by argument-dependent lookup).
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);

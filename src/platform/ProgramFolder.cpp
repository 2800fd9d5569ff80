/*
 * Keeps one program-wide folder path and resolves file names below it. The path can be set from
 * the arguments at startup; otherwise the first use chooses it and keeps it.
 */
#include "platform/ProgramFolder.h"

#include "platform/CommandLine.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString& ProgramFolder::storage()
{
    static QString folder;
    return folder;
}

QString ProgramFolder::path()
{
    QString& folder = storage();
    if (folder.isEmpty()) {
        const QString fromEnvironment = qEnvironmentVariable("KAVRA_HOME");
        folder = !fromEnvironment.isEmpty() ? fromEnvironment : QCoreApplication::applicationDirPath();
        // A relative folder is fixed against the current directory now, so a later change of
        // directory does not move it.
        folder = QDir::cleanPath(QDir(folder).absolutePath());
    }
    return folder;
}

void ProgramFolder::setPath(const QString& folder)
{
    // An empty folder clears the choice, and the next path() chooses again.
    storage() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

void ProgramFolder::initFromArguments(const QStringList& arguments)
{
    const QString home = CommandLine::optionValue(arguments, QStringLiteral("--home"));
    // When both are empty, path() falls back to the executable's folder.
    setPath(!home.isEmpty() ? home : qEnvironmentVariable("KAVRA_HOME"));
}

QString ProgramFolder::filePath(const QString& fileName)
{
    return FileNames::resolveBelow(path(), fileName);
}

FileNames::FoundFile ProgramFolder::findFile(const QString& fileName)
{
    return FileNames::findBelow(path(), fileName);
}

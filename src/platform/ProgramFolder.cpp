#include "ProgramFolder.h"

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
        folder = QDir::cleanPath(QDir(folder).absolutePath());
    }
    return folder;
}

void ProgramFolder::setPath(const QString& folder)
{
    storage() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

void ProgramFolder::initFromArguments(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--home") && i + 1 < arguments.size()) {
            setPath(arguments.at(i + 1));
            return;
        }
        if (argument.startsWith(QLatin1String("--home="))) {
            setPath(argument.mid(7));
            return;
        }
    }
    setPath(qEnvironmentVariable("KAVRA_HOME"));
}

QString ProgramFolder::filePath(const QString& fileName)
{
    // fileName may carry sub-folders ("DB/Kavradb.db"); each part is matched without regard to case.
    QString current = path();
    const QStringList parts = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString chosen = part;
        const QDir dir(current);
        if (!QFileInfo::exists(dir.filePath(part))) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
            }
        }
        current = dir.filePath(chosen);
    }
    return current;
}

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString existingEntry(const QDir& dir, const QString& part)
{
    if (QFileInfo::exists(dir.filePath(part)))
        return part;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return part;
}

} // namespace

namespace FileNames {

QString resolveBelow(const QString& base, const QString& relative)
{
    QString current = base;
    const QStringList parts = QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QDir dir(current);
        current = dir.filePath(existingEntry(dir, part));
    }
    return current;
}

QString resolveFileName(const QString& path)
{
    const QFileInfo info(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return resolveBelow(info.path(), info.fileName());
}

} // namespace FileNames

#pragma once

#include "platform/FileNames.h"

#include <QString>
#include <QStringList>

// The folder the program keeps its files in: settings files, the error log, logos and DB/.
// Chosen by the command line's --home, else KAVRA_HOME, else the executable's folder.
class ProgramFolder
{
public:
    static QString path();
    static void setPath(const QString& folder);
    // Reads --home DIR or --home=DIR from the arguments, then KAVRA_HOME.
    static void initFromArguments(const QStringList& arguments);
    // A file in the program folder, its name matched without regard to case as on Windows:
    // an existing file whose name differs only in case is returned; otherwise the name as given.
    static QString filePath(const QString& fileName);
    // filePath's file with what stat() tells of it, found with one look when named as it exists.
    static FileNames::FoundFile findFile(const QString& fileName);

private:
    static QString& storage();
};

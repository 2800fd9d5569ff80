#pragma once

// A database file that the program can only read while this lives: its header says a format newer
// for writing than this SQLite's, which SQLite opens read-only (permission bits stop no root). The
// program's kept connections are closed at both ends, so each routine opens the file as it is.

#include "core/SharedDatabase.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

class ReadOnlyDatabaseFile
{
public:
    explicit ReadOnlyDatabaseFile(const QString& file)
        : m_file(file)
    {
        m_version = setWriteVersion(3);
    }
    ~ReadOnlyDatabaseFile() { setWriteVersion(m_version); }
    ReadOnlyDatabaseFile(const ReadOnlyDatabaseFile&) = delete;
    ReadOnlyDatabaseFile& operator=(const ReadOnlyDatabaseFile&) = delete;

private:
    // The version it had before.
    char setWriteVersion(char version)
    {
        closeDatabaseFiles();
        QFile file(m_file);
        char before = 1;
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(18) && file.getChar(&before) && file.seek(18)
            && file.putChar(version))
            << m_file.toStdString();
        return before;
    }

    QString m_file;
    char m_version = 1;
};

#pragma once

// Another program writing an SQLite file: a connection of its own that takes the file's write lock
// when it is made and lets it go at release(), or by itself after a while on a thread of its own
// (while the program under test waits on the file), and at the latest when it goes.

#include "core/SharedDatabase.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

class OtherWriter
{
public:
    explicit OtherWriter(const QString& file)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << file.toStdString();
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    }
    ~OtherWriter()
    {
        if (m_releaser.joinable())
            m_releaser.join();
        release();
        sqlite3_close(m_db);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    void releaseAfter(std::chrono::milliseconds wait)
    {
        m_releaser = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            release();
        });
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        if (!m_holding)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_holding = false;
    }

private:
    sqlite3* m_db = nullptr;
    std::mutex m_guard;
    bool m_holding = true;
    std::thread m_releaser;
};

// The file as a version before `addedTable` left it, written by another program through the
// program's first opening of it (`firstOpening`, which must not fail), the other program ending
// after.
template <typename Opening>
void firstOpeningWhileAnotherProgramWrites(const QString& file, const char* addedTable, Opening firstOpening)
{
    closeDatabaseFiles();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string drop = std::string("PRAGMA journal_mode=WAL; DROP TABLE ") + addedTable;
    const int dropped = sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(dropped, SQLITE_OK);
    OtherWriter other(file);
    EXPECT_NO_THROW(firstOpening());
}

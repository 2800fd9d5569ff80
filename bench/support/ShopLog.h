#pragma once

// A shop's transaction database as years of selling leave it: 1,000,000 log rows, 1,000 a day over
// the 1,000 days up to a given day, mixed as a counter sells (top-ups, e-vouchers, bill payments and
// token purchases, to numbers and customers that come back, one in 23 refused) and a few rows whose
// outcome stayed unknown (40 in all, one every 25 days). Made once per run and day from the
// delivered schema in a temporary folder, then copied into each program folder that needs it (a
// sale changes its copy).

#include "BenchTiming.h"
#include "core/DatabaseFiles.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace bench {

constexpr int kShopLogRows = 1000000;
constexpr int kShopLogDays = 1000;

// The numbers the log's top-ups and e-vouchers went to, and the customers its payments and token
// purchases paid: 20,000 and 8,000 of them.
inline QString shopDestination(int n)
{
    return QString::asprintf("0813%08d", n % 20000);
}

inline QString shopCustomer(int n)
{
    return QString::asprintf("5300%08d", n % 8000);
}

inline void fillShopLog(const std::string& path, const QDate& lastDay)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    const std::string day = lastDay.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const int perDay = kShopLogRows / kShopLogDays;
    char sql[2048];
    std::snprintf(sql, sizeof sql,
        "PRAGMA synchronous=OFF; BEGIN; "
        "INSERT INTO tblTransactionLog WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
        "SELECT i %% 9999 + 1, "
        "datetime('%s', '-' || (%d - i / %d) || ' days', '+' || ((i %% %d) * 86400 / %d) || ' seconds'), "
        "CASE WHEN i %% 20 < 10 THEN 'Topup' WHEN i %% 20 < 13 THEN 'Token' ELSE 'Payment' END, "
        "CASE WHEN i %% 20 < 10 THEN 'Telkomsel' WHEN i %% 20 < 13 THEN 'DIVO-GRP10' WHEN i %% 20 < 16 THEN 'PLN' "
        "WHEN i %% 20 < 18 THEN 'PPLN' ELSE 'TEL' END, "
        "(i * 7 %% 20 + 1) * 5000, "
        "CASE WHEN i %% 20 < 13 THEN printf('0813%%08d', i * 7919 %% 20000) ELSE '0' END, "
        "'none', 'SN' || i, 'REF' || i, "
        "CASE WHEN i %% 20 < 13 THEN 'none' ELSE printf('5300%%08d', i * 104729 %% 8000) END, "
        "CASE WHEN i %% 50000 = 777 THEN 'none' WHEN i %% 50000 = 25777 THEN 'Sedang Proses (12002)' "
        "WHEN i %% 23 = 0 THEN 'Gagal' ELSE 'Sukses' END, "
        "'1500000', '1450000', 'KASIR01', '1001' FROM n; COMMIT",
        kShopLogRows - 1, day.c_str(), kShopLogDays - 1, perDay, perDay, perDay);
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The made file for the log ending on `lastDay`.
inline QString shopLogFile(const QDate& lastDay)
{
    static QTemporaryDir folder;
    static std::map<qint64, QString> made;
    QString& path = made[lastDay.toJulianDay()];
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("Kavradb-%1.db").arg(lastDay.toJulianDay()));
        QString error;
        if (!buildDatabaseFile(path, deliveredDatabases().front().sqlText, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::abort();
        }
        fillShopLog(path.toStdString(), lastDay);
    }
    return path;
}

// Puts a copy of the shop's log in place of the transaction database at `target` (no connection
// may hold that file).
inline void placeShopLog(const QString& target, const QDate& lastDay)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(target + suffix);
    if (!QFile::copy(shopLogFile(lastDay), target))
        std::abort();
}

} // namespace bench

/*
 * Fills a SQLite database whose two tables must already exist, since only rows are inserted here.
 * One prepared insert per table is reused for the whole log, with bindTexts giving it each row's
 * values, inside a single transaction. A failed open, prepare, step or commit aborts the process
 * through check.
 */
#pragma once

// The generated transaction log of the benchmarks: `rows` rows spread over `days` days up to today,
// in time order as the program logs them. With postpaid details every "PLN" row also gets its
// tblAddDataTrxPLN row (fee 1600, bill the amount, total the two), as the recaps read them.

#include "BenchTiming.h"

#include <QDate>
#include <QString>

#include <random>
#include <string>

namespace bench {

inline void bindTexts(sqlite3_stmt* statement, const std::string* texts, int count)
{
    // Parameters count from 1, the array from 0. SQLite takes its own copy because bindings
    // outlive the reset, while the caller's strings die with each row.
    for (int c = 0; c < count; ++c)
        sqlite3_bind_text(statement, c + 1, texts[c].c_str(), int(texts[c].size()), SQLITE_TRANSIENT);
}

inline void generateLog(const std::string& path, int rows, int days, bool postpaidDetails)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* detail = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db);
    check(sqlite3_prepare_v2(db, "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, Nama, admFee, Tagihan, Total)"
                                 " VALUES (?,?,?,?,?,?)", -1, &detail, nullptr), db);
    // The fixed seed repeats the same draws in every run; an added or reordered draw changes all
    // values after it.
    std::mt19937 random(7);
    const char* types[] = {"Topup", "Payment", "Token"};
    const char* products[] = {"Telkomsel", "PLN", "DIVO-GRP10", "XL", "PPLN", "TEL"};
    const char* statuses[] = {"Sukses", "Sukses", "Sukses", "Gagal", "none"};
    const QDate first = QDate::currentDate().addDays(-(days - 1));
    for (int i = 0; i < rows; ++i) {
        // Multiplied in 64 bits before dividing, so rows spread evenly: with 4 rows over 2 days,
        // row 3 gives 129600, the second day at 12:00:00.
        const qint64 secondOfRun = qint64(i) * (qint64(days) * 86400) / rows;
        const QDate day = first.addDays(secondOfRun / 86400);
        const int second = int(secondOfRun % 86400);
        const std::string time = day.toString("yyyy-MM-dd").toStdString()
            + QString::asprintf(" %02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60).toStdString();
        const int kind = int(random() % 3);
        // The first text runs from 1 to 9999 and then starts again, so in longer logs it repeats.
        const std::string texts[15] = {std::to_string(i % 9999 + 1), time, types[kind], products[random() % 6],
                                       std::to_string((random() % 100 + 1) * 5000), "081234567890", "none",
                                       "SN" + std::to_string(i), "REF" + std::to_string(i),
                                       std::to_string(510000000000LL + random() % 1000000), statuses[random() % 5],
                                       "1500000", "1450000", "STAFF1", "T0001"};
        bindTexts(insert, texts, 15);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        // Compares the whole text, so "PPLN" gets no detail; the status plays no part. An amount
        // of 25000 gives a total of 26600.
        if (postpaidDetails && texts[3] == "PLN") {
            const std::string detailTexts[6] = {texts[0], time, "PELANGGAN", "1600", texts[4],
                                                std::to_string(std::stol(texts[4]) + 1600)};
            bindTexts(detail, detailTexts, 6);
            check(sqlite3_step(detail), db);
            sqlite3_reset(detail);
        }
    }
    // Both statements must be finalized before sqlite3_close, which otherwise refuses to close the
    // connection.
    sqlite3_finalize(insert);
    sqlite3_finalize(detail);
    check(sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

} // namespace bench

#pragma once

// One statement run straight on an SQLite file, beside whatever connection the program keeps: the
// rows it gives, every value as it comes. A failure to open or to run fails the test.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

#include <gtest/gtest.h>

inline QList<QVariantList> sqliteFileRows(const QString& file, const QString& sql, const QVariantList& values = {})
{
    const QString name = QStringLiteral("sqlite-file-rows-") + QUuid::createUuid().toString(QUuid::Id128);
    QList<QVariantList> rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        EXPECT_TRUE(database.open()) << file.toStdString();
        QSqlQuery query(database);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << sql.toStdString();
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            rows << row;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// The first row of a statement on an SQLite file, every value as text; an empty list when the file
// does not open, the statement fails or it gives no row.
inline QStringList sqliteFileFirstRowTexts(const QString& file, const QString& sql, const QVariantList& values = {})
{
    QStringList result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-read"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec() && query.next()) {
                for (int i = 0; i < query.record().count(); ++i)
                    result << query.value(i).toString();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-read"));
    return result;
}

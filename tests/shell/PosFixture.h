/*
 * Sets up a working installation for the shell's tests and takes its connections down again. The
 * constructor's order matters: the databases are provisioned before the staff id is written to
 * them, and the installation key is stored before the settings that are encrypted with it. Tests
 * then use the client's own functions, while standIn() looks at the same file from outside.
 */
#pragma once

// A program folder provisioned for the shell's tests: the local databases, the terminal id, the
// installation key, section db of Setting.ini pointing at a point-of-sale stand-in reached through
// the SQLite ODBC driver, and the local staff id.

#include "core/ClientRegistry.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "shell/PosLink.h"
#include "shell/PosStandIn.h"
#include "platform/PrivateProfile.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "shell/ShellSettings.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "support/SqliteFileRows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

class PosFixture : public TestEnvironment
{
public:
    PosFixture()
    {
        ProvisionRun run;
        run.home = folder();
        provisionDatabases(run);
        EXPECT_FALSE(run.failed) << run.said.join(QLatin1Char('\n')).toStdString();
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("1001"));
        EXPECT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("0123456789ABCDEF0123456789ABCDEF")));
        registry.setString(ShellSettings::keyPath(), QStringLiteral("PosOdbcDriver"), QStringLiteral("SQLite3"));
        writeDbSetting(DbServerKey, QStringLiteral("localhost"));
        writeDbSetting(DbUserKey, QStringLiteral("kasir"));
        writeDbSetting(DbPasswordKey, QStringLiteral("rahasia"));
        writeDbSetting(DbNameKey, QStringLiteral("pos.db"));
        PosStandInSetup setup;
        setup.file = standInFile();
        setup.terminalId = QStringLiteral("1001");
        EXPECT_EQ(createPosStandIn(setup, true), QString());
        setLocalStaff(QStringLiteral("kasir01"));
        // The terminal data is shared by the whole process, so it is reset here; otherwise a test
        // would start with the terminal and staff of the one before.
        posTerminalInfo() = PosTerminalInfo();
    }

    // Closes both connections before the base class is destroyed, and drops the lost-connection
    // handler, which could refer to a window that no longer exists.
    ~PosFixture() override
    {
        closePosDb();
        closeSharedConnection();
        setPosConnectionLostHandler({});
    }

    QString standInFile() const { return filePath(QStringLiteral("pos.db")); }

    // Takes plain text and stores it encrypted, so the installation key has to be in place first.
    void writeDbSetting(const QString& key, const QString& plain)
    {
        PrivateProfile::writeString(DbSettingsSection, key, encryptWithInstallationKey(plain),
                                    filePath(QStringLiteral("Setting.ini")));
    }

    void setLocalStaff(const QString& staffId)
    {
        // The local database is opened first because the statement runs on it; with no WHERE, the
        // update sets the id in each staff row.
        openKavraDb();
        executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = ?"), {staffId});
    }

    // Runs SQL straight on the stand-in file, beside the client's own connection.
    QList<QVariantList> standIn(const QString& sql, const QVariantList& values = {}) const
    {
        return sqliteFileRows(standInFile(), sql, values);
    }

    // The ID is the same for each added row, so tests tell rows apart by staff, terminal and mark.
    void addTransaction(const QString& staffId, const QString& terminal, const QString& blocked)
    {
        standIn(QStringLiteral("INSERT INTO \"Palindra Sukma Jaya, PT$Kavra Transaction\" (\"ID\", \"StaffID\", "
                               "\"POS Terminal No_\", \"Blocked\") VALUES ('1', ?, ?, ?)"),
                {staffId, terminal, blocked});
    }
};

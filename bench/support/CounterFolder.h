#pragma once

// The program folder of the end-to-end sale benchmarks: provisioned, its registry pointing at the
// loopback gateway, the terminal's keys and stored PIN, the point-of-sale stand-in the main window
// loads its terminal from, and the shop's log of 1,000,000 rows up to the environment's day (1,000 a
// day, ShopLog.h).

#include "core/ClientRegistry.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "shell/PosStandIn.h"
#include "platform/PrivateProfile.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "platform/Clock.h"
#include "support/ShopLog.h"
#include "shell/ShellSettings.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"

#include <QDateTime>

namespace bench {

const QString kCounterTerminalId = QStringLiteral("1001");
const QString kCounterPin = QStringLiteral("123456");

inline void provisionCounter(TestEnvironment& environment, int gatewayPort)
{
    environment.clock.set(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
    ProvisionRun run;
    run.home = environment.folder();
    provisionDatabases(run);
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), kCounterTerminalId);
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(gatewayPort));
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 1"));
    StoredKeys::storeInstallationKey(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    StoredKeys::storeTerminalKey(QStringLiteral("0123456789ABCDEFFEDCBA9876543210"));
}

inline void standInPointOfSale(TestEnvironment& environment)
{
    environment.registry.setString(ShellSettings::keyPath(), QStringLiteral("PosOdbcDriver"), QStringLiteral("SQLite3"));
    const QString settingFile = environment.filePath(QStringLiteral("Setting.ini"));
    for (const auto& [key, value] : {std::pair{DbServerKey, QStringLiteral("localhost")}, std::pair{DbUserKey, QStringLiteral("kasir")},
                                     std::pair{DbPasswordKey, QStringLiteral("rahasia")}, std::pair{DbNameKey, QStringLiteral("pos.db")}})
        PrivateProfile::writeString(DbSettingsSection, key, encryptWithInstallationKey(value), settingFile);
    PosStandInSetup standIn;
    standIn.file = environment.filePath(QStringLiteral("pos.db"));
    standIn.terminalId = kCounterTerminalId;
    createPosStandIn(standIn, true);
}

inline void fillCounterLog(TestEnvironment& environment)
{
    // The log is placed at the database's own path, so open connections are closed first and the
    // database is opened again before the statements below.
    closeDatabaseFiles();
    placeShopLog(environment.filePath(QStringLiteral("DB/Kavradb.db")), Clock::currentDate());
    openKavraDb();
    // With no WHERE clause, every staff row gets this id.
    executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'KASIR01'"));
    // The PIN is enciphered before it is bound, so this row does not hold the plain digits.
    executeStatement(QStringLiteral("INSERT INTO tblPIN (PIN) VALUES (?)"), {encryptWithInstallationKey(kCounterPin)});
}

} // namespace bench

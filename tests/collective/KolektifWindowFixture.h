#pragma once

#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/Provisioning.h"
#include "receipts/ReceiptLogos.h"
#include "ScriptedSaveFileDialog.h"
#include "core/SharedDatabase.h"
#include "TestEnvironment.h"
#include "collective/frmData.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

// The program folder's databases made from db/.
inline void provisionKolektifDatabases(const QString& folder)
{
    ProvisionRun run;
    run.home = folder;
    provisionDatabases(run);
    ASSERT_FALSE(run.failed) << run.said.join('\n').toStdString();
    SharedDatabase::reset();
}

// What the main window gives the collective window when it makes it, as far as the tests reach it:
// the program's files only their owners name are the error log and the receipt logos (the main
// window adds the point-of-sale stand-in the settings name).
inline KolektifHost testKolektifHost()
{
    KolektifHost host;
    host.programFiles = [] { return QStringList{errorLogFilePath()} + receiptLogoFiles(); };
    return host;
}

// The collective window, its monthly reset timer stopped when it is loaded here (the reset has
// tests of its own).
inline frmData& loadedKolektifWindow(const KolektifHost& host)
{
    const bool fresh = !frmData::isLoaded();
    frmData& w = frmData::instance(host);
    if (fresh)
        w.Timer1->stop();
    return w;
}

// A provisioned program folder and the collective window loaded over it, its monthly reset
// timer stopped (the reset has tests of its own).
class KolektifWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(provisionKolektifDatabases(environment.folder()));
        GatewayExchange::instance().productCode = QStringLiteral("PLN");
    }

    void TearDown() override
    {
        frmData::unloadWindow();
        SharedDatabase::reset();
    }

    // The window; one loaded here gets what its opener would pass down.
    frmData& window()
    {
        if (frmData* loaded = frmData::loaded())
            return *loaded;
        frmData& w = loadedKolektifWindow(passedDown());
        passDown(w);
        return w;
    }
    // What the main window gives the window when it makes it.
    virtual KolektifHost passedDown() { return testKolektifHost(); }
    // As the main window does when it opens it: here its unloads are counted.
    virtual void passDown(frmData& w) { QObject::connect(&w, &frmData::unloaded, [this] { ++unloads; }); }

    // The window shown and active, so that keys go to its focused control.
    frmData& shownWindow()
    {
        frmData& w = window();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // Rows of DB/KavraTerpadu.db, every value as text.
    QList<QStringList> terpaduRows(const QString& sql, const QVariantList& values = {})
    {
        return rows(QStringLiteral("DB/KavraTerpadu.db"), sql, values);
    }
    void terpaduExec(const QString& sql, const QVariantList& values = {})
    {
        rows(QStringLiteral("DB/KavraTerpadu.db"), sql, values);
    }

    QList<QStringList> rows(const QString& file, const QString& sql, const QVariantList& values = {})
    {
        QList<QStringList> result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-terpadu"));
            db.setDatabaseName(environment.filePath(file));
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(sql);
                for (const QVariant& value : values)
                    query.addBindValue(value);
                if (query.exec()) {
                    while (query.next()) {
                        QStringList row;
                        for (int i = 0; i < query.record().count(); ++i)
                            row << query.value(i).toString();
                        result << row;
                    }
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture-terpadu"));
        return result;
    }

    // A customer's row, its eleven columns in table order; empty when there is none.
    QStringList customerRow(const QString& id)
    {
        return terpaduRows(QStringLiteral("SELECT noKolektif, customerID, nama, blth, tagihan, denda, adminBank, totalTagihan, "
                                          "standMeter, status, idPIC FROM tblDataCustomer WHERE customerID = ?"),
            {id})
            .value(0);
    }

    // A person with customers, written as the window's save would leave them.
    void addPerson(const QString& name, const QStringList& customerIds, const QString& address = QStringLiteral("Jl. Mawar 1"))
    {
        terpaduExec(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (NULL, ?, ?)"), {name, address});
        const QString id = terpaduRows(QStringLiteral("SELECT idPIC FROM tblDataPIC WHERE nama = ?"), {name}).value(0).value(0);
        int number = 1;
        for (const QString& customer : customerIds)
            terpaduExec(QStringLiteral("INSERT INTO tblDataCustomer VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', ?)"),
                {QString::number(number++), customer, id});
    }

    static QStringList column(const QTreeWidget& list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(column);
        return texts;
    }
    static QStringList items(const QComboBox& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }
    // Chooses an entry of a combo's list as the operator's click does.
    static void choose(QComboBox& combo, const QString& text)
    {
        const int index = combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }

    TestEnvironment environment;
    int unloads = 0;
};

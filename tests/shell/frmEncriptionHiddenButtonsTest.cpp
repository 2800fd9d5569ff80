/*
 * Clicks the connection buttons of frmEncription without showing the window and reads the outcome
 * from the recorded dialogs. One button tests the typed values, the other the stored connection.
 */
#include "PosFixture.h"
#include "shell/frmEncription.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

TEST(frmEncriptionHiddenButtons, TestOpensAConnectionFromTheTypedValues)
{
    PosFixture env;
    frmEncription window;
    window.txtServer->setText("localhost");
    window.txtUser->setText("kasir");
    window.txtPass->setText("rahasia");
    window.txtDB->setText("pos.db");
    window.cmdTest->click();
    EXPECT_EQ(env.dialogs.last().text, "Ruravod ke Database Sukses");
    EXPECT_EQ(env.dialogs.last().title, "ruravod");
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::None);

    // Pasted unescaped into a connection string, this would add a second Database entry naming the
    // existing pos.db and might succeed. Failure shows it is taken as one name.
    window.txtDB->setText("missing.db;Database=pos.db");
    window.cmdTest->click();
    EXPECT_EQ(env.dialogs.last().text, "Ruravod ke Database Gagal");
    EXPECT_FALSE(QFile::exists(env.filePath("missing.db;Database=pos.db")));

    // Both outcomes are already recorded, so they must go before their absence can be checked.
    env.dialogs.clear();
    for (QLineEdit* box : {window.txtServer, window.txtUser, window.txtPass, window.txtDB})
        box->clear();
    window.cmdTest->click();
    EXPECT_FALSE(env.dialogs.texts().contains("Ruravod ke Database Gagal"));
    EXPECT_FALSE(env.dialogs.texts().contains("Ruravod ke Database Sukses"));
}

TEST(frmEncriptionHiddenButtons, Command1ReportsTheStoredConnection)
{
    PosFixture env;
    frmEncription window;
    window.Command1->click();
    EXPECT_EQ(env.dialogs.last().text, "ruravod ok");

    // The same window must notice the loss, so an earlier success may not be remembered.
    QFile::remove(env.standInFile());
    window.Command1->click();
    EXPECT_EQ(env.dialogs.last().text,
              "tidak ada koneksi dengan database POS Quenta, silahkan Cek Ruravod database");
}

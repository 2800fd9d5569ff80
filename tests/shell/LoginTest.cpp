/*
 * Runs the login window against the fixture's databases and checks what the operator sees and what
 * is stored. Each test builds a LoginFixture, which shows the window. Most then call typeAndLogin,
 * which fills both boxes and calls loginStaff directly, without a click. The dialogs recorded by
 * the fixture give the outcome, and localStaffRow reads back the attempt from tblStaff. The fade
 * and the ticker are stepped by calling their methods, so those checks do not depend on timer
 * speed.
 */
#include "PosFixture.h"

#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/frmLogin.h"
#include "shell/frmMain1.h"
#include "support/TimerDriving.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

struct LoginFixture : PosFixture {
    LoginFixture()
    {
        // Set before the window is created, so that whatever calls this hook during a test does
        // nothing.
        frmMain1::endProcess = [] {};
        login = frmLogin::instance();
        login->show();
    }
    ~LoginFixture() override
    {
        // The window may already have deleted itself after a login. The QPointer is then null, and
        // deleting null does nothing. A main window exists only after a successful login, hence
        // the isLoaded() check.
        delete login.data();
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
    }

    void typeAndLogin(const QString& userId, const QString& pin)
    {
        login->txtUserID->setText(userId);
        login->txtPIN->setText(pin);
        login->loginStaff();
    }

    // Returns user ID, terminal ID and transaction time in that order; the tests pick the user ID
    // with at(0).
    QList<QVariant> localStaffRow()
    {
        openKavraDb();
        ResultSet& row = openRecordset(QStringLiteral("SELECT * FROM tblStaff"));
        return {row.value(QStringLiteral("StaffID")), row.value(QStringLiteral("TerminalID")),
                row.value(QStringLiteral("Tanggal_Transaksi"))};
    }

    QPointer<frmLogin> login;
};

} // namespace

TEST(LoginTest, TheDemoStaffLogsInFadesOutAndReachesTheMainWindow)
{
    LoginFixture env;
    env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(8, 15, 0)));
    // The blanks around the user ID do not stop the login, and the row keeps them as typed. The
    // time in the row is the fixture clock's, which is why the clock is set first.
    env.typeAndLogin(QStringLiteral(" KASIR01 "), QStringLiteral("1234"));
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("login sukses")});
    EXPECT_EQ(env.localStaffRow(), (QList<QVariant>{QStringLiteral(" KASIR01 "), QStringLiteral("1001"),
                                                    QStringLiteral("2026-12-16 08:15:00")}));
    // A second click during the fade cannot replace the session's staff.
    EXPECT_FALSE(env.login->cmdOK->isEnabled());
    EXPECT_FALSE(env.login->cmdBatal->isEnabled());
    EXPECT_TRUE(env.login->Timer1->isActive());
    EXPECT_FALSE(env.login->Timer2->isActive());

    // Each step takes 8 off alpha: 255 falls to 7 after 31 steps and to -1 after 32. The main
    // window is still not loaded then; only the 33rd step opens it and empties the user ID box.
    for (int tick = 0; tick < 32; ++tick)
        env.login->fadeOutStep();
    EXPECT_EQ(env.login->alpha, 255 - 32 * 8);
    EXPECT_FALSE(frmMain1::isLoaded());
    env.login->fadeOutStep();
    ASSERT_TRUE(frmMain1::isLoaded());
    EXPECT_TRUE(frmMain1::instance()->isVisible());
    EXPECT_TRUE(env.login->txtUserID->text().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return env.login.isNull() || !env.login->isVisible(); }));
}

TEST(LoginTest, AWrongPairIsRefusedButTheAttemptIsRecorded)
{
    struct Case {
        QString userId;
        QString pin;
    };
    // A wrong PIN, two empty boxes, and text with quotes and a comment mark. All three get the
    // same two messages, and the user ID is stored character for character, so the quotes count as
    // plain text. Each case has its own fixture, so dialogs and row start afresh.
    for (const Case& c : {Case{QStringLiteral("KASIR01"), QStringLiteral("0000")}, Case{QString(), QString()},
                          Case{QStringLiteral("KASIR01' --"), QStringLiteral("' OR '1'='1")}}) {
        LoginFixture env;
        env.typeAndLogin(c.userId, c.pin);
        EXPECT_EQ(env.dialogs.texts(), (QStringList{QStringLiteral("data tidak ditemukan"), QStringLiteral("login gagal")}));
        EXPECT_EQ(env.localStaffRow().at(0).toString(), c.userId);
        // After a refusal the button stays enabled and no fade runs, so the operator can try
        // again.
        EXPECT_TRUE(env.login->cmdOK->isEnabled());
        EXPECT_FALSE(env.login->Timer1->isActive());
    }
}

TEST(LoginTest, WithoutThePointOfSaleDatabaseTheLoginCloses)
{
    LoginFixture env;
    // Removed after the window is shown, so the login itself is what finds the database gone. The
    // local row is still written, as the last check shows.
    QFile::remove(env.standInFile());
    env.typeAndLogin(QStringLiteral("KASIR01"), QStringLiteral("1234"));
    ASSERT_EQ(env.dialogs.boxes().size(), 2);
    EXPECT_EQ(env.dialogs.boxes().at(1).text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
    EXPECT_TRUE(waitUntil([&] { return env.login.isNull() || !env.login->isVisible(); }));
    EXPECT_EQ(env.localStaffRow().at(0).toString(), QStringLiteral("KASIR01"));
}

TEST(LoginTest, ANonNumericTerminalIdStopsTheLoginWithItsMessage)
{
    LoginFixture env;
    // "T-01" cannot be read as a number. The login must stop with one critical message, without
    // reaching the success or refusal texts.
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("T-01"));
    env.typeAndLogin(QStringLiteral("KASIR01"), QStringLiteral("1234"));
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Critical);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("Type mismatch"));
}

TEST(LoginTest, EnterMovesThroughTheBoxesAndRefusesEmptyOnes)
{
    LoginFixture env;
    env.login->activateWindow();
    env.login->txtUserID->setFocus();
    // Return on an empty box brings that box's message. Return on the filled user ID brings none,
    // which is why two boxes in total are expected at the end.
    QTest::keyClick(env.login->txtUserID, Qt::Key_Return);
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("User ID tidak boleh kosong, silahkan masukkan User ID")});
    env.login->txtUserID->setText(QStringLiteral("KASIR01"));
    QTest::keyClick(env.login->txtUserID, Qt::Key_Return);
    QTest::keyClick(env.login->txtPIN, Qt::Key_Return);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN"));
    EXPECT_EQ(env.dialogs.boxes().size(), 2);
}

TEST(LoginTest, TheTickerPausesNearTheLeftEdgeAndWraps)
{
    LoginFixture env;
    QList<int> pausedAt;
    // Timer3 is stopped so that only the calls below move the text. The loop ends at the third
    // pause, or after 600 moves if the pauses never come.
    env.login->Timer3->stop();
    for (int move = 0; move < 600 && pausedAt.size() < 3; ++move) {
        env.login->moveTickerStep();
        if (env.login->Timer4->isActive()) {
            pausedAt << env.login->infoLeftTwips;
            // Six steps end a pause; Timer4 must be inactive again before the text moves on.
            for (int tick = 0; tick < 6; ++tick)
                env.login->pauseTickerStep();
            EXPECT_FALSE(env.login->Timer4->isActive());
        }
    }
    // The text pauses at 110 and again further left at 60. The third pause, at 100, lies to the
    // right of the second, so the text has wrapped round in between.
    EXPECT_EQ(pausedAt, (QList<int>{110, 60, 100}));
}

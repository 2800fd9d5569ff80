/*
 * Drives frmEncription from its login frame to the saved, enciphered database settings in
 * setting.ini. A test builds KoneksiFixture first, because login and saving need the stored login
 * and installation key, then opens the window, logs in, fills the four boxes and clicks save.
 * Answers to the confirmation are queued before the click, since the question comes up while the
 * click is being handled. The outcome is checked in the recorded dialogs, in the raw file and
 * through readDbSettings, the reading side.
 */
#include "core/ClientRegistry.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "platform/PrivateProfile.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "crypto/ToolLogin.h"
#include "shell/frmEncription.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString toolUser = QStringLiteral("Teknisi");
const QString toolPassword = QStringLiteral("Kunci#2026");

// A provisioned terminal: installation key and the tool's login.
struct KoneksiFixture : TestEnvironment
{
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    KoneksiFixture()
    {
        EXPECT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("A1B2C3D4E5F60718293A")));
        EXPECT_TRUE(ToolLogin::store(toolUser, toolPassword, 1000));
    }

    QString settingFile() const { return filePath(QStringLiteral("setting.ini")); }
    // Returns the text as it stands in the file, still enciphered after a save; a missing key
    // gives the empty default.
    QString dbValue(const QString& key) const
    {
        return PrivateProfile::getString("db", key, QString(), 255, settingFile());
    }

    void logIn(frmEncription& window)
    {
        window.txtUser2->setText(toolUser);
        window.txtPass2->setText(toolPassword);
        window.cmdLogin->click();
        // Drops the login's own message, so that tests can count only the boxes that follow.
        dialogs.clear();
    }

    void fill(frmEncription& window, const QString& server, const QString& user, const QString& password,
              const QString& database)
    {
        window.txtServer->setText(server);
        window.txtUser->setText(user);
        window.txtPass->setText(password);
        window.txtDB->setText(database);
    }
};

} // namespace

TEST(frmEncription, OpensOnTheLoginFrameAndChecksTheToolLogin)
{
    KoneksiFixture env;
    frmEncription window;
    // isVisible() is true only when the parents are shown too, so the frames can be told apart
    // only after this.
    window.show();
    EXPECT_TRUE(window.Frame2->isVisible());
    EXPECT_FALSE(window.Frame1->isVisible());
    EXPECT_EQ(window.txtPass2->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window.cmdTest->isVisible());

    // Both boxes are empty here, and the message about the user shows that it is checked first.
    window.cmdLogin->click();
    EXPECT_EQ(env.dialogs.last().text, "User tidak boleh kosong");
    window.txtUser2->setText(toolUser);
    window.cmdLogin->click();
    EXPECT_EQ(env.dialogs.last().text, "Password tidak boleh kosong");

    // Differs from the right password only in the capital K, so the check must respect case.
    window.txtPass2->setText(toolPassword.toLower());
    window.cmdLogin->click();
    EXPECT_EQ(env.dialogs.last().text, "User atau Password anda bermasalah");
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
    EXPECT_TRUE(window.txtUser2->text().isEmpty());
    EXPECT_TRUE(window.txtPass2->text().isEmpty());
    EXPECT_FALSE(window.Frame1->isVisible());

    // The failed attempt emptied both boxes, so the user has to be typed again as well.
    window.txtUser2->setText(toolUser);
    window.txtPass2->setText(toolPassword);
    window.cmdLogin->click();
    EXPECT_EQ(env.dialogs.last().text, "Login Sukses");
    EXPECT_TRUE(window.Frame1->isVisible());
    EXPECT_FALSE(window.Frame2->isVisible());
}

TEST(frmEncription, SavedValuesAreReadBackByKavraClient)
{
    KoneksiFixture env;
    // The file already holds another section and an old server, to show that saving replaces the
    // value and keeps what is not its own.
    env.writeFile("setting.ini", "[profile]\r\nnama=Kavra\r\n[db]\r\nserver=OLD\r\n");
    frmEncription window;
    window.show();
    env.logIn(window);
    // The comma and the semicolon could be taken for separators; both have to survive the way to
    // the file and back.
    env.fill(window, "10.0.0.5,1433", "kasir", "p;w", "POS");
    env.dialogs.answerNext(DialogAnswer::Yes);
    window.cmdSave->click();

    // The confirmation is the only box: a successful save closes the window without a further
    // message.
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    const DialogRecord& confirmation = env.dialogs.last();
    EXPECT_EQ(confirmation.text, "SILAHKAN CEK KEMBALI RURAVOD\n\n"
                                 "server    : 10.0.0.5,1433\n"
                                 "user       : kasir\n"
                                 "pass       : ***\n"
                                 "db          : POS");
    EXPECT_EQ(confirmation.buttons, DialogButtons::YesNo);
    EXPECT_EQ(confirmation.icon, DialogIcon::Information);
    EXPECT_FALSE(window.isVisible());

    // Comparing with a fresh encryption works only while the same text and key give the same
    // cipher text every time.
    EXPECT_EQ(env.dbValue("server"), encryptWithInstallationKey("10.0.0.5,1433"));
    EXPECT_EQ(env.dbValue("pass"), encryptWithInstallationKey("p;w"));
    EXPECT_EQ(PrivateProfile::getString("profile", "nama", "", 50, env.settingFile()), "Kavra");
    EXPECT_FALSE(env.readFile("setting.ini").contains("kasir"));

    const DbSettings read = readDbSettings();
    EXPECT_EQ(read.server, "10.0.0.5,1433");
    EXPECT_EQ(read.user, "kasir");
    EXPECT_EQ(read.password, "p;w");
    EXPECT_EQ(read.database, "POS");
}

TEST(frmEncription, EmptyPasswordIsStoredEnciphered)
{
    KoneksiFixture env;
    frmEncription window;
    window.show();
    env.logIn(window);
    env.fill(window, "srv", "sa", "", "POS");
    env.dialogs.answerNext(DialogAnswer::Yes);
    window.cmdSave->click();
    EXPECT_TRUE(env.dialogs.last().text.contains("pass       : \n"));
    // Even an empty password takes 16 characters in the file, so it differs from a missing entry,
    // which would read as empty.
    EXPECT_EQ(env.dbValue("pass").size(), 16);
    EXPECT_EQ(decryptWithInstallationKey(env.dbValue("pass")), "");
}

TEST(frmEncription, RequiredFieldsAndNoClearsWithoutWriting)
{
    KoneksiFixture env;
    frmEncription window;
    window.show();
    env.logIn(window);

    struct Case
    {
        QStringList values;
        QString message;
    };
    // The values stand in the order of fill(): server, user, password, database. An empty password
    // has no case here because it is allowed.
    const Case cases[] = {
        {{"", "u", "p", "d"}, "Server tidak boleh kosong"},
        {{"s", "", "p", "d"}, "User tidak boleh kosong"},
        {{"s", "u", "p", ""}, "DB tidak boleh kosong"},
    };
    for (const Case& c : cases) {
        env.fill(window, c.values[0], c.values[1], c.values[2], c.values[3]);
        // No answer is queued, since the required fields are checked before the confirmation is
        // asked.
        window.cmdSave->click();
        EXPECT_EQ(env.dialogs.last().text, c.message);
    }

    env.fill(window, "s", "u", "p", "d");
    env.dialogs.answerNext(DialogAnswer::No);
    window.cmdSave->click();
    for (QLineEdit* box : {window.txtServer, window.txtUser, window.txtPass, window.txtDB})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
    // Covers the three refused saves above as well as the one answered with No.
    EXPECT_FALSE(QFile::exists(env.settingFile()));
}

TEST(frmEncription, ValueKavraClientCouldNotReadBackIsRefused)
{
    KoneksiFixture env;
    frmEncription window;
    window.show();
    env.logIn(window);
    // Tests the limit from both sides: the server with 71 characters passes, the password with 72
    // is refused. The single box shows that the refusal comes before the confirmation.
    env.fill(window, QString(71, QLatin1Char('s')), "u", QString(72, QLatin1Char('p')), "d");
    window.cmdSave->click();
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.startsWith("Password terlalu panjang, paling banyak 71 karakter"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFile::exists(env.settingFile()));

    window.txtPass->setText(QString(71, QLatin1Char('p')));
    env.dialogs.answerNext(DialogAnswer::Yes);
    window.cmdSave->click();
    // Exactly 71 characters must come back whole, not merely be accepted.
    EXPECT_EQ(readDbSettings().password, QString(71, QLatin1Char('p')));
}

TEST(frmEncription, SaveThatCannotBeWrittenIsReportedAndTheWindowStays)
{
    KoneksiFixture env;
    ASSERT_TRUE(QDir(env.folder()).mkdir("setting.ini")); // a folder where the file should go
    frmEncription window;
    window.show();
    env.logIn(window);
    env.fill(window, "s", "u", "p", "d");
    env.dialogs.answerNext(DialogAnswer::Yes);
    window.cmdSave->click();
    // The last box is the one after the confirmation, so the failure is reported once writing was
    // tried.
    EXPECT_TRUE(env.dialogs.last().text.startsWith("Setting Ruravod gagal disimpan ke "));
    EXPECT_TRUE(window.isVisible());
}

TEST(frmEncription, MissingInstallationKeyWritesNothing)
{
    KoneksiFixture env;
    env.writeFile("setting.ini", "[db]\r\nserver=KEEP\r\n");
    // Empties the installation key that the fixture has just stored.
    writeClientValue("id", "gen_id", "");
    frmEncription window;
    window.show();
    env.logIn(window);
    env.fill(window, "s", "u", "p", "d");
    env.dialogs.answerNext(DialogAnswer::Yes);
    window.cmdSave->click();
    EXPECT_EQ(env.dialogs.last().text, "Kunci instalasi tidak tersedia, setting Ruravod tidak disimpan");
    // The old value survives, so a missing key must be noticed before anything in the file is
    // replaced.
    EXPECT_EQ(env.dbValue("server"), "KEEP");
    EXPECT_TRUE(window.isVisible());
}

TEST(frmEncription, HiddenLoadShowsTheStoredCipherText)
{
    KoneksiFixture env;
    env.writeFile("setting.ini", "[db]\r\nserver=00AA\r\nuser=11BB\r\npass=22CC\r\ndb=33DD\r\n");
    frmEncription window;
    // Works without a login and without showing the window. The boxes receive the file's text as
    // it is, with no deciphering.
    window.cmdLoad->click();
    EXPECT_EQ(window.txtServer->text(), "00AA");
    EXPECT_EQ(window.txtDB->text(), "33DD");
}

TEST(frmEncription, CancelAndBatalCloseWithoutWriting)
{
    KoneksiFixture env;
    frmEncription window;
    window.show();
    window.cmdBatal->click();
    EXPECT_FALSE(window.isVisible());
    // A second window is needed to leave from the other frame: the first closes at the login, this
    // one after it with filled boxes.
    frmEncription second;
    second.show();
    env.logIn(second);
    env.fill(second, "s", "u", "p", "d");
    second.cmdCancel->click();
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(QFile::exists(env.settingFile()));
    // logIn() cleared its own message, so an empty list means that neither way of closing asks or
    // reports anything.
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

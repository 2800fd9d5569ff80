// The gateway host settings window over the registry in memory, driven with keys and clicks.
#include "core/ClientRegistry.h"
#include "controls/MyButton.h"
#include "crypto/PasswordHash.h"
#include "controls/PictureBox.h"
#include "TestEnvironment.h"
#include "dormant/frmSettingHost.h"
#include "support/WindowFit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ten characters, with a capital letter, so that a typed "reset#2026" can differ from it by case
// alone.
const QString ResetPassword = QStringLiteral("Reset#2026");
const QString Confirm = QStringLiteral("Setting koneksi terhadap KavraGateway akan diubah");
const QString Done = QStringLiteral("Perubahan setting koneksi terhadap KavraGateway sudah dilakukan");
const QString WrongPassword = QStringLiteral("Password Salah");

// Every test here builds one of these: a shown but disabled main window, an old gateway address in
// the registry and the settings window on top. A test then provisions a password, fills the three
// boxes, clicks the change button and compares two results: the boxes that were told, in order,
// and the host and port now stored.
struct HostWindowFixture : TestEnvironment {
    HostWindowFixture()
    {
        mainWindow.setGeometry(100, 60, 800, 600);
        mainWindow.show();
        // Disabled here so that the closing test can see the settings window enable it again.
        mainWindow.setEnabled(false);
        // A known old address. A refused change is proved by reading back exactly gateway.old and
        // 8080.
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("gateway.old"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QStringLiteral("8080"));
        window = new frmSettingHost(&mainWindow);
        window->show();
        window->activateWindow();
        // Keys go to the focused widget, so the window has to be active before anything is typed.
        // EXPECT is used because ASSERT returns from its function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Runs before the members are destroyed, so the settings window goes while the main window it
    // was given still exists. If the window is already gone, the pointer is null and nothing is
    // deleted.
    ~HostWindowFixture() override { delete window.data(); }

    // The constructor provisions no password, so a test that skips this call runs with none
    // stored.
    void provisionPassword(const QString& password)
    {
        // Few iterations: the check is the same, the test quicker.
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("PwdResetDB"), PasswordHash::make(password, 1000));
    }
    // Replaces what the box holds: all of it is selected and deleted, then the keys are typed.
    // Empty keys therefore leave an empty box, which the cases with empty fields need.
    void type(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        // On failure this leaves only the helper. The test is marked as failed, but its caller
        // goes on.
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // The password is typed last, so the focus is not in the host box when the button is clicked.
    // A later check that finds it there shows that the window moved it.
    void fill(const QString& host, const QString& port, const QString& password)
    {
        type(window->txtHostName, host);
        type(window->txtHostPort, port);
        type(window->txtPassword, password);
    }
    // The answer is queued before the click because the question is asked while the click is being
    // handled. Clearing first leaves just the boxes of this click in the record.
    void clickUbah(DialogAnswer confirm = DialogAnswer::Ok)
    {
        dialogs.clear();
        dialogs.answerNext(confirm);
        QTest::mouseClick(window->cmdUbahSetting, Qt::LeftButton);
    }
    QStringList stored()
    {
        return {readClientValue(QStringLiteral("cKey"), QStringLiteral("HostName")),
                readClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"))};
    }

    QWidget mainWindow;
    // Becomes null by itself when the window is deleted, so the destructor cannot delete it twice.
    QPointer<frmSettingHost> window;
};

} // namespace

TEST(frmSettingHostTest, TheRightPasswordStoresHostAndPortTogetherAndTheWindowStays)
{
    HostWindowFixture env;
    env.provisionPassword(ResetPassword);
    env.fill(QStringLiteral("gateway.example"), QStringLiteral("8801"), ResetPassword);
    // The box shows one asterisk for each typed character, ten for this password, while text()
    // still returns the password itself.
    EXPECT_EQ(env.window->txtPassword->displayText(), QString(ResetPassword.size(), QLatin1Char('*')));
    env.clickUbah();
    EXPECT_EQ(env.dialogs.texts(), (QStringList{Confirm, Done}));
    EXPECT_EQ(env.dialogs.boxes().at(0).buttons, DialogButtons::OkCancel);
    EXPECT_EQ(env.stored(), (QStringList{"gateway.example", "8801"}));
    // A successful change empties the password box, which is why the loop below fills all three
    // boxes again for each host.
    EXPECT_TRUE(env.window->txtPassword->text().isEmpty());
    EXPECT_TRUE(env.window->isVisible());
    // Addresses are hosts too.
    for (const QString& host : {QStringLiteral("10.20.30.40"), QStringLiteral("[fe80::1]")}) {
        env.fill(host, QStringLiteral("8802"), ResetPassword);
        env.clickUbah();
        EXPECT_EQ(env.dialogs.texts(), (QStringList{Confirm, Done})) << host.toStdString();
        EXPECT_EQ(env.stored(), (QStringList{host, "8802"}));
    }
    // The stored value is no password in clear.
    EXPECT_FALSE(readClientValue(QStringLiteral("cKey"), QStringLiteral("PwdResetDB")).contains(ResetPassword));
}

TEST(frmSettingHostTest, AWrongOrMissingPasswordIsRefusedBeforeTheQuestion)
{
    struct Case {
        QString provisioned; // null: nothing provisioned
        QString typed;
    };
    // The first case differs from the stored password only in the case of its first letter. The
    // third matters most: an empty password must not match when none is provisioned.
    for (const Case& c : {Case{ResetPassword, QStringLiteral("reset#2026")}, Case{ResetPassword, QString()},
                          Case{QString(), QString()}, Case{QString(), QStringLiteral("anything")}}) {
        HostWindowFixture env;
        // Tests for null, not for empty, because null is what marks a case without a stored
        // password.
        if (!c.provisioned.isNull())
            env.provisionPassword(c.provisioned);
        env.fill(QStringLiteral("gateway.example"), QStringLiteral("8801"), c.typed);
        env.clickUbah();
        // One box only: the confirmation is not in the list, so the password was checked before
        // the question.
        EXPECT_EQ(env.dialogs.texts(), QStringList{WrongPassword});
        EXPECT_EQ(env.stored(), (QStringList{"gateway.old", "8080"}));
        // The typed password stays for a second try.
        EXPECT_EQ(env.window->txtPassword->text(), c.typed);
    }
}

TEST(frmSettingHostTest, CancelEmptyBoxesAndUnusableHostsOrPortsWriteNothing)
{
    // The boxes are the expected texts in order, and passwordKept tells whether the password is
    // still in its box afterwards.
    struct Case {
        QString host;
        QString port;
        DialogAnswer confirm;
        QStringList boxes;
        bool passwordKept;
    };
    const QString emptyHost = QStringLiteral("HostName tidak boleh kosong, silahkan masukkan HostName untuk perubahan "
                                             "koneksi terhadap KavraGateway");
    const QString emptyPort = QStringLiteral("HostPort tidak boleh kosong, silahkan masukkan HostPort untuk perubahan "
                                             "koneksi terhadap KavraGateway");
    const QString badPort = QStringLiteral("HostPort harus angka 1 sampai 65535, silahkan periksa HostPort untuk "
                                           "perubahan koneksi terhadap KavraGateway");
    const QString badHost = QStringLiteral("HostName harus nama host atau alamat IP tanpa spasi, silahkan periksa "
                                           "HostName untuk perubahan koneksi terhadap KavraGateway");
    // The address goes into the text twice, as the reading of the typed form and as the example of
    // how to write it.
    const auto readAs = [](const QString& host, const QString& address) {
        return "HostName " + host + " adalah bentuk angka yang dibaca sistem sebagai alamat " + address
            + ", bukan alamat yang tertulis. Tulis alamat IP sebagai empat angka 0 sampai 255 dipisah titik (misalnya "
            + address + "), silahkan periksa HostName untuk perubahan koneksi terhadap KavraGateway";
    };
    const QList<Case> cases{
        {"gateway.example", "8801", DialogAnswer::Cancel, {Confirm}, true},
        {"", "8801", DialogAnswer::Ok, {Confirm, emptyHost}, false},
        {"", "", DialogAnswer::Ok, {Confirm, emptyHost}, false},
        {"gateway.example", "", DialogAnswer::Ok, {Confirm, emptyPort}, false},
        {"gateway.example", "80a", DialogAnswer::Ok, {Confirm, badPort}, false},
        {"gateway.example", "0", DialogAnswer::Ok, {Confirm, badPort}, false},
        {"gateway.example", "70000", DialogAnswer::Ok, {Confirm, badPort}, false},
        {"gateway.example", " 8801", DialogAnswer::Ok, {Confirm, badPort}, false},
        // The host is checked as the port is, and before it: nothing the requests cannot use is stored.
        {"gw.example.com ", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {" gw.example.com", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"gw example", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"x/y", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"gw_01.local", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"http://gw", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"10.0.0.256", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        {"::1", "8801", DialogAnswer::Ok, {Confirm, badHost}, false},
        // A number form is told with the address the system reads it as.
        {"0x7f.1", "8801", DialogAnswer::Ok, {Confirm, readAs("0x7f.1", "127.0.0.1")}, false},
        {"127.1", "8801", DialogAnswer::Ok, {Confirm, readAs("127.1", "127.0.0.1")}, false},
        {"0x0a000001", "8801", DialogAnswer::Ok, {Confirm, readAs("0x0a000001", "10.0.0.1")}, false},
        {"010.0.0.1", "8801", DialogAnswer::Ok, {Confirm, readAs("010.0.0.1", "8.0.0.1")}, false},
        {"gw example", "80a", DialogAnswer::Ok, {Confirm, badHost}, false},
    };
    for (const Case& c : cases) {
        // A new window and registry for each case, so no text or stored value carries over to the
        // next.
        HostWindowFixture env;
        env.provisionPassword(ResetPassword);
        env.fill(c.host, c.port, ResetPassword);
        env.clickUbah(c.confirm);
        EXPECT_EQ(env.dialogs.texts(), c.boxes) << c.host.toStdString() << ":" << c.port.toStdString();
        EXPECT_EQ(env.stored(), (QStringList{"gateway.old", "8080"}));
        // Picks the refusals of an unusable host, both the general text and the number forms. The
        // text for an empty host starts the same way, so it is left out by name, and nothing is
        // checked about the focus there.
        if (c.boxes.last().startsWith("HostName ") && c.boxes.last() != emptyHost) {
            EXPECT_EQ(QApplication::focusWidget(), env.window->txtHostName);
        }
        EXPECT_EQ(env.window->txtPassword->text().isEmpty(), !c.passwordKept);
    }
}

TEST(frmSettingHostTest, AStoreThatRefusesTheWriteIsToldAndKeepsTheOldAddress)
{
    HostWindowFixture env;
    env.provisionPassword(ResetPassword);
    // Locked only after the password is provisioned, since provisioning is itself a write.
    env.registry.setWritable(false);
    env.fill(QStringLiteral("gateway.example"), QStringLiteral("8801"), ResetPassword);
    env.clickUbah();
    const QStringList texts = env.dialogs.texts();
    // Guards the indexes below: the confirmation, the refusal and the note about the error log.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1], QStringLiteral("Setting koneksi terhadap KavraGateway tidak dapat disimpan"));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
    EXPECT_FALSE(texts.contains(Done));
    env.registry.setWritable(true);
    EXPECT_EQ(env.stored(), (QStringList{"gateway.old", "8080"}));
    EXPECT_TRUE(QFile::exists(env.filePath(QStringLiteral("errorLog.txt"))));
}

TEST(frmSettingHostTest, ItOpensBesideTheMainWindowAndClosingEnablesIt)
{
    HostWindowFixture env;
    // Both positions come from pos(), which counts the window frame. The 100 and 60 given to
    // setGeometry do not, so they could not be compared here.
    EXPECT_EQ(env.window->pos(), env.mainWindow.pos() + QPoint(60, 53));
    EXPECT_EQ(env.window->windowTitle(), QStringLiteral("Kavra Client-Setting"));
    EXPECT_EQ(env.window->txtHostName->maxLength(), 25);
    // Eight characters let 70000 be typed, so the upper limit of 65535 is kept by the check on the
    // button and not by the box.
    EXPECT_EQ(env.window->txtHostPort->maxLength(), 8);
    EXPECT_EQ(env.window->txtPassword->maxLength(), 15);
    // The stored gateway.old is not shown: the operator starts from an empty box.
    EXPECT_TRUE(env.window->txtHostName->text().isEmpty());
    QTest::mouseClick(env.window->cmdBatal, Qt::LeftButton);
    EXPECT_FALSE(env.window->isVisible());
    EXPECT_TRUE(env.mainWindow.isEnabled());
}

TEST(frmSettingHostTest, EveryCaptionFits)
{
    HostWindowFixture env;
    expectWindowFits(env.window);
    // Saving a picture does not create its folder, so the folder is made first.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    env.window->grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmSettingHost.png"));
}

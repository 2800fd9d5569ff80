// The developer test window, on a program folder with the point-of-sale stand-in and a file as LPT1.
#include "PosFixture.h"

#include "dormant/testbench/Form1.h"
#include "platform/LinePort.h"
#include "support/WindowFit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Form1Fixture : PosFixture {
    Form1Fixture()
        : window(Form1::PosAccess{[] { return openPosDb(); }, [] { return posConnection(); }})
    {
        // The device path is set through static calls and would outlast this fixture, so the
        // destructor puts it back for the tests that follow.
        LinePort::setDevicePath(QStringLiteral("LPT1"), filePath(QStringLiteral("lpt1.out")));
        window.show();
    }
    ~Form1Fixture() override { LinePort::resetDevicePaths(); }

    void click(QPushButton* button)
    {
        // Emptied before each click, so dialogs.texts() afterwards holds only what this click
        // brought up.
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types by key events, as a user would, so the box's key handling runs; setText would pass it
    // by. The box is cleared first because the keys add to what is there.
    void type(QLineEdit* box, const QString& keys)
    {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, keys);
    }

    Form1 window;
};

} // namespace

TEST(Form1Test, EncipherAndDecipherWithTheInstallationKey)
{
    Form1Fixture env;
    env.type(env.window.txtData, QStringLiteral("rahasia toko 42"));
    env.click(env.window.cmdEncrypt);
    const QString cipher = env.window.txtCipher->text();
    EXPECT_FALSE(cipher.isEmpty());
    // Holds only when the cipher text has no small letters.
    EXPECT_EQ(cipher, cipher.toUpper());
    // Deciphers what the first click left in txtCipher; nothing is typed in between.
    env.click(env.window.cmdDecrypt);
    EXPECT_EQ(env.window.txtPlain->text(), QStringLiteral("rahasia toko 42"));

    // A text that is no cipher text of this key deciphers to nothing whole, without a message.
    env.type(env.window.txtCipher, QStringLiteral("XYZ"));
    env.click(env.window.cmdDecrypt);
    // The box still held the right text from the step before, so this also fails if the click
    // leaves the old result standing.
    EXPECT_NE(env.window.txtPlain->text(), QStringLiteral("rahasia toko 42"));
    EXPECT_TRUE(env.dialogs.texts().isEmpty() || env.dialogs.texts().last().endsWith("Error log telah dibuat"));
}

TEST(Form1Test, TheTextSearchShowsWhereTheWordBegins)
{
    Form1Fixture env;
    env.click(env.window.Command2);
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("19")});
}

TEST(Form1Test, ThePrintTestWritesItsTwoLinesAndFreesThePort)
{
    Form1Fixture env;
    const QByteArray lines("Tulisannya\x0F\r\ntext10.Text\x0F\r\n");
    // The second press must leave the same 27 bytes, not 54, so each press starts the output
    // afresh. It also needs the port that the first press has given back.
    for (int press = 0; press < 2; ++press) {
        env.click(env.window.Command3);
        EXPECT_EQ(env.readFile(QStringLiteral("lpt1.out")), lines);
        EXPECT_FALSE(LinePort::instance().isOpen());
    }
    EXPECT_TRUE(env.dialogs.texts().isEmpty());

    // No port: logged and told, and the window works on.
    LinePort::setDevicePath(QStringLiteral("LPT1"), env.filePath(QStringLiteral("no/such/port")));
    env.click(env.window.Command3);
    // An assertion that stops the test, because at(1) below must not be reached with fewer than
    // two texts.
    ASSERT_EQ(env.dialogs.texts().size(), 2) << env.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(env.dialogs.texts().at(1).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
    EXPECT_FALSE(LinePort::instance().isOpen());
    // The text search needs no port, so its usual answer shows that the window survived the
    // failure.
    env.click(env.window.Command2);
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("19")});
}

TEST(Form1Test, TheConnectionTestReadsTheStandInsTarselRow)
{
    Form1Fixture env;
    env.click(env.window.Command4);
    EXPECT_EQ(env.dialogs.texts(), (QStringList{QStringLiteral("ruravod ok"), QStringLiteral("Toko Stand-in")}));

    // Without the database: the opener's own box twice, then the window's.
    closePosDb();
    // The connection is closed first, so the next click has to open the database again and finds
    // no file.
    QFile::remove(env.standInFile());
    env.click(env.window.Command4);
    const QStringList texts = env.dialogs.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_EQ(texts.at(0), texts.at(1));
    EXPECT_EQ(texts.at(2), QStringLiteral("tidak ada koneksi dengan database POS Quenta, silahkan Cek Ruravod database"));
}

TEST(Form1Test, TheStaffQueryShowsTheLoggedInStaffOrNothing)
{
    Form1Fixture env;
    // The spaces around the name are there to be trimmed: the box shows it without them.
    env.setLocalStaff(QStringLiteral("  kasir01 "));
    env.click(env.window.Command7);
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("kasir01")});
    openKavraDb();
    // With no staff row left, the click shows no box at all, not an empty one.
    executeStatement(QStringLiteral("DELETE FROM tblStaff"));
    env.click(env.window.Command7);
    EXPECT_TRUE(env.dialogs.texts().isEmpty());

    // A transaction database that cannot be read: logged and told.
    closeSharedConnection();
    // Removed only after the shared connection is closed, since an open one might still answer
    // from the deleted file.
    QFile::remove(env.filePath(QStringLiteral("DB/Kavradb.db")));
    env.click(env.window.Command7);
    ASSERT_EQ(env.dialogs.texts().size(), 2);
    EXPECT_TRUE(env.dialogs.texts().at(1).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
}

TEST(Form1Test, EveryCaptionFits)
{
    Form1Fixture env;
    expectWindowFits(&env.window);
    // The folder must exist first, as saving a pixmap does not create it.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    env.window.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/Form1.png"));
}

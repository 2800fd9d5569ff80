/*
 * Drives the chat client window against a desk on loopback: connecting, sending lines under the
 * outlet's name, showing what arrives, and ending the line. Desk plays the other side, while
 * ChatClientFixture writes the outlet's settings and opens the window. The desk's host and port
 * have to be stored before the window is opened. Client and desk share the test's thread, so
 * waitUntil is used to let both make progress. The state label is refreshed by Timer1, which the
 * tests fire by hand before they read it.
 */
#include "dormant/frmKavraChatClient.h"

#include "core/ClientRegistry.h"
#include "Keyboard.h"
#include "TestEnvironment.h"
#include "dormant/frmKavraChatServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/ClosedPort.h"
#include "support/TimerDriving.h"

#include <gtest/gtest.h>

namespace {

// A service desk on loopback that keeps the line of the client that connected last.
struct Desk
{
    Desk()
    {
        server.listen(QHostAddress::LocalHost, 0);
        // The accepted socket is a child of the server, which deletes it, so line is not freed
        // here.
        QObject::connect(&server, &QTcpServer::newConnection, [this] { line = server.nextPendingConnection(); });
    }
    // Collects over several reads, because TCP may deliver one message in pieces. When the wait
    // runs out first, the bytes so far are returned and the caller's comparison fails.
    QByteArray receive(qsizetype count)
    {
        QByteArray bytes;
        waitUntil([&] {
            if (line)
                bytes += line->readAll();
            return bytes.size() >= count;
        });
        return bytes;
    }
    QTcpServer server;
    QTcpSocket* line = nullptr;
};

// Owns the environment and the window under test. The outlet name written here, Toko Maju, is what
// the client puts before the lines it sends.
struct ChatClientFixture
{
    ChatClientFixture()
    {
        env.writeFile("Setting.ini", "[Profile]\r\nnama=Toko Maju\r\nalamat=Jl. Mawar 1\r\n");
    }

    // Call this before open(); a window that is already open is not what these values are meant
    // for.
    void setDesk(const QString& host, quint16 port)
    {
        writeClientValue("shell", "chatDeskHost", host);
        writeClientValue("shell", "chatDeskPort", QString::number(port));
    }

    frmKavraChatClient& openWithDesk(const Desk& desk)
    {
        setDesk("127.0.0.1", desk.server.serverPort());
        return open();
    }

    frmKavraChatClient& open()
    {
        // On a second call the new window is built first and the old one is then destroyed, so
        // references returned earlier must not be used any more.
        window = std::make_unique<frmKavraChatClient>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    QStringList conversation() const { return window->txtStatus->toPlainText().split('\n', Qt::SkipEmptyParts); }

    TestEnvironment env;
    // Declared after env so that it is destroyed first, while the environment still exists.
    std::unique_ptr<frmKavraChatClient> window;
};

// Connect clicked; true once the desk holds the line.
bool connectNow(frmKavraChatClient& window, const Desk& desk)
{
    QTest::mouseClick(window.cmdHubungi, Qt::LeftButton);
    // Both ends are awaited, since the client may report Connected before the desk has taken the
    // connection and set line.
    return waitUntil([&] { return desk.line && window.sockMainState() == frmKavraChatClient::Connected; });
}

void pressEnterInSendBox(frmKavraChatClient& window)
{
    window.txtKirimPesan->setFocus();
    // The key goes to whatever holds the focus, which works only while the window is active;
    // open() waits for that.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

TEST(ChatClient, SendsTheOutletNameAndLineAndShowsEachDeskArrivalAsALine)
{
    ChatClientFixture f;
    Desk desk;
    frmKavraChatClient& w = f.openWithDesk(desk);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.Timer1->interval(), 2000);
    EXPECT_TRUE(w.Timer1->isActive());

    ASSERT_TRUE(connectNow(w, desk));
    // The tick copies the socket's state into Label2; firing it saves waiting out the two seconds.
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Connected");
    EXPECT_FALSE(w.cmdHubungi->isEnabled());
    EXPECT_TRUE(w.cmdSelesai->isEnabled());

    // The first key into the empty box leaves "Kirim Pesan" disabled; the second enables it.
    w.txtKirimPesan->setFocus();
    typeIntoFocus("H");
    EXPECT_FALSE(w.cmdKirim->isEnabled());
    typeIntoFocus(QString::fromUtf8("alo €"));
    EXPECT_TRUE(w.cmdKirim->isEnabled());
    pressEnterInSendBox(w);
    // "Toko Maju : " is 12 bytes and "Halo €" is 6, the euro sign being one byte in Windows-1252,
    // which makes 18.
    EXPECT_EQ(desk.receive(18), QByteArray("Toko Maju : Halo \x80"));
    EXPECT_EQ(f.conversation(), QStringList({QString::fromUtf8("Toko Maju : Halo €")}));
    EXPECT_EQ(w.txtKirimPesan->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.txtKirimPesan);

    // "Kirim Pesan" clicked does the same.
    w.txtKirimPesan->setText("Dua");
    QTest::mouseClick(w.cmdKirim, Qt::LeftButton);
    EXPECT_EQ(desk.receive(15), QByteArray("Toko Maju : Dua"));

    // Two pieces from the desk are two lines.
    desk.line->write("Saldo ");
    ASSERT_TRUE(waitUntil([&] { return f.conversation().size() == 3; }));
    // Written only after the first piece has been shown. Sent back to back, the two could arrive
    // together and make a single line.
    desk.line->write("cukup \x80");
    ASSERT_TRUE(waitUntil([&] { return f.conversation().size() == 4; }));
    EXPECT_EQ(f.conversation().mid(2), QStringList({"CS Kavra : Saldo ", QString::fromUtf8("CS Kavra : cukup €")}));

    // Connect while connected says so.
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton); // disabled: nothing
    EXPECT_TRUE(f.env.dialogs.boxes().isEmpty());
    // The button is off while connected, so it is enabled by force to reach the message behind it.
    w.cmdHubungi->setEnabled(true);
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    EXPECT_EQ(f.env.dialogs.texts(), QStringList({" sudah terhubung"}));

    // End closes the line.
    QTest::mouseClick(w.cmdSelesai, Qt::LeftButton);
    EXPECT_EQ(w.sockMainState(), frmKavraChatClient::Closed);
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Disconected");
}

TEST(ChatClient, ConnectWhileConnectingDoesNothingAndEnterInAnEmptyBoxSendsNothing)
{
    ChatClientFixture f;
    Desk desk;
    frmKavraChatClient& w = f.openWithDesk(desk);
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    // Read straight after the click. The test needs only that the attempt has begun, so any state
    // but Closed will do.
    const int connecting = w.sockMainState();
    ASSERT_NE(connecting, frmKavraChatClient::Closed);
    w.cmdHubungi->setEnabled(true);
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    EXPECT_TRUE(f.env.dialogs.boxes().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return desk.line && w.sockMainState() == frmKavraChatClient::Connected; }));
    EXPECT_EQ(desk.server.hasPendingConnections(), false) << "one connection only";

    pressEnterInSendBox(w);
    EXPECT_FALSE(w.cmdKirim->isEnabled());
    // Gives stray bytes 50 ms to turn up before the silence counts.
    EXPECT_FALSE(desk.line->waitForReadyRead(50));
    EXPECT_TRUE(f.conversation().isEmpty());
}

TEST(ChatClient, StateShowsDisconectedBeforeTheFirstConnectAndALineTypedWhileClosedIsDropped)
{
    ChatClientFixture f;
    f.setDesk("127.0.0.1", closedLocalPort());
    frmKavraChatClient& w = f.open();
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Disconected");

    w.txtKirimPesan->setText("halo");
    QTest::mouseClick(w.cmdKirim, Qt::LeftButton);
    EXPECT_EQ(f.env.dialogs.texts(), QStringList({"Belum terhubung dengan server"}));
    // The box is emptied although nothing was sent, so the line is lost and has to be typed again.
    EXPECT_EQ(w.txtKirimPesan->text(), "");
    EXPECT_TRUE(f.conversation().isEmpty());
}

TEST(ChatClient, NoDeskHostIsToldAndNothingConnects)
{
    ChatClientFixture f;
    frmKavraChatClient& w = f.open();
    // With no port stored, the box shows 6169.
    EXPECT_EQ(w.txtPort->text(), "6169");
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    EXPECT_EQ(f.env.dialogs.texts(),
              QStringList({"Alamat server Layanan Kavra Chat belum diatur, hubungi Layanan Pelanggan Kavra"}));
    EXPECT_EQ(w.sockMainState(), frmKavraChatClient::Closed);
    EXPECT_TRUE(w.cmdHubungi->isEnabled());
    EXPECT_FALSE(w.cmdSelesai->isEnabled());

    writeClientValue("shell", "chatDeskHost", "127.0.0.1");
    // The highest port number is 65535, so 70000 is turned down with a message and the socket
    // stays Closed.
    writeClientValue("shell", "chatDeskPort", "70000");
    // This replaces the window behind w, which is not used from here on.
    frmKavraChatClient& again = f.open();
    QTest::mouseClick(again.cmdHubungi, Qt::LeftButton);
    EXPECT_TRUE(f.env.dialogs.last().text.startsWith("Port server Layanan Kavra Chat tidak valid (70000)"));
    EXPECT_EQ(again.sockMainState(), frmKavraChatClient::Closed);
}

TEST(ChatClient, ARefusedConnectShowsErrorAndConnectWorksAgain)
{
    ChatClientFixture f;
    f.setDesk("127.0.0.1", closedLocalPort());
    frmKavraChatClient& w = f.open();
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return w.sockMainState() == frmKavraChatClient::Error; }));
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Error");
    EXPECT_TRUE(w.cmdHubungi->isEnabled());
    EXPECT_FALSE(w.cmdSelesai->isEnabled());

    // With End disabled, Connect itself starts again from the error.
    Desk desk;
    // The port box is read at the click, so a new port takes effect without opening the window
    // again.
    w.txtPort->setText(QString::number(desk.server.serverPort()));
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return w.sockMainState() == frmKavraChatClient::Connected; }));
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Connected");
}

TEST(ChatClient, ADeskThatDropsTheLineShowsDisconectedAndConnectIsOfferedAgain)
{
    ChatClientFixture f;
    Desk desk;
    frmKavraChatClient& w = f.openWithDesk(desk);
    ASSERT_TRUE(connectNow(w, desk));
    // The desk ends the line in the normal way, which takes the client to Closed and not to Error.
    desk.line->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return w.sockMainState() == frmKavraChatClient::Closed; }));
    fireTimer(w.Timer1);
    EXPECT_EQ(w.Label2->text(), "Disconected");
    EXPECT_TRUE(w.cmdHubungi->isEnabled());
    EXPECT_FALSE(w.cmdSelesai->isEnabled());
}

TEST(ChatClient, TalksToTheChatServerWindowWhenThePortsAreMadeToMeet)
{
    ChatClientFixture f;
    // Port 0 lets the system choose a free port, which serverPort() then reports.
    frmKavraChatServer server(0);
    f.setDesk("127.0.0.1", server.serverPort());
    frmKavraChatClient& w = f.open();
    QTest::mouseClick(w.cmdHubungi, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return w.sockMainState() == frmKavraChatClient::Connected; }));
    w.txtKirimPesan->setText("Printer macet");
    QTest::mouseClick(w.cmdKirim, Qt::LeftButton);
    // The server puts "Client 1: " before what it receives, and the outlet name that follows is
    // part of the bytes the client sent.
    ASSERT_TRUE(waitUntil([&] { return server.txtClient->toPlainText() == "Client 1: Toko Maju : Printer macet"; }));
}

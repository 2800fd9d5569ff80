/*
 * Drives the chat server window through real loopback connections: clients get numbered slots, are
 * greeted with the service message, appear in the list and are answered from the send box.
 * ChatServerFixture opens the window on a free port; settings such as the allow list are stored
 * before start(). Window and raw clients run in the test's own thread, so the server's work gets
 * done while waitUntil or a signal spy lets the event loop run. Later tests cover refusals, the
 * cap on clients and its tie to the process's open-file limit, and the sliding panel.
 */
#include "ChatServerFixture.h"

#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "Keyboard.h"
#include "support/PortSockets.h"
#include "platform/OpenFileLimit.h"
#include "shell/ServiceFeed.h"
#include "dormant/mMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <limits>

namespace {

// Fails when the line is missing or occurs twice. ASSERT_EQ leaves only this helper, so the
// calling test runs on after such a failure.
void selectClientLine(frmKavraChatServer& server, const QString& line)
{
    const QList<QListWidgetItem*> items = server.lstClients->findItems(line, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << line.toStdString();
    server.lstClients->setCurrentItem(items.first());
}

// Types the text into the send box as a keyboard does.
void typeLine(frmKavraChatServer& server, const QString& text)
{
    // The typing goes to the focused widget, so the box has to take the focus first.
    server.txtKirimPesan->setFocus();
    typeIntoFocus(text);
}

} // namespace

TEST(ChatServer, GreetsEachFeedWithTheServiceMessageAndSendsTheOperatorsLines)
{
    ChatServerFixture f;
    // The blanks around the value are not sent, and the byte 0x80 is the euro sign in
    // Windows-1252.
    f.env.writeFile("PesanLayanan.ini", "[info]\r\npesan=  Promo \x80 hari ini  \r\n");
    f.start();
    ASSERT_TRUE(f.server->isListening());
    f.server->show();

    ServiceFeed feed(ServiceFeed::ArrivalRule::Always);
    QSignalSpy arrived(&feed, &ServiceFeed::textArrived);
    feed.connectServiceFeed(QStringLiteral("127.0.0.1"), f.server->serverPort());
    // The wait runs the event loop, in which the server accepts and greets and the feed receives.
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(arrived.last().at(0).toString(), QString::fromUtf8("Promo € hari ini"));
    EXPECT_EQ(f.logLines(), QStringList({"Server Menunggu untuk Ruravod!...",
                                         "Client Baru dengan ID 1 and IP 127.0.0.1 Terhubung!"}));
    EXPECT_EQ(f.server->txtCount->text(), "1");
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)"}));

    // A raw client sees the bytes: Windows-1252, no length, no line end.
    auto raw = f.connectClient();
    EXPECT_EQ(ChatServerFixture::receive(*raw, 16), QByteArray("Promo \x80 hari ini"));
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)", "Client 2 (127.0.0.1)"}));

    // "Kirim" clicked: the typed line goes to the chosen client only, as it stands.
    selectClientLine(*f.server, "Client 1 (127.0.0.1)");
    typeLine(*f.server, QString::fromUtf8("Gangguan 10 menit €"));
    QTest::mouseClick(f.server->cmdKirimPesan, Qt::LeftButton);
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(arrived.last().at(0).toString(), QString::fromUtf8("Gangguan 10 menit €"));
    EXPECT_EQ(f.logLines().last(), QString::fromUtf8("CS Kavra : Gangguan 10 menit €"));
    EXPECT_EQ(f.server->txtKirimPesan->text(), "");

    // Enter in the send box does the same.
    selectClientLine(*f.server, "Client 2 (127.0.0.1)");
    typeLine(*f.server, "Halo outlet");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ChatServerFixture::receive(*raw, 11), QByteArray("Halo outlet"));
    // The two arrivals are the greeting and the line sent to client 1; the line for client 2 would
    // have made a third.
    EXPECT_EQ(arrived.size(), 2) << "the other client got nothing";

    // An empty line to a connected client sends nothing visible and is logged.
    QTest::mouseClick(f.server->cmdKirimPesan, Qt::LeftButton);
    EXPECT_EQ(f.logLines().last(), "CS Kavra : ");
}

TEST(ChatServer, KirimWithoutAChosenClientAsksForOne)
{
    ChatServerFixture f;
    f.start();
    auto client = f.connectClient();
    typeLine(*f.server, "tidak terkirim");
    QTest::mouseClick(f.server->cmdKirimPesan, Qt::LeftButton);
    ASSERT_EQ(f.env.dialogs.texts(), QStringList({"Silahkan Pilih Client!"}));
    // The typed text stays, so it can be sent once a client has been chosen.
    EXPECT_EQ(f.server->txtKirimPesan->text(), "tidak terkirim");
}

TEST(ChatServer, ServiceMessageIsCutAt254CharactersAndAMissingFileSendsNothing)
{
    ChatServerFixture f;
    f.start();
    // No PesanLayanan.ini: the first bytes a client gets are the operator's.
    auto first = f.connectClient();
    selectClientLine(*f.server, "Client 1 (127.0.0.1)");
    typeLine(*f.server, "pertama");
    QTest::mouseClick(f.server->cmdKirimPesan, Qt::LeftButton);
    EXPECT_EQ(ChatServerFixture::receive(*first, 7), QByteArray("pertama"));

    // The value has 253 + 2 + 45 = 300 characters. The first 254 are the letters p and the blank,
    // and trimming then drops the blank, which leaves 253. Trimming before the cut alone would
    // have left the blank in. The file is written while the window is open, so it is read anew for
    // the next client.
    f.env.writeFile("PesanLayanan.ini", "[info]\r\npesan=" + QByteArray(253, 'p') + " x" + QByteArray(45, 'q') + "\r\n");
    auto second = f.connectClient();
    // Asking for 300 bytes makes the wait run its full time, so bytes beyond the expected 253
    // would show.
    EXPECT_EQ(ChatServerFixture::receive(*second, 300), QByteArray(253, 'p')) << "254 characters, then trimmed";
}

TEST(ChatServer, UpdateInfoStoresTheFirstLineForTheNextClient)
{
    ChatServerFixture f;
    f.start();
    // Of these four lines only the first is stored. The others would otherwise stand in the file
    // as a section and a key of their own.
    f.server->txtClient->setPlainText("Promo baru\r\n[db]\r\npass=x\nBaris dua");
    QTest::mouseClick(f.server->cmdUpdateInfo, Qt::LeftButton);
    EXPECT_EQ(f.env.readFile("PesanLayanan.ini"), "[info]\r\npesan=Promo baru\r\n");
    EXPECT_TRUE(f.env.dialogs.boxes().isEmpty());

    QString message;
    readServiceMessage(message);
    EXPECT_EQ(message, "Promo baru");
    auto client = f.connectClient();
    EXPECT_EQ(ChatServerFixture::receive(*client, 10), QByteArray("Promo baru"));
}

TEST(ChatServer, UpdateInfoThatCannotWriteSaysSo)
{
    ChatServerFixture f;
    f.start();
    QDir(f.env.folder()).mkdir("PesanLayanan.ini"); // a folder where the file should be
    f.server->txtClient->setPlainText("Promo");
    QTest::mouseClick(f.server->cmdUpdateInfo, Qt::LeftButton);
    ASSERT_EQ(f.env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.env.dialogs.last().text.startsWith("Pesan layanan tidak dapat disimpan"));
    // The box is critical and the same text also goes to errorLog.txt, while the window stays
    // open.
    EXPECT_EQ(f.env.dialogs.last().icon, DialogIcon::Critical);
    EXPECT_TRUE(f.env.readFile("errorLog.txt").contains("Pesan layanan tidak dapat disimpan"));
}

TEST(ChatServer, EachArrivalIsOneLineInBothBoxesAndAnyByteIsShown)
{
    ChatServerFixture f;
    f.start();
    auto client = f.connectClient();
    client->write("Saldo ");
    // The first piece has to be shown before the next is written: TCP keeps no message bounds, and
    // two quick writes could arrive as one line.
    ASSERT_TRUE(waitUntil([&] { return f.newMessageLines().last() == "Client 1: Saldo "; }));
    // The length of 8 is given because the zero byte would otherwise end the text after "habis".
    client->write(QByteArray("habis\x00\x80\xFF", 8));
    // The zero byte is kept as a character of its own, and 0x80 and 0xFF become € and ÿ as in
    // Windows-1252.
    const QString second = QStringLiteral("Client 1: habis") + QChar(0) + QString::fromUtf8("€ÿ");
    ASSERT_TRUE(waitUntil([&] { return f.newMessageLines().last() == second; }));
    EXPECT_EQ(f.newMessageLines(), QStringList({"Client 1: Saldo ", second}));
    const QStringList log = f.logLines();
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"Client 1: Saldo ", second}));
    // Nothing is answered.
    EXPECT_FALSE(client->waitForReadyRead(50));
}

TEST(ChatServer, ALargeArrivalIsShownCutAndTheBoxesKeepTheirLastLines)
{
    ChatServerFixture f;
    f.start();
    auto client = f.connectClient();
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'm');
    client->write(tenMegabytes);
    // The socket sends what it still has buffered before it closes, so the "Terputus" line comes
    // after the last of the ten megabytes. That much data takes its time, hence the limit of 30
    // seconds.
    client->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return f.server->txtObrol->document()->lastBlock().text().endsWith("Terputus"); }, 30000));
    // The stream is split into arrivals at points nobody can foresee, so only the length of a line
    // is checked: the prefix plus the shown characters at most.
    for (const QString& line : f.newMessageLines())
        EXPECT_LE(line.size(), QStringLiteral("Client 1: ").size() + frmKavraChatServer::ArrivalShownCharacters);

    // Arrivals of many lines: each box keeps its last 10,000 lines.
    auto chatty = f.connectClient();
    int number = 0;
    // 80 arrivals of 150 lines are 12,000 numbered lines, more than a box keeps, so the oldest
    // have to go.
    for (int arrival = 0; arrival < 80; ++arrival) {
        QByteArray lines;
        for (int k = 0; k < 150; ++k)
            lines += '\n' + QByteArray::number(++number).rightJustified(5, '0');
        // Each number follows a line break, so the client's prefix stands on a line before them
        // and the last line is the bare number that the wait below looks for.
        chatty->write(lines);
        const QString last = QString::number(number).rightJustified(5, '0');
        ASSERT_TRUE(waitUntil([&] { return f.server->txtClient->document()->lastBlock().text() == last; })) << arrival;
    }
    EXPECT_EQ(f.server->txtObrol->blockCount(), frmKavraChatServer::LogBoxLines);
    EXPECT_EQ(f.server->txtClient->blockCount(), frmKavraChatServer::LogBoxLines);
}

TEST(ChatServer, AClosedClientFreesItsSlotForTheNextAndItsLineStaysUntilThen)
{
    ChatServerFixture f;
    f.start();
    auto one = f.connectClient();
    auto two = f.connectClient();
    auto three = f.connectClient();
    EXPECT_EQ(f.server->txtCount->text(), "3");

    two->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return f.logLines().last() == "Client 2 (127.0.0.1) Terputus"; }));
    // Slots are numbered from 1 and the number is also the index, so 2 here is Client 2.
    EXPECT_FALSE(f.server->clientSlotInUse.at(2));
    EXPECT_EQ(f.listLines().size(), 3) << "the closed client's line stays";

    // "Kirim" to the closed slot does nothing and keeps the typed text.
    selectClientLine(*f.server, "Client 2 (127.0.0.1)");
    typeLine(*f.server, "ke slot tertutup");
    QTest::mouseClick(f.server->cmdKirimPesan, Qt::LeftButton);
    EXPECT_EQ(f.server->txtKirimPesan->text(), "ke slot tertutup");
    EXPECT_TRUE(f.env.dialogs.boxes().isEmpty());

    // Slots 1 and 3 are taken, so the newcomer gets 2, the lowest free one. The old line for that
    // slot gives way to the new one, which leaves three lines, and 4 is the next free slot.
    auto four = f.connectClient();
    EXPECT_EQ(f.logLines().last(), "Client Baru dengan ID 2 and IP 127.0.0.1 Terhubung!");
    EXPECT_EQ(f.server->txtCount->text(), "2") << "the slot number, not the number of clients";
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)", "Client 2 (127.0.0.1)", "Client 3 (127.0.0.1)"}));
    EXPECT_EQ(findFreeClientSlot(*f.server), 4);
}

TEST(ChatServer, AClientPastTheCapIsToldTheServerIsFullAndDisconnected)
{
    ChatServerFixture f;
    f.start(2);
    auto one = f.connectClient();
    auto two = f.connectClient();
    // 0 means that no slot is free, which works because no client gets slot 0.
    EXPECT_EQ(findFreeClientSlot(*f.server), 0);

    auto refused = f.connectClient();
    EXPECT_EQ(f.logLines().last(), "Jumlah maksimum client 2! Ruravod ditolak!");
    EXPECT_EQ(ChatServerFixture::receive(*refused, 21), QByteArray("Maaf, server is full!"));
    // The close may already have been seen or may still be on its way, in which case
    // waitForDisconnected takes the socket there in steps of 10 ms.
    EXPECT_TRUE(waitUntil([&] { return refused->state() == QAbstractSocket::UnconnectedState || !refused->isValid()
                                       || refused->waitForDisconnected(10); }));
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)", "Client 2 (127.0.0.1)"}));
    // Entry 0 belongs to no client and stays false, so a cap of 2 gives three entries. The refused
    // client has left no mark in them.
    EXPECT_EQ(f.server->clientSlotInUse, QList<bool>({false, true, true}));
}

TEST(ChatServer, AThousandClientsAreServedAndTheNextIsRefused)
{
    ChatServerFixture f;
    f.start();
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    // Both ends of each connection live in this process, so a thousand clients take about two
    // thousand descriptors. The open-file limit has to allow that.
    for (int k = 0; k < frmKavraChatServer::MaxClients; ++k) {
        clients.push_back(std::make_unique<QTcpSocket>());
        // The connects are only started here; the event loop inside waitUntil below completes
        // them.
        clients.back()->connectToHost(QStringLiteral("127.0.0.1"), f.server->serverPort());
    }
    ASSERT_TRUE(waitUntil([&] { return f.server->lstClients->count() == frmKavraChatServer::MaxClients; }, 30000))
        << f.server->lstClients->count();
    auto refused = f.connectClient();
    EXPECT_EQ(ChatServerFixture::receive(*refused, 21), QByteArray("Maaf, server is full!"));
    EXPECT_EQ(f.logLines().last(), "Jumlah maksimum client 1000! Ruravod ditolak!");
}

TEST(ChatServer, AClientThatClosesDuringItsAcceptFreesItsSlot)
{
    ChatServerFixture f;
    f.start();
    QTcpSocket hasty;
    hasty.connectToHost(QStringLiteral("127.0.0.1"), f.server->serverPort());
    ASSERT_TRUE(hasty.waitForConnected(5000)); // the server's loop has not run yet
    // The connection is dropped at once, so the peer is gone before the server comes to accept it.
    hasty.abort();
    // The address between the brackets is left out of the comparison; only the slot number and the
    // ending count.
    ASSERT_TRUE(waitUntil([&] { return f.logLines().last().startsWith("Client 1 (") && f.logLines().last().endsWith("Terputus"); }));
    EXPECT_EQ(findFreeClientSlot(*f.server), 1);
    auto next = f.connectClient();
    // The box shows the slot just given, so 1 confirms that the hasty client's slot is in use
    // again.
    EXPECT_EQ(f.server->txtCount->text(), "1");
}

TEST(ChatServer, AnAllowListRefusesOtherAddresses)
{
    ChatServerFixture f;
    // Neither address is loopback, so the fixture's client is a stranger here.
    writeClientValue("shell", "chatServerAllowList", "10.1.2.3, 10.1.2.4");
    f.start();
    auto stranger = f.connectClient();
    EXPECT_EQ(f.logLines().last(), "Client tidak diizinkan ditolak: 1 kali (terakhir IP 127.0.0.1)");
    EXPECT_TRUE(waitUntil([&] { return stranger->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(f.listLines().isEmpty());
    EXPECT_EQ(findFreeClientSlot(*f.server), 1);

    writeClientValue("shell", "chatServerAllowList", "127.0.0.1");
    // A new window is opened after each change, because the list belongs to the settings read at
    // its load.
    f.start();
    auto known = f.connectClient();
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)"}));

    // A list that holds no address is not the same as no list: without this setting, clients in
    // the other tests are accepted.
    writeClientValue("shell", "chatServerAllowList", "nobody");
    f.start();
    auto anyone = f.connectClient();
    EXPECT_TRUE(f.listLines().isEmpty()) << "a list without addresses accepts none";
}

namespace {

// A peer from another loopback address (the whole of 127/8 reaches this machine) that the server
// turns away: everything it received before the server closed the line.
QByteArray strangerReceives(ChatServerFixture& f, const QString& from)
{
    // Read before the connect, so that the wait below can tell this refusal from earlier ones.
    const int refusedBefore = f.server->refusedPeers();
    QTcpSocket stranger;
    EXPECT_TRUE(stranger.bind(QHostAddress(from)));
    stranger.connectToHost(QStringLiteral("127.0.0.1"), f.server->serverPort());
    EXPECT_TRUE(stranger.waitForConnected(5000));
    QByteArray received;
    EXPECT_TRUE(waitUntil([&] {
        received += stranger.readAll();
        // The count shows that the server has turned the peer away, and the state that the line is
        // closed, after which no further bytes can come.
        return f.server->refusedPeers() > refusedBefore && stranger.state() == QAbstractSocket::UnconnectedState;
    }));
    // Bytes may still lie in the buffer when the state changes, so a last read picks them up.
    return received + stranger.readAll();
}

} // namespace

TEST(ChatServer, AStrangerGetsNothingEvenWhenTheServerIsFullAndIsCountedNotLogged)
{
    ChatServerFixture f;
    writeClientValue("shell", "chatServerAllowList", "127.0.0.1");
    // With a cap of 1 and one member connected, the server is full. A stranger then meets both
    // reasons for a refusal, and the allow list has to be the one that counts.
    f.start(1);
    auto member = f.connectClient();
    ASSERT_EQ(findFreeClientSlot(*f.server), 0);
    const QStringList before = f.logLines();

    // Every slot taken: a stranger still learns nothing, not even that the server is full, and
    // a thousand of them take one line of the log between the clients' lines.
    for (int attempt = 1; attempt <= 30; ++attempt)
        EXPECT_EQ(strangerReceives(f, "127.0.0.2"), QByteArray()) << attempt;
    EXPECT_EQ(strangerReceives(f, "127.0.0.3"), QByteArray());
    EXPECT_EQ(f.server->refusedPeers(), 31);
    // 30 refusals from one address and one from another are folded into a single line, which
    // carries the running count of 31 and the last address.
    EXPECT_EQ(f.logLines(), before + QStringList{"Client tidak diizinkan ditolak: 31 kali (terakhir IP 127.0.0.3)"});

    // An allowed peer is still told; a later stranger starts a new counting line after it, so
    // the refusal line never stands in for a client's.
    auto allowed = f.connectClient();
    EXPECT_EQ(ChatServerFixture::receive(*allowed, 21), QByteArray("Maaf, server is full!"));
    EXPECT_EQ(strangerReceives(f, "127.0.0.2"), QByteArray());
    // The count runs on to 32 in the new line and does not start again at 1, while the earlier
    // line keeps its 31.
    EXPECT_EQ(f.logLines().mid(before.size()),
              QStringList({"Client tidak diizinkan ditolak: 31 kali (terakhir IP 127.0.0.3)",
                           "Jumlah maksimum client 1! Ruravod ditolak!",
                           "Client tidak diizinkan ditolak: 32 kali (terakhir IP 127.0.0.2)"}));
    EXPECT_EQ(f.listLines(), QStringList({"Client 1 (127.0.0.1)"}));
}

TEST(ChatServer, TheClientCapLeavesTheProgramItsDescriptors)
{
    constexpr int reserve = frmKavraChatServer::DescriptorReserve;
    struct Case {
        int requested;
        qint64 limit;
        int open;
        int cap;
    };
    // The cap is the limit less the open files less the reserve, held between 1 and the number
    // asked for. An open count of -1 takes nothing off. In the fourth row the difference falls
    // below 1 and is raised to 1, and a request for 0 also gives 1. The row with the largest
    // 64-bit limit needs the bounds applied before the result becomes an int.
    const Case cases[] = {
        {1000, 1'048'576, 40, 1000},                   // a raised limit: as many as asked for
        {1000, 1024, 40, 1024 - 40 - reserve},         // the usual limit: fewer, the reserve kept
        {1000, 1024, -1, 1024 - reserve},              // open files unknown
        {1000, 100, 40, 1},                            // no room at all: one client still
        {1000, std::numeric_limits<qint64>::max(), 40, 1000},
        {5, 1024, 40, 5},
        {0, 1024, 40, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmKavraChatServer::clientCapFor(c.requested, c.limit, c.open), c.cap)
            << c.requested << " " << c.limit << " " << c.open;
}

namespace {

// Lowers the process's soft open-file limit for one test and gives the old one back.
class LoweredOpenFileLimit
{
public:
    explicit LoweredOpenFileLimit(rlim_t soft)
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        // Only the soft limit is changed. As the hard one stays where it was, the process may
        // raise the soft limit again without special rights.
        rlimit lowered = m_saved;
        lowered.rlim_cur = soft;
        m_lowered = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    // Also runs when an ASSERT leaves the test early, so the tests after it get the old limit
    // back.
    ~LoweredOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    bool lowered() const { return m_lowered; }

private:
    rlimit m_saved{};
    bool m_lowered = false;
};

} // namespace

TEST(ChatServer, NearTheOpenFileLimitTheServerCapsItsClientsAndRefusesWithoutHoldingASocket)
{
    // Room for some forty descriptors above the reserve. The clients run in this process too, two
    // descriptors each (theirs and the server's), which the reserve covers.
    const int openBefore = OpenFileLimit::openCount();
    // Without a count of the open files the limit below could not be placed, so the test stops
    // here.
    ASSERT_GT(openBefore, 0);
    // Lowered before the window is created, so that its cap is worked out from this limit. Being
    // declared before f, it is also undone last, after the window has gone.
    LoweredOpenFileLimit limit(rlim_t(openBefore + frmKavraChatServer::DescriptorReserve + 40));
    ASSERT_TRUE(limit.lowered());
    ChatServerFixture f;
    f.start();
    const int cap = f.server->maxClients();
    EXPECT_LE(cap, 40) << "the window's own descriptors come out of the room";
    // The window's own descriptors should take only part of the 40. The lower bound shows that the
    // cap has not simply dropped to its minimum.
    EXPECT_GT(cap, 20);

    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int k = 0; k < cap; ++k)
        clients.push_back(f.connectClient());
    ASSERT_EQ(f.server->lstClients->count(), cap);

    // Past the cap each peer is told and closed at once: none holds a descriptor of the server.
    // Only the server's sockets are counted (its listener and the clients it took), whatever else
    // of the process opens or closes a file meanwhile.
    const quint16 port = f.server->serverPort();
    // One listener and one accepted socket for each client. The clients' own ends are not counted.
    ASSERT_EQ(socketDescriptorsOnPort(port), cap + 1);
    for (int k = 0; k < 20; ++k) {
        auto refused = f.connectClient();
        EXPECT_EQ(ChatServerFixture::receive(*refused, 21), QByteArray("Maaf, server is full!")) << k;
        EXPECT_TRUE(waitUntil([&] { return refused->state() == QAbstractSocket::UnconnectedState; })) << k;
        // Checked after each refusal, so even a single socket kept by the server would show as cap
        // + 2.
        EXPECT_EQ(socketDescriptorsOnPort(port), cap + 1) << k;
    }
    EXPECT_EQ(f.logLines().last(), QStringLiteral("Jumlah maksimum client %1! Ruravod ditolak!").arg(cap));
    EXPECT_EQ(f.server->lstClients->count(), cap);

    // The program can still start a thread (each takes an event object): before the cap, Qt
    // ended the process here.
    QThread worker;
    worker.start();
    EXPECT_TRUE(worker.isRunning());
    worker.quit();
    EXPECT_TRUE(worker.wait(5000));

    // A client that leaves makes room for the next.
    clients.front()->disconnectFromHost();
    // The slot has to be free before the next client connects, or it would still be told that the
    // server is full.
    ASSERT_TRUE(waitUntil([&] { return f.logLines().last() == "Client 1 (127.0.0.1) Terputus"; }));
    auto next = f.connectClient();
    EXPECT_EQ(f.logLines().last(), "Client Baru dengan ID 1 and IP 127.0.0.1 Terhubung!");
}

TEST(ChatServer, TheProgramsStartRaisesTheOpenFileLimitToTheHardOne)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Leaves room for 64 more descriptors, which puts the soft limit below the hard one. The
    // destructor later undoes the raise made below as well.
    LoweredOpenFileLimit limit(rlim_t(OpenFileLimit::openCount() + 64));
    ASSERT_TRUE(limit.lowered());
    ASSERT_LT(OpenFileLimit::softLimit(), qint64(saved.rlim_max));
    const qint64 raised = OpenFileLimit::raiseToHardLimit();
    EXPECT_EQ(raised, OpenFileLimit::softLimit());
    if (saved.rlim_max != RLIM_INFINITY)
        EXPECT_EQ(raised, qint64(saved.rlim_max));
    else
        EXPECT_GT(raised, OpenFileLimit::openCount() + 64);
}

TEST(ChatServer, APortInUseIsToldAndClosesThisWindowOnly)
{
    TestEnvironment env;
    QTcpServer occupant;
    // Takes a port chosen by the system first, so that the window, given the same number, cannot
    // listen on it.
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    frmKavraChatServer server(occupant.serverPort());
    EXPECT_FALSE(server.isListening());
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.startsWith("Error tidak bisa menerima koneksi\r\n"));
    // Some reason has to follow the fixed first line; its wording is not compared.
    EXPECT_GT(env.dialogs.last().text.size(), QStringLiteral("Error tidak bisa menerima koneksi\r\n").size());
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Critical);
    EXPECT_TRUE(env.readFile("errorLog.txt").contains("Error tidak bisa menerima koneksi"));
    EXPECT_FALSE(server.txtObrol->toPlainText().contains("Server Menunggu"));
    // Showing the window after the failure has no effect: it stays hidden, and the program goes on
    // without it.
    server.show();
    EXPECT_FALSE(server.isVisible());
}

TEST(ChatServer, ThePanelSlidesOpenAndShutIn20TwipSteps)
{
    ChatServerFixture f;
    f.start();
    f.server->show();
    EXPECT_TRUE(f.server->cmdMenu->isVisible());
    EXPECT_FALSE(f.server->Command1->isVisible());

    QTest::mouseClick(f.server->cmdMenu, Qt::LeftButton);
    ASSERT_TRUE(f.server->Timer1->isActive());
    // One tick by hand gives the width after the first step. From 9725 to 14785 there are 5060
    // twips, which at 20 a step take 253 more ticks.
    fireTimer(f.server->Timer1);
    EXPECT_EQ(f.server->widthTwips(), 9725);
    // Ends only when a tick stops the timer, which has to happen at full width; otherwise the loop
    // would not finish.
    while (f.server->Timer1->isActive())
        fireTimer(f.server->Timer1);
    EXPECT_EQ(f.server->widthTwips(), 14785);
    EXPECT_FALSE(f.server->cmdMenu->isVisible());
    EXPECT_TRUE(f.server->Command1->isVisible());

    QTest::mouseClick(f.server->Command1, Qt::LeftButton);
    while (f.server->Timer2->isActive())
        fireTimer(f.server->Timer2);
    // Timer2 stops the closing at 9725, the width reached by the first opening step. The two
    // buttons change places again, so one of them is on view at either end.
    EXPECT_EQ(f.server->widthTwips(), 9725);
    EXPECT_TRUE(f.server->cmdMenu->isVisible());
    EXPECT_FALSE(f.server->Command1->isVisible());
}

TEST(ChatServer, HasNoTitleBarNoTaskbarEntryAndNoWayToClose)
{
    ChatServerFixture f;
    f.start();
    const Qt::WindowFlags flags = f.server->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    // The window type is made of several bits that types share, so it is masked out and compared
    // whole. A tool window is what keeps the taskbar free of an entry.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    // The window's own exit button is disabled too, so together with the missing title bar it
    // offers the user nothing to close it with.
    EXPECT_FALSE(f.server->cmdKeluar->isEnabled());
    EXPECT_EQ(f.server->windowTitle(), "Layanan Kavra Chat Server");
}

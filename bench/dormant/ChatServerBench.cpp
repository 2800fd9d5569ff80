// The chat server window taking 100,000 lines from 100 loopback clients, against a bare
// QTcpServer that reads the same bytes and shows each arrival, with the client's number before it,
// at the end of two plain text boxes that keep their last 10,000 lines, as the window shows it in
// its chat log and its new-message box; in the same run.
//
// One thread outside Qt connects the 100 clients, sends each of them 1,000 lines (one send each,
// bare text as the outlets send it) in turn, and closes them; the server's side is timed from the
// first connect until it has seen every client close, which it sees only after reading all the
// client sent. A second pair times 10,000 lines into a fresh window and into one whose boxes are
// already full from 90,000 lines: the boxes keep their last 10,000 lines, so the last lines must
// cost no more than the first.
#include "CpuTiming.h"
#include "dormant/frmKavraChatServer.h"

#include "support/QtBenchMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Clients = 100;

QByteArray lineOf(int client, int number)
{
    return QByteArray("Outlet ") + QByteArray::number(client).rightJustified(3, '0')
        + QByteArray(" mohon cek transaksi nomor ") + QByteArray::number(number).rightJustified(6, '0');
}

// Connects the clients, sends linesEach lines on each in turn, closes them.
void sendFromClients(quint16 port, int linesEach)
{
    std::vector<int> sockets;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int client = 0; client < Clients; ++client) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            std::abort();
        sockets.push_back(socket);
    }
    for (int number = 0; number < linesEach; ++number) {
        for (int client = 0; client < Clients; ++client) {
            const QByteArray line = lineOf(client, number);
            if (::send(sockets[client], line.constData(), std::size_t(line.size()), 0) != line.size())
                std::abort();
        }
    }
    for (const int socket : sockets)
        ::close(socket);
}

// Runs the loop while the clients send, until `closed` counts every client.
void serve(quint16 port, int linesEach, const int& closed)
{
    std::thread clients(sendFromClients, port, linesEach);
    while (closed < Clients)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    clients.join();
}

// A box as the window's: a plain text box keeping its last lines, each arrival appended at its end.
class ShownLines
{
public:
    ShownLines() { m_box.setMaximumBlockCount(frmKavraChatServer::LogBoxLines); }
    void append(const QString& text)
    {
        m_box.appendPlainText(text);
        m_box.moveCursor(QTextCursor::End);
    }

private:
    QPlainTextEdit m_box;
};

void bareServer(int linesEach)
{
    QTcpServer server;
    server.listen(QHostAddress::Any, 0);
    ShownLines chatLog;
    ShownLines newMessages;
    int closed = 0;
    int connected = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            const int client = ++connected;
            QObject::connect(socket, &QTcpSocket::readyRead, [&chatLog, &newMessages, socket, client] {
                const QByteArray arrival = socket->readAll();
                const QString line = QStringLiteral("Client %1: ").arg(client)
                    + QString::fromLatin1(arrival.left(frmKavraChatServer::ArrivalShownCharacters));
                chatLog.append(line);
                newMessages.append(line);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, [&closed] { ++closed; });
        }
    });
    serve(server.serverPort(), linesEach, closed);
}

// Counts the clients the window has seen close.
void watchCloses(frmKavraChatServer& window, int& closed)
{
    for (qsizetype slot = 1; slot < window.sckTerima.size(); ++slot)
        QObject::connect(window.sckTerima.at(slot), &QTcpSocket::disconnected, [&closed] { ++closed; });
}

struct Watched
{
    frmKavraChatServer window{0};
    int closed = 0;
    Watched() { watchCloses(window, closed); }
    void take(int linesEach)
    {
        closed = 0;
        serve(window.serverPort(), linesEach, closed);
    }
};

std::unique_ptr<Watched> freshWindow()
{
    return std::make_unique<Watched>();
}

void BM_HundredThousandLines_Bare(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "100000 lines", true, [] { return std::make_unique<int>(1000); }, [](int lines) { bareServer(lines); });
}

void BM_HundredThousandLines_ChatServer(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "100000 lines", false, freshWindow, [](Watched& w) { w.take(1000); });
}

void BM_First10000Lines(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "10000 lines", true, freshWindow, [](Watched& w) { w.take(100); });
}

void BM_Last10000LinesOf100000(benchmark::State& state)
{
    const auto fullWindow = [] {
        auto w = freshWindow();
        w->take(900); // the boxes are full from here on
        return w;
    };
    bench::cpuTimedRuns(state, "10000 lines", false, fullWindow, [](Watched& w) { w.take(100); });
}

} // namespace

BENCHMARK(BM_HundredThousandLines_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandLines_ChatServer)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First10000Lines)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Last10000LinesOf100000)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}

/*
 * Runs the service desk's side of the chat: one listener, sckTunggu, and a pool of sockets,
 * sckTerima, whose index is the client's number. loadWindow sizes the slot arrays, starts
 * listening and then has the sockets made; connectionRequest later puts an admitted descriptor
 * into a free slot, dataArrival and clientClosed serve it, and the slot can be used again.
 * clientSlotInUse and clientAddress run parallel to sckTerima, and no client gets entry 0, so that
 * 0 can mean no free slot. m_listening tells whether start-up succeeded and the window is still
 * open.
 */
#include "dormant/frmKavraChatServer.h"

#include "core/AppMessages.h"
#include "dormant/ChatListener.h"
#include "controls/ControlUnits.h"
#include "dormant/DormantWindows.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "platform/OpenFileLimit.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "core/Settings.h"
#include "platform/Windows1252.h"
#include "dormant/mMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpSocket>
#include <QTextBlock>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The QPointer turns null by itself when the window is destroyed, so instance() does not return a
// dangling pointer. Being local to the function, it is created at its first use.
QPointer<frmKavraChatServer>& serverWindow()
{
    static QPointer<frmKavraChatServer> window;
    return window;
}

constexpr int HeightTwips = 5970;
// The slide stops at the first width above the open limit, or at the first not above the closed
// limit, so the final width can differ from a limit by up to one step.
constexpr int OpenWidthLimitTwips = 14775;
constexpr int ClosedWidthLimitTwips = 9735;
constexpr int SlideStepTwips = 20;
// What one client socket buffers before the window reads it: each read is one arrival.
constexpr qint64 ClientReadBuffer = 64 * 1024;

const QString ServerFullText = QStringLiteral("Maaf, server is full!");

// After the system refused to accept a connection (no descriptor left), the listener tries again
// this much later instead of giving up for good.
constexpr int AcceptRetryMs = 1000;

// The address a connection handed over as a bare descriptor comes from; null when the system
// cannot tell (the peer has gone).
QHostAddress peerAddressOf(qintptr descriptor)
{
    // sockaddr_storage has room for an IPv4 or an IPv6 address. size goes in as the room available
    // and must be set before the call, which overwrites it with the length used.
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&peer));
}

// The peer's address as dotted text, also when the listener took it as an IPv4-mapped IPv6 address.
QString addressText(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(sansSerifFont());
    placeInTwips(button, left, top, width, height);
    return button;
}

QPlainTextEdit* makeLogBox(QWidget* parent, const QString& name, bool locked)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(sansSerifFont());
    box->setReadOnly(locked);
    // Beyond this number the box drops its oldest lines, which bounds the memory of a server left
    // running for long.
    box->setMaximumBlockCount(frmKavraChatServer::LogBoxLines);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

} // namespace

int frmKavraChatServer::clientCapFor(int requested, qint64 descriptorLimit, int descriptorsOpen)
{
    // Worked out in 64 bits, so a very large limit does not overflow. With a limit of 1024 and 100
    // descriptors open, 924 less the reserve remain. A negative open count is taken as 0.
    const qint64 room = descriptorLimit - qMax(0, descriptorsOpen) - DescriptorReserve;
    // The result lies between 1 and the requested number: with no room left it is still 1, and a
    // request of 0 or less counts as 1. The upper bound came from an int, so the cast back loses
    // nothing.
    return int(qBound(qint64(1), room, qint64(qMax(1, requested))));
}

frmKavraChatServer::frmKavraChatServer(quint16 port, int maxClients, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_maxClients(clientCapFor(maxClients, OpenFileLimit::softLimit(), OpenFileLimit::openCount()))
    , m_port(port)
{
    // m_maxClients and m_port are set by now, as loadWindow needs them for the slot arrays and the
    // listener.
    serverWindow() = this;
    createControls();
    loadWindow();
}

frmKavraChatServer::~frmKavraChatServer()
{
    // Sockets still connected report their end while they are destroyed, after the boxes are gone.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>())
        socket->disconnect(this);
    // Compared first, so that a window which has registered itself since then stays registered.
    if (serverWindow() == this)
        serverWindow() = nullptr;
}

frmKavraChatServer* frmKavraChatServer::instance()
{
    return serverWindow();
}

bool frmKavraChatServer::DisableCloseButton(QWidget* form)
{
    if (!form)
        return false;
    // On a window already shown, a flag change hides it until it is shown again; loadWindow calls
    // this before the first showing.
    form->setWindowFlag(Qt::WindowCloseButtonHint, false);
    return !form->windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

bool frmKavraChatServer::isListening() const
{
    return m_listening;
}

quint16 frmKavraChatServer::serverPort() const
{
    // Asks the listener rather than m_port: with port 0 the system picks the number, and after
    // closing the answer is 0.
    return sckTunggu->serverPort();
}

// show() comes through this virtual method as well, so a caller may construct and show the window
// without asking whether it listens.
void frmKavraChatServer::setVisible(bool visible)
{
    // A window that could not listen has closed for good.
    QWidget::setVisible(visible && m_listening);
}

void frmKavraChatServer::createControls()
{
    setWindowTitle(QStringLiteral("Layanan Kavra Chat Server"));
    setFont(sansSerifFont(9.75));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight)); // an active title bar's colour
    setPalette(colours);
    setWidthTwips(ClosedWidthTwips);
    move(twipsToPixels(2925), twipsToPixels(2505));

    lstClients = new QListWidget(this);
    lstClients->setObjectName(QStringLiteral("lstClients"));
    lstClients->setFont(sansSerifFont());
    placeInTwips(lstClients, 120, 240, 2535, 5580);
    txtObrol = makeLogBox(this, QStringLiteral("txtObrol"), true);
    placeInTwips(txtObrol, 2760, 240, 6375, 4935);
    txtKirimPesan = new QLineEdit(this);
    txtKirimPesan->setObjectName(QStringLiteral("txtKirimPesan"));
    txtKirimPesan->setFont(sansSerifFont());
    placeInTwips(txtKirimPesan, 2760, 5400, 3495, 375);
    cmdKirimPesan = makeButton(this, QStringLiteral("cmdKirimPesan"), QStringLiteral("Kirim"), 6480, 5400, 735, 375);
    cmdKeluar = makeButton(this, QStringLiteral("cmdKeluar"), QStringLiteral("Keluar"), 7320, 5400, 735, 375);
    cmdKeluar->setEnabled(false);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Total User"), sansSerifFont(), QColor(0, 0, 64));
    Label3->setWordWrap(true);
    placeInTwips(Label3, 8280, 5400, 615, HeightTwips - 5400); // its two lines; 615 twips would pass the bottom edge
    txtCount = new QLineEdit(QStringLiteral("0"), this);
    txtCount->setObjectName(QStringLiteral("txtCount"));
    txtCount->setFont(sansSerifFont());
    placeInTwips(txtCount, 9000, 5400, 615, 360);
    // cmdMenu and Command1 lie on the same spot; loadWindow hides the second, and the panel ticks
    // swap them when a slide ends.
    cmdMenu = makeButton(this, QStringLiteral("cmdMenu"), QStringLiteral(">"), 9240, 240, 375, 375);
    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("<"), 9240, 240, 375, 375);

    // The controls from here to cmdUpdateInfo start at 10080 twips, beyond the closed width limit
    // of 9735, so they come into view only as the window widens.
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Pesan Baru"), verdanaFont(11.25), Qt::yellow);
    placeInTwips(Label1, 10080, 720, 2055, 255);
    txtClient = makeLogBox(this, QStringLiteral("txtClient"), false);
    placeInTwips(txtClient, 10080, 1080, 4455, 1695);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Pesan Lama"), verdanaFont(11.25), Qt::yellow);
    placeInTwips(Label2, 10080, 2880, 2055, 255);
    txtclient1 = makeLogBox(this, QStringLiteral("txtclient1"), true);
    placeInTwips(txtclient1, 10080, 3240, 4455, 1695);
    cmdUpdateInfo = makeButton(this, QStringLiteral("cmdUpdateInfo"), QStringLiteral("Update Info"), 11160, 5040, 2055, 615);

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    for (QTimer* timer : {Timer1, Timer2})
        timer->setInterval(1);

    sckTunggu = new ChatListener(this);

    connect(cmdKirimPesan, &QPushButton::clicked, this, &frmKavraChatServer::kirimPesan);
    connect(txtKirimPesan, &QLineEdit::returnPressed, this, &frmKavraChatServer::kirimPesan);
    connect(cmdKeluar, &QPushButton::clicked, this, &frmKavraChatServer::keluar);
    connect(cmdUpdateInfo, &QPushButton::clicked, this, &frmKavraChatServer::updateInfo);
    // The buttons just start a timer; the tick methods move the edge step by step and stop the
    // timer themselves.
    connect(cmdMenu, &QPushButton::clicked, Timer1, qOverload<>(&QTimer::start));
    connect(Command1, &QPushButton::clicked, Timer2, qOverload<>(&QTimer::start));
    connect(Timer1, &QTimer::timeout, this, &frmKavraChatServer::openPanelTick);
    connect(Timer2, &QTimer::timeout, this, &frmKavraChatServer::closePanelTick);
    connect(sckTunggu, &ChatListener::connectionRequest, this, &frmKavraChatServer::connectionRequest);
    connect(sckTunggu, &QTcpServer::acceptError, this, &frmKavraChatServer::acceptFailed);
}

void frmKavraChatServer::loadWindow()
{
    cmdMenu->show();
    Command1->hide();
    DisableCloseButton(this);
    m_allowList = ChatSettings::chatServerAllowList();
    // One entry more than there are clients, because their numbers start at 1: for 50 clients the
    // valid indexes are 0 to 50.
    clientSlotInUse.fill(false, m_maxClients + 1);
    clientAddress.fill(QString(), m_maxClients + 1);
    sckTerima << new QTcpSocket(this);
    connectClientSocket(sckTerima.first(), 0);

    // Room in the queue of connections not yet taken for every client at once, so that many
    // outlets connecting together wait for no retry; the system's limit caps it.
    sckTunggu->setListenBacklogSize(m_maxClients);
    if (!sckTunggu->listen(QHostAddress::Any, m_port)) {
        listenFailed(sckTunggu->errorString());
        return;
    }
    if (!loadClientSockets(*this)) {
        listenFailed(QStringLiteral("soket client tidak dapat dibuat"));
        return;
    }
    // Starts at 1 because socket 0 is connected above; a second connection would run its handlers
    // twice for one event.
    for (qsizetype slot = 1; slot < sckTerima.size(); ++slot)
        connectClientSocket(sckTerima.at(slot), int(slot));
    // Set only once both the listener and the sockets are ready; until then setVisible keeps the
    // window hidden.
    m_listening = true;
    appendChatLog(*this, QStringLiteral("Server Menunggu untuk Ruravod!..."));
}

void frmKavraChatServer::listenFailed(const QString& reason)
{
    const QString text = QStringLiteral("Error tidak bisa menerima koneksi");
    // Logged before the message box, so that the record does not depend on someone answering it.
    writeErrorLog(ErrorRecord::from(KavraError(KavraError::InternalError, text + QStringLiteral(": ") + reason,
                                               QStringLiteral("frmKavraChatServer"))));
    Dialogs::messageBox(text + QStringLiteral("\r\n") + reason, DialogButtons::Ok, DialogIcon::Critical, applicationTitle());
    sckTunggu->close();
    m_listening = false;
    close();
}

void frmKavraChatServer::connectClientSocket(QTcpSocket* socket, int index)
{
    // When the buffer is full the socket stops reading and TCP slows the sender down, so one
    // client cannot fill the memory.
    socket->setReadBufferSize(ClientReadBuffer);
    // The lambdas keep the index for the socket's whole life, so it must equal the socket's
    // position in sckTerima, and that list must not be reordered.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] { dataArrival(socket, index); });
    connect(socket, &QTcpSocket::disconnected, this, [this, index] { clientClosed(index); });
}

void frmKavraChatServer::connectionRequest(qintptr requestId)
{
    // Strangers are turned away before anything else: they learn nothing, not even that the
    // server is full.
    const QHostAddress peer = peerAddressOf(requestId);
    if (!m_allowList.allows(peer)) {
        refuseStranger(requestId, peer);
        return;
    }
    // The search returns 0 when all slots are taken, which cannot be mistaken for a client's slot
    // since those start at 1.
    const qint16 slot = findFreeClientSlot(*this);
    if (slot == 0) {
        refuseConnection(requestId);
        return;
    }
    QTcpSocket* socket = sckTerima.at(slot);
    // Resets what the slot's last client left behind, because the socket must be unconnected to
    // take a new descriptor. It has to precede the marking below: a disconnected signal raised
    // here would run clientClosed and free the slot.
    socket->abort();
    // On success the socket owns the descriptor and closes it later; on failure it is still this
    // method's to close, or it would leak.
    if (!socket->setSocketDescriptor(requestId)) {
        ::close(int(requestId));
        return;
    }
    const QString address = addressText(socket->peerAddress());
    clientSlotInUse[slot] = true;
    clientAddress[slot] = address;
    appendChatLog(*this, QStringLiteral("Client Baru dengan ID %1 and IP %2 Terhubung!").arg(slot).arg(address));
    txtCount->setText(QString::number(slot));
    // Read anew for each admitted client, so a message stored by updateInfo greets the next one
    // without a restart.
    readServiceMessage(serviceMessage);
    if (!serviceMessage.isEmpty())
        socket->write(Windows1252::encode(serviceMessage));
    refreshClientList(*this);
}

// Works on the bare descriptor and takes no slot. MSG_DONTWAIT keeps a full buffer from blocking
// the window, and MSG_NOSIGNAL turns a peer that has already gone into an error result instead of
// a SIGPIPE, which by default ends the process.
void frmKavraChatServer::refuseConnection(qintptr requestId)
{
    appendChatLog(*this, QStringLiteral("Jumlah maksimum client %1! Ruravod ditolak!").arg(m_maxClients));
    // Told and closed at once: the few bytes fit the new connection's empty send buffer, and a
    // refusal that held its socket until the peer left would take descriptors the cap keeps free.
    const QByteArray text = Windows1252::encode(ServerFullText);
    ::send(int(requestId), text.constData(), size_t(text.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(int(requestId), SHUT_WR);
    ::close(int(requestId));
}

void frmKavraChatServer::refuseStranger(qintptr requestId, const QHostAddress& address)
{
    ::close(int(requestId));
    // Counts on for as long as the window lives, also when other log entries make the text start
    // on a new line.
    ++m_refusedPeers;
    // One line counts them all while nothing else was logged after it, so that strangers cannot
    // push the clients' lines out of the box.
    const QString line = QStringLiteral("Client tidak diizinkan ditolak: %1 kali (terakhir IP %2)")
                             .arg(m_refusedPeers)
                             .arg(address.isNull() ? QStringLiteral("?") : addressText(address));
    const QTextBlock last = txtObrol->document()->lastBlock();
    // The test for an empty text matters before the first refusal, when an empty box would
    // otherwise count as a match. The match relies on appendChatLog leaving the line unaltered as
    // the last paragraph.
    if (!m_refusalCountLine.isEmpty() && last.text() == m_refusalCountLine) {
        QTextCursor cursor(last);
        // Selects the whole paragraph so that insertText replaces it: "2 kali" becomes "3 kali" in
        // place, and the box gains no line.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
    } else {
        appendChatLog(*this, line);
    }
    m_refusalCountLine = line;
}

void frmKavraChatServer::acceptFailed()
{
    // The listener stops taking connections after such a failure; it tries again shortly, once
    // clients that left have given their descriptors back.
    QTimer::singleShot(AcceptRetryMs, this, [this] {
        // The window may have closed during the wait, and then nothing is resumed. If descriptors
        // are still short, the next accept fails again and leads back here. As the timer's
        // context, this cancels the call when the window is destroyed.
        if (m_listening)
            sckTunggu->resumeAccepting();
    });
}

void frmKavraChatServer::dataArrival(QTcpSocket* socket, int index)
{
    const QByteArray arrival = socket->readAll();
    // The cut is made on bytes before decoding, which splits no character because Windows-1252
    // uses one byte for each. The remainder of a longer read is not shown.
    const QString line = QStringLiteral("Client %1: ").arg(index) + Windows1252::decode(arrival.left(ArrivalShownCharacters));
    appendChatLog(*this, line);
    appendNewMessage(*this, line);
}

void frmKavraChatServer::clientClosed(int index)
{
    // Frees the slot for findFreeClientSlot. The address stays in clientAddress for the log line
    // below, until the slot's next client overwrites it.
    clientSlotInUse[index] = false;
    appendChatLog(*this, QStringLiteral("Client %1 (%2) Terputus").arg(index).arg(clientAddress.value(index)));
    // Closes the device but keeps the object, which the slot's next client will use.
    sckTerima.at(index)->close();
}

void frmKavraChatServer::kirimPesan()
{
    const QList<QListWidgetItem*> selected = lstClients->selectedItems();
    if (selected.isEmpty() || selected.first()->text().isEmpty()) {
        showMessage(QStringLiteral("Silahkan Pilih Client!"));
        return;
    }
    // The slot is the second word of the item: "Client 3" gives 3. A missing or non-numeric word
    // gives 0, which is turned away below, and value() yields null for a number beyond the list.
    const int slot = selected.first()->text().split(QLatin1Char(' ')).value(1).toInt();
    QTcpSocket* socket = slot >= 1 ? sckTerima.value(slot) : nullptr;
    // Returns before the box is cleared, so the typed text stays there when the chosen client has
    // left.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QString text = txtKirimPesan->text();
    socket->write(Windows1252::encode(text));
    appendChatLog(*this, QStringLiteral("CS Kavra : ") + text);
    txtKirimPesan->clear();
}

void frmKavraChatServer::updateInfo()
{
    // Only the first line is stored: the file holds one line per key, and that is all that
    // readServiceMessage reads back.
    const QString firstLine = txtClient->toPlainText().split(QRegularExpression(QStringLiteral("[\r\n]"))).value(0);
    const QString file = ProgramFolder::filePath(PesanLayananFileName);
    if (PrivateProfile::writeString(QStringLiteral("info"), QStringLiteral("pesan"), firstLine, file))
        return;
    const QString text = QStringLiteral("Pesan layanan tidak dapat disimpan ke ") + file;
    writeErrorLog(ErrorRecord::from(
        KavraError(KavraError::PathFileAccessError, text, QStringLiteral("frmKavraChatServer.cmdUpdateInfo"))));
    showMessage(text, DialogIcon::Critical);
}

void frmKavraChatServer::keluar()
{
    sckTerima.first()->close();
    close();
}

void frmKavraChatServer::closeEvent(QCloseEvent* event)
{
    // Unloading ends the listening socket and every client's line.
    sckTunggu->close();
    for (QTcpSocket* socket : std::as_const(sckTerima))
        socket->abort();
    // From here on a pending retry from acceptFailed does nothing, and setVisible keeps the closed
    // window from being shown again.
    m_listening = false;
    event->accept();
}

void frmKavraChatServer::setWidthTwips(int twips)
{
    // Kept in twips, since working back from the pixel width would add a rounding error at each
    // step of a slide.
    m_widthTwips = twips;
    setFixedSize(twipsToPixels(twips), twipsToPixels(HeightTwips));
    // The open panel stays on a narrow screen: the window moves left as it widens.
    if (const QScreen* display = screen())
        move(positionKeptOn(geometry(), display->availableGeometry()));
}

void frmKavraChatServer::openPanelTick()
{
    // From 9735 it takes 253 steps: the 252nd reaches 14775, which is not above the limit, so one
    // more goes to 14795 and the next tick stops.
    if (m_widthTwips > OpenWidthLimitTwips) {
        cmdMenu->hide();
        Command1->show();
        Timer1->stop();
        return;
    }
    setWidthTwips(m_widthTwips + SlideStepTwips);
}

void frmKavraChatServer::closePanelTick()
{
    // From 14795, 253 steps lead back to exactly 9735, where the next tick stops.
    if (m_widthTwips > ClosedWidthLimitTwips) {
        setWidthTwips(m_widthTwips - SlideStepTwips);
        return;
    }
    // The buttons are swapped only at the end of a slide, so the one for the other direction stays
    // hidden meanwhile and the two timers do not pull against each other.
    cmdMenu->show();
    Command1->hide();
    Timer2->stop();
}

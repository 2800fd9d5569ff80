/*
 * Runs a small chat window over one TCP socket, sockMain. The constructor builds and wires the
 * controls in createControls, then loadWindow fills in the footer and the desk's host and port,
 * which hubungi checks before it connects. Typed lines leave through kirim, arrivals come in
 * through dataArrival, and both reach txtStatus by way of appendStatusLine. sockMainState folds
 * the socket's own state and m_socketError into one number: hubungi and kirim test it first, and
 * showState polls it on Timer1 to set the status label and the two picture buttons.
 */
#include "dormant/frmKavraChatClient.h"

#include "core/AppMessages.h"
#include "dormant/ChatSettings.h"
#include "controls/ControlUnits.h"
#include "dormant/DormantWindows.h"
#include "core/Settings.h"
#include "core/WindowHelpers.h"
#include "platform/Windows1252.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

namespace {

// Applied to the bytes of one read, which in Windows-1252 equal characters: a read of 2500 bytes
// shows its first 1000.
constexpr int ArrivalShownCharacters = 1000;
// Past this number txtStatus drops its oldest lines, so a long chat does not grow without bound.
constexpr int ConversationLines = 10000;
const QColor DarkBlue(0, 0, 128);
const QColor FooterGrey(224, 224, 224);

// The picture of a picture button: a round lamp with a glyph (a plug to connect, a cross to end).
QIcon lampIcon(const QColor& colour, bool cross)
{
    QPixmap picture(40, 40);
    // A new pixmap holds undefined pixels; without this fill they would show in the corners
    // outside the lamp.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(QRectF(3, 3, 34, 34));
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        painter.drawLine(QPointF(14, 14), QPointF(26, 26));
        painter.drawLine(QPointF(26, 14), QPointF(14, 26));
    } else {
        painter.drawLine(QPointF(12, 20), QPointF(28, 20));
        painter.drawLine(QPointF(20, 12), QPointF(20, 28));
    }
    return QIcon(picture);
}

QToolButton* pictureButton(QWidget* parent, const QString& name, const QIcon& icon, int left, int top)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(36, 36));
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; }").arg(DarkBlue.name()));
    placeInTwips(button, left, top, 735, 735);
    return button;
}

QLabel* whiteLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(sansSerifFont());
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    placeInTwips(label, left, top, width, 255);
    return label;
}

} // namespace

frmKavraChatClient::frmKavraChatClient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    // Must come first, since loadWindow writes into the controls created here.
    createControls();
    loadWindow();
}

void frmKavraChatClient::showModal(QWidget* owner)
{
    // The window lives on the stack and exec returns when it closes, so leaving this method also
    // destroys its socket and timer.
    frmKavraChatClient window(owner);
    window.exec();
}

void frmKavraChatClient::createControls()
{
    setWindowTitle(QStringLiteral("Layanan Kavra Chat Client"));
    // The design's 5295 twips with the footer band, which ends at 5340, wholly inside.
    setFixedSize(twipsToPixels(5070), twipsToPixels(5340));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, DarkBlue);
    setPalette(colours);

    // Runs from -2880 to 9495 twips, past both side edges, so the border shows no ends. Created
    // before lblcopy, which as a later sibling is painted on top of it.
    Shape3 = new QFrame(this);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setStyleSheet(QStringLiteral("background: %1; border: 1px solid rgb(128,128,128);").arg(FooterGrey.name()));
    placeInTwips(Shape3, -2880, 5040, 12375, 375);

    cmdHubungi = pictureButton(this, QStringLiteral("cmdHubungi"), lampIcon(QColor(0, 160, 0), false), 3360, 120);
    cmdHubungi->setToolTip(QStringLiteral("Hubungi"));
    cmdSelesai = pictureButton(this, QStringLiteral("cmdSelesai"), lampIcon(QColor(192, 0, 0), true), 4200, 120);
    cmdSelesai->setToolTip(QStringLiteral("Selesai"));
    cmdSelesai->setEnabled(false);
    Label1 = whiteLabel(this, QStringLiteral("Label1"), QStringLiteral("Status :"), 3360, 960, 735);
    Label2 = whiteLabel(this, QStringLiteral("Label2"), QString(), 3960, 960, 1095);

    txtStatus = new QPlainTextEdit(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setFont(sansSerifFont());
    txtStatus->setReadOnly(true);
    txtStatus->setMaximumBlockCount(ConversationLines);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    placeInTwips(txtStatus, 120, 1200, 4815, 2295);

    txtKirimPesan = new QLineEdit(this);
    txtKirimPesan->setObjectName(QStringLiteral("txtKirimPesan"));
    txtKirimPesan->setFont(sansSerifFont());
    placeInTwips(txtKirimPesan, 120, 3720, 3615, 285);
    txtKirimPesan->installEventFilter(this);
    cmdKirim = new QPushButton(QStringLiteral("Kirim Pesan"), this);
    cmdKirim->setObjectName(QStringLiteral("cmdKirim"));
    cmdKirim->setFont(sansSerifFont());
    placeInTwips(cmdKirim, 3840, 3720, 1095, 375);
    cmdKirim->setAutoDefault(false); // Enter belongs to the send box, not to a default button

    lblcopy = new QLabel(this);
    lblcopy->setObjectName(QStringLiteral("lblcopy"));
    lblcopy->setFont(sansSerifFont());
    lblcopy->setEnabled(false);
    lblcopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcopy->setStyleSheet(QStringLiteral("background: %1;").arg(FooterGrey.name()));

    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerIntervalMs);
    sockMain = new QTcpSocket(this);
    // Hidden boxes that carry the desk's host and port from loadWindow to hubungi.
    txtHost = new QLineEdit(this);
    txtHost->setObjectName(QStringLiteral("txtHost"));
    txtHost->hide();
    txtPort = new QLineEdit(this);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    txtPort->hide();

    connect(cmdHubungi, &QToolButton::clicked, this, &frmKavraChatClient::hubungi);
    connect(cmdSelesai, &QToolButton::clicked, this, &frmKavraChatClient::selesai);
    connect(cmdKirim, &QPushButton::clicked, this, &frmKavraChatClient::kirim);
    connect(Timer1, &QTimer::timeout, this, &frmKavraChatClient::showState);
    connect(sockMain, &QTcpSocket::readyRead, this, &frmKavraChatClient::dataArrival);
    connect(sockMain, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The desk ending the line closes it; anything else leaves the error state.
        if (error != QAbstractSocket::RemoteHostClosedError)
            m_socketError = true;
    });
    Timer1->start();
}

void frmKavraChatClient::loadWindow()
{
    // Changing a window flag hides a window that is already shown, so this belongs before exec.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    placeInTwips(lblcopy, 2160, 5080, 2775, 255);
    lblcopy->setText(getFooterText());
    widenLeftToHold(lblcopy, lblcopy->text(), 4);
    sockMain->abort();
    txtStatus->clear();
    txtHost->setText(ChatSettings::chatDeskHost());
    txtPort->setText(ChatSettings::chatDeskPort());
}

int frmKavraChatClient::sockMainState() const
{
    // Tested before the socket's own state: after a failed attempt the socket is back in
    // UnconnectedState, which would read as Closed and hide the failure.
    if (m_socketError)
        return Error;
    switch (sockMain->state()) {
    case QAbstractSocket::UnconnectedState:
        return Closed;
    case QAbstractSocket::HostLookupState:
        return 4;
    case QAbstractSocket::ConnectingState:
        return 6;
    case QAbstractSocket::ConnectedState:
        return Connected;
    case QAbstractSocket::ClosingState:
        return 8;
    default:
        return Other;
    }
}

void frmKavraChatClient::hubungi()
{
    readProfile(m_outletName, m_outletAddress);
    const int state = sockMainState();
    if (state == Connected) {
        showMessage(QStringLiteral(" sudah terhubung"));
        return;
    }
    // After an error the socket is closed as well: Connect starts again (End is disabled by then).
    if (state != Closed && state != Error)
        return;
    const QString host = txtHost->text().trimmed();
    if (host.isEmpty()) {
        showMessage(QStringLiteral("Alamat server Layanan Kavra Chat belum diatur, hubungi Layanan Pelanggan Kavra"));
        return;
    }
    bool isNumber = false;
    const int port = txtPort->text().trimmed().toInt(&isNumber);
    // The range check also guards the quint16 cast below, where 65536 would wrap to 0. Text that
    // is no number leaves isNumber false and ends here too.
    if (!isNumber || port < 1 || port > 65535) {
        showMessage(QStringLiteral("Port server Layanan Kavra Chat tidak valid (") + txtPort->text()
                    + QStringLiteral("), hubungi Layanan Pelanggan Kavra"));
        return;
    }
    // Starting a running timer begins a fresh interval, so showState does not look again right
    // after the buttons change.
    Timer1->start();
    cmdHubungi->setEnabled(false);
    cmdSelesai->setEnabled(true);
    sockMain->abort();
    // Cleared before connectToHost, so that the last attempt's error no longer counts while an
    // error of the new attempt can still set the flag.
    m_socketError = false;
    sockMain->connectToHost(host, quint16(port));
}

void frmKavraChatClient::kirim()
{
    // Read again at each sending, so the line carries the name that readProfile gives now.
    readProfile(m_outletName, m_outletAddress);
    const QString text = txtKirimPesan->text();
    if (!text.isEmpty()) {
        cmdKirim->setEnabled(true);
        const int state = sockMainState();
        if (state == Connected) {
            // With the outlet name "Toko" and the text "halo", both the desk and txtStatus get
            // "Toko : halo".
            const QString line = m_outletName + QStringLiteral(" : ") + text;
            sockMain->write(Windows1252::encode(line));
            appendStatusLine(line);
        } else if (state == Closed) {
            showMessage(QStringLiteral("Belum terhubung dengan server"));
        }
    } else {
        cmdKirim->setEnabled(false);
    }
    txtKirimPesan->clear();
    txtKirimPesan->setFocus();
    txtStatus->raise();
}

void frmKavraChatClient::selesai()
{
    cmdHubungi->setEnabled(true);
    cmdSelesai->setEnabled(false);
    // close lets data still waiting go out before the line ends, unlike the abort in hubungi,
    // which drops it.
    sockMain->close();
    // Without this, sockMainState would go on reporting an earlier error instead of Closed.
    m_socketError = false;
}

void frmKavraChatClient::dataArrival()
{
    const QByteArray arrival = sockMain->readAll();
    appendStatusLine(QStringLiteral("CS Kavra : ") + Windows1252::decode(arrival.left(ArrivalShownCharacters)));
    txtKirimPesan->setFocus();
}

void frmKavraChatClient::appendStatusLine(const QString& line)
{
    txtStatus->appendPlainText(line);
    // Brings the newest line into view, even when the user had scrolled up.
    txtStatus->moveCursor(QTextCursor::End);
}

void frmKavraChatClient::showState()
{
    // The socket's signals do not touch the buttons, so after a failure or a hang-up they change
    // at the next tick, up to about 2 seconds later.
    switch (sockMainState()) {
    case Connected:
        Label2->setText(QStringLiteral("Connected"));
        break;
    case Closed:
        Label2->setText(QStringLiteral("Disconected"));
        cmdSelesai->setEnabled(false);
        cmdHubungi->setEnabled(true);
        break;
    case Error:
        Label2->setText(QStringLiteral("Error"));
        cmdSelesai->setEnabled(false);
        cmdHubungi->setEnabled(true);
        break;
    // States 4, 6, 8 and Other change nothing: while connecting, the label keeps its last text and
    // End stays enabled, so the attempt can be broken off.
    default:
        break;
    }
}

bool frmKavraChatClient::eventFilter(QObject* watched, QEvent* event)
{
    // Looked at before the key reaches the box: the first key into an empty box leaves "Kirim
    // Pesan" disabled, the second enables it.
    if (watched == txtKirimPesan && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (txtKirimPesan->text().isEmpty()) {
            cmdKirim->setEnabled(false);
        } else {
            cmdKirim->setEnabled(true);
            // Enter in an empty box does not get this far and sends nothing. The key still travels
            // on to the box afterwards, which kirim has emptied by then.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                kirim();
        }
    }
    return QDialog::eventFilter(watched, event);
}

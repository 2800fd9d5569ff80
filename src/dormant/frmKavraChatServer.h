#pragma once

#include "dormant/ChatSettings.h"

#include <QList>
#include <QString>
#include <QWidget>

class ChatListener;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;
class QTimer;

// The service desk's message and chat server: listens on port 6168 on every address, gives each
// client the lowest free slot, greets it with the service message of PesanLayanan.ini and shows
// what clients send; the operator sends a typed line to the client chosen in the list. The wire is
// bare Windows-1252 text, no length and no line end. Nothing in the program opens it.
//
// What a peer can take is bounded (peers cannot log in: the outlets' feed sends nothing): at most
// maxClients clients, an optional allow-list of addresses, an arrival shown cut to
// ArrivalShownCharacters, each log box keeping its last LogBoxLines lines. Every client holds a
// descriptor, so the clients are capped to fit the files the process may open, DescriptorReserve
// kept for the program's own files, databases and threads. A peer that is not on the allow-list
// gets nothing and is only counted, in one line of the log; an allowed peer past the cap is told
// "Maaf, server is full!" and closed at once, holding no socket.
class frmKavraChatServer : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint16 Port = 6168;
    static constexpr int MaxClients = 1000;
    static constexpr int ArrivalShownCharacters = 1000;
    static constexpr int LogBoxLines = 10000;
    static constexpr int ClosedWidthTwips = 9705;
    static constexpr int DescriptorReserve = 128;

    // The clients that fit: `requested`, or fewer when the descriptors the process may still open
    // (`descriptorLimit` less `descriptorsOpen`, DescriptorReserve kept) are fewer; at least one.
    // A count of open descriptors below 0 (unknown) counts as none.
    static int clientCapFor(int requested, qint64 descriptorLimit, int descriptorsOpen);

    // Loads the window: listens on `port` (0: any free port, for tests) for at most `maxClients`
    // clients, fewer when the open-file limit leaves room for fewer (clientCapFor). When it cannot
    // listen the operator is told why, the error log written and the window closes; it cannot be
    // shown then.
    explicit frmKavraChatServer(quint16 port = Port, int maxClients = MaxClients, QWidget* parent = nullptr);
    ~frmKavraChatServer() override;

    // The loaded window, or nullptr.
    static frmKavraChatServer* instance();

    // Takes the Close item from the form's title bar; true when it did.
    static bool DisableCloseButton(QWidget* form);

    bool isListening() const;
    quint16 serverPort() const;
    int maxClients() const { return m_maxClients; }
    // Peers refused because they are not on the allow-list, since the window was loaded.
    int refusedPeers() const { return m_refusedPeers; }
    void setVisible(bool visible) override;

    QListWidget* lstClients;
    QPlainTextEdit* txtObrol;
    QLineEdit* txtKirimPesan;
    QPushButton* cmdKirimPesan;
    QPushButton* cmdKeluar;
    QLabel* Label3;
    QLineEdit* txtCount;
    QPushButton* cmdMenu;
    QPushButton* Command1;
    QLabel* Label1;
    QPlainTextEdit* txtClient;
    QLabel* Label2;
    QPlainTextEdit* txtclient1;
    QPushButton* cmdUpdateInfo;
    QTimer* Timer1;
    QTimer* Timer2;

    ChatListener* sckTunggu;
    QList<QTcpSocket*> sckTerima;   // element 0 takes no client; elements 1 to maxClients are the slots
    QList<bool> clientSlotInUse;    // indexes 0 to maxClients
    QList<QString> clientAddress;   // the IP address each slot's client came from
    QString serviceMessage;

    int widthTwips() const { return m_widthTwips; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void loadWindow();
    void listenFailed(const QString& reason);
    void connectClientSocket(QTcpSocket* socket, int index);
    void connectionRequest(qintptr requestId);
    void refuseConnection(qintptr requestId);
    void refuseStranger(qintptr requestId, const QHostAddress& address);
    void acceptFailed();
    void dataArrival(QTcpSocket* socket, int index);
    void clientClosed(int index);
    void kirimPesan();
    void updateInfo();
    void keluar();
    void openPanelTick();
    void closePanelTick();
    void setWidthTwips(int twips);

    int m_maxClients;
    quint16 m_port;
    int m_widthTwips = ClosedWidthTwips;
    bool m_listening = false;
    ChatSettings::AllowList m_allowList;
    int m_refusedPeers = 0;
    QString m_refusalCountLine; // the log line that counts the refused peers, as last written
};

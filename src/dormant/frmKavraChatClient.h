#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;
class QToolButton;
class QFrame;
class QTimer;

// The outlet's chat with the service desk over one TCP connection: lines go out as
// "<outlet name> : <line>" (Windows-1252, no line end), the desk's answers show as "CS Kavra : ...".
// The desk's address is the setting chatDeskHost/chatDeskPort. Stays on top of other windows.
// Only the main window's menu handler opens it, for a key no menu item carries.
class frmKavraChatClient : public QDialog
{
    Q_OBJECT
public:
    // Socket states as the window tells them apart.
    enum SocketState { Closed = 0, Connected = 7, Error = 9, Other = -1 };
    static constexpr int TimerIntervalMs = 2000;

    explicit frmKavraChatClient(QWidget* parent = nullptr);

    static void showModal(QWidget* owner);

    // 0 closed, 7 connected, 9 after an error (until the next connect or end); 4, 6 and 8 while
    // looking up the host, connecting and closing.
    int sockMainState() const;

    QToolButton* cmdHubungi;
    QToolButton* cmdSelesai;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* txtStatus;
    QLineEdit* txtKirimPesan;
    QPushButton* cmdKirim;
    QLabel* lblcopy;
    QFrame* Shape3;
    QTimer* Timer1;
    QTcpSocket* sockMain;
    QLineEdit* txtHost; // hidden
    QLineEdit* txtPort; // hidden

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void loadWindow();
    void hubungi();
    void kirim();
    void selesai();
    void dataArrival();
    void showState();
    void appendStatusLine(const QString& line);

    QString m_outletName;
    QString m_outletAddress;
    bool m_socketError = false;
};

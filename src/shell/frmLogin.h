#pragma once

#include <QDateTime>
#include <QWidget>

class MyButton;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class ServiceFeed;
class xFrame;

// The first window of the client: the staff types a user id and PIN, which are checked against the
// staff table of the point-of-sale database; on success the window fades out and opens the main
// window.
class frmLogin : public QWidget
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // The one login window; created on first use, forgotten when it closes.
    static frmLogin* instance();
    static bool isLoaded();

    void loginStaff();
    // The gateway login: the user id and PIN, enciphered, as the gateway's loginClient call; on
    // success the window fades out as after the staff login. Nothing in the program calls it.
    void sendLoginClient();
    // One step of the fade-out (Timer1, every 100 ms).
    void fadeOutStep();
    void showMainWindowMaximized();
    // The ticker's moves (Timer3, every 40 ms) and pauses (Timer4, every 500 ms).
    void moveTickerStep();
    void pauseTickerStep();
    void getTransparant(qint16 alpha, bool enable);
    void clearLoginBoxes();
    void clearLoginAndFocus();

    xFrame* xFrameLogin;
    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* picLogo;
    QLabel* Label1;
    QLineEdit* txtVersion;
    QLabel* Label7;
    QLineEdit* txtWaktu;
    QLabel* lblCapTID;
    QLabel* Label6;
    QLabel* lblTID;
    QLabel* lblUserId;
    QLineEdit* txtUserID;
    QLabel* lblPin;
    QLineEdit* txtPIN;
    MyButton* cmdOK;
    MyButton* cmdBatal;
    QLabel* lblInfoKavra;
    QFrame* Line2;
    QLabel* lblcopy;
    QLabel* Label2; // progress of the gateway login
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* Timer4;
    ServiceFeed* sockPesanLayanan;

    // Ticker state, in twips and ticks.
    int infoLeftTwips = 8760;
    qint16 tickerPauseCount = 0;
    qint16 alpha = 255;
    qint16 fadeStep = 0;

    // The gateway login's fields; they keep their values between calls.
    QDateTime loginTime;
    qint32 terminalIdNumber = 0;
    qint16 loginResponseCode = 99;
    QString loginMessage;
    QString adapterAddress;
    QString proxyName;
    QString proxyBypass;
    QString networkErrorCode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadWindow();
    void buildControls();
    void recordLoginStaff();
    bool checkPosStaff();
    void showClock();
    void confirmExit();
    void placeTicker();
    void setLoginButtonsEnabled(bool enabled);
    void sendLoginClientSteps();
    void endLoginProgress();

    class GatewayLoginRun;
    bool m_gatewayLoginRunning = false;
};

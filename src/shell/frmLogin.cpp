/*
 * Runs the login window from its first display to the opening of the main window. The constructor
 * creates the controls, then fills in the version, terminal and clock and connects the service
 * feed, whose texts become the running ticker. A login records the typed user id in the shared
 * database, checks id and PIN against the point-of-sale database and, if they match, starts a
 * timed fade. The last fade step opens the main window and closes this one. Timers drive the fade,
 * the clock, the ticker's movement and its pause.
 */
#include "shell/frmLogin.h"

#include "core/AppMessages.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "controls/MyButton.h"
#include "platform/PasswordMask.h"
#include "controls/PictureBox.h"
#include "shell/PosLink.h"
#include "core/ClientRegistry.h"
#include "controls/ControlUnits.h"
#include "shell/ServiceFeed.h"
#include "shell/ShellArtwork.h"
#include "core/SharedDatabase.h"
#include "shell/ShellWindows.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"
#include "shell/frmMain1.h"
#include "controls/xFrame.h"

#include "platform/Clock.h"
#include "core/KavraError.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() and isLoaded() never
// see a dangling address. The function-local static is created on first use.
QPointer<frmLogin>& loginWindow()
{
    static QPointer<frmLogin> window;
    return window;
}

// Each tick moves the ticker 50 twips to the left. At -3500 or beyond it restarts at 8750, near
// the right edge of a window 8820 twips wide.
constexpr int TickerStepTwips = 50;
constexpr int TickerWrapTwips = -3500;
constexpr int TickerRestartTwips = 8750;

} // namespace

frmLogin* frmLogin::instance()
{
    // The pointer is set only after the constructor returns. Code that runs during construction
    // still finds isLoaded() false and must not call instance(), which would build a second
    // window.
    if (!loginWindow())
        loginWindow() = new frmLogin;
    return loginWindow();
}

bool frmLogin::isLoaded()
{
    return !loginWindow().isNull();
}

frmLogin::frmLogin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Closing deletes the object, so the next instance() builds a fresh window. Qt does the
    // deletion later through the event loop, which lets a method finish after it has called
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt sets this attribute by default for ordinary windows but not for Qt::Tool ones. Without
    // it, closing the login would not count towards ending the program when the last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose);
    buildControls();
    // Must follow buildControls(), because it writes into the controls and starts a timer created
    // there.
    loadWindow();
}

frmLogin::~frmLogin()
{
    // The comparison matters for a window built directly through the public constructor:
    // destroying that one must not make instance() forget the shared one.
    if (loginWindow() == this)
        loginWindow() = nullptr;
}

void frmLogin::buildControls()
{
    setWindowTitle(QStringLiteral("Kavra Client-Login"));
    setFixedSize(twipsToPixels(8820), twipsToPixels(2760));
    setBackgroundColour(this, QColor(0, 0, 128));
    PictureBox::installDefaultSkin(this);

    xFrameLogin = new xFrame(this);
    xFrameLogin->setCaption(QStringLiteral("LOGIN KAVRA GATEWAY"));
    // The design's frame (8895 x 3135) and right panel (6135 wide) run past the window's inner
    // area; they are cut to it, which shows the same.
    xFrameLogin->setGeometry(rect());

    Frame2 = new QFrame(xFrameLogin);
    placeTwips(Frame2, 120, 600, 3975, 1815);
    picLogo = new QLabel(Frame2);
    placeTwips(picLogo, 240, 120, ShellArtwork::LoginLogoWidthTwips, ShellArtwork::LoginLogoHeightTwips);
    picLogo->setPixmap(ShellArtwork::loginLogo(picLogo->size()));
    Label1 = new QLabel(QStringLiteral("Version"), Frame2);
    placeTwips(Label1, 240, 960, 975, 255);
    txtVersion = new QLineEdit(Frame2);
    txtVersion->setReadOnly(true);
    txtVersion->setStyleSheet(QStringLiteral("background: rgb(192,255,192);"));
    placeTwips(txtVersion, 1320, 960, 2415, 285);
    Label7 = new QLabel(QStringLiteral("Waktu"), Frame2);
    txtWaktu = new QLineEdit(Frame2);
    lblCapTID = new QLabel(QStringLiteral("TerminalID"), Frame2);
    Label6 = new QLabel(QStringLiteral(":"), Frame2);
    lblTID = new QLabel(QStringLiteral("terminalID"), Frame2);
    // These controls exist but are not shown. showClock() still writes the time into txtWaktu;
    // what the user sees is the same time in the frame's caption.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label7, txtWaktu, lblCapTID})
        hidden->hide();
    placeTwips(Label6, 1200, 1320, 120, 255);
    placeTwips(lblTID, 1320, 1320, 2415, 255);

    Frame1 = new QFrame(xFrameLogin);
    placeTwips(Frame1, 4320, 600, 4455, 1815);
    lblUserId = new QLabel(QStringLiteral("&User ID "), Frame1);
    placeTwips(lblUserId, 120, 240, 1095, 285);
    txtUserID = new QLineEdit(Frame1);
    txtUserID->setMaxLength(20);
    txtUserID->setToolTip(QStringLiteral("Silahkan masukkan User ID"));
    placeTwips(txtUserID, 1320, 240, 2415, 285);
    lblUserId->setBuddy(txtUserID);
    lblPin = new QLabel(QStringLiteral("&PIN"), Frame1);
    placeTwips(lblPin, 120, 600, 1095, 285);
    txtPIN = new QLineEdit(Frame1);
    maskWithAsterisks(txtPIN);
    txtPIN->setToolTip(QStringLiteral("Silahkan masukkan PIN"));
    placeTwips(txtPIN, 1320, 600, 2415, 285);
    lblPin->setBuddy(txtPIN);

    cmdOK = new MyButton(xFrameLogin, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("Login"));
    cmdOK->setFontBold(true);
    placeTwips(cmdOK, 5640, 1680, 1095, 495);
    cmdBatal = new MyButton(xFrameLogin, QStringLiteral("cmdBatal"));
    cmdBatal->setText(QStringLiteral("Keluar"));
    placeTwips(cmdBatal, 6960, 1680, 1095, 495);

    lblInfoKavra = new QLabel(QStringLiteral("Silahkan melakukan Transaksi!!"), xFrameLogin);
    QFont tickerFont(QStringLiteral("Arial"));
    tickerFont.setPointSizeF(11.25);
    lblInfoKavra->setFont(tickerFont);
    lblInfoKavra->setStyleSheet(QStringLiteral("color: rgb(128,255,128); background: transparent;"));
    // The left position equals the initial infoLeftTwips of 8760, so the first tick continues from
    // where the label stands.
    placeTwips(lblInfoKavra, 8760, 360, 9465, 255);

    // The divider starts below the ticker's row: the running text would otherwise pass under it.
    Line2 = orangeLine(xFrameLogin, 4200, 630, 4200, 2640, 2);

    lblcopy = new QLabel(this);
    lblcopy->hide();
    Label2 = new QLabel(Frame2);
    Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    placeTwips(Label2, 240, 1560, 3495, 255);

    // Only Timer3 starts in this method. loadWindow() starts Timer2, a successful login starts
    // Timer1, and moveTickerStep() starts Timer4 for a pause.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    Timer3 = new QTimer(this);
    Timer3->setInterval(40);
    Timer4 = new QTimer(this);
    Timer4->setInterval(500);
    sockPesanLayanan = new ServiceFeed(ServiceFeed::ArrivalRule::OnlyWhenConnected, this);

    connect(cmdOK, &MyButton::Click, this, [this] {
        // Qt does not support exceptions leaving a slot into the event loop, so a KavraError must
        // end here as a message.
        try {
            loginStaff();
        } catch (const KavraError& error) {
            showMessage(error.description(), DialogIcon::Critical);
        }
    });
    connect(cmdBatal, &MyButton::Click, this, &frmLogin::confirmExit);
    connect(Timer1, &QTimer::timeout, this, &frmLogin::fadeOutStep);
    connect(Timer2, &QTimer::timeout, this, &frmLogin::showClock);
    connect(Timer3, &QTimer::timeout, this, &frmLogin::moveTickerStep);
    connect(Timer4, &QTimer::timeout, this, &frmLogin::pauseTickerStep);
    // Text from the feed replaces the ticker's text in place; its position and any running pause
    // are not touched.
    connect(sockPesanLayanan, &ServiceFeed::textArrived, lblInfoKavra, &QLabel::setText);
    txtUserID->installEventFilter(this);
    txtPIN->installEventFilter(this);
    Timer3->start();
}

void frmLogin::loadWindow()
{
    // A KavraError skips the remaining steps but leaves the window usable: the controls exist, and
    // alpha and fadeStep already have the same starting values from the header.
    try {
        tickerPauseCount = 0;
        xFrameLogin->setBackColor(oleRgb(50, 140, 150));
        xFrameLogin->setGradientTop(oleRgb(50, 140, 150));
        xFrameLogin->setGradientBottom(oleRgb(50, 130, 150));
        setBackgroundColour(Frame1, QColor(50, 130, 150));
        setBackgroundColour(Frame2, QColor(50, 130, 150));
        lblcopy->move(lblcopy->x(), twipsToPixels(2840));
        Timer2->start();
        txtVersion->setText(programVersionText(QStringLiteral(" . ")));
        lblTID->setText(readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID")));
        lblcopy->setText(getFooterText());
        sockPesanLayanan->connectServiceFeed();
        setWindowTitle(QStringLiteral("...: LOGIN KAVRA GATEWAY :..."));
        xFrameLogin->setCaption(formatDateTime(Clock::currentDateTime(), QStringLiteral("dd mmm yyyy hh:mm:ss")));
        move(twipsToPixels(4200), twipsToPixels(4300));
        alpha = 255;
        fadeStep = 0;
    } catch (const KavraError& error) {
        showMessage(error.description(), DialogIcon::None);
    }
}

void frmLogin::showEvent(QShowEvent* event)
{
    // Focus is set at each show, since the constructor runs before the window is visible.
    QWidget::showEvent(event);
    txtUserID->setFocus();
}

// Enter leads from the user id to the PIN and from there to the Login button, but does not start
// the login itself. An empty box keeps the focus and shows a message. Other keys and events go on
// to the base class.
bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // While a gateway login runs, Enter is swallowed so that the focus cannot move on to the Login
    // button.
    if (m_gatewayLoginRunning)
        return true;
    if (watched == txtUserID) {
        if (txtUserID->text().isEmpty()) {
            showInformation(QStringLiteral("User ID tidak boleh kosong, silahkan masukkan User ID"));
            txtUserID->setFocus();
        } else {
            txtPIN->setFocus();
        }
        return true;
    }
    if (watched == txtPIN) {
        if (txtPIN->text().isEmpty()) {
            showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN"));
            txtPIN->setFocus();
        } else {
            cmdOK->setFocus();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmLogin::loginStaff()
{
    try {
        openKavraDb();
        // The user id is recorded before the point-of-sale check, so the record is written
        // whatever that check decides.
        recordLoginStaff();
        if (!openPosDb()) {
            // Without the point-of-sale database no login can be checked, so the window closes
            // after the message.
            showInformation(QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
            close();
            return;
        }
        if (checkPosStaff()) {
            // From here until the main window opens, a second Login could replace the session's staff.
            setLoginButtonsEnabled(false);
            Dialogs::messageBox(QStringLiteral("login sukses"), DialogButtons::Ok, DialogIcon::None, QString());
            Timer1->start();
            // The clock stops, so the caption keeps the last time shown during the fade.
            Timer2->stop();
        } else {
            Dialogs::messageBox(QStringLiteral("login gagal"), DialogButtons::Ok, DialogIcon::None, QString());
        }
    } catch (const KavraError& error) {
        showMessage(error.description(), DialogIcon::Critical);
    }
}

void frmLogin::recordLoginStaff()
{
    // The terminal id goes through a 32-bit integer, and the same number is kept in
    // terminalIdNumber and written to the table as text.
    const qint32 terminalId = convertToInt32(readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID")));
    terminalIdNumber = terminalId;
    const QDateTime now = Clock::currentDateTime();
    openKavraDb();
    SharedTransaction transaction;
    // The values are bound to the placeholders rather than put into the SQL text, so a quote in
    // the user id cannot alter the statement. There is no WHERE clause: the update applies to
    // every row of tblStaff.
    executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = ?, TerminalID = ?, Tanggal_Transaksi = ?"),
                     {txtUserID->text(), QString::number(terminalId),
                      formatDateTime(now, QStringLiteral("yyyy-mm-dd hh:mm:ss"))});
    transaction.commit();
}

bool frmLogin::checkPosStaff()
{
    if (!openPosDb()) {
        showInformation(QStringLiteral("tidak ada koneksi dengan database Vendo21, silahkan Cek Ruravod database"));
        return false;
    }
    // Blanks around the id and PIN are dropped for this lookup only; the boxes keep what was
    // typed.
    if (!posStaffExists(txtUserID->text().trimmed(), txtPIN->text().trimmed())) {
        Dialogs::messageBox(QStringLiteral("data tidak ditemukan"), DialogButtons::Ok, DialogIcon::None, QString());
        return false;
    }
    if (txtPIN->text().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("PIN tidak boleh kosong"), DialogButtons::Ok, DialogIcon::None, QString());
        return false;
    }
    return true;
}

void frmLogin::setLoginButtonsEnabled(bool enabled)
{
    cmdOK->setEnabled(enabled);
    cmdBatal->setEnabled(enabled);
}

// Steps 1 to 32 set the opacity from 255 down to 7 in steps of 8. The 33rd tick finishes, so the
// fade takes about 3.3 seconds at 100 ms per tick.
void frmLogin::fadeOutStep()
{
    if (fadeStep < 32) {
        getTransparant(alpha, true);
        alpha = static_cast<qint16>(alpha - 8);
        ++fadeStep;
        return;
    }
    // Uses 0 and not alpha, which is -1 by now (255 - 32 * 8). getTransparant() keeps the low
    // byte, and that of -1 is 255, which would make the window fully opaque again.
    getTransparant(0, true);
    Timer1->stop();
    // The main window must be shown before this one closes; otherwise no window would be left, and
    // Qt by default ends the program then.
    showMainWindowMaximized();
    clearLoginBoxes();
    close();
}

// A desktop without a window manager ignores "maximized": the screen's size is set first.
void frmLogin::showMainWindowMaximized()
{
    frmMain1* main = frmMain1::instance();
    if (const QScreen* screen = this->screen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
}

void frmLogin::getTransparant(qint16 alphaValue, bool enable)
{
    // With enable false nothing happens; the opacity set earlier stays. An alphaValue of 127 gives
    // 127 / 255, about half transparent.
    if (enable)
        setWindowOpacity((alphaValue & 0xFF) / 255.0);
}

void frmLogin::clearLoginBoxes()
{
    txtUserID->clear();
    txtPIN->clear();
}

void frmLogin::clearLoginAndFocus()
{
    clearLoginBoxes();
    txtUserID->setFocus();
}

// Runs once a second on Timer2, until a successful login stops it.
void frmLogin::showClock()
{
    const QString now = formatDateTime(Clock::currentDateTime(), QStringLiteral("dd mmm yyyy hh:mm:ss"));
    txtWaktu->setText(now);
    xFrameLogin->setCaption(now);
}

void frmLogin::placeTicker()
{
    lblInfoKavra->move(twipsToPixels(infoLeftTwips), lblInfoKavra->y());
}

void frmLogin::moveTickerStep()
{
    infoLeftTwips -= TickerStepTwips;
    if (infoLeftTwips <= TickerWrapTwips)
        infoLeftTwips = TickerRestartTwips;
    // The range is open at both ends. The first pass counts down from 8760 and meets it at 110 and
    // again at 60, pausing at both. Later passes start from 8750 and meet it once, at 100, because
    // 150 and 50 are excluded.
    if (infoLeftTwips > 50 && infoLeftTwips < 150) {
        Timer4->start();
        Timer3->stop();
    }
    placeTicker();
}

void frmLogin::pauseTickerStep()
{
    // Five ticks raise the count from 0 to 5 and the sixth resumes the movement, so a pause lasts
    // about 3 seconds at 500 ms per tick. The count returns to 0 for the next pause.
    if (tickerPauseCount > 4) {
        Timer4->stop();
        Timer3->start();
        tickerPauseCount = 0;
    } else {
        ++tickerPauseCount;
    }
}

void frmLogin::confirmExit()
{
    const DialogAnswer answer = showMessage(QStringLiteral("Keluar dari Kavra Client "), DialogIcon::Question, DialogButtons::YesNo);
    // Only No keeps the window; it is activated again because the question box had taken the
    // focus.
    if (answer == DialogAnswer::No) {
        activateWindow();
        return;
    }
    close();
}

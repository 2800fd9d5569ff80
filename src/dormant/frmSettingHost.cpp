/*
 * Changes the gateway's host name and port, stored together under one subkey, once the operator
 * has given the right password. The constructor builds the controls first and then Form_Load fills
 * and places what createControls made, so that order must stay. A click on Ubah runs
 * changeHostSettings, a chain of checks in which the first refusal shows its message and ends the
 * attempt with nothing written. Standard exceptions stop in the two click handlers and in
 * Form_Load. Whichever way the dialog ends, enableMainWindow gives the main window its input back.
 */
#include "dormant/frmSettingHost.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "controls/ControlUnits.h"
#include "core/ErrorLog.h"
#include "core/GatewayAddress.h"
#include "core/KavraError.h"
#include "controls/MyButton.h"
#include "crypto/PasswordHash.h"
#include "platform/PasswordMask.h"
#include "controls/PictureBox.h"
#include "core/WindowHelpers.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Outer size, window frame included; the constructor takes the frame off in pixels. At 15 twips to
// the pixel this is 393 by 267, which leaves 387 by 238 inside.
constexpr int windowWidthTwips = 5895;
constexpr int windowHeightTwips = 4005;

// The password hash is read from this subkey and the new host and port are written to it.
const QString HostSubkey = QStringLiteral("cKey");

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    placeTwips(label, left, top, width, 285);
    return label;
}

// The limit holds for typed, pasted and set text alike, so a host name of more than 25 characters
// cannot be entered at all.
QLineEdit* makeBox(QWidget* parent, int left, int top, int width, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    placeTwips(box, left, top, width, 315);
    return box;
}

MyButton* makeButton(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* button = new MyButton(parent, name);
    button->setText(text);
    placeTwips(button, left, top, 1335, 495);
    return button;
}

// Why the host is refused: a number form that the system reads as another address than it shows
// is told with that address; anything else by the rule the host follows.
QString unusableHostText(const QString& host)
{
    // An empty result means that the host is not such a number form, and the general rule below is
    // told instead.
    const QString address = numberFormAddress(host);
    if (!address.isEmpty())
        return QStringLiteral("HostName ") + host + QStringLiteral(" adalah bentuk angka yang dibaca sistem sebagai alamat ")
            + address + QStringLiteral(", bukan alamat yang tertulis. Tulis alamat IP sebagai empat angka 0 sampai 255 "
                                       "dipisah titik (misalnya ")
            + address + QStringLiteral("), silahkan periksa HostName untuk perubahan koneksi terhadap KavraGateway");
    return QStringLiteral("HostName harus nama host atau alamat IP tanpa spasi, silahkan periksa "
                          "HostName untuk perubahan koneksi terhadap KavraGateway");
}

} // namespace

frmSettingHost::frmSettingHost(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Kavra Client-Setting"));
    setFixedSize(twipsToPixels(windowWidthTwips) - 6, twipsToPixels(windowHeightTwips) - 29);
    createControls();
    Form_Load();
}

// The window lives on the stack, which works because exec returns only after it has closed. Each
// opening therefore starts with empty boxes: the stored host and port are not loaded into them.
void frmSettingHost::showModal(QWidget* mainWindow)
{
    frmSettingHost window(mainWindow);
    window.exec();
}

void frmSettingHost::createControls()
{
    Label2 = makeLabel(this, QStringLiteral("Untuk melakukan perubahan koneksi terhadap KavraGateway"), 240, 120, 5415);
    Label2->setWordWrap(true);
    // makeLabel gives a height for one line; the wrapped sentence needs more, so the label is
    // placed a second time.
    placeTwips(Label2, 240, 120, 5415, 555);
    Label1 = makeLabel(this, QStringLiteral("Host Name"), 240, 840, 1215);
    txtHostName = makeBox(this, 1560, 840, 3975, 25);
    Label3 = makeLabel(this, QStringLiteral("Host Port"), 240, 1320, 1215);
    txtHostPort = makeBox(this, 1560, 1320, 1215, 8);
    Label5 = makeLabel(this, QStringLiteral("Password"), 240, 1800, 1215);
    txtPassword = makeBox(this, 1560, 1800, 2175, 15);
    maskWithAsterisks(txtPassword);

    PictureBox::installDefaultSkin(this);
    cmdUbahSetting = makeButton(this, QStringLiteral("cmdUbahSetting"), QStringLiteral("Ubah"), 2640, 2520);
    cmdBatal = makeButton(this, QStringLiteral("cmdBatal"), QStringLiteral("Selesai"), 4200, 2520);

    lblcopy = new QLabel(this);
    connect(cmdUbahSetting, &MyButton::Click, this, &frmSettingHost::cmdUbahSetting_Click);
    connect(cmdBatal, &MyButton::Click, this, &frmSettingHost::cmdBatal_Click);
    // However the window closes (Selesai, the close box, Escape), the main window takes input again.
    connect(this, &QDialog::finished, this, &frmSettingHost::enableMainWindow);
}

void frmSettingHost::Form_Load()
{
    try {
        placeTwips(lblcopy, 240, 3750, windowWidthTwips - 480, 255);
        lblcopy->setText(getFooterText());
        // 3750 twips lies below the window's inner area: the footer never shows.
        lblcopy->hide();
        // Without a main window the dialog stays where the system puts it.
        if (m_mainWindow)
            move(m_mainWindow->pos() + QPoint(twipsToPixels(900), twipsToPixels(800)));
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

void frmSettingHost::cmdUbahSetting_Click()
{
    try {
        changeHostSettings();
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

// The order is password, confirmation, empty boxes, unusable values, write. Each stage returns on
// refusal, so the write is reached only when all of them have passed.
void frmSettingHost::changeHostSettings()
{
    // The stored value is a salted hash: nothing provisioned refuses every password.
    const QString stored = readClientValue(HostSubkey, QStringLiteral("PwdResetDB"));
    // The empty test must come first: with no stored hash, matches is not called and the answer is
    // the same as for a wrong password.
    if (stored.isEmpty() || !PasswordHash::matches(txtPassword->text(), stored)) {
        showInformation(QStringLiteral("Password Salah"));
        return;
    }
    // The question comes before the boxes are checked. Cancel leaves all three boxes as typed, the
    // password included.
    if (showMessage(QStringLiteral("Setting koneksi terhadap KavraGateway akan diubah"), DialogIcon::None,
                    DialogButtons::OkCancel) == DialogAnswer::Cancel)
        return;
    // The || stops at the first refusal, so the operator gets one message at a time, the host's
    // before the port's. A box holding only spaces is not empty here and goes on to the next
    // check.
    if (refuseEmptyBox(txtHostName, QStringLiteral("HostName tidak boleh kosong, silahkan masukkan HostName untuk "
                                                   "perubahan koneksi terhadap KavraGateway"))
        || refuseEmptyBox(txtHostPort, QStringLiteral("HostPort tidak boleh kosong, silahkan masukkan HostPort untuk "
                                                      "perubahan koneksi terhadap KavraGateway")))
        return;
    // unusableHostText is an argument and so is worked out for a usable host too; its text is then
    // dropped.
    if (refuseUnusableBox(txtHostName, isUsableGatewayHost(txtHostName->text()), unusableHostText(txtHostName->text()))
        || refuseUnusableBox(txtHostPort, isUsableGatewayPort(txtHostPort->text()),
                             QStringLiteral("HostPort harus angka 1 sampai 65535, silahkan periksa HostPort untuk "
                                            "perubahan koneksi terhadap KavraGateway")))
        return;
    // Host and port belong together: both are stored in one write, or neither is.
    if (!writeClientValues(HostSubkey, {{QStringLiteral("HostName"), txtHostName->text()},
                                        {QStringLiteral("HostPort"), txtHostPort->text()}})) {
        // The failure is told here, not thrown, and the password stays in its box, so Ubah can be
        // pressed again at once.
        reportError(KavraError(KavraError::PermissionDenied,
                               QStringLiteral("Setting koneksi terhadap KavraGateway tidak dapat disimpan"),
                               QStringLiteral("frmSettingHost")),
                    ErrorNotice::DescriptionFirst);
        return;
    }
    showInformation(QStringLiteral("Perubahan setting koneksi terhadap KavraGateway sudah dilakukan"));
    // The window stays open after a change; with the box emptied, the next change needs the
    // password again.
    txtPassword->clear();
}

// True means refused: the message was told and the caller must stop.
bool frmSettingHost::refuseEmptyBox(QLineEdit* box, const QString& message)
{
    return refuseUnusableBox(box, !box->text().isEmpty(), message);
}

bool frmSettingHost::refuseUnusableBox(QLineEdit* box, bool usable, const QString& message)
{
    if (usable)
        return false;
    showInformation(message);
    // A refusal costs the password as well, so it has to be typed again after the box is
    // corrected.
    txtPassword->clear();
    box->setFocus();
    return true;
}

void frmSettingHost::cmdBatal_Click()
{
    try {
        enableMainWindow();
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
    // Outside the try block, so the window closes even when enabling the main window threw.
    // Closing sends finished, which calls enableMainWindow a second time; that repeats the same
    // setting and changes nothing.
    close();
}

void frmSettingHost::enableMainWindow()
{
    // The QPointer is null when no main window was given or when it has been destroyed since.
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

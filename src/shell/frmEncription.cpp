/*
 * Builds a fixed-size dialog that asks for a login, then takes four database values, checks them
 * and stores them enciphered in an ini file. Two frames share the same corner of the window, and a
 * successful login swaps which one is visible. Saving passes through the empty checks, the length
 * check and a Yes/No confirmation before anything is enciphered or written. Hidden buttons stay
 * connected to handlers that load the stored values or try a connection. Closing the window
 * empties the password boxes.
 */
#include "shell/frmEncription.h"

#include "core/AppMessages.h"
#include "controls/ControlUnits.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "shell/IniValues.h"
#include "platform/PasswordMask.h"
#include "shell/PosLink.h"
#include "platform/ProgramFolder.h"
#include "shell/ShellSettings.h"
#include "crypto/ToolLogin.h"
#include "platform/Windows1252.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>

namespace {

const QString settingFileName = QStringLiteral("setting.ini");

// Positions are given in twips and converted to pixels here; the size is fixed at 1200 by 285
// twips. The parent widget owns the label, so it needs no delete of its own.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(1200), twipsToPixels(285));
    return label;
}

// The height equals a label's 285 twips, so a label and a box given the same top line up as one
// row. masked is passed as true for the two password boxes.
QLineEdit* makeTextBox(QWidget* parent, int left, int top, int width, bool masked = false)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(285));
    if (masked)
        maskWithAsterisks(box);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then click one of them.
    button->setAutoDefault(false);
    return button;
}

// Opens and closes a connection of its own from the typed values, each passed as a value of the
// connection text. The SQLite stand-in's driver would make an empty file for a name that does not
// exist, so that case fails first.
bool openTypedConnection(const DbSettings& typed)
{
    // The file check below applies when the driver text contains "sqlite" in upper or lower case.
    // With another driver the typed database name goes unchecked into the connection text, and
    // only open() decides.
    const QString driver = ShellSettings::posOdbcDriver();
    if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) {
        // A relative name is looked up in the program folder, not in the current working
        // directory.
        const QString file = QDir::isAbsolutePath(typed.database) ? typed.database : ProgramFolder::filePath(typed.database);
        if (typed.database.isEmpty() || !QFileInfo::exists(file))
            return false;
    }
    // A name of its own keeps this trial apart from the connection that openPosDb() and
    // posConnection() work with.
    const QString name = QStringLiteral("koneksi-test");
    bool open = false;
    {
        // The handle lives only inside this inner block. Qt expects no QSqlDatabase object to
        // remain when removeDatabase() runs and otherwise warns that the connection is still in
        // use, so the result is carried out in a plain bool.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        connection.setDatabaseName(posConnectionString(driver, typed.server, typed.user, typed.password, typed.database));
        // Connect options take effect only when set before open(). The limits of 5 seconds keep an
        // unreachable server from blocking the window for long, since open() runs on the caller's
        // thread.
        connection.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
        open = connection.open();
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    return open;
}

// Both saveDbSettings() and cmdLoad_Click() take the path from here, so loading reads the same
// file that saving writes.
QString settingFilePathForWrite()
{
    return ProgramFolder::filePath(settingFileName);
}

} // namespace

frmEncription::frmEncription(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Ruravod Database"));
    setFixedSize(twipsToPixels(5280) - 6, twipsToPixels(4830) - 29);

    Label1 = new QLabel(QStringLiteral("SETTING RURAVOD DATABASE"), this);
    // Wider than the design's 3615 twips, which cut the heading in the fonts here.
    Label1->setGeometry(twipsToPixels(720), twipsToPixels(240), twipsToPixels(3900), twipsToPixels(375));
    QFont heading(QStringLiteral("Times New Roman"), 12);
    heading.setBold(true);
    Label1->setFont(heading);

    createSettingsFrame();
    createLoginFrame();
    createHiddenButtons();

    // Both frames start at 240, 720 twips, so only one may be visible at a time. The window opens
    // on the login frame; cmdLogin_Click() makes the swap.
    Frame1->setVisible(false);
    Frame2->setVisible(true);
}

void frmEncription::createLoginFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Silahkan Login"), this);
    Frame2->setGeometry(twipsToPixels(240), twipsToPixels(720), twipsToPixels(3375), twipsToPixels(2055));
    lblUser2 = makeLabel(Frame2, QStringLiteral("User"), 120, 480);
    txtUser2 = makeTextBox(Frame2, 1320, 480, 1695);
    lblPass2 = makeLabel(Frame2, QStringLiteral("Password"), 120, 960);
    txtPass2 = makeTextBox(Frame2, 1320, 960, 1695, true);
    cmdLogin = makeButton(Frame2, QStringLiteral("Login"), 480, 1440, 735, 495);
    cmdBatal = makeButton(Frame2, QStringLiteral("Batal"), 1920, 1440, 735, 495);
    connect(cmdLogin, &QPushButton::clicked, this, &frmEncription::cmdLogin_Click);
    connect(cmdBatal, &QPushButton::clicked, this, &frmEncription::cmdBatal_Click);
}

void frmEncription::createSettingsFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("Setting Ruravod"), this);
    Frame1->setGeometry(twipsToPixels(240), twipsToPixels(720), twipsToPixels(4695), twipsToPixels(3135));
    lblServer = makeLabel(Frame1, QStringLiteral("Server"), 240, 360);
    txtServer = makeTextBox(Frame1, 1920, 360, 2295);
    LblUser = makeLabel(Frame1, QStringLiteral("User"), 240, 840);
    txtUser = makeTextBox(Frame1, 1920, 840, 2295);
    lblPass = makeLabel(Frame1, QStringLiteral("Password"), 240, 1320);
    txtPass = makeTextBox(Frame1, 1920, 1320, 2295, true);
    lblDB = makeLabel(Frame1, QStringLiteral("DB"), 240, 1800);
    txtDB = makeTextBox(Frame1, 1920, 1800, 2295);
    // 1335 twips wide, not 975: the caption and its picture need the room.
    cmdSave = makeButton(Frame1, QStringLiteral("&OK"), 960, 2400, 1335, 615);
    cmdCancel = makeButton(Frame1, QStringLiteral("&Cancel"), 2400, 2400, 1335, 615);
    cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(cmdSave, &QPushButton::clicked, this, &frmEncription::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEncription::cmdCancel_Click);
}

// These buttons sit at 6000 twips, to the right of a window about 5280 twips wide, and are hidden
// as well. Their handlers are connected all the same, so a click() from code still runs them.
void frmEncription::createHiddenButtons()
{
    cmdLoad = makeButton(this, QStringLiteral("&Load"), 6000, 0, 975, 495);
    cmdTest = makeButton(this, QStringLiteral("&Test"), 6000, 600, 975, 495);
    Command1 = makeButton(this, QStringLiteral("Command1"), 6000, 1200, 975, 495);
    for (QPushButton* hidden : {cmdLoad, cmdTest, Command1})
        hidden->setVisible(false);
    connect(cmdLoad, &QPushButton::clicked, this, &frmEncription::cmdLoad_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmEncription::cmdTest_Click);
    connect(Command1, &QPushButton::clicked, this, &frmEncription::Command1_Click);
}

void frmEncription::cmdLogin_Click()
{
    // The || chain stops at the first refusal, so the user sees one message at a time and the
    // focus stays on the box it names.
    if (refuseEmpty(txtUser2, QStringLiteral("User tidak boleh kosong"))
        || refuseEmpty(txtPass2, QStringLiteral("Password tidak boleh kosong")))
        return;
    if (ToolLogin::check(txtUser2->text(), txtPass2->text())) {
        // The password is emptied before the message opens, so it does not stay in the box while
        // the message waits or behind the hidden frame.
        txtPass2->clear();
        showInformation(QStringLiteral("Login Sukses"));
        Frame1->setVisible(true);
        Frame2->setVisible(false);
        // Focus is set last, once Frame1 is visible and can take it.
        txtServer->setFocus();
        return;
    }
    // One text serves for a wrong user and a wrong password, and both boxes are emptied, so the
    // answer does not tell which of the two failed.
    showInformation(QStringLiteral("User atau Password anda bermasalah"));
    txtUser2->clear();
    txtPass2->clear();
    txtUser2->setFocus();
}

void frmEncription::cmdBatal_Click()
{
    close();
}

void frmEncription::cmdCancel_Click()
{
    close();
}

// Returns true when the box was refused, which lets callers chain several checks with || and
// return. The text is not trimmed: a single space counts as filled.
bool frmEncription::refuseEmpty(QLineEdit* box, const QString& message)
{
    if (!box->text().isEmpty())
        return false;
    showInformation(message);
    box->setFocus();
    return true;
}

// Kavra Client reads at most 149 hex digits back per value: a longer plain value could be
// stored but never read.
bool frmEncription::refuseTooLong()
{
    const QList<QPair<QLineEdit*, QString>> fields = {
        {txtServer, QStringLiteral("Server")}, {txtUser, QStringLiteral("User")},
        {txtPass, QStringLiteral("Password")}, {txtDB, QStringLiteral("DB")}};
    for (const auto& [box, name] : fields) {
        // The length is measured in Windows-1252 bytes, not in characters of the QString. A value
        // of exactly DbSettingMaxPlainBytes passes; one byte more is refused, and the boxes after
        // it are not looked at.
        if (Windows1252::encode(box->text()).size() > DbSettingMaxPlainBytes) {
            showInformation(QStringLiteral("%1 terlalu panjang, paling banyak %2 karakter: Kavra Client tidak dapat membaca nilai yang lebih panjang")
                       .arg(name)
                       .arg(DbSettingMaxPlainBytes));
            box->setFocus();
            return true;
        }
    }
    return false;
}

// The password appears as one asterisk per character, so a six-character password shows as ******.
// The user can check its length without the text being displayed.
QString frmEncription::confirmationText() const
{
    return QStringLiteral("SILAHKAN CEK KEMBALI RURAVOD\n\n")
           + QStringList{QStringLiteral("server    : ") + txtServer->text(),
                         QStringLiteral("user       : ") + txtUser->text(),
                         QStringLiteral("pass       : ") + QString(txtPass->text().size(), QLatin1Char('*')),
                         QStringLiteral("db          : ") + txtDB->text()}
                 .join(QLatin1Char('\n'));
}

void frmEncription::cmdSave_Click()
{
    // The password has no empty check, so a database login without one can be entered. The length
    // check comes last and covers all four boxes.
    if (refuseEmpty(txtServer, QStringLiteral("Server tidak boleh kosong"))
        || refuseEmpty(txtUser, QStringLiteral("User tidak boleh kosong"))
        || refuseEmpty(txtDB, QStringLiteral("DB tidak boleh kosong")) || refuseTooLong())
        return;
    const DialogAnswer answer = showMessage(confirmationText(), DialogIcon::Information, DialogButtons::YesNo);
    // Any answer but Yes drops all four typed values and leaves the window open for a new start.
    if (answer != DialogAnswer::Yes) {
        clearSettingsFields();
        txtServer->setFocus();
        return;
    }
    // The window closes only after a complete save. On a failure it stays open with the typed
    // values, and saveDbSettings() has already shown the reason.
    if (saveDbSettings())
        close();
}

// Enciphers all four values first, so that nothing is written when the installation key is
// missing; then writes them in the order server, user, pass, db and stops at the first value
// that cannot be written.
bool frmEncription::saveDbSettings()
{
    const QList<QPair<QString, QLineEdit*>> fields = {
        {DbServerKey, txtServer}, {DbUserKey, txtUser}, {DbPasswordKey, txtPass}, {DbNameKey, txtDB}};
    QList<QPair<QString, QString>> enciphered;
    for (const auto& [key, box] : fields) {
        const QString cipher = encryptWithInstallationKey(box->text());
        // An empty cipher text is taken as the sign that no key is available. Returning here
        // leaves the file untouched, because the writing loop has not begun.
        if (cipher.isEmpty()) {
            showInformation(QStringLiteral("Kunci instalasi tidak tersedia, setting Ruravod tidak disimpan"));
            return false;
        }
        enciphered.append({key, cipher});
    }
    const QString file = settingFilePathForWrite();
    for (const auto& [key, cipher] : enciphered) {
        // Each value is written by its own call and nothing is rolled back. If the third write
        // fails, server and user are already new in the file while the password and database
        // entries keep their earlier state.
        if (!writeIniValue(DbSettingsSection, key, cipher, file)) {
            showInformation(QStringLiteral("Setting Ruravod gagal disimpan ke %1").arg(file));
            return false;
        }
    }
    return true;
}

void frmEncription::clearSettingsFields()
{
    for (QLineEdit* box : {txtServer, txtUser, txtPass, txtDB})
        box->clear();
}

// Puts the values into the boxes just as readIniValue() returns them; there is no deciphering step
// here. Whatever was typed before is replaced.
void frmEncription::cmdLoad_Click()
{
    const QString file = settingFilePathForWrite();
    txtServer->setText(readIniValue(DbSettingsSection, DbServerKey, file));
    txtUser->setText(readIniValue(DbSettingsSection, DbUserKey, file));
    txtPass->setText(readIniValue(DbSettingsSection, DbPasswordKey, file));
    txtDB->setText(readIniValue(DbSettingsSection, DbNameKey, file));
}

void frmEncription::cmdTest_Click()
{
    // The result is not used: the call only attempts the stored connection. The message further
    // down reports on the typed values alone.
    openPosDb();
    // With all four boxes empty there is nothing to try, so the handler ends without a message.
    // One filled box is enough for the trial to run.
    if (txtServer->text().isEmpty() && txtUser->text().isEmpty() && txtPass->text().isEmpty()
        && txtDB->text().isEmpty())
        return;
    // The initialiser relies on the member order server, user, password, database; reordering
    // DbSettings would silently mix up the values, as all four are strings.
    const DbSettings typed{txtServer->text(), txtUser->text(), txtPass->text(), txtDB->text()};
    const bool open = openTypedConnection(typed);
    Dialogs::messageBox(open ? QStringLiteral("Ruravod ke Database Sukses") : QStringLiteral("Ruravod ke Database Gagal"),
                        DialogButtons::Ok, DialogIcon::None, QStringLiteral("ruravod"));
}

void frmEncription::Command1_Click()
{
    // posConnection() is used further down only after openPosDb() has succeeded.
    if (!openPosDb()) {
        showInformation(QStringLiteral("tidak ada koneksi dengan database POS Quenta, silahkan Cek Ruravod database"));
        return;
    }
    showMessage(QStringLiteral("ruravod ok"));
    // A result set that nothing reads; a chain database without the table changes nothing.
    QSqlQuery rows(posConnection());
    rows.exec(QStringLiteral("SELECT * FROM tarsel"));
}

// Empties the password boxes of both frames; user, server and database names stay.
void frmEncription::clearSecrets()
{
    for (QLineEdit* box : {txtPass2, txtPass})
        box->clear();
}

void frmEncription::closeEvent(QCloseEvent* event)
{
    // Runs before the base class handles the event, so the boxes are already empty when the dialog
    // goes away. The close() calls in the button handlers come through here too.
    clearSecrets();
    QDialog::closeEvent(event);
}

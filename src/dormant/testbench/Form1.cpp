/*
 * Builds a fixed-size window of three text rows and six buttons, and wires each button to a
 * handler whose work runs inside runCheck, so that a failed check ends in an error report. The
 * encrypt handler writes the cipher row and the decrypt handler reads it, so pressing them in turn
 * makes a round trip. The point-of-sale check goes through the two callbacks given to the
 * constructor, while the staff check uses the shared database.
 */
#include "dormant/testbench/Form1.h"

#include "core/AppMessages.h"
#include "controls/ControlUnits.h"
#include "core/ErrorLog.h"
#include "crypto/FieldEncryption.h"
#include "core/KavraError.h"
#include "platform/LinePort.h"
#include "core/SharedDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top)
{
    // Every button has the same size, so the columns at 240, 1680 and 3120 leave 105 twips between
    // neighbours (240 + 1335 = 1575).
    auto* button = new QPushButton(caption, parent);
    placeTwips(button, left, top, 1335, 375);
    return button;
}

// Sets the caller's label pointer through the reference and returns the box, so one call fills
// both members of a row; the parent owns the two widgets.
QLineEdit* makeRow(QWidget* parent, QLabel*& label, const QString& caption, int top)
{
    label = new QLabel(caption, parent);
    placeTwips(label, 240, top, 735, 285);
    auto* box = new QLineEdit(parent);
    placeTwips(box, 1080, top, 4575, 315);
    return box;
}

} // namespace

Form1::Form1(PosAccess pos, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_pos(std::move(pos))
{
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twipsToPixels(6000), twipsToPixels(3360));
    txtData = makeRow(this, Label2, QStringLiteral("data"), 240);
    txtCipher = makeRow(this, Label3, QStringLiteral("cipher"), 720);
    txtPlain = makeRow(this, Label4, QStringLiteral("plain"), 1200);
    cmdEncrypt = makeButton(this, QStringLiteral("encrypt"), 240, 1800);
    cmdDecrypt = makeButton(this, QStringLiteral("decrypt"), 1680, 1800);
    Command2 = makeButton(this, QStringLiteral("Command2"), 3120, 1800);
    Command3 = makeButton(this, QStringLiteral("Command3"), 240, 2400);
    Command4 = makeButton(this, QStringLiteral("ruravod db"), 1680, 2400);
    Command7 = makeButton(this, QStringLiteral("query"), 3120, 2400);
    connect(cmdEncrypt, &QPushButton::clicked, this, &Form1::cmdEncrypt_Click);
    connect(cmdDecrypt, &QPushButton::clicked, this, &Form1::cmdDecrypt_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
}

void Form1::runCheck(const std::function<void()>& check)
{
    try {
        check();
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception end here; another type would pass through to
        // the event loop.
        reportError(error, ErrorNotice::DescriptionFirst);
    }
}

void Form1::cmdEncrypt_Click()
{
    runCheck([this] { txtCipher->setText(encryptWithInstallationKey(txtData->text())); });
}

void Form1::cmdDecrypt_Click()
{
    // Takes the cipher row as it stands, so text pasted there can be deciphered without
    // enciphering first.
    runCheck([this] { txtPlain->setText(decryptWithInstallationKey(txtCipher->text())); });
}

void Form1::Command2_Click()
{
    runCheck([] {
        const QString phrase = QStringLiteral("Selamat datang di Kavra Client");
        const QString word = QStringLiteral("Kavra");
        // indexOf counts from 0 and gives -1 when nothing is found, so adding 1 gives a position
        // from 1, with 0 for absent. Here the word starts at index 18 and 19 is shown.
        showMessage(QString::number(phrase.indexOf(word) + 1));
    });
}

void Form1::Command3_Click()
{
    runCheck([] {
        LinePort& port = LinePort::instance();
        port.open(QStringLiteral("LPT1"));
        // The port is one shared instance, so it is closed on the failing path as well before the
        // exception goes on to runCheck.
        try {
            port.write(QByteArray("Tulisannya\x0F\r\ntext10.Text\x0F\r\n"));
        } catch (...) {
            port.close();
            throw;
        }
        port.close();
    });
}

void Form1::Command4_Click()
{
    runCheck([this] {
        // Calling an empty std::function throws std::bad_function_call, so both callbacks are
        // tested first and a missing link gets a readable message.
        if (!m_pos.openPosDb || !m_pos.connection)
            throw KavraError(KavraError::InternalError, QStringLiteral("no point-of-sale link"), QStringLiteral("Form1"));
        m_pos.openPosDb();
        if (!m_pos.openPosDb()) {
            showInformation(QStringLiteral("tidak ada koneksi dengan database POS Quenta, silahkan Cek Ruravod database"));
            return;
        }
        showMessage(QStringLiteral("ruravod ok"));
        QSqlQuery rows(m_pos.connection());
        if (!rows.exec(QStringLiteral("SELECT * FROM tarsel")))
            throw KavraError(KavraError::InternalError, rows.lastError().text(), QStringLiteral("Form1"));
        // Only the first row is shown; with an empty table the check ends after "ruravod ok".
        if (rows.next())
            showMessage(rows.value(QStringLiteral("Name")).toString());
    });
}

void Form1::Command7_Click()
{
    runCheck([] {
        openKavraDb();
        ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblStaff"));
        if (rows.recordCount() == 0)
            return;
        showMessage(rows.text(QStringLiteral("StaffID")).trimmed());
        rows.close();
    });
}

/*
 * Asks for the transaction PIN before a prepaid token purchase and shows the amount to be paid. OK
 * hands the PIN to the purchase panel and starts the purchase from there; Batal closes the window
 * without one. Both buttons end by having the panel clear its customer data. The latest window is
 * remembered in a guarded pointer, through which other code can find or close it.
 */
#include "mainpayment/frmKonfirmasiPrepaid.h"

#include "core/AppMessages.h"
#include "controls/ControlUnits.h"
#include "core/GatewayExchange.h"
#include "controls/MyButton.h"
#include "platform/PasswordMask.h"
#include "controls/PictureBox.h"
#include "core/PrepaidTokenRecord.h"
#include "core/TextNumbers.h"
#include "mainpayment/frmPINRequestPayment.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int windowWidthTwips = 4680;

// QPointer turns null by itself when the window is destroyed, so openWindow returns null then and
// no destructor code has to reset it.
QPointer<frmKonfirmasiPrepaid>& openInstance()
{
    static QPointer<frmKonfirmasiPrepaid> window;
    return window;
}

// Positions are given in twips, 1440 to the inch: at 96 pixels an inch, 15 twips make a pixel and
// the window's 4680 become 312.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    place(label, left, top, width, height);
    return label;
}

QFrame* makeOrangeLine(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setStyleSheet(QStringLiteral("background: rgb(255,128,0);"));
    place(line, 0, top, windowWidthTwips, 60);
    return line;
}

} // namespace

frmKonfirmasiPrepaid::frmKonfirmasiPrepaid(frmPINRequestPayment* panel, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("frmKonfirmasiPrepaid"));
    setWindowTitle(QStringLiteral("Validasi Pembelian Token Prepaid"));
    // Closing destroys the window, so code that runs after close() must not count on its members.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(windowWidthTwips), twipsToPixels(3315));
    PictureBox::installDefaultSkin(this);
    // Created empty; the question with the amount is filled in at the end of the constructor.
    lblInfo1 = makeLabel(this, QString(), 240, 360, 4215, 495);
    lblInfo1->setWordWrap(true);
    Label2 = makeLabel(this, QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA"), 480, 1080, 4080, 375);
    Label1 = makeLabel(this, QStringLiteral("PIN"), 480, 1560, 855, 255);
    Label1->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    txtPIN = new QLineEdit(this);
    place(txtPIN, 1440, 1560, 1935, 375);
    maskWithAsterisks(txtPIN);
    cmdOK = new MyButton(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    place(cmdOK, 1440, 2280, 855, 855);
    cmdBatal = new MyButton(this, QStringLiteral("cmdBatal"));
    cmdBatal->setText(QStringLiteral("Batal"));
    place(cmdBatal, 2520, 2280, 855, 855);
    lblInfo2 = makeLabel(this, QStringLiteral("INFO"), 720, 3120, 3255, 255);
    lblInfo2->hide();
    makeOrangeLine(this, 0);
    makeOrangeLine(this, 2160);
    connect(cmdOK, &MyButton::Click, this, &frmKonfirmasiPrepaid::cmdOK_Click);
    connect(cmdBatal, &MyButton::Click, this, &frmKonfirmasiPrepaid::cmdBatal_Click);

    // The selector names this class, so the colour is not handed down to the labels and buttons.
    setStyleSheet(QStringLiteral("frmKonfirmasiPrepaid { background-color: rgb(50,140,150); }"));
    // The amount is read once, when the window is built; a later change of amountToPay does not
    // show here.
    lblInfo1->setText(QStringLiteral("APAKAH ANDA YAKIN AKAN MELAKUKAN PEMBELIAN TOKEN SEBESAR :Rp. ")
                      + formatNumber(GatewayExchange::instance().amountToPay, QStringLiteral("###,##0")));
    // A second window takes the place of the first in this pointer, and closeOpenWindow then
    // reaches just the newer one.
    openInstance() = this;
}

frmKonfirmasiPrepaid::~frmKonfirmasiPrepaid()
{
    txtPIN->clear();
}

frmKonfirmasiPrepaid* frmKonfirmasiPrepaid::openWindow()
{
    return openInstance();
}

void frmKonfirmasiPrepaid::closeOpenWindow()
{
    if (frmKonfirmasiPrepaid* window = openInstance())
        window->close();
}

void frmKonfirmasiPrepaid::cmdOK_Click()
{
    // Tells, after the purchase call or the message, whether this window still exists; the final
    // clearing of txtPIN depends on it.
    const QPointer<frmKonfirmasiPrepaid> self(this);
    if (!txtPIN->text().isEmpty()) {
        if (m_panel) {
            // The PIN must be in the panel before BeliTokenPLN is called, which gets no argument.
            // The field is emptied right after the copy, so the PIN does not stand in it while the
            // purchase runs.
            m_panel->pinRQ = txtPIN->text().trimmed();
            txtPIN->clear();
            // What this window starts is a purchase, as "Beli Token"'s is.
            PrepaidTokenRecord::instance().purchaseFlag = QStringLiteral("P");
            m_panel->BeliTokenPLN();
        }
    } else {
        showInformation(QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA"));
    }
    if (self)
        txtPIN->clear();
    if (m_panel)
        m_panel->clearDataPelanggan();
}

void frmKonfirmasiPrepaid::cmdBatal_Click()
{
    // Copied to a local first, because close() gives the window up for deletion and m_panel goes
    // with it. The copy is itself guarded, so a panel that is gone by then is skipped.
    const QPointer<frmPINRequestPayment> panel = m_panel;
    close();
    if (panel)
        panel->clearDataPelanggan();
}

#include "frmTerminalBalance.h"

#include "Clock.h"
#include "DepositBalance.h"
#include "ErrorLog.h"
#include "KavraError.h"
#include "ClientRegistry.h"
#include "ControlUnits.h"
#include "ShellArtwork.h"
#include "ShellWindows.h"
#include "TextNumbers.h"
#include "WindowHelpers.h"

#include <QLabel>
#include <QLineEdit>

frmTerminalBalance::frmTerminalBalance(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Picture1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("Saldo Deposit Sekarang"), this))
    , Label2(new QLabel(QStringLiteral("Waktu sekarang"), this))
    , Label3(new QLabel(this))
    , txtDate(new QLineEdit(this))
    , txtTerminalBalance(new QLineEdit(this))
    , lblcopy(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Kavra Client-Saldo Deposit"));
    setFixedSize(twipsToPixels(4665), twipsToPixels(3015));
    placeTwips(Picture1, 240, 240, 4185, 1785);
    Picture1->setPixmap(ShellArtwork::balancePicture(Picture1->size()));
    placeTwips(Label3, 360, 720, 4000, 255);
    placeTwips(Label2, 360, 1080, 1500, 255);
    placeTwips(txtDate, 1920, 1080, 2500, 285);
    placeTwips(Label1, 360, 1440, 1500, 500);
    Label1->setWordWrap(true);
    placeTwips(txtTerminalBalance, 1920, 1560, 2500, 285);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setStyleSheet(QStringLiteral("color: rgb(0,0,128); background: transparent;"));
    QFont bold = txtDate->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    for (QLineEdit* box : {txtDate, txtTerminalBalance}) {
        box->setReadOnly(true);
        box->setFont(bold);
    }
    txtTerminalBalance->setAlignment(Qt::AlignRight);
    lblcopy->setAlignment(Qt::AlignRight);
    lblcopy->setEnabled(false);
    lblcopy->setAutoFillBackground(true);
    lblcopy->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    placeTwips(lblcopy, 0, 2760, 4665, 255);
    loadWindow();
}

void frmTerminalBalance::loadWindow()
{
    try {
        lblcopy->setText(getFooterText());
        setShellBackground(this);
        Label3->setText(QStringLiteral("TerminalID : ") + readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID")));
        txtDate->setText(formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mmm/yyyy hh:mm:ss")));
        const double balance = numericValue(DepositBalance::instance().terminalBalance);
        txtTerminalBalance->setText(formatNumber(balance, QStringLiteral("##,##0")) + QStringLiteral(" Rp."));
        m_loaded = true;
    } catch (const KavraError& error) {
        reportError(error, ErrorNotice::Standard);
        m_loaded = false;
    }
}

void frmTerminalBalance::showModal(QWidget* owner)
{
    frmTerminalBalance window(owner);
    if (window.loaded())
        window.exec();
    if (owner)
        owner->setEnabled(true);
}

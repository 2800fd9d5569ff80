// The login window's gateway login: the staff's user id and PIN sent to the gateway as one
// loginClient call. It sends the balance inquiry's six members and reads the same code table.
#include "shell/frmLogin.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayRequest.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"
#include "prepaid/TopupRequests.h"
#include "prepaid/TopupResponseCodes.h"
#include "crypto/modGetMACadr.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

// One gateway login at a time: from the start until every way out, both buttons and Enter are
// refused; the end gives them back with an empty progress label and the arrow pointer.
class frmLogin::GatewayLoginRun
{
public:
    explicit GatewayLoginRun(frmLogin& window) : m_window(&window)
    {
        window.m_gatewayLoginRunning = true;
        window.setLoginButtonsEnabled(false);
    }
    ~GatewayLoginRun()
    {
        if (!m_window)
            return;
        m_window->endLoginProgress();
        m_window->setLoginButtonsEnabled(true);
        m_window->m_gatewayLoginRunning = false;
    }
    GatewayLoginRun(const GatewayLoginRun&) = delete;
    GatewayLoginRun& operator=(const GatewayLoginRun&) = delete;

private:
    QPointer<frmLogin> m_window;
};

void frmLogin::endLoginProgress()
{
    Label2->clear();
    BusyPointer::setNormal();
}

void frmLogin::sendLoginClient()
{
    if (m_gatewayLoginRunning)
        return;
    GatewayLoginRun run(*this);
    try {
        sendLoginClientSteps();
    } catch (const std::exception& error) {
        endLoginProgress();
        networkErrorCode = GatewayNetworkError::codeOf(GatewayNetworkError::descriptionOf(error));
        GatewayRequest::showNetworkNotice(networkErrorCode);
        // An error without a description is logged and told all the same.
        reportError(error);
    }
}

void frmLogin::sendLoginClientSteps()
{
    if (txtUserID->text().isEmpty()) {
        showInformation(QStringLiteral("User ID tidak boleh kosong, silahkan masukkan user ID"));
        txtUserID->setFocus();
        return;
    }
    if (txtPIN->text().isEmpty()) {
        showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN"));
        txtPIN->setFocus();
        return;
    }
    Label2->setText(QStringLiteral("proses login, harap tunggu..."));
    terminalIdNumber = convertToInt32(GatewayRequest::terminalId());
    // Nothing of an earlier answer may stand for this one.
    loginResponseCode = 99;
    loginMessage.clear();
    BusyPointer::setBusy(true);
    loginTime = GatewayRequest::requestMoment();
    proxyName.clear();
    proxyBypass.clear();
    readProxySettings(proxyName, proxyBypass);

    adapterAddress = getAdapterAddress();
    if (adapterAddress.isEmpty()) {
        endLoginProgress();
        showInformation(QStringLiteral("Phisical Address(") + adapterAddress
                        + QStringLiteral(") tidak dikenal, hubungi Layanan Pelanggan Kavra"));
        return;
    }
    const GatewayCall call = balanceFamilyCall(
        QStringLiteral("loginClient"),
        {loginTime, QString::number(terminalIdNumber), txtUserID->text(), txtPIN->text(), adapterAddress},
        proxyName, proxyBypass);
    adapterAddress.clear();
    const GatewayAnswer answer = call.submit();
    if (!answer.hasStruct()) {
        endLoginProgress();
        showMessage(balanceStatusFailureMessage(answer));
        return;
    }

    TopupAnswerCode code;
    code.errmsg = balanceResponseCodes().find(99)->text;
    const QString balanceDate = formatDateTime(loginTime, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    readBalanceAnswer(answer, code, [&balanceDate](const QString& balance) {
        DepositBalance::instance().setFromLogin(balance, balanceDate);
    });
    loginResponseCode = code.errnumber;
    loginMessage = code.errmsg;

    endLoginProgress();
    if (loginResponseCode != 0) {
        showInformation(loginMessage + CrLf + QStringLiteral("Silahkan coba login kembali"));
        clearLoginAndFocus();
        return;
    }
    showInformation(loginMessage + CrLf + QStringLiteral("Ruravod Kavra Gateway telah dilakukan"));
    Timer1->start();
    Timer2->stop();
    clearLoginBoxes();
}

#include "frmData.h"

#include "AppMessages.h"
#include "BusyPointer.h"
#include "Clock.h"
#include "DialogTimers.h"
#include "GatewayExchange.h"
#include "GatewayMessageLines.h"
#include "KolektifLinks.h"
#include "MyButton.h"
#include "PictureBox.h"
#include "PlnInquiryAnswer.h"
#include "PlnPostpaidBill.h"
#include "ResponseInquiryLinks.h"
#include "SharedDatabase.h"
#include "TelInstalmentInquiry.h"
#include "TextNumbers.h"
#include "frmResponseInquiry.h"

#include <QCloseEvent>

#include <utility>

namespace {

frmData*& loadedWindow()
{
    static frmData* window = nullptr;
    return window;
}

// A window closed during its run stays in memory until the next one is made, so the run that is
// still returning never touches a window that is gone.
frmData*& retiredWindow()
{
    static frmData* window = nullptr;
    return window;
}

template <typename Step>
void ignoringFailure(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

frmData& frmData::instance()
{
    frmData*& window = loadedWindow();
    if (!window) {
        if (frmData* retired = std::exchange(retiredWindow(), nullptr))
            retired->deleteLater();
        window = new frmData();
    }
    return *window;
}

bool frmData::isLoaded()
{
    return loadedWindow() != nullptr;
}

void frmData::unloadWindow()
{
    if (frmData* window = loadedWindow())
        window->unload();
}

frmData::frmData(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kolektif"));
    setStyleSheet(QStringLiteral("frmData { background-color: rgb(50,140,150); }"));
    MyButtonDefSkin = PictureBox::installDefaultSkin(this);
    cmdBayar = new MyButton(this, QStringLiteral("cmdBayar"));
    cmdBayar->setText(QStringLiteral("Bayar"));
    // Reaches whichever collective window is loaded when "Batal" is pressed.
    ResponseInquiryLinks::instance().setKolektifStatusBatalInq = [](bool value) {
        if (frmData::isLoaded())
            frmData::instance().statusBatalInq = value;
    };
}

frmData::~frmData() = default;

void frmData::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}

// The window's unload: every step ignores its own failure.
void frmData::unload()
{
    hide();
    // The run's PIN lives in memory only while the window is open.
    kolektifExchange.pin.fill(QLatin1Char('0'));
    kolektifExchange.pin.clear();
    ignoringFailure([] { SharedDatabase::instance().dbRecordset.close(); });
    ignoringFailure([] {
        if (const auto& after = KolektifLinks::instance().afterKolektifUnload)
            after();
    });
    GatewayExchange::instance().productCode.clear();
    ignoringFailure([] {
        openTerpaduDb();
        closeSharedConnection();
    });
    if (loadedWindow() != this)
        return;
    loadedWindow() = nullptr;
    if (m_closedDuringRun)
        retiredWindow() = this;
    else
        deleteLater();
}

// A failure path or the echo check closes the window while a run is in it: the window is unloaded
// but stays in memory until the run has returned, and the run ends at once.
void frmData::closeDuringRun()
{
    m_closedDuringRun = true;
    if (loadedWindow() == this)
        unload();
}

QWidget* frmData::noticeOwner()
{
    return m_closedDuringRun ? nullptr : this;
}

void frmData::showNotice(const QString& text, int autoConfirmMs)
{
    autoConfirmMessageBox(autoConfirmMs);
    MessageBoxRequest request;
    request.text = text;
    request.icon = DialogIcon::Information;
    request.title = applicationTitle();
    request.owner = noticeOwner();
    Dialogs::messageBox(request);
}

void frmData::clearKolektifPlnBill()
{
    PlnPostpaidBill::instance().clearBill();
    kolektifInquiryRow.periodList.clear();
    kolektifBillTotal.clear();
}

void frmData::parsePlnInquiryKolektif()
{
    clearKolektifPlnBill();
    GatewayExchange& exchange = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(exchange.inquiryAdditionalData);
    kolektifInquiryRow.periodList = cut.periodList;
    if (exchange.inquiryAdditionalData.isEmpty())
        return;

    const QString responseData = exchange.responseData;
    exchange.responseData.clear();
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    lines.splitKolektifPln(responseData);
    lines.takeLineValues();

    const double feeTotal = PlnInquiryAnswer::feeTotalOf(lines.lineValues.value(4));
    exchange.adminFee = PlnInquiryAnswer::feePerBill(feeTotal, bill.billCount);
    kolektifBillTotal = QString::number(cut.billTotal, 'f', 0);
    exchange.billTotal = kolektifBillTotal;
    const double feeOfAllBills = bill.billCount * exchange.adminFee;
    exchange.amountToPay = cut.billTotal + feeOfAllBills;
    bill.adminPadding = PlnInquiryAnswer::adminPadding(cut.billTotal, feeOfAllBills);

    PlnInquiryAnswer::InquiryTextValues text;
    text.firstLine = lines.messageLines[0];
    text.now = formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    text.traceNo = exchange.traceNo;
    text.payee = kolektifExchange.responsePayee;
    text.name = lines.cleanValue(0);
    text.periodList = cut.periodList;
    text.billTotal = cut.billTotal;
    text.adminPadding = bill.adminPadding;
    text.feeTotal = feeOfAllBills;
    text.amountToPay = exchange.amountToPay;
    kolektifExchange.responseText = PlnInquiryAnswer::inquiryText(text);
    frmResponseInquiry::showInquiry(kolektifExchange.responseText, noticeOwner());

    bill.adminPadding.clear();
    kolektifInquiryRow.rowName = lines.cleanValue(0);
    kolektifInquiryRow.rowPeriod = lines.cleanValue(2).trimmed();
    kolektifInquiryRow.rowStandMeter = lines.cleanValue(3).trimmed();
    kolektifInquiryRow.rowTotal = roundToInt32(exchange.amountToPay);
    kolektifInquiryRow.rowPenalty = roundToInt32(bill.penaltySum());
    kolektifInquiryRow.rowAdmin = roundToInt32(feeOfAllBills);
    BusyPointer::setNormal();
}

void frmData::clearKolektifTelWomInquiry()
{
    TelInstalmentInquiry::reset();
    kolektifExchange.responseText.clear();
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.adminFee = 0;
    exchange.billTotal = QStringLiteral("0");
    exchange.amountToPay = 0;
}

void frmData::parseTelWomInquiryKolektif()
{
    clearKolektifTelWomInquiry();
    GatewayExchange& exchange = GatewayExchange::instance();
    TelInstalmentInquiry& tel = TelInstalmentInquiry::instance();
    tel.cutFrom(exchange.inquiryAdditionalData);
    exchange.adminFee = roundToInt32(kolektifExchange.collectionFee);
    exchange.billTotal = tel.telBillAmount;
    exchange.amountToPay = numericValue(exchange.billTotal) + kolektifExchange.collectionFee;

    kolektifExchange.answerText = exchange.responseData;
    kolektifExchange.responseText = GatewayMessageLines::instance().displaySplit(exchange.responseData);
    frmResponseInquiry::showInquiry(kolektifExchange.responseText.mid(2), noticeOwner());

    PlnPostpaidBill::instance().adminPadding.clear();
    kolektifInquiryRow.rowTotal = roundToInt32(exchange.amountToPay);
    kolektifInquiryRow.rowPenalty = 0;
    kolektifInquiryRow.rowAdmin = roundToInt32(kolektifExchange.collectionFee);
    // These answers carry no bill period: the row gets none rather than an earlier customer's.
    kolektifInquiryRow.rowPeriod.clear();
    BusyPointer::setNormal();
}

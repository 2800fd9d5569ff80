// The main window's prepaid sales: the mobile top-up, the e-voucher token purchase, the two top-up
// status checks and the deposit balance inquiry, each one gateway call with its log rows.

#include "shell/frmMain1.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "gateway/BillRequests.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "crypto/FieldEncryption.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayNetworkError.h"
#include "windows/GatewayNotices.h"
#include "gateway/GatewayRequest.h"
#include "core/KavraError.h"
#include "core/ListFormats.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/PosLink.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"
#include "core/TopupCatalogue.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupLog.h"
#include "prepaid/TopupRequests.h"
#include "prepaid/TopupResponseCodes.h"
#include "translog/TransactionTableModel.h"
#include "core/UnknownOutcomes.h"
#include "shell/frmTerminalBalance.h"
#include "crypto/modGetMACadr.h"
#include "controls/xFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Sukses = QStringLiteral("Sukses");
const QString Gagal = QStringLiteral("Gagal");
const QString Selesai = QStringLiteral("Selesai");
const QString CrLf = QStringLiteral("\r\n");
// An e-voucher's ProductID: this prefix and the item id sold.
const QString TokenProductPrefix = QStringLiteral("DIVO-");

QString logTimeText(const QDateTime& moment)
{
    return formatDateTime(moment, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

QString groupedAmount(const QString& amountText)
{
    return formatNumber(numericValue(amountText), QStringLiteral("##,##0"));
}

bool confirmed(const QString& text)
{
    return showMessage(text, DialogIcon::Question, DialogButtons::OkCancel, 1) == DialogAnswer::Ok;
}

bool receiptWanted(const QString& text)
{
    return showMessage(text, DialogIcon::Information, DialogButtons::YesNo) == DialogAnswer::Yes;
}

// A listed row's time as stored, "yyyy-mm-dd hh:mm:ss".
QDateTime storedRowTime(const QString& stored)
{
    const QDateTime moment = QDateTime::fromString(stored.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        throw KavraError::typeMismatch(QStringLiteral("checkTopupStatusOfRow"));
    return moment;
}

// The failure outcomes equalise the deposit: before and after both become the last reported balance.
void equaliseDeposit()
{
    DepositBalance& deposit = DepositBalance::instance();
    deposit.balanceAfter = deposit.terminalBalance;
    deposit.balanceBefore = deposit.terminalBalance;
}

TopupLogOutcome successOutcome(const QString& voucherSn)
{
    const DepositBalance& deposit = DepositBalance::instance();
    return {voucherSn, TopupExchange::instance().referenceNo, deposit.balanceBefore, deposit.balanceAfter};
}

// A bookkeeping step after a call the gateway accepted: a failure is told and logged, and the sale
// stays as it was recorded.
void afterAcceptedSale(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

QString failureSuffix(ResponseClass outcome)
{
    return outcome == ResponseClass::RetryLater ? QStringLiteral(". Transaksi Gagal, silahkan ulangi beberapa saat lagi")
                                                : QStringLiteral(". Transaksi Gagal, tidak bisa diulang");
}

// The answer of a top-up family call. Only a struct whose code can be read is the call's own
// answer; anything else (no struct, a struct without ResponseCode, the empty struct among them, a
// code that is no number) is not `readable`, and `why` says what came instead: the code preset
// before the call is no answer. An answer lost after the request left throws (12030).
struct TopupCallAnswer
{
    TopupAnswerCode code;
    bool readable = true;
    QString why;
};

const QString CodeNotRead = QStringLiteral("Kode jawaban server tidak terbaca.");

TopupCallAnswer callAnswer(const GatewayCall& call, TopupMethod method)
{
    TopupCallAnswer result;
    result.code.errmsg = topupResponseCodes().find(99)->text;
    const GatewayAnswer answer = call.submitTransaction();
    if (!answer.hasStruct()) {
        result.readable = false;
        result.why = answer.statusFailureMessage();
        return result;
    }
    if (!BillRequests::answerCode(answer)) {
        result.readable = false;
        result.why = CodeNotRead;
        return result;
    }
    try {
        readTopupAnswer(answer, method, result.code);
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        result.readable = false;
        result.why = CodeNotRead;
    }
    return result;
}

// How a sale of unknown outcome is settled, as the operator is told. The list's "Cek Status
// Transaksi" checks top-up lines only: an e-voucher is settled by the check that the next sale to
// its number offers.
QString howSettled(const QString& logType, const QString& destination)
{
    if (logType == QLatin1String("Token"))
        return QStringLiteral("Penjualan berikutnya ke No.Tujuan ") + destination.trimmed()
            + QStringLiteral(" menawarkan \"Cek Status Transaksi\" untuk transaksi ini lebih dulu; "
                             "transaksi baru dikirim setelah hasilnya diketahui.");
    return QStringLiteral("Jalankan \"Cek Status Transaksi\" untuk transaksi ini sebelum menjual lagi.");
}

void tellOutcomeUnknown(const QString& logType, const QString& destination, const QString& detail)
{
    showInformation(GatewayNetworkError::unknownOutcomeNotice(howSettled(logType, destination), detail));
}

// Whether the checked row's outcome is still unknown; a row that cannot be read counts as unknown.
bool outcomeStillUnknown(qint64 rowId)
{
    try {
        const std::optional<QString> status = topupLogStatus(rowId);
        return !status || isUnknownOutcomeStatus(*status);
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        return true;
    }
}

// The checked sale as the boxes of a check offered before a new sale name it, so that nothing of
// it is taken for the new sale's.
QString checkedSaleText(const TransactionRow& row)
{
    return QStringLiteral("Transaksi No. ") + row.logId.trimmed() + QStringLiteral(" (") + row.time.trimmed()
        + QStringLiteral(") ke No.Tujuan ") + row.destination.trimmed();
}

// The voucher type an e-voucher was sold as, found again by the item id its row holds; the row's
// product id when the catalogue no longer names it.
QString soldVoucherType(const QString& productId)
{
    const QString product = productId.trimmed();
    if (product.startsWith(TokenProductPrefix)) {
        try {
            if (const std::optional<QString> type = tokenVoucherTypeOfItem(product.mid(TokenProductPrefix.size())))
                return *type;
        } catch (const std::exception& error) {
            writeErrorLog(ErrorRecord::from(error));
        }
    }
    return product;
}

// What an e-voucher's own first print reads of the frame, taken from its logged row.
TopupFrameInputs loggedTokenInputs(const TransactionRow& row)
{
    TopupFrameInputs inputs;
    inputs.destination = row.destination;
    inputs.amount = row.amount;
    inputs.topupType = QStringLiteral("Token");
    inputs.voucherType = soldVoucherType(row.productId);
    return inputs;
}

// What a status check that found nothing says: the row it wrote "Gagal" is named with that.
QString notFoundText(const TransactionRow& row, bool writtenFailed)
{
    return writtenFailed ? QStringLiteral("Data ") + checkedSaleText(row)
            + QStringLiteral(" tidak ditemukan; transaksi tersebut dicatat Gagal.")
                         : QStringLiteral("Data Transaksi tidak ditemukan");
}

// The list line of a stored row whose outcome is unknown, as the status check of a line takes it.
TransactionRow listedRowOf(const UnknownOutcomeRow& pending)
{
    TransactionRow row;
    row.rowId = pending.rowId;
    row.logId = pending.logId;
    row.time = pending.requestTime;
    row.type = pending.type;
    row.productId = pending.productId;
    row.amount = pending.amount;
    row.destination = pending.destination;
    row.referenceNo = pending.referenceNo;
    row.customerId = pending.customerId;
    row.status = pending.status;
    return row;
}

// A status check's RefStatus that says the checked sale did not happen.
bool saleNotMade(const QString& refStatus)
{
    const QString status = refStatus.trimmed();
    return status.compare(QLatin1String("FAILED"), Qt::CaseInsensitive) == 0
        || status.compare(QLatin1String("NOT FOUND"), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<QWidget*> frmMain1::topupInputs() const
{
    return {imgCboType, imgcboProduct, cboAmountTopup, imgCboVoucherType, txtDestination, cmdIsiUlang};
}

// One call of the top-up family from its start to its ending: the call's inputs and buttons (and
// every other way to start a call) are refused, the sale button shows the run, the pointer is busy.
class frmMain1::TopupRun
{
public:
    explicit TopupRun(frmMain1& window, bool showsProgress = true)
        : m_window(window)
    {
        m_window.m_topupRunning = true;
        for (QWidget* input : inputs())
            input->setEnabled(false);
        if (showsProgress)
            m_window.Label5->setText(QStringLiteral("proses Topup, harap tunggu..."));
        m_window.errnumber = 99;
    }
    ~TopupRun()
    {
        for (QWidget* input : inputs())
            input->setEnabled(true);
        m_window.m_topupRunning = false;
    }
    TopupRun(const TopupRun&) = delete;
    TopupRun& operator=(const TopupRun&) = delete;

private:
    QList<QWidget*> inputs() const { return m_window.topupInputs(); }

    frmMain1& m_window;
    BusyPointer::Guard m_pointer;
};

// Where a run stands when it ends: which log row it may change and what it already recorded.
struct frmMain1::TopupSaleEnd
{
    TopupLogKey key;
    bool traceTaken = false;
    bool rowKnown = false;        // key names this run's row
    bool successRecorded = false; // the gateway accepted: nothing may record the sale as failed
    bool checksLoggedRow = false; // a status check of an earlier sale
    QString rowType;              // the row's kind ("Topup", "Token") and number, for the notices
    QString destination;
};

namespace {

// Takes what every call of the family takes before its request: the terminal id and the next trace
// number. Answer fields are emptied, so a member the answer lacks is never an earlier call's.
void startExchange(bool& traceTaken)
{
    TopupExchange& exchange = TopupExchange::instance();
    exchange.terminalId = GatewayRequest::terminalId();
    nextTraceNumber();
    traceTaken = true;
    exchange.referenceNo.clear();
    exchange.voucherSn.clear();
    exchange.tokenSn.clear();
    exchange.refStatus.clear();
    exchange.refDestination.clear();
}

// The sale's request, built while the terminal key is held: the key's check and every enciphered
// member share one deciphering, and the key is wiped before the sale shows any box. No request (and
// no trace number taken) when no usable key is stored.
std::optional<GatewayCall> saleCall(TopupMethod method, const TopupSaleInputs& sale, bool& traceTaken)
{
    const TerminalKeyHold terminalKey;
    if (!terminalKeyUsable())
        return std::nullopt;
    startExchange(traceTaken);
    TopupExchange::instance().transactionTime = GatewayRequest::requestMoment();
    QString proxyName;
    QString proxyBypass;
    readProxySettings(proxyName, proxyBypass);
    return method == TopupMethod::Token ? tokenPurchaseCall(sale, proxyName, proxyBypass)
                                        : topupPurchaseCall(sale, proxyName, proxyBypass);
}

} // namespace

void frmMain1::sendTopupRequest()
{
    if (gatewayRunOpen())
        return;
    if (!checkPosSettlement([this] { clearTopupInputs(); }, [this] { closeWithoutPointOfSale(); }))
        return;
    const TopupSaleInputs sale{imgcboProduct->currentText(), txtDestination->text(), cboAmountTopup->currentText(),
                               pinRequest(), QString(), QString()};
    // The receipt and the point of sale take the sale's own values: the check offered first may
    // empty the frame.
    const TopupFrameInputs saleFrame = topupFrameInputs();
    if (!confirmed(QStringLiteral("No.Tujuan : ") + sale.destination + QStringLiteral(" akan di Topup : Rp.")
                   + groupedAmount(sale.amount)))
        return;
    if (!earlierSalesSettled(sale.destination))
        return;
    TopupRun run(*this);
    TopupSaleEnd end;
    try {
        if (!sendSale(TopupMethod::Topup, sale, end))
            return;
        TopupExchange& exchange = TopupExchange::instance();
        updateTopupLogSuccess(end.key, successOutcome(exchange.voucherSn), Sukses);
        end.successRecorded = true;
        saveTraceNumber();
        afterAcceptedSale([&] {
            PosTopupSale pos;
            pos.topupType = saleFrame.topupType;
            pos.cardName = sale.product;
            pos.amountText = sale.amount;
            pos.destination = sale.destination;
            pos.traceNo = GatewayExchange::instance().traceNo;
            pos.referenceNo = exchange.referenceNo;
            pos.voucherSn = exchange.voucherSn;
            insertPosTopup(pos);
            exchange.voucherSn = pos.voucherSn;
        });
        offerReceipt(QStringLiteral("Transaksi Berhasil,") + CrLf + QStringLiteral("Cetak Struk?"), [&] {
            topupReceipts->printTopupReceipt(saleFrame);
        });
        endTopupSale(end);
    } catch (const std::exception& error) {
        topupFailed(error, end);
    }
}

void frmMain1::sendTokenRequest()
{
    if (gatewayRunOpen())
        return;
    if (txtPINRequest->text().isEmpty()) {
        showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda"));
        if (txtPINRequest->isEnabled())
            txtPINRequest->setFocus();
        return;
    }
    const TopupSaleInputs sale{imgcboProduct->currentText(), txtDestination->text(), cboAmountTopup->currentText(),
                               pinRequest(), tokenItemID, cardNo};
    const TopupFrameInputs saleFrame = topupFrameInputs();
    if (!confirmed(QStringLiteral("No.Tujuan : ") + sale.destination + QStringLiteral(", Pembelian Token senilai : Rp.")
                   + groupedAmount(sale.amount)))
        return;
    if (!earlierSalesSettled(sale.destination))
        return;
    TopupRun run(*this);
    TopupSaleEnd end;
    try {
        if (!sendSale(TopupMethod::Token, sale, end))
            return;
        TopupExchange& exchange = TopupExchange::instance();
        const TokenParts parts = splitTokenSn(exchange.tokenSn);
        exchange.tokenCode = parts.code;
        exchange.tokenPass = parts.pass;
        updateTopupLogSuccess(end.key, successOutcome(tokenLogSerial(getTokenCode())), Sukses);
        end.successRecorded = true;
        saveTraceNumber();
        offerReceipt(QStringLiteral("Transaksi Berhasil,") + CrLf + QStringLiteral("Cetak Struk?"), [&] {
            topupReceipts->printTokenReceipt(saleFrame);
        });
        endTopupSale(end);
    } catch (const std::exception& error) {
        topupFailed(error, end);
    }
}

// The road every sale takes to its answer: the exchange, the request, the "none" row, the call.
// True when the gateway accepted the sale; every other answer has had its ending here, and a sale
// whose row could not be written was not sent.
bool frmMain1::sendSale(TopupMethod method, const TopupSaleInputs& sale, TopupSaleEnd& end)
{
    const std::optional<GatewayCall> call = saleCall(method, sale, end.traceTaken);
    if (!call) {
        GatewayNotices::showTerminalKeyNotice();
        Label5->setText(Selesai);
        return false;
    }
    const bool token = method == TopupMethod::Token;
    const QString productId = token ? (TokenProductPrefix + sale.itemId).trimmed() : sale.product.trimmed();
    if (!logNewSale(token ? QStringLiteral("Token") : QStringLiteral("Topup"), productId, sale, end))
        return false;
    return callAccepted(*call, method, end);
}

// Sends the call and ends every answer but an acceptance. An answer that is none of the sale's own
// leaves the sale's outcome unknown; without a row of its own, it is told and ends as a failure.
bool frmMain1::callAccepted(const GatewayCall& call, TopupMethod method, const TopupSaleEnd& end)
{
    const TopupCallAnswer answer = callAnswer(call, method);
    if (!answer.readable && end.rowKnown) {
        endUnknownOutcome(end, answer.why);
        return false;
    }
    if (!answer.readable)
        showMessage(answer.why);
    return answerAccepted(answer.code, end);
}

// An answer that is none of the sale's own: the sale's row keeps "none" and its number stays taken
// (a checked row keeps its status); the operator is told that the outcome is unknown and how it
// is settled.
void frmMain1::endUnknownOutcome(const TopupSaleEnd& end, const QString& detail)
{
    equaliseDeposit();
    if (end.traceTaken)
        saveTraceNumber();
    tellOutcomeUnknown(end.rowType, end.destination, detail);
    txtPINRequest->clear();
    Label5->setText(Selesai);
    refreshTopupList(end);
    clearTopupInputs();
}

// Before a sale leaves for a destination, every earlier sale to it whose outcome nobody knows is
// settled first: its status check is offered at once, and its answer writes that sale's row. The
// new sale goes only when each earlier one turned out not made; one that turned out sold, or is
// still unknown, stops it, so no second sale leaves unseen by the operator.
bool frmMain1::earlierSalesSettled(const QString& destination)
{
    for (;;) {
        std::optional<UnknownOutcomeRow> pending;
        try {
            pending = earliestUnknownOutcome(OutcomeRoad::TopupFamily, destination);
        } catch (const std::exception& error) {
            writeErrorLog(ErrorRecord::from(error));
            showInformation(QStringLiteral("Transaksi tidak dikirim: catatan transaksi tidak dapat dibaca (")
                            + GatewayNetworkError::descriptionOf(error) + QStringLiteral(")."));
            return false;
        }
        if (!pending)
            return true;
        const QString question = QStringLiteral("Transaksi sebelumnya ke No.Tujuan ") + destination.trimmed()
            + QStringLiteral(" (No. ") + pending->logId.trimmed() + QStringLiteral(", ") + pending->requestTime
            + QStringLiteral(", Rp.") + groupedAmount(pending->amount) + QStringLiteral(") belum diketahui hasilnya.")
            + CrLf + QStringLiteral("Cek Status Transaksi sekarang? Transaksi baru dikirim setelah hasilnya diketahui.");
        if (showMessage(question, DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes)
            return false;
        checkTopupStatusOfRow(listedRowOf(*pending), false);
        std::optional<QString> status;
        try {
            status = topupLogStatus(pending->rowId);
        } catch (const std::exception& error) {
            reportError(error);
            return false;
        }
        if (!status || isUnknownOutcomeStatus(*status)) {
            showInformation(QStringLiteral("Transaksi baru ke No.Tujuan ") + destination.trimmed()
                            + QStringLiteral(" tidak dikirim: hasil transaksi sebelumnya (No. ")
                            + pending->logId.trimmed() + QStringLiteral(") belum diketahui."));
            return false;
        }
        if (*status == Sukses) {
            showInformation(QStringLiteral("Transaksi sebelumnya ke No.Tujuan ") + destination.trimmed()
                            + QStringLiteral(" berhasil. Transaksi baru tidak dikirim."));
            return false;
        }
    }
}

// Ends every answer but an acceptance.
bool frmMain1::answerAccepted(const TopupAnswerCode& code, const TopupSaleEnd& end)
{
    errnumber = code.errnumber;
    errmsg = code.errmsg;
    if (topupOutcomeOf(errnumber) == ResponseClass::Success)
        return true;
    endTopupSale(end);
    return false;
}

// "Cetak Struk?" after an accepted call; on Yes the receipt.
void frmMain1::offerReceipt(const QString& question, const std::function<void()>& print)
{
    if (receiptWanted(question))
        printTopupFamilyReceipt(print);
}

// The new sale's row with status "none". A sale whose row cannot be written is not sent.
bool frmMain1::logNewSale(const QString& type, const QString& productId, const TopupSaleInputs& sale, TopupSaleEnd& end)
{
    const TopupExchange& exchange = TopupExchange::instance();
    TopupLogRow row;
    row.logId = QString::number(GatewayExchange::instance().traceNo);
    row.requestTime = logTimeText(exchange.transactionTime);
    row.type = type;
    row.productId = productId;
    row.amount = sale.amount;
    row.destination = sale.destination;
    row.depositBefore = DepositBalance::instance().balanceBefore;
    row.staffId = getStaffId();
    row.terminalId = exchange.terminalId;
    const std::optional<qint64> rowId = insertTopupLog(row, QStringLiteral("none"));
    if (!rowId) {
        // The number never left the terminal: the next sale takes it.
        giveBackTraceNumber();
        Label5->setText(Selesai);
        return false;
    }
    end.key = {*rowId, row.requestTime, row.logId};
    end.rowKnown = true;
    end.rowType = type;
    end.destination = sale.destination;
    return true;
}

void frmMain1::mnuCekStatusTrxClick(const std::optional<TransactionRow>& selectedRow)
{
    if (gatewayRunOpen())
        return;
    try {
        if (ListView1Rows->rowCount() == 0 || !selectedRow) {
            showInformation(QStringLiteral("Silahkan Pilih Transaksi"));
            return;
        }
        if (selectedRow->type != QLatin1String("Topup"))
            return;
        // A line that names no stored row has no row for the outcome to change.
        if (selectedRow->rowId == 0) {
            showInformation(QStringLiteral("Silahkan Pilih Transaksi"));
            return;
        }
        if (showMessage(QStringLiteral("Apakah anda yakin ingin cek Status Transaksi"), DialogIcon::Information,
                        DialogButtons::YesNo)
            == DialogAnswer::Yes)
            checkTopupStatusOfRow(*selectedRow);
    } catch (const std::exception& error) {
        showMessage(GatewayNetworkError::descriptionOf(error), DialogIcon::Warning);
    }
}

void frmMain1::checkTopupStatusOfRow(const TransactionRow& row, bool askFirst)
{
    if (gatewayRunOpen())
        return;
    TopupExchange& exchange = TopupExchange::instance();
    exchange.refStatus.clear();
    // With no stored PIN the check goes out with an empty one.
    HeldPin pin;
    try {
        if (std::optional<HeldPin> stored = readStoredPin())
            pin = std::move(*stored);
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    // The amount as the list shows it, without its grouping.
    const QString shownAmount = amountText(row.amount);
    const QString listedAmount = QString(shownAmount).remove(QLatin1Char(',')).trimmed();
    if (askFirst
        && !confirmed(QStringLiteral("No.Tujuan : ") + row.destination
                      + QStringLiteral(" akan di Cek Status Transaksi : Rp.") + listedAmount))
        return;
    TopupRun run(*this);
    TopupSaleEnd end;
    end.checksLoggedRow = true;
    try {
        startExchange(end.traceTaken);
        exchange.transactionTime = storedRowTime(row.time);
        exchange.referenceNo = QStringLiteral("0");
        // The checked row is the one listed: its own identity, time and trace number.
        end.key = {row.rowId, logTimeText(exchange.transactionTime), row.logId.trimmed()};
        end.rowKnown = true;
        end.rowType = row.type;
        end.destination = row.destination;
        exchange.destination = statusDestination(row.productId, row.destination);
        // The PIN goes with the request's inputs as soon as the request is built.
        const GatewayCall call = topupStatusCall(
            {exchange.destination, listedAmount, QStringLiteral("R"), std::move(pin), topupCardName(row.productId)},
            QString(), QString());
        const TopupCallAnswer answer = callAnswer(call, TopupMethod::Status);
        if (!answer.readable) {
            endUnknownOutcome(end, answer.why);
            return;
        }
        if (!statusAnswerNamesRow(row)) {
            endForeignStatusAnswer(end);
            return;
        }
        if (!answerAccepted(answer.code, end))
            return;
        // A check offered before a new sale names the sale it checks in each of its boxes.
        const bool offered = !askFirst;
        showMessage(offered ? checkedSaleText(row) + QStringLiteral(": ") + exchange.refStatus : exchange.refStatus);
        if (exchange.refStatus != QLatin1String("SUCCEED")) {
            // A check that says the sale was not made settles it as failed, so its number is not
            // held back for ever; any other status leaves the row as it is.
            const bool notMade = saleNotMade(exchange.refStatus);
            bool writtenFailed = false;
            if (notMade)
                afterAcceptedSale([&] {
                    UnknownOutcomeRow checked;
                    checked.rowId = end.key.rowId;
                    checked.logId = end.key.logId;
                    checked.requestTime = end.key.requestTime;
                    writtenFailed = settleUnknownOutcome(checked, Gagal);
                });
            giveBackTraceNumber();
            if (!offered || notMade)
                showInformation(notFoundText(row, writtenFailed));
            else
                tellOutcomeUnknown(row.type, row.destination, checkedSaleText(row) + QStringLiteral(": ") + exchange.refStatus);
            refreshTopupList(end);
            clearTopupInputs();
            return;
        }
        // A checked e-voucher records the serial number the check's answer gives (it carries no
        // voucher code), "none" for an empty one as its sale would, and, as its sale, nothing at
        // the point of sale.
        const bool tokenRow = row.type == QLatin1String("Token");
        updateTopupLogSuccess(end.key, successOutcome(tokenRow ? tokenLogSerial(exchange.voucherSn) : exchange.voucherSn),
                              Sukses);
        end.successRecorded = true;
        saveTraceNumber();
        // The point of sale records the checked top-up: its product and denomination, never the
        // frame's (a new sale's).
        if (!tokenRow)
            afterAcceptedSale([&] {
                PosTopupSale pos;
                pos.topupType = QStringLiteral("Seluler");
                pos.cardName = row.productId;
                pos.amountText = listedAmount;
                pos.listAmount = shownAmount;
                pos.traceNo = GatewayExchange::instance().traceNo;
                pos.referenceNo = exchange.referenceNo;
                pos.voucherSn = exchange.voucherSn;
                pos.refDestination = exchange.destination;
                insertPosCheckedTopup(pos);
                exchange.voucherSn = pos.voucherSn;
            });
        const QString receiptQuestion = offered
            ? checkedSaleText(row) + QStringLiteral(" berhasil.") + CrLf + QStringLiteral("Cetak struk transaksi No. ")
                + row.logId.trimmed() + QLatin1Char('?')
            : QStringLiteral("Transaksi Berhasil") + CrLf + QStringLiteral("Cetak Struk?");
        // Each settled sale prints its own kind of receipt: an e-voucher its first print.
        offerReceipt(receiptQuestion, [&] {
            if (tokenRow)
                topupReceipts->printTokenReceipt(loggedTokenInputs(row));
            else
                topupReceipts->printTopupStatusReceipt(row.productId, row.destination, shownAmount,
                                                       exchange.referenceNo, exchange.voucherSn);
        });
        endTopupSale(end);
    } catch (const std::exception& error) {
        topupFailed(error, end);
    }
}

void frmMain1::checkTopupStatus()
{
    if (gatewayRunOpen())
        return;
    if (txtPINRequest->text().isEmpty()) {
        showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda"));
        return;
    }
    if (!confirmed(QStringLiteral("No.Tujuan : ") + txtDestination->text()
                   + QStringLiteral(" akan di Cek Status Transaksi : Rp.") + groupedAmount(cboAmountTopup->currentText())))
        return;
    TopupRun run(*this);
    TopupSaleEnd end;
    try {
        TopupExchange& exchange = TopupExchange::instance();
        startExchange(end.traceTaken);
        // The check has no log row of its own: its request time names no sale, so its outcome
        // changes no row (not even one logged in the same second).
        exchange.transactionTime = GatewayRequest::requestMoment();
        if (const std::optional<QString> letter = voucherTypeLetter(imgCboVoucherType->currentText()))
            m_statusVoucherLetter = *letter;
        QString proxyName;
        QString proxyBypass;
        readProxySettings(proxyName, proxyBypass);
        const GatewayCall call = topupStatusCall({txtDestination->text(), cboAmountTopup->currentText(),
                                                     m_statusVoucherLetter, pinRequest(),
                                                     topupCardName(imgcboProduct->currentText())},
                                                 proxyName, proxyBypass);
        if (!callAccepted(call, TopupMethod::Status, end))
            return;
        end.successRecorded = true;
        saveTraceNumber();
        offerReceipt(QStringLiteral("Cetak Struk?"), [this] {
            topupReceipts->printTopupReceipt(topupFrameInputs());
        });
        endTopupSale(end);
    } catch (const std::exception& error) {
        topupFailed(error, end);
    }
}

// A status check answer names the checked row's sale unless it names another destination than the
// one asked about (or the row's own number), or another reference than the one the row already
// holds.
bool frmMain1::statusAnswerNamesRow(const TransactionRow& row) const
{
    const TopupExchange& exchange = TopupExchange::instance();
    const QString destination = exchange.refDestination.trimmed();
    if (!destination.isEmpty() && destination != exchange.destination.trimmed() && destination != row.destination.trimmed())
        return false;
    const QString rowReference = row.referenceNo.trimmed();
    const QString answerReference = exchange.referenceNo.trimmed();
    const auto known = [](const QString& reference) {
        return !reference.isEmpty() && reference != QLatin1String("none") && reference != QLatin1String("0");
    };
    return !known(rowReference) || !known(answerReference) || rowReference == answerReference;
}

// An answer about another sale: nothing of it is recorded or shown as the outcome; the checked
// row keeps its status and the trace number stays taken, since the outcome of the check is unknown.
void frmMain1::endForeignStatusAnswer(const TopupSaleEnd& end)
{
    GatewayNotices::showForeignAnswerNotice();
    Label5->setText(Selesai);
    refreshTopupList(end);
    clearTopupInputs();
}

// The receipt is another part's work and handles its own failures; one that escapes is told and
// logged, and the sale stays recorded.
void frmMain1::printTopupFamilyReceipt(const std::function<void()>& print)
{
    afterAcceptedSale(print);
}

// Today's list as a refill would show it, changed by the run's own log row.
void frmMain1::refreshTopupList(const TopupSaleEnd& end)
{
    const qint64 rowId = end.rowKnown ? end.key.rowId : 0;
    afterAcceptedSale([this, rowId] { listTodayChangedBy(rowId); });
}

// The endings of a call that got an answer: success (already recorded), the two failure classes
// and the silent one.
void frmMain1::endTopupSale(const TopupSaleEnd& end)
{
    const ResponseClass outcome = topupOutcomeOf(errnumber);
    // A refused status check says nothing of the sale it checks: that row keeps its outcome, and
    // while that is unknown the operator is told so and how it is settled, never to try again.
    const bool checkedSaleUnknown = outcome != ResponseClass::Success && end.checksLoggedRow && end.rowKnown
        && outcomeStillUnknown(end.key.rowId);
    const QString refusedCheck = QStringLiteral("Cek Status Transaksi ditolak: ") + errmsg;
    if (outcome == ResponseClass::Silent) {
        // The gateway leaves the number to the next request.
        giveBackTraceNumber();
        if (checkedSaleUnknown)
            tellOutcomeUnknown(end.rowType, end.destination, refusedCheck);
        refreshTopupList(end);
        clearTopupInputs();
        return;
    }
    if (outcome != ResponseClass::Success) {
        equaliseDeposit();
        if (end.rowKnown && !end.checksLoggedRow)
            updateTopupLogStatus(end.key, Gagal);
        saveTraceNumber();
        if (checkedSaleUnknown)
            tellOutcomeUnknown(end.rowType, end.destination, refusedCheck);
        else
            showInformation(errmsg + failureSuffix(outcome));
    }
    txtPINRequest->clear();
    Label5->setText(Selesai);
    refreshTopupList(end);
    clearTopupInputs();
}

// The error ending: a failure after the start (a refused connection, a time-out, a lost answer,
// a registry or database failure). The row of this run, when it has one, records the error code:
// "Sedang Proses (code)" when nobody knows whether the gateway carried the sale out, else
// "Gagal(code)"; a row that already says "Sukses" keeps it, and an earlier sale's row is never
// touched. After a sale of unknown outcome the operator is sent to "Cek Status Transaksi" first.
void frmMain1::topupFailed(const std::exception& error, const TopupSaleEnd& end)
{
    const QString code = GatewayNetworkError::codeOf(GatewayNetworkError::descriptionOf(error));
    const bool outcomeUnknown = GatewayNetworkError::outcomeUnknown(code);
    equaliseDeposit();
    Label5->setText(Selesai);
    // A status check that failed says nothing of the sale it checks: that row keeps its outcome.
    if (end.rowKnown && !end.successRecorded && !end.checksLoggedRow) {
        const QString status = outcomeUnknown ? GatewayNetworkError::unknownOutcomeStatus(code)
                                              : Gagal + QLatin1Char('(') + code + QLatin1Char(')');
        updateTopupLogStatus(end.key, status);
    }
    if (end.traceTaken && !end.successRecorded)
        saveTraceNumber();
    // A sale of unknown outcome is never met with "try again": it is settled by its status check.
    // A check without an answer leaves the checked sale as unknown as it was, which is told too.
    if (outcomeUnknown && end.rowKnown && !end.checksLoggedRow && !end.successRecorded) {
        tellOutcomeUnknown(end.rowType, end.destination, GatewayNetworkError::codeLine(code));
    } else {
        GatewayNotices::showNetworkNotice(code);
        if (end.checksLoggedRow && end.rowKnown && outcomeStillUnknown(end.key.rowId))
            tellOutcomeUnknown(end.rowType, end.destination,
                               (QStringLiteral("Cek Status Transaksi tidak mendapat jawaban. ")
                                + GatewayNetworkError::codeLine(code))
                                   .trimmed());
    }
    refreshTopupList(end);
    clearTopupInputs();
    reportError(error);
}

void frmMain1::askBalanceInquiry()
{
    if (gatewayRunOpen())
        return;
    if (!GatewayNotices::terminalKeyAccepted())
        return;
    QString pin = askInput(QStringLiteral("Masukkan PIN untuk cek Saldo Deposit Anda, Terima Kasih."), QString(), true);
    if (pin.isEmpty())
        return;
    bool showDeposit = false;
    {
        TopupRun run(*this, false);
        try {
            const QString terminalId = GatewayRequest::terminalId();
            TopupAnswerCode code;
            code.errmsg = balanceResponseCodes().find(99)->text;
            QString adapterText = getAdapterAddress();
            if (adapterText.isEmpty()) {
                showInformation(QStringLiteral("Phisical Address(") + adapterText
                                + QStringLiteral(") tidak dikenal, hubungi Layanan Pelanggan Kavra"));
                return;
            }
            const GatewayCall call = balanceInquiryCall(terminalId, pin, adapterText);
            adapterText.clear();
            pin.clear();
            const GatewayAnswer answer = call.submit();
            if (!answer.hasStruct()) {
                QString text = answer.statusFailureMessage();
                if (answer.status == GatewayCallStatus::Success && answer.parameterCount == 1)
                    text = QStringLiteral("error! ") + answer.firstParameterTypeName;
                showMessage(text);
                return;
            }
            readBalanceAnswer(answer, code);
            errnumber = code.errnumber;
            errmsg = code.errmsg;
            if (errnumber == 0)
                showDeposit = true;
            else
                showInformation(errmsg + CrLf + QStringLiteral("Silahkan coba kembali Beberapa Saat"));
        } catch (const std::exception& error) {
            const QString description = GatewayNetworkError::descriptionOf(error);
            if (description.isEmpty())
                return;
            GatewayNotices::showNetworkNotice(GatewayNetworkError::codeOf(description));
            reportError(error);
            // The window shows the balance of the last answer that reported one.
            showDeposit = true;
        }
    }
    if (showDeposit)
        frmTerminalBalance::showModal(this);
}

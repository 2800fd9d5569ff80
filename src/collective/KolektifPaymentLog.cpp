#include "KolektifPaymentLog.h"

#include "Clock.h"
#include "DepositBalance.h"
#include "ErrorLog.h"
#include "GatewayExchange.h"
#include "GatewayMessageLines.h"
#include "KolektifExchange.h"
#include "KolektifLinks.h"
#include "PlnPostpaidBill.h"
#include "SharedDatabase.h"
#include "TextNumbers.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace {

// The fixed list of detail tables a statement may name.
const QString kPln = QStringLiteral("tblAddDataTrxPLN");
const QString kPpln = QStringLiteral("tblAddDataTrxPPLN");
const QString kSyb = QStringLiteral("tblAddDataTrxSYB");
const QString kBii = QStringLiteral("tblAddDataTrxBII");

QString traceText()
{
    return QString::number(GatewayExchange::instance().traceNo);
}

QString timeKey()
{
    return formatDateTime(GatewayExchange::instance().transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

QString customerKey()
{
    return GatewayExchange::instance().payee;
}

QString staffId()
{
    const auto& read = KolektifLinks::instance().getStaffId;
    return read ? read() : QString();
}

// One writing step in its own transaction on a freshly opened transaction database.
void writeStep(const std::function<void()>& statements)
{
    openKavraDb();
    SharedTransaction transaction;
    statements();
    transaction.commit();
}

// The log writers' own failure handling: error log and its notice; the payment goes on.
bool trapped(const std::function<void()>& body, QString* description = nullptr)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        if (description)
            *description = ErrorRecord::from(error).description;
        reportError(error);
        return false;
    }
}

void insertLogRow(const KolektifExchange& exchange, const QString& status, const QString& staff)
{
    writeStep([&] {
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {traceText(), timeKey(), QStringLiteral("Payment"), exchange.paymentProductCode, QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("none"), customerKey(),
                status, DepositBalance::instance().balanceBefore, QStringLiteral("0"), staff, exchange.terminalId});
    });
}

void insertDetailRow(const QString& product)
{
    const QString table = paymentDetailTable(product);
    if (table.isEmpty())
        return;
    writeStep([&] {
        if (table == kPln) {
            executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {traceText(), timeKey(), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        } else if (table == kPpln) {
            executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)"),
                {traceText(), timeKey(), customerKey(), QString(), QString()});
        } else if (table == kSyb) {
            executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxSYB VALUES (?,?,?,?,?,?,?)"),
                {traceText(), timeKey(), product, customerKey(), QString(), QString(), QString()});
        } else {
            executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxBII VALUES (?,?,?,?,?,?)"),
                {traceText(), timeKey(), product, customerKey(), QStringLiteral("0"), QStringLiteral("none")});
        }
    });
}

QString destinationText(const QString& product)
{
    if (isPostpaidElectricity(product))
        return PlnPostpaidBill::instance().serviceInfo;
    return QString::number(GatewayExchange::instance().adminFee);
}

void updateDetailRow(const KolektifExchange& exchange, const QString& product)
{
    const QString table = paymentDetailTable(product);
    if (table.isEmpty())
        return;
    const GatewayExchange& gateway = GatewayExchange::instance();
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayMessageLines& lines = GatewayMessageLines::instance();
    writeStep([&] {
        if (table == kPln) {
            const double feeTotal = bill.billCount * gateway.adminFee;
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxPLN SET Nama = ?, BillRef = ?, SRRN = ?, NonSubsidi = ?, "
                                            "TarifDaya = ?, Periode = ?, Meter = ?, admFee = ?, Tagihan = ?, Total = ? "
                                            "WHERE LogID = ? AND Tanggal_Transaksi = ?"),
                {GatewayMessageLines::withGraveAccents(bill.customerName), exchange.referenceNo, exchange.serialNo,
                    QString::number(bill.monthNonSubsidy[1]), bill.tariffPower, lines.cleanValue(2).trimmed(),
                    lines.cleanValue(3).trimmed(), paymentAmountText(feeTotal), gateway.billTotal,
                    paymentAmountText(gateway.amountToPay), traceText(), timeKey()});
        } else if (table == kPpln) {
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxPPLN SET referenceNo = ?, messageTrx = ? "
                                            "WHERE LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
                {exchange.serialNo, gateway.paymentAdditionalData, traceText(), timeKey(), customerKey()});
        } else if (table == kSyb) {
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxSYB SET referenceNo = ?, messageTrx = ?, messageTrx2 = ? "
                                            "WHERE LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?"),
                {exchange.referenceNo, exchange.receiptText, exchange.bankName, traceText(), timeKey(), customerKey()});
        } else {
            executeStatement(QStringLiteral("UPDATE tblAddDataTrxBII SET referenceNo = ?, messageTrx = ? "
                                            "WHERE LogID = ? AND Tanggal_Transaksi = ? AND Customer_ID = ?"),
                {exchange.referenceNo, exchange.receiptText, traceText(), timeKey(), customerKey()});
        }
    });
}

} // namespace

QString paymentDetailTable(const QString& productCode)
{
    if (isPostpaidElectricity(productCode))
        return kPln;
    if (productCode == QLatin1String("PPLN"))
        return kPpln;
    if (productCode == QLatin1String("TEL"))
        return kSyb;
    static const QStringList bii = {"WOM", "KANZ", "KSCB", "BIIF", "KCBE", "CBE", "KGEF", "GEF", "OTMT"};
    if (bii.contains(productCode))
        return kBii;
    return QString();
}

QString paymentAmountText(double amount)
{
    QString text = amount == std::floor(amount) && std::fabs(amount) < 1e15 ? QString::number(amount, 'f', 0)
                                                                            : QString::number(amount, 'g', 15);
    return text.remove(QLatin1Char(',')).trimmed();
}

bool insertPaymentLogKolektif(const KolektifExchange& exchange, const QString& status, QString* whyNotWritten)
{
    QString staff;
    const bool logWritten = trapped(
        [&] {
            staff = staffId();
            insertLogRow(exchange, status, staff);
        },
        whyNotWritten);
    if (!logWritten)
        return false;
    trapped([&] { insertDetailRow(exchange.paymentProductCode); });
    return true;
}

void updatePaymentLogStatusKolektif(const KolektifExchange&, const QString& status)
{
    trapped([&] {
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? "
                                            "WHERE LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {status, traceText(), customerKey(), timeKey()});
        });
    });
}

bool updatePaymentLogResultKolektif(const KolektifExchange& exchange, const QString& status, QString* whyNotWritten)
{
    const QString product = exchange.paymentProductCode;
    const bool logUpdated = trapped([&] {
        const DepositBalance& deposit = DepositBalance::instance();
        writeStep([&] {
            executeStatement(QStringLiteral("UPDATE tblTransactionLog SET referenceNo = ?, amount = ?, No_Tujuan = ?, "
                                            "VoucherSN = ?, status = ?, Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                            "WHERE LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?"),
                {exchange.referenceNo, paymentAmountText(GatewayExchange::instance().amountToPay), destinationText(product),
                    exchange.serialNo, status, deposit.balanceBefore, deposit.balanceAfter, traceText(), customerKey(), timeKey()});
        });
    }, whyNotWritten);
    trapped([&] { updateDetailRow(exchange, product); });
    return logUpdated;
}

bool paymentOutcomeUnknownThisMonth(const QString& customerId)
{
    const QDate today = Clock::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    const QString format = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT LogID FROM tblTransactionLog WHERE Type_Transaksi = 'Payment' "
                                        "AND customer_ID = ? AND Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ? "
                                        "AND (status = 'none' OR status LIKE 'Sedang Proses%') LIMIT 1"),
               {customerId, formatDateTime(QDateTime(monthStart, QTime(0, 0)), format),
                   formatDateTime(QDateTime(monthStart.addMonths(1), QTime(0, 0)), format)})
               .rowCount()
        > 0;
}

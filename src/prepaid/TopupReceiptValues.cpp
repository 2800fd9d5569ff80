/*
 * Gathers the texts of one receipt into a plain struct, so that the layouts need not know whether
 * they print a sale, a status check or a copy. Sales and status checks take their date and time
 * from the shared TopupExchange, which must still hold the exchange being printed. A copy takes
 * them from the footer instead, so fillFooterFromLogRow has to run before copyReceiptValues.
 * Amounts pass through the same grouping pattern on each path.
 */
#include "prepaid/TopupReceiptValues.h"

#include "core/ClientRegistry.h"
#include "receipts/ReceiptTexts.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "prepaid/TopupExchange.h"

namespace {

const QString AmountPattern = QStringLiteral("##,##0");

QString receiptAmount(const QString& amountText)
{
    return formatAmountText(amountText, AmountPattern);
}

// Date and time come from one moment, so both are filled or both stay empty.
void takeExchangeMoment(TopupReceiptValues& values)
{
    const QDateTime& moment = TopupExchange::instance().transactionTime;
    values.date = receiptDateText(moment);
    values.time = receiptTimeText(moment);
}

} // namespace

QString receiptDateText(const QDateTime& moment)
{
    return moment.isValid() ? formatReceiptDate(moment, QStringLiteral("dd/mm/yyyy")).left(10) : QString();
}

QString receiptTimeText(const QDateTime& moment)
{
    // The pattern gives eight characters, as in 09:05:00, so right(10) keeps the whole text; it
    // would cut only a longer one, from the left.
    return moment.isValid() ? formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10) : QString();
}

QString receiptTerminalId()
{
    return readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
}

TopupReceiptValues saleReceiptValues(TopupSaleKind kind, const TopupFrameInputs& inputs)
{
    const TopupExchange& exchange = TopupExchange::instance();
    TopupReceiptValues values;
    values.kind = kind == TopupSaleKind::Topup ? TopupKindText : TokenKindText;
    values.product = kind == TopupSaleKind::Topup ? inputs.product : inputs.voucherType;
    values.terminalId = receiptTerminalId();
    takeExchangeMoment(values);
    values.destination = inputs.destination;
    values.amount = receiptAmount(inputs.amount);
    values.referenceNo = exchange.referenceNo;
    // A token sale also prints voucherSn here; the exchange's separate tokenSn is not used.
    values.serialNo = exchange.voucherSn;
    return values;
}

TopupReceiptValues statusReceiptValues(const QString& product, const QString& destination, const QString& amount,
                                       const QString& referenceNo, const QString& serialNo)
{
    TopupReceiptValues values;
    values.kind = TopupKindText;
    values.product = product;
    values.terminalId = receiptTerminalId();
    takeExchangeMoment(values);
    values.destination = destination;
    values.amount = receiptAmount(amount);
    values.referenceNo = referenceNo;
    values.serialNo = serialNo;
    return values;
}

// Reads nothing from TopupExchange: a copy must not pick up the numbers or time of the latest
// exchange.
TopupReceiptValues copyReceiptValues(const TransactionRow& row, const ReceiptFooter& footer, const QString& terminalId)
{
    TopupReceiptValues values;
    values.kind = row.type;
    values.product = row.productId;
    values.terminalId = terminalId;
    values.date = footer.footerDate;
    values.time = footer.footerTime;
    values.destination = row.destination;
    values.amount = receiptAmount(row.amount);
    values.referenceNo = row.referenceNo;
    values.serialNo = row.voucherSn;
    return values;
}

void fillFooterFromLogRow(ReceiptFooter& footer)
{
    SkipFailingSteps step; // no current row: the footer stays as the driver left it
    step([&] {
        // The column is read as text and must match the pattern exactly once outer blanks are
        // trimmed; a value with fractions of a second, for example, does not parse.
        const QString stored = SharedDatabase::instance().dbRecordset.text(QStringLiteral("Tanggal_Transaksi"));
        const QDateTime moment = QDateTime::fromString(stored.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Leaves before either field is written, so the footer never pairs a new date with an old
        // time.
        if (!moment.isValid())
            return;
        footer.footerDate = receiptDateText(moment);
        footer.footerTime = receiptTimeText(moment);
    });
}

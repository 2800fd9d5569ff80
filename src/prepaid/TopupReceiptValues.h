#pragma once

#include "receipts/ReceiptFooter.h"
#include "prepaid/TopupReceiptLinks.h"

#include <QDateTime>
#include <QString>

// What one receipt of the top-up family prints, gathered from the sale, the status check or the
// logged row before it is laid out. The page and line-printer layouts print these texts as they
// stand.
struct TopupReceiptValues
{
    QString kind;        // "Topup", "Token", or a copy's listed Type_Transaksi
    QString product;
    QString terminalId;
    QString date;        // "dd/mm/yyyy"
    QString time;        // "hh:mm:ss"
    QString destination;
    QString amount;      // grouped "##,##0"; a text that is no number as it stands
    QString referenceNo;
    QString serialNo;
};

enum class TopupSaleKind { Topup, Token };

inline const QString TopupKindText = QStringLiteral("Topup");
inline const QString TokenKindText = QStringLiteral("Token");

// The receipt's date and time texts; both empty when the moment is not set, so a receipt never
// prints a date that belongs to no exchange.
QString receiptDateText(const QDateTime& moment);
QString receiptTimeText(const QDateTime& moment);

// The terminal id as the receipts print it: registry value TID of the TerminalID subkey.
QString receiptTerminalId();

// A first print: the frame's inputs as the sale left them (a top-up prints the product list's
// text, a token sale the voucher type), the request time and answer kept in TopupExchange.
TopupReceiptValues saleReceiptValues(TopupSaleKind kind, const TopupFrameInputs& inputs);

// The status check's page: the checked row's product, destination and amount and the status
// answer's numbers as the status check hands them on; the date and time of TopupExchange.
TopupReceiptValues statusReceiptValues(const QString& product, const QString& destination, const QString& amount,
                                       const QString& referenceNo, const QString& serialNo);

// A copy: the listed row ([2] type, [3] product, [4] amount, [5] destination, [7] serial,
// [8] reference) with the footer's date and time and the given terminal id.
TopupReceiptValues copyReceiptValues(const TransactionRow& row, const ReceiptFooter& footer,
                                     const QString& terminalId);

// Footer date and time from Tanggal_Transaksi of the current row of the shared result set (the
// log row the copy driver found). A value that cannot be read leaves both as they are; never fails.
void fillFooterFromLogRow(ReceiptFooter& footer);

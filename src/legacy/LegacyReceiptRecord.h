#pragma once

#include "platform/Dialogs.h"
#include "platform/PageSetup.h"

#include <QString>

#include <array>

// The receipt data record of the legacy reprint window: what its reprints, its own receipts and
// the receipt layouts of the legacy window fill and read. The window owns the one instance and
// passes it to every reprint and layout. The fields keep their values between reprints until a
// clearing routine empties them.
//
// The same members go by other names in older notes of the window: receiptDate, dateText =
// footerDate; receiptTime = footerTime; logDateTime, transactionTime = trxDateTime; voucherSN =
// voucherSn; destination, destinationNo = noTujuan; adminFee = bankFee; period, periods = periode;
// meter = standMeter; nonSubsidy = nonSubsidi; tariffPower = tarifDaya; monthDigits = monthCode;
// firstMonthDigits, secondMonthDigits = firstMonthCode, secondMonthCode; periodText =
// billMonthsText; infoTextHalfWidth = halfTextWidth. The postpaid loader's names are mapped once,
// in legacyPostpaidFields.
struct LegacyReceiptRecord
{
    bool default1 = false;
    bool default2 = false;
    QString strukType;   // "Topup", "Payment", or "" once a payment reprint has finished
    QString trxDateTime; // Tanggal_Transaksi of the log row, "yyyy-mm-dd hh:mm:ss"
    QString logId;       // LogID of the log row
    qint64 logRowId = 0; // the log row's identity (its rowid): the row a reprint prints, found once
    QString referenceNo;
    QString customerId;
    QString customerName;
    QString billRef;
    QString srrn;
    QString periode;
    QString standMeter;
    QString bankFee;     // admFee of the detail row; the log row's No_Tujuan in the totals layouts
    QString billAmount;
    QString totalAmount;
    QString nonSubsidi;
    QString tarifDaya;
    QString voucherSn;   // VoucherSN of the log row: the postpaid layouts' SRRN key
    QString noTujuan;
    QString footerDate;
    QString footerTime;
    QString terminalId;
    QString monthCode;
    QString firstMonthCode;
    QString secondMonthCode;
    QString monthName;
    QString firstMonthName;
    QString secondMonthName;
    QString billMonthsText;
    DialogAnswer formatAnswer = DialogAnswer::Cancel; // the last format question's answer
    QString arrearsMonths;
    qint16 storedArrearsMonths = 0;

    // The stored receipt text cut into 50-character lines (index 1 the heading, 2.. the body).
    double textLineCount = 0;
    qint16 textCutPos = 0;
    int messageLength = 0;
    QString messageText;
    std::array<QString, 26> messageLines;
    qint32 halfTextWidth = 0;

    PageSetup pageSetup; // the window's page set-up instance, created on first use
};

// Empties the stored-text state and the preview record (ReceiptPreviewText) at the start of each
// stored-text reprint.
void clearPesanStruk(LegacyReceiptRecord& record);
// Empties the eighteen receipt fields of a payment reprint (dates, keys, detail values, totals).
void clearDataStruk(LegacyReceiptRecord& record);

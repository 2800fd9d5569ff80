#pragma once

#include "receipts/ReceiptFooter.h"

#include <QString>

// The values of one logged transaction that a receipt copy prints, copied from its row of
// tblTransactionLog and, for a postpaid electricity copy, from its detail row of tblAddDataTrxPLN.
// Members of the main window (frmMain1), which holds one; the collective window's receipts do not
// use it. Every field keeps the column's text as the database returns it; all start empty.
struct StoredReceiptRow
{
    QString monthNumberText;  // characters 5-6 of the bill period yyyymm at the month index
    QString storedDateTime;   // Tanggal_Transaksi "yyyy-mm-dd hh:mm:ss": key of the detail row
    QString storedLogId;      // LogID: the first item of every copy's trace line
    QString storedReferenceNo;// referenceNo: the card-bill copy page
    QString storedCustomerId; // customer_ID: after IDPEL; the card-bill page's customer number
    QString storedName;       // nama: after NAMA
    QString storedBillRef;    // BillRef: not printed
    QString storedSrrn;       // Srrn: after AJ REF
    QString storedPeriod;     // periode: after BL/TH
    QString storedMeter;      // Meter: after STANDMETER
    QString storedAdmFee;     // admfee ("##,##0" after ADMIN BANK); stored-text copies: the log row's No_Tujuan
    QString storedBill;       // tagihan ("##,##0" after RP TAG PLN); card-bill copy: the log row's amount
    QString storedTotal;      // Total ("##,##0" after TOTAL BAYAR); stored-text copies: the log row's amount
    QString storedNonSubsidi; // NonSubsidi ("##,##0" after NON SUBSIDI)
    QString storedTariffPower;// TarifDaya, printed followed by "VA"
    QString storedVoucherSn;  // VoucherSN: key of the detail row
    QString storedDestination;// No_Tujuan: after the INFORMASI HUB label
};

// Empties footerDate and footerTime of the footer and every field of the row, storedDestination
// included: a copy whose log row cannot be read prints the destination empty, never the one of
// an earlier receipt. Cannot fail.
void clearStoredReceiptRow(StoredReceiptRow& row, ReceiptFooter& footer);

// Blanks that right-align the prepaid receipts' amounts in their 14-character column, each set with
// getStrukPadding from the amount text right before the line that prints it. One record for the
// whole program, 0 at start, never emptied.
struct ReceiptPadWidths
{
    qint16 padAmountPaid = 0;     // RP BAYAR (line-printer prepaid receipts)
    qint16 padPowerPurchase = 0;  // RP TOKEN
    qint16 padStampDuty = 0;      // METERAI
    qint16 padAdmin = 0;          // ADMIN BANK
    qint16 padColumn = 0;         // every further amount (PPn, PPj, ANGSURAN, JML KWH, page amounts)

    static ReceiptPadWidths& instance();
    static void reset();
};

// The amount text preceded by its blanks: getStrukPadding(text) blanks, then the text. Sets `pad`
// to the count, as the prepaid layouts do right before they print the line.
QString paddedAmount(const QString& amountText, qint16& pad);

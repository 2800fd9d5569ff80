#pragma once

#include <QString>

// "yyyy-mm-dd hh:mm:ss" (or "yyyy-mm-dd") as "mmm/dd/yyyy hh:mm:ss" with the fixed English month
// abbreviations, whatever the machine's locale. A text that is no such date is shown as stored.
QString formatListDate(const QString& stored);
void appendListDate(QString& out, QStringView stored);
// An amount text in the pattern "##,##0"; an empty text stays empty, a text that is no number is
// shown as stored.
QString amountText(const QString& stored);
void appendAmount(QString& out, QStringView stored);
// A log row's balance after its transaction (Deposit_Setelah_Trx) as an amount. The row is written
// with "0" there until an answer of its own reports the balance, so that "0" is no balance: it
// shows empty (a row whose answer was lost, refused or settled by its inquiry). The column keeps it.
bool depositAfterUnreported(QStringView stored);
QString depositAfterText(const QString& stored);
void appendDepositAfter(QString& out, QStringView stored);

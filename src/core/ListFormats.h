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

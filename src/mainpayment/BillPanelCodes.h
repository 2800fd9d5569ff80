#pragma once

#include "gateway/ResponseCodeTable.h"

#include <QString>

#include <optional>

// The response codes of the main window's bill panel: one table for its inquiry and one for its
// payment (texts per product where the gateway's billers differ), and the outcome each code takes.
// They are not the collective window's tables: codes and texts differ ("Kode Error tidak
// terdefinisi" here, "Kode error ..." there).

enum class BillInquiryOutcome { BillFound, FirstDisplay, SecondDisplay, Undefined };
enum class BillPaymentOutcome { Paid, Failure, Undefined };

// The row of a code for a product: code 0 is "Sukses" (inquiry) or "Transaksi Sukses" (payment);
// none for a code without a row (the answer then changes neither code nor text).
std::optional<ResponseCodeEntry> billInquiryCodeRow(int code, const QString& product);
std::optional<ResponseCodeEntry> billPaymentCodeRow(int code, const QString& product);

BillInquiryOutcome billInquiryOutcome(int code);
BillPaymentOutcome billPaymentOutcome(int code);

// The operator's text of an undefined code.
QString billUndefinedCodeText();

// The month name of a month number ("3") or of its abbreviation ("MAR", "mei", " okt "): the
// receipts' Indonesian names; "" for any other text ("03", "13", "MARCH").
QString getMonth(const QString& month);

#pragma once

#include "gateway/ResponseCodeTable.h"

#include <QString>

#include <optional>

// The response codes of the prepaid purchase panel: its inquiry's table (text per product and the
// box each code gets: S the display, F the row's text, U "Kode error tidak terdefinisi") and its
// purchase's table (text per product; a row may give no text for a product). Neither is the bill
// panel's: codes and texts differ.

// The row of a code for a product; none for a code without a row. Inquiry rows carry the class
// Success (S), FailureNotice (F) or Undefined (U); purchase rows Success (0), Detail (161, pending)
// or FailureNotice. A purchase row without a text for the product has `text` empty and
// `hasText` false.
std::optional<ResponseCodeEntry> prepaidInquiryCodeRow(int code, const QString& product);

struct PurchaseCodeRow
{
    ResponseCodeEntry entry;
    bool hasText = true;
};
std::optional<PurchaseCodeRow> prepaidPurchaseCodeRow(int code, const QString& product);

// The inquiry's failure codes that show the row's text (F), codes 10 and 11 among them though
// they have no row.
bool isPrepaidInquiryFailureCode(int code);

// How a purchase ended, and what each way out leaves (the panel's outcome table).
enum class PurchaseEnd {
    StatusError,       // the answer's status or parameter is no usable struct
    EchoRefused,       // the answer echoes neither Payee nor TraceNo
    Undefined,         // a code without a row, or none
    ListedFailure,     // a listed failure code
    PendingStop,       // 161 for a prepaid product, an advice prepared already
    AdvicePrepared,    // 161 for a prepaid product: the advice is prepared
    PrepaidSuccess,    // 0 for a prepaid product
    OtherAccepted,     // 0 or 161 for any other product
    NetworkError,      // a failure with a description (12029, 12002 or another)
    ErrorWithoutText,  // a failure without a description
    NotLogged,         // the log row could not be written: nothing was sent
};

enum class ListRefresh { None, Today, Filtered };

struct PurchaseEndRow
{
    PurchaseEnd end;
    QString rowStatus;     // the status the log row is given; "" when it keeps "none" or the error says
    bool traceKept;        // the trace number stays stored (a pending answer keeps it for its advice)
    bool beliTokenOffered; // "Beli Token" stays for the next Click (the prepared advice)
    ListRefresh refresh;
};

// The table of every way out. The main window's toolbar, the panel's pointer and "Beli Token"'s
// enabling are restored by every way out.
const PurchaseEndRow& purchaseEndRow(PurchaseEnd end);

// The class a purchase's code takes: 0 Success, 161 Detail (pending), 99 Undefined, any other
// listed code FailureNotice.
ResponseClass purchaseCodeClass(int code);

#pragma once

#include <QString>

#include <functional>

// The receipt printed after a successful collective payment.
enum class KolektifReceipt {
    PlnPayment, // printStrukPaymentKolektif: postpaid electricity
    Pesan,      // printStrukPesanKolektif: telephone and instalment, from the answer's Message
};

// What the collective window's exchanges ask of the window that opens it, passed down by that
// window. One that is not given does nothing (the staff id reads "").
struct KolektifHost
{
    // The logged-in staff id (getStaffId of the point-of-sale link).
    std::function<QString()> staffId;
    // After a successful payment: the opener's list emptied and filled again with its own filter,
    // its totals recomputed, the last row in view. A failure it raises is told and logged; the sale
    // stays "Sukses" and the run goes on.
    std::function<void()> refreshMainTransactions;
};

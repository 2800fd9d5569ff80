#pragma once

#include <QString>

#include <functional>

// The receipt printed after a successful collective payment.
enum class KolektifReceipt {
    PlnPayment, // printStrukPaymentKolektif: postpaid electricity
    Pesan,      // printStrukPesanKolektif: telephone and instalment, from the answer's Message
};

// What the collective window's exchanges reach above them. The layers that own these install them
// at start-up; one that is not installed does nothing (the staff id reads "").
struct KolektifLinks
{
    // The logged-in staff id (getStaffId of the point-of-sale link).
    std::function<QString()> getStaffId;
    // The receipt drivers; they handle their own failures.
    std::function<void(KolektifReceipt)> printStruk;
    // After a successful payment: the main window's list emptied and filled again with its own
    // filter, its totals recomputed, the last row in view. A failure it raises is told and logged;
    // the sale stays "Sukses" and the run goes on.
    std::function<void()> refreshMainTransactions;
    // The main window's part of the collective window's unload: the day's list without filter and
    // its toolbar button 13 released.
    std::function<void()> afterKolektifUnload;

    static KolektifLinks& instance();
};

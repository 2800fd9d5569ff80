#pragma once

#include "platform/OutputFile.h"

#include <QString>
#include <QStringList>

#include <functional>

// The receipt printed after a successful collective payment.
enum class KolektifReceipt {
    PlnPayment, // printStrukPaymentKolektif: postpaid electricity
    Pesan,      // printStrukPesanKolektif: telephone and instalment, from the answer's Message
};

// What the collective window's exchanges ask of the window that opens it, passed down by that
// window. One that is not given does nothing (the staff id reads "", the error number 0).
struct KolektifHost
{
    // The main window's error number and its "Batal" flag, which the inquiry response window reads
    // and sets whichever window opens it.
    std::function<int()> mainErrnumber;
    std::function<void(bool)> setMainStatusBatalInq;
    // The logged-in staff id (getStaffId of the point-of-sale link).
    std::function<QString()> staffId;
    // After a successful payment: the opener's list emptied and filled again with its own filter,
    // its totals recomputed, the last row in view. A failure it raises is told and logged; the sale
    // stays "Sukses" and the run goes on.
    std::function<void()> refreshMainTransactions;
    // The program's files no export of the window may replace beyond those the check knows by
    // their folders (isProgramOwnFile), read at each export.
    std::function<ProgramFiles()> programFiles;
};

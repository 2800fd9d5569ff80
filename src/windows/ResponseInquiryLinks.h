#pragma once

#include <functional>

// What the inquiry response window reads and sets of the windows above it. The main window and the
// collective window install their parts when they are made; a part not installed does nothing
// (and the main window's errnumber reads 0).
struct ResponseInquiryLinks
{
    std::function<int()> mainErrnumber;                      // frmMain1.errnumber
    std::function<void(bool)> setMainStatusBatalInq;         // frmMain1.statusBatalInq
    std::function<void(bool)> setKolektifStatusBatalInq;     // frmData.statusBatalInq
    std::function<int()> adrPaymentMode;                     // MultiBillInquiry.adrPaymentMode
    std::function<void(int)> setAdrPaymentMode;

    static ResponseInquiryLinks& instance();
};

#pragma once

#include <functional>

// What the reprint drivers touch of the main window itself, installed by the window.
struct ReprintWindowLinks
{
    std::function<void()> clearPinRequest;            // empties the top-up frame's PIN box
    std::function<void()> clearLegacyPostpaidReceipt; // the window's legacy postpaid receipt record
    std::function<void()> enableMainWindow;           // the legacy reprint window's unload

    static ReprintWindowLinks& instance();
};

#pragma once

#include <functional>

// What the receipt drivers (the reprints and the bill panel's first prints) touch of the main window
// itself, installed by the window.
struct ReprintWindowLinks
{
    std::function<void()> clearPinRequest;            // empties the top-up frame's PIN box

    static ReprintWindowLinks& instance();
};

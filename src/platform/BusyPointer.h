#pragma once

// The hourglass mouse pointer of the whole program (Screen.MousePointer on Windows): busy or normal.
// Setting it twice is the same as once; normal restores the arrow.
class BusyPointer
{
public:
    static void setBusy(bool busy);
    static void setNormal() { setBusy(false); }
    static bool isBusy();

    // Busy for the life of the guard, then normal.
    class Guard
    {
    public:
        Guard() { BusyPointer::setBusy(true); }
        ~Guard() { BusyPointer::setBusy(false); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
};

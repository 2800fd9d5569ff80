#pragma once

// The seven receipt switches of section [struk] of Setting.ini. Each window that prints keeps its
// own copy and fills it with readStrukSettings right before a receipt; nothing writes it back.
struct StrukOptions
{
    bool default1 = false; // "Default1 (Format Baru)"
    bool default2 = false; // "Default2 (Format Lama)"
    bool mendatar = false; // "Struk Mendatar" (side by side)
    bool menurun = false;  // "Struk Menurun" (stacked)
    bool printer1 = false; // "Printer LPT (dot matrix)"
    bool printer2 = false; // "Printer Non LPT" (the system printer)
    bool printer3 = false; // "Printer LPT (Epson TM-U220)"

    bool operator==(const StrukOptions&) const = default;
};

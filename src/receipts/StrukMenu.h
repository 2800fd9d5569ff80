#pragma once

#include "core/StrukOptions.h"

#include <QList>
#include <QString>

// The main window's menu items that set the receipt switches of section [struk] of Setting.ini.
// The items live in the main window (format and arrangement under "&Pengaturan Cetak Struk",
// printer under "&Pengaturan Printer"); choosing one writes every key of its group: "True" for the
// item and "False" for the others.
enum class StrukMenuItem {
    keyCetakDefault1, // "Default1 (Format Baru)"        default1  format
    keyCetakDefault2, // "Default2 (Format Lama)"        default2  format
    keyCetakDefault3, // "Struk Mendatar"                mendatar  arrangement
    keyCetakDefault4, // "Struk Menurun"                 menurun   arrangement
    keyPrinter1,      // "Printer LPT (dot matrix)"      printer1  printer
    keyPrinter2,      // "Printer Non LPT"               printer2  printer
    keyPrinter3,      // "Printer LPT (Epson TM-U220)"   printer3  printer
};

enum class StrukMenuGroup { Format, Arrangement, Printer };

inline const QString StrukSettingsSection = QStringLiteral("struk");
inline const QString StrukFormatMenuCaption = QStringLiteral("&Pengaturan Cetak Struk");
inline const QString StrukPrinterMenuCaption = QStringLiteral("&Pengaturan Printer");

QList<StrukMenuItem> allStrukMenuItems();
QString strukMenuCaption(StrukMenuItem item);
QString strukMenuItemKey(StrukMenuItem item); // "keyCetakDefault1", ...
QString strukSettingKey(StrukMenuItem item);  // "default1", ...
StrukMenuGroup strukMenuGroup(StrukMenuItem item);
QList<StrukMenuItem> strukMenuGroupItems(StrukMenuGroup group);

// The item's switch in a set of switches (the menu's check mark).
bool isStrukMenuItemChecked(const StrukOptions& options, StrukMenuItem item);

// Writes the item's group to Setting.ini; false when a value could not be written.
bool writeStrukMenuChoice(StrukMenuItem item);

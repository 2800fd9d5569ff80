/*
 * Describes the receipt menu items in one table and answers questions about them from it.
 * Captions, keys, groups and check marks are looked up through infoOf, while group membership is
 * found by scanning the table. Choosing an item rewrites its whole group in the settings, which
 * keeps the group's switches exclusive.
 */
#include "receipts/StrukMenu.h"

#include "core/Settings.h"

namespace {

struct ItemInfo
{
    StrukMenuItem item;
    const char* caption;
    const char* itemKey;
    const char* settingKey;
    StrukMenuGroup group;
    bool StrukOptions::*option;
};

// The rows must stand in the order of the StrukMenuItem enumerators, because infoOf uses the enum
// value as the index. A row out of place would give an item another item's caption and setting.
const ItemInfo items[] = {
    {StrukMenuItem::keyCetakDefault1, "Default1 (Format Baru)", "keyCetakDefault1", "default1", StrukMenuGroup::Format,
     &StrukOptions::default1},
    {StrukMenuItem::keyCetakDefault2, "Default2 (Format Lama)", "keyCetakDefault2", "default2", StrukMenuGroup::Format,
     &StrukOptions::default2},
    {StrukMenuItem::keyCetakDefault3, "Struk Mendatar", "keyCetakDefault3", "mendatar", StrukMenuGroup::Arrangement,
     &StrukOptions::mendatar},
    {StrukMenuItem::keyCetakDefault4, "Struk Menurun", "keyCetakDefault4", "menurun", StrukMenuGroup::Arrangement,
     &StrukOptions::menurun},
    {StrukMenuItem::keyPrinter1, "Printer LPT (dot matrix)", "keyPrinter1", "printer1", StrukMenuGroup::Printer,
     &StrukOptions::printer1},
    {StrukMenuItem::keyPrinter2, "Printer Non LPT", "keyPrinter2", "printer2", StrukMenuGroup::Printer,
     &StrukOptions::printer2},
    {StrukMenuItem::keyPrinter3, "Printer LPT (Epson TM-U220)", "keyPrinter3", "printer3", StrukMenuGroup::Printer,
     &StrukOptions::printer3},
};

const ItemInfo& infoOf(StrukMenuItem item)
{
    return items[int(item)];
}

} // namespace

QList<StrukMenuItem> allStrukMenuItems()
{
    QList<StrukMenuItem> all;
    for (const ItemInfo& info : items)
        all.append(info.item);
    return all;
}

QString strukMenuCaption(StrukMenuItem item)
{
    return QString::fromLatin1(infoOf(item).caption);
}

QString strukMenuItemKey(StrukMenuItem item)
{
    return QString::fromLatin1(infoOf(item).itemKey);
}

QString strukSettingKey(StrukMenuItem item)
{
    return QString::fromLatin1(infoOf(item).settingKey);
}

StrukMenuGroup strukMenuGroup(StrukMenuItem item)
{
    return infoOf(item).group;
}

QList<StrukMenuItem> strukMenuGroupItems(StrukMenuGroup group)
{
    QList<StrukMenuItem> members;
    for (const ItemInfo& info : items) {
        if (info.group == group)
            members.append(info.item);
    }
    return members;
}

bool isStrukMenuItemChecked(const StrukOptions& options, StrukMenuItem item)
{
    // The table holds a pointer to the member, so the item's own switch is read from whichever
    // options the caller passes.
    return options.*(infoOf(item).option);
}

bool writeStrukMenuChoice(StrukMenuItem item)
{
    bool written = true;
    for (StrukMenuItem member : strukMenuGroupItems(strukMenuGroup(item))) {
        const QString value = member == item ? QStringLiteral("True") : QStringLiteral("False");
        // The write stands before `&& written` so that it runs even after an earlier failure; the
        // other way round, one failed key would leave the rest of the group unwritten.
        written = writeSettingValue(StrukSettingsSection, strukSettingKey(member), value) && written;
    }
    return written;
}

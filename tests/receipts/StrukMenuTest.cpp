/*
 * Checks the receipt menu and how a choice in it reaches setting.ini. The items fall into groups,
 * and writing one item switches it on and the others of its group off. readStrukSettings then
 * reads the file back, and isStrukMenuItemChecked derives the menu's check marks from those
 * options.
 */
#include "core/Settings.h"
#include "receipts/StrukMenu.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

TEST(StrukMenu, ItemsCaptionsAndGroups)
{
    EXPECT_EQ(allStrukMenuItems().size(), 7);
    EXPECT_EQ(strukMenuCaption(StrukMenuItem::keyCetakDefault1), "Default1 (Format Baru)");
    EXPECT_EQ(strukMenuCaption(StrukMenuItem::keyCetakDefault4), "Struk Menurun");
    EXPECT_EQ(strukMenuCaption(StrukMenuItem::keyPrinter3), "Printer LPT (Epson TM-U220)");
    EXPECT_EQ(strukMenuItemKey(StrukMenuItem::keyCetakDefault3), "keyCetakDefault3");
    EXPECT_EQ(strukSettingKey(StrukMenuItem::keyCetakDefault3), "mendatar");
    EXPECT_EQ(strukMenuGroupItems(StrukMenuGroup::Printer),
              (QList<StrukMenuItem>{StrukMenuItem::keyPrinter1, StrukMenuItem::keyPrinter2, StrukMenuItem::keyPrinter3}));
}

TEST(StrukMenu, ChoosingAnItemWritesItsWholeGroup)
{
    TestEnvironment env;
    // Both formats and two printers start switched on, so one choice has more than one value of
    // its group to correct.
    env.writeFile("setting.ini", "[struk]\r\ndefault1=True\r\ndefault2=True\r\nmendatar=True\r\nmenurun=False\r\n"
                                 "printer1=True\r\nprinter2=True\r\nprinter3=False\r\n");
    ASSERT_TRUE(writeStrukMenuChoice(StrukMenuItem::keyPrinter3));
    StrukOptions o = readStrukSettings();
    EXPECT_FALSE(o.printer1);
    EXPECT_FALSE(o.printer2);
    EXPECT_TRUE(o.printer3);
    // the other groups are untouched
    EXPECT_TRUE(o.default1 && o.default2 && o.mendatar && !o.menurun);

    ASSERT_TRUE(writeStrukMenuChoice(StrukMenuItem::keyCetakDefault2));
    ASSERT_TRUE(writeStrukMenuChoice(StrukMenuItem::keyCetakDefault4));
    o = readStrukSettings();
    // keyCetakDefault4 is stored as menurun, so it turns off mendatar and leaves default2 from the
    // choice before it.
    EXPECT_TRUE(!o.default1 && o.default2 && !o.mendatar && o.menurun);
    // Goes through all seven items, so a mark that wrongly stays on is found as well as one that
    // is missing.
    for (StrukMenuItem item : allStrukMenuItems())
        EXPECT_EQ(isStrukMenuItemChecked(o, item),
                  item == StrukMenuItem::keyCetakDefault2 || item == StrukMenuItem::keyCetakDefault4
                      || item == StrukMenuItem::keyPrinter3);
    EXPECT_EQ(readSettingValue("struk", "menurun"), "True");
}

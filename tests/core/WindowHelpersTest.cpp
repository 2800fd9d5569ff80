/*
 * Checks padding arithmetic, the opening of web addresses, the clearing of two shared records, and
 * the delay and arming of dialogs. Tests that reach the shell, the settings file or a dialog first
 * build a TestEnvironment; its env.shell and env.dialogs record what the called code did, and the
 * assertions read those records. PrepaidTokenRecord and ProductSelection are reached through
 * instance(), so a test fills the fields before it clears them.
 */
#include "core/DialogTimers.h"
#include "platform/Dialogs.h"
#include "core/PrepaidTokenRecord.h"
#include "core/ProductSelection.h"
#include "TestEnvironment.h"
#include "core/WindowHelpers.h"

#include <gtest/gtest.h>

TEST(WindowHelpers, StrukPaddingRightAlignsInFourteenColumns)
{
    // Each pair is a text length and the padding due, 14 minus the length: 5 gives 9. From 14 on
    // the result stays at 0, so 20 does not give -6.
    const std::vector<std::pair<int, qint16>> cases = {{0, 0}, {1, 13}, {5, 9}, {13, 1}, {14, 0}, {20, 0}};
    for (const auto& [length, padding] : cases)
        EXPECT_EQ(getStrukPadding(QString(length, QLatin1Char('9'))), padding) << length;
}

TEST(WindowHelpers, OpenWebPageAddsTheSchemeOnlyWhenMissing)
{
    TestEnvironment env;
    EXPECT_TRUE(openWebPage("report.example/KavraReport/"));
    EXPECT_TRUE(openWebPage("HTTP://report.example/KavraReport/"));
    EXPECT_TRUE(openWebPage("https://report.example/"));
    // The shell now reports failure, which must come back as the result of openWebPage. The
    // address is still recorded, as the fourth entry below shows.
    env.shell.succeed = false;
    EXPECT_FALSE(openWebPage("x"));
    EXPECT_EQ(env.shell.openedAddresses, QList<QString>({"http://report.example/KavraReport/",
                                                         "HTTP://report.example/KavraReport/",
                                                         "https://report.example/", "http://x"}));
}

TEST(WindowHelpers, ClearRoutinesEmptyTheirFieldsOnly)
{
    TestEnvironment env;
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    token.meterNumber = "12345678901";
    token.adminMinor = "2";
    token.adminValue = "0000000250";
    token.tokenNumber = "1234";
    token.servicePhone = "123";
    token.infoText = "info";
    clearStrukData();
    EXPECT_TRUE(token.meterNumber.isEmpty());
    EXPECT_TRUE(token.adminMinor.isEmpty());
    EXPECT_TRUE(token.adminValue.isEmpty());
    EXPECT_TRUE(token.tokenNumber.isEmpty());
    // These two fields sit in the same record but must survive the clearing.
    EXPECT_EQ(token.servicePhone, "123");
    EXPECT_EQ(token.infoText, "info");

    ProductSelection::instance() = ProductSelection{"Payment", "tblProductPayment", "7"};
    clearProductSelection();
    EXPECT_TRUE(ProductSelection::instance().selectedType.isEmpty());
    EXPECT_TRUE(ProductSelection::instance().productTable.isEmpty());
    EXPECT_TRUE(ProductSelection::instance().productId.isEmpty());
}

TEST(DialogTimers, NoticeDelayComesFromTheInquiryTimeout)
{
    TestEnvironment env;
    // Before the test writes its own Setting.ini, the same timeout gives five times the delay with
    // the second factor.
    EXPECT_EQ(inquiryNoticeDelayMs(CollectiveNoticeFactorMs), 2000);
    EXPECT_EQ(inquiryNoticeDelayMs(HiddenPanelNoticeFactorMs), 10000);
    // The factor turns seconds into milliseconds here: 3 gives 3000 and the fraction in 1.5 is
    // kept. Text that is not a number counts as 0.
    for (const auto& [timeout, expected] : std::vector<std::pair<QByteArray, int>>{{"3", 3000}, {"0", 0}, {"abc", 0}, {"1.5", 1500}}) {
        env.writeFile("Setting.ini", "[inquiry]\r\ntimeout=" + timeout + "\r\n");
        EXPECT_EQ(inquiryNoticeDelayMs(CollectiveNoticeFactorMs), expected) << timeout.constData();
    }
}

TEST(DialogTimers, ArmingsReachTheNextBoxOnly)
{
    TestEnvironment env;
    // The first box uses up the arming, so the second one must have no value at all, not merely 0.
    autoConfirmMessageBox(3000);
    Dialogs::messageBox("Pembayaran sukses", DialogButtons::Ok, DialogIcon::Information, "Kavra Client");
    Dialogs::messageBox("Berikutnya", DialogButtons::Ok, DialogIcon::Information, "Kavra Client");
    ASSERT_EQ(env.dialogs.boxes().size(), 2);
    EXPECT_EQ(env.dialogs.boxes().at(0).autoConfirmAfterMs, 3000);
    EXPECT_FALSE(env.dialogs.boxes().at(1).autoConfirmAfterMs.has_value());

    maskPinInputBox();
    // The answer has to be queued before inputBox runs, because that call returns it.
    env.dialogs.typeNext("1234");
    EXPECT_EQ(Dialogs::inputBox("Masukkan PIN", "Kavra Client"), "1234");
    EXPECT_TRUE(env.dialogs.last().masked);
    Dialogs::inputBox("Nomor", "Kavra Client");
    EXPECT_FALSE(env.dialogs.last().masked);
}

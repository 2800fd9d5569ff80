/*
 * Drives the real Qt boxes and the scripted ones that stand in for them in tests. A real box
 * blocks its caller, so a WhenModalShown handler is set up first and acts as the operator once the
 * box is up. Arming an auto-confirm or a PIN mask applies to the next box alone, and much of what
 * is checked is that it does not leak into a later one. Instance, arming and default owner are
 * shared settings, so each test sets the ones it relies on.
 */
#include "platform/Dialogs.h"
#include "PlatformTestEnvironment.h"
#include "platform/QtDialogs.h"
#include "support/TimerDriving.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Returns null when the box has no such timer, as for a box that was not armed.
QTimer* autoConfirmTimerOf(QWidget& box)
{
    return box.findChild<QTimer*>(QString::fromLatin1(QtDialogs::autoConfirmTimerName));
}

} // namespace

TEST(QtDialogs, AutoConfirmPressesTheDefaultButtonOfItsOwnBoxOnly)
{
    Dialogs::setInstance(nullptr); // the real boxes

    Dialogs::armAutoConfirm(0);
    EXPECT_EQ(Dialogs::messageBox("notice", DialogButtons::OkCancel, DialogIcon::Information, "Kavra Client"),
              DialogAnswer::Ok);

    // Armed for a box that the operator closes by hand long before the delay ends...
    Dialogs::armAutoConfirm(60000);
    // A QPointer turns null once the timer is destroyed, so it can be tested after the first box
    // has gone.
    QPointer<QTimer> firstBoxTimer;
    {
        WhenModalShown<QMessageBox> operatorCancels([&firstBoxTimer](QMessageBox& box) {
            firstBoxTimer = autoConfirmTimerOf(box);
            EXPECT_TRUE(firstBoxTimer && firstBoxTimer->isActive());
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(Dialogs::messageBox("first", DialogButtons::OkCancel, DialogIcon::Information, "Kavra Client"),
                  DialogAnswer::Cancel);
        EXPECT_TRUE(operatorCancels.acted());
    }

    // ...the next box is not pressed when that delay ends, nor by a timer of its own: only the
    // operator closes it.
    bool stillOpen = false;
    WhenModalShown<QMessageBox> delayEndsThenOperatorAnswers([&](QMessageBox& box) {
        // Firing the timers by hand stands for the end of the 60-second delay without waiting for
        // it. Either one may be missing, hence the tests for null.
        if (firstBoxTimer)
            fireTimer(firstBoxTimer);
        if (QTimer* own = autoConfirmTimerOf(box))
            fireTimer(own);
        // Read before the click on No, because that click closes the box itself.
        stillOpen = QApplication::activeModalWidget() == &box && box.isVisible();
        if (stillOpen)
            box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(Dialogs::messageBox("second", DialogButtons::YesNo, DialogIcon::Question, "Kavra Client"),
              DialogAnswer::No);
    EXPECT_TRUE(stillOpen);
}

TEST(QtDialogs, PinBoxIsAPasswordFieldFromItsFirstKey)
{
    Dialogs::setInstance(nullptr);
    Dialogs::armPinMask();
    // Starts as the opposite of what is expected, so a handler that never ran would fail the
    // check.
    QLineEdit::EchoMode seen = QLineEdit::Normal;
    QString shown;
    {
        WhenModalShown<QInputDialog> operatorTypes([&seen, &shown](QInputDialog& box) {
            auto* field = box.findChild<QLineEdit*>();
            seen = field->echoMode();
            QTest::keyClicks(field, "123456");
            shown = field->displayText();
            box.accept();
        });
        EXPECT_EQ(Dialogs::inputBox("PIN", "Kavra Client"), "123456");
    }
    EXPECT_EQ(seen, QLineEdit::Password);
    EXPECT_EQ(shown, "******");

    // The mask was for that box only.
    WhenModalShown<QInputDialog> operatorCancels([&seen](QInputDialog& box) {
        seen = box.findChild<QLineEdit*>()->echoMode();
        box.reject();
    });
    // Rejecting the box gives an empty text, not the default "x" it was opened with.
    EXPECT_EQ(Dialogs::inputBox("Nama", "Kavra Client", "x"), "");
    EXPECT_EQ(seen, QLineEdit::Normal);
}

TEST(QtDialogs, AShortMessageLeavesRoomForTheWholeTitle)
{
    Dialogs::setInstance(nullptr);
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // Both texts are shorter than the title "Kavra Client", so the text alone would not make the
    // box wide enough.
    for (const QString& text : {QStringLiteral("Login Sukses"), QStringLiteral("OK")}) {
        SCOPED_TRACE(text.toStdString());
        int width = 0;
        int titleBar = 0;
        WhenModalShown<QMessageBox> operatorReads([&](QMessageBox& box) {
            width = box.width();
            titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
            box.button(QMessageBox::Ok)->click();
        });
        Dialogs::messageBox(text, DialogButtons::Ok, DialogIcon::Information, "Kavra Client");
        // If the handler had not run, both measures would still be 0 and the width check would
        // mean nothing.
        ASSERT_TRUE(operatorReads.acted());
        // The title, the window's icon and its three buttons, each a title bar's height wide.
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Kavra Client")) + 4 * titleBar);
    }
}

// A box asked without an owner opens over the window set to own such boxes (message and input
// boxes alike); a box given its own owner keeps it; once that window is gone, such a box has none.
TEST(QtDialogs, BoxesWithoutAnOwnerOpenOverTheDefaultOwner)
{
    Dialogs::setInstance(nullptr); // the real boxes
    // Opens a box through `ask`, notes its parent and rejects it. Handling any QDialog lets it
    // serve message and input boxes alike.
    const auto parentOfBox = [](const std::function<void()>& ask) {
        QWidget* parent = nullptr;
        WhenModalShown<QDialog> closeIt([&parent](QDialog& box) {
            parent = box.parentWidget();
            box.reject();
        });
        ask();
        return parent;
    };
    auto asking = std::make_unique<QWidget>();
    QWidget* const askingWindow = asking.get();
    QWidget other;
    // The default owner outlives the test, so the former one is kept here and put back at the end.
    QWidget* const before = Dialogs::setDefaultOwner(askingWindow);
    EXPECT_EQ(parentOfBox([] { Dialogs::messageBox("notice", DialogButtons::Ok, DialogIcon::Information, "Kavra Client"); }),
              askingWindow);
    EXPECT_EQ(parentOfBox([] { Dialogs::inputBox("PIN", "Kavra Client", QString(), true); }), askingWindow);
    EXPECT_EQ(parentOfBox([&other] {
                  MessageBoxRequest owned;
                  owned.text = "owned";
                  owned.owner = &other;
                  Dialogs::messageBox(owned);
              }),
              &other);
    // Destroys the owner while it is still set as the default; the next box must come up without a
    // parent rather than use the dead pointer.
    asking.reset();
    EXPECT_EQ(parentOfBox([] { Dialogs::messageBox("after", DialogButtons::Ok, DialogIcon::Information, "Kavra Client"); }),
              nullptr);
    Dialogs::setDefaultOwner(before);
}

TEST(ScriptedDialogs, RecordsBoxesAndAnswersFromTheScriptOrTheArming)
{
    PlatformTestEnvironment env;
    env.dialogs.answerNext(DialogAnswer::No);
    env.dialogs.typeNext("4321");

    EXPECT_EQ(Dialogs::messageBox("Lanjut?", DialogButtons::YesNo, DialogIcon::Question, "T"), DialogAnswer::No);
    Dialogs::armPinMask();
    EXPECT_EQ(Dialogs::inputBox("PIN", "T"), "4321");
    EXPECT_TRUE(env.dialogs.last().masked);

    // An auto-confirm answers its box without using the script, and only that box.
    env.dialogs.answerNext(DialogAnswer::Cancel);
    // The armed box answers Ok by itself and leaves the scripted Cancel in place, which the
    // following box then takes.
    Dialogs::armAutoConfirm(2000);
    EXPECT_EQ(Dialogs::messageBox("Sukses", DialogButtons::OkCancel, DialogIcon::Information, "T"), DialogAnswer::Ok);
    EXPECT_TRUE(env.dialogs.last().autoConfirmed);
    EXPECT_EQ(env.dialogs.last().autoConfirmAfterMs, 2000);
    EXPECT_EQ(Dialogs::messageBox("Lagi", DialogButtons::OkCancel, DialogIcon::Information, "T"), DialogAnswer::Cancel);
    EXPECT_FALSE(env.dialogs.last().autoConfirmed);

    // Two armings before a box: only the second holds.
    Dialogs::armAutoConfirm(10);
    Dialogs::armPinMask();
    env.dialogs.answerNext(DialogAnswer::Ok);
    Dialogs::messageBox("x", DialogButtons::Ok, DialogIcon::None, "T");
    EXPECT_FALSE(env.dialogs.last().autoConfirmed);
    EXPECT_EQ(env.dialogs.texts(), QStringList({"Lanjut?", "PIN", "Sukses", "Lagi", "x"}));
    // Each box found a scripted answer or an arming.
    EXPECT_EQ(env.dialogs.unscriptedCount(), 0);
}

TEST(ScriptedDialogs, AScriptedAnswerWaitsForABoxOfItsKind)
{
    PlatformTestEnvironment env;
    env.dialogs.typeNext("0812");
    // The typed text is no answer for a message box, so it stays for the input box below. This box
    // falls back to No and is counted as unscripted.
    EXPECT_EQ(Dialogs::messageBox("Lanjut?", DialogButtons::YesNo, DialogIcon::Question, "T", 1), DialogAnswer::No);
    EXPECT_EQ(env.dialogs.unscriptedCount(), 1);
    EXPECT_EQ(Dialogs::inputBox("Nomor", "T"), "0812");
    // A cancelled input returns an empty text although the box was given "x", and the record shows
    // Cancel.
    env.dialogs.cancelNextInput();
    EXPECT_EQ(Dialogs::inputBox("Nomor", "T", "x"), "");
    EXPECT_EQ(env.dialogs.last().answer, DialogAnswer::Cancel);
}

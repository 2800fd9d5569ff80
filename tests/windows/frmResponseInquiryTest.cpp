/*
 * Drives the inquiry response window through its three ways out: the countdown running past zero,
 * "Lanjut" confirmed in a dialog, and "Batal". The outcome reaches the opener through callbacks,
 * and the amount to pay travels through the shared GatewayExchange, which the window reads for its
 * value field and writes when it goes on. Most tests call the timer and button handlers directly,
 * while the modal ones let the real timer end the window. Shared values and the error number must
 * be set before the window is made.
 */
#include "windows/frmResponseInquiry.h"

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/MultiBillInquiry.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "TestEnvironment.h"
#include "support/ResponseWindowWatch.h"
#include "support/WindowFit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Plays the part of the window's opener and records what is reported back. A new fixture object is
// made for each test, so the error number and both flags start fresh, whereas the values in the
// singletons outlive it.
class frmResponseInquiryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stored text is where the countdown starts, so by default three ticks bring it to
        // zero. Tests that need another start overwrite it before making the window.
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("3"));
        // The callbacks capture the fixture, so a test can change mainErrnumber later and the
        // opener returns the new value.
        opener.mainErrnumber = [this] { return mainErrnumber; };
        opener.setMainStatusBatalInq = [this](bool value) { mainStatusBatalInq = value; };
        opener.setKolektifStatusBatalInq = [this](bool value) { kolektifStatusBatalInq = value; };
        adrMode = 2;
        GatewayExchange::instance().amountToPay = 126656;
        GatewayExchange::instance().productCode = QStringLiteral("PLN");
    }
    // adrMode refers to a member of a singleton, so a value left there would be seen by the next
    // user of it.
    void TearDown() override { adrMode = 0; }

    // sendEvent delivers the key at once, without keyboard focus or an event loop, and leaves
    // ownership of the event with the caller, so it may live on the stack.
    static void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
    }

    TestEnvironment environment;
    int mainErrnumber = 0;
    // An empty optional means the callback was not called, which a plain bool could not tell apart
    // from a call with false.
    std::optional<bool> mainStatusBatalInq;
    std::optional<bool> kolektifStatusBatalInq;
    ResponseInquiryOpener opener;
    qint16& adrMode = MultiBillInquiry::instance().adrPaymentMode;
};

// What the operator finds in the window as it shows.
struct ValueLook
{
    // lookOf fills these members by position, so their order must match the order of its return
    // list. A new member also belongs in PrintTo, or a failed comparison may print two looks that
    // read the same.
    QString text;
    int cursor = 0;
    QString value;
    bool ticked = false;
    bool tickEnabled = false;
    QString tickStyle;
    bool rpEnabled = false;
    bool valueEnabled = false;
    bool valueReadOnly = false;
    bool operator==(const ValueLook&) const = default;
};

// googletest finds this overload by the argument's type and uses it to print both sides when a
// comparison of two looks fails.
void PrintTo(const ValueLook& look, std::ostream* out)
{
    *out << look.text.toStdString() << " cursor " << look.cursor << " value " << look.value.toStdString() << " ticked "
         << look.ticked << look.tickEnabled << " style '" << look.tickStyle.toStdString() << "' Rp " << look.rpEnabled
         << " value " << look.valueEnabled << look.valueReadOnly;
}

ValueLook lookOf(const frmResponseInquiry& window)
{
    return {window.txtResponseInquiry->toPlainText(), window.txtResponseInquiry->textCursor().position(),
        window.txtNilaiPembayaran->text(), window.ChkNilaiPembayaran->isChecked(),
        window.ChkNilaiPembayaran->isEnabled(), window.ChkNilaiPembayaran->styleSheet(), window.lblRp->isEnabled(),
        window.txtNilaiPembayaran->isEnabled(), window.txtNilaiPembayaran->isReadOnly()};
}

} // namespace

TEST_F(frmResponseInquiryTest, CountsDownFromScreenResiAndGoesOnAtTheTickAfterZero)
{
    frmResponseInquiry window(opener);
    EXPECT_EQ(window.txtCounter->text(), "3");
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.txtNilaiPembayaran->text(), "126,656");
    QStringList shown;
    for (int tick = 0; tick < 3; ++tick) {
        // The handler is called directly and no event loop runs here, so the real timer adds no
        // ticks of its own.
        window.Timer1_Timer();
        shown << window.txtCounter->text();
    }
    EXPECT_EQ(shown, (QStringList{"2", "1", "0"}));
    EXPECT_FALSE(mainStatusBatalInq.has_value());
    // Reaching zero does not close the window; the tick after it does. From 3 it therefore takes
    // four ticks.
    window.Timer1_Timer();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(mainStatusBatalInq, false);
    EXPECT_FALSE(kolektifStatusBatalInq.has_value());
    // The field shows 126,656 and is read back at the end of the countdown, so the group mark must
    // not change the amount.
    EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 126656);
}

TEST_F(frmResponseInquiryTest, ScreenResiThatIsNoNumberIsToldAndCountsFromZero)
{
    struct Case { QString stored; QString notice; };
    // The first text is not a number at all. The second is one, but lies above the range the
    // counter accepts.
    for (const Case& c : std::vector<Case>{{"abc", "Type mismatch"}, {"40000", "Overflow"}}) {
        // Forgets the notice of the previous case, so that texts() holds just the one raised while
        // this window is made.
        environment.dialogs.clear();
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), c.stored);
        frmResponseInquiry window(opener);
        ASSERT_EQ(environment.dialogs.texts(), QStringList({c.notice})) << c.stored.toStdString();
        EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Information);
        EXPECT_EQ(window.txtCounter->text(), "0");
    }
}

TEST_F(frmResponseInquiryTest, ShownModalItClosesByItselfOnItsOwnTimer)
{
    // Starting at zero lets the first tick end the window, which keeps the modal call below to
    // about a second.
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
    {
        frmResponseInquiry window(opener);
        EXPECT_EQ(window.Timer1->interval(), 1000) << "the countdown ticks once a second";
    }
    // The modal window returns by itself: its own timer, no key and no click, ends it.
    frmResponseInquiry::showInquiry(QStringLiteral("NAMA : BUDI\r\nTOTAL : 126,656"), opener);
    EXPECT_EQ(mainStatusBatalInq, false);
}

TEST_F(frmResponseInquiryTest, LanjutAsksForTheAmountAndGoesOnOnlyAfterOk)
{
    frmResponseInquiry window(opener);
    // The answer has to be queued first, because the question is asked and answered inside
    // cmdLanjut_Click.
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    window.cmdLanjut_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Nilai Pembayaran :Rp. 126,656,- ");
    EXPECT_EQ(environment.dialogs.last().buttons, DialogButtons::OkCancel);
    EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Question);
    // A dialog's result is 0 before it ends and also when it is rejected, so the running timer and
    // the unset flag are what show that nothing has ended.
    EXPECT_EQ(window.result(), 0) << "Cancel keeps the window";
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_FALSE(mainStatusBatalInq.has_value());

    environment.dialogs.answerNext(DialogAnswer::Ok);
    window.cmdLanjut_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(mainStatusBatalInq, false);
    EXPECT_FALSE(kolektifStatusBatalInq.has_value());
}

TEST_F(frmResponseInquiryTest, BatalCancelsTheRunInBothWindows)
{
    frmResponseInquiry window(opener);
    window.cmdBatal_Click();
    // This value alone would also fit a window that never ended; the two flags and the stopped
    // timer carry the proof.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(mainStatusBatalInq, true);
    EXPECT_EQ(kolektifStatusBatalInq, true);
    EXPECT_FALSE(window.Timer1->isActive());
}

TEST_F(frmResponseInquiryTest, AfterAFailedMainCallOnlyBatalOrTheCountdownCloseIt)
{
    // Set before the window is made, since the window asks its opener for the error number through
    // the callback.
    mainErrnumber = 40;
    frmResponseInquiry window(opener);
    window.show();
    EXPECT_FALSE(window.cmdLanjut->isEnabled());
    EXPECT_FALSE(window.Label1->isEnabled());
    EXPECT_FALSE(window.ChkNilaiPembayaran->isEnabled());
    EXPECT_TRUE(window.txtNilaiPembayaran->isReadOnly());
    window.close();
}

TEST_F(frmResponseInquiryTest, BillProductsShowTheAmountLockedAndOtherProductsLetItBeChanged)
{
    {
        frmResponseInquiry window(opener);
        window.prepare(QStringLiteral("NAMA : BUDI"));
        window.show();
        // SetUp left the mode at 2; preparing for PLN puts it back to 0. The second half shows
        // that a mode of 1 with WOM is kept.
        EXPECT_EQ(adrMode, 0);
        EXPECT_FALSE(window.ChkNilaiPembayaran->isEnabled());
        EXPECT_TRUE(window.txtNilaiPembayaran->isReadOnly());
        window.close();
    }
    GatewayExchange::instance().productCode = QStringLiteral("WOM");
    adrMode = 1;
    frmResponseInquiry window(opener);
    window.prepare(QStringLiteral("TELKOM POSTPAID"));
    window.show();
    EXPECT_EQ(adrMode, 1);
    EXPECT_TRUE(window.ChkNilaiPembayaran->isEnabled());
    EXPECT_FALSE(window.txtNilaiPembayaran->isReadOnly());
    // Unticking the box takes both the field and its "Rp" label out of use.
    window.ChkNilaiPembayaran->setChecked(false);
    EXPECT_FALSE(window.txtNilaiPembayaran->isEnabled());
    EXPECT_FALSE(window.lblRp->isEnabled());
    window.close();
}

TEST_F(frmResponseInquiryTest, AdrAddsTheBankFeeToTheTypedValue)
{
    GatewayExchange::instance().productCode = QStringLiteral("ADR");
    GatewayExchange::instance().adminFee = 2500;
    frmResponseInquiry window(opener);
    // For ADR the fee is added to what was typed: 100000 + 2500 = 102500. The sum appears in the
    // question and is also what is stored as the amount to pay.
    window.txtNilaiPembayaran->setText(QStringLiteral("100000"));
    environment.dialogs.answerNext(DialogAnswer::Ok);
    window.cmdLanjut_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Nilai Pembayaran :Rp. 102,500,- ");
    EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 102500);
}

TEST_F(frmResponseInquiryTest, CountdownEndReadsTheValueWithoutItsGroupMarks)
{
    // Dots and commas both count as group marks and outer spaces are dropped, so a dot is not
    // taken as a decimal point. All three texts must give 1234567.
    for (const QString& text : {QStringLiteral("1.234.567"), QStringLiteral("1,234,567"), QStringLiteral(" 1234567 ")}) {
        SCOPED_TRACE(text.toStdString());
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
        frmResponseInquiry window(opener);
        window.txtNilaiPembayaran->setText(text);
        window.Timer1_Timer();
        EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 1234567);
    }
}

TEST_F(frmResponseInquiryTest, AnEmptyValueFailsLanjutWithItsDescriptionAndKeepsTheWindow)
{
    frmResponseInquiry window(opener);
    window.txtNilaiPembayaran->clear();
    // No answer is queued, because an empty text fails as a number and ends in a notice instead of
    // the question about the amount.
    window.cmdLanjut_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Type mismatch");
    EXPECT_EQ(window.result(), 0);
}

TEST_F(frmResponseInquiryTest, StopPausesTheCountdownAndStartResumesIt)
{
    frmResponseInquiry window(opener);
    window.show();
    // Setting the radio button is not enough for this check: Timer2_Timer looks at the choice and
    // stops or restarts Timer1, so it is called after each change.
    window.OptStopCounter->setChecked(true);
    window.Timer2_Timer();
    EXPECT_FALSE(window.Timer1->isActive());
    window.OptStartCounter->setChecked(true);
    window.Timer2_Timer();
    EXPECT_TRUE(window.Timer1->isActive());
    window.close();
}

TEST_F(frmResponseInquiryTest, ValueTakesOnlyDigitsAndEnterOnEmptyAsksForIt)
{
    // With the fixture's PLN the value would be locked, and typing could not be tested.
    GatewayExchange::instance().productCode = QStringLiteral("WOM");
    frmResponseInquiry window(opener);
    window.show();
    window.txtNilaiPembayaran->setEnabled(true);
    window.txtNilaiPembayaran->clear();
    // The letter is dropped and the digit is let through, so the field ends up holding just "1".
    pressKey(window.txtNilaiPembayaran, Qt::Key_A, Qt::NoModifier, "a");
    pressKey(window.txtNilaiPembayaran, Qt::Key_1, Qt::NoModifier, "1");
    EXPECT_EQ(window.txtNilaiPembayaran->text(), "1");
    window.txtNilaiPembayaran->clear();
    pressKey(window.txtNilaiPembayaran, Qt::Key_Return);
    EXPECT_EQ(environment.dialogs.last().text, "Nilai Pembayaran tidak boleh kosong, silahkan masukkan Nilai Pembayaran");
    window.txtNilaiPembayaran->setText(QStringLiteral("1234567"));
    // Enter on a filled field groups the digits, whereas on an empty one it raised the notice
    // above.
    pressKey(window.txtNilaiPembayaran, Qt::Key_Return);
    EXPECT_EQ(window.txtNilaiPembayaran->text(), "1,234,567");
    window.close();
}

TEST_F(frmResponseInquiryTest, InquiryTextSwallowsCopyAndPasteKeys)
{
    frmResponseInquiry window(opener);
    window.txtResponseInquiry->setPlainText(QStringLiteral("ABC"));
    // With everything selected, a cut would empty the text and a paste would replace it, so an
    // unchanged "ABC" shows that neither key took effect.
    window.txtResponseInquiry->selectAll();
    pressKey(window.txtResponseInquiry, Qt::Key_X, Qt::ControlModifier);
    pressKey(window.txtResponseInquiry, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(window.txtResponseInquiry->toPlainText(), "ABC");
}

TEST_F(frmResponseInquiryTest, EveryCaptionReadsWholeAtTheWindowsSize)
{
    frmResponseInquiry window(opener);
    expectWindowFits(&window);
}

TEST_F(frmResponseInquiryTest, PreparedForARefusalOrForAnAmountTheOperatorMayChange)
{
    // Saving a pixmap does not create missing folders, so the target folder is made first.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    // A refusal is prepared under an error number other than zero and with an emptied value. The
    // box stays ticked but cannot be changed, and the blank field is read-only.
    mainErrnumber = 30;
    frmResponseInquiry refusal(opener);
    refusal.prepare(QStringLiteral("02NAMA:ABC\r\nTAGIHAN:1000\r\n"), frmResponseInquiry::PaymentValue::Emptied,
        QStringLiteral("Screen Response Inquiry"));
    EXPECT_EQ(refusal.windowTitle(), "Screen Response Inquiry");
    EXPECT_TRUE(refusal.txtNilaiPembayaran->text().isEmpty());
    EXPECT_TRUE(refusal.txtNilaiPembayaran->isReadOnly());
    EXPECT_TRUE(refusal.ChkNilaiPembayaran->isChecked());
    EXPECT_FALSE(refusal.ChkNilaiPembayaran->isEnabled());
    expectWindowFits(&refusal);
    refusal.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmResponseInquiry-refusal.png"));

    // The second window needs a call without error; otherwise the number left from the refusal
    // would still reach it through the shared opener.
    mainErrnumber = 0;
    GatewayExchange::instance().productCode = QStringLiteral("SUF");
    frmResponseInquiry suf(opener);
    suf.prepare(QStringLiteral("A1\r\nB2\r\n"), frmResponseInquiry::PaymentValue::Editable);
    // prepare was given no title this time, so the default one is expected.
    EXPECT_EQ(suf.windowTitle(), "Response Inquiry ( Cek Tagihan )");
    EXPECT_EQ(suf.txtNilaiPembayaran->text(), "126,656");
    EXPECT_FALSE(suf.txtNilaiPembayaran->isReadOnly());
    EXPECT_TRUE(suf.ChkNilaiPembayaran->isChecked());
    EXPECT_TRUE(suf.ChkNilaiPembayaran->isEnabled());
    expectWindowFits(&suf);
    suf.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmResponseInquiry-suf.png"));
}

// The run's window shown again with the same text, after the operator typed in the text or moved
// its cursor and unticked the value, looks as a newly made window prepared alike.
TEST_F(frmResponseInquiryTest, ARunShowsTheSameTextAgainAsANewWindowWould)
{
    using Value = frmResponseInquiry::PaymentValue;
    const QString text = QStringLiteral("NAMA : BUDI\r\nTOTAL TAGIHAN : Rp.164845\r\n");
    // The order makes the reused window go from editable to locked and back, so a lock left over
    // from the previous showing would be noticed, and it ends with the emptied value.
    const Value values[] = {Value::Editable, Value::Locked, Value::Editable, Value::Emptied};
    // Each showing has to end by itself, because showInquiry does not return until the window
    // closes.
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
    QList<ValueLook> seen;
    ResponseWindowWatch watch;
    watch.whileShown = [&](int showing) {
        // The window is created inside showInquiry and not handed out, so while it is modal it is
        // fetched from the application.
        auto* window = qobject_cast<frmResponseInquiry*>(QApplication::activeModalWidget());
        // The look is taken before the window is disturbed; the changes that follow are there for
        // the next showing to clear away.
        seen.append(lookOf(*window));
        QTextCursor cursor = window->txtResponseInquiry->textCursor();
        cursor.movePosition(QTextCursor::End);
        if (showing % 2 == 1) { // typed at the end, then back to the start
            cursor.insertText(QStringLiteral("X"));
            cursor.movePosition(QTextCursor::Start);
        }
        // Alternate showings leave different traces: odd ones an added X with the cursor at the
        // start, even ones the original text with the cursor at the end.
        window->txtResponseInquiry->setTextCursor(cursor);
        window->ChkNilaiPembayaran->setChecked(false);
    };
    // Between this call and endRunShowings the showings share one window instead of making a new
    // one each time.
    frmResponseInquiry::beginRunShowings();
    for (Value value : values)
        frmResponseInquiry::showInquiry(text, opener, nullptr, value);
    frmResponseInquiry::endRunShowings();
    // The comparison windows below fill their value field from this amount, so it must again be
    // what the first showing found.
    GatewayExchange::instance().amountToPay = 126656; // the emptied last showing ended with 0

    ASSERT_EQ(seen.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // A fresh window with the same text and value mode is the reference; a difference means
        // that something survived from an earlier showing.
        frmResponseInquiry made(opener);
        made.prepare(text, values[i]);
        made.show();
        EXPECT_EQ(seen.at(i), lookOf(made)) << "showing " << i + 1;
        made.close();
    }
}

// A run's window, shown again for the next customer, reads and sets the members of the window that
// opened that showing: the error number it is given now, and "Batal" reaches only that opener.
TEST_F(frmResponseInquiryTest, ARunsWindowServesTheOpenerOfEachShowing)
{
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
    struct Opened
    {
        int errnumber = 0;
        std::optional<bool> mainBatal;
        std::optional<bool> kolektifBatal;
    };
    Opened first;
    Opened second;
    // Stands for a failed main call, so the two openers must lead to different states of the same
    // window.
    second.errnumber = 40;
    // The callbacks keep a reference to the record, so first and second must outlive both
    // showings; as locals of the test they do.
    const auto openerOf = [](Opened& opened) {
        return ResponseInquiryOpener{[&opened] { return opened.errnumber; },
            [&opened](bool value) { opened.mainBatal = value; }, [&opened](bool value) { opened.kolektifBatal = value; }};
    };
    QList<bool> lanjutEnabled;
    ResponseWindowWatch watch;
    // The first showing runs out on its countdown and the second is cancelled, which gives each
    // opener a different outcome to receive.
    watch.batalOnShowing = 2;
    watch.whileShown = [&](int) {
        lanjutEnabled.append(qobject_cast<frmResponseInquiry*>(QApplication::activeModalWidget())->cmdLanjut->isEnabled());
    };
    GatewayExchange::instance().productCode = QStringLiteral("WOM");
    frmResponseInquiry::beginRunShowings();
    frmResponseInquiry::showInquiry(QStringLiteral("A"), openerOf(first));
    frmResponseInquiry::showInquiry(QStringLiteral("B"), openerOf(second));
    frmResponseInquiry::endRunShowings();

    ASSERT_EQ(watch.shown.size(), 2);
    EXPECT_EQ(watch.shown.at(0).window, watch.shown.at(1).window) << "one window for the run";
    EXPECT_EQ(lanjutEnabled, QList<bool>({true, false})) << "the second opener's failed call keeps Lanjut off";
    EXPECT_EQ(first.mainBatal, false);
    // Going on reports false to the main flag alone; the kolektif flag is written on "Batal", so
    // it must still be unset here.
    EXPECT_EQ(first.kolektifBatal, std::nullopt);
    EXPECT_EQ(second.mainBatal, true);
    EXPECT_EQ(second.kolektifBatal, true);
    EXPECT_EQ(mainStatusBatalInq, std::nullopt) << "the fixture's opener was not given";
}

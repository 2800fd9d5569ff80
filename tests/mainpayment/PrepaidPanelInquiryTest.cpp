/*
 * Drives inquiries through the purchase panel against the gateway simulator and checks the
 * request, the display, the dialogs and the stored trace number. An inquiry reads the customer
 * boxes and the stored PIN, asks for confirmation, sends presentmentInquiry and leaves the answer
 * in the shared GatewayExchange, from which the labels and offered amounts are filled. Scripted
 * answers stand in for the simulator's own to reach refusals, malformed records and timeouts. The
 * panel keeps its display between inquiries, so tests clear it where an old value could pass for a
 * new one.
 */
#include "PrepaidPanelFixture.h"

#include "gateway/GatewayMessageLines.h"
#include "crypto/SecretWipe.h"
#include "support/WindowFit.h"

#include <QFrame>
#include <QLabel>
#include <QScopeGuard>

namespace {

class PrepaidPanelInquiryTest : public PrepaidPanelFixture
{
};

// The panel as the main window's bill panel embeds it.
TEST_F(PrepaidPanelInquiryTest, LoadsEmptyAndFitsItsWindow)
{
    EXPECT_EQ(panel->parentWidget(), Picture3);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(panel->lblNomorMeter->text(), "?");
    EXPECT_TRUE(panel->cmdOK->isEnabled());
    EXPECT_FALSE(panel->cmdBeliToken->isVisible());
    EXPECT_FALSE(panel->cboAmount->isEnabled());
    EXPECT_FALSE(panel->optTokenBaru->isEnabled());
    EXPECT_FALSE(panel->optPurchase01->isVisible());
    EXPECT_EQ(PrepaidTokenRecord::instance().purchaseOptionFlag, "1");
    expectWindowFits(panel, {panel->Frame2, panel->Shape2});
}

// Who the inquiry asks about, and what goes out: members in the panel's order (Version before
// TraceNo), the payee and the stored PIN enciphered.
TEST_F(PrepaidPanelInquiryTest, PayeeTableAndTheRequest)
{
    struct Case
    {
        const char* typed;
        bool byIdPel;
        const char* payee; // "" when nothing may be sent
        const char* told;
    };
    // A meter number is sent with a 0 in front and an IDPEL with a 1, so 14123456780 becomes
    // 014123456780. Length is judged before blanks are cut: the IDPEL entry with a leading blank
    // counts 12 and goes out as 1 plus its 11 digits, while the same digits without the blank are
    // refused.
    const Case cases[] = {
        {"14123456780", false, "014123456780", ""},
        {"  14123456780 ", false, "014123456780", ""},
        {"514123456780", true, "1514123456780", ""},
        {" 14123456780", true, "114123456780", ""},
        {"14123456780", true, "", "panjang IDPel :14123456780, kurang dari 12"},
        {"51412345678012", true, "", "panjang IDPel :51412345678012, lebih dari 13"},
        {"", false, "", "Silahkan masukkan No Meter atau ID Pelanggan, Terima kasih"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        environment.dialogs.clear();
        // inquire() fills only one of the two boxes, and a refused row may leave its text behind.
        txtCustomerID->clear();
        txtCustomerID2->clear();
        inquire(QString::fromLatin1(c.typed), c.byIdPel);
        const QJsonArray requests = gateway.requests();
        if (QString::fromLatin1(c.payee).isEmpty()) {
            EXPECT_TRUE(requests.isEmpty());
            EXPECT_EQ(environment.dialogs.texts().value(0), QString::fromLatin1(c.told));
            environment.dialogs.clear();
            continue;
        }
        ASSERT_EQ(requests.size(), 1);
        const QJsonObject request = requests.first().toObject();
        EXPECT_EQ(memberNames(request), QStringList({"ProcessingCode", "Version", "TraceNo", "TransactionDateTime",
                                            "ProductCode", "Payee", "PIN", "MerchantType", "TerminalID", "MerchantID",
                                            "MACAddress"}));
        // Both members travel enciphered, and plain() gives back their clear text.
        EXPECT_EQ(plain(request, "Payee"), c.payee);
        EXPECT_EQ(plain(request, "PIN"), pin());
        // The confirmation shows the number without the digit put in front for the gateway.
        const QString shown = QString::fromLatin1(c.payee).mid(1);
        EXPECT_EQ(environment.dialogs.boxes().first().text,
            QStringLiteral("Payment-PREPAID") + (c.byIdPel ? " ID Pelanggan : " : " No Meter : ") + shown);
        EXPECT_TRUE(txtCustomerID->text().isEmpty());
    }
}

// The inquiry takes a new number and never keeps it; 9999 in the store restarts from 1.
TEST_F(PrepaidPanelInquiryTest, TraceNumbersRunTo9999AndRestart)
{
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 9998"));
    inquire(QStringLiteral("14123456780"));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(gateway.lastRequest(), "TraceNo"), "9999");
    // 9999 was sent, yet the store still has 9998: an inquiry does not save the number it uses.
    EXPECT_EQ(traceInRegistry(), " 9998");

    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 9999"));
    environment.dialogs.clear();
    inquire(QStringLiteral("14123456780"));
    EXPECT_EQ(GatewaySimulatorProcess::memberText(gateway.lastRequest(), "TraceNo"), "1");
    EXPECT_TRUE(environment.dialogs.texts().contains(
        "Trace number telah direset, maka trace number selajutnya dimulai dari 0"));
    // The restart is the exception: the 0 is written to the store, and the inquiry goes out with
    // 1.
    EXPECT_EQ(traceInRegistry(), "0");
}

// Without a stored PIN the panel has none to send: nothing goes out. Cancel in the confirmation
// unloads the panel.
TEST_F(PrepaidPanelInquiryTest, NoStoredPinSendsNothingAndCancelUnloads)
{
    storePin(QString());
    inquire(QStringLiteral("14123456780"));
    EXPECT_TRUE(gateway.requests().isEmpty());
    // One box only: the missing PIN is noticed before the confirmation would be asked.
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"PIN tidak boleh kosong, silahkan masukkan PIN anda"});

    storePin(pin());
    enterCustomer(QStringLiteral("14123456780"));
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    panel->cmdOK_Click();
    EXPECT_TRUE(gateway.requests().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

// The prepaid display by the number of offered amounts.
TEST_F(PrepaidPanelInquiryTest, PrepaidDisplayByOfferedAmounts)
{
    // Width before any display, to compare with once offered amounts widen the panel.
    const int narrow = panel->width();
    // None offered: a new amount can be bought.
    inquire(QStringLiteral("14123456780"));
    EXPECT_EQ(panel->lblNomorMeter->text(), "14123456780");
    EXPECT_EQ(panel->lblIDPEL->text(), "514123456780 ");
    EXPECT_EQ(panel->lblTarifDaya->text(), "R1/1300 VA");
    EXPECT_EQ(panel->lblNama->text().trimmed(), "BUDI UJICOBA");
    EXPECT_TRUE(panel->cmdBeliToken->isVisible() && panel->cmdBeliToken->isEnabled());
    EXPECT_TRUE(panel->optTokenBaru->isEnabled());
    EXPECT_FALSE(panel->optPurchase01->isVisible());
    EXPECT_TRUE(panel->cmdOK->isEnabled());
    // The request carried 014123456780; for the purchase the payee is kept without the leading
    // digit.
    EXPECT_EQ(GatewayExchange::instance().payee, "14123456780");
    EXPECT_EQ(GatewayExchange::instance().adminFee, 1600);
    EXPECT_TRUE(GatewayExchange::instance().responseData.isEmpty());
    EXPECT_EQ(GatewayExchange::instance().inquiryReference, QStringLiteral("AJ14123456780").leftJustified(31) + "X");

    // One offered, asked by IDPEL: the payee of the purchase is still the meter number.
    panel->clearDataPelanggan();
    inquire(QStringLiteral("514123456781"), true);
    EXPECT_EQ(GatewayExchange::instance().payee, "14123456781");
    EXPECT_TRUE(panel->optPurchase01->isVisible());
    EXPECT_EQ(panel->lblPurchase01->text(), "21600");
    EXPECT_FALSE(panel->optPurchase02->isVisible());
    EXPECT_GT(panel->width(), narrow);
    // Choosing it makes it buyable.
    EXPECT_FALSE(panel->cmdBeliToken->isVisible());
    // With amounts offered the buy button waits for a choice; with none offered it appeared at
    // once.
    panel->optPurchase01->click();
    EXPECT_EQ(PrepaidTokenRecord::instance().optionDigit, "1");
    EXPECT_TRUE(panel->cmdBeliToken->isVisible() && panel->cmdBeliToken->isEnabled());

    // Two offered.
    panel->clearDataPelanggan();
    inquire(QStringLiteral("14123456782"));
    EXPECT_TRUE(panel->optPurchase01->isVisible() && panel->optPurchase02->isVisible());
    EXPECT_EQ(panel->lblPurchase02->text(), "51600");
    // Option 1 was clicked for the previous meter; the choice must not carry over.
    EXPECT_FALSE(panel->optPurchase01->isChecked());

    // A count of 5: the panel widens and the options stay as they were.
    QString record = GatewayExchange::instance().inquiryAdditionalData;
    // Index 94, the 95th character, holds the number of offered amounts. The rest is the record of
    // the two-amount answer, and the display is not cleared before the next inquiry, so the old
    // 51600 is what stays visible.
    record[94] = QLatin1Char('5');
    gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", record}}));
    inquire(QStringLiteral("14123456782"));
    EXPECT_TRUE(panel->optPurchase02->isVisible());
    EXPECT_EQ(panel->lblPurchase02->text(), "51600");
}

// Answers the display cannot take go the error path: nothing is shown, nothing is left to buy.
TEST_F(PrepaidPanelInquiryTest, BadAnswersTakeTheErrorPath)
{
    QString record;
    inquire(QStringLiteral("14123456780"));
    record = GatewayExchange::instance().inquiryAdditionalData;
    QString blankAt29 = record;
    blankAt29[28] = QLatin1Char(' ');
    QString optionBeyond32Bits = record;
    // 99999999999 exceeds 2147483647, the largest signed 32-bit value; the option takes the 11
    // characters from index 95, right after the count.
    optionBeyond32Bits.replace(95, 11, QStringLiteral("99999999999"));
    // Besides damaged records the list has two ResponseData lengths: one character is too few, and
    // 1001 are too many.
    const QList<QPair<QString, QJsonObject>> answers = {
        {"empty AdditionalData", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", ""}})},
        {"short AdditionalData", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", record.left(20)}})},
        {"blank at 29", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", blankAt29}})},
        {"option beyond 32 bits", GatewaySimulatorProcess::catalogueAnswer({{"AdditionalData", optionBeyond32Bits}})},
        {"ResponseData of 1", GatewaySimulatorProcess::catalogueAnswer({{"ResponseData", "0"}})},
        {"ResponseData of 1001", GatewaySimulatorProcess::catalogueAnswer({{"ResponseData", QString(1001, 'A')}})},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name.toStdString());
        // The good inquiry filled the labels; emptying them first makes the blank meter label
        // below show that nothing of the bad answer was left.
        panel->clearDataPelanggan();
        environment.dialogs.clear();
        gateway.script("presentmentInquiry", answer);
        inquire(QStringLiteral("14123456780"));
        EXPECT_TRUE(environment.dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"));
        EXPECT_FALSE(panel->cmdBeliToken->isVisible());
        EXPECT_TRUE(panel->cmdOK->isEnabled());
        // For the two ResponseData cases a payee may remain; the hidden buy button is then what
        // keeps it from being used.
        EXPECT_TRUE(GatewayExchange::instance().payee.isEmpty() || name.startsWith("ResponseData"));
        EXPECT_TRUE(panel->lblNomorMeter->text().isEmpty());
    }
}

// Refused inquiries: the row's text (F), "Kode error tidak terdefinisi" with OK and Cancel (U);
// "Inquiry" is usable again.
TEST_F(PrepaidPanelInquiryTest, ResponseCodesOfTheInquiry)
{
    struct Case
    {
        int code;
        const char* product;
        const char* text;
        DialogButtons buttons;
    };
    // The text alone does not decide the buttons: 52, 141 and 1 share the undefined-code text, but
    // 52 offers only OK.
    const Case cases[] = {
        {61, "PPLN", "TOTAL KWH MELEBIHI BATAS", DialogButtons::Ok},
        {141, "PPLN", "Kode error tidak terdefinisi", DialogButtons::OkCancel},
        {52, "PPLN", "Kode error tidak terdefinisi", DialogButtons::Ok},
        {1, "PPLN", "Kode error tidak terdefinisi", DialogButtons::OkCancel},
        {14, "DEV2", "ID pelanggan tidak dikenal", DialogButtons::Ok},
        {77, "PPLN", "Not Prepaid MSISDN", DialogButtons::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        environment.dialogs.clear();
        gateway.script("presentmentInquiry", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", c.code}}));
        enterCustomer(QStringLiteral("14123456780"));
        // Set after enterCustomer(), which puts PPLN back; inquire() cannot be used here for the
        // same reason.
        GatewayExchange::instance().productCode = QString::fromLatin1(c.product);
        environment.dialogs.answerNext(DialogAnswer::Ok);
        panel->cmdOK_Click();
        ASSERT_EQ(environment.dialogs.boxes().size(), 2);
        EXPECT_EQ(environment.dialogs.last().text, c.text);
        EXPECT_EQ(environment.dialogs.last().buttons, c.buttons);
        EXPECT_TRUE(panel->cmdOK->isEnabled());
        EXPECT_FALSE(panel->cmdBeliToken->isVisible());
    }
}

// A transport failure: the two-line notice, the description, the error-log notice; the buttons are
// usable again and the number is not kept.
TEST_F(PrepaidPanelInquiryTest, TransportFailuresOfTheInquiry)
{
    // No gateway listens on port 1, so the connection fails with 12029 instead of timing out.
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QStringLiteral("1"));
    inquire(QStringLiteral("14123456780"));
    QStringList texts = environment.dialogs.texts();
    // The confirmation is the first box, so the notice is at index 1 and the error-log notice is
    // last.
    ASSERT_GE(texts.size(), 4);
    EXPECT_TRUE(texts[1].endsWith("Kode error : 12029 ( koneksi putus ).."));
    EXPECT_TRUE(texts.last().endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(panel->cmdOK->isEnabled() && panel->cmdBatal->isEnabled());
    EXPECT_EQ(traceInRegistry(), " 57");

    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
    // The timeouts are cut to 1000, 250 and 250 and the answer is held back for 1.0 second, so the
    // wait ends first and the code is 12002; the fixture restores the table in TearDown.
    PanelCallTimeouts::table().prepaidInquiry = GatewayTimeouts{1000, 250, 250};
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    environment.dialogs.clear();
    inquire(QStringLiteral("14123456780"));
    texts = environment.dialogs.texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[1].endsWith("Kode error : 12002 ( koneksi timeout ).."));
    EXPECT_EQ(traceInRegistry(), " 57");
    EXPECT_FALSE(runOpen);
}

// What the stored PIN passes through once the inquiry is confirmed: its text, which the request's
// values share, its ANSI bytes and the same with their padding. Each is overwritten before it is
// freed, when the answer comes and when no connection is made (the send throws). The meter number
// is chosen so that no other member's buffers have the PIN's sizes.
TEST_F(PrepaidPanelInquiryTest, ThePinsCopiesOnTheWayOutAreOverwrittenBeforeTheyAreFreed)
{
    struct Case {
        const char* name;
        QString port;
    };
    const Case cases[] = {{"answered", gateway.portText()}, {"no connection", QStringLiteral("1")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.command(QJsonObject{{"cmd", "reset"}});
        environment.dialogs.clear();
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), c.port);
        // Copies of the buffers, taken during the callback, because the originals are freed
        // afterwards.
        QList<QByteArray> wiped;
        bool confirmed = false; // the stored PIN's reading is over; what follows is the send
        setSecretWipeObserver([&](const char* buffer, qsizetype bytes) {
            if (confirmed)
                wiped.append(QByteArray(buffer, bytes));
        });
        // The observer and onBox hold references to locals of this round. The guard is declared
        // after them and so runs before they go, also when ASSERT_TRUE returns early.
        const auto stopWatching = qScopeGuard([this] {
            setSecretWipeObserver({});
            environment.dialogs.onBox = nullptr;
        });
        environment.dialogs.onBox = [&confirmed](const DialogRecord& box) {
            if (box.text.startsWith(QStringLiteral("Payment-")))
                confirmed = true;
        };

        // Ten digits, so the payee is 11 characters. With the usual 11 digits it would be 12, and
        // its ANSI bytes would have the same size as the PIN's text, six characters of two bytes.
        inquire(QStringLiteral("1412345678"));
        ASSERT_TRUE(confirmed);
        if (c.port == QStringLiteral("1"))
            EXPECT_TRUE(environment.dialogs.texts().join('\n').contains("12029"));
        else
            EXPECT_EQ(plain(lastRequestOf("presentmentInquiry"), "PIN"), pin());
        QList<qsizetype> sizes;
        for (const QByteArray& buffer : wiped) {
            sizes.append(buffer.size());
            EXPECT_EQ(buffer, QByteArray(buffer.size(), '\0'));
        }
        // A six-digit PIN gives 12 bytes as UTF-16, 6 as ANSI and 8 once padded. Each size must
        // turn up exactly once.
        EXPECT_EQ(sizes.count(2 * pin().size()), 1) << "the PIN's text";
        EXPECT_EQ(sizes.count(pin().size()), 1) << "its ANSI bytes";
        EXPECT_EQ(sizes.count(8), 1) << "its bytes with their padding";
    }
}

// The splitter with the displays' settings.
TEST_F(PrepaidPanelInquiryTest, SplitterSettingsOfTheDisplays)
{
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    GatewayExchange::instance().responseData = QStringLiteral("12|A:1|B:2|");
    panel->splitInquiryAnswer(true, QStringLiteral("'\""));
    EXPECT_EQ(lines.messageLines[0], "");
    EXPECT_EQ(lines.messageLines[2], "B:2");
    EXPECT_EQ(lines.lineValues, QList<QString>({"1", "2"}));
    EXPECT_TRUE(GatewayExchange::instance().responseData.isEmpty());

    GatewayExchange::instance().responseData = QStringLiteral("12|A:1|B:2|");
    // With false the last line is left out, along with its value.
    panel->splitInquiryAnswer(false, QStringLiteral("'"));
    EXPECT_EQ(lines.messageLines[1], "A:1");
    EXPECT_EQ(lines.messageLines[2], "");
    EXPECT_EQ(lines.lineValues, QList<QString>({"1"}));

    GatewayExchange::instance().responseData = QStringLiteral("12|N:O'R\"X|X:Y:Z|");
    panel->splitInquiryAnswer(true, QStringLiteral("'\""));
    // A value is what follows a colon, and each colon yields one: X:Y:Z gives Y:Z and Z. The
    // characters passed as the second argument become backticks in cleanLineValues, while
    // lineValues keeps the quotes.
    EXPECT_EQ(lines.cleanLineValues, QList<QString>({"O`R`X", "Y:Z", "Z"}));
    EXPECT_EQ(lines.lineValues.first(), "O'R\"X");
    GatewayExchange::instance().responseData = QStringLiteral("12|N:O'R\"X|");
    // Only the apostrophe is passed, so the double quote survives in the clean value.
    panel->splitInquiryAnswer(true, QStringLiteral("'"));
    EXPECT_EQ(lines.cleanLineValues, QList<QString>({"O`R\"X"}));
}

} // namespace

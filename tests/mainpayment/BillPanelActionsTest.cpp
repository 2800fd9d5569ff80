/*
 * Follows the path from the bill panel's two buttons to a batch routine: the product code gives a
 * family, the family gives an inquiry and a payment routine, and the button starts one of them.
 * The dispatch tests call these functions directly. The panel tests click real buttons but replace
 * runBatchRoutine, so that a start is only recorded by name or made to fail. The last test follows
 * Enter out of the number box and the checks it triggers.
 */
#include "BillPanelControlsFixture.h"

#include "core/GatewayExchange.h"
#include "core/KavraError.h"

#include <QFile>

namespace {

// Every batch routine by its name, so that a test can say which one ran.
const std::pair<BatchRoutine, const char*> RoutineNames[] = {
    {&BillPanelRuns::runMultiInquiryPLN, "runMultiInquiryPLN"},   {&BillPanelRuns::runMultiPaymentPLN, "runMultiPaymentPLN"},
    {&BillPanelRuns::runMultiInquiryNPLN, "runMultiInquiryNPLN"}, {&BillPanelRuns::runMultiPaymentNPLN, "runMultiPaymentNPLN"},
    {&BillPanelRuns::runMultiInquiryTEL, "runMultiInquiryTEL"},   {&BillPanelRuns::runMultiPaymentTEL, "runMultiPaymentTEL"},
    {&BillPanelRuns::runMultiInquiryPGN, "runMultiInquiryPGN"},   {&BillPanelRuns::runMultiPaymentPGN, "runMultiPaymentPGN"},
    {&BillPanelRuns::runMultiInquirySUF, "runMultiInquirySUF"},   {&BillPanelRuns::runMultiPaymentSUF, "runMultiPaymentSUF"},
    {&BillPanelRuns::runMultiInquiryADR, "runMultiInquiryADR"},   {&BillPanelRuns::runMultiPaymentADR, "runMultiPaymentADR"},
};

// Member pointers can only be compared for equality, so the table is searched from its top. A
// routine that is not in it, a null one included, gives "none", and the comparing test then fails
// with a readable name.
QString routineName(BatchRoutine routine)
{
    for (const auto& [known, name] : RoutineNames) {
        if (known == routine)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("none");
}

class BillPanelActionsTest : public BillPanelControlsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates controls, which the next lines use.
        BillPanelControlsFixture::SetUp();
        // A control inside a hidden frame cannot take the focus.
        controls->xFrameValidasiPembayaranListrikPostpaid->show();
        // Takes the place of the real run: the name is noted in order of starting and no batch is
        // executed.
        controls->runBatchRoutine = [this](BatchRoutine routine) { ran << routineName(routine); };
    }

    // The click lands near the top left corner; without a point QTest would take the centre.
    void click(MyButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }

    // Routines started so far, oldest first; a press that starts nothing leaves no entry.
    QStringList ran;
};

// 102 dashes and four trailing spaces, 106 characters in all.
QString rule()
{
    return QString(102, QLatin1Char('-')) + QStringLiteral("    ");
}

} // namespace

// The code is compared whole, with case and spaces: DEV is known but DEV2 is not, and neither
// "pln" nor "PLN " passes for PLN. Several codes may share a family, as TEL, WOM and OTO do.
TEST(BillPanelDispatchTest, EachProductCodeStartsItsFamilyExactly)
{
    const struct
    {
        const char* code;
        std::optional<BatchFamily> family;
    } cases[] = {
        {"PLN", BatchFamily::Pln}, {"NPLN", BatchFamily::Npln}, {"TEL", BatchFamily::Tel}, {"WOM", BatchFamily::Tel},
        {"OTO", BatchFamily::Tel}, {"PGN", BatchFamily::Pgn},   {"DEV", BatchFamily::Pgn}, {"SUF", BatchFamily::Suf},
        {"ADR", BatchFamily::Adr}, {"PPLN", std::nullopt},      {"DEV2", std::nullopt},    {"", std::nullopt},
        {"pln", std::nullopt},     {"PLN ", std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(batchFamilyOf(QString::fromUtf8(test.code)), test.family) << test.code;
}

TEST(BillPanelDispatchTest, EachFamilyRunsItsOwnInquiryAndPayment)
{
    const struct
    {
        BatchFamily family;
        const char* inquiry;
        const char* payment;
    } cases[] = {
        {BatchFamily::Pln, "runMultiInquiryPLN", "runMultiPaymentPLN"},
        {BatchFamily::Npln, "runMultiInquiryNPLN", "runMultiPaymentNPLN"},
        {BatchFamily::Tel, "runMultiInquiryTEL", "runMultiPaymentTEL"},
        {BatchFamily::Pgn, "runMultiInquiryPGN", "runMultiPaymentPGN"},
        {BatchFamily::Suf, "runMultiInquirySUF", "runMultiPaymentSUF"},
        {BatchFamily::Adr, "runMultiInquiryADR", "runMultiPaymentADR"},
    };
    for (const auto& test : cases) {
        // Names are compared instead of pointers, so a swapped pair shows in the failure which
        // routine came back.
        EXPECT_EQ(routineName(batchRoutinesOf(test.family).inquiry), test.inquiry);
        EXPECT_EQ(routineName(batchRoutinesOf(test.family).payment), test.payment);
    }
}

TEST(BillPanelDispatchTest, TheConfirmationListsEveryIdBetweenItsRules)
{
    // The length is checked on its own because the expected text below is built with the same
    // helper and could not reveal a wrong rule.
    EXPECT_EQ(rule().size(), 106);
    const QString expected = QStringLiteral("ID PELANGGAN BERIKUT AKAN DIBAYARKAN, HARAP PERIKSA KEMBALI : \r\n") + rule()
        + QStringLiteral("\r\n\r\n@ 111\r\n@ 222\r\n@ 333\r\n\r\nTOTAL ID PELANGGAN : 3\r\n") + rule()
        + QStringLiteral("\r\nTRANSAKSI YANG SUDAH DILAKUKAN TIDAK DAPAT DIBATALKAN!!, TERIMA KASIH.\r\n") + rule();
    EXPECT_EQ(paymentConfirmationText({"111", "222", "333"}), expected);
    // With no ids the block between the two blank lines is empty, so three line ends meet before
    // the total of 0.
    EXPECT_TRUE(paymentConfirmationText({}).contains(QStringLiteral("\r\n\r\n\r\nTOTAL ID PELANGGAN : 0\r\n")));
}

TEST_F(BillPanelActionsTest, CekTagihanRunsTheFamilysInquiryWithItsButtonOff)
{
    // Starts as true, so the check after the loop also fails if no run took place.
    bool enabledDuringRun = true;
    controls->runBatchRoutine = [&](BatchRoutine routine) {
        enabledDuringRun = controls->cmdOK->isEnabled();
        ran << routineName(routine);
    };
    // DEV leads to the Pgn family and WOM to Tel, while PPLN and the empty code have none: four
    // clicks, two runs. The button has to be enabled again after each click, also after those that
    // start nothing.
    for (const char* code : {"DEV", "PPLN", "", "WOM"}) {
        GatewayExchange::instance().productCode = QString::fromUtf8(code);
        click(controls->cmdOK);
        EXPECT_TRUE(controls->cmdOK->isEnabled()) << code;
    }
    EXPECT_EQ(ran, (QStringList{"runMultiInquiryPGN", "runMultiInquiryTEL"}));
    EXPECT_FALSE(enabledDuringRun);

    // The product code is still WOM, which has just started a run, so only the open run can be the
    // reason for the refusal.
    runOpen = true;
    click(controls->cmdOK);
    EXPECT_EQ(ran.size(), 2) << "a second run is refused while one runs";
}

TEST_F(BillPanelActionsTest, BayarConfirmsTheListedIdsBeforeItPays)
{
    saveIds({"111", "222", "333"});
    GatewayExchange::instance().productCode = QStringLiteral("PLN");
    // Boxes shown while the ids were saved are dropped, so that the count below covers this click
    // alone.
    environment.dialogs.clear();
    // The answer is queued before the click, since the box is asked and answered inside it.
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    click(controls->cmdMultiPayment);
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    const DialogRecord& box = environment.dialogs.last();
    EXPECT_EQ(box.text, paymentConfirmationText({"111", "222", "333"}));
    EXPECT_EQ(box.buttons, DialogButtons::OkCancel);
    EXPECT_EQ(box.icon, DialogIcon::Warning);
    // Buttons count from 0: OK is 0 and Cancel is 1.
    EXPECT_EQ(box.defaultButton, 1) << "Cancel is the default";
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(controls->cmdMultiPayment->isEnabled());

    // The ids are still listed after the cancel, so the same press can be repeated and now goes
    // through to the payment routine.
    environment.dialogs.answerNext(DialogAnswer::Ok);
    click(controls->cmdMultiPayment);
    EXPECT_EQ(ran, QStringList{"runMultiPaymentPLN"});
    EXPECT_TRUE(controls->cmdMultiPayment->isEnabled());
    // After the run the focus is back in the box where ids are entered.
    EXPECT_EQ(focused(), controls->txtCustomerID1);
}

TEST_F(BillPanelActionsTest, AFailureWithoutDescriptionIsToldLoggedAndTheButtonComesBack)
{
    GatewayExchange::instance().productCode = QStringLiteral("SUF");
    // Fails with an empty description in place of a run, to show what the message looks like
    // without one.
    controls->runBatchRoutine = [](BatchRoutine) { throw KavraError(5, QString(), QStringLiteral("run")); };
    // This answers the confirmation, which comes before the run.
    environment.dialogs.answerNext(DialogAnswer::Ok);
    click(controls->cmdMultiPayment);
    const QStringList texts = environment.dialogs.texts();
    // The confirmation is box 0, the failure message box 1 and the note about the log file box 2.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(1), "Ruravod dengan server mengalami gangguan. Error description : , Silahkan Hubungi Layanan "
                           "Pelanggan Kavra.");
    // Only the end is compared, because the path in front of it depends on the test's folder.
    EXPECT_TRUE(texts.at(2).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat")));
    EXPECT_TRUE(QFile::exists(environment.filePath(QStringLiteral("errorLog.txt"))));
    // The button must be enabled again on the failing way out too, or the operator could not
    // retry.
    EXPECT_TRUE(controls->cmdMultiPayment->isEnabled());
}

TEST_F(BillPanelActionsTest, EnterInANumberBoxChecksTheEntryAndMovesOn)
{
    BillPanelControls& c = *controls;
    // Choosing PREPAID makes the panel embed the prepaid form, and that is when the fixture
    // creates purchaseInquiry, the button expected further down.
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    choose(c.imgCboType1, QStringLiteral("PREPAID"));
    c.txtCustomerID->setFocus();
    typeIntoFocus(QStringLiteral("ab%_"));
    EXPECT_TRUE(c.txtCustomerID->text().isEmpty()) << "letters are discarded";
    environment.dialogs.clear();
    pressEnter();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Nomor Meter tidak boleh kosong, silahkan isi Nomor Meter."});
    // A refused entry keeps the focus in the box, so the next digits go there without another
    // click.
    EXPECT_EQ(focused(), c.txtCustomerID);
    typeIntoFocus(QStringLiteral("5432"));
    pressEnter();
    EXPECT_EQ(focused(), purchaseInquiry) << "on to the prepaid panel's Inquiry";

    choose(c.imgCboType1, QStringLiteral("POSTPAID"));
    // Made visible after the new choice, since a hidden box would ignore setFocus and the keys
    // would go elsewhere.
    c.txtCustomerID->show();
    c.txtCustomerID->clear();
    c.txtCustomerID->setFocus();
    environment.dialogs.clear();
    pressEnter();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"ID Pelanggan tidak boleh kosong, silahkan isi ID Pelanggan."});
    typeIntoFocus(QStringLiteral("5432"));
    pressEnter();
    EXPECT_EQ(focused(), c.cmdOK);

    choose(c.imgCboProduct1, QStringLiteral("TELKOM"));
    c.txtCustomerID->show();
    // setText leaves the focus where it was, so it is set separately before Enter is pressed.
    c.txtCustomerID->setText(QStringLiteral("021"));
    c.txtCustomerID->setFocus();
    environment.dialogs.clear();
    pressEnter();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"No.Telepon tidak boleh kosong, silahkan isi customer ID."})
        << "told whenever the checks run, a number typed or not";
}

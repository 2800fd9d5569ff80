/*
 * Drives the bill payment panel as a user would and checks what each choice of biller and type
 * does to its captions, boxes, frames and focus. A choice goes through the fixture's helper into
 * the panel's combo boxes, and the result is read from the widgets and from the GatewayExchange
 * singleton, which carries the product code and caption. The biller has to be chosen before the
 * type, because the type list is filled from the biller. Later tests change the product table or
 * the biller list to reach the unknown, empty and unreadable cases, and count callbacks and
 * dialogs instead of performing real work.
 */
#include "BillPanelControlsFixture.h"

#include "core/GatewayExchange.h"
#include "support/WindowFit.h"

#include <QRadioButton>

namespace {

// Reads the geometry relative to the widget's parent, so a control inside a frame is measured from
// that frame and not from the window. The four values are converted one by one, which lets
// expectedRect() reproduce the same rounding.
QRect twipsRect(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return {pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

// Sends the design value through pixels and back, because a widget can only stand on whole pixels.
// A twips value that falls between two pixels would never equal the measured one if it were
// compared directly; this way both sides lose the same fraction.
QRect expectedRect(int left, int top, int width, int height)
{
    return {pixelsToTwips(twipsToPixels(left)), pixelsToTwips(twipsToPixels(top)), pixelsToTwips(twipsToPixels(width)),
            pixelsToTwips(twipsToPixels(height))};
}

} // namespace

using BillPanelSelectionTest = BillPanelControlsFixture;

// Placement is compared while nothing has been chosen yet; the fit of the window is then checked
// with one validation frame open at a time.
TEST_F(BillPanelSelectionTest, TheFramesAndControlsStandAtTheirPlacesAndFit)
{
    BillPanelControls& c = *controls;
    const struct
    {
        QWidget* widget;
        QRect place;
    } places[] = {
        {c.xFramePembayaran, expectedRect(0, 360, 6975, 2895)},
        {c.xFrameValidasiPembayaranListrikPostpaid, expectedRect(0, 3240, 6975, 4935)},
        {c.xFrameValidasiPembayaranListrikPrepaid, expectedRect(0, 3240, 6975, 4935)},
        {c.imgCboProduct1, expectedRect(2400, 960, 2655, 375)},
        {c.imgCboType1, expectedRect(2400, 1320, 2655, 375)},
        {c.txtCustomerID, expectedRect(2400, 1680, 1695, 360)},
        {c.txtCustomerID2, expectedRect(2400, 2040, 1695, 360)},
        {c.cboAmount, expectedRect(3240, 1680, 1815, 360)},
        {c.txtAmount, expectedRect(2640, 1680, 1695, 360)},
        {c.ListView2, expectedRect(120, 480, 6735, 1935)},
        {c.txtCustomerID1, expectedRect(120, 2760, 1935, 285)},
        {c.txtHitungBayar, expectedRect(2880, 3240, 3975, 465)},
        {c.Picture3, expectedRect(120, 360, 6735, 4215)},
    };
    // EXPECT and not ASSERT, so one misplaced control does not hide the others; the object name
    // tells which entry of the table failed.
    for (const auto& place : places)
        EXPECT_EQ(twipsRect(place.widget), place.place) << place.widget->objectName().toStdString();
    EXPECT_EQ(c.xFrameValidasiPembayaranListrikPrepaid->Caption(), "VALIDASI PEMBAYARAN TAGIHAN LISTRIK PRABAYAR");
    EXPECT_EQ(c.xFrameValidasiPembayaranListrikPostpaid->Caption(), "VALIDASI PEMBAYARAN TAGIHAN LISTRIK POSTPAID");
    EXPECT_EQ(c.txtCustomerID1->maxLength(), 25);
    EXPECT_EQ(c.txtKodeArea->maxLength(), 4);
    EXPECT_EQ(c.txtNoTelp->maxLength(), 18);

    // Both validation frames are expected at the same rectangle, 0, 3240, 6975, 4935, so the
    // postpaid one is hidden again before the prepaid one is shown. Otherwise they would cover
    // each other during the second check.
    c.xFrameValidasiPembayaranListrikPostpaid->show();
    expectWindowFits(&window);
    c.xFrameValidasiPembayaranListrikPostpaid->hide();
    c.xFrameValidasiPembayaranListrikPrepaid->show();
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    choose(c.imgCboType1, QStringLiteral("PREPAID"));
    expectWindowFits(&window);
}

// The rows run one after another on the same panel, so each also checks the change from the biller
// before it. Their order matters where a row expects something to stay as it was.
TEST_F(BillPanelSelectionTest, EachBillerShowsItsCaptionsAndInputs)
{
    BillPanelControls& c = *controls;
    const struct
    {
        const char* biller;
        const char* code;
        const char* frameCaption; // nullptr: the caption stays
        const char* entryCaption;
        bool postpaidShown;
    } cases[] = {
        {"TELKOM", "TEL", "VALIDASI PEMBAYARAN TAGIHAN TELKOM", "ID Pelanggan", true},
        {"WOM FINANCE", "WOM", "VALIDASI PEMBAYARAN TAGIHAN WOM FINANCE", "No Kontrak", true},
        {"OTO FINANCE", "OTO", "VALIDASI PEMBAYARAN TAGIHAN OTO FINANCE", "Nomor Kontrak", true},
        {"PGN", "PGN", "VALIDASI PEMBAYARAN TAGIHAN GAS", "ID Pelanggan", true},
        {"MULTI BILLER", "MBL", nullptr, "ID Pelanggan", false},
        {"PLN", "PLN", nullptr, "ID Pelanggan", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.biller);
        // Must be read before the choice. For a row without a caption of its own it is the
        // expected value: MULTI BILLER follows PGN, so the frame, though hidden, still has to say
        // "VALIDASI PEMBAYARAN TAGIHAN GAS".
        const QString captionBefore = c.xFrameValidasiPembayaranListrikPostpaid->Caption();
        choose(c.imgCboProduct1, QString::fromUtf8(test.biller));
        EXPECT_EQ(GatewayExchange::instance().productCode, test.code);
        EXPECT_EQ(GatewayExchange::instance().productCaption, test.code);
        EXPECT_EQ(c.lblIDPel1->text(), test.entryCaption);
        // One flag decides opposite expectations: a biller that opens the postpaid frame at once
        // has no type list, and one that waits for a type shows the list and its label while the
        // frame stays hidden.
        EXPECT_EQ(c.xFrameValidasiPembayaranListrikPostpaid->isVisible(), test.postpaidShown);
        EXPECT_EQ(c.imgCboType1->isVisible(), !test.postpaidShown);
        EXPECT_EQ(c.Label23->isVisible(), !test.postpaidShown);
        EXPECT_EQ(c.xFrameValidasiPembayaranListrikPostpaid->Caption(),
                  test.frameCaption ? QString::fromUtf8(test.frameCaption) : captionBefore);
        EXPECT_FALSE(c.txtKodeArea->isVisible());
        EXPECT_FALSE(c.txtNoTelp->isVisible());
        EXPECT_FALSE(c.cboAmount->isVisible());
        EXPECT_TRUE(c.imgCboType1->currentText().isEmpty());
        // Checked for the direct billers alone; for MULTI BILLER and PLN the table makes no
        // statement about these widgets.
        if (test.postpaidShown) {
            EXPECT_FALSE(topupFrame->isVisible());
            EXPECT_FALSE(c.xFrameValidasiPembayaranListrikPrepaid->isVisible());
            EXPECT_FALSE(c.txtCustomerID->isVisible());
        }
    }
    // Going from PLN with its three types to TELKOM shows that the old entries are removed and not
    // merely hidden.
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    EXPECT_EQ(c.imgCboType1->count(), 3) << "the biller's types, in the catalogue's order";
    EXPECT_EQ(c.imgCboType1->itemText(0), "POSTPAID");
    choose(c.imgCboProduct1, QStringLiteral("TELKOM"));
    EXPECT_EQ(c.imgCboType1->count(), 0) << "a biller without types leaves the list empty";
}

TEST_F(BillPanelSelectionTest, EachTypeSetsItsProductCodeAndFrames)
{
    BillPanelControls& c = *controls;
    const struct
    {
        const char* biller;
        const char* type;
        const char* code;
        const char* caption;
        const char* frameCaption;
        // False means that the row does not check the focus, not that the focus must be elsewhere.
        bool focusOnTypeList;
    } cases[] = {
        {"PLN", "POSTPAID", "PLN", "PLN-POSTPAID", "VALIDASI PEMBAYARAN TAGIHAN LISTRIK PASCABAYAR", false},
        {"PLN", "NON TAGIHAN LISTRIK", "NPLN", "PLN-NON TAGIHAN LISTRIK", "VALIDASI PEMBAYARAN NON TAGIHAN LISTRIK", true},
        {"MULTI BILLER", "SUZUKI FINANCE", "SUF", "MBL-SUZUKI FINANCE", "VALIDASI PEMBAYARAN TAGIHAN SUZUKI FINANCE", false},
        {"MULTI BILLER", "ADIRA FINANCE", "ADR", "MBL-ADIRA FINANCE", "VALIDASI PEMBAYARAN TAGIHAN ADIRA FINANCE", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        choose(c.imgCboProduct1, QString::fromUtf8(test.biller));
        choose(c.imgCboType1, QString::fromUtf8(test.type));
        EXPECT_EQ(GatewayExchange::instance().productCode, test.code) << "the type code's blanks are trimmed";
        EXPECT_EQ(GatewayExchange::instance().productCaption, test.caption);
        EXPECT_EQ(c.xFrameValidasiPembayaranListrikPostpaid->Caption(), test.frameCaption);
        EXPECT_TRUE(c.xFrameValidasiPembayaranListrikPostpaid->isVisible());
        EXPECT_FALSE(c.xFrameValidasiPembayaranListrikPrepaid->isVisible());
        EXPECT_FALSE(c.txtCustomerID->isVisible());
        EXPECT_FALSE(c.OptNoMeter->isVisible());
        if (test.focusOnTypeList) {
            EXPECT_EQ(focused(), c.imgCboType1);
        }
    }
    // The rows above end in the postpaid frame with the number box hidden. This choice has to
    // bring the number and amount boxes back on the same panel, so it also covers the way out of
    // that state.
    choose(c.imgCboProduct1, QStringLiteral("Kartu Kredit"));
    choose(c.imgCboType1, QStringLiteral("CITIBANK"));
    EXPECT_EQ(GatewayExchange::instance().productCode, "CBE");
    EXPECT_TRUE(c.txtCustomerID->isVisible()) << "any other type shows the number and amount boxes";
    EXPECT_TRUE(c.txtAmount->isVisible());
    EXPECT_FALSE(c.cboAmount->isVisible());
}

// The two number boxes exclude each other: the radio button in force enables its own box, and the
// other is disabled and tinted. The test starts with the meter number and then switches to the
// customer number.
TEST_F(BillPanelSelectionTest, PrepaidElectricityEmbedsThePurchasePanelWithTheMeterNumberFirst)
{
    BillPanelControls& c = *controls;
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    choose(c.imgCboType1, QStringLiteral("PREPAID"));
    EXPECT_EQ(GatewayExchange::instance().productCode, "PPLN");
    EXPECT_EQ(embeds, 1);
    EXPECT_TRUE(c.xFrameValidasiPembayaranListrikPrepaid->isVisible());
    EXPECT_FALSE(c.xFrameValidasiPembayaranListrikPostpaid->isVisible());
    EXPECT_TRUE(Label5->isVisible());
    EXPECT_TRUE(c.OptNoMeter->isChecked());
    EXPECT_TRUE(c.OptIDPel->isVisible());
    EXPECT_TRUE(c.txtCustomerID->isEnabled());
    EXPECT_TRUE(c.txtCustomerID->text().isEmpty());
    EXPECT_FALSE(c.txtCustomerID2->isEnabled());
    EXPECT_EQ(c.txtCustomerID2->palette().color(QPalette::Base), QColor(192, 192, 255));
    EXPECT_FALSE(c.txtAmount->isVisible());
    EXPECT_EQ(focused(), c.imgCboType1);

    // Aimed near the left edge at half height, where the radio button draws its indicator. The
    // centre of a wide button can lie outside the area that reacts to a click.
    QTest::mouseClick(c.OptIDPel, Qt::LeftButton, {}, QPoint(6, c.OptIDPel->height() / 2));
    EXPECT_TRUE(c.txtCustomerID2->isEnabled());
    EXPECT_FALSE(c.txtCustomerID->isEnabled());
    EXPECT_EQ(c.txtCustomerID->palette().color(QPalette::Base), QColor(192, 192, 255));
    EXPECT_EQ(focused(), c.txtCustomerID2);

    // Shown by the test itself, so the click does not depend on the button's visibility at this
    // point. One click has to both release the embedded panel and hide the purchase, once each.
    c.cmdKeluar1->show();
    QTest::mouseClick(c.cmdKeluar1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(purchaseHides, 1);
}

// PLN is chosen first so that there is an earlier code to lose. The extra entry is added to the
// combo box alone, which makes it selectable without a row in the product table.
TEST_F(BillPanelSelectionTest, ABillerTheCatalogueDoesNotHoldLeavesNoProductCode)
{
    BillPanelControls& c = *controls;
    int plnInquiries = 0;
    // The replacement only counts. It holds a reference to a local variable, so it must not be
    // called after the test body has ended.
    c.runBatchRoutine = [&](BatchRoutine) { ++plnInquiries; };
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    c.imgCboProduct1->addItem(QStringLiteral("GONE BILLER"));
    choose(c.imgCboProduct1, QStringLiteral("GONE BILLER"));
    EXPECT_EQ(GatewayExchange::instance().productCode, "") << "the earlier biller's code is not kept";
    // The frame is opened by hand to make the OK button reachable. With an empty product code the
    // click must start no batch routine, so the count stays 0.
    c.xFrameValidasiPembayaranListrikPostpaid->show();
    QTest::mouseClick(c.cmdOK, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(plnInquiries, 0);
}

TEST_F(BillPanelSelectionTest, AnEmptyCatalogueGivesAnEmptyListAndEnterAsksForAProduct)
{
    openPaymentDb();
    executeStatement(QStringLiteral("DELETE FROM tblProductPayment"));
    controls->fillBillerCombo();
    EXPECT_EQ(controls->imgCboProduct1->count(), 0);
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty()) << "no error box";
    controls->imgCboProduct1->setFocus();
    // Of the four characters three are refused and "1" stays. Backspace then empties the box, so
    // that Enter meets a blank product and asks for one.
    typeIntoFocus(QStringLiteral("a%_1"));
    EXPECT_EQ(controls->imgCboProduct1->currentText(), "1") << "only digits pass";
    QTest::keyClick(focused(), Qt::Key_Backspace);
    pressEnter();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Product tidak boleh kosong, silahkan pilih product"});
    EXPECT_EQ(focused(), controls->imgCboProduct1);
}

// A catalogue row whose name cannot be read ends the fill there: its error told, the billers
// before it listed, none after it.
TEST_F(BillPanelSelectionTest, ABillerNameThatCannotBeReadEndsTheFillKeepingTheEarlierOnes)
{
    QStringList listed;
    for (int i = 0; i < controls->imgCboProduct1->count(); ++i)
        listed << controls->imgCboProduct1->itemText(i);
    // The third name is the one made unreadable, so at least three are needed; the refill must
    // then give exactly the first two.
    ASSERT_GE(listed.size(), 3);
    openPaymentDb();
    executeStatement(QStringLiteral("UPDATE tblProductPayment SET detailProduct = NULL WHERE detailProduct = ?"),
                     {listed[2]});
    controls->fillBillerCombo();
    QStringList refilled;
    for (int i = 0; i < controls->imgCboProduct1->count(); ++i)
        refilled << controls->imgCboProduct1->itemText(i);
    EXPECT_EQ(refilled, listed.mid(0, 2));
    EXPECT_EQ(controls->imgCboProduct1->currentIndex(), -1);
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Invalid use of Null"});
}

TEST_F(BillPanelSelectionTest, KeysInTheTypeListEmptyTheWorkListAndEnterMovesOn)
{
    BillPanelControls& c = *controls;
    choose(c.imgCboProduct1, QStringLiteral("TELKOM"));
    saveIds({QStringLiteral("111")});
    ASSERT_EQ(c.ListView2->topLevelItemCount(), 1);
    choose(c.imgCboProduct1, QStringLiteral("PLN"));
    choose(c.imgCboType1, QStringLiteral("POSTPAID"));
    ASSERT_EQ(c.ListView2->topLevelItemCount(), 0) << "choosing a type empties the list";
    saveIds({QStringLiteral("222")});
    c.imgCboType1->setFocus();
    // An arrow key carries no text and must leave the work list alone, whereas the typed "x"
    // empties it although it is not a valid type.
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(c.ListView2->topLevelItemCount(), 1) << "a key that types nothing is no key press";
    typeIntoFocus(QStringLiteral("x"));
    EXPECT_EQ(c.ListView2->topLevelItemCount(), 0);

    c.imgCboType1->setEditText(QString());
    environment.dialogs.clear();
    // Hidden beforehand so that its return can only come from Enter. isHidden() reads the widget's
    // own flag, so the check does not depend on whether its parents are visible.
    c.Picture3->hide();
    c.imgCboType1->setFocus();
    pressEnter();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Silahkan Pilih Type Produk"});
    EXPECT_EQ(environment.dialogs.last().buttons, DialogButtons::Ok);
    EXPECT_FALSE(c.Picture3->isHidden());
    EXPECT_EQ(focused(), c.imgCboType1);

    choose(c.imgCboType1, QStringLiteral("POSTPAID"));
    c.imgCboType1->setFocus();
    pressEnter();
    EXPECT_EQ(focused(), c.txtCustomerID1);
}

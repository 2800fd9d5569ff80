/*
 * Drives the top-up frame as an operator does, by keys, typed text and clicks, and reads back its
 * controls, the boxes it raised and the requests that reached the simulated gateway. F1 opens the
 * frame; choosing a type fills the products, choosing a product fills what follows from it, Enter
 * in the number box brings the PIN, and Isi Ulang checks the inputs. Every test builds its own
 * TopupSaleFixture, whose dialogs and gateway keep a growing record, so a test clears or counts it
 * before the action it judges. Typed answers and window watchers are set up before the action that
 * needs them.
 */
#include "TopupSaleFixture.h"

#include "gateway/DepositBalance.h"
#include "controls/FocusMark.h"
#include "shell/frmTerminalBalance.h"

#include "support/TimerDriving.h"
#include "support/WindowFit.h"

#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>

#include <optional>
#include <vector>

TEST(TopupFrameTest, TheDestinationBoxLetThroughWhatItsTypeAllows)
{
    // The filter goes by the type's text. Seluler keeps digits and the leading plus and stops at
    // 12 characters, so +62812a-b 34567890123 loses its letters, hyphen and space and is cut to
    // +62812345678. Data keeps letters and digits only. With Token or no type the keys pass
    // unchanged.
    struct Case {
        QString type; // typed into the type box's edit field
        QString keys;
        QString shown;
    };
    const QList<Case> cases{
        {"Seluler", "+62812a-b 34567890123", "+62812345678"},
        {"Seluler", "0812345678901234", "081234567890"},
        {"Data", "ab12+-CD 34", "ab12CD34"},
        {"", "x+1 -", "x+1 -"},
        {"Token", "a+1", "a+1"},
    };
    TopupSaleFixture env;
    env.window->functionKey(Qt::Key_F1);
    for (const Case& c : cases) {
        // The box is emptied before the type changes, so that no text accepted under the previous
        // type's rule is counted in the next case.
        env.window->txtDestination->clear();
        env.window->imgCboType->setEditText(c.type);
        env.typeInto(env.window->txtDestination, c.keys);
        EXPECT_EQ(env.window->txtDestination->text(), c.shown) << c.type.toStdString() << " " << c.keys.toStdString();
    }
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    // The amount box keeps digits alone: 1a0.0-00 leaves 1, 0, 0, 0, 0, which is 10000. The
    // product box takes no typed text at all, so a product can only come from its list.
    env.window->cboAmountTopup->setEditText(QString());
    env.typeInto(env.window->cboAmountTopup, QStringLiteral("1a0.0-00"));
    EXPECT_EQ(env.window->cboAmountTopup->currentText(), QStringLiteral("10000"));
    env.typeInto(env.window->imgcboProduct, QStringLiteral("Telkomsel"));
    EXPECT_EQ(env.window->imgcboProduct->currentText(), QString());
}

TEST(TopupFrameTest, EnterInTheDestinationBoxChecksTheNumberAndFillsTheMaskedPin)
{
    // The limit is ten characters, not ten digits: 081234567 has nine and is refused, 0812345678
    // has ten and passes, and ABC1234567 passes for Data with its letters counted. A passing
    // number brings the PIN for Seluler and Token only; Data gets neither a message nor a PIN, and
    // without a type Enter does nothing visible.
    struct Case {
        QString type;
        QString number;
        QString message; // "" when Enter tells nothing
        bool pinFilled;
    };
    const QList<Case> cases{
        {"Seluler", "", "Nomor tujuan tidak boleh kosong, silahkan isi nomor tujuan", false},
        {"Seluler", "081234567", "Nomor tujuan tidak boleh kurang dari 10 nomor", false},
        {"Seluler", "0812345678", "", true},
        {"Seluler", "+6281234567", "", true},
        {"Token", "", "Nomor tujuan tidak boleh kosong, silahkan isi nomor tujuan", false},
        {"Token", "0812345678", "", true},
        {"Data", "ABC123456", "Nomor tujuan tidak boleh kurang dari 10 nomor", false},
        {"Data", "ABC1234567", "", false},
        {"", "0812345678", "", false},
    };
    TopupSaleFixture env;
    env.window->functionKey(Qt::Key_F1);
    for (const Case& c : cases) {
        env.dialogs.clear();
        // A mask left over from the previous case would make pinFilled look true, so the PIN box
        // is emptied before Enter is pressed.
        env.window->txtPINRequest->clear();
        env.window->txtDestination->clear();
        env.window->imgCboType->setEditText(c.type);
        env.typeInto(env.window->txtDestination, c.number);
        env.pressEnterIn(env.window->txtDestination);
        const QString said = env.dialogs.boxes().isEmpty() ? QString() : env.dialogs.last().text;
        EXPECT_EQ(said, c.message) << c.type.toStdString() << " " << c.number.toStdString();
        EXPECT_EQ(env.window->txtPINRequest->text().isEmpty(), !c.pinFilled) << c.number.toStdString();
        // An accepted number moves the focus on to the sale button, while a refused one leaves it
        // in the number box to be corrected. The two cases with neither message nor PIN make no
        // claim about the focus.
        if (c.pinFilled) {
            EXPECT_EQ(env.window->txtPINRequest->displayText(), QStringLiteral("******"));
            EXPECT_EQ(QApplication::focusWidget(), env.window->cmdIsiUlang);
        } else if (!c.message.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), env.window->txtDestination);
        }
    }

    // No stored PIN: it says so, the focus still moves on, and the sale is then refused.
    env.storePin(QString());
    env.dialogs.clear();
    env.window->txtPINRequest->clear();
    // prepareTopup goes through the Enter step itself, so the missing PIN is already reported
    // here, before the sale button is clicked.
    env.prepareTopup(QStringLiteral("Indosat"), QStringLiteral("5000"), QStringLiteral("0815123456"));
    EXPECT_EQ(env.dialogs.texts(), QStringList{"PIN tidak ada"});
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::None);
    EXPECT_EQ(QApplication::focusWidget(), env.window->cmdIsiUlang);
    env.clickIsiUlang();
    EXPECT_EQ(env.dialogs.texts().last(),
              "PIN tidak boleh kosong, Silahkan tekan tombol enter setelah pengisian Nomor Tujuan");
    EXPECT_EQ(env.gateway.requests().size(), 0);
}

// The box shows the stored PIN's mask and never the PIN itself; the deciphered PIN is held apart
// and overwritten as soon as the box is emptied, while the sale still sends it.
TEST(TopupFrameTest, ThePinBoxHoldsOnlyTheMaskAndThePinGoesWithIt)
{
    QStringList wiped; // each PIN buffer let go of, as it held once overwritten
    // The observer is given the size because the buffer holds nulls by then: read up to a
    // terminator, it would look like an empty string and could not be told from a buffer of
    // another length.
    HeldPin::setWipeObserver(
        [&wiped](const char16_t* buffer, qsizetype size) { wiped << QString::fromUtf16(buffer, size); });
    // Declared after the list and before the fixture, so that on leaving the test the fixture goes
    // first and its last wipes still reach a live list; only then is the observer removed, before
    // the list it refers to is destroyed.
    const auto stopWatching = qScopeGuard([] { HeldPin::setWipeObserver({}); });
    // Six nulls, one for each character of the test PIN 123456. A buffer let go of without being
    // overwritten would show its digits here instead.
    const QString wipedPin(6, QChar(u'\0'));

    TopupSaleFixture env;
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    EXPECT_EQ(env.window->txtPINRequest->text(), QStringLiteral("******"));
    EXPECT_TRUE(wiped.isEmpty()) << "the PIN is handed on, never copied, on its way to the frame";
    env.window->txtPINRequest->clear();
    // Comparing the whole list proves that emptying the box released exactly one buffer, so no
    // second holder existed at that point.
    EXPECT_EQ(wiped, QStringList{wipedPin});

    wiped.clear();
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.plain(env.gateway.lastRequest(), "PIN"), "123456");
    EXPECT_TRUE(env.window->txtPINRequest->text().isEmpty());
    // The number of holders during a sale is not fixed, so the next check only asks that all of
    // them were nulls. It would also pass with none recorded, 0 being equal to 0, which is why the
    // list must not be empty.
    EXPECT_FALSE(wiped.isEmpty());
    EXPECT_EQ(wiped.count(wipedPin), wiped.size()) << "every holder of the PIN the sale used was overwritten when it went";
}

TEST(TopupFrameTest, IsiUlangChecksTypeProductNumberAndAmountInTurn)
{
    TopupSaleFixture env;
    env.window->functionKey(Qt::Key_F1);
    struct Step {
        std::function<void()> fill;
        QString message;
    };
    // The steps build on each other: each fills one more input and leaves the earlier ones in
    // place, so the message moves on to the next gap. The first fills nothing and meets the type
    // check. The last still lacks a PIN, because the number was typed without pressing Enter.
    const QList<Step> steps{
        {[] {}, "Type tidak boleh kosong, Silahkan Pilih Type"},
        {[&] { env.choose(env.window->imgCboType, "Seluler"); }, "Product tidak boleh kosong, Silahkan Pilih Product "},
        {[&] { env.choose(env.window->imgcboProduct, "Smartfren"); },
         "Nomor Tujuan tidak boleh kosong, silahkan masukan nomor tujuan"},
        {[&] { env.typeInto(env.window->txtDestination, "0881234567"); },
         "Nominal Pulsa tidak boleh kosong, silahkan masukkan nominal pulsa"},
        {[&] { env.choose(env.window->cboAmountTopup, "50000"); },
         "PIN tidak boleh kosong, Silahkan tekan tombol enter setelah pengisian Nomor Tujuan"},
    };
    for (const Step& step : steps) {
        step.fill();
        env.dialogs.clear();
        env.clickIsiUlang();
        EXPECT_EQ(env.dialogs.texts(), QStringList{step.message});
    }
    // Data as mere text in the type box gets the same message as an empty one, although the
    // product, number and amount from the steps above are still there.
    env.window->imgCboType->setEditText(QStringLiteral("Data"));
    env.dialogs.clear();
    env.clickIsiUlang();
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Type tidak boleh kosong, Silahkan Pilih Type"});
    EXPECT_EQ(env.gateway.requests().size(), 0);
}

TEST(TopupFrameTest, TheTypeAndProductClicksFillTheListsFromTheCatalogue)
{
    TopupSaleFixture env;
    env.window->functionKey(Qt::Key_F1);
    EXPECT_TRUE(env.window->xFrameIsiUlangPulsa->isVisible());
    EXPECT_FALSE(env.window->imgCboVoucherType->isVisible());
    EXPECT_TRUE(env.window->lblLabels[0]->isVisible());
    EXPECT_EQ(env.window->lblLabels[0]->text(), QStringLiteral("Isi Ulang"));
    EXPECT_FALSE(env.window->MyButton5->isVisible());
    EXPECT_FALSE(env.window->MyButton6->isVisible());

    env.choose(env.window->imgCboType, QStringLiteral("Seluler"));
    EXPECT_EQ(env.window->imgcboProduct->count(), 8);
    env.choose(env.window->imgcboProduct, QStringLiteral("Esia"));
    QStringList amounts;
    for (int i = 0; i < env.window->cboAmountTopup->count(); ++i)
        amounts << env.window->cboAmountTopup->itemText(i);
    EXPECT_EQ(amounts, (QStringList{"5000", "10000", "20000", "25000", "50000", "100000"}));
    // A Seluler product also fills the voucher type list, with Reguler first; the status check
    // further down sends that entry as R.
    EXPECT_EQ(env.window->imgCboVoucherType->itemText(0), QStringLiteral("Reguler"));

    env.choose(env.window->imgCboType, QStringLiteral("Token"));
    EXPECT_TRUE(env.window->imgCboVoucherType->isVisible());
    EXPECT_EQ(env.window->imgcboProduct->count(), 3);
    env.choose(env.window->imgcboProduct, QStringLiteral("Voucher Game"));
    // For Token the amounts hang on one level more: the product fills the voucher types, and only
    // choosing one of these fills the amounts.
    EXPECT_EQ(env.window->imgCboVoucherType->count(), 2);
    env.choose(env.window->imgCboVoucherType, QStringLiteral("Garuda Points"));
    EXPECT_EQ(env.window->cboAmountTopup->count(), 3);
    EXPECT_EQ(env.window->cboAmountTopup->itemText(2), QStringLiteral("50000"));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join('|').toStdString();

    // The sale button and its caption read whole at the frame's size.
    const QFontMetrics metrics(env.window->lblLabels[0]->font());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Isi Ulang")), env.window->lblLabels[0]->width());
    // The caption is measured with its leading space, against the width that remains once SizeCW
    // is taken off both sides and three pixels more.
    EXPECT_LE(QFontMetrics(env.window->cmdIsiUlang->font()).horizontalAdvance(QStringLiteral(" ISI ULANG")),
              env.window->cmdIsiUlang->width() - 2 * env.window->cmdIsiUlang->SizeCW() - 3);
}

// A choice the catalogue lacks: the frame tells the catalogue's notice as the click fills the
// lists, once, and leaves the amounts empty.
TEST(TopupFrameTest, AChoiceTheCatalogueLacksIsToldAsTheClickFillsTheLists)
{
    TopupSaleFixture env;
    openPaymentDb();
    // Each added product breaks off at a different level: Kosong has no amounts, Voucher Kosong
    // has no voucher types, and Voucher Tanpa has a voucher type without amounts. The rows go in
    // before the type is chosen, since that click fills the product list from them.
    executeStatement(QStringLiteral("INSERT INTO tblProductTopup (detailProduct, ProductCode) VALUES ('Kosong', 'KSG')"));
    executeStatement(QStringLiteral("INSERT INTO tblProductToken VALUES ('Voucher Kosong', 'VKSG')"));
    executeStatement(QStringLiteral("INSERT INTO tblProductToken VALUES ('Voucher Tanpa', 'VTNP')"));
    executeStatement(QStringLiteral("INSERT INTO tblSubProductToken VALUES ('VTNP', 'Tanpa Nominal', 'TNM')"));
    env.window->functionKey(Qt::Key_F1);

    struct Case { QString type; QString product; QString voucherType; QString notice; };
    for (const Case& c : std::vector<Case>{{"Seluler", "Kosong", "", "voucher tidak ditemukan"},
                                           {"Token", "Voucher Kosong", "", "item tidak ditemukan"},
                                           {"Token", "Voucher Tanpa", "Tanpa Nominal", "token tidak ditemukan"}}) {
        env.choose(env.window->imgCboType, c.type);
        env.dialogs.clear();
        env.choose(env.window->imgcboProduct, c.product);
        if (!c.voucherType.isEmpty()) {
            // Voucher Tanpa does have a voucher type, so choosing the product must stay silent;
            // its notice belongs to the next click.
            ASSERT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join('|').toStdString();
            env.choose(env.window->imgCboVoucherType, c.voucherType);
        }
        ASSERT_EQ(env.dialogs.texts(), QStringList{c.notice}) << c.product.toStdString();
        EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
        EXPECT_EQ(env.window->cboAmountTopup->count(), 0) << c.product.toStdString();
    }
}

// The longest names of the catalogue read whole in the closed boxes, and the captions beside them.
TEST(TopupFrameTest, TheChosenEntriesReadWholeInTheirBoxes)
{
    TopupSaleFixture env;
    env.window->functionKey(Qt::Key_F1);
    env.choose(env.window->imgCboType, QStringLiteral("Seluler"));
    env.choose(env.window->imgcboProduct, QStringLiteral("Smartfren"));
    env.choose(env.window->cboAmountTopup, QStringLiteral("100000"));
    expectWindowFits(env.window, {env.window->Toolbar});
    // Token brings the voucher type box into the frame, so the fit is checked again for this
    // second layout, with each product's first voucher type chosen.
    env.choose(env.window->imgCboType, QStringLiteral("Token"));
    for (const QString& product : {QStringLiteral("Voucher Game"), QStringLiteral("Voucher Streaming")}) {
        SCOPED_TRACE(product.toStdString());
        env.choose(env.window->imgcboProduct, product);
        env.choose(env.window->imgCboVoucherType, env.window->imgCboVoucherType->itemText(0));
        ASSERT_TRUE(env.window->imgCboVoucherType->isVisible());
        expectWindowFits(env.window, {env.window->Toolbar});
    }
}

// An operator who walks the frame with Tab sees where each key goes: every input and the sale
// button show the focus mark in turn.
TEST(TopupFrameTest, TabThroughTheFrameMarksEachInputItReaches)
{
    TopupSaleFixture env;
    FocusMark::install();
    env.window->functionKey(Qt::Key_F1);
    env.choose(env.window->imgCboType, QStringLiteral("Seluler"));
    env.window->imgCboType->setFocus();
    QList<QWidget*> reached;
    // The control is recorded before Tab is pressed, so the first entry is the type box focused
    // above and five rounds end at the sale button. The type is Seluler, so the walk goes from
    // product to amount without stopping at the voucher type box.
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(FocusMark::current());
        QWidget* control = FocusMark::current()->control();
        reached << control;
        const QImage shot = env.window->grab().toImage();
        // The picture is of the whole window, so the middle of the control's left edge is
        // converted to window coordinates before its pixel is compared with the mark's colour.
        const QPoint edge = control->mapTo(env.window, QPoint(0, control->height() / 2));
        EXPECT_EQ(shot.pixelColor(edge), FocusMark::colour()) << control->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    FocusMark::uninstall();
    EXPECT_EQ(reached, (QList<QWidget*>{env.window->imgCboType, env.window->imgcboProduct, env.window->cboAmountTopup,
                                        env.window->txtDestination, env.window->cmdIsiUlang}));
}

TEST(TopupFrameTest, F3AsksThePinAndShowsTheDepositOrTheRefusal)
{
    TopupSaleFixture env;
    QString shownBalance;
    // The deposit window opens after the call, while timers also run during it.
    std::optional<WhenModalShown<frmTerminalBalance>> depositWindow;
    // Has to be called before each inquiry: the deposit window is modal, so functionKey returns
    // only once the callback has read the balance and closed it. Calling it again replaces the
    // earlier watcher.
    const auto readDepositWindow = [&] {
        depositWindow.emplace([&](frmTerminalBalance& window) {
            shownBalance = window.txtTerminalBalance->text();
            window.close();
        });
    };

    env.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    readDepositWindow();
    env.window->functionKey(Qt::Key_F3);
    EXPECT_EQ(shownBalance, QStringLiteral("5,000,000 Rp."));
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().masked);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("Masukkan PIN untuk cek Saldo Deposit Anda, Terima Kasih."));
    const QJsonObject request = env.gateway.lastRequest();
    EXPECT_EQ(env.memberNames(request),
              (QStringList{"TransactionDateTime", "Version", "TerminalID", "FirstName", "PIN", "MACAddress"}));
    // FirstName and PIN are read through plain because they travel enciphered; the MAC address is
    // compared as the request carries it.
    EXPECT_EQ(env.plain(request, "FirstName"), "Balance Inquiry");
    EXPECT_EQ(env.plain(request, "PIN"), "123456");
    EXPECT_EQ(env.member(request, "MACAddress"), "00-1A-2B-3C-4D-5E");

    // A wrong PIN: the refusal, no deposit window.
    shownBalance.clear();
    env.dialogs.clear();
    env.dialogs.typeNext(QStringLiteral("1111"));
    readDepositWindow();
    // The toolbar leads to the same inquiry as F3. The watcher is armed here too, so a deposit
    // window opened by mistake would leave its balance in shownBalance and fail the next check.
    env.window->toolbarClick(5);
    EXPECT_TRUE(shownBalance.isEmpty());
    EXPECT_EQ(env.dialogs.texts().last(), "PIN yang dimasukkan salah\r\nSilahkan coba kembali Beberapa Saat");

    // Codes 61 and 62 are refusals here; a cancelled PIN box sends nothing.
    env.gateway.script(QStringLiteral("balanceInquiry"),
                       GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", "61"}}));
    env.dialogs.clear();
    env.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    env.window->functionKey(Qt::Key_F3);
    EXPECT_EQ(env.dialogs.texts().last(), "Request in process\r\nSilahkan coba kembali Beberapa Saat");
    // The earlier inquiries are already in the gateway's record, so the cancelled one is judged by
    // the count staying the same. The single box afterwards is the PIN prompt itself.
    const int sent = env.gateway.requests().size();
    env.dialogs.clear();
    env.dialogs.cancelNextInput();
    env.window->functionKey(Qt::Key_F3);
    EXPECT_EQ(env.gateway.requests().size(), sent);
    EXPECT_EQ(env.dialogs.boxes().size(), 1);
}

TEST(TopupFrameTest, ABalanceInquiryWithoutConnectionShowsTheLastReportedDeposit)
{
    TopupSaleFixture env;
    // Listening without naming a port lets the system pick a free one; once the server is closed
    // nothing answers there, and the connection fails at once without leaving the machine.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(port));
    // No answer will arrive to replace this value, so the window can only show it: 1500000 reads
    // as 1,500,000 Rp.
    DepositBalance::instance().terminalBalance = QStringLiteral("1500000");
    QString shownBalance;
    const WhenModalShown<frmTerminalBalance> depositWindow([&](frmTerminalBalance& window) {
        shownBalance = window.txtTerminalBalance->text();
        window.close();
    });
    env.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    env.window->functionKey(Qt::Key_F3);
    const QStringList texts = env.dialogs.texts();
    // The PIN prompt is the first text, the connection error the second and the notice about the
    // error log the third. Fewer than three must end the test here, before the list is indexed.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[1], "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\n"
                        "Kode error : 12029 ( koneksi putus )..");
    EXPECT_TRUE(texts[2].endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(shownBalance, QStringLiteral("1,500,000 Rp."));
}

TEST(TopupFrameTest, TheHiddenStatusCheckSendsTheFramesInputsAndMarksNoLoggedRow)
{
    TopupSaleFixture env;
    openKavraDb();
    // The row shares its number, amount and product with the check sent below, and its first
    // column with the check's TransactionID, 58, so a check that marked logged sales by such
    // values would change it.
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('58', '2026-12-16 10:15:30', 'Topup', 'XL', "
                                    "'10000', '081234567890', 'none', 'none', 'none', 'none', 'none', '', '0', 'kasir01', '1001')"));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
    env.choose(env.window->imgCboVoucherType, QStringLiteral("Reguler"));
    // The code comes as a JSON number here and as a string in the balance test's 61, so both forms
    // have to be understood.
    env.gateway.script(QStringLiteral("topupInquiry"), GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 40}}));
    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Ok);
    // The button is not visible in the frame and cannot be clicked with the mouse, so its signal
    // is emitted directly.
    emit env.window->MyButton5->Click();
    const QJsonObject check = env.gateway.lastRequest();
    EXPECT_EQ(env.member(check, "RefDestination"), "081234567890");
    EXPECT_EQ(env.member(check, "RefAmount"), "10000");
    EXPECT_EQ(env.member(check, "RefVoucherType"), "R");
    EXPECT_EQ(env.member(check, "TransactionID"), "58");
    EXPECT_EQ(env.dialogs.texts().first(), "No.Tujuan : 081234567890 akan di Cek Status Transaksi : Rp.10,000");
    EXPECT_EQ(env.dialogs.texts().last(), "PIN salah. Transaksi Gagal, silahkan ulangi beberapa saat lagi");
    // Counted from 0, column 10 is the last of the five none values inserted above, the place
    // where a successful sale holds Sukses.
    EXPECT_EQ(env.logRows().at(0).at(10), "none") << "the sale logged in the same second with the same number is kept";

    env.storePin(QString());
    env.dialogs.clear();
    // Without a stored PIN the other hidden button gets no further than this one notice; no
    // confirmation is asked.
    emit env.window->MyButton6->Click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{"PIN tidak ada"});
}

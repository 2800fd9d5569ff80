// The login window's gateway login, against the gateway simulator. Nothing in the program calls it;
// the tests type the user id and PIN and call it.
#include "PosFixture.h"

#include "platform/BusyPointer.h"
#include "gateway/DepositBalance.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/ProgramVersion.h"
#include "prepaid/TopupRequests.h"
#include "shell/frmLogin.h"
#include "shell/frmMain1.h"
#include "support/ClosedPort.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/OneEthernetAdapter.h"
#include "support/WindowFit.h"
#include "core/KavraError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <utility>

namespace {

const QString SuccessBox = QStringLiteral("Sukses\r\nRuravod Kavra Gateway telah dilakukan");
const QString WrongPinBox = QStringLiteral("PIN yang dimasukkan salah\r\nSilahkan coba login kembali");

// Brings up the login window against a running gateway simulator, with the clock, host, terminal
// key and network adapter fixed. The simulator and the temporary folder are members, so they exist
// before the constructor body uses them and outlive the windows that the destructor deletes.
struct GatewayLoginFixture : PosFixture {
    GatewayLoginFixture()
    {
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 45)));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        // The simulator's port is known once it has started, so it is written to the settings here
        // rather than being a constant.
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
        EXPECT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
        useOneEthernetAdapter(sysfs.path());
        frmMain1::endProcess = [] {};
        login = frmLogin::instance();
        login->show();
        login->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(login));
        // Started by hand so that the tests can tell a login that stops this timer from one that
        // leaves it running.
        login->Timer2->start();
    }
    ~GatewayLoginFixture() override
    {
        // Time-outs and adapters are set for the whole process, so they are put back for the tests
        // that follow.
        setBalanceFamilyTimeouts(GatewayTimeouts{40000, 40000, 40000});
        NetworkAdapters::setInstance(nullptr);
        // The pointer is a QPointer and turns null if the window has already gone, which makes
        // this delete harmless then.
        delete login.data();
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
    }

    // Types into the boxes as a keyboard does, then starts the gateway login.
    void loginAs(const QString& userId, const QString& pin)
    {
        login->txtUserID->clear();
        login->txtPIN->clear();
        typeInto(login->txtUserID, userId);
        typeInto(login->txtPIN, pin);
        // Cleared after the typing, so the recorded boxes come from this login alone.
        dialogs.clear();
        login->sendLoginClient();
    }
    void typeInto(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        // Keys go to whichever widget has the focus, so this fails at once if the box did not get
        // it. A fatal assertion needs a function that returns void.
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    // What every way out of the call leaves.
    void expectCallEnded()
    {
        // Checked after success, refusal and errors alike: no progress text, both buttons usable
        // and the normal pointer.
        EXPECT_TRUE(login->Label2->text().isEmpty());
        EXPECT_TRUE(login->cmdOK->isEnabled());
        EXPECT_TRUE(login->cmdBatal->isEnabled());
        EXPECT_FALSE(BusyPointer::isBusy());
    }

    static QString member(const QJsonObject& request, const QString& name)
    {
        return GatewaySimulatorProcess::memberText(request, name);
    }

    // A struct answer with these members ([name, value] each).
    static QJsonObject answerWith(const QList<QJsonArray>& members)
    {
        // Builds the list by appending, so the members keep the order of the call; one test
        // depends on the balance coming before the code.
        QJsonArray all;
        for (const QJsonArray& member : members)
            all.append(member);
        return GatewaySimulatorProcess::structAnswer(all);
    }

    GatewaySimulatorProcess gateway;
    QTemporaryDir sysfs;
    QPointer<frmLogin> login;
};

} // namespace

TEST(GatewayLoginTest, TheRequestCarriesTheSixMembersAndSuccessStartsTheFade)
{
    GatewayLoginFixture env;
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("0012"));
    // A value planted here, so that the balance check at the end shows it was really replaced.
    DepositBalance::instance().balanceBefore = QStringLiteral("1");

    env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());

    const QJsonArray requests = env.gateway.requests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject request = requests.at(0).toObject();
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), QStringLiteral("KavraGateway.loginClient"));
    QStringList names;
    for (const auto& m : request.value(QStringLiteral("members")).toArray())
        names << m.toArray().at(0).toString();
    // Compares the names as a list, so the order of the members is checked along with their
    // presence.
    EXPECT_EQ(names, (QStringList{"TransactionDateTime", "Version", "TerminalID", "FirstName", "PIN", "MACAddress"}));
    // The fixture's clock stands at 16 December 2026, 09:30:45, which gives this text without
    // separators in the date.
    EXPECT_EQ(env.member(request, "TransactionDateTime"), QStringLiteral("20261216T09:30:45"));
    EXPECT_EQ(env.member(request, "Version"), programVersionNumbers());
    // The stored "0012" is turned into a number first, so the leading zeros do not reach the
    // gateway.
    EXPECT_EQ(env.member(request, "TerminalID"), QStringLiteral("12"));
    EXPECT_EQ(env.member(request, "MACAddress"), QStringLiteral("00-1A-2B-3C-4D-5E"));
    const QJsonObject plain = request.value(QStringLiteral("plain")).toObject();
    EXPECT_EQ(plain.value(QStringLiteral("FirstName")).toString(), QStringLiteral("KASIR01"));
    EXPECT_EQ(plain.value(QStringLiteral("PIN")).toString(), GatewaySimulatorProcess::testPin());
    // The PIN member must not be the typed text; the simulator's "plain" object above holds what
    // it read out of it.
    EXPECT_NE(env.member(request, "PIN"), GatewaySimulatorProcess::testPin());

    EXPECT_EQ(env.dialogs.texts(), QStringList{SuccessBox});
    EXPECT_EQ(env.login->loginResponseCode, 0);
    EXPECT_EQ(env.login->terminalIdNumber, 12);
    EXPECT_TRUE(env.login->adapterAddress.isEmpty());
    // Success swaps the timers: the fade timer runs and the one started by the fixture is stopped.
    EXPECT_TRUE(env.login->Timer1->isActive());
    EXPECT_FALSE(env.login->Timer2->isActive());
    EXPECT_TRUE(env.login->txtUserID->text().isEmpty());
    EXPECT_TRUE(env.login->txtPIN->text().isEmpty());
    env.expectCallEnded();
    // The login sets the balance, "after" and "before" alike.
    const DepositBalance& deposit = DepositBalance::instance();
    EXPECT_EQ(deposit.terminalBalance, QStringLiteral("5000000"));
    EXPECT_EQ(deposit.balanceAfter, QStringLiteral("5000000"));
    EXPECT_EQ(deposit.balanceBefore, QStringLiteral("5000000"));
    EXPECT_EQ(deposit.balanceDate, QStringLiteral("16/12/2026 09:30:45"));
    // Keeps the fade from going on after the checks.
    env.login->Timer1->stop();
}

TEST(GatewayLoginTest, ARefusedLoginEmptiesBothBoxesAndStillTakesTheBalance)
{
    GatewayLoginFixture env;
    // The balance before the code: it is taken all the same.
    env.gateway.script(QStringLiteral("loginClient"),
                       env.answerWith({QJsonArray{"TerminalBalance", "725000"}, QJsonArray{"ResponseCode", "40"}}));
    // The scripted code 40 decides the outcome here, whatever PIN is typed.
    env.loginAs(QStringLiteral("KASIR01"), QStringLiteral("999999"));
    EXPECT_EQ(env.dialogs.texts(), QStringList{WrongPinBox});
    EXPECT_EQ(env.login->loginResponseCode, 40);
    EXPECT_TRUE(env.login->txtUserID->text().isEmpty());
    EXPECT_TRUE(env.login->txtPIN->text().isEmpty());
    // With both boxes emptied, the focus returns to the user id so that the next attempt can start
    // there.
    EXPECT_EQ(QApplication::focusWidget(), env.login->txtUserID);
    EXPECT_FALSE(env.login->Timer1->isActive());
    // Unlike after a success, the timer started by the fixture goes on, because the window stays
    // open.
    EXPECT_TRUE(env.login->Timer2->isActive());
    EXPECT_EQ(DepositBalance::instance().balanceBefore, QStringLiteral("725000"));
    env.expectCallEnded();

    // The simulator's own refusal of a wrong PIN.
    env.loginAs(QStringLiteral("KASIR01"), QStringLiteral("111111"));
    EXPECT_EQ(env.dialogs.texts(), QStringList{WrongPinBox});
}

TEST(GatewayLoginTest, AnUnlistedOrMissingCodeNeverShowsThePreviousCallsMessage)
{
    GatewayLoginFixture env;
    struct Case {
        QList<QJsonArray> members;
        QString box;
    };
    // An unknown code such as 77777 and an answer without any code end in the same text.
    const QString undefined = QStringLiteral("Undefined Error Code\r\nSilahkan coba login kembali");
    for (const Case& c : {Case{{QJsonArray{"ResponseCode", "77777"}}, undefined},
                          Case{{QJsonArray{"TerminalBalance", "1000"}}, undefined},
                          Case{{QJsonArray{"ResponseCode", "0"}, QJsonArray{"Extra", "x"}}, SuccessBox}}) {
        // A refused login comes first in each round, so there is an earlier message and code that
        // could wrongly show up in the second call.
        env.gateway.script(QStringLiteral("loginClient"), env.answerWith({QJsonArray{"ResponseCode", "40"}}));
        env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
        ASSERT_EQ(env.dialogs.texts(), QStringList{WrongPinBox});
        env.gateway.script(QStringLiteral("loginClient"), env.answerWith(c.members));
        env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
        EXPECT_EQ(env.dialogs.texts(), QStringList{c.box});
        // 99 stands for an answer without a listed code. The success case reads 0 even though its
        // answer has an extra member.
        EXPECT_EQ(env.login->loginResponseCode, c.box == SuccessBox ? 0 : 99);
        // A success has started the fade, which must not run into the next round; stopping an idle
        // timer does nothing.
        env.login->Timer1->stop();
    }
    // A code that is no number ends in the error path: logged and told, no outcome box.
    env.gateway.script(QStringLiteral("loginClient"), env.answerWith({QJsonArray{"ResponseCode", "x"}}));
    env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().at(0).endsWith("errorLog.txt, Error log telah dibuat"));
    // The text "x" never became a code, so the field does not keep the 40 or 0 of an earlier call.
    EXPECT_EQ(env.login->loginResponseCode, 99);
    env.expectCallEnded();
}

TEST(GatewayLoginTest, AnAnswerThatIsNoOneStructShowsItsStatusBoxAndChangesNothing)
{
    GatewayLoginFixture env;
    struct Case {
        QJsonObject answer;
        QString box; // a box that ends with "..." is compared by its beginning
    };
    // The answers go wrong at different levels: two values instead of one, one value that is no
    // struct, a fault, an HTTP error, and XML that breaks off.
    const QList<Case> cases{
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a", "b"}}}, "Expected Return parameter 2"},
        {QJsonObject{{"kind", "params"}, {"values", QJsonArray{"a"}}}, "error! STRING"},
        {QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "Too many parameters"}},
         "Server returned a fault. Code is 4 Description is Too many parameters"},
        {QJsonObject{{"kind", "http_error"}, {"status", 500}, {"reason", "Internal Server Error"}},
         "HTTP Error encountered. Code is 500 Description is Internal Server Error"},
        {QJsonObject{{"kind", "raw"}, {"body", "<methodResponse><params>"}}, "XML parsing Error encountered ..."},
    };
    for (const Case& c : cases) {
        // Leaves code 40 and its message behind, so the checks after the second call show that
        // both were reset.
        env.gateway.script(QStringLiteral("loginClient"), env.answerWith({QJsonArray{"ResponseCode", "40"}}));
        env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
        // Planted after the first login and before the second, so a changed balance could come
        // from the bad answer alone.
        DepositBalance::instance().terminalBalance = QStringLiteral("300");
        env.gateway.script(QStringLiteral("loginClient"), c.answer);
        env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
        // One box and no more: these answers do not lead to an outcome box or the error log notice
        // after it.
        ASSERT_EQ(env.dialogs.boxes().size(), 1) << c.box.toStdString();
        const DialogRecord& box = env.dialogs.last();
        // The exact wording after the colon-like dots is left open; chopped(3) removes the dots
        // before comparing.
        if (c.box.endsWith(QLatin1String("...")))
            EXPECT_TRUE(box.text.startsWith(c.box.chopped(3))) << box.text.toStdString();
        else
            EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(box.icon, DialogIcon::None);
        // The reset before the request stands: no code, no message, no balance of this answer.
        EXPECT_EQ(env.login->loginResponseCode, 99);
        EXPECT_TRUE(env.login->loginMessage.isEmpty());
        EXPECT_EQ(DepositBalance::instance().terminalBalance, QStringLiteral("300"));
        // The typed user id stays, whereas a refusal with a code empties both boxes.
        EXPECT_EQ(env.login->txtUserID->text(), QStringLiteral("KASIR01"));
        EXPECT_FALSE(env.login->Timer1->isActive());
        env.expectCallEnded();
    }
}

TEST(GatewayLoginTest, ANetworkFailureShowsItsNoticeThenTheErrorLogNotice)
{
    struct Case {
        QString code;
        QString notice;
    };
    for (const Case& c : {Case{"12029", "Silahkan cek Ruravod Internet Anda atau Hubungi Layanan Pelanggan Kavra\r\n"
                                        "Kode error : 12029 ( koneksi putus ).."},
                          Case{"12002", "Silahkan Coba Beberapa Saat lagi atau Hubungi Layanan Pelanggan Kavra\r\n"
                                        "Kode error : 12002 ( koneksi timeout ).."}}) {
        // Made anew for each case, so the error log and the balance hold traces of one failure at
        // most.
        GatewayLoginFixture env;
        if (c.code == QLatin1String("12029")) {
            // Nothing listens on this port, so the connection itself fails and the code is 12029.
            writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(closedLocalPort()));
        } else {
            // The gateway answers after the call's time-out, as 41 s after a 40 s time-out would.
            setBalanceFamilyTimeouts(GatewayTimeouts{500, 300, 300});
            // The delay of 1.5 seconds is longer than the limits of 500 and 300 ms set above, so
            // the call gives up first with 12002.
            env.gateway.script(QStringLiteral("loginClient"), QJsonObject{{"kind", "catalogue"}, {"delay", 1.5}});
        }
        env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
        const QStringList texts = env.dialogs.texts();
        // The order counts: the notice for the user comes first, then the one about the error log.
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        EXPECT_EQ(texts[0], c.notice);
        EXPECT_TRUE(texts[1].endsWith("errorLog.txt, Error log telah dibuat")) << texts[1].toStdString();
        EXPECT_EQ(env.login->networkErrorCode, c.code);
        QFile log(env.filePath(QStringLiteral("errorLog.txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        // Neither the user id nor the PIN reaches the log.
        EXPECT_FALSE(logged.contains("KASIR01"));
        EXPECT_FALSE(logged.contains(GatewaySimulatorProcess::testPin().toLatin1()));
        EXPECT_FALSE(env.login->Timer1->isActive());
        // No answer arrived, so no balance may have been stored.
        EXPECT_TRUE(DepositBalance::instance().terminalBalance.isEmpty());
        env.expectCallEnded();
    }
}

TEST(GatewayLoginTest, BadInputIsRefusedBeforeAnythingIsSent)
{
    GatewayLoginFixture env;
    // The typed values plus the terminal id and adapter to set up, with the box expected for them.
    struct Case {
        QString userId;
        QString pin;
        QString tid;
        bool adapter;
        QString firstBox; // a box that ends with "..." is compared by its beginning
    };
    // With both boxes empty the user id is asked for first. The last two rows pass the input
    // checks but have a terminal id that is no number, which ends in the error log notice.
    const QList<Case> cases{
        {"", "", "1001", true, "User ID tidak boleh kosong, silahkan masukkan user ID"},
        {"", "123456", "1001", true, "User ID tidak boleh kosong, silahkan masukkan user ID"},
        {"KASIR01", "", "1001", true, "PIN tidak boleh kosong, silahkan masukkan PIN"},
        {"KASIR01", "123456", "1001", false, "Phisical Address() tidak dikenal, hubungi Layanan Pelanggan Kavra"},
        {"KASIR01", "123456", "abc", true, "...errorLog.txt, Error log telah dibuat"},
        {"KASIR01", "123456", "", true, "...errorLog.txt, Error log telah dibuat"},
    };
    for (const Case& c : cases) {
        // Terminal id and adapter are written again in each round, so one case does not carry over
        // into the next.
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), c.tid);
        if (c.adapter)
            useOneEthernetAdapter(env.sysfs.path());
        else
            NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(env.filePath(QStringLiteral("no-adapters"))));
        env.loginAs(c.userId, c.pin);
        ASSERT_FALSE(env.dialogs.texts().isEmpty());
        const QString shown = env.dialogs.texts().last();
        // Leading dots mean that the ending is compared; mid(3) drops them. Other rows must show
        // exactly one box with the full text.
        if (c.firstBox.startsWith(QLatin1String("...")))
            EXPECT_TRUE(shown.endsWith(c.firstBox.mid(3))) << shown.toStdString();
        else
            EXPECT_EQ(env.dialogs.texts(), QStringList{c.firstBox});
        // The typed PIN must not appear in any message, including those of the error path.
        EXPECT_FALSE(env.dialogs.texts().join('|').contains(QStringLiteral("123456")));
        env.expectCallEnded();
    }
    // Counted after all the cases, so a single request sent by one of them would fail the test.
    EXPECT_EQ(env.gateway.requests().size(), 0);
}

TEST(GatewayLoginTest, ButtonsAndEnterAreRefusedWhileTheCallRuns)
{
    GatewayLoginFixture env;
    // Starts as true, so the test also fails if the callback never runs.
    bool buttonsDuringCall = true;
    int boxesDuringCall = 0;
    // Runs while the outcome box is up, which is still inside the call, and tries to start a
    // second login by keyboard and mouse.
    env.dialogs.onBox = [&](const DialogRecord&) {
        // Acts on the first box alone; a further box caused by the key or click would otherwise
        // repeat the attempt from within itself.
        if (boxesDuringCall++ > 0)
            return;
        buttonsDuringCall = env.login->cmdOK->isEnabled() || env.login->cmdBatal->isEnabled();
        env.login->txtUserID->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(env.login->cmdOK, Qt::LeftButton);
    };
    env.gateway.script(QStringLiteral("loginClient"), env.answerWith({QJsonArray{"ResponseCode", "40"}}));
    env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
    // The callback refers to locals that are destroyed before env, so it is taken off as soon as
    // the call is over.
    env.dialogs.onBox = nullptr;
    EXPECT_FALSE(buttonsDuringCall);
    // The outcome box alone: Enter in the emptied user id box and the click did nothing.
    EXPECT_EQ(env.dialogs.texts(), QStringList{WrongPinBox});
    // One request in total shows that neither Enter nor the click reached the gateway.
    EXPECT_EQ(env.gateway.requests().size(), 1);
    env.expectCallEnded();
}

TEST(GatewayLoginTest, AnErrorWithoutADescriptionIsLoggedAndToldAllTheSame)
{
    GatewayLoginFixture env;
    // With no adapter the login wants to show its notice about the missing address, which gives
    // the callback a box to fail in.
    NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(env.filePath(QStringLiteral("no-adapters"))));
    bool thrown = false;
    env.dialogs.onBox = [&](const DialogRecord&) {
        // exchange returns the old value and sets the flag, so the first box throws and the error
        // log notice after it can be shown.
        if (!std::exchange(thrown, true))
            throw KavraError(KavraError::InternalError, QString());
    };
    env.loginAs(QStringLiteral("KASIR01"), GatewaySimulatorProcess::testPin());
    env.dialogs.onBox = nullptr;
    // The box that failed is not recorded; the notice after it is.
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().at(0).endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(QFile::exists(env.filePath(QStringLiteral("errorLog.txt"))));
    env.expectCallEnded();
}

TEST(GatewayLoginTest, TheProgressTextFitsTheLoginWindow)
{
    GatewayLoginFixture env;
    // Set directly, so the window can be measured with its progress text without a call being
    // under way.
    env.login->Label2->setText(QStringLiteral("proses login, harap tunggu..."));
    expectWindowFits(env.login, {env.login->lblInfoKavra});
    // Saving a picture does not create folders, so the path is made first.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    env.login->grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmLogin-gateway-login.png"));
}

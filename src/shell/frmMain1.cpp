/*
 * Builds and runs the main window: a fixed design measured in twips, with the toolbar on top, the
 * top-up and bill frames on the left and the transaction list and totals on the right. The
 * constructor registers the window, makes the bill panel, builds the controls and then loads
 * settings and lists into them; the order matters because later steps use what earlier ones made.
 * From then on toolbar clicks, function keys and menu items lead to a small set of shared rules,
 * with the pressed state of toolbar buttons deciding what some of them do. Bill panel and
 * collective window reach back through host records of callbacks. When the window is smaller than
 * the design, scroll bars shift the controls one by one.
 */
#include "shell/frmMain1.h"

#include "core/AppMessages.h"
#include "mainpayment/BillReceiptDrivers.h"
#include "core/Catalogue.h"
#include "core/ClientRegistry.h"
#include "platform/Clock.h"
#include "controls/ControlUnits.h"
#include "crypto/DbSettings.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "controls/ListEdgeColumns.h"
#include "platform/PasswordMask.h"
#include "core/KavraError.h"
#include "shell/MenuControl.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/PosLink.h"
#include "shell/ProgramFiles.h"
#include "platform/ProgramFolder.h"
#include "core/ResultSet.h"
#include "gateway/PlnPostpaidBill.h"
#include "controls/ComboLists.h"
#include "shell/ServiceFeed.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "platform/Shell.h"
#include "shell/ShellArtwork.h"
#include "shell/ShellSettings.h"
#include "shell/ShellWindows.h"
#include "receipts/StrukMenu.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"
#include "prepaid/TopupReceiptDrivers.h"
#include "shell/UpdateDownload.h"
#include "core/WindowHelpers.h"
#include "dormant/frmKavraChatClient.h"
#include "collective/frmData.h"
#include "shell/frmLogin.h"
#include "shell/frmPengaturanWaktuTrx.h"
#include "dormant/frmSettingHost.h"
#include "controls/xFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Measured in twips. At 15 twips to the pixel the design is 1030 pixels wide and 740 high;
// resizeLayout subtracts these two numbers from the window's size to decide which scroll bars are
// needed.
constexpr int DesignWidthTwips = 15450;
constexpr int DesignHeightTwips = 11100;
// The design width counts the frame of the original's sizable window, 4 pixels at each side, which
// a maximised window kept beyond the screen's edges: on a screen 1024 pixels wide it measured 1032.
// The width is measured here as the inner width with that frame, whatever frame (or none) the
// window manager draws.
constexpr int DesignSideFramePixels = 4;

// The one registered main window, shared by instance, isLoaded, the constructor and the
// destructor. QPointer turns null by itself when the window is destroyed, so a stale address is
// not handed out.
QPointer<frmMain1>& mainWindow()
{
    static QPointer<frmMain1> window;
    return window;
}

// Status texts share one row, top 10320 and height 255, and have no background of their own: they
// are drawn over the black bands that buildStatusBar makes before them. Made earlier than the
// bands, they would lie hidden underneath.
QLabel* statusLabel(const QString& text, QWidget* parent, int left, int width)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(0,255,0); background: transparent;"));
    QFont font = label->font();
    font.setPointSizeF(8);
    label->setFont(font);
    placeTwips(label, left, 10320, width, 255);
    return label;
}

// The option items of the receipt switches, in the order of the two lists (default1 ... printer3).
const QStringList& optionKeys()
{
    // Built once, on the first call, and kept in the order of allStrukMenuItems. That shared order
    // is a rule: a key's position here is also the index into m_strukSwitches, m_strukChecks and
    // allStrukMenuItems, as buildMainMenu and optionRule use it.
    static const QStringList keys = [] {
        QStringList names;
        for (StrukMenuItem item : allStrukMenuItems())
            names << strukMenuItemKey(item);
        return names;
    }();
    return keys;
}

} // namespace

// Makes the window on the first call and again after an earlier one was destroyed. The constructor
// has already registered the new window by the time the assignment here runs, so the assignment
// then repeats the same pointer.
frmMain1* frmMain1::instance()
{
    if (!mainWindow())
        mainWindow() = new frmMain1;
    return mainWindow();
}

// True from the constructor's registration onwards, so also while the window is still being built
// and loaded, until its destruction.
bool frmMain1::isLoaded()
{
    return !mainWindow().isNull();
}

// Registration comes before loadWindow, which asks isLoaded, and billPanel is made before
// buildControls, which hands it to the bill controls. A second window made while one is registered
// does not take its place. With WA_DeleteOnClose an accepted close also deletes the window, so it
// has to live on the heap.
frmMain1::frmMain1(MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_services(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (!mainWindow())
        mainWindow() = this;
    billPanel = std::make_unique<BillPanel>(billPanelHost());
    topupReceipts = std::make_unique<TopupReceiptPrinter>();
    buildControls();
    loadWindow();
}

// The receipt drivers' closing step: the top-up frame's PIN box emptied.
void frmMain1::clearPinRequest()
{
    txtPINRequest->clear();
}

// Every use of the collective window from here goes through this call, which can be repeated
// freely: Qt::UniqueConnection refuses a second identical connection, so afterKolektifUnload runs
// once for each unload however often the window was asked for.
frmData& frmMain1::collectiveWindow()
{
    frmData& window = frmData::instance(kolektifHost());
    connect(&window, &frmData::unloaded, this, &frmMain1::afterKolektifUnload, Qt::UniqueConnection);
    return window;
}

// What the collective window reaches of this window, given when it is made. That window is the
// program's one instance and may outlive this one: a call after this window is gone does nothing.
KolektifHost frmMain1::kolektifHost()
{
    // Captured by value in the callbacks, the QPointer lets them find out at call time whether
    // this window still exists. Without a window the error number is given as 0 and the setters do
    // nothing. A callback added here that touches this window needs the same check.
    const QPointer<frmMain1> self(this);
    KolektifHost host;
    host.staffId = [] { return getStaffId(); };
    host.refreshMainTransactions = [self] {
        if (self)
            self->refreshTransactions();
    };
    host.programFiles = programOwnFiles;
    host.mainErrnumber = [self] { return self ? int(self->errnumber) : 0; };
    host.setMainStatusBatalInq = [self](bool value) {
        if (self)
            self->statusBatalInq = value;
    };
    return host;
}

// The main window's part of the collective window's unload: the day's list without filter and its
// toolbar button 13 released.
void frmMain1::afterKolektifUnload()
{
    // Two separate steps, so that a failure while listing does not keep button 13 down. Left
    // pressed, it would make runTerpaduButton ask for another unload instead of opening the menu.
    SkipFailingSteps steps;
    steps([this] { listTodayWithoutFilter(); });
    steps([this] { setButtonPressed(13, false); });
}

// What the bill panel reaches of this window, its receipt drivers included.
BillPanelHost frmMain1::billPanelHost()
{
    BillPanelHost host;
    // Plain pointers to members and a captured this are enough here, unlike in kolektifHost,
    // because the panel is held by this window's billPanel. The panel writes error numbers and
    // texts straight into the window's fields, so both work on the same values.
    host.errnumber = &errnumber;
    host.errmsg = &errmsg;
    host.errnumber2 = &errnumber2;
    host.errmsg2 = &errmsg2;
    host.statusBatalInq = &statusBatalInq;
    host.owner = [this] { return static_cast<QWidget*>(this); };
    host.topupRunning = [this] { return m_topupRunning; };
    host.staffId = [] { return getStaffId(); };
    host.refreshTransactions = [this] { refreshTransactions(); };
    host.listTodayWithoutFilter = [this] { listTodayWithoutFilter(); };
    host.printReceipt = [this](BillReceipt receipt) {
        printBillReceipt(receipt, *billPanel, [this] { clearPinRequest(); });
    };
    // Asks for the loaded collective window, not for the instance, so that setting the flag does
    // not create that window; with none loaded the value is dropped.
    host.setKolektifStatusBatalInq = [](bool value) {
        if (frmData* collective = frmData::loaded())
            collective->statusBatalInq = value;
    };
    return host;
}

// Only the registered window clears the registration; a second window going away leaves the first
// one reachable.
frmMain1::~frmMain1()
{
    if (mainWindow() == this)
        mainWindow() = nullptr;
}

// ---- building -----------------------------------------------------------------------------

void frmMain1::buildControls()
{
    setWindowTitle(QStringLiteral("Kavra Client"));
    auto* central = new QWidget(this);
    // Set before anything else is built, because buildToolbar, buildStatusBar and buildLines take
    // their parent from centralWidget().
    setCentralWidget(central);
    PictureBox::installDefaultSkin(this);

    buildToolbar();

    txtPesanRuravod = new QTextEdit(central);
    QFont messageFont(QStringLiteral("Tahoma"));
    messageFont.setPointSizeF(9.75);
    messageFont.setBold(true);
    txtPesanRuravod->setFont(messageFont);
    // The text takes the box's own text colour, which the blink changes (no colour of its own in the
    // text, no style sheet: a style sheet applied again polishes the box and its parts anew).
    QPalette messageColours = txtPesanRuravod->palette();
    messageColours.setColor(QPalette::Text, QColor(0, 0, 128));
    txtPesanRuravod->setPalette(messageColours);
    placeTwips(txtPesanRuravod, 120, 1080, 15015, 735);

    xFrame3 = new xFrame(central, QStringLiteral("xFrame3"));
    xFrame3->setCaption(QStringLiteral("TRANSAKSI KAVRA"));
    xFrame3->setFramePinned(true);
    placeTwips(xFrame3, 240, 2040, 6975, 8175);
    buildTopupFrame();
    // The frame xFrame3 and the panel must exist by now. The three bill frames belong to the
    // controls object; the window keeps pointers to them so that showTopupFrame, hideLeftFrames
    // and the colouring in loadWindow can reach them directly.
    billPanelControls = new BillPanelControls(xFrame3, *billPanel, billPanelWindowLinks());
    xFramePembayaran = billPanelControls->xFramePembayaran;
    xFrameValidasiPembayaranListrikPostpaid = billPanelControls->xFrameValidasiPembayaranListrikPostpaid;
    xFrameValidasiPembayaranListrikPrepaid = billPanelControls->xFrameValidasiPembayaranListrikPrepaid;

    buildTransactionList(central);
    placeTwips(ListView1, 7440, 2040, 7575, 3495);
    ListEdgeColumns::install(*ListView1, ListEdgeColumns::Values::HeldWhole);

    Frame3 = buildTotalsPanel();
    Frame3->setParent(central);
    placeTwips(Frame3, 7440, 5760, 7575, 1575);

    xFrame1 = buildTransactionFrame();
    xFrame1->setParent(central);
    placeTwips(xFrame1, 7440, 7680, 7575, 2535);

    buildStatusBar();
    buildLines();

    // Both bars and the corner piece start hidden, and resizeLayout decides when they appear. They
    // are made late, and resizeLayout takes a missing VScroll1 as the sign that the window is not
    // yet ready to be laid out.
    VScroll1 = new QScrollBar(Qt::Vertical, central);
    placeTwips(VScroll1, 15120, 0, 375, 2535);
    VScroll1->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, central);
    placeTwips(HScroll1, 0, 10680, 4215, 375);
    HScroll1->hide();
    framescroll = new QFrame(central);
    framescroll->setStyleSheet(QStringLiteral("background: rgb(192,192,192);"));
    placeTwips(framescroll, 15120, 2640, 255, 255);
    framescroll->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMain1::verticalScroll);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmMain1::horizontalScroll);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmMain1::showClock);
    tmrInfoKavra = new QTimer(this);
    tmrInfoKavra->setInterval(400);
    connect(tmrInfoKavra, &QTimer::timeout, this, &frmMain1::blinkServiceMessage);
    // Arriving text goes straight into the message box, and blinkServiceMessage compares the box
    // with pesanLayananText() at each tick and puts that text back when they differ.
    sockPesanLayanan = new ServiceFeed(ServiceFeed::ArrivalRule::Always, this);
    connect(sockPesanLayanan, &ServiceFeed::textArrived, txtPesanRuravod, &QTextEdit::setPlainText);
    menuControl = new MenuControl(this);
    connect(menuControl, &MenuControl::ItemClick, this, &frmMain1::menuItemClick);
    http = new UpdateDownload(this);
    // The window is closed before the process is ended. An accepted close deletes the window
    // later, from the event loop, so m_services can still be used on the next line; endProcess is
    // called even if closeEvent refused the close.
    http->onUpdateStarted = [this] {
        close();
        m_services.endProcess();
    };

    // One shortcut per key, relying on Qt numbering F1 to F10 consecutively. The key is captured
    // by value, so each shortcut passes its own; functionKey decides which of them do anything.
    for (int key = Qt::Key_F1; key <= Qt::Key_F10; ++key) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] { functionKey(key); });
    }
    Timer1->start();
    tmrInfoKavra->start();
    // Installed on the application, not on this window, so that Escape is noticed in other windows
    // too. closeEvent takes the filter out again.
    qApp->installEventFilter(this);
}

// Buttons are known by their 1-based position with separators counted, so buttons have odd numbers
// and separators even ones: 1, 3, 5, 7, 9, 11 and 13. toolbarClick, toolbarButton and the pressed
// state use these numbers, so inserting an entry in the middle shifts the meaning of those after
// it.
void frmMain1::buildToolbar()
{
    Toolbar = new QToolBar(centralWidget());
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar->setIconSize(QSize(32, 32));
    Toolbar->setMovable(false);
    placeTwips(Toolbar, 0, 0, 19230, 1020);
    // The empty strings hold the places of the separators and keep positions and captions in step:
    // position 5 reads captions.at(4), "Cek Saldo (F3)".
    const QStringList captions{QStringLiteral("e-Voucher (F1)"), QString(), QStringLiteral("Pembayaran (F2)"), QString(),
                               QStringLiteral("Cek Saldo (F3)"), QString(), QStringLiteral("Setting (F4)"), QString(),
                               QStringLiteral("Update Kavra (F5)"), QString(), QStringLiteral("Terpadu (F7)"), QString(),
                               QStringLiteral("Keluar (F8)")};
    for (int index = 1; index <= captions.size(); ++index) {
        if (index % 2 == 0) {
            Toolbar->addSeparator();
            continue;
        }
        QAction* button = Toolbar->addAction(ShellArtwork::toolbarIcon(index), captions.at(index - 1));
        // Qt flips a checkable button before it emits triggered. For button 1 toolbarClick
        // therefore already sees the new state, while functionKey, which no button click precedes,
        // sees the old one.
        button->setCheckable(index == 1 || index == 3);
        connect(button, &QAction::triggered, this, [this, index] { toolbarClick(index); });
    }
    // The split look only; the lists themselves are opened by popupSettingMenu and
    // popupKolektifMenu through menuControl.
    for (int index : {7, 11})
        if (auto* dropDown = qobject_cast<QToolButton*>(Toolbar->widgetForAction(toolbarButton(index))))
            dropDown->setPopupMode(QToolButton::MenuButtonPopup);

    MyButton4 = new MyButton(Toolbar, QStringLiteral("MyButton4"));
    MyButton4->setText(QStringLiteral("Web Report"));
    MyButton4->setTextColorEnabled(oleRgb(0, 0, 255));
    MyButton4->setFontSize(12);
    MyButton4->setFontBold(true);
    // Placed after the last toolbar button rather than at a fixed left edge: the toolbar's buttons
    // are wider here than the fixed position allows, and the button would hide "Keluar (F8)". It
    // keeps its design right edge, so that it stays inside the window's design width, and the
    // height the toolbar leaves inside its margins.
    const int margin = Toolbar->style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, Toolbar)
        + Toolbar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, Toolbar);
    const int spacing = Toolbar->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, Toolbar);
    // Adds up the width hint and spacing of what the toolbar holds so far, separators included,
    // which gives the left edge of the next item. It has to run before MyButton4 is added, or the
    // button would be counted in its own position.
    int left = margin;
    for (QAction* action : Toolbar->actions())
        left += Toolbar->widgetForAction(action)->sizeHint().width() + spacing;
    // At 15 twips to the pixel the design width is 249 pixels and the right edge 1009. With left
    // at 700 the button gets 249, since 309 would be free; with left at 800 it shrinks to 209. The
    // height is likewise the smaller of 65 pixels and what the margins leave.
    MyButton4->setFixedSize(std::min(twipsToPixels(3735), twipsToPixels(11400 + 3735) - left),
                            std::min(twipsToPixels(975), Toolbar->height() - 2 * margin));
    Toolbar->addWidget(MyButton4);
    connect(MyButton4, &MyButton::Click, this, &frmMain1::openWebReport);
}

// Separators count as positions, as in buildToolbar. A number outside the toolbar gives null,
// which the callers have to allow for.
QAction* frmMain1::toolbarButton(int index) const
{
    const QList<QAction*> actions = Toolbar->actions();
    return index >= 1 && index <= actions.size() ? actions.at(index - 1) : nullptr;
}

// For a checkable button Qt keeps the state; for a plain one it is the "pressed" property that
// setButtonPressed stores. A property never set reads as false, so plain buttons start released.
bool frmMain1::isButtonPressed(int index) const
{
    QAction* button = toolbarButton(index);
    if (!button)
        return false;
    if (button->isCheckable())
        return button->isChecked();
    return button->property("pressed").toBool();
}

void frmMain1::setButtonPressed(int index, bool pressed)
{
    QAction* button = toolbarButton(index);
    if (!button)
        return;
    // setChecked does not emit triggered, so changing the state from code does not run
    // toolbarClick a second time.
    if (button->isCheckable()) {
        button->setChecked(pressed);
        return;
    }
    // A plain button shown pressed (button 13 marks the loaded collective window).
    button->setProperty("pressed", pressed);
    // setDown changes the look only, and a mouse release on the button ends that look. The
    // property set above is what isButtonPressed reads, so the two may differ on screen without
    // losing the state.
    if (auto* widget = qobject_cast<QToolButton*>(Toolbar->widgetForAction(button)))
        widget->setDown(pressed);
}

// The black bands come first because the texts lie over them. The dividers that buildLines draws
// through this row stand at 2400, 5160, 8040 and 11760, and widths here have to be chosen against
// those numbers.
void frmMain1::buildStatusBar()
{
    QWidget* central = centralWidget();
    Label37 = new QLabel(central);
    Label37->setStyleSheet(QStringLiteral("background: black;"));
    placeTwips(Label37, 120, 10320, 7215, 255);
    Label35 = new QLabel(central);
    Label35->setStyleSheet(QStringLiteral("background: black;"));
    placeTwips(Label35, 7320, 10320, 7815, 255);
    // The captions are 8 points and wider than the design, which cut them in the fonts here; each
    // value starts where its caption ends. A caption that the design puts on its panel's divider
    // starts 60 twips right of it, or the divider would be drawn through its first letter; each
    // value ends before the next divider.
    lblVersiKavra = statusLabel(QStringLiteral("VERSI KAVRA :"), central, 240, 1200);
    lblVersi = statusLabel(QString(), central, 1440, 855);
    // Starts at 2460, 60 twips right of the divider at 2400. Its value starts at 3660, where the
    // caption's 1200 twips end, and runs 1440 twips to 5100, short of the next divider at 5160.
    lblTerminalID = statusLabel(QStringLiteral("TERMINALID :"), central, 2460, 1200);
    lblTID = statusLabel(QString(), central, 3660, 1440);
    Label26 = statusLabel(QStringLiteral("STAFF ID :"), central, 5220, 855);
    lblStaff = statusLabel(QString(), central, 6120, 1140);
    Label45 = statusLabel(QStringLiteral("SERVER :"), central, 8100, 855);
    lblServerName = statusLabel(QString(), central, 9000, 2700);
    Label38 = statusLabel(QStringLiteral("DATABASE :"), central, 11820, 1215);
    lblDatabaseName = statusLabel(QString(), central, 13200, 1860);
    lblWaktu = new QLabel(central);
    lblWaktu->hide();
    lblWaktuTrx = new QLabel(central);
    lblWaktuTrx->hide();
    frameFooter = new QFrame(central);
    frameFooter->hide();
}

// Each call gives start and end point in twips, then the thickness. The lines are kept in members
// because scrolling moves most of them and resetMainLayout puts their tops back.
void frmMain1::buildLines()
{
    QWidget* central = centralWidget();
    Line7 = orangeLine(central, 120, 1920, 15120, 1920, 2);
    Line6 = orangeLine(central, 120, 1920, 120, 10560, 2);
    Line2 = orangeLine(central, 7320, 1920, 7320, 10560, 2);
    Line4 = orangeLine(central, 15120, 1920, 15120, 10560, 2);
    // Line3 and Line5 cut the right column between its three parts: the list ends at 5535 and the
    // totals begin at 5760, with the line at 5640; the totals end at 7335 and the transaction
    // frame begins at 7680, with the line at 7560. Resizing one of these parts means moving its
    // line too.
    Line3 = orangeLine(central, 7320, 5640, 15120, 5640, 2);
    Line5 = orangeLine(central, 7320, 7560, 15120, 7560, 2);
    Lineupper = orangeLine(central, 120, 10320, 15120, 10320, 4);
    Linebottom = orangeLine(central, 120, 10560, 15120, 10560, 4);
    Line1 = orangeLine(central, 2400, 10320, 2400, 10560, 2);
    Line8 = orangeLine(central, 5160, 10320, 5160, 10560, 2);
    Line10 = orangeLine(central, 8040, 10320, 8040, 10560, 2);
    Line9 = orangeLine(central, 11760, 10320, 11760, 10560, 2);
}


// ---- load -----------------------------------------------------------------------------------

void frmMain1::loadWindow()
{
    // Runs inside the constructor. A KavraError is reported here and not passed on, because an
    // exception leaving the constructor would undo the whole window. The steps after the failing
    // one are skipped, so the window then stays as far as it was filled.
    try {
        initTopupTypeCombo();
        // If the main window is no longer registered after the first step, the rest is left out,
        // since it works on this window's controls.
        if (!isLoaded())
            return;
        fillBillerCombo();
        clearCollectiveTempTables();
        const DbSettings settings = readDbSettings();
        m_serverName = settings.server;
        m_databaseName = settings.database;
        lblServerName->setText(m_serverName);
        lblDatabaseName->setText(m_databaseName);

        // A reference to a shared record, not a copy. The three fields are emptied before anything
        // is read, so a failed load leaves them blank instead of showing values from an earlier
        // window.
        PosTerminalInfo& info = posTerminalInfo();
        info.staffId.clear();
        info.posTerminalNo.clear();
        info.storeNo.clear();
        info.staffId = getStaffId();
        // On failure the close is only scheduled, so the return is needed: without it the feed
        // would be connected and the menu built for a window about to go.
        if (!loadPosTerminalInfo()) {
            closeWithoutPointOfSale();
            return;
        }

        lblVersi->setText(QStringLiteral("ver.") + programVersionText(QStringLiteral(".")));
        lblTID->setText(info.posTerminalNo);
        setWindowTitle(QStringLiteral("Kavra Client ver ") + programVersionText(QStringLiteral(".")));
        lblStaff->setText(info.staffId);
        sockPesanLayanan->connectServiceFeed();
        frameFooter->setToolTip(getFooterText());
        clearProductSelection();
        QPalette toolbarPalette = Toolbar->palette();
        toolbarPalette.setBrush(QPalette::Window, ShellArtwork::toolbarPattern());
        Toolbar->setPalette(toolbarPalette);
        Toolbar->setAutoFillBackground(true);
        // The order of these three calls matters: the setting file is ensured before the receipt
        // switches are read, and the switches are read before the menu is built, because its
        // option items take their check marks and enabled state from the arrays that
        // applyStrukChecks fills.
        ensureSettingFile();
        applyStrukChecks();
        buildMainMenu();

        const QDateTime today(Clock::currentDate(), QTime(0, 0));
        // Both dates start at midnight of the current day, and the type list is filled, before
        // refreshTransactions runs for the first time.
        DTPicker1->setDateTime(today);
        DTPicker2->setDateTime(today);
        for (const QString& type : transactionTypeNames())
            appendListEntry(*cboTypeTrx, type);
        refreshTransactions();
        hideLeftFrames();
        setShellBackground(this, {centralWidget(), Frame3, xFrame1});
        for (xFrame* frame : {xFramePembayaran, xFrame3, xFrameIsiUlangPulsa, xFrameValidasiPembayaranListrikPrepaid,
                              xFrameValidasiPembayaranListrikPostpaid})
            frame->setBackColor(oleRgb(50, 140, 150));
    } catch (const KavraError& error) {
        reportError(error, ErrorNotice::ThreeBoxes);
    }
}

void frmMain1::fillBillerCombo()
{
    billPanelControls->fillBillerCombo();
}

void frmMain1::clearCollectiveTempTables()
{
    billPanelControls->clearCollectiveTempTables();
}

// Two arrays come out of one reading. m_strukSwitches holds the settings as they stand, several
// True ones in a group included; m_strukChecks holds at most one True per group. If two switches
// of one group are True, both items are greyed out in the menu, but only the first in the group's
// order gets the check mark.
void frmMain1::applyStrukChecks()
{
    const StrukOptions options = readStrukSettings();
    const QList<StrukMenuItem> items = allStrukMenuItems();
    for (int i = 0; i < items.size(); ++i) {
        m_strukSwitches[i] = isStrukMenuItemChecked(options, items.at(i));
        m_strukChecks[i] = false;
    }
    // In each group the first switch that is True carries the check mark.
    for (StrukMenuGroup group : {StrukMenuGroup::Format, StrukMenuGroup::Arrangement, StrukMenuGroup::Printer}) {
        for (StrukMenuItem member : strukMenuGroupItems(group)) {
            if (isStrukMenuItemChecked(options, member)) {
                m_strukChecks[items.indexOf(member)] = true;
                break;
            }
        }
    }
}

// These four frames take turns inside xFrame3, which itself stays visible with its caption.
void frmMain1::hideLeftFrames()
{
    for (xFrame* frame : {xFrameIsiUlangPulsa, xFramePembayaran, xFrameValidasiPembayaranListrikPostpaid,
                          xFrameValidasiPembayaranListrikPrepaid})
        frame->hide();
}

// ---- menu -----------------------------------------------------------------------------------

void frmMain1::buildMainMenu()
{
    // An empty parent key puts an item at the top level; other items name the key of their parent,
    // and each parent is added before the items under it. The keys are the contract with
    // menuItemClick, which compares them as text, so a renamed key has to be changed there as
    // well.
    MenuControl& menu = *menuControl;
    const auto command = [&](const QString& parent, const QString& key, int kind, const QString& caption,
                             const QString& icon = QString()) {
        menu.addItem(parent, key, kind, caption, kind == MenuControl::IconCommand ? ShellArtwork::menuIcon(icon) : QIcon());
    };
    // An option item carries the check mark the load derived; it is greyed out while its own switch is True.
    const auto option = [&](const QString& parent, const QString& key, const QString& caption) {
        // The key must be one that optionKeys contains: for an unknown key indexOf gives -1, which
        // is no valid index into the two arrays.
        const int i = int(optionKeys().indexOf(key));
        menu.addItem(parent, key, MenuControl::Option, caption, QIcon(), m_strukChecks[i], !m_strukSwitches[i]);
    };
    command(QString(), QStringLiteral("keyFile"), 0, QStringLiteral("&File"));
    command(QStringLiteral("keyFile"), QStringLiteral("keyLogout"), 1, QStringLiteral("&Logout"), QStringLiteral("Logout"));
    command(QStringLiteral("keyFile"), QStringLiteral("keyUpdate"), 0, QStringLiteral("&Update"));
    command(QStringLiteral("keyFile"), QString(), MenuControl::Separator, QString());
    command(QStringLiteral("keyFile"), QStringLiteral("keyExit"), 0, QStringLiteral("E&xit"));
    command(QString(), QStringLiteral("keySetting"), 0, QStringLiteral("&Setting"));
    command(QStringLiteral("keySetting"), QStringLiteral("keyPengaturanCetakStruk"), 1,
            QStringLiteral("&Pengaturan Cetak Struk"), QStringLiteral("actionPrint"));
    command(QStringLiteral("keySetting"), QStringLiteral("keyPengaturanPrinter"), 1, QStringLiteral("&Pengaturan Printer"),
            QStringLiteral("Print"));
    command(QStringLiteral("keySetting"), QStringLiteral("keyPengaturanWaktuTrx"), 1,
            QStringLiteral("&Pengaturan Waktu Transaksi"));
    command(QStringLiteral("keySetting"), QStringLiteral("keyUpdateProfile"), 1, QStringLiteral("&Update profile"));
    option(QStringLiteral("keyPengaturanCetakStruk"), QStringLiteral("keyCetakDefault1"), QStringLiteral("Default1 (Format Baru)"));
    option(QStringLiteral("keyPengaturanCetakStruk"), QStringLiteral("keyCetakDefault2"), QStringLiteral("Default2 (Format Lama)"));
    option(QStringLiteral("keyPengaturanCetakStruk"), QStringLiteral("keyCetakDefault3"), QStringLiteral("Struk Mendatar"));
    option(QStringLiteral("keyPengaturanCetakStruk"), QStringLiteral("keyCetakDefault4"), QStringLiteral("Struk Menurun"));
    option(QStringLiteral("keyPengaturanPrinter"), QStringLiteral("keyPrinter1"), QStringLiteral("Printer LPT (dot matrix)"));
    option(QStringLiteral("keyPengaturanPrinter"), QStringLiteral("keyPrinter3"), QStringLiteral("Printer LPT (Epson TM-U220)"));
    option(QStringLiteral("keyPengaturanPrinter"), QStringLiteral("keyPrinter2"), QStringLiteral("Printer Non LPT"));
    command(QString(), QStringLiteral("keyKolektif"), 0, QStringLiteral("&Kolektif"));
    command(QStringLiteral("keyKolektif"), QStringLiteral("keyPLN"), 1, QStringLiteral("Pembayaran Tagihan LISTRIK"),
            QStringLiteral("batch"));
    command(QStringLiteral("keyKolektif"), QStringLiteral("keyTELKOM"), 1, QStringLiteral("Pembayaran Tagihan TELKOM"),
            QStringLiteral("batch"));
    command(QString(), QStringLiteral("keyUtility"), 0, QStringLiteral("&Utility"));
    command(QStringLiteral("keyUtility"), QStringLiteral("keyCalculator"), 1, QStringLiteral("Calculator"),
            QStringLiteral("Calculator"));
    command(QStringLiteral("keyUtility"), QString(), MenuControl::Separator, QString());
    command(QStringLiteral("keyUtility"), QStringLiteral("keyExplorer"), 1, QStringLiteral("Windows Explorer"),
            QStringLiteral("Explorer"));
    command(QString(), QStringLiteral("keyLaporan"), 0, QStringLiteral("&Laporan"));
    command(QStringLiteral("keyLaporan"), QStringLiteral("keyBulanan"), 1, QStringLiteral("Bulanan"), QStringLiteral("batch"));
    command(QStringLiteral("keyLaporan"), QStringLiteral("keyHarian"), 1, QStringLiteral("Harian"), QStringLiteral("batch"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(9);
    menu.setFont(font);
    // The menu is not shown as a bar of its own; its Setting and Kolektif lists are opened from
    // the toolbar by the two popup methods.
    menu.setVisible(false);
}

// The list opens at the lower left corner of toolbar button 7, converted to this window's
// coordinates. The fixed point is used when the toolbar has no widget for that position.
void frmMain1::popupSettingMenu()
{
    const QWidget* button = Toolbar->widgetForAction(toolbarButton(7));
    const QPoint at = button ? button->mapTo(this, QPoint(0, button->height())) : QPoint(302, Toolbar->y() + 95);
    menuControl->popup(menuControl->indexOf(QStringLiteral("keySetting")), at);
}

void frmMain1::popupKolektifMenu()
{
    const QWidget* button = Toolbar->widgetForAction(toolbarButton(11));
    const QPoint at = button ? button->mapTo(this, QPoint(0, button->height())) : QPoint(520, Toolbar->y() + 95);
    menuControl->popup(menuControl->indexOf(QStringLiteral("keyKolektif")), at);
}

// Works as a toggle on button 13: pressed, it means a collective window is open, and the click
// unloads it; released, it means there is none, and the click offers the products. collectiveRule
// presses the button and afterKolektifUnload releases it.
void frmMain1::runTerpaduButton()
{
    if (isButtonPressed(13)) {
        m_services.unloadCollectiveWindow();
        return;
    }
    popupKolektifMenu();
}

// Turns the clicked index into its key and runs the matching rule. The payment database is opened
// before the key is even looked at, so a KavraError from that step ends the click for whichever
// item was chosen. Errors from the rules called here, such as startUpdateProfile, also end up in
// the message below, which shows their description.
void frmMain1::menuItemClick(int index)
{
    try {
        openPaymentDb();
        const QString key = menuControl->keyOf(index);
        if (key == QLatin1String("keyExit")) {
            close();
        } else if (key == QLatin1String("keyLogout")) {
            confirmLogout();
        } else if (key == QLatin1String("keyUpdate")) {
            http->startUpdateDownload();
        } else if (key == QLatin1String("keyCalculator")) {
            startCalculator();
        } else if (key == QLatin1String("keyExplorer")) {
            startExplorer();
        } else if (optionKeys().contains(key)) {
            optionRule(key);
        } else if (key == QLatin1String("keyPLN")) {
            // The product code comes from the database instead of being fixed here: typeCode of
            // tblTypePayment for PLN, ProductCode of tblProductPayment for TELKOM. Both are
            // trimmed, so that padding blanks do not become part of the code handed to
            // collectiveRule.
            ResultSet& row = openRecordset(
                QStringLiteral("SELECT typeCode FROM tblTypePayment WHERE detailType = 'POSTPAID' AND productID = '20203'"));
            collectiveRule(row.requiredText(QStringLiteral("typeCode")).trimmed());
        } else if (key == QLatin1String("keyTELKOM")) {
            openPaymentDb();
            ResultSet& row =
                openRecordset(QStringLiteral("SELECT ProductCode FROM tblProductPayment WHERE detailProduct = 'TELKOM'"));
            collectiveRule(row.requiredText(QStringLiteral("ProductCode")).trimmed());
        } else if (key == QLatin1String("keyPengaturanWaktuTrx")) {
            frmPengaturanWaktuTrx::showModal(this);
        } else if (key == QLatin1String("keyUpdateProfile")) {
            startUpdateProfile();
        } else if (key == QLatin1String("keyLayananInfoKavra")) {
            frmKavraChatClient::showModal(this); // no menu item carries this key
        } else if (key == QLatin1String("keyRuravodKavraGateway")) {
            frmSettingHost::showModal(this); // no menu item carries this key
        }
    } catch (const KavraError& error) {
        showInformation(error.description());
    }
}

void frmMain1::collectiveRule(const QString& productCode)
{
    // One collective run at a time: a run under way keeps its window and its product.
    if (frmData::runInProgress() || gatewayRunOpen())
        return;
    // The product goes into the shared GatewayExchange before the window is shown, so it is
    // already in place when that window starts. The guard above comes first because this
    // assignment would otherwise replace the product of a run still under way.
    GatewayExchange::instance().productCode = productCode;
    setButtonPressed(13, true);
    m_services.showCollectiveWindow(*this);
}

// Without the point-of-sale database the window closes, and with it the program; after the event
// that found it missing has ended.
void frmMain1::closeWithoutPointOfSale()
{
    // loadWindow calls this from inside the constructor; the zero timer waits until control is
    // back in the event loop. Because this is the timer's receiver, the call is dropped if the
    // window is destroyed earlier.
    QTimer::singleShot(0, this, &QWidget::close);
}

// Makes the items of a group behave like radio buttons: the clicked one is checked and greyed out,
// the others are unchecked and can be chosen again. Other groups are left alone. The choice is
// written last, after the menu has changed. The key must be one of optionKeys; menuItemClick
// checks that before calling.
void frmMain1::optionRule(const QString& key)
{
    const StrukMenuItem clicked = allStrukMenuItems().at(int(optionKeys().indexOf(key)));
    for (StrukMenuItem member : strukMenuGroupItems(strukMenuGroup(clicked))) {
        menuControl->setEnabled(strukMenuItemKey(member), member != clicked);
        menuControl->setChecked(strukMenuItemKey(member), member == clicked);
    }
    writeStrukMenuChoice(clicked);
}

// Any answer but Ok leaves the window as it is. The close at the end comes from code, so
// closeEvent does not take it for the close box, though it can still refuse it while a bill run is
// going on.
void frmMain1::confirmLogout()
{
    const DialogAnswer answer = Dialogs::messageBox(QStringLiteral("Logout dari Kavra Client"), DialogButtons::OkCancel,
                                                    DialogIcon::Question, applicationTitle(), 1);
    if (answer != DialogAnswer::Ok)
        return;
    // The fresh login window shows first, so the program does not end with its last window.
    frmLogin* login = frmLogin::instance();
    login->show();
    close();
}

// A program that cannot be started is told to the user here and nothing is thrown, so callers need
// no error handling of their own.
void frmMain1::startTool(const QString& program, const QStringList& arguments)
{
    if (!Shell::startProgram(program, arguments))
        showInformation(QStringLiteral("Program \"%1\" tidak dapat dijalankan. Periksa pengaturan program di "
                                       "instalasi Kavra Client.")
                            .arg(program));
}

void frmMain1::startCalculator()
{
    startTool(ShellSettings::calculatorProgram(), {});
}

// The file browser gets the program's own folder as its argument and so opens there.
void frmMain1::startExplorer()
{
    startTool(ShellSettings::fileBrowserProgram(), {ProgramFolder::path()});
}

// Checks in a fixed order: the file exists, its signature verifies, it is made executable, it is
// started. Each check that fails throws a KavraError, which ends the method and is shown by
// menuItemClick.
void frmMain1::startUpdateProfile()
{
    const QString program = UpdateDownload::profileUpdaterFileName();
    if (!QFileInfo::exists(program))
        throw KavraError(KavraError::FileNotFound, QStringLiteral("File not found"), QStringLiteral("menuItemClick"));
    // The signature is read from a second file beside the program, named like it with the suffix
    // added. The check has to stay ahead of the next two steps, so that a program that fails it is
    // neither made executable nor started.
    const Shell::SignatureCheck check = Shell::verifyPublisherSignature(
        program, program + UpdateDownload::signatureSuffix(), ShellSettings::updateTrustAnchor(),
        ShellSettings::updatePublisher());
    if (!check.valid)
        throw KavraError(KavraError::InternalError,
                         QStringLiteral("\"update profile.exe\" tidak lolos verifikasi tanda tangan: ") + check.reason,
                         QStringLiteral("menuItemClick"));
    // Adds the owner's execute right to the rights the file already has, because a file may arrive
    // without it and could then not be started on systems that require it.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    if (!Shell::startProgram(program))
        throw KavraError(KavraError::FileNotFound, QStringLiteral("\"update profile.exe\" tidak dapat dijalankan"),
                         QStringLiteral("menuItemClick"));
}

// ---- keys, toolbar, timers ------------------------------------------------------------------

void frmMain1::showTopupFrame()
{
    // The left frames share one place, so showing this one means hiding the other three. It is
    // shown before the focus is set, since a control in a hidden frame cannot hold the focus.
    xFrameIsiUlangPulsa->show();
    for (xFrame* frame : {xFramePembayaran, xFrameValidasiPembayaranListrikPrepaid, xFrameValidasiPembayaranListrikPostpaid})
        frame->hide();
    imgCboType->setFocus();
    imgCboVoucherType->hide();
    Label10->hide();
}

// Runs the rules behind the function keys. While a gateway run is open the keys are ignored, so
// that no second inquiry, popup or exit question starts in the middle of it; toolbarClick has the
// same guard.
void frmMain1::functionKey(int key)
{
    if (gatewayRunOpen())
        return;
    switch (key) {
    case Qt::Key_F1:
        // No click has changed button 1 here, so its state is the one from before the key and has
        // to be switched by hand. The first F1 finds it released, presses it and shows the top-up
        // frame; the second finds it pressed, releases it and hides the left frames.
        if (!isButtonPressed(1)) {
            setButtonPressed(1, true);
            setButtonPressed(3, false);
            showTopupFrame();
        } else {
            setButtonPressed(1, false);
            if (oF4)
                oF4->close();
            hideLeftFrames();
        }
        break;
    case Qt::Key_F3:
        sendBalanceInquiryFromMain();
        break;
    case Qt::Key_F4:
        popupSettingMenu();
        break;
    case Qt::Key_F8:
        exitRule();
        break;
    default:
        break; // F2, F5, F6, F7, F9, F10: nothing, whatever the toolbar captions say
    }
}

// Runs the rule for a toolbar position as numbered in buildToolbar. Setting, balance and exit
// share their rules with the function keys, so a change to one of those rules reaches both ways
// in.
void frmMain1::toolbarClick(int index)
{
    if (gatewayRunOpen())
        return;
    switch (index) {
    case 1:
        // Qt has already flipped the button, so pressed means that this click switched it on.
        // Testing for the opposite, as functionKey does, would close the frame on the click meant
        // to open it.
        if (isButtonPressed(1)) {
            setButtonPressed(3, false);
            setButtonPressed(13, false);
            setButtonPressed(1, true);
            showTopupFrame();
        } else {
            xFrameIsiUlangPulsa->hide();
            if (oF4)
                oF4->close();
        }
        break;
    case 5:
        sendBalanceInquiryFromMain();
        break;
    case 7:
        popupSettingMenu();
        break;
    case 9:
        http->startUpdateDownload();
        break;
    case 11: {
        // The two checkable buttons are released first, outside the guarded step, so they are up
        // whatever happens to the collective window afterwards.
        setButtonPressed(1, false);
        setButtonPressed(3, false);
        SkipFailingSteps steps;
        steps([this] { runTerpaduButton(); });
        break;
    }
    case 13:
        exitRule();
        break;
    default:
        break;
    }
}

void frmMain1::sendBalanceInquiryFromMain()
{
    // The key and toolbar handlers go on past a failing statement and report nothing.
    SkipFailingSteps steps;
    steps([this] { askBalanceInquiry(); });
}

// Only Yes goes on. The collective window is unloaded while the program is still whole, and then
// the process is ended through the services; this method does not call close(), so closeEvent is
// not what decides here.
void frmMain1::exitRule()
{
    const DialogAnswer answer =
        Dialogs::messageBox(QStringLiteral("Anda yakin akan keluar dari aplikasi Kavra"), DialogButtons::YesNo,
                            DialogIcon::Information, applicationTitle(), 1);
    if (answer != DialogAnswer::Yes)
        return;
    m_services.unloadCollectiveWindow();
    m_services.endProcess();
}

// A host that is empty or only blanks is refused before the address is put together; otherwise the
// path would be opened with no server in front of it.
void frmMain1::openWebReport()
{
    if (ShellSettings::reportHost().trimmed().isEmpty()) {
        showInformation(QStringLiteral("Alamat server Web Report belum diatur, hubungi Layanan Pelanggan Kavra"));
        return;
    }
    try {
        openWebPage(ShellSettings::reportHost() + QStringLiteral("/KavraReport/"));
    } catch (const KavraError& error) {
        showInformation(error.description());
    }
}

// Called by Timer1 once a second. buildStatusBar makes lblWaktu hidden, so the label serves as a
// holder of the time text.
void frmMain1::showClock()
{
    lblWaktu->setText(formatDateTime(Clock::currentDateTime(), QStringLiteral("dd mmm yyyy hh:mm:ss")));
}

// Sees the events of the application's objects, so it must stay cheap and return true only for an
// event that is to go no further. One Escape can pass here several times on its way through nested
// receivers; the pending flag lets the first pass queue focusOnEscape and keeps the others from
// queuing it again. The key itself is not held back.
bool frmMain1::eventFilter(QObject* watched, QEvent* event)
{
    // Escape pressed in any of the program's windows brings the main window forward with the focus,
    // once the key has reached its own receiver (a dialog closes itself on it first).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !std::exchange(m_focusOnEscapePending, true))
        QMetaObject::invokeMethod(this, &frmMain1::focusOnEscape, Qt::QueuedConnection);
    // Events of the list are handled in listFrameEvent; when it returns true the event stops here
    // and its receiver does not get it.
    if (ListView1 && listFrameEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The flag is cleared first, which lets the next Escape queue a new call.
void frmMain1::focusOnEscape()
{
    m_focusOnEscapePending = false;
    activateWindow();
    setFocus();
}

// Every 400 ms: the text colour changes between navy and the active title bar's colour (one change
// of the box's palette, which repaints its text only), and the box shows the last text received; it
// is set again only when it differs, so an unchanged text is neither laid out again nor scrolled
// back, while what the operator typed into the box is replaced.
void frmMain1::blinkServiceMessage()
{
    const QColor titleBar = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor navy(0, 0, 128);
    QPalette colours = txtPesanRuravod->palette();
    const QColor current = colours.color(QPalette::Active, QPalette::Text);
    // The box's own palette is the memory of the blink, so no separate flag is needed: navy turns
    // to the title bar colour and the next tick turns it back. A third colour is left as it is,
    // and if the title bar colour is itself navy, next equals current and nothing is repainted.
    const QColor next = current == titleBar ? navy : current == navy ? titleBar : current;
    if (next != current) {
        colours.setColor(QPalette::Text, next);
        txtPesanRuravod->setPalette(colours);
    }
    if (txtPesanRuravod->toPlainText() != pesanLayananText())
        txtPesanRuravod->setPlainText(pesanLayananText());
}

// Reacts when this window becomes the active one and not when it loses that state, for which
// isActiveWindow is false. findChildren searches all levels, so buttons inside the frames are
// refreshed too.
void frmMain1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        for (MyButton* button : findChildren<MyButton*>())
            button->Refresh();
    }
}

// A spontaneous event comes from the window system, such as the close box, and is refused; close()
// called from code is not spontaneous and passes unless a bill run is going on. Because of the
// order of the test, deferCloseDuringBillRun is not asked about a close that the window system
// sent.
void frmMain1::closeEvent(QCloseEvent* event)
{
    // The close box is taken away: the way out is the exit rule or the menu.
    if (event->spontaneous() || deferCloseDuringBillRun()) {
        event->ignore();
        return;
    }
    // Taken out now and not left to the destructor, because the accepted close deletes the window
    // only later, and until then the filter would go on receiving the application's events.
    qApp->removeEventFilter(this);
    closeDatabaseFiles();
    QMainWindow::closeEvent(event);
}

// ---- layout and scrolling -------------------------------------------------------------------

void frmMain1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The side frame decides the case of a screen 1024 pixels wide. At 15 twips to the pixel 1032
    // pixels give 15480, which is 30 more than the design, so no horizontal bar appears; 1024
    // alone would give 15360, 90 too few. The height is taken with the real window frame.
    resizeLayout(pixelsToTwips(width() + 2 * DesignSideFramePixels), pixelsToTwips(frameGeometry().height()));
}

void frmMain1::resizeLayout(int widthTwips, int heightTwips)
{
    // Resize events can come before buildControls has made the bars; there is nothing to lay out
    // yet.
    if (!VScroll1)
        return;
    // Positive or zero means the design fits in that direction, negative tells how many twips are
    // missing. The four combinations of the two signs are the four cases below.
    const int dx = widthTwips - DesignWidthTwips;
    const int dy = heightTwips - DesignHeightTwips;
    const int vWidth = pixelsToTwips(VScroll1->width());
    const int hHeight = pixelsToTwips(HScroll1->height());
    int vGivesUp = 0;
    int hGivesUp = 0;
    if (dx >= 0 && dy >= 0) {
        VScroll1->hide();
        HScroll1->hide();
        // Setting a bar to 0 emits valueChanged if it stood elsewhere, and the scroll methods then
        // move the controls back and reset their remembered value. resetMainLayout follows and
        // must come after this, or the shift would be undone on top of the design positions.
        VScroll1->setValue(0);
        HScroll1->setValue(0);
        framescroll->hide();
        resetMainLayout();
        return;
    }
    if (dx >= 0) {
        VScroll1->show();
        HScroll1->hide();
        HScroll1->setValue(0);
        // The range is the missing height plus the thickness of the other bar. With a window 700
        // pixels high, or 10500 twips, dy is -600 and the maximum 375 + 600 = 975. When a growing
        // window lowers the maximum below the present value, Qt lowers the value too and the
        // controls follow through valueChanged.
        VScroll1->setMaximum(hHeight - dy);
        framescroll->hide();
    } else if (dy >= 0) {
        HScroll1->show();
        VScroll1->hide();
        VScroll1->setValue(0);
        HScroll1->setMaximum(vWidth - dx);
        framescroll->hide();
    } else {
        HScroll1->setMaximum(vWidth - dx);
        VScroll1->setMaximum(hHeight - dy);
        VScroll1->show();
        HScroll1->show();
        // With both bars showing, each is shortened by the other's thickness so that they do not
        // overlap. At 25 pixels a bar, an area 700 pixels high leaves the vertical bar 675. The
        // corner left free is covered by framescroll.
        vGivesUp = hHeight;
        hGivesUp = vWidth;
        framescroll->show();
    }
    const QWidget* area = centralWidget();
    if (VScroll1->isVisible())
        VScroll1->setGeometry(area->width() - VScroll1->width(), 0, VScroll1->width(),
                              qAbs(area->height() - twipsToPixels(vGivesUp)));
    if (HScroll1->isVisible())
        HScroll1->setGeometry(0, area->height() - HScroll1->height(), qAbs(area->width() - twipsToPixels(hGivesUp)),
                              HScroll1->height());
    // The corner piece sits where the column of one bar meets the row of the other. All three are
    // raised because they share their parent with the controls being scrolled, which could
    // otherwise be drawn over them.
    framescroll->move(VScroll1->x(), HScroll1->y());
    framescroll->raise();
    VScroll1->raise();
    HScroll1->raise();
}

// Puts the controls back at fixed places once the design fits. The positions of the frames, list,
// toolbar and message box repeat those given when they were built, so moving one of these in the
// design means changing both places.
void frmMain1::resetMainLayout()
{
    const auto at = [](QWidget* widget, int left, int top) { widget->move(twipsToPixels(left), twipsToPixels(top)); };
    at(xFrame1, 7440, 7680);
    at(Frame3, 7440, 5760);
    at(ListView1, 7440, 2040);
    at(Toolbar, 0, 0);
    at(xFrame3, 240, 2040);
    at(txtPesanRuravod, 120, 1080);
    at(lblVersiKavra, 360, 10320);
    at(lblVersi, 1560, 10320);
    at(Label37, 120, 10320);
    at(Label35, 7320, 10320);
    // For the lines only the top is set and x is kept. This relies on resizeLayout having put the
    // horizontal bar back to 0 before, which has already undone any sideways shift.
    const auto topAt = [](QWidget* line, int top) { line->move(line->x(), twipsToPixels(top)); };
    topAt(Line7, 1920);
    topAt(Line6, 1920);
    topAt(Line2, 1920);
    topAt(Line4, 1920);
    topAt(Line3, 5640);
    topAt(Line5, 7560);
    topAt(Lineupper, 10320);
    topAt(Linebottom, 10560);
}

// Positive distances move the controls left and up, as the view goes right and down. The list is
// written out by hand: a control placed directly on the central widget scrolls only if it is named
// here, while controls inside a listed frame move along with it.
void frmMain1::moveScrolled(int dx, int dy)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{xFrame1, Frame3, ListView1, Toolbar, xFrame3, txtPesanRuravod,
                                                           lblWaktuTrx, lblVersi, lblTerminalID, lblTID, lblVersiKavra,
                                                           lblWaktu, Label37, Label35, Line7, Line6, Line2, Line4, Line3,
                                                           Line5, Lineupper, Linebottom})
        widget->move(widget->x() - dx, widget->y() - dy);
}

// Subtracts two converted positions instead of converting the difference, so that rounding does
// not build up. Ten steps of 7 twips move the controls by twipsToPixels(70) in total, and not by
// ten separately rounded steps; going back to 0 brings the sum back to exactly 0.
void frmMain1::verticalScroll(int value)
{
    const int d = twipsToPixels(value) - twipsToPixels(m_lastVScroll);
    m_lastVScroll = value;
    moveScrolled(0, d);
}

// The same reckoning sideways, with its own remembered value. At 15 twips to the pixel, going from
// 0 to 1830 moves the controls 122 pixels left; going on to 300 gives 20 - 122 = -102, which moves
// them 102 pixels right again.
void frmMain1::horizontalScroll(int value)
{
    const int d = twipsToPixels(value) - twipsToPixels(m_lastHScroll);
    m_lastHScroll = value;
    moveScrolled(d, 0);
}

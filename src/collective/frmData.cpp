/*
 * Builds the collective payment window with its three tab pages, connects the controls to their
 * handlers and fills the lists, in that order, from the constructor. One window at a time is
 * reachable through instance(), and its host hooks are those given when it was made. Closing goes
 * through closeEvent() to unload(), which drops the PIN, releases shared state and then either
 * schedules the window's deletion or parks it as retired while a batch run still needs it. During
 * a run, closing is refused unless the run already counts its window as closed.
 */
#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "controls/ComboLists.h"
#include "controls/ControlUnits.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "controls/ListEdgeColumns.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/ResultRowsModel.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "core/WindowHelpers.h"
#include "core/DialogTimers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr int WindowWidthTwips = 11265;
constexpr int WindowHeightTwips = 7185;
constexpr int FooterHeight = 18; // pixels

// Shared by the lists of the customer and batch pages, so the position of a heading matters: index
// 0 is "No", index 9 "Status" and index 10 the PIC id. ListView5 leaves out "No" and therefore has
// each value one column further left.
const QStringList kBatchColumns = {"No", "ID Pelanggan", "Nama", "BLTH", "Tagihan", "Denda", "Admin Bank", "Total Tagihan",
                                   "Stand Meter", "Status", "ID PIC "};

// Returned by reference so that instance() can store the new window and unload() can reset it;
// null means that no window is loaded.
frmData*& loadedWindow()
{
    static frmData* window = nullptr;
    return window;
}

// A window closed during its run stays in memory until the next one is made, so the run that is
// still returning never touches a window that is gone.
frmData*& retiredWindow()
{
    static frmData* window = nullptr;
    return window;
}

// Drops a std::exception without logging it, so it suits only steps whose failure may go unseen.
// Exceptions of other types pass through.
template <typename Step>
void ignoringFailure(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Takes twips, while the helpers for captions, boxes and buttons take pixels; the two must not be
// mixed up when a control is moved.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QGroupBox* group(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* box = new QGroupBox(caption, parent);
    place(box, left, top, width, height);
    return box;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width, int height = 20)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    return label;
}

QLineEdit* textBox(QWidget* parent, int maxLength, int x, int y, int width)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    box->setGeometry(x, y, width, 22);
    return box;
}

// A customer number box: digits only, also when text is pasted.
QLineEdit* customerIdBox(QWidget* parent, int x, int y, int width)
{
    QLineEdit* box = textBox(parent, 13, x, y, width);
    // The pattern also accepts an empty box, so code that needs an id must test for that itself.
    // The validator belongs to the box and is deleted with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

QComboBox* comboBox(QWidget* parent, int x, int y, int width)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Typed text is not added to the list when Enter is pressed, so the list keeps only the
    // entries the program put there.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(x, y, width, 22);
    return box;
}

// A name chosen from the list is shown from its first letter, all of it selected as a choice is:
// a name wider than the box loses its end from view, never its start.
void showChoiceFromStart(QComboBox* combo)
{
    const auto fromStart = [combo] {
        // The cursor first goes to the end, then back to the start while selecting, which leaves
        // the whole text selected and its beginning in view.
        combo->lineEdit()->end(false);
        combo->lineEdit()->home(true);
    };
    // Both signals are needed: currentIndexChanged also covers changes made by code, and activated
    // covers choosing the entry that is already current.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, fromStart);
    QObject::connect(combo, &QComboBox::activated, combo, fromStart);
}

MyButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y, int width, int height = 30)
{
    auto* b = new MyButton(parent, name);
    b->setText(text);
    b->setGeometry(x, y, width, height);
    return b;
}

// A column is as wide as its header; a customer id column also holds a whole id (up to 13 digits).
int columnWidth(const QFontMetrics& metrics, const QString& header)
{
    // The heading's text width plus 16 pixels, but at least 40: a heading 14 pixels wide would
    // come to 30 and is raised to 40.
    int width = metrics.horizontalAdvance(header) + 16;
    if (header == QLatin1String("ID Pelanggan"))
        width = qMax(width, metrics.horizontalAdvance(QStringLiteral("0000000000000")) + 16);
    return qMax(40, width);
}

QTreeWidget* listView(QWidget* parent, const QStringList& columns, int x, int y, int width, int height)
{
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(x, y, width, height);
    // Mouse events of a tree widget arrive at its viewport, so the filter has to sit there and not
    // on the list. window() finds the dialog through the parents, so the parent must already be
    // inside it.
    list->viewport()->installEventFilter(parent->window());
    for (int c = 0; c < columns.size(); ++c)
        list->header()->resizeSection(c, columnWidth(list->fontMetrics(), columns.at(c)));
    // Every value reads whole (the filler widens the columns to them); the operator scrolls sideways
    // to the columns beyond the list's edge.
    ListEdgeColumns::install(*list);
    return list;
}

// A data grid over the rows it is given (none until a procedure binds it).
QTableView* dataGrid(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    // The grid is the model's parent, so the model is deleted with it.
    grid->setModel(new ResultRowsModel(grid));
    grid->setGeometry(geometry);
    return grid;
}

QLabel* progressLabel(QWidget* parent, const QString& colour, int x, int y, int width, int height = 20)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    // A label's own style sheet goes before the panel's QLabel rule, which is how Label29 can be
    // yellow among green texts.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: black; padding-left: 3px; }").arg(colour));
    label->setGeometry(x, y, width, height);
    return label;
}

} // namespace

// The host is used only when a window has to be made; a window that is already loaded keeps the
// hooks it was created with. Making a new one also disposes of the retired window, if there is
// one.
frmData& frmData::instance(const KolektifHost& host)
{
    frmData*& window = loadedWindow();
    if (!window) {
        // The slot is emptied in the same step, so the retired window is scheduled for deletion
        // just once.
        if (frmData* retired = std::exchange(retiredWindow(), nullptr))
            retired->deleteLater();
        window = new frmData(host);
    }
    return *window;
}

frmData* frmData::loaded()
{
    return loadedWindow();
}

bool frmData::isLoaded()
{
    return loadedWindow() != nullptr;
}

bool frmData::runInProgress()
{
    return loadedWindow() && loadedWindow()->batchRun.running();
}

// Returns true when no window remains loaded, also when there was none, and false when a batch run
// keeps it open. It calls unload() directly, so closeEvent() plays no part.
bool frmData::unloadWindow()
{
    frmData* window = loadedWindow();
    if (!window)
        return true;
    if (window->batchRun.running())
        return false;
    window->unload();
    return true;
}

frmData::frmData(const KolektifHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , host(host)
{
    setWindowTitle(QStringLiteral("Kavra Client-Pembayaran-Pembayaran Terpadu"));
    setObjectName(QStringLiteral("frmData"));
    setStyleSheet(QStringLiteral("frmData { background-color: rgb(50,140,150); }"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    // At 96 dpi, where 15 twips make a pixel, 11265 by 7185 twips are 751 by 479 pixels, and 745
    // by 450 remain after the deductions.
    setFixedSize(twipsToPixels(WindowWidthTwips) - 6, twipsToPixels(WindowHeightTwips) - 29);
    buildControls();
    // Connected before load(), so filling the combos can already set off the change handlers;
    // these must cope with lists that are still partly empty.
    connectHandlers();
    load();
}

frmData::~frmData() = default;

void frmData::buildControls()
{
    MyButtonDefSkin = PictureBox::installDefaultSkin(this);
    const int stripHeight = height() - FooterHeight;
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Data PIC"));
    TabStrip1->addTab(QStringLiteral("Data Pelanggan"));
    TabStrip1->addTab(QStringLiteral("Pembayaran / Cek Tagihan"));
    TabStrip1->setExpanding(false);
    TabStrip1->setGeometry(0, 0, width(), 26);
    // The three pages share one rectangle, and showPage() decides which one is seen. At 96 dpi the
    // left edge is 16 - 8 = 8, the width 745 - 16 = 729 and the height 432 - 32 = 400, so a page
    // ends at 428, four pixels above the footer.
    const auto page = [&](const QString& name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(twipsToPixels(240) - 8, 28, width() - 2 * (twipsToPixels(240) - 8), stripHeight - 32);
        return frame;
    };
    Frame3 = page(QStringLiteral("Frame3"));
    Frame2 = page(QStringLiteral("Frame2"));
    Frame12 = page(QStringLiteral("Frame12"));
    buildPicPage();
    buildCustomerPage();
    buildBatchPage();

    auto* footer = new QFrame(this);
    footer->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224);"));
    footer->setGeometry(0, height() - FooterHeight, width(), FooterHeight);
    lblcopy = new QLabel(footer);
    lblcopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcopy->setEnabled(false);
    lblcopy->setGeometry(0, 0, width() - 8, FooterHeight);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    mnuPopup = new QMenu(this);
    mnuBayar = mnuPopup->addAction(QStringLiteral("Mau Bayar"));
    mnuTunggakan = mnuPopup->addAction(QStringLiteral("Tunggakan"));
    mnuDelete = new QMenu(this);
    mnuDeleteData = mnuDelete->addAction(QStringLiteral("Delete"));
}

void frmData::buildPicPage()
{
    QGroupBox* entry = group(Frame3, QStringLiteral("Entry Data PIC"), 240, 240, 3375, 1575);
    caption(entry, QStringLiteral("Nama "), 8, 24, 50);
    txtNamaPIC = textBox(entry, 20, 60, 22, 155);
    caption(entry, QStringLiteral("Alamat"), 8, 58, 50);
    txtAlamatPIC = textBox(entry, 30, 60, 56, 155);

    QGroupBox* save = group(Frame3, QString(), 3720, 240, 1335, 1575);
    cmdSimpanDataPIC = button(save, QStringLiteral("cmdSimpanDataPIC"), QStringLiteral("Simpan"), 8, 36, 73, 34);

    QGroupBox* search = group(Frame3, QStringLiteral("Cari Data "), 5160, 240, 5415, 1575);
    caption(search, QStringLiteral("ID Pelanggan"), 10, 40, 92);
    txtCariIDPelanggan = customerIdBox(search, 104, 38, 160);
    txtCariIDPelanggan->setToolTip(QStringLiteral("Silahkan masukkan IDPel yang akan dicari "));

    QGroupBox* pics = group(Frame3, QStringLiteral("Lihat Data PIC"), 240, 1920, 4815, 3975);
    ListView3 = listView(pics, {"ID PIC", "Nama", "Alamat"}, 6, 18, pics->width() - 12, pics->height() - 24);
    // Under the list: the operator never sees it, nor can Tab reach it.
    DataGrid1 = dataGrid(pics, QStringLiteral("DataGrid1"), ListView3->geometry());
    DataGrid1->setFocusPolicy(Qt::NoFocus);
    // The grid is made after the list and would otherwise be stacked above it.
    DataGrid1->lower();
    QGroupBox* found = group(Frame3, QStringLiteral("Lihat Data "), 5160, 1920, 5415, 3975);
    // Takes entries 1 to 9, "ID Pelanggan" to "Status", and then adds the PIC id heading, which
    // gives ten columns.
    ListView5 = listView(found, kBatchColumns.mid(1, 9) << QStringLiteral("ID PIC"), 6, 18, found->width() - 12,
                         found->height() - 24);

    // These two frames overlap the group holding the PIC list, which starts at 1920 while they
    // reach from 1800 to 3135. They are made after it so that they lie on top when shown, and stay
    // hidden until then.
    fraHapusDataPIC = group(Frame3, QStringLiteral("Hapus Data PIC"), 240, 1800, 3375, 1335);
    caption(fraHapusDataPIC, QStringLiteral("Nama"), 8, 36, 50);
    // 32767 is QLineEdit's own default limit, so in practice this box takes a name of any length,
    // unlike the 20 characters of the entry box.
    txtNamaPIChapus = textBox(fraHapusDataPIC, 32767, 60, 34, 155);
    txtNamaPIChapus->setToolTip(QStringLiteral("Silahkan masukkan nama PIC yang akan dihapus"));
    fraHapus = group(Frame3, QString(), 3720, 1800, 1335, 1335);
    cmdHapus = button(fraHapus, QStringLiteral("cmdHapus"), QStringLiteral("Hapus"), 8, 28, 73, 34);
    for (QGroupBox* frame : {fraHapusDataPIC, fraHapus}) {
        // Over the list when shown, as an opaque frame is.
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, QColor(50, 140, 150));
        frame->setPalette(palette);
        frame->setAutoFillBackground(true);
        frame->hide();
    }
}

void frmData::buildCustomerPage()
{
    QGroupBox* save = group(Frame2, QStringLiteral("Simpan Data Pelanggan"), 240, 240, 5535, 1455);
    caption(save, QStringLiteral("ID PIC"), 8, 24, 92);
    cboNamaPIC = comboBox(save, 102, 22, 166);
    cboNamaPIC->setToolTip(QStringLiteral("Daftar Nama PIC"));
    caption(save, QStringLiteral("ID Pelanggan"), 8, 58, 92);
    txtCustomerID = customerIdBox(save, 102, 56, 166);
    txtCustomerID->setToolTip(QStringLiteral("Silahkan masukkan nama PIC yang akan disimpan"));
    cmdSimpanDataCustomer = button(save, QStringLiteral("cmdSimpanDataCustomer"), QStringLiteral("Simpan  "), 276, 34, 80);

    QGroupBox* reset = group(Frame2, QStringLiteral("Reset Data Kolektif"), 240, 1800, 5535, 1215);
    caption(reset, QStringLiteral("Nama PIC"), 8, 32, 92);
    cboResetDataKolektif = comboBox(reset, 102, 30, 166);
    cboResetDataKolektif->setToolTip(QStringLiteral("Daftar Nama PIC"));
    cmdHapusKolektif = button(reset, QStringLiteral("cmdHapusKolektif"), QStringLiteral("Reset"), 276, 26, 80);

    QGroupBox* deletePic = group(Frame2, QStringLiteral(" Hapus Data PIC"), 5880, 240, 4695, 2775);
    caption(deletePic, QStringLiteral("ID PIC"), 8, 26, 50);
    cboHapusDataPIC = comboBox(deletePic, 62, 24, 140);
    cboHapusDataPIC->setToolTip(QStringLiteral("Silahkan pilih nama PIC yang akan dihapus"));
    cmdHapusDataPIC = button(deletePic, QStringLiteral("cmdHapusDataPIC"), QStringLiteral("Hapus  PIC  "), 210, 20, 90);
    QGroupBox* deleteCustomer = group(deletePic, QStringLiteral("Hapus Data Pelanggan"), 240, 1200, 4215, 1455);
    deleteCustomer->setObjectName(QStringLiteral("frameHapusDataPelanggan"));
    caption(deleteCustomer, QStringLiteral("ID Pel"), 8, 34, 44);
    cboHapusCustID = comboBox(deleteCustomer, 54, 32, 120);
    cboHapusCustID->setToolTip(QStringLiteral("Silahkan pilih nama CustomerID yang akan dihapus"));
    cmdHapusCustomer = button(deleteCustomer, QStringLiteral("cmdHapusCustomer"), QStringLiteral("Hapus IDPel"), 180, 28, 90);

    QGroupBox* view = group(Frame2, QStringLiteral("Lihat Data Pelanggan"), 240, 3120, 10335, 2775);
    QStringList columns = kBatchColumns;
    // Only this copy is changed; the batch page's lists keep the heading from the shared list.
    columns.last() = QStringLiteral("ID PIC");
    ListView2 = listView(view, columns, 6, 18, view->width() - 12, view->height() - 24);
    DataGrid2 = dataGrid(view, QStringLiteral("DataGrid2"), ListView2->geometry());
    DataGrid2->hide();
}

void frmData::buildBatchPage()
{
    QGroupBox* person = new QGroupBox(QStringLiteral("Pembayaran Terpadu "), Frame12);
    person->setGeometry(6, 2, 300, 52);
    caption(person, QStringLiteral("Nama PIC"), 8, 22, 70);
    cboNamaPICbatch = comboBox(person, 80, 20, 212);

    cmdBatchInquiry = button(Frame12, QStringLiteral("cmdBatchInquiry"), QStringLiteral("Cek Tagihan"), 6, 60, 96);
    cmdBayar = button(Frame12, QStringLiteral("cmdBayar"), QStringLiteral("Bayar"), 108, 60, 96);
    cmdBatchExport = button(Frame12, QStringLiteral("cmdBatchExport"), QStringLiteral("Export "), 210, 60, 96);
    cmdCetakKolektif = button(Frame12, QStringLiteral("cmdCetakKolektif"), QStringLiteral("Cetak Kolektif"), 6, 96, 134);
    cboStatusTrx = new QComboBox(Frame12);
    cboStatusTrx->setEditable(true);
    cboStatusTrx->setInsertPolicy(QComboBox::NoInsert);
    // Shown until load() adds the three choices and sets the same text again. By the list
    // captions, BL is not yet paid or about to pay, L is paid and BB is not paying yet.
    cboStatusTrx->setEditText(QStringLiteral("BL"));
    cboStatusTrx->setGeometry(146, 100, 58, 22);
    cmdBatalBatchPayment = button(Frame12, QStringLiteral("cmdBatalBatchPayment"), QStringLiteral("Keluar"), 210, 96, 96);
    buildProgressPanel(Frame12);

    const int listTop = 132;
    const int listHeight = Frame12->height() - listTop - 6;
    // The two lists share what is left after 12 pixels of margin and 44 for the buttons between
    // them. For a page 729 wide that is 673 / 2 = 336 each: the left list spans 6 to 342, the
    // buttons 348 to 380, and the right list starts at 387.
    const int listWidth = (Frame12->width() - 12 - 44) / 2;
    QGroupBox* workList = new QGroupBox(QStringLiteral("Data Pelanggan Belum Lunas/ Mau Bayar (BL)"), Frame12);
    workList->setGeometry(6, listTop, listWidth, listHeight);
    ListView1 = listView(workList, kBatchColumns, 6, 18, listWidth - 12, listHeight - 24);
    QGroupBox* doneList = new QGroupBox(QStringLiteral("Data Pelanggan Lunas (L) / Belum Bayar (BB)"), Frame12);
    doneList->setGeometry(Frame12->width() - 6 - listWidth, listTop, listWidth, listHeight);
    ListView4 = listView(doneList, kBatchColumns, 6, 18, listWidth - 12, listHeight - 24);

    const int middle = 6 + listWidth + 6;
    auto* toWait = new QPushButton(QStringLiteral("<<"), Frame12);
    toWait->setObjectName(QStringLiteral("cmdBelumBayarKolektif"));
    toWait->setToolTip(QStringLiteral("Pilih Untuk Memidahkan Data Kolektif yang Belum akan Bayar"));
    toWait->setGeometry(middle, listTop + listHeight / 2 - 34, 32, 28);
    auto* toPay = new QPushButton(QStringLiteral(">>"), Frame12);
    toPay->setObjectName(QStringLiteral("cmdBayarKolektif"));
    toPay->setToolTip(QStringLiteral("Pilih Untuk Memidahkan Data Kolektif yang akan Bayar"));
    toPay->setGeometry(middle, listTop + listHeight / 2 + 6, 32, 28);
    // connectHandlers() casts these two members back to QPushButton without a check, so no other
    // kind of widget may be stored in them.
    cmdBelumBayarKolektif = toWait;
    cmdBayarKolektif = toPay;
}

void frmData::buildProgressPanel(QWidget* page)
{
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("progressPanel"));
    panel->setStyleSheet(QStringLiteral("#progressPanel { background: black; } QLabel { color: rgb(0,255,0); }"));
    const int left = 316;
    panel->setGeometry(left, 4, page->width() - left - 6, 122);
    const int captionWidth = 118;
    // For a page 729 wide the panel gets 729 - 316 - 6 = 407 pixels and a value 407 - 118 - 12 =
    // 277. Values start at 124 and end at 401, which leaves 6 pixels at the right edge.
    const int valueWidth = panel->width() - captionWidth - 12;
    caption(panel, QStringLiteral("Kolektif PIC        :"), 6, 4, captionWidth);
    Label5 = progressLabel(panel, QStringLiteral("rgb(0,255,0)"), captionWidth + 6, 4, valueWidth);
    caption(panel, QStringLiteral("ID Pelanggan   :"), 6, 28, captionWidth);
    Label4 = progressLabel(panel, QStringLiteral("rgb(0,255,0)"), captionWidth + 6, 28, valueWidth);
    caption(panel, QStringLiteral("Status                  :"), 6, 52, captionWidth);
    Label14 = progressLabel(panel, QStringLiteral("rgb(0,255,0)"), captionWidth + 6, 52, valueWidth);
    caption(panel, QStringLiteral("Total Setoran   :"), 6, 84, captionWidth);
    Label29 = progressLabel(panel, QStringLiteral("yellow"), captionWidth + 6, 78, valueWidth, 34);
    Label29->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Where this font is not installed, Qt uses a substitute, so the total stays readable but
    // looks different.
    QFont sevenSegment(QStringLiteral("NI7SEG"));
    sevenSegment.setPointSizeF(15.75);
    Label29->setFont(sevenSegment);
}

void frmData::connectHandlers()
{
    // A click beside the tabs arrives with index -1 and is ignored. The page itself is changed by
    // currentChanged, so a tab already made current by the click is not handled twice.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != TabStrip1->currentIndex())
            TabStrip1->setCurrentIndex(index);
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmdSimpanDataPIC, &MyButton::Click, this, &frmData::cmdSimpanDataPIC_Click);
    connect(cmdSimpanDataCustomer, &MyButton::Click, this, &frmData::cmdSimpanDataCustomer_Click);
    connect(cboNamaPIC, &QComboBox::activated, this, &frmData::cboNamaPIC_Click);
    connect(cmdHapusDataPIC, &MyButton::Click, this, &frmData::cmdHapusDataPIC_Click);
    connect(cmdHapus, &MyButton::Click, this, &frmData::cmdHapus_Click);
    connect(cboHapusDataPIC, &QComboBox::editTextChanged, this, &frmData::cboHapusDataPIC_Change);
    connect(cboHapusDataPIC, &QComboBox::activated, this, &frmData::cboHapusDataPIC_Click);
    connect(cmdHapusCustomer, &MyButton::Click, this, &frmData::cmdHapusCustomer_Click);
    connect(cboResetDataKolektif, &QComboBox::activated, this, &frmData::cboResetDataKolektif_Click);
    connect(cmdHapusKolektif, &MyButton::Click, this, &frmData::cmdHapusKolektif_Click);
    connect(txtCariIDPelanggan, &QLineEdit::textChanged, this, &frmData::txtCariIDPelanggan_Change);
    // The stored name holds what the box holds: a longer name typed or pasted is told.
    connect(txtNamaPIC, &QLineEdit::inputRejected, this, [this] {
        showInformation(QStringLiteral("Nama PIC terlalu panjang, paling banyak %1 karakter").arg(txtNamaPIC->maxLength()));
    });
    for (QComboBox* combo : {cboNamaPIC, cboHapusDataPIC, cboResetDataKolektif, cboNamaPICbatch})
        showChoiceFromStart(combo);
    connect(cboNamaPICbatch, &QComboBox::activated, this, &frmData::cboNamaPICbatch_Click);
    connect(static_cast<QPushButton*>(cmdBayarKolektif), &QPushButton::clicked, this, &frmData::cmdBayarKolektif_Click);
    connect(static_cast<QPushButton*>(cmdBelumBayarKolektif), &QPushButton::clicked, this, &frmData::cmdBelumBayarKolektif_Click);
    connect(cmdBatchExport, &MyButton::Click, this, &frmData::cmdBatchExport_Click);
    connect(cmdBatchInquiry, &MyButton::Click, this, &frmData::cmdBatchInquiry_Click);
    connect(cmdBayar, &MyButton::Click, this, &frmData::cmdBayar_Click);
    connect(cmdCetakKolektif, &MyButton::Click, this, &frmData::cmdCetakKolektif_Click);
    connect(cmdBatalBatchPayment, &MyButton::Click, this, &frmData::cmdBatalBatchPayment_Click);
    connect(Timer1, &QTimer::timeout, this, &frmData::Timer1_Timer);
    // The keys of the entry boxes and combos reach their handlers before the control sees them.
    for (QWidget* box : std::initializer_list<QWidget*>{txtNamaPIC, txtAlamatPIC, txtCariIDPelanggan, cboNamaPIC, txtCustomerID,
                                                        cboHapusCustID, cboNamaPICbatch, txtNamaPIChapus})
        box->installEventFilter(this);
    // An editable combo hands its typing to an inner line edit, so a filter on the combo alone
    // would miss those keys.
    for (QComboBox* combo : {cboNamaPIC, cboHapusCustID, cboNamaPICbatch})
        combo->lineEdit()->installEventFilter(this);
    connect(cboHapusCustID, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Only a choice from the list sets the id: any other change refills the list.
        if (m_filling || cboHapusCustID->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
            return;
        SkipFailingSteps steps;
        steps([&] {
            // Clearing and refilling the combo changes its text and would call this handler again;
            // the flag stops that. The guard resets it even when a step below throws, as otherwise
            // the box would stop reacting for good.
            m_filling = true;
            const auto done = qScopeGuard([this] { m_filling = false; });
            // The typed text is thrown away as well: typing "5" when no entry is exactly "5"
            // empties the box and calls listCustomerIDHapus for the PIC chosen in cboHapusDataPIC.
            // An emptied box stays without a list.
            cboHapusCustID->clear();
            cboHapusCustID->setEditText(QString());
            if (!text.isEmpty()) {
                listCustomerIDHapus(cboHapusDataPIC->currentText());
                cmdHapusCustomer->setFocus();
            }
        });
    });
}

// The load, in its order; a failure ends it at the failing step and the window opens with what
// was done before.
void frmData::load()
{
    try {
        lblcopy->setText(getFooterText());
        cboStatusTrx->addItems({QStringLiteral("BL"), QStringLiteral("L"), QStringLiteral("BB")});
        cboStatusTrx->setEditText(QStringLiteral("BL"));
        fillComboNamaPIC();
        fillComboNamaPICbatch();
        fillComboHapusDataPIC();
        fillComboResetDataKolektif();
        fillComboHapusCustID();
        fillListPIC();
        showPage(0);
        // Started last, so after a failure in one of the fills the timer stays off.
        Timer1->start();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// Indexes follow the order in which the tabs were added: 0 is PIC data, 1 customer data and 2 the
// batch page. Any other value hides all three.
void frmData::showPage(int index)
{
    Frame3->setVisible(index == 0);
    Frame2->setVisible(index == 1);
    Frame12->setVisible(index == 2);
}

// Runs when the current tab changes, by mouse, keyboard or code. After showing the page it clears
// what was left in the combos, and for the batch page it fills the PIC lists again, so that names
// added or deleted on the other pages can show up there.
void frmData::TabStrip1_Click()
{
    SkipFailingSteps steps;
    const int index = TabStrip1->currentIndex();
    steps([&] { showPage(index); });
    if (index == 0 || index == 2)
        steps([&] { cboNamaPIC->setEditText(QString()); });
    if (index == 1)
        steps([&] {
            // If the box held text, clearing it sets off its change handler, which finds an empty
            // text and so lists nothing.
            cboHapusCustID->clear();
            cboHapusCustID->setEditText(QString());
        });
    if (index == 2) {
        steps([&] {
            cboNamaPICbatch->clear();
            cboNamaPICbatch->setEditText(QString());
            fillComboNamaPICbatch();
        });
        steps([&] {
            clearListEntries(*cboHapusDataPIC);
            fillComboHapusDataPIC();
        });
    }
    // Entering the batch page has just emptied this combo, so there the work list is loaded only
    // if the refill leaves a name showing. On the other two pages a PIC chosen earlier has its
    // work list loaded again.
    if (!cboNamaPICbatch->currentText().isEmpty())
        steps([&] { loadBatchWorkList(); });
}

void frmData::closeEvent(QCloseEvent* event)
{
    // The close box cannot end a run.
    if (batchRun.running() && !batchRun.windowClosed()) {
        // Once the run counts its window as closed this test lets the event through, and unload()
        // then keeps the window in memory as retired.
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

void frmData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // While visible, the window owns the program's message boxes. The test matters because a show
    // event can come more than once: storing the window as its own predecessor would lose the
    // owner to go back to.
    if (Dialogs::defaultOwner() != this)
        m_boxOwnerBefore = Dialogs::setDefaultOwner(this);
}

void frmData::hideEvent(QHideEvent* event)
{
    // Ownership is given back only if it is still held here, so a window that has taken it over in
    // the meantime keeps it.
    if (Dialogs::defaultOwner() == this)
        Dialogs::setDefaultOwner(m_boxOwnerBefore);
    QDialog::hideEvent(event);
}

// Escape closes the window as its close box does.
void frmData::reject()
{
    // Going through close() brings in closeEvent(), so Escape is refused during a run like the
    // close box and otherwise ends in unload().
    close();
}

// Takes the same route as the close box, so this button cannot end a run either.
void frmData::cmdBatalBatchPayment_Click()
{
    ignoringFailure([this] { close(); });
}

// The window's unload: every step ignores its own failure.
void frmData::unload()
{
    // Stopped first, so that no tick reaches the window while it is being taken down.
    Timer1->stop();
    // Hiding also triggers hideEvent(), which hands back the ownership of message boxes before the
    // steps below.
    hide();
    forgetPin();
    ignoringFailure([] { SharedDatabase::instance().dbRecordset.close(); });
    // Receivers run while this window still counts as loaded, so isLoaded() answers true to them.
    // A std::exception one of them raises does not stop the unload.
    ignoringFailure([this] { emit unloaded(); });
    // The product code lives in the shared exchange and would otherwise outlast this window.
    GatewayExchange::instance().productCode.clear();
    ignoringFailure([] {
        openTerpaduDb();
        closeSharedConnection();
    });
    // A receiver of unloaded() may have unloaded the window already. The inner call has then reset
    // the pointer and settled the deletion, and going on would do it a second time or drop a newer
    // window.
    if (loadedWindow() != this)
        return;
    loadedWindow() = nullptr;
    // A run that is still on the call stack will return into this object, so it is parked for
    // instance() to delete later. Otherwise deleteLater() is used and not delete, because unload()
    // can be running inside this window's own closeEvent().
    if (batchRun.windowClosed() || batchRun.running())
        retiredWindow() = this;
    else
        deleteLater();
}

void frmData::forgetPin()
{
    batchRun.forgetPin();
}

// Once the run's window is closed it is hidden and may not own a box, so later notices of the
// returning run get no owner.
QWidget* frmData::noticeOwner()
{
    return batchRun.windowClosed() ? nullptr : this;
}

// Passes on the main window's two hooks and adds one that sets this window's own cancel flag. That
// hook keeps a pointer to this window, so it must not be called after the window has been deleted.
ResponseInquiryOpener frmData::responseOpener()
{
    return {host.mainErrnumber, host.setMainStatusBatalInq, [this](bool value) { statusBatalInq = value; }};
}

// Without a hook the result is an empty set, and the export check then has only the files it knows
// by itself.
ProgramFiles frmData::programFiles() const
{
    return host.programFiles ? host.programFiles() : ProgramFiles();
}

void frmData::showResponseInquiry(const QString& text)
{
    frmResponseInquiry::showInquiry(text, responseOpener(), noticeOwner());
}

void frmData::showNotice(const QString& text, int autoConfirmMs)
{
    // Called before the box opens, so that the delay is in place when it appears.
    autoConfirmMessageBox(autoConfirmMs);
    MessageBoxRequest request;
    request.text = text;
    request.icon = DialogIcon::Information;
    request.title = applicationTitle();
    request.owner = noticeOwner();
    Dialogs::messageBox(request);
}

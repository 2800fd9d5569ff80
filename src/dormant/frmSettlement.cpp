/*
 * Runs a report window over the transaction log: the operator filters by type, product, detail
 * type and dates, then searches, prints or exports. Searching and showing totals are handed to the
 * main window through the functions in m_host, which may be unset and are tested before they are
 * called; printing from the list and exporting fetch their own rows. instance keeps one window in
 * a static QPointer. Closing it runs Form_Unload, which asks the main window for today's list and
 * closes the shared connection, and then deletes the object.
 */
#include "dormant/frmSettlement.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "platform/Clock.h"
#include "controls/ComboLists.h"
#include "controls/ControlUnits.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "translog/FilterBoxes.h"
#include "core/KavraError.h"
#include "controls/ListEdgeColumns.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "translog/RecapReportLayouts.h"
#include "translog/RecapReports.h"
#include "core/ResultRowsModel.h"
#include "core/ResultSet.h"
#include "platform/SaveFileDialog.h"
#include "dormant/SettlementHost.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "translog/TransactionExport.h"
#include "translog/TransactionListView.h"
#include "core/WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Outer size with the frame. At 15 twips to the pixel it is 671 by 559, which leaves 665 by 530
// inside after the constructor's subtraction.
constexpr int windowWidthTwips = 10065;
constexpr int windowHeightTwips = 8385;

const QString PrintChoiceMessage = QStringLiteral("Tentukan Pilihan Cetak Data yang Sesuai");
const QString NothingFoundMessage = QStringLiteral("Pencarian data tidak ditemukan");
const QString StatusQuestion = QStringLiteral("Pilih [ Yes ] untuk cetak Trx sukses.\r\n"
                                              "Pilih [ No ] untuk cetak Trx sukses dan gagal.\r\n"
                                              "Pilih [ Cancel ] untuk membatalkan.");

// The list's columns: the header and the tblTransactionLog column each shows.
const QStringList& listHeaders()
{
    // The order must agree with the columns of twelveLogColumns, because fillListLines puts the
    // values under these headers. createControls takes the list's column count from here.
    static const QStringList headers{"Log ID", "Tanggal Transaksi", "Type Transaksi", "Product ID", "Amount",
                                     "No Tujuan", "Voucher SN", "Reference No", "Customer ID", "Status",
                                     "Deposit Sebelum Trx", "Deposit Setelah Trx"};
    return headers;
}
// Returned by reference so that instance and the destructor can set it. A QPointer turns null by
// itself when its window is destroyed.
QPointer<frmSettlement>& settlementWindow()
{
    static QPointer<frmSettlement> window;
    return window;
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont sansSerif(double points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* label = new QLabel(text, parent);
    label->setFont(sansSerif(9.75));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    placeTwips(label, left, top, width, height);
    return label;
}

// The box opens with designText as its text, not as a list entry, so it reads like a caption. The
// print methods therefore treat "Transaksi" as no choice made. NoInsert keeps typed text from
// being added to the list.
QComboBox* makeFilterCombo(QWidget* parent, const QString& designText, int top)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFont(sansSerif(9.75));
    combo->setEditText(designText);
    placeTwips(combo, 7800, top, 1935, 360);
    return combo;
}

QDateTimeEdit* makePicker(QWidget* parent, int top)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    picker->setCalendarPopup(true);
    // The whole date and time must show: the picker takes the column's width to the window's edge.
    picker->setFont(sansSerif(8.25));
    placeTwips(picker, 7800, top, 2130, 375);
    return picker;
}

MyButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* button = new MyButton(parent, name);
    button->setText(caption);
    button->setFont(sansSerif(8.25));
    placeTwips(button, 7920, top, 1695, 375);
    return button;
}

QLineEdit* makeTotalBox(QWidget* parent, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(sansSerif(9.75));
    placeTwips(box, left, top, width, height);
    return box;
}

} // namespace

// The host is used only when this call creates the window; while one is loaded, a later call
// returns it with the links it already has. The window is created here but not shown.
frmSettlement* frmSettlement::instance(SettlementHost host)
{
    if (!settlementWindow())
        settlementWindow() = new frmSettlement(std::move(host));
    return settlementWindow();
}

// Only looks: unlike instance, it does not create the window.
bool frmSettlement::isLoaded()
{
    return !settlementWindow().isNull();
}

frmSettlement::frmSettlement(SettlementHost host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(std::move(host))
{
    // An accepted close deletes the object, so it must be created with new, and a pointer kept by
    // a caller is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kavra Client-Laporan Transaksi"));
    setFixedSize(twipsToPixels(windowWidthTwips) - 6, twipsToPixels(windowHeightTwips) - 29);
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    move(twipsToPixels(4845), twipsToPixels(2640));
    // The size must be fixed before this call, since createControls reads width() and height(),
    // and the controls must exist before Form_Load fills them.
    createControls();
    Form_Load();
    // The pickers got today's date at the load; only a change after it is the operator's.
    connect(DTPicker1, &QDateTimeEdit::dateTimeChanged, this, &frmSettlement::DTPicker1_Change);
}

frmSettlement::~frmSettlement()
{
    // A window built directly, not through instance, must leave the shared pointer alone. Clearing
    // it here keeps instance from handing out a window that is already being destroyed.
    if (settlementWindow() == this)
        settlementWindow() = nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void frmSettlement::createControls()
{
    PictureBox::installDefaultSkin(this);
    Shape11 = new QFrame(this);
    Shape11->setStyleSheet(QStringLiteral("border: 2px solid rgb(128,128,128);"));
    placeTwips(Shape11, 240, 120, 7335, 7575);
    Shape13 = new QFrame(this);
    Shape13->setStyleSheet(QStringLiteral("background: rgb(224,224,224); border-top: 1px solid rgb(128,128,128);"));
    // The strip takes whatever is left below 7800 twips: at 15 twips to the pixel it starts at 520
    // in a height of 530 and is 10 pixels high.
    Shape13->setGeometry(0, twipsToPixels(7800), width(), height() - twipsToPixels(7800));

    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(int(listHeaders().size()));
    ListView1->setHeaderLabels(listHeaders());
    ListView1->setRootIsDecorated(false);
    // The view measures one row and uses that height for the rest, which keeps long lists quick;
    // it holds only while the rows are equally high.
    ListView1->setUniformRowHeights(true);
    placeTwips(ListView1, 240, 480, 7335, 7215);
    fitListColumns(*ListView1, 1);
    ListEdgeColumns::install(*ListView1);

    createFilterControls();
    createTotalControls();

    cmdExport = makeButton(this, QStringLiteral("cmdExport"), QStringLiteral("Export"), 6720);
    cmdHapus = makeButton(this, QStringLiteral("cmdHapus"), QStringLiteral("Hapus"), 7200); // it has no handler

    m_dayRows = new ResultRowsModel(this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setModel(m_dayRows);
    // The grid lies right of the window's edge (10800 against a width of 10065 twips) and is
    // hidden as well, so the day's rows are loaded into its model without being seen.
    placeTwips(DataGrid1, 10800, 6120, 1455, 735);
    DataGrid1->hide();

    lblcopy = new QLabel(this);
    lblcopy->setEnabled(false);
    lblcopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcopy->setStyleSheet(QStringLiteral("color: rgb(224,224,224);"));
    placeTwips(lblcopy, 7080, 8040, 2775, 255);
    createHiddenControls();

    connect(cmdCari, &MyButton::Click, this, &frmSettlement::cmdCari_Click);
    connect(cmdCetak, &MyButton::Click, this, &frmSettlement::cmdCetak_Click);
    connect(cmdClear, &MyButton::Click, this, &frmSettlement::cmdClear_Click);
    connect(cmdExport, &MyButton::Click, this, &frmSettlement::cmdExport_Click);
}

void frmSettlement::createFilterControls()
{
    DTPicker1 = makePicker(this, 600);
    DTPicker2 = makePicker(this, 960);
    cboTypeTrx = makeFilterCombo(this, QStringLiteral("Transaksi"), 1320);
    cboProduk = makeFilterCombo(this, QStringLiteral("Produk"), 1680);
    imgcboTypeProduk = makeFilterCombo(this, QStringLiteral("Type Produk"), 2040);
    cmdCari = makeButton(this, QStringLiteral("cmdCari"), QStringLiteral("Cari"), 2520);
    cmdCetak = makeButton(this, QStringLiteral("cmdCetak"), QStringLiteral("Cetak"), 3000);
    cmdClear = makeButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clear"), 3480);

    // All three combos are made before the filter is installed, because eventFilter looks at each
    // of them on a key press.
    for (QComboBox* combo : {cboTypeTrx, cboProduk, imgcboTypeProduk}) {
        // The combo box holds the focus and hands typed keys to its line edit.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    // activated is sent when the operator picks an entry, not when code changes the box, so
    // filling a list does not start these handlers.
    connect(cboTypeTrx, &QComboBox::activated, this, &frmSettlement::typeTrxChosen);
    connect(cboProduk, &QComboBox::activated, this, &frmSettlement::productChosen);
    // editTextChanged comes for typed, picked and set text alike, so a detail type never outlives
    // the product it was chosen for. On a pick the text changes before activated is sent: the
    // detail type is emptied first, and productChosen fills its list afterwards.
    connect(cboProduk, &QComboBox::editTextChanged, this, [this] { setComboText(*imgcboTypeProduk, QString()); });
}

void frmSettlement::createTotalControls()
{
    Label2 = makeLabel(this, QStringLiteral("Total Transaksi"), 7800, 4800, 1935);
    txtTotalTransaksi = makeTotalBox(this, 8160, 5040, 975, 270);
    Label4 = makeLabel(this, QStringLiteral("Trx"), 9240, 5040, 495);
    Label5 = makeLabel(this, QStringLiteral("Total Amount"), 7800, 5400, 1935);
    Label3 = makeLabel(this, QStringLiteral("Rp."), 7800, 5640, 360);
    txtTotalAmount = makeTotalBox(this, 8160, 5640, 1455, 285);
}

// These controls exist but get no handler here.
void frmSettlement::createHiddenControls()
{
    cmdStatistic = makeButton(this, QStringLiteral("cmdStatistic"), QStringLiteral("Statistik"), 3960);
    Option1 = new QRadioButton(this);
    Option2 = new QRadioButton(this);
    Option3 = new QRadioButton(this);
    Option4 = new QRadioButton(QStringLiteral("All per Day"), this);
    Option5 = new QRadioButton(QStringLiteral("All"), this);
    Label9 = new QLabel(QStringLiteral("Semua Trx per Hari"), this);
    Label10 = new QLabel(QStringLiteral("Semua Trx"), this);
    Label11 = new QLabel(QStringLiteral("Payment"), this);
    Label12 = new QLabel(QStringLiteral("Topup"), this);
    // An explicit hide is needed: a child left alone would appear together with its window. The
    // list's type is spelled out because the pointers are of different classes.
    for (QWidget* hidden : std::initializer_list<QWidget*>{cmdStatistic, Option1, Option2, Option3, Option4, Option5,
                                                           Label9, Label10, Label11, Label12})
        hidden->hide();
}

// ---- load and unload ----------------------------------------------------------------------------

void frmSettlement::Form_Load()
{
    // Each lambda is a step of its own, and what belongs together shares one: if clearing the
    // selection throws, the types are not appended after it.
    SkipFailingSteps steps;
    steps([this] { ListView1->clear(); });
    steps([this] {
        // 8100 twips lies below the window's inner area: the footer never shows.
        placeTwips(lblcopy, 7080, 8100, 2775, 255);
        lblcopy->setText(getFooterText());
        lblcopy->hide();
    });
    steps([this] {
        // Both pickers get the same day, so the window opens on a range of one day.
        const QDateTime today(Clock::currentDate(), QTime(0, 0));
        DTPicker1->setDateTime(today);
        DTPicker2->setDateTime(today);
    });
    // This window's own type list; the main window's lists are not touched.
    steps([this] {
        clearProductSelection();
        for (const QString& type : transactionTypeNames())
            appendListEntry(*cboTypeTrx, type);
    });
}

// Form_Unload runs while the window and its links still exist; the deletion follows only after the
// base class has handled the close.
void frmSettlement::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmSettlement::Form_Unload()
{
    SkipFailingSteps steps;
    steps([this] {
        // An unset link is skipped. The shared connection is closed in the last step, after the
        // main window's listing has returned.
        if (m_host.listTodayInMainWindow)
            m_host.listTodayInMainWindow();
    });
    steps([] {
        openKavraDb();
        closeSharedConnection();
    });
}

// Closes the whole window, not just a report: closeEvent runs Form_Unload and the object is
// deleted afterwards. closeReportWindow2 does the same.
void frmSettlement::closeReportWindow()
{
    close();
}

void frmSettlement::closeReportWindow2()
{
    close();
}

// ---- filters ------------------------------------------------------------------------------------

SettlementFilter frmSettlement::currentFilter() const
{
    // Only the dates are taken. The pickers show a time too, but 18:30 gives the same filter as
    // 00:00 on that day.
    return {cboTypeTrx->currentText(), cboProduk->currentText(), imgcboTypeProduk->currentText(), DTPicker1->date(),
            DTPicker2->date()};
}

// The last two members stay empty on purpose of the type: the links to the main window receive the
// three texts and no dates from this window.
TransactionFilter frmSettlement::filterTexts() const
{
    return {cboTypeTrx->currentText(), cboProduk->currentText(), imgcboTypeProduk->currentText(), {}, {}};
}

FilterBoxes frmSettlement::filterBoxes() const
{
    return {cboTypeTrx, cboProduk, imgcboTypeProduk, cmdCari, QStringLiteral("silahkan pilih Type Produk")};
}

// This window's own lists, from the catalogue; the main window's lists are not touched.
void frmSettlement::typeTrxChosen()
{
    // The old selection is cleared before the new list is filled, so that no product of the former
    // type is left standing.
    clearProductSelection();
    fillProductCombo(filterBoxes());
}

void frmSettlement::productChosen()
{
    fillDetailTypeCombo(filterBoxes());
}

bool frmSettlement::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches a combo directly or through its line edit; both are passed on as the combo.
    // The return value of filterBoxKeyPress decides whether the key stops here (true) or goes on
    // to the control.
    if (event->type() == QEvent::KeyPress) {
        for (QComboBox* combo : {cboTypeTrx, cboProduk, imgcboTypeProduk})
            if (watched == combo || watched == combo->lineEdit())
                return filterBoxKeyPress(filterBoxes(), combo, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the three texts and leaves the dates. Emptying the product already empties the detail
// type through editTextChanged; the last call is for a product box that was empty before, where no
// such signal comes.
void frmSettlement::cmdClear_Click()
{
    setComboText(*cboTypeTrx, QString());
    setComboText(*cboProduk, QString());
    setComboText(*imgcboTypeProduk, QString());
}

// ---- "Cari" and the first day -----------------------------------------------------------------------

void frmSettlement::resetTotalBoxes()
{
    txtTotalTransaksi->setText(QStringLiteral("0"));
    txtTotalAmount->setText(QStringLiteral("0"));
}

void frmSettlement::cmdCari_Click()
{
    try {
        // The totals go to zero before the type is checked, so a refused search leaves zeros and
        // not the figures of an earlier one.
        resetTotalBoxes();
        const QString type = cboTypeTrx->currentText();
        // Only these three exact texts are accepted. The opening text "Transaksi" and an emptied
        // box both end in the message.
        if (type != QLatin1String("Semua Trx") && type != QLatin1String("Topup") && type != QLatin1String("Payment")) {
            showMessage(QStringLiteral("Tentukan Pilihan Cari Data yang Sesuai"));
            return;
        }
        const SettlementHost& links = m_host;
        // The rows that the search returns are not used here; printReportDirect is the caller that
        // needs them. With neither link set, a click only resets the totals.
        if (links.searchInMainWindow)
            links.searchInMainWindow(filterTexts());
        if (links.showTotalsInMainWindow)
            links.showTotalsInMainWindow(filterTexts(), true);
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

// Runs on each change of date or time in the first picker, so typing a date can query several
// times. The second picker has no handler and counts only when a filter is next read.
void frmSettlement::DTPicker1_Change()
{
    // A failing query or total is logged and told; the window stays.
    try {
        const SettlementFilter filter = currentFilter();
        // The day's rows are fetched for any type; the steps below are for Topup and Payment only.
        m_dayRows->setRows(settlementDayRows(filter));
        const SettlementHost& links = m_host;
        if (filter.type == QLatin1String("Topup")) {
            if (links.showTotalsInMainWindow)
                links.showTotalsInMainWindow(filterTexts(), true);
        } else if (filter.type == QLatin1String("Payment")) {
            // updateSettlementTotals runs before the main window is asked to show totals. A Topup
            // skips it, and with another type neither is done.
            updateSettlementTotals(currentFilter());
            if (links.showTotalsInMainWindow)
                links.showTotalsInMainWindow(filterTexts(), false);
        }
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

// The leading :: in the body picks the free function; without it the name would find this member,
// which takes no argument.
void frmSettlement::insertTopupDayRow()
{
    ::insertTopupDayRow(DTPicker1->date());
}

// ---- "Cetak" ----------------------------------------------------------------------------------------

bool frmSettlement::listSettlementTransactions()
{
    // Taken once, before the question, so the product code and the rows follow the same choice.
    const SettlementFilter filter = currentFilter();
    // The current product code follows the filters before the question: Cancel keeps it so.
    resolveProductCode(filter.type, filter.product, filter.detail);
    const DialogAnswer answer =
        showMessage(StatusQuestion, DialogIcon::Information, DialogButtons::YesNoCancel);
    if (answer == DialogAnswer::Cancel)
        return false;
    // Yes lists successful transactions only, No lists them whatever their status. A null result
    // means that the filter cannot be listed, which is not the same as a query that found nothing.
    const ResultSet* rows = settlementPrintRows(
        filter, answer == DialogAnswer::Yes ? SettlementStatuses::SuccessfulOnly : SettlementStatuses::Every);
    if (!rows) {
        // An empty type, or a detail type without a product: nothing to list.
        showMessage(PrintChoiceMessage);
        return false;
    }
    // Finding nothing does not stop the print: after the message the list is filled from the empty
    // result, true is returned, and cmdCetak_Click goes on to a report without rows.
    if (rows->recordCount() == 0)
        showMessage(NothingFoundMessage);
    fillListLines(*ListView1, *rows, twelveLogColumns());
    // A copy, so the report is built from the rows just listed and does not depend on the result
    // set that rows points to.
    m_listedRows = *rows;
    return true;
}

// The totals are printed as the two boxes hold them at this moment; nothing is added up from rows.
// The date is that of the first picker, and the balance comes from the shared DepositBalance.
void frmSettlement::showReport(const ReportRows& rows, const QString& typeLine)
{
    const DailyRecapTexts texts =
        dailyRecapTexts(typeLine, DTPicker1->date(), txtTotalTransaksi->text(), txtTotalAmount->text(),
                        DepositBalance::instance().terminalBalance, Clock::currentDate());
    showDailyRecapReport(rows, texts, m_host.programFiles, this, true);
}

void frmSettlement::cmdCetak_Click()
{
    try {
        const QString type = cboTypeTrx->currentText();
        // The opening text and an empty box are stopped here, before the status question. Other
        // typed text goes on, and listSettlementTransactions refuses it if no rows can be asked
        // for.
        if (type == QLatin1String("Transaksi") || type.isEmpty()) {
            showMessage(PrintChoiceMessage);
            return;
        }
        if (!listSettlementTransactions())
            return;
        // Both spaces are added even when a part is empty: type Payment with product A and no
        // detail type gives "Payment A" with one space after it.
        showReport(dailyRecapRows(m_listedRows), type + QLatin1Char(' ') + cboProduk->currentText() + QLatin1Char(' ')
                                     + imgcboTypeProduk->currentText());
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Report);
        BusyPointer::setNormal();
    }
}

// Prints what the main window's search returns: no status question, no filling of this window's
// list, and a type line without product or detail type.
void frmSettlement::printReportDirect()
{
    try {
        const QString type = cboTypeTrx->currentText();
        if (type == QLatin1String("Transaksi") || type.isEmpty()) {
            showMessage(PrintChoiceMessage);
            return;
        }
        const SettlementHost& links = m_host;
        // Without the search link there is nothing to print from, and the method ends without a
        // message.
        if (!links.searchInMainWindow)
            return;
        const ResultSet* rows = links.searchInMainWindow(filterTexts());
        // A null result is printed as a report without rows, where cmdCetak_Click would have
        // refused.
        showReport(rows ? dailyRecapRows(*rows) : ReportRows{}, type);
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Report);
        BusyPointer::setNormal();
    }
}

// ---- "Export" ----------------------------------------------------------------------------------------

// Through the one routine of every export: never over the program's own files, whole or not at all.
void writeSettlementExport(const QString& path, const QByteArray& bytes, const ProgramFiles& programFiles)
{
    writeExportFile(path, bytes, programFiles);
}

void frmSettlement::cmdExport_Click()
{
    try {
        const ResultSet* rows = settlementExportRows(currentFilter());
        // Null is a filter that cannot be exported, zero rows a search that found nothing. Each
        // has its own message, and both end before a file name is asked for.
        if (!rows) {
            showMessage(ExportFilterMessage);
            return;
        }
        if (rows->recordCount() == 0) {
            showMessage(NothingFoundMessage);
            return;
        }
        // The bytes first: the dialog lets other code run, which may replace the shared result set.
        const QByteArray bytes = exportFileBytes(*rows, settlementExportHeaders());
        SaveFileRequest request;
        request.filter = ExportDialogFilter;
        request.owner = this;
        const QString path = SaveFileDialog::ask(request);
        // An empty path means that no file was chosen; nothing is written.
        if (path.isEmpty())
            return;
        // Made only after the dialog, so the busy pointer covers the writing and not the
        // operator's choice. The guard ends with the try block, also when the write throws.
        BusyPointer::Guard busy;
        // When the link is unset, a default ProgramFiles is passed in its place.
        writeSettlementExport(path, bytes, m_host.programFiles ? m_host.programFiles() : ProgramFiles());
    } catch (const std::exception& error) {
        // Unlike in the other handlers, the pointer is set back before the error is told.
        BusyPointer::setNormal();
        reportError(error, ErrorNotice::DescriptionFirst);
    }
}

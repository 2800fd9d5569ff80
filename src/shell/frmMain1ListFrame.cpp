// The main window's transaction list frame "DATA TRANSAKSI": the list, its filters and buttons, the
// totals panel, the two pop-up menus and what they lead to (copies, export, recaps). The database
// routines return rows and figures; this file binds them to the window's controls.
#include "frmMain1.h"

#include "AppMessages.h"
#include "BusyPointer.h"
#include "Catalogue.h"
#include "Clock.h"
#include "ComboLists.h"
#include "DepositBalance.h"
#include "Dialogs.h"
#include "ErrorLog.h"
#include "FilterBoxes.h"
#include "KavraError.h"
#include "MyButton.h"
#include "PictureBox.h"
#include "WindowHelpers.h"
#include "RecapReportLayouts.h"
#include "ReprintDispatch.h"
#include "ReprintWindowLinks.h"
#include "ResultSet.h"
#include "Settings.h"
#include "SettlementLinks.h"
#include "SaveFileDialog.h"
#include "ShellWindows.h"
#include "TransactionExport.h"
#include "TransactionList.h"
#include "TransactionListView.h"
#include "TransactionTotals.h"
#include "xFrame.h"
#include "OleColor.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

QComboBox* filterCombo(const QString& toolTip, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setToolTip(toolTip);
    return combo;
}

// The pickers hold a day: the list's range is whole days.
QDateTimeEdit* datePicker(QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

MyButton* frameButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new MyButton(parent, name);
    button->setText(caption);
    button->setMinimumSize(QFontMetrics(button->font()).horizontalAdvance(caption) + 24, 24);
    return button;
}

std::function<void(const ListRowTexts&, qint64)>& topupStatusHook()
{
    static std::function<void(const ListRowTexts&, qint64)> hook = [](const ListRowTexts& row, qint64 rowIdentity) {
        if (frmMain1::isLoaded())
            frmMain1::instance()->mnuCekStatusTrxClick(row, rowIdentity);
    };
    return hook;
}

std::function<QString(QWidget*)>& saveDialogHook()
{
    static std::function<QString(QWidget*)> hook = [](QWidget* owner) {
        // The filter list as the window has always offered it: ".xls" first.
        SaveFileRequest request;
        request.filter = QStringLiteral("Microsoft Excel Workbooks (*.xls)|*.xls|Text files (*.txt)|*.txt");
        request.owner = owner;
        return SaveFileDialog::ask(request);
    };
    return hook;
}

} // namespace

std::function<void(const ListRowTexts&, qint64)>& frmMain1::checkTopupStatusOfRowHook = topupStatusHook();
std::function<QString(QWidget*)>& frmMain1::CommonDialog1 = saveDialogHook();

// ---- building ---------------------------------------------------------------------------------

void frmMain1::buildTransactionList(QWidget* parent)
{
    ListView1 = new QTreeWidget(parent);
    ListView1->setColumnCount(ListColumn::Count);
    ListView1->setHeaderLabels(transactionListHeaders());
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    fitListColumns(*ListView1, ListColumn::Date);
    ListView1->viewport()->installEventFilter(this);

    mnuPopMenu = new QMenu(this);
    mnuCetakUlangResi = mnuPopMenu->addAction(QStringLiteral("Cetak Ulang Resi"));
    mnuCekStatusTrx = mnuPopMenu->addAction(QStringLiteral("Cek Status Transaksi"));
    connect(mnuCetakUlangResi, &QAction::triggered, this, &frmMain1::reprintSelectedRow);
    connect(mnuCekStatusTrx, &QAction::triggered, this, &frmMain1::checkStatusOfSelectedRow);
}

QWidget* frmMain1::buildTransactionFrame()
{
    // The collapsible frame, pinned open; its controls sit below the caption bar.
    auto* frame = new xFrame(nullptr, QStringLiteral("xFrame1"));
    frame->setCaption(QStringLiteral("DATA TRANSAKSI"));
    frame->setFramePinned(true);
    frame->setBackColor(oleRgb(50, 140, 150));
    auto* body = new QWidget(frame);
    placeTwips(body, 0, 360, 7575, 2535 - 360);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    DTPicker1 = datePicker(body);
    DTPicker2 = datePicker(body);
    txtCariIDPel = new QLineEdit(body);
    cboTypeTrx = filterCombo(QStringLiteral("Tipe Transaksi"), body);
    cboTypeTrx->setEditText(QStringLiteral("Semua Trx"));
    cboProduk = filterCombo(QStringLiteral("Produk"), body);
    imgcboTypeProduk = filterCombo(QStringLiteral("Type Produk"), body);
    cmdExport = frameButton(QStringLiteral("cmdExport"), QStringLiteral("Export"), body);
    cmdcari = frameButton(QStringLiteral("cmdcari"), QStringLiteral("Cari Data"), body);
    cmdLaporan = frameButton(QStringLiteral("cmdLaporan"), QStringLiteral("Laporan"), body);

    grid->addWidget(new QLabel(QStringLiteral("Dari"), body), 0, 0);
    grid->addWidget(DTPicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sampai "), body), 0, 2);
    grid->addWidget(DTPicker2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cari IDPel"), body), 1, 0);
    grid->addWidget(txtCariIDPel, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Transaksi"), body), 2, 0);
    grid->addWidget(cboTypeTrx, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Produk"), body), 2, 2);
    grid->addWidget(cboProduk, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Type"), body), 3, 0);
    grid->addWidget(imgcboTypeProduk, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdcari);
    buttons->addWidget(cmdLaporan);
    grid->addLayout(buttons, 3, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    mnuPopLaporan = new QMenu(this);
    mnuLaporanBulanan = mnuPopLaporan->addAction(QStringLiteral("Rekap Bulanan"));
    mnuLaporanHarian = mnuPopLaporan->addAction(QStringLiteral("Rekap Harian"));
    connect(mnuLaporanBulanan, &QAction::triggered, this, &frmMain1::chooseMonthlyRecap);
    connect(mnuLaporanHarian, &QAction::triggered, this, &frmMain1::showDailyRecap);

    for (QComboBox* combo : {cboTypeTrx, cboProduk, imgcboTypeProduk}) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    connect(cboTypeTrx, &QComboBox::activated, this, &frmMain1::typeTrxChosen);
    connect(cboProduk, &QComboBox::activated, this, &frmMain1::productChosen);
    connect(cboProduk, &QComboBox::editTextChanged, this, [this] { setComboText(*imgcboTypeProduk, QString()); });
    connect(cmdcari, &MyButton::Click, this, &frmMain1::searchWithFilter);
    connect(cmdExport, &MyButton::Click, this, &frmMain1::exportTransactionList);
    connect(cmdLaporan, &MyButton::MouseDown, this, [this](short& button, short&, float&, float&) {
        if (button & 1)
            mnuPopLaporan->popup(QCursor::pos());
    });
    connect(txtCariIDPel, &QLineEdit::textChanged, this, &frmMain1::searchByCustomerId);
    return frame;
}

QWidget* frmMain1::buildTotalsPanel()
{
    auto* panel = new QGroupBox;
    setBackgroundColour(panel, kavraBackgroundColour());
    auto* grid = new QGridLayout(panel);
    QFont sevenSegment(QStringLiteral("NI7SEG"));
    sevenSegment.setPointSize(14);
    const auto total = [&](const QString& caption, QLabel*& label, int row) {
        label = new QLabel(QStringLiteral("0"), panel);
        label->setFont(sevenSegment);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: yellow; background: black; padding: 1px 6px;"));
        auto* title = new QLabel(caption, panel);
        title->setStyleSheet(QStringLiteral("color: white;"));
        grid->addWidget(title, row, 0);
        grid->addWidget(label, row, 1);
    };
    total(QStringLiteral("Total Lembar"), lblTotalLbr, 0);
    total(QStringLiteral("Total Transaksi"), lblTotalTrx, 1);
    total(QStringLiteral("Total Setoran"), lblTotalSetoran, 2);
    return panel;
}

// ---- binding the rows and totals ----------------------------------------------------------------

TransactionFilter frmMain1::currentFilter() const
{
    return {cboTypeTrx->currentText(), cboProduk->currentText(), imgcboTypeProduk->currentText(),
            DTPicker1->date(), DTPicker2->date()};
}

void frmMain1::scrollToLastRow()
{
    if (ListView1->topLevelItemCount() > 0)
        ListView1->scrollToItem(ListView1->topLevelItem(ListView1->topLevelItemCount() - 1));
}

// Today's whole list, and the totals of what it shows: every type of today.
void frmMain1::listTodayWithoutFilter()
{
    ListView1->clear();
    fillTransactionList(*ListView1, todayTransactionRows({}));
    scrollToLastRow();
    const QDate today = Clock::currentDate();
    const TransactionFilter everyType{QStringLiteral("Semua Trx"), QString(), QString(), today, today};
    showSheetCount(updateTotalTrx(everyType));
    showTotalFigures(typeTotals(everyType));
}

bool frmMain1::searchListWithFilter()
{
    const ResultSet& rows = searchTransactions(currentFilter());
    fillTransactionList(*ListView1, rows);
    return rows.recordCount() > 0;
}

void frmMain1::showSheetCount(const std::optional<QString>& sheets)
{
    if (sheets)
        lblTotalLbr->setText(*sheets);
}

void frmMain1::showTotalFigures(const std::optional<TotalFigures>& figures)
{
    if (!figures)
        return;
    lblTotalTrx->setText(figures->transactionCount);
    lblTotalSetoran->setText(figures->amount);
}

void frmMain1::showTotalsWithFilter()
{
    showSheetCount(updateTotalTrx(currentFilter()));
    showTotalFigures(typeTotals(currentFilter()));
}

// After a collective payment: the list of the pickers' range, and its totals.
void frmMain1::refreshTransactions()
{
    lastSearchFound = searchListWithFilter();
    showTotalsWithFilter();
    scrollToLastRow();
}

// A search starts every total at 0, so none keeps a figure of the list shown before.
void frmMain1::resetTotalLabels()
{
    lblTotalLbr->setText(QStringLiteral("0"));
    lblTotalTrx->setText(QStringLiteral("0"));
    lblTotalSetoran->setText(QStringLiteral("0"));
}

// ---- filters ----------------------------------------------------------------------------------------

FilterBoxes frmMain1::filterBoxes() const
{
    return {cboTypeTrx, cboProduk, imgcboTypeProduk, cmdcari, QStringLiteral("Silahkan pilih Type Produk")};
}

void frmMain1::typeTrxChosen()
{
    clearProductSelection();
    fillProductCombo(filterBoxes());
}

void frmMain1::productChosen()
{
    fillDetailTypeCombo(filterBoxes());
}

// Only digits, Backspace and Enter reach the three filter boxes; Enter checks the box and moves on.
bool frmMain1::filterKeyPress(QComboBox* combo, QKeyEvent* key)
{
    return filterBoxKeyPress(filterBoxes(), combo, key);
}

void frmMain1::enterInFilter(QComboBox* combo)
{
    enterInFilterBox(filterBoxes(), combo);
}

bool frmMain1::listFrameEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QComboBox* combo : {cboTypeTrx, cboProduk, imgcboTypeProduk})
            if (watched == combo || watched == combo->lineEdit())
                return filterKeyPress(combo, static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::MouseButtonPress && watched == ListView1->viewport()
        && (static_cast<QMouseEvent*>(event)->buttons() & Qt::RightButton)) {
        mnuPopMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }
    return false;
}

// ---- "Cari Data" and the customer-id search -----------------------------------------------------

void frmMain1::searchWithFilter()
{
    try {
        resetTotalLabels();
        const QString type = cboTypeTrx->currentText();
        if (type == QLatin1String("Semua Trx") || type == QLatin1String("Topup") || type == QLatin1String("Payment")) {
            lastSearchFound = searchListWithFilter();
            if (!lastSearchFound) {
                showMessage(QStringLiteral("Pencarian Data Tidak ditemukan"));
                lblTotalLbr->setText(QStringLiteral("0"));
                return;
            }
            showSheetCount(updateTotalTrx(currentFilter()));
            showTotalsOfType(currentFilter());
        } else {
            showMessage(QStringLiteral("Tentukan Pilihan Cari Data yang Sesuai"));
        }
        scrollToLastRow();
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

// The totals labels of the type's figures: every type, one product's, or the payments'.
void frmMain1::showTotalsOfType(const TransactionFilter& filter)
{
    if (filter.type == QLatin1String("Semua Trx"))
        showTotalFigures(typeTotals(filter));
    else if (filter.type == QLatin1String("Topup"))
        showTotalFigures(productTotals(filter));
    else
        showTotalFigures(paymentTotals(filter));
}

TransactionFilter frmMain1::withListDays(const TransactionFilter& texts) const
{
    TransactionFilter filter = texts;
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    return filter;
}

// What the transaction report window does here: its texts over this window's day range.
void frmMain1::installSettlementLinks()
{
    SettlementLinks& links = SettlementLinks::instance();
    links.searchInMainWindow = [this](const TransactionFilter& texts) {
        const ResultSet& rows = searchTransactions(withListDays(texts));
        fillTransactionList(*ListView1, rows);
        return &rows;
    };
    links.showTotalsInMainWindow = [this](const TransactionFilter& texts, bool recount) {
        const TransactionFilter filter = withListDays(texts);
        if (recount)
            showSheetCount(updateTotalTrx(filter));
        showTotalsOfType(filter);
    };
    links.listTodayInMainWindow = [this] { listTodayWithoutFilter(); };
}

void frmMain1::searchByCustomerId()
{
    try {
        fillTransactionList(*ListView1, searchTransactionsByCustomerId(txtCariIDPel->text(), DTPicker1->date()));
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Standard);
    }
}

// ---- the list's pop-up menu ---------------------------------------------------------------------------

void frmMain1::reprintSelectedRow()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    reprintListRow(selectedRowTexts(*ListView1));
}

void frmMain1::checkStatusOfSelectedRow()
{
    if (checkTopupStatusOfRowHook)
        checkTopupStatusOfRowHook(selectedRowTexts(*ListView1), selectedRowIdentity(*ListView1));
}

void frmMain1::ColorListView(const QColor& oddRows, const QColor& evenRows)
{
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ListView1->topLevelItem(row);
        const bool odd = row % 2 == 1;
        for (int column = 0; column < ListView1->columnCount(); ++column)
            item->setBackground(column, odd ? oddRows : evenRows);
        item->setCheckState(0, odd ? Qt::Checked : Qt::Unchecked);
    }
}

void frmMain1::ColorListviewRow(QTreeWidget& list, const QColor& oddRows, const QColor& evenRows)
{
    try {
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list.topLevelItem(row);
            const QColor& colour = row % 2 == 1 ? oddRows : evenRows;
            for (int column = 0; column < list.columnCount(); ++column) {
                item->setForeground(column, colour);
                QCoreApplication::processEvents();
            }
            item->setSelected(true);
        }
    } catch (const std::exception& error) {
        showInformation(QString::fromUtf8(error.what()));
    }
}

// ---- "Export" ---------------------------------------------------------------------------------------

void frmMain1::exportTransactionList()
{
    try {
        const ResultSet* rows = exportRows(currentFilter());
        if (!rows) {
            showMessage(ExportFilterMessage);
            return;
        }
        const QString path = CommonDialog1(this);
        if (path.isEmpty())
            throw KavraError(KavraError::CancelSelected, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog1"));
        BusyPointer::Guard busy;
        writeExportFile(path, exportFileBytes(*rows));
    } catch (const KavraError& error) {
        showMessage(error.description());
    } catch (const std::exception& error) {
        showMessage(QString::fromUtf8(error.what()));
    }
}

// ---- "Laporan" --------------------------------------------------------------------------------------

void frmMain1::chooseMonthlyRecap()
{
    const std::optional<RecapVariant> variant = recapVariantOf(imgcboTypeProduk->currentText());
    if (!variant)
        return;
    if (!recapTypeChosen(cboTypeTrx->currentText())) {
        showMessage(RecapChoiceMessage);
        return;
    }
    try {
        resetRecapTotals();
        const QDate day = DTPicker1->date();
        const MonthlyRecap recap = monthlyRecap(*variant, day);
        RecapTotals::instance() = recap.totals;
        MonthlyRecapTexts texts = monthlyRecapTexts(imgcboTypeProduk->currentText(), day, recap.totals,
                                                    Clock::currentDate());
        readProfile(texts.outletName, texts.outletAddress);
        showMonthlyRecapReport(recap, texts);
    } catch (const std::exception& error) {
        reportError(error);
        BusyPointer::setNormal();
    }
}

void frmMain1::showDailyRecap()
{
    const QString type = cboTypeTrx->currentText();
    if (!recapTypeChosen(type)) {
        showMessage(RecapChoiceMessage);
        return;
    }
    try {
        const ResultSet& rows = searchTransactions(currentFilter());
        fillTransactionList(*ListView1, rows);
        const DailyRecapTexts texts =
            dailyRecapTexts(type, DTPicker1->date(), lblTotalTrx->text(), lblTotalSetoran->text(),
                            DepositBalance::instance().terminalBalance, Clock::currentDate());
        showDailyRecapReport(dailyRecapRows(rows), texts);
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Report);
        BusyPointer::setNormal();
    }
}

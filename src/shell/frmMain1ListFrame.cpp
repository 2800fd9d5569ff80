// The main window's transaction list frame "DATA TRANSAKSI": the list, its filters and buttons, the
// totals panel, the two pop-up menus and what they lead to (copies, export, recaps). The database
// routines return rows and figures; this file binds them to the window's controls.
#include "shell/frmMain1.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "platform/Clock.h"
#include "controls/ComboLists.h"
#include "gateway/DepositBalance.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "translog/FilterBoxes.h"
#include "core/KavraError.h"
#include "core/ListFormats.h"
#include "controls/MeasuredCells.h"
#include "controls/MeasuredHeader.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/WindowHelpers.h"
#include "shell/ProgramFiles.h"
#include "translog/RecapReportLayouts.h"
#include "translog/ReprintDispatch.h"
#include "core/ResultSet.h"
#include "core/Settings.h"
#include "dormant/SettlementHost.h"
#include "platform/SaveFileDialog.h"
#include "shell/ShellWindows.h"
#include "translog/TransactionExport.h"
#include "core/TransactionList.h"
#include "translog/TransactionListView.h"
#include "translog/TransactionTableModel.h"
#include "core/TransactionTotals.h"
#include "controls/xFrame.h"
#include "controls/OleColor.h"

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
#include <QItemSelectionModel>
#include <QTreeView>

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

// A row's part in the totals of "Semua Trx": one transaction and its amount when it is "Sukses".
// Nothing when the amount is no whole number, which only the database's own sum may add.
std::optional<std::pair<qint64, qint64>> totalsShare(const TransactionRow& row)
{
    if (row.status != QLatin1String("Sukses"))
        return std::pair<qint64, qint64>{0, 0};
    bool whole = false;
    const qint64 amount = row.amount.toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return std::pair<qint64, qint64>{1, amount};
}

// The order of the list's queries: by time, then by identity.
bool comesBefore(const QString& time, qint64 rowId, const QString& otherTime, qint64 otherRowId)
{
    return time < otherTime || (time == otherTime && rowId < otherRowId);
}

bool comesBefore(const TransactionRow& row, const TransactionRow& other)
{
    return comesBefore(row.time, row.rowId, other.time, other.rowId);
}

QString totalLabelText(qint64 figure)
{
    return amountText(QString::number(figure));
}

} // namespace

// ---- building ---------------------------------------------------------------------------------

void frmMain1::buildTransactionList(QWidget* parent)
{
    ListView1 = new QTreeView(parent);
    ListView1->setHeader(new MeasuredHeader(ListView1));
    ListView1Rows = new TransactionTableModel(transactionListColumns(), ListView1);
    ListView1->setModel(ListView1Rows);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemDelegate(new MeasuredCells(ListView1));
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
    const int count = ListView1Rows->rowCount();
    if (count > 0)
        ListView1->scrollTo(ListView1Rows->index(count - 1, 0));
}

// The list emptied, then filled with the query's rows: a failing query leaves it empty, and the
// rows shown before are freed before the new ones are read.
void frmMain1::showListRows(const std::function<TransactionRowBlock()>& query)
{
    m_listSource = ListSource::Other;
    m_countedTotals.reset();
    ListView1Rows->clear();
    ListView1Rows->setRows(query());
}

namespace {

TransactionFilter everyTypeOfToday()
{
    const QDate today = Clock::currentDate();
    return {QStringLiteral("Semua Trx"), QString(), QString(), today, today};
}

} // namespace

// Today's whole list, and the totals of what it shows: every type of today.
void frmMain1::listTodayWithoutFilter()
{
    showListRows([] { return todayTransactionList({}); });
    scrollToLastRow();
    const TransactionFilter everyType = everyTypeOfToday();
    showSheetCount(updateTotalTrx(everyType));
    showTotalFigures(typeTotals(everyType));
    rememberListSource(ListSource::Today, everyType);
}

bool frmMain1::searchListWithFilter()
{
    showListRows([this] { return searchTransactionList(currentFilter()); });
    return ListView1Rows->rowCount() > 0;
}

// The list was filled by `source`: a sale may change it by its row from now on. The totals of
// "Semua Trx" are counted from the rows and kept when they agree with the labels the totals
// routines just wrote; those routines recompute the scratch table tblTotalTrx before each reading,
// so no reader of the table sees a figure the rows no longer give.
void frmMain1::rememberListSource(ListSource source, const TransactionFilter& filter)
{
    m_listSource = source;
    m_listedFilter = filter;
    m_listedDay = Clock::currentDate();
    m_lastLoggedRow = lastTransactionRowId();
    m_countedTotals.reset();
    m_listInQueryOrder = true;
    const bool counts = filter.type == QLatin1String("Semua Trx");
    std::optional<CountedTotals> counted = counts ? std::optional<CountedTotals>(CountedTotals{}) : std::nullopt;
    for (int line = 0; line < ListView1Rows->rowCount(); ++line) {
        const TransactionRow& row = ListView1Rows->rowAt(line);
        if (line > 0 && comesBefore(row, ListView1Rows->rowAt(line - 1)))
            m_listInQueryOrder = false;
        if (!counted)
            continue;
        const std::optional<std::pair<qint64, qint64>> share = totalsShare(row);
        if (share) {
            counted->count += share->first;
            counted->amount += share->second;
        } else {
            counted.reset();
        }
    }
    if (counted && lblTotalLbr->text() == QLatin1String("0") && lblTotalTrx->text() == totalLabelText(counted->count)
        && lblTotalSetoran->text() == totalLabelText(counted->amount))
        m_countedTotals = counted;
}

void frmMain1::showCountedTotals()
{
    lblTotalLbr->setText(QStringLiteral("0"));
    lblTotalTrx->setText(totalLabelText(m_countedTotals->count));
    lblTotalSetoran->setText(totalLabelText(m_countedTotals->amount));
}

int frmMain1::lineOfRow(qint64 rowId) const
{
    for (int line = ListView1Rows->rowCount() - 1; line >= 0; --line)
        if (ListView1Rows->rowIdAt(line) == rowId)
            return line;
    return -1;
}

// Where a new row stands in the list: the list's queries read the rows by their time (its index),
// rows of the same time by identity. -1 when the lines do not stand in that order.
int frmMain1::placeOfNewRow(const TransactionRow& row) const
{
    if (!m_listInQueryOrder)
        return -1;
    // Lines are compared by their time and identity only, without making their whole rows.
    const auto comesBeforeLine = [&](int line) {
        return comesBefore(row.time, row.rowId, ListView1Rows->timeAt(line), ListView1Rows->rowIdAt(line));
    };
    int first = 0;
    int last = ListView1Rows->rowCount();
    // A new row is mostly the latest one: its place is after the last line.
    if (last == 0 || !comesBeforeLine(last - 1))
        return last;
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (comesBeforeLine(middle))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

// The list changed by the row of identity rowId: its line updated, or the row appended when it is
// new and matches the list's query. False when the list must be refilled instead: it holds
// something else than the refill would give (`refill`: today's list, or the search of the current
// filters), or the row's place or figures cannot be known without the whole query.
bool frmMain1::listChangedBy(ListSource refill, qint64 rowId)
{
    if (m_listSource != refill)
        return false;
    if (m_listSource == ListSource::Today && m_listedDay != Clock::currentDate())
        return false;
    if (m_listSource == ListSource::Search && m_listedFilter != currentFilter())
        return false;
    // Only this run wrote to the log since the list was filled: nothing, a change of a row it had,
    // or the one row after the last.
    const qint64 lastLogged = lastTransactionRowId();
    const bool newRow = rowId > m_lastLoggedRow;
    if (newRow ? rowId != m_lastLoggedRow + 1 || lastLogged != rowId : lastLogged != m_lastLoggedRow)
        return false;
    m_lastLoggedRow = lastLogged;
    if (rowId == 0)
        return true;
    const std::optional<TransactionRow> row = m_listSource == ListSource::Today
        ? todayTransactionRow({}, rowId)
        : searchedTransactionRow(m_listedFilter, rowId);
    const int line = newRow ? -1 : lineOfRow(rowId);
    std::optional<CountedTotals> totals = m_countedTotals;
    const auto addShare = [&totals](const TransactionRow& changed, int sign) {
        const std::optional<std::pair<qint64, qint64>> share = totalsShare(changed);
        if (!totals)
            return true;
        if (!share)
            return false;
        totals->count += sign * share->first;
        totals->amount += sign * share->second;
        return true;
    };
    if (line >= 0) {
        const TransactionRow& listed = ListView1Rows->rowAt(line);
        if (!row || row->time != listed.time || !addShare(listed, -1) || !addShare(*row, 1))
            return false;
        ListView1Rows->replaceRow(line, *row);
    } else if (row) {
        const int place = placeOfNewRow(*row);
        if (place < 0 || !addShare(*row, 1))
            return false;
        ListView1Rows->insertTransactionRow(place, *row);
    }
    m_countedTotals = totals;
    return true;
}

void frmMain1::listTodayChangedBy(qint64 rowId)
{
    if (!listChangedBy(ListSource::Today, rowId)) {
        listTodayWithoutFilter();
        return;
    }
    if (m_countedTotals) {
        showCountedTotals();
    } else {
        const TransactionFilter everyType = everyTypeOfToday();
        showSheetCount(updateTotalTrx(everyType));
        showTotalFigures(typeTotals(everyType));
    }
    scrollToLastRow();
}

void frmMain1::refreshTransactionsChangedBy(qint64 rowId)
{
    if (!listChangedBy(ListSource::Search, rowId)) {
        refreshTransactions();
        return;
    }
    lastSearchFound = ListView1Rows->rowCount() > 0;
    if (m_countedTotals)
        showCountedTotals();
    else
        showTotalsWithFilter();
    scrollToLastRow();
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
    rememberListSource(ListSource::Search, currentFilter());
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
            rememberListSource(ListSource::Search, currentFilter());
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
SettlementHost frmMain1::settlementHost()
{
    SettlementHost links;
    links.searchInMainWindow = [this](const TransactionFilter& texts) {
        // The list first: the search that follows leaves its rows as the shared result set.
        const TransactionFilter filter = withListDays(texts);
        showListRows([&filter] { return searchTransactionList(filter); });
        return &searchTransactions(filter);
    };
    links.showTotalsInMainWindow = [this](const TransactionFilter& texts, bool recount) {
        const TransactionFilter filter = withListDays(texts);
        if (recount)
            showSheetCount(updateTotalTrx(filter));
        showTotalsOfType(filter);
    };
    links.listTodayInMainWindow = [this] { listTodayWithoutFilter(); };
    links.programFiles = programOwnFiles;
    return links;
}

void frmMain1::searchByCustomerId()
{
    try {
        showListRows([this] { return customerTransactionList(txtCariIDPel->text(), DTPicker1->date()); });
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Standard);
    }
}

// ---- the list's pop-up menu ---------------------------------------------------------------------------

void frmMain1::reprintSelectedRow()
{
    if (ListView1Rows->rowCount() == 0)
        return;
    reprintListRow(selectedListRow(*ListView1), [this] { clearPinRequest(); });
}

void frmMain1::checkStatusOfSelectedRow()
{
    mnuCekStatusTrxClick(selectedListRow(*ListView1));
}

void frmMain1::ColorListView(const QColor& oddRows, const QColor& evenRows)
{
    ListView1Rows->setRowBands(Qt::BackgroundRole, QBrush(oddRows), QBrush(evenRows));
    ListView1Rows->setRowBands(Qt::CheckStateRole, int(Qt::Checked), int(Qt::Unchecked), 0);
}

void frmMain1::ColorListviewRow(QTreeView& list, const QColor& oddRows, const QColor& evenRows)
{
    try {
        QAbstractItemModel* model = list.model();
        auto* rows = dynamic_cast<TransactionTableModel*>(model);
        if (rows)
            rows->setRowBands(Qt::ForegroundRole, QBrush(oddRows), QBrush(evenRows));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QColor& colour = row % 2 == 1 ? oddRows : evenRows;
            for (int column = 0; !rows && column < model->columnCount(); ++column) {
                model->setData(model->index(row, column), QBrush(colour), Qt::ForegroundRole);
                QCoreApplication::processEvents();
            }
            list.selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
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
        SaveFileRequest dialog;
        dialog.filter = ExportDialogFilter;
        dialog.owner = this;
        const QString path = SaveFileDialog::ask(dialog);
        if (path.isEmpty())
            throw KavraError(KavraError::CancelSelected, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog1"));
        BusyPointer::Guard busy;
        writeExportFile(path, exportFileBytes(*rows), programOwnFiles());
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
        showMonthlyRecapReport(recap, texts, programOwnFiles, this);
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
        showListRows([this] { return searchTransactionList(currentFilter()); });
        const ResultSet& rows = searchTransactions(currentFilter());
        const DailyRecapTexts texts =
            dailyRecapTexts(type, DTPicker1->date(), lblTotalTrx->text(), lblTotalSetoran->text(),
                            DepositBalance::instance().terminalBalance, Clock::currentDate());
        showDailyRecapReport(dailyRecapRows(rows), texts, programOwnFiles, this);
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Report);
        BusyPointer::setNormal();
    }
}

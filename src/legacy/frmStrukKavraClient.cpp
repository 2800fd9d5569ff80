/*
 * Lets the operator narrow one day's transactions by type, product and detail type, lists the
 * matches and offers a reprint of the selected row. Choosing a type refills the products, and
 * choosing a product refills the detail types; these choices can also rename the destination
 * label. The OK button turns the filter texts into a query and hands the rows to the list's model.
 * Several handlers run their body through runHandler, which reports a failure while the window
 * stays open. buildControls must come first, since the other methods use the control pointers it
 * sets.
 */
#include "legacy/frmStrukKavraClient.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "controls/ControlUnits.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "controls/ListEdgeColumns.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "translog/TransactionTableModel.h"
#include "core/ResultSet.h"
#include "core/SkipFailingSteps.h"
#include "core/WindowHelpers.h"
#include "controls/WidenToHold.h"

#include "platform/Clock.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

namespace {

const QString WrongChoiceMessage = QStringLiteral("Tentukan Pilihan Cetak Ulang Struk yang Sesuai");
const QString Navy = QStringLiteral("rgb(0,0,128)");

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont sansSerif(double points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Covers both the main Return key and the keypad's Enter. The cast is valid only after the type
// check.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmStrukKavraClient::frmStrukKavraClient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    buildControls();
    loadWindow();
}

frmStrukKavraClient::~frmStrukKavraClient() = default;

void frmStrukKavraClient::buildControls()
{
    setObjectName(QStringLiteral("frmStrukKavraClient"));
    setWindowTitle(QStringLiteral("Kavra Client-cetak Struk Kavra Client"));
    setFixedSize(twipsToPixels(9645), twipsToPixels(6135));
    move(twipsToPixels(4380), twipsToPixels(2505));
    setStyleSheet(QStringLiteral("QDialog#frmStrukKavraClient { background: %1; }").arg(Navy));
    setFont(sansSerif(9.75));
    PictureBox::installDefaultSkin(this);

    const auto label = [this](const QString& text, int left, int top, int width, int height) {
        auto* made = new QLabel(text, this);
        made->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        placeTwips(made, left, top, width, height);
        return made;
    };
    Label3 = label(QStringLiteral("Untuk pencetakan struk berdasarkan pada Transaksi Kavra"), 480, 600, 3855, 495);
    Label3->setWordWrap(true);
    Label1 = label(QStringLiteral("Tanggal"), 600, 1200, 1215, 360);
    Label6 = label(QStringLiteral("Transaksi"), 600, 1560, 1215, 360);
    Label15 = label(QStringLiteral("Produk"), 600, 1920, 1215, 360);
    Label16 = label(QStringLiteral("Type Produk"), 600, 2280, 1215, 360);
    Label5 = label(QStringLiteral("No Tujuan"), 600, 2640, 1215, 360);
    Label2 = label(QStringLiteral("Reference No"), 600, 3000, 1215, 360);

    DTPicker1 = new QDateEdit(this);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    placeTwips(DTPicker1, 1920, 1200, 2055, 375);

    // Editable with NoInsert: the operator may type text without adding it to the items, so code
    // reading currentText must expect values that are not in the list.
    const auto combo = [this](int top) {
        auto* made = new QComboBox(this);
        made->setEditable(true);
        made->setInsertPolicy(QComboBox::NoInsert);
        made->setCompleter(nullptr); // typed text stays as typed
        placeTwips(made, 1920, top, 2055, 360);
        return made;
    };
    cboTypeTransaksi = combo(1560);
    cboProduk = combo(1920);
    cboProduk->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));
    imgcboTypeProduk = combo(2280);

    txtNo_Tujuan = new QLineEdit(this);
    txtNo_Tujuan->setMaxLength(14);
    placeTwips(txtNo_Tujuan, 1920, 2640, 1935, 360);
    txtReferenceNo = new QLineEdit(this);
    txtReferenceNo->setMaxLength(14);
    placeTwips(txtReferenceNo, 1920, 3000, 1935, 360);

    const auto button = [this](const QString& name, const QString& text, int left) {
        auto* made = new MyButton(this, name);
        made->setText(text);
        made->setPicturePos(4);
        placeTwips(made, left, 4320, 855, 855);
        return made;
    };
    cmdCetak = button(QStringLiteral("cmdCetak"), QStringLiteral("OK"), 840);
    cmdCetak->setProperty("Tag", QStringLiteral("6"));
    cmdBatal = button(QStringLiteral("cmdBatal"), QStringLiteral("Batal"), 1920);
    cmdHapus = button(QStringLiteral("cmdHapus"), QStringLiteral("Hapus"), 3000);
    const QStringList captions{QStringLiteral("OK"), QStringLiteral("Batal"), QStringLiteral("Hapus")};
    // The captions sit under the buttons because both use the same lefts: 840 + i * 1080 gives
    // 840, 1920 and 3000.
    for (int i = 0; i < 3; ++i) {
        lblLabels[size_t(i)] = label(captions[i], 840 + i * 1080, 5160, 855, 255);
        QFont verdana(QStringLiteral("Verdana"));
        verdana.setPointSizeF(8.25);
        verdana.setBold(true);
        lblLabels[size_t(i)]->setFont(verdana);
        lblLabels[size_t(i)]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    ListView1 = new QTreeView(this);
    ListView1Rows = newLegacyListModel(this);
    ListView1->setModel(ListView1Rows);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListView1->header()->setStretchLastSection(false);
    placeTwips(ListView1, 4680, 600, 4695, 4695);
    ListEdgeColumns::install(*ListView1);
    // Mouse presses on an item view arrive at its viewport, so the right-click handling has to
    // watch that. ListView1 must be set before any filter is installed, as eventFilter
    // dereferences it.
    ListView1->viewport()->installEventFilter(this);

    mnuPopUp = new QMenu(QStringLiteral("popMenu"), this);
    mnuCetakUlangStruk = mnuPopUp->addAction(QStringLiteral("Cetak Ulang Struk"));
    mnuPraTampil = mnuPopUp->addAction(QStringLiteral("Pratampil Cetak Ulang Struk"));
    mnuPraTampil->setVisible(false);

    Picture1 = new QLabel(this);
    placeTwips(Picture1, 1440, 7680, 1215, 495);
    Picture1->hide();

    // Created before lblcopy because later siblings are stacked above earlier ones; the other way
    // round the strip would cover the footer text.
    Shape4 = new QFrame(this);
    Shape4->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    placeTwips(Shape4, 0, 5760, 9645, 375);
    Label14 = new QLabel(this);
    Label14->hide();

    lblcopy = new QLabel(this);
    lblcopy->setEnabled(false);
    lblcopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcopy->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    placeTwips(lblcopy, 6600, 5760, 2775, 255);

    // The type box is watched together with its inner line edit, a separate widget that may be the
    // one receiving the key.
    for (QWidget* watched : {static_cast<QWidget*>(DTPicker1), static_cast<QWidget*>(cboTypeTransaksi),
                             static_cast<QWidget*>(cboTypeTransaksi->lineEdit()), static_cast<QWidget*>(txtNo_Tujuan),
                             static_cast<QWidget*>(txtReferenceNo)})
        watched->installEventFilter(this);
    const QList<QWidget*> order{DTPicker1, cboTypeTransaksi, cboProduk, imgcboTypeProduk, txtNo_Tujuan, txtReferenceNo, cmdCetak, cmdBatal, cmdHapus};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The activated signal is emitted for a choice by the operator, not when code sets the index,
    // so the fill and clear methods do not trigger these handlers.
    connect(cboTypeTransaksi, &QComboBox::activated, this, [this] { typeChosen(); });
    connect(cboProduk, &QComboBox::activated, this, [this] { productChosen(); });
    connect(imgcboTypeProduk, &QComboBox::activated, this, [this] { detailTypeChosen(); });
    connect(cmdCetak, &MyButton::Click, this, [this] { listTransactions(); });
    connect(cmdHapus, &MyButton::Click, this, [this] { clearFilters(); });
    connect(cmdBatal, &MyButton::Click, this, [this] { close(); });
    connect(mnuCetakUlangStruk, &QAction::triggered, this, [this] { mnuCetakUlangStruk_Click(); });
}

void frmStrukKavraClient::loadWindow()
{
    // runHandler keeps a failure from escaping the constructor, so the window is still created.
    // fillReprintTypeCombo throws when there are no types, and the lines after it then do not run.
    runHandler(QStringLiteral("Form_Load"), [this] {
        placeTwips(lblcopy, 6600, 5830, 2775, 255);
        lblcopy->setText(getFooterText());
        // This program's footer text is longer than the label's design width holds.
        widenLeftToHold(lblcopy, lblcopy->text(), 4);
        fillReprintTypeCombo();
        DTPicker1->setDate(Clock::currentDate());
        GatewayExchange::instance().paymentAdditionalData.clear();
    });
}

// Both the close box and cmdBatal end here. The signal goes out before the base class handles the
// event, so its receivers run while this window is still open.
void frmStrukKavraClient::closeEvent(QCloseEvent* event)
{
    SkipFailingSteps steps;
    steps([this] { emit unloaded(); });
    QDialog::closeEvent(event);
}

// Enter walks from the date to the type, the destination number, the reference number and the OK
// button, passing over product and detail type. Returning true consumes the key; otherwise it
// would go on to the control and could reach the dialog's own Enter handling.
bool frmStrukKavraClient::eventFilter(QObject* watched, QEvent* event)
{
    if (isEnter(event)) {
        if (watched == DTPicker1) {
            cboTypeTransaksi->setFocus();
            return true;
        }
        if (watched == cboTypeTransaksi || watched == cboTypeTransaksi->lineEdit()) {
            txtNo_Tujuan->setFocus();
            return true;
        }
        if (watched == txtNo_Tujuan) {
            txtReferenceNo->setFocus();
            return true;
        }
        if (watched == txtReferenceNo) {
            cmdCetak->setFocus();
            return true;
        }
    }
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right click below the last row finds no valid index and leaves the selection as it
        // was, yet the menu still opens, so its handler must cope with having no selected row.
        if (mouse->button() == Qt::RightButton) {
            // The row under the pointer is selected first, as the list does for a right click.
            const QModelIndex line = ListView1->indexAt(mouse->position().toPoint());
            if (line.isValid())
                ListView1->setCurrentIndex(line);
            mnuPopUp->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The given source is used only when the record made from the exception has none, so a more
// precise one is kept. Only std::exception and its subclasses are caught, so a body should throw
// nothing else. The pointer is reset here because a throw can skip a reset inside the body.
void frmStrukKavraClient::runHandler(const QString& source, const std::function<void()>& body, ErrorNotice notice)
{
    try {
        body();
    } catch (const std::exception& error) {
        ErrorRecord failure = ErrorRecord::from(error);
        if (failure.source.isEmpty())
            failure.source = source;
        reportError(failure, notice);
        BusyPointer::setNormal();
    }
}

// ---- the filters and the list ----------------------------------------------------------------

void frmStrukKavraClient::fillReprintTypeCombo()
{
    const QStringList types = transactionTypeNames();
    if (types.isEmpty())
        throw KavraError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                         QStringLiteral("fillReprintTypeCombo"));
    cboTypeTransaksi->addItems(types);
    // Qt makes the first item current when items are added to an empty box. Without this reset the
    // first type would look as if the operator had chosen it.
    cboTypeTransaksi->setCurrentIndex(-1);
    cboTypeTransaksi->setEditText(QString());
}

// The box is emptied before the names are looked up, so a failing lookup leaves it blank rather
// than showing the previous type's products. The detail box loses only its text here; its items
// are replaced once a product is chosen.
void frmStrukKavraClient::fillReprintProductCombo()
{
    cboProduk->clear();
    cboProduk->setEditText(QString());
    imgcboTypeProduk->setEditText(QString());
    cboProduk->addItems(productNamesOfType(cboTypeTransaksi->currentText()));
    cboProduk->setCurrentIndex(-1);
    cboProduk->setEditText(QString());
}

void frmStrukKavraClient::fillReprintDetailTypeCombo()
{
    imgcboTypeProduk->clear();
    imgcboTypeProduk->addItems(detailTypesOfProduct(cboProduk->currentText()));
    imgcboTypeProduk->setCurrentIndex(-1);
    imgcboTypeProduk->setEditText(QString());
}

// The fill is a step of its own so that its failure does not stop the label update. For other
// types, such as Semua Trx, the label keeps its last text.
void frmStrukKavraClient::typeChosen()
{
    SkipFailingSteps steps;
    steps([this] { fillReprintProductCombo(); });
    const QString type = cboTypeTransaksi->currentText();
    if (type == QLatin1String("Payment"))
        Label5->setText(QStringLiteral("ID Pelanggan"));
    else if (type == QLatin1String("Topup"))
        Label5->setText(QStringLiteral("No Telepon"));
}

// An empty product leaves the detail types and the label alone. runHandler absorbs a failed fill,
// so the label is still set after it.
void frmStrukKavraClient::productChosen()
{
    const QString product = cboProduk->currentText();
    if (product.isEmpty())
        return;
    runHandler(QStringLiteral("cboProduk_Click"), [this] { fillReprintDetailTypeCombo(); });
    if (product == QLatin1String("TELKOM"))
        Label5->setText(QStringLiteral("No.Telepon"));
    else if (product == QLatin1String("SPLN") || product == QLatin1String("PLN"))
        Label5->setText(QStringLiteral("ID Pelanggan"));
}

// The latest choice decides the label: Payment sets ID Pelanggan, PLN sets it again, and PREPAID
// then turns it into No Meter.
void frmStrukKavraClient::detailTypeChosen()
{
    const QString detail = imgcboTypeProduk->currentText();
    if (detail == QLatin1String("POSTPAID"))
        Label5->setText(QStringLiteral("ID Pelanggan"));
    else if (detail == QLatin1String("PREPAID"))
        Label5->setText(QStringLiteral("No Meter"));
}

void frmStrukKavraClient::listTransactions()
{
    runHandler(QStringLiteral("cmdCetak_Click"), [this] {
        // The old rows go first, so a refused filter or a failed query leaves an empty list rather
        // than rows that do not match the filters.
        ListView1Rows->clear();
        const LegacyListFilter filter{cboTypeTransaksi->currentText(), cboProduk->currentText(),
                                      imgcboTypeProduk->currentText(), DTPicker1->date()};
        const QString type = filter.type;
        // Typed text is possible, so the type is compared exactly, case included: topup is refused
        // where Topup passes. The second test refuses a combination without a statement, such as a
        // detail type with no product, which meets the precondition of listReprintTransactions.
        if ((type != QLatin1String("Semua Trx") && type != QLatin1String("Topup") && type != QLatin1String("Payment"))
            || !legacyListStatementFor(filter)) {
            showMessage(WrongChoiceMessage);
            return;
        }
        ListView1Rows->setRows(listReprintTransactions(filter));
    });
}

// Keeps the chosen day and the listed rows. The product and detail boxes are emptied explicitly
// because clearing the type from code does not run typeChosen.
void frmStrukKavraClient::clearFilters()
{
    runHandler(QStringLiteral("cmdHapus_Click"), [this] {
        cboTypeTransaksi->setCurrentIndex(-1);
        cboTypeTransaksi->setEditText(QString());
        txtNo_Tujuan->clear();
        txtReferenceNo->clear();
        cboProduk->clear();
        imgcboTypeProduk->clear();
        cboTypeTransaksi->setFocus();
    });
}

void frmStrukKavraClient::addEmptyRow()
{
    ListView1Rows->appendRow(TransactionRow());
}

std::optional<LegacyRowKeys> frmStrukKavraClient::selectedRow() const
{
    return selectedLegacyRow(*ListView1, *ListView1Rows);
}

// No value stands for no selected line, while a selected row with an empty product gives an empty
// string. The preview window branches on that difference, so the two must stay distinct.
std::optional<QString> frmStrukKavraClient::selectedProductId() const
{
    const std::optional<LegacyRowKeys> row = selectedRow();
    return row ? std::optional<QString>(row->productId) : std::nullopt;
}

/*
 * Builds the bill panel's widgets, wires their signals and keys to the handlers, and holds the
 * shared helpers for focus and box colour. The constructor makes the panel frame, then the
 * postpaid and the prepaid validation frame, then connects, then creates the batch runs; the
 * member pointers are null until their frame is built, so this order matters. Controls are
 * children of the frame they sit in, and Qt deletes them with it.
 */
#include "mainpayment/BillPanelControls.h"

#include "controls/ControlUnits.h"
#include "controls/KeyAsciiFilter.h"
#include "controls/ListEdgeColumns.h"
#include "controls/MyButton.h"
#include "controls/OleColor.h"
#include "controls/PictureBox.h"
#include "controls/xFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

QFont fontOf(const QString& family, double points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont captionFont()
{
    return fontOf(QStringLiteral("Arial"), 12, true);
}

QFont inputFont()
{
    return fontOf(QStringLiteral("MS Sans Serif"), 9.75);
}

// The cash fields' seven-segment face; where it is not installed, a monospaced face of the system.
QFont cashFont()
{
    QFont font = fontOf(QStringLiteral("NI7SEG"), 18);
    // Qt tries the families in this order; the style hint below guides the choice when none of the
    // three is installed. Size 18 and the normal weight come from fontOf.
    font.setFamilies({QStringLiteral("NI7SEG"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A control at its design place, in twips.
template <typename Widget>
Widget* placed(Widget* widget, int left, int top, int width, int height)
{
    // At 96 pixels per inch 15 twips make a pixel, so a frame 6975 wide comes to 465 pixels. The
    // place is relative to the parent, so the widget must already have been created inside it.
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return widget;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = placed(new QLabel(text, parent), left, top, width, height);
    label->setFont(captionFont());
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QLineEdit* textBox(QWidget* parent, int maxLength, int left, int top, int width, int height)
{
    auto* box = placed(new QLineEdit(parent), left, top, width, height);
    box->setFont(inputFont());
    // 0 stands for no limit of the panel's own: Qt's default length then stays, while
    // setMaxLength(0) would leave a box that takes no character.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// A box the operator types digits into: what a paste brings in is held to the same characters.
QLineEdit* numberBox(QWidget* parent, int maxLength, int left, int top, int width, int height,
                     const QString& characters = QStringLiteral("[0-9]*"))
{
    QLineEdit* box = textBox(parent, maxLength, left, top, width, height);
    // A QLineEdit does not own its validator, so the box is made its parent and they go together.
    // The pattern has to match the whole text; the "*" keeps an empty box acceptable. The content
    // stays text, so leading zeros of a customer number survive.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(characters), box));
    return box;
}

QComboBox* listBox(QWidget* parent, int left, int top, int width, int height)
{
    auto* box = placed(new QComboBox(parent), left, top, width, height);
    box->setFont(inputFont());
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QRadioButton* option(QWidget* parent, const QString& text, int left, int top)
{
    auto* button = placed(new QRadioButton(text, parent), left, top, 1815, 270);
    button->setFont(fontOf(QStringLiteral("Arial"), 11.25, true));
    button->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    button->hide();
    return button;
}

MyButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip, int left, int top,
                 int width)
{
    auto* button = placed(new MyButton(parent, name), left, top, width, 495);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

xFrame* frame(QWidget* parent, const QString& name, const QString& text, int top, int height)
{
    // The postpaid and the prepaid frame take the same place (top 3240, height 4935), so showing
    // both lays one over the other. The explicit hide() is needed: a child that was not hidden
    // itself would appear as soon as the transaction frame is shown.
    auto* frame = placed(new xFrame(parent, name), 0, top, 6975, height);
    frame->setCaption(text);
    frame->setBackColor(oleRgb(50, 140, 150));
    frame->hide();
    return frame;
}

} // namespace

// The object is a child of the transaction frame and is deleted with it. The panel is held by
// reference, so it has to outlive this object.
BillPanelControls::BillPanelControls(QWidget* transactionFrame, BillPanel& panel, BillPanelWindowLinks links)
    : QObject(transactionFrame)
    , m_panel(panel)
    , m_links(std::move(links))
{
    buildPanelFrame(transactionFrame);
    buildPostpaidFrame(transactionFrame);
    buildPrepaidFrame(transactionFrame);
    connectHandlers();
    // Created last, because the runs get this object as their view, and the view methods use
    // ListView2, txtHitungTagihan and the buttons without a null check.
    runs = std::make_unique<BillPanelRuns>(panel, *this);
}

void BillPanelControls::buildPanelFrame(QWidget* transactionFrame)
{
    xFramePembayaran = frame(transactionFrame, QStringLiteral("xFramePembayaran"), QStringLiteral("PEMBAYARAN"), 360, 2895);
    QWidget* f = xFramePembayaran;
    Label24 = caption(f, QStringLiteral("Pilih Produk untuk melakukan Pembayaran"), 360, 480, 5415, 375);
    Label22 = caption(f, QStringLiteral("Produk"), 360, 960, 975, 255);
    imgCboProduct1 = listBox(f, 2400, 960, 2655, 375);
    Label23 = caption(f, QStringLiteral("Type"), 360, 1320, 1575, 375);
    imgCboType1 = listBox(f, 2400, 1320, 2655, 375);
    OptNoMeter = option(f, QStringLiteral("No Meter"), 360, 1680);
    OptIDPel = option(f, QStringLiteral("ID Pelanggan"), 360, 2040);
    // Five inputs share the row at top 1680 and overlap: this box spans 2400 to 4095, while
    // txtAmount starts at 2640 and cboAmount at 3240. The row is readable just while the unused
    // ones are hidden.
    txtCustomerID = numberBox(f, 20, 2400, 1680, 1695, 360);
    txtCustomerID2 = numberBox(f, 20, 2400, 2040, 1695, 360);
    txtCustomerID2->hide();
    txtAmount = textBox(f, 0, 2640, 1680, 1695, 360);
    cboAmount = listBox(f, 3240, 1680, 1815, 360);
    txtKodeArea = numberBox(f, 4, 3480, 1680, 735, 375);
    txtKodeArea->hide();
    txtNoTelp = numberBox(f, 18, 3240, 1680, 1815, 375);
    txtNoTelp->hide();
    cmdKeluar1 = button(f, QStringLiteral("cmdKeluar1"), QStringLiteral(" X"), QString(), 6120, 480, 495);
    cmdKeluar1->hide();
    txtSMSPembayaran = textBox(f, 0, 2400, 2400, 1695, 360);
    txtSMSPembayaran->setToolTip(QStringLiteral("Masukkan No HP yang akan menerima SMS Pembayaran"));
    txtSMSPembayaran->hide();
    cmdKeluar = button(f, QStringLiteral("cmdKeluar"), QString(), QString(), 6120, 480, 495);
    cmdKeluar->hide();
}

void BillPanelControls::buildPostpaidFrame(QWidget* transactionFrame)
{
    xFrameValidasiPembayaranListrikPostpaid =
        frame(transactionFrame, QStringLiteral("xFrameValidasiPembayaranListrikPostpaid"),
              QStringLiteral("VALIDASI PEMBAYARAN TAGIHAN LISTRIK POSTPAID"), 3240, 4935);
    QWidget* f = xFrameValidasiPembayaranListrikPostpaid;
    ListView2 = placed(new QTreeWidget(f), 120, 480, 6735, 1935);
    ListView2->setFont(inputFont());
    ListView2->setRootIsDecorated(false);
    // One line of one font per customer: a changed line need not measure the others again.
    ListView2->setUniformRowHeights(true);
    // The order is that of listRow, not of the table. Code reads the customer number back from
    // column 1, and the amount format covers columns 3 to 6, so moving a header means changing
    // listRow, kListAmounts, customerLine and mnuDeleteClick with it.
    ListView2->setHeaderLabels({QStringLiteral("No"), QStringLiteral("ID Pelanggan"), QStringLiteral("Nama"),
                                QStringLiteral("Total Tagihan"), QStringLiteral("Tagihan"), QStringLiteral("Denda"),
                                QStringLiteral("Admin Bank"), QStringLiteral("BLTH"), QStringLiteral("Stand Meter"),
                                QStringLiteral("Status"), QStringLiteral("ID PIC")});
    ListView2->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < ListView2->columnCount(); ++column)
        ListView2->header()->resizeSection(column, ListView2->header()->sectionSizeHint(column));
    ListEdgeColumns::install(*ListView2);
    lblIDPel1 = placed(new QLabel(QStringLiteral("ID Pelanggan"), f), 120, 2520, 1935, 240);
    lblIDPel1->setFont(fontOf(QStringLiteral("Arial"), 9, true));
    lblIDPel1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    txtCustomerID1 = numberBox(f, 25, 120, 2760, 1935, 285);
    txtCustomerID1->setToolTip(QStringLiteral("Silahkan masukkan ID Pelanggan yang akan disimpan"));
    // Without tracking, Qt sends move events just while a mouse button is held, and eventFilter
    // would not renew the tool tip as the pointer passes over.
    txtCustomerID1->setMouseTracking(true);
    cmdSimpanDataPelanggan = button(f, QStringLiteral("cmdSimpanDataPelanggan"), QStringLiteral("Simpan"),
                                    QStringLiteral("Simpan Data Trx Sementara"), 2160, 2520, 975);
    cmdOK = button(f, QStringLiteral("cmdOK"), QStringLiteral("Cek Tagihan"), QStringLiteral("Cek Info Nilai Tagihan"),
                   3240, 2520, 1455);
    cmdMultiPayment = button(f, QStringLiteral("cmdMultiPayment"), QStringLiteral("Bayar"),
                             QStringLiteral("Pembayaran Tagihan"), 4800, 2520, 975);
    cmdHapusPembayaran = button(f, QStringLiteral("cmdHapusPembayaran"), QStringLiteral("Hapus ID"),
                                QStringLiteral("Hapus semua ID Pelanggan"), 5880, 2520, 975);
    buildCashFields(f);
    mnuPopKolektif = new QMenu(QStringLiteral("popKolektif"), ListView2);
    mnuPopKolektif->setObjectName(QStringLiteral("mnuPopKolektif"));
    mnuDelete = mnuPopKolektif->addAction(QStringLiteral("Delete"));
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));
}

// The change calculator under the list: three right-aligned fields, yellow on black, each after
// its caption, ":" and "Rp.".
void BillPanelControls::buildCashFields(QWidget* f)
{
    struct CashRow
    {
        QLineEdit** field;
        const char* caption;
        const char* tip;
        int top;
        int height;
    };
    const CashRow rows[] = {
        {&txtHitungBayar, "Uang di Terima",
         "masukkan jumlah uang yang dibayarkan, tekan enter untuk format dalam ribuan rupiah", 3240, 465},
        {&txtHitungTagihan, "Tagihan", "jumlah tagihan", 3720, 510},
        {&txtHitungKembalian, "Uang Kembali", "jumlah uang kembalian", 4200, 510},
    };
    const QFont labelFont = fontOf(QStringLiteral("Arial"), 9.75, true);
    for (const CashRow& row : rows) {
        // The comma is let in besides the digits because the field also holds its own formatted
        // text, such as 1,500,000.
        QLineEdit* field = numberBox(f, 0, 2880, row.top, 3975, row.height, QStringLiteral("[0-9,]*"));
        field->setFont(cashFont());
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette colours = field->palette();
        // Qt paints a disabled field, or one in an inactive window, from other colour groups. A
        // run disables txtHitungBayar, which would lose its yellow on black if Active alone were
        // set.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(group, QPalette::Text, QColor(255, 255, 0));
            colours.setColor(group, QPalette::Base, Qt::black);
        }
        field->setPalette(colours);
        field->setToolTip(QString::fromUtf8(row.tip));
        // The operator types into txtHitungBayar alone; read-only still lets the program set the
        // bill and the change with setText.
        field->setReadOnly(row.field != &txtHitungBayar);
        *row.field = field;
        // Centres the 255 high labels on the field: the first row gives 3240 + (465 - 255) / 2 =
        // 3345, the second 3720 + 127 = 3847 by integer division.
        const int labelTop = row.top + (row.height - 255) / 2;
        for (const auto& [text, left, width] : {std::tuple{QString::fromUtf8(row.caption), 120, 1695},
                                                std::tuple{QStringLiteral(":"), 1860, 135},
                                                std::tuple{QStringLiteral("Rp."), 2040, 735}}) {
            auto* label = placed(new QLabel(text, f), left, labelTop, width, 255);
            label->setFont(labelFont);
            label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        }
    }
}

void BillPanelControls::buildPrepaidFrame(QWidget* transactionFrame)
{
    xFrameValidasiPembayaranListrikPrepaid =
        frame(transactionFrame, QStringLiteral("xFrameValidasiPembayaranListrikPrepaid"),
              QStringLiteral("VALIDASI PEMBAYARAN TAGIHAN LISTRIK PRABAYAR"), 3240, 4935);
    Picture3 = placed(new PictureBox(xFrameValidasiPembayaranListrikPrepaid, QStringLiteral("Picture3")), 120, 360, 6735,
                      4215);
}

void BillPanelControls::connectHandlers()
{
    // activated comes from a choice of the operator, not from the program setting an index, so
    // filling the lists does not run the click handlers. editTextChanged on the type list also
    // fires when the program changes the text, so imgCboType1Change has to expect that.
    connect(imgCboProduct1, &QComboBox::activated, this, &BillPanelControls::imgCboProduct1Click);
    connect(imgCboType1, &QComboBox::activated, this, &BillPanelControls::imgCboType1Click);
    connect(imgCboType1, &QComboBox::editTextChanged, this, &BillPanelControls::imgCboType1Change);
    connect(OptNoMeter, &QRadioButton::clicked, this, &BillPanelControls::OptNoMeterClick);
    connect(OptIDPel, &QRadioButton::clicked, this, &BillPanelControls::OptIDPelClick);
    connect(cmdKeluar1, &MyButton::Click, this, &BillPanelControls::cmdKeluar1Click);
    connect(cmdSimpanDataPelanggan, &MyButton::Click, this, &BillPanelControls::saveCustomerIdToList);
    connect(cmdHapusPembayaran, &MyButton::Click, this, &BillPanelControls::cmdHapusPembayaranClick);
    connect(cmdOK, &MyButton::Click, this, &BillPanelControls::cmdOKClick);
    connect(cmdMultiPayment, &MyButton::Click, this, &BillPanelControls::cmdMultiPaymentClick);
    connect(mnuDelete, &QAction::triggered, this, &BillPanelControls::mnuDeleteClick);
    connect(txtHitungBayar, &QLineEdit::textChanged, this, &BillPanelControls::txtHitungBayarChange);
    // A new bill amount recalculates the change just when money was entered; before that the
    // change field stays as it is rather than showing the whole bill as a shortfall.
    connect(txtHitungTagihan, &QLineEdit::textChanged, this, [this] {
        if (!txtHitungBayar->text().isEmpty())
            showChange();
    });
    KeyAsciiFilter::install(imgCboProduct1, [this](int& key) { imgCboProduct1KeyPress(key); });
    KeyAsciiFilter::install(imgCboType1, [this](int& key) { imgCboType1KeyPress(key); });
    KeyAsciiFilter::install(txtCustomerID1, [this](int& key) { txtCustomerID1KeyPress(key); });
    KeyAsciiFilter::install(txtHitungBayar, [this](int& key) { txtHitungBayarKeyPress(key); });
    for (QLineEdit* box : {txtCustomerID, txtCustomerID2})
        KeyAsciiFilter::install(box, [this, box](int& key) { numberBoxKeyPress(box, key); });
    // Qt delivers the mouse events of an item view to its viewport; a filter on ListView2 itself
    // would not see the presses.
    ListView2->viewport()->installEventFilter(this);
    txtCustomerID1->installEventFilter(this);
}

bool BillPanelControls::eventFilter(QObject* watched, QEvent* event)
{
    // popup() returns at once and the event is passed on, so the list still handles the right
    // press and makes the line under the pointer current. mnuDeleteClick relies on that current
    // line; returning true here would have Delete act on the line chosen before.
    if (watched == ListView2->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            mnuPopKolektif->popup(mouse->globalPosition().toPoint());
    } else if (watched == txtCustomerID1 && event->type() == QEvent::MouseMove) {
        txtCustomerID1->setToolTip(QStringLiteral("ID Pelanggan : ") + txtCustomerID1->text());
    }
    return QObject::eventFilter(watched, event);
}

QColor BillPanelControls::activeBoxColour()
{
    return translateColor(0x80000005); // the system's window background
}

QColor BillPanelControls::inactiveBoxColour()
{
    // OLE colours hold blue in the high byte: 0xFFC0C0 is red 192, green 192, blue 255, a light
    // blue. The neighbouring values with 0x80 in the top byte name a system colour instead.
    return translateColor(0xFFC0C0);
}

QColor BillPanelControls::hiddenBoxColour()
{
    return translateColor(0x8000000B); // the system's inactive border
}

// The colour goes into the three colour groups, since a disabled box is painted from the Disabled
// group and would otherwise ignore it. The rest of the box's palette is kept.
void BillPanelControls::setNumberBox(QLineEdit* box, bool enabled, const QColor& colour)
{
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}

// A focus move to a control that cannot take it (hidden, disabled) is passed over.
void BillPanelControls::focusOn(QWidget* widget)
{
    if (widget)
        widget->setFocus();
}

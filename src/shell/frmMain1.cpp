#include "frmMain1.h"

#include "MainWindowControls.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QComboBox* filterCombo(const QString& toolTip, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setToolTip(toolTip);
    return combo;
}

QDateTimeEdit* datePicker(QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

frmMain1::frmMain1(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kavra Client"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildTransactionFrame());

    ListView1 = new QTreeWidget(central);
    ListView1->setColumnCount(int(transactionListHeaders().size()));
    ListView1->setHeaderLabels(transactionListHeaders());
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ListView1, 1);
    layout->addWidget(buildTotalsPanel());
    setCentralWidget(central);
    registerControls();
}

frmMain1::~frmMain1()
{
    MainWindowControls& controls = MainWindowControls::instance();
    if (controls.ListView1 == ListView1)
        MainWindowControls::reset();
}

QWidget* frmMain1::buildTransactionFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("DATA TRANSAKSI"));
    xFrame1 = frame;
    auto* grid = new QGridLayout(frame);
    DTPicker1 = datePicker(frame);
    DTPicker2 = datePicker(frame);
    txtCariIDPel = new QLineEdit(frame);
    cboTypeTrx = filterCombo(QStringLiteral("Tipe Transaksi"), frame);
    cboTypeTrx->setEditText(QStringLiteral("Semua Trx"));
    cboProduk = filterCombo(QStringLiteral("Produk"), frame);
    imgcboTypeProduk = filterCombo(QStringLiteral("Type Produk"), frame);

    grid->addWidget(new QLabel(QStringLiteral("Dari"), frame), 0, 0);
    grid->addWidget(DTPicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sampai "), frame), 0, 2);
    grid->addWidget(DTPicker2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cari IDPel"), frame), 0, 4);
    grid->addWidget(txtCariIDPel, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Transaksi"), frame), 1, 0);
    grid->addWidget(cboTypeTrx, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Produk"), frame), 1, 2);
    grid->addWidget(cboProduk, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Type"), frame), 1, 4);
    grid->addWidget(imgcboTypeProduk, 1, 5);
    return frame;
}

QWidget* frmMain1::buildTotalsPanel()
{
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    lblTotalLbr = new QLabel(QStringLiteral("0"), panel);
    lblTotalTrx = new QLabel(QStringLiteral("0"), panel);
    lblTotalSetoran = new QLabel(QStringLiteral("0"), panel);
    row->addWidget(new QLabel(QStringLiteral("Total Lembar"), panel));
    row->addWidget(lblTotalLbr);
    row->addWidget(new QLabel(QStringLiteral("Total Transaksi"), panel));
    row->addWidget(lblTotalTrx);
    row->addWidget(new QLabel(QStringLiteral("Total Setoran"), panel));
    row->addWidget(new QLabel(QStringLiteral("Rp."), panel));
    row->addWidget(lblTotalSetoran);
    row->addStretch(1);
    return panel;
}

void frmMain1::registerControls()
{
    MainWindowControls& controls = MainWindowControls::instance();
    controls.ListView1 = ListView1;
    controls.cboTypeTrx = cboTypeTrx;
    controls.cboProduk = cboProduk;
    controls.imgcboTypeProduk = imgcboTypeProduk;
    controls.DTPicker1 = DTPicker1;
    controls.DTPicker2 = DTPicker2;
    controls.txtCariIDPel = txtCariIDPel;
    controls.lblTotalTrx = lblTotalTrx;
    controls.lblTotalSetoran = lblTotalSetoran;
    controls.lblTotalLbr = lblTotalLbr;
    controls.cardNo = &cardNo;
    controls.tokenItemID = &tokenItemID;
}

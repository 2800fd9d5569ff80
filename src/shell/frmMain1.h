#pragma once

#include <QMainWindow>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

// The main window. Its controls are public members with the system's names; the database
// routines of core fill the list, filter and total controls through MainWindowControls.
class frmMain1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain1(QWidget* parent = nullptr);
    ~frmMain1() override;

    // Transaction list frame "DATA TRANSAKSI".
    QWidget* xFrame1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QDateTimeEdit* DTPicker1 = nullptr;
    QDateTimeEdit* DTPicker2 = nullptr;
    QLineEdit* txtCariIDPel = nullptr;
    QComboBox* cboTypeTrx = nullptr;
    QComboBox* cboProduk = nullptr;
    QComboBox* imgcboTypeProduk = nullptr;
    QLabel* lblTotalLbr = nullptr;
    QLabel* lblTotalTrx = nullptr;
    QLabel* lblTotalSetoran = nullptr;

    // Codes the top-up lookups set before a sale.
    QString cardNo;
    QString tokenItemID;

private:
    QWidget* buildTransactionFrame();
    QWidget* buildTotalsPanel();
    void registerControls();
};

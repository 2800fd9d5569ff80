#pragma once

#include "platform/ReportDefinition.h"
#include "core/ResultSet.h"
#include "dormant/SettlementData.h"
#include "dormant/SettlementHost.h"
#include "core/TransactionList.h"

#include <QWidget>

struct FilterBoxes;
class MyButton;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QTreeWidget;
class ResultRowsModel;

// "Kavra Client-Laporan Transaksi": the transaction report window. The operator picks a day (and a
// second day that closes the print's range) and the type, product and detail type, then prints the
// listed transactions as a report ("Cetak"), exports the day's rows ("Export") or lets the main
// window search and total them ("Cari"). Nothing in the program opens it.
class frmSettlement : public QWidget
{
    Q_OBJECT
public:
    // The host is what the opening window gives; there is no window without one.
    explicit frmSettlement(SettlementHost host, QWidget* parent = nullptr);
    ~frmSettlement() override;

    // The one window; created on first use (with the host given then), released when it closes.
    static frmSettlement* instance(SettlementHost host);
    static bool isLoaded();

    QFrame* Shape11;
    QFrame* Shape13;
    QTreeWidget* ListView1;
    QDateTimeEdit* DTPicker1;
    QDateTimeEdit* DTPicker2;
    QComboBox* cboTypeTrx;
    QComboBox* cboProduk;
    QComboBox* imgcboTypeProduk;
    MyButton* cmdCari;
    MyButton* cmdCetak;
    MyButton* cmdClear;
    QLabel* Label2;
    QLineEdit* txtTotalTransaksi;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label3;
    QLineEdit* txtTotalAmount;
    MyButton* cmdExport;
    MyButton* cmdHapus;
    QTableView* DataGrid1;
    QLabel* lblcopy;
    // Hidden controls without handlers.
    MyButton* cmdStatistic;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;

    // Lists the day's (or the range's) rows in ListView1 after asking which statuses; false when
    // the operator cancels or the filters select no statement.
    bool listSettlementTransactions();
    void resetTotalBoxes();
    // The print without the question, from the main window's search; nothing calls it.
    void printReportDirect();
    // A tblTopupTrx row for the day; nothing calls it.
    void insertTopupDayRow();
    void closeReportWindow();
    void closeReportWindow2();

    void cmdCari_Click();
    void cmdCetak_Click();
    void cmdClear_Click();
    void cmdExport_Click();
    void DTPicker1_Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SettlementHost m_host;
    void createControls();
    void createFilterControls();
    void createTotalControls();
    void createHiddenControls();
    void Form_Load();
    void Form_Unload();
    void typeTrxChosen();
    void productChosen();
    FilterBoxes filterBoxes() const;
    SettlementFilter currentFilter() const;
    TransactionFilter filterTexts() const;
    void showReport(const ReportRows& rows, const QString& typeLine);

    ResultRowsModel* m_dayRows;
    // The rows the last listing showed; the print's report is made of them.
    ResultSet m_listedRows;
};

// Writes the export beside the target and renames it over the target, so a failure leaves an old
// file whole. A file that cannot be written is a KavraError with the system's description; so is
// one of the program's own (`programFiles`, the files the opener names, as for isProgramOwnFile).
void writeSettlementExport(const QString& path, const QByteArray& bytes, const ProgramFiles& programFiles);

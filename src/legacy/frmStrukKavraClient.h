#pragma once

#include "core/ErrorLog.h"
#include "legacy/LegacyReceiptRecord.h"
#include "legacy/LegacyTransactionList.h"
#include "layouts/LegacyMessagePage.h"
#include "prepaid/TopupReceiptPage.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class MyButton;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;
class TransactionTableModel;
struct LegacyLayout;
struct LegacyPrintChoice;
struct LogoPlacement;
struct StrukOptions;

// The older reprint window of the transaction log: the operator picks a day, a transaction type
// and optionally a product and a detail type, lists that day's successful transactions and
// reprints one row's receipt through the list's pop-up menu. Nothing in the program opens it; an
// opener would disable the main window first, since its unload enables the main window again.
// The window owns the receipt data record (`record`) that its reprints and layouts share.
class frmStrukKavraClient : public QDialog
{
    Q_OBJECT
public:
    explicit frmStrukKavraClient(QWidget* parent = nullptr);
    ~frmStrukKavraClient() override;

    QLabel* Label3;
    QLabel* Label1;
    QDateEdit* DTPicker1;
    QLabel* Label6;
    QComboBox* cboTypeTransaksi;
    QLabel* Label15;
    QComboBox* cboProduk;
    QLabel* Label16;
    QComboBox* imgcboTypeProduk;
    QLabel* Label5;
    QLineEdit* txtNo_Tujuan;
    QLabel* Label2;
    QLineEdit* txtReferenceNo;
    MyButton* cmdCetak;
    MyButton* cmdBatal;
    MyButton* cmdHapus;
    std::array<QLabel*, 3> lblLabels{};
    QTreeView* ListView1;
    // The rows ListView1 shows.
    TransactionTableModel* ListView1Rows;
    QMenu* mnuPopUp;
    QAction* mnuCetakUlangStruk;
    QAction* mnuPraTampil;
    QLabel* Picture1;
    QLabel* lblcopy;
    QFrame* Shape4;
    QLabel* Label14;

    LegacyReceiptRecord record;

    // ---- the list (filters, OK, Hapus) ----
    void fillReprintTypeCombo();
    void fillReprintProductCombo();
    void fillReprintDetailTypeCombo();
    void listTransactions();  // "OK"
    void clearFilters();      // "Hapus"
    void addEmptyRow();

    // ---- reprints of the selected row ----
    void mnuCetakUlangStruk_Click();
    void reprintStrukLama();
    void reprintStrukByInput();
    void reprintStrukChooseFormat();

    // ---- the window's own receipts ----
    void printStrukUmum();
    enum class MessageLayout { Mendatar, Menurun, AdminMendatar, AdminMenurun };
    void printPesan(MessageLayout layout);
    void printPesanMendatar() { printPesan(MessageLayout::Mendatar); }
    void printPesanMenurun() { printPesan(MessageLayout::Menurun); }
    void printPesanAdminMendatar() { printPesan(MessageLayout::AdminMendatar); }
    void printPesanAdminMenurun() { printPesan(MessageLayout::AdminMenurun); }
    // The page forms these receipts print in: the general receipt's by the row's type ("Topup",
    // "Payment", else neither destination), and each message layout's.
    static TopupPageForm generalReceiptForm(const QString& strukType);
    static const MessagePageForm& messagePageForm(MessageLayout layout);

    // ---- stored-text reprints ----
    // Each prints the stored text of one transaction's detail row: the three typed reprints that of
    // the transaction the operator confirmed, the others that of the row selected in the list.
    enum class StoredTextReprint {
        SPLN, TrxProduk, KartuKredit, SPLNPilih, TELKOM, SPLNBaris, TELKOMBaris, KartuKreditBaris
    };
    void reprintStoredText(StoredTextReprint reprint, const std::optional<LegacyRowKeys>& transaction = std::nullopt);
    void cetakUlangSPLN(const LegacyRowKeys& typed) { reprintStoredText(StoredTextReprint::SPLN, typed); }
    void cetakUlangTrxProduk(const LegacyRowKeys& typed) { reprintStoredText(StoredTextReprint::TrxProduk, typed); }
    void cetakUlangKartuKredit(const LegacyRowKeys& typed) { reprintStoredText(StoredTextReprint::KartuKredit, typed); }
    void cetakUlangSPLNPilih() { reprintStoredText(StoredTextReprint::SPLNPilih); }
    void reprintTELKOM() { reprintStoredText(StoredTextReprint::TELKOM); }
    void cetakUlangSPLNBaris() { reprintStoredText(StoredTextReprint::SPLNBaris); }
    void cetakUlangTELKOMBaris() { reprintStoredText(StoredTextReprint::TELKOMBaris); }
    void cetakUlangKartuKreditBaris() { reprintStoredText(StoredTextReprint::KartuKreditBaris); }

    // The selected row's Product ID, as the preview window reads it; nothing without a selected row.
    std::optional<QString> selectedProductId() const;

signals:
    // The window unloads: whoever opened it (the main window disabled itself for it) enables itself.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Prints one layout the dispatcher chose, after its logo, on the window's record.
    virtual void printLayout(const LegacyLayout& layout);

private:
    void buildControls();
    void loadWindow();
    void typeChosen();
    void productChosen();
    void detailTypeChosen();

    // The dispatch of the pop-up and its families (the row's keys taken from the list).
    void dispatchRow(const LegacyRowKeys& row);
    void reprintTopupRow(const LegacyRowKeys& row);
    void reprintStrukPLN(const LegacyRowKeys& row);
    void reprintPembayaran(const LegacyRowKeys& row);
    void reprintCicilanKTA(const LegacyRowKeys& row, const QString& captionPrefix, const QString& detail);
    bool readTrxPrabayar(const LegacyRowKeys& row);
    void reprintPrabayar(); // the purchase that readTrxPrabayar found
    void clearDataPrabayar();
    // The log row of that identity (rowid), current in the shared result set, its keys in the
    // record; false (after "Data tidak ditemukan") when there is none.
    bool findLogRow(qint64 rowId);
    // The logo, then the layouts, each document checked; nothing at all when a layout is missing.
    void printLayouts(const std::optional<LogoPlacement>& logo, const QList<LegacyLayout>& layouts,
                      const QString& source);
    // The same for postpaid electricity layouts, after the payment's detail row is found by the
    // record's keys; without it the operator is told and nothing is drawn.
    void printPostpaidLayouts(const LegacyPrintChoice& choice, const QString& source);
    // The logo, then what prints; a missing logo or a failing printer is logged and told as not printed.
    void printChecked(const std::optional<LogoPlacement>& logo, const std::function<void()>& print,
                      const QString& source);

    // Stored-text reprints: the row found and the text cut, or false after telling why not.
    bool loadStoredText(StoredTextReprint reprint, const LegacyRowKeys& transaction);
    void showPreview();
    DialogAnswer askFormat(const QStringList& lines, DialogButtons buttons);

    // Runs a handler's body: a failure is logged and told (by `notice`), the window stays.
    void runHandler(const QString& source, const std::function<void()>& body,
                    ErrorNotice notice = ErrorNotice::Standard);

    std::optional<LegacyRowKeys> selectedRow() const;
};

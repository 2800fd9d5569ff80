#pragma once

#include "DatabaseFixture.h"
#include "legacy/LegacyReprintLayouts.h"
#include "ReceiptTestEnvironment.h"
#include "legacy/frmStrukKavraClient.h"

#include <QPoint>
#include <QStringList>

#include <memory>

class QComboBox;

// The legacy reprint window open offscreen on a provisioned program folder, in a receipt
// environment (recording page, scripted dialogs), the receipt logos installed and every layout its
// dispatchers choose recorded instead of printed, but for those a test prints for real. The fixed
// day is 2026-01-15.
class LegacyFixture : public DatabaseFixture
{
protected:
    std::unique_ptr<TestEnvironment> makeEnvironment() override;
    void SetUp() override;
    void TearDown() override;

    ReceiptTestEnvironment& receipts() { return static_cast<ReceiptTestEnvironment&>(*env); }

    // One recorded layout call: its name and what the dispatcher left for it.
    struct LayoutCall
    {
        QString name;
        QString strukType;
        QString trxDateTime;
        QString logId;
        QString voucherSn;
        QString prefix;
        QString caption;
        bool operator==(const LayoutCall&) const = default;
    };
    QStringList layoutNames() const;
    // These layouts print when the dispatchers choose them (and are not recorded).
    void printForReal(std::initializer_list<LegacyLayout::Print> layouts) { printedForReal += layouts; }

    // A successful log row of the fixed day.
    LogRow logRow(const QString& logId, const QString& time, const QString& type, const QString& product,
                  const QString& customerId = QStringLiteral("5300001"));
    // A log row; a postpaid payment's (product "PLN" or "DEV") comes with its detail row of
    // tblAddDataTrxPLN, as the payment writes both: same time, LogID, and SRRN = VoucherSN.
    void insertLog(const LogRow& row);
    // The postpaid detail row of a log row.
    void insertPostpaidDetail(const LogRow& row);
    // A stored receipt text; `time` as stored ("yyyy-mm-dd hh:mm:ss").
    void insertDetailText(const QString& table, const QString& logId, const QString& time, const QString& customerId,
                          const QString& referenceNo, const QVariant& messageTrx);
    // The seven switches of [struk], given by the names that are True.
    void setSwitches(const QStringList& onSwitches);

    // Operator actions with real key and mouse events.
    void chooseItem(QComboBox* combo, const QString& text);   // Down keys until the text is chosen
    void typeInto(QWidget* widget, const QString& text);
    void clickOk();
    void listDay(const QString& type, const QString& product = {}, const QString& detail = {});
    // Right button on the listed row with that LogID, then "Cetak Ulang Struk" clicked in the pop-up.
    void reprintFromPopup(const QString& logId);
    // The same on the list's line `line` (from 0).
    void reprintFromPopupAt(int line);
    void selectRow(const QString& logId);
    QPoint rowPoint(const QString& logId); // a point on the listed row, scrolled into view
    QPoint linePoint(int line);
    QStringList listedLogIds() const;
    // What ListView1 shows: its number of lines, and the text of one cell.
    int listedCount() const;
    QString listedText(int row, int column) const;

    QStringList logosDrawn() const;
    bool errorLogWritten() const;
    QStringList boxTexts() const { return env->dialogs.texts(); }

    std::unique_ptr<frmStrukKavraClient> window;
    QList<LayoutCall> calls;
    QList<LegacyLayout::Print> printedForReal;
    int mainWindowEnabled = 0;
};

#include "TransactionList.h"

#include "Catalogue.h"
#include "DatabaseError.h"
#include "Clock.h"
#include "GatewayExchange.h"
#include "ListFormats.h"
#include "MainWindowControls.h"
#include "SharedDatabase.h"
#include "TransactionListLine.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVarLengthArray>

#include <array>

namespace {

const QString kSource = QStringLiteral("TransactionList");
const QString kKta = QStringLiteral("KTA");
const QString kKreditTanpaAgunan = QStringLiteral("Kredit Tanpa Agunan");

// Rows of one day: every stored request time of the day lies between the day and the day followed
// by "%", which sorts after the blank that follows the date (the index on the time serves it).
const QString kSelectDay = QStringLiteral(
    "SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?");

QString dayEnd(const QString& day)
{
    return day + QLatin1Char('%');
}

QString pickerDay(QDateTimeEdit* picker, const char* name)
{
    return requireControl(picker, name).date().toString(QStringLiteral("yyyy-MM-dd"));
}

[[noreturn]] void throwNoQuery()
{
    throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
}

void replaceKta(QString& product)
{
    if (product == kKreditTanpaAgunan)
        product = kKta;
}

// The columns of tblTransactionLog in the order of the list's columns.
constexpr std::array<const char*, 15> kListColumns = {
    "LogID", "Tanggal_Transaksi", "Type_Transaksi", "ProductID", "amount",
    "No_Tujuan", "No_Struk", "VoucherSN", "referenceNo", "customer_ID",
    "status", "StaffID", "TerminalID", "Deposit_Sebelum_Trx", "Deposit_Setelah_Trx"};

constexpr int kDateColumn = 1;
constexpr int kAmountColumn = 4;
constexpr int kDepositBeforeColumn = 13;
constexpr int kDepositAfterColumn = 14;

// One list line's texts, built in buffers that keep their memory from line to line.
class LineText
{
public:
    void clear()
    {
        m_text.clear();
        m_ends.clear();
    }
    void appendCell(int column, QStringView stored)
    {
        switch (column) {
        case kDateColumn:
            appendFormatted(stored, appendListDate);
            break;
        case kAmountColumn:
        case kDepositBeforeColumn:
        case kDepositAfterColumn:
            appendFormatted(stored, appendAmount);
            break;
        default:
            m_text.append(stored.utf16(), stored.size());
        }
        m_ends.append(int(m_text.size()));
    }
    void moveTo(TransactionListLine& line) const
    {
        line.setColumns(QStringView(m_text.constData(), m_text.size()), m_ends.constData(), int(m_ends.size()));
    }

private:
    void appendFormatted(QStringView stored, void (*format)(QString&, QStringView))
    {
        m_formatted.resize(0);
        format(m_formatted, stored);
        m_text.append(reinterpret_cast<const char16_t*>(m_formatted.constData()), m_formatted.size());
    }

    QVarLengthArray<char16_t, 512> m_text;
    QVarLengthArray<int, 15> m_ends;
    QString m_formatted;
};

} // namespace

void fillTransactionList(QTreeWidget& list, const ResultSet& rows)
{
    std::array<int, kListColumns.size()> source{};
    for (size_t i = 0; i < kListColumns.size(); ++i)
        source[i] = rows.columnIndex(QString::fromLatin1(kListColumns[i]));

    // A list that sorts or repaints while tens of thousands of lines go in: neither happens per line.
    const bool sorting = list.isSortingEnabled();
    const bool updates = list.updatesEnabled();
    if (sorting)
        list.setSortingEnabled(false);
    list.setUpdatesEnabled(false);
    const auto restoreList = qScopeGuard([&] {
        list.setUpdatesEnabled(updates);
        if (sorting)
            list.setSortingEnabled(true);
    });

    list.clear();
    QList<QTreeWidgetItem*> lines;
    lines.reserve(rows.rowCount());
    SharedDatabase& shared = SharedDatabase::instance();
    LineText text;
    for (int row = 0; row < rows.rowCount(); ++row) {
        text.clear();
        for (size_t i = 0; i < kListColumns.size(); ++i)
            text.appendCell(int(i), rows.cell(row, source[i]));
        auto* line = new TransactionListLine;
        text.moveTo(*line);
        shared.listItem = line;
        lines.append(line);
    }
    list.addTopLevelItems(lines);
    shared.listItem = nullptr;
}

void showTodayTransactions(QString& type, QString& product, QString& detail)
{
    QTreeWidget& list = requireControl(MainWindowControls::instance().ListView1, "ListView1");
    openKavraDb();
    const QString today = Clock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QVariantList day{today, dayEnd(today)};

    ResultSet* rows = nullptr;
    if (!detail.isEmpty()) {
        replaceKta(product);
        rows = &openRecordset(kSelectDay + QStringLiteral(" AND ProductID LIKE ?"),
                              day + QVariantList{product + QLatin1Char('-') + detail + QLatin1Char('%')});
    } else if (type.isEmpty() && product.isEmpty()) {
        rows = &openRecordset(kSelectDay, day);
    } else if (!type.isEmpty() && product.isEmpty()) {
        rows = &openRecordset(kSelectDay + QStringLiteral(" AND Type_Transaksi = ?"), day + QVariantList{type});
    } else if (!type.isEmpty()) {
        replaceKta(product);
        rows = &openRecordset(kSelectDay + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ?"),
                              day + QVariantList{type + QLatin1Char('%'), product + QLatin1Char('%')});
    }
    list.clear();
    if (!rows)
        throwNoQuery();
    fillTransactionList(list, *rows);
    rows->close();
}

bool searchTransactions(QString& type, QString& product, QString& detail)
{
    const MainWindowControls& controls = MainWindowControls::instance();
    QTreeWidget& list = requireControl(controls.ListView1, "ListView1");
    QString productIdOfThisSearch;
    resolveProductCodeSteps(type, product, detail, productIdOfThisSearch);

    openKavraDb();
    const QString from = pickerDay(controls.DTPicker1, "DTPicker1");
    const QString to = pickerDay(controls.DTPicker2, "DTPicker2");
    const QVariantList range{from, dayEnd(to)};
    // The code comes from the catalogue: it names products exactly, its characters are no wildcards.
    const QString code = exactLikeText(GatewayExchange::instance().productCode);
    const QString byTypeAndProduct = kSelectDay
        + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ? ESCAPE '\\'");

    ResultSet* rows = nullptr;
    if (type == QLatin1String("Semua Trx")) {
        rows = &openRecordset(kSelectDay, range);
    } else if (!type.isEmpty() && product.isEmpty() && detail.isEmpty()) {
        rows = &openRecordset(kSelectDay + QStringLiteral(" AND Type_Transaksi LIKE ?"), range + QVariantList{type});
    } else if (!type.isEmpty() && product == QLatin1String("PLN") && detail.isEmpty()) {
        rows = &openRecordset(byTypeAndProduct, range + QVariantList{type, code + QLatin1Char('1')});
    } else if (!type.isEmpty() && !product.isEmpty()) {
        rows = &openRecordset(byTypeAndProduct, range + QVariantList{type, code});
    }
    if (!rows)
        throwNoQuery();

    const int count = rows->recordCount();
    fillTransactionList(list, *rows);
    type.clear();
    product.clear();
    detail.clear();
    return count != 0;
}

void searchTransactionsByCustomerId()
{
    const MainWindowControls& controls = MainWindowControls::instance();
    QTreeWidget& list = requireControl(controls.ListView1, "ListView1");
    openKavraDb();
    const QString id = requireControl(controls.txtCariIDPel, "txtCariIDPel").text().trimmed();
    const QString day = pickerDay(controls.DTPicker1, "DTPicker1");
    // The operator's text is a pattern: "%" and "_" typed into the box are wildcards.
    const ResultSet& rows = openRecordset(kSelectDay + QStringLiteral(" AND customer_ID LIKE ?"),
                                          {day, dayEnd(day), id + QLatin1Char('%')});
    fillTransactionList(list, rows);
}

QString listDateText(const QString& stored)
{
    return formatListDate(stored);
}

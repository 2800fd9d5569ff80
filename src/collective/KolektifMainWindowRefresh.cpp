/*
 * Empties and refills the main window's transaction list through the registered controls: with the
 * filter's rows and totals, or with the day's rows when no transaction type is chosen. Both routes
 * end by scrolling to the last row.
 */
#include "KolektifMainWindowRefresh.h"

#include "MainWindowControls.h"
#include "TransactionList.h"
#include "TransactionTotals.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

QTreeWidget& transactionList()
{
    return requireControl(MainWindowControls::instance().ListView1, "ListView1");
}

// An empty list is left alone; with five rows, the item at index 4 is brought into view.
void scrollToLastRow(QTreeWidget& list)
{
    if (list.topLevelItemCount() > 0)
        list.scrollToItem(list.topLevelItem(list.topLevelItemCount() - 1));
}

struct FilterTexts
{
    QString type;
    QString product;
    QString detail;
};

FilterTexts currentFilter()
{
    const MainWindowControls& controls = MainWindowControls::instance();
    return {requireControl(controls.cboTypeTrx, "cboTypeTrx").currentText(),
        requireControl(controls.cboProduk, "cboProduk").currentText(),
        requireControl(controls.imgcboTypeProduk, "imgcboTypeProduk").currentText()};
}

} // namespace

void refreshMainTransactionsAfterPayment()
{
    QTreeWidget& list = transactionList();
    list.clear();
    if (currentFilter().type.isEmpty()) {
        showTodayTransactionsAfterKolektif();
        return;
    }
    // Each of the three calls gets a freshly read copy of the filter texts, so a change one of
    // them made to its strings cannot reach the next.
    FilterTexts search = currentFilter();
    searchTransactions(search.type, search.product, search.detail);
    FilterTexts totals = currentFilter();
    updateTotalTrx(totals.type, totals.product, totals.detail);
    FilterTexts shown = currentFilter();
    showTypeTotals(shown.type, shown.product, shown.detail);
    scrollToLastRow(list);
}

void showTodayTransactionsAfterKolektif()
{
    QTreeWidget& list = transactionList();
    list.clear();
    QString type;
    QString product;
    QString detail;
    showTodayTransactions(type, product, detail);
    scrollToLastRow(list);
}

/*
 * Fills a combo 112 pixels wide through appendListEntry, opens its list and measures each row
 * against its text.
 */
#include "controls/ComboLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

// A narrow combo's drop-down list shows every entry whole, as the operator chooses from it.
TEST(ComboListsTest, TheDropDownListShowsLongEntriesWholeAndKeepsTheShownText)
{
    QWidget window;
    QComboBox combo(&window);
    combo.setEditable(true);
    combo.setGeometry(10, 10, 112, 25);
    combo.setEditText(QStringLiteral("Seluler"));
    const QStringList entries{QStringLiteral("Voucher Game"), QStringLiteral("Voucher Streaming"),
                              QStringLiteral("Voucher Belanja")};
    // The first entry put into an empty QComboBox normally becomes the current one, which would
    // replace the typed "Seluler".
    for (const QString& entry : entries)
        appendListEntry(combo, entry);
    EXPECT_EQ(combo.currentText(), "Seluler");
    window.show();
    combo.showPopup();
    const QAbstractItemView* list = combo.view();
    for (int row = 0; row < combo.count(); ++row) {
        const QRect item = list->visualRect(combo.model()->index(row, 0));
        // The 8 pixels ask for some room beyond the bare text width.
        EXPECT_GE(item.width(), list->fontMetrics().horizontalAdvance(entries.at(row)) + 8) << entries.at(row).toStdString();
    }
    combo.hidePopup();
}

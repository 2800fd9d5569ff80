/*
 * Drives the type, product and detail boxes of a transaction filter. Choices flow downwards: the
 * type selects the products and the product selects the detail types, both looked up by the text
 * currently in the box. Key presses go through filterBoxKeyPress, which hands Enter to
 * enterInFilterBox to check the box and move the focus on.
 */
#include "translog/FilterBoxes.h"

#include "core/AppMessages.h"
#include "core/Catalogue.h"
#include "controls/ComboLists.h"

#include <QComboBox>
#include <QKeyEvent>

void fillProductCombo(const FilterBoxes& boxes)
{
    try {
        clearListEntries(*boxes.product);
        setComboText(*boxes.product, QString());
        // Only the detail text is emptied here; its list stays until fillDetailTypeCombo runs.
        setComboText(*boxes.detail, QString());
        for (const QString& name : productNamesOfType(boxes.type->currentText()))
            appendListEntry(*boxes.product, name);
    } catch (const std::exception&) {
    }
}

void fillDetailTypeCombo(const FilterBoxes& boxes)
{
    try {
        clearListEntries(*boxes.detail);
        for (const QString& detail : detailTypesOfProduct(boxes.product->currentText()))
            appendListEntry(*boxes.detail, detail);
    } catch (const std::exception&) {
    }
}

bool filterBoxKeyPress(const FilterBoxes& boxes, QComboBox* box, QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false; // arrows, Tab and the like are no typed characters
    const QChar c = text.at(0);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        enterInFilterBox(boxes, box);
        return true;
    }
    // True swallows the key: "a" is used up, while "5" and Backspace go on to the box. The limit
    // of 128 matters because isDigit also accepts the digits of other scripts.
    return !(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('\b');
}

void enterInFilterBox(const FilterBoxes& boxes, QComboBox* box)
{
    const QString text = box->currentText();
    // Shared by the three boxes: tells the operator what to choose, then sets the focus to the
    // given box.
    const auto refuse = [](const QString& message, QWidget* focus) {
        showInformation(message);
        focus->setFocus();
    };
    if (box == boxes.type) {
        if (text == QLatin1String("Transaksi"))
            refuse(QStringLiteral("silahkan pilih Transaksi"), boxes.type);
        else
            boxes.product->setFocus();
    } else if (box == boxes.product) {
        if (text.isEmpty() || text == QLatin1String("Produk"))
            refuse(QStringLiteral("silahkan pilih Produk"), boxes.product);
        else
            boxes.detail->setFocus();
    } else if (box == boxes.detail) {
        // An untouched box may still show its caption as text, so the caption counts as no choice,
        // just like an empty text.
        if (text.isEmpty() || text == QLatin1String("Type Produk"))
            refuse(boxes.detailRefusal, boxes.product);
        else
            boxes.search->setFocus();
    }
}

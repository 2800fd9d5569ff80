#pragma once

#include <QString>

class QComboBox;
class QKeyEvent;
class QWidget;

// The three filter boxes of a transaction list (type, product, detail type) as the operator drives
// them: the catalogue's lists, the keys they take and the Enter chain. The main window's list frame
// and the transaction report window each have a set.
struct FilterBoxes
{
    QComboBox* type = nullptr;
    QComboBox* product = nullptr;
    QComboBox* detail = nullptr;
    QWidget* search = nullptr;  // where Enter in the detail box moves to
    QString detailRefusal;      // the message of Enter in an unchosen detail box
};

// The type's products into the product box; its list and text and the detail text emptied first.
// A catalogue that cannot be read leaves the list as far as it got.
void fillProductCombo(const FilterBoxes& boxes);
// The product's detail types into the detail box, its list emptied first; same failure rule.
void fillDetailTypeCombo(const FilterBoxes& boxes);

// A key pressed in one of the boxes: only digits, Backspace and Enter pass; Enter checks the box
// and moves on (or tells and keeps the focus in place). True when the key is used up here.
bool filterBoxKeyPress(const FilterBoxes& boxes, QComboBox* box, QKeyEvent* key);
void enterInFilterBox(const FilterBoxes& boxes, QComboBox* box);

#pragma once

#include <QString>

// The main window's product filter state: the chosen transaction type, its product table and the
// chosen product id. Emptied by clearProductSelection.
struct ProductSelection
{
    QString selectedType;
    QString productTable;
    QString productId;

    static ProductSelection& instance();
    static void reset();
};

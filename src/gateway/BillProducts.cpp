/*
 * Looks product codes up in a window's own lists; the first matching choice gives the detail
 * table, otherwise DetailTable::None.
 */
#include "gateway/BillProducts.h"

bool BillProducts::isPostpaidElectricity(const QString& product) const
{
    return postpaidElectricity.contains(product);
}

DetailTable BillProducts::detailTableOf(const QString& product) const
{
    for (const DetailTableChoice& choice : detailTables) {
        if (choice.products.contains(product))
            return choice.table;
    }
    return DetailTable::None;
}

/*
 * Builds the collective window's product table once and returns that same read-only table on later
 * calls. PPLN, TEL and the nine instalment codes pair with their detail tables just as
 * paymentDetailTable pairs them, so change both together.
 */
#include "collective/KolektifProducts.h"

const BillProducts& kolektifProducts()
{
    static const BillProducts products{
        {QStringLiteral("PLN"), QStringLiteral("DEV")},
        {
            {{QStringLiteral("PLN"), QStringLiteral("DEV")}, DetailTable::Pln},
            {{QStringLiteral("PPLN")}, DetailTable::Ppln},
            {{QStringLiteral("TEL")}, DetailTable::Syb},
            {{QStringLiteral("WOM"), QStringLiteral("KANZ"), QStringLiteral("KSCB"), QStringLiteral("BIIF"),
                 QStringLiteral("KCBE"), QStringLiteral("CBE"), QStringLiteral("KGEF"), QStringLiteral("GEF"),
                 QStringLiteral("OTMT")},
                DetailTable::Bii},
        },
        false,
    };
    return products;
}

#include "KolektifLinks.h"

#include "KolektifMainWindowRefresh.h"

KolektifLinks& KolektifLinks::instance()
{
    // The list refresh needs only the controls the main window registers in the core.
    static KolektifLinks links{{}, {}, refreshMainTransactionsAfterPayment, {}};
    return links;
}

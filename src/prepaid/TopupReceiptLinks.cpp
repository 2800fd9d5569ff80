/*
 * Holds the one set of links, created empty on first use.
 */
#include "prepaid/TopupReceiptLinks.h"

TopupReceiptLinks& TopupReceiptLinks::instance()
{
    static TopupReceiptLinks links;
    return links;
}

/*
 * Hands out the one shared set of links, built on first use.
 */
#include "layouts/ReprintWindowLinks.h"

ReprintWindowLinks& ReprintWindowLinks::instance()
{
    static ReprintWindowLinks links;
    return links;
}

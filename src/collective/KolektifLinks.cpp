/*
 * Keeps one shared set of hooks, made on the first call.
 */
#include "KolektifLinks.h"

KolektifLinks& KolektifLinks::instance()
{
    static KolektifLinks links;
    return links;
}

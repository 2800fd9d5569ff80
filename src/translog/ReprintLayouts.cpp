/*
 * Holds the one shared set of copy layouts, built on first use.
 */
#include "translog/ReprintLayouts.h"

ReprintLayouts& ReprintLayouts::instance()
{
    static ReprintLayouts layouts;
    return layouts;
}

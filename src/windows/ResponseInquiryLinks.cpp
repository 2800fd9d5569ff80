/*
 * Holds the one shared set of links, made on first use.
 */
#include "windows/ResponseInquiryLinks.h"

ResponseInquiryLinks& ResponseInquiryLinks::instance()
{
    static ResponseInquiryLinks links;
    return links;
}

/*
 * Empties the trace-line fields after a message receipt, leaving the address.
 */
#include "receipts/ReceiptFooter.h"

void ReceiptFooter::clearAfterMessagePrint()
{
    footerDate.clear();
    footerTime.clear();
    terminalId.clear();
    responseTraceNo.clear();
    outletName.clear();
}

#include "receipts/ReceiptDriver.h"

#include "core/ErrorLog.h"
#include "receipts/ReceiptPrintCheck.h"

bool runReceiptDriver(const QString& source, const std::function<void()>& body)
{
    ReceiptPrintCheck check;
    try {
        body();
    } catch (const std::exception& error) {
        // Whatever failed (a [struk] switch that is no truth text, a logo, a layout), the receipt
        // did not come out whole: the operator reads that, and why.
        reportReceiptNotPrinted(ErrorRecord::from(error), source);
        return false;
    }
    return !check.reportIfNotPrinted(source);
}

#pragma once

#include "platform/DeviceError.h"
#include "platform/LinePort.h"
#include "platform/PageSurface.h"

#include <QString>

#include <optional>

// A receipt that cannot be printed is never passed off as printed. The layouts skip a failing
// statement, so a missing printer or a port that does not open leaves nothing on paper without
// any message; a driver therefore watches the devices around its layout call:
//
//   ReceiptPrintCheck check;            // forgets failures from before
//   printStrukPaymentKolektifLpt();     // the layout
//   check.reportIfNotPrinted("printStrukPaymentKolektif");
//
// When the page surface or the line port failed during the layout, the failure goes to the error
// log and the operator is told that the receipt was not printed (ReceiptNotPrintedMessage, then
// the error-log notice). The transaction's outcome and its log row are not touched.
inline const QString ReceiptNotPrintedMessage = QStringLiteral("Struk tidak tercetak: ");

struct ErrorRecord;

// Writes `error` to the error log (its source when it has none) and tells the operator that the
// receipt was not printed: ReceiptNotPrintedMessage, the description, then the error-log notice.
void reportReceiptNotPrinted(ErrorRecord error, const QString& source);

class ReceiptPrintCheck
{
public:
    explicit ReceiptPrintCheck(PageSurface& surface = PageSurface::printer(), LinePort& port = LinePort::instance());

    // The first device failure since construction, if any (taken once).
    std::optional<DeviceError> failure();

    // Reports a failure as above; true when there was one.
    bool reportIfNotPrinted(const QString& source);

private:
    PageSurface& m_surface;
    LinePort& m_port;
};

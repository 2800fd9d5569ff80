#pragma once

#include <QString>

class PageSetup;

// The older postpaid electricity page of the collective window (its `printLegacyPostpaidReceiptPage`,
// which nothing calls): LegacyPostpaidReceipt beside the current payment's values, with the
// customer id, reference number and payment answer code the window passes.
void printLegacyPostpaidPage(PageSetup& pageSetup, const QString& customerId, const QString& referenceNo,
                             int responseCode);

#pragma once

#include "core/KavraError.h"

#include <optional>

// The purchase panel's token record after an accepted prepaid electricity purchase.

// Empties PrepaidTokenRecord before a purchase answer is cut into it: the cut's texts to "", its
// whole numbers to "0", its amounts to no value, the purchase flag and the option digit. The count
// of pending answers, the receipt's service line and the answer text stay.
void clearTokenRecord();

// Cuts GatewayExchange::paymentAdditionalData into PrepaidTokenRecord (the purchase answer's cut:
// TokenRecordCut::purchaseAnswer), then rewrites that text as the log keeps it: every ";", "'" and
// double quote a grave accent, the length unchanged (also kept as entry 1 of
// GatewayMessageLines::cleanLineValues). The cut stops at its first failing field; a text of more
// than 1000 characters is cut but not rewritten. On a failure the error log is written, the
// operator told (the standard notice) and the text left as the gateway sent it; the failure is
// returned, so that no receipt is printed from a record cut only in part.
std::optional<KavraError> parseTokenRecord();

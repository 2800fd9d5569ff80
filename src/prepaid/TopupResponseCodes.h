#pragma once

#include "gateway/ResponseCodeTable.h"

// The response codes of the top-up family (topupRequest, tokenRequest, topupInquiry) and of the
// balance inquiry, with their texts as the operator reads them.
const ResponseCodeTable& topupResponseCodes();
const ResponseCodeTable& balanceResponseCodes();

// The class that ends a top-up family run for a response code: 99 and every code the table does not
// list end as a failure that cannot be repeated.
ResponseClass topupOutcomeOf(int responseCode);

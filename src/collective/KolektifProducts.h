#pragma once

#include "gateway/BillProducts.h"

// The collective window's products: "PLN" and "DEV" are postpaid electricity bills; telephone and
// the card and instalment billers keep their messages.
const BillProducts& kolektifProducts();

#pragma once

#include "gateway/ResponseCodeTable.h"

// The response-code tables of the collective window's bill methods.
const ResponseCodeTable& kolektifInquiryCodes(); // presentmentInquiry
const ResponseCodeTable& kolektifPaymentCodes(); // paymentRequest

// The notice of every class U answer, whatever the table's text for the code.
QString undefinedCodeNotice();

#pragma once

// The copy of a logged card-bill, vehicle-instalment or unsecured-loan payment: one page, two
// copies side by side ("(Copy Struk)"), read from the tblTransactionLog row that the driver left
// current on the shared result set and the caption in GatewayExchange::productCaption. The row's
// fields are emptied before they are read, so a row that cannot be read prints its values empty.
void printCardBillReceiptCopyPage();

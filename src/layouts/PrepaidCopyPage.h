#pragma once

// The prepaid electricity token copy on the page printer: a stub at the left and the receipt in
// two columns beside it, both titles marked "(Copy Struk)", on the page where the driver has
// painted the logo; ends the document.
void printPrepaidReceiptCopyPage();

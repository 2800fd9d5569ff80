#pragma once

#include "receipts/PostpaidReceiptLayout.h"

#include <QString>

// The postpaid electricity bill the receipt tests print: R1/1300, 150,000 with an admin fee of
// 2,500, two months still owed, a 32-character reference, trace 123 of terminal T0001 on 15-01-26
// at 10:20:30. The customer's name, the bill month and the padding are each test's own.
inline PostpaidReceiptValues samplePostpaidReceiptValues()
{
    PostpaidReceiptValues values;
    values.customerId = "531234567890";
    values.tariffPower = "R1/1300";
    values.meter = "00012345-00012678";
    values.nonSubsidy = "0";
    values.bill = "150,000";
    values.reference = QStringLiteral("0SPE21ABCDEF0123456789ABCDEF0123");
    values.adminFee = "2,500";
    values.total = "152,500";
    values.arrears = 2;
    values.webAddress = "www.info.test";
    values.serviceInfo = "PLN123";
    values.traceNo = "123";
    values.terminalId = "T0001";
    values.date = "15-01-26";
    values.time = "10:20:30";
    return values;
}

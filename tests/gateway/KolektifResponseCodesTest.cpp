/*
 * Pins the inquiry and payment response code tables against each other. One list of cases looks
 * each code up in both tables and compares class and text, because the same code can mean
 * different things to the two calls. Further lookups cover codes that a table lacks, and the entry
 * counts catch additions or losses that no case names.
 */
#include "gateway/KolektifResponseCodes.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

TEST(KolektifResponseCodes, InquiryAndPaymentTablesClassTheCodesTheirOwnWay)
{
    struct Case
    {
        int code;
        ResponseClass inquiry;
        QString inquiryText;
        ResponseClass payment;
        QString paymentText;
    };
    using C = ResponseClass;
    const QList<Case> cases = {
        {0, C::Success, "Sukses", C::Success, "Transaksi Sukses"},
        {14, C::QuickNotice, "Nomor pelanggan tidak terdaftar", C::Undefined, "Nomor pelanggan tidak terdaftar"},
        {48, C::Detail, "Tagihan Sudah Lunas", C::FailureNotice, "Tagihan Sudah Lunas"},
        {61, C::Undefined, "Permintaan sedang diproses", C::Undefined, "Transaksi sedang diproses"},
        {62, C::Detail, "Sukses", C::FailureNotice, "Sukses"},
        {88, C::Detail, "Tagihan sudah dibayar", C::Undefined, "Tagihan Sudah Lunas"},
        {99, C::QuickNotice, "Kode error tidak terdefinisi", C::Undefined, "Kode error tidak terdefinisi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ResponseCodeEntry* inquiry = kolektifInquiryCodes().find(c.code);
        const ResponseCodeEntry* payment = kolektifPaymentCodes().find(c.code);
        // find gives null for an unlisted code, so both pointers are asserted before they are
        // read; a failure here ends the whole test, not just this case.
        ASSERT_NE(inquiry, nullptr);
        ASSERT_NE(payment, nullptr);
        EXPECT_EQ(inquiry->responseClass, c.inquiry);
        EXPECT_EQ(inquiry->text, c.inquiryText);
        EXPECT_EQ(payment->responseClass, c.payment);
        EXPECT_EQ(payment->text, c.paymentText);
    }
    // Listed in one table only.
    EXPECT_NE(kolektifInquiryCodes().find(87), nullptr);
    EXPECT_EQ(kolektifPaymentCodes().find(87), nullptr);
    EXPECT_NE(kolektifInquiryCodes().find(98), nullptr);
    EXPECT_EQ(kolektifPaymentCodes().find(98), nullptr);
    EXPECT_EQ(kolektifInquiryCodes().find(1), nullptr);
    // The sizes differ by two, in line with 87 and 98 being listed for inquiries only.
    EXPECT_EQ(kolektifInquiryCodes().entries().size(), 47);
    EXPECT_EQ(kolektifPaymentCodes().entries().size(), 45);
}

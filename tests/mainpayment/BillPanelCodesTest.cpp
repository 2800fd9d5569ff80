/*
 * Checks how the gateway's response codes become texts and outcomes, first as plain lookups and
 * then through a whole request. The lookup tests pass a code and a product and compare the row,
 * with the clock fixed because some texts name the month. The outcome tests script the simulated
 * gateway, send an inquiry or a payment, and read the window's members, the shown response or box
 * and the log row. An answer has to be scripted before the request that is to receive it.
 */
#include "mainpayment/BillPanelCodes.h"
#include "BillPanelFixture.h"

#include "platform/Clock.h"

namespace {

// One lookup with its expected text, used for both the inquiry and the payment table.
struct CodeCase
{
    int code;
    const char* product;
    const char* text; // nullptr: no row
};

} // namespace

TEST(BillPanelCodes, InquiryRowsDependOnTheProductAndNameTheMonth)
{
    TestEnvironment environment;
    // The clock is set before the lookups, because the texts of 43 and 87 take the month from it:
    // a day in April gives APRIL.
    environment.clock.set(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
    // Spaces and line ends are part of the text: for PGN, code 5 starts with three spaces and code
    // 12 with four. The product can change the text of the same code, as with 68, which is a bare
    // Timeout for DEV and four lines for PGN.
    const QList<CodeCase> cases = {
        {0, "PLN", "Sukses"},
        {5, "PGN", "   MAAF UNTUK SEMENTARA\r\nTRANSAKSI TIDAK DAPAT DIPROSES"},
        {5, "TEL", "Kode Kesalahan Belum Didefinisikan"},
        {12, "PGN", "    MAAF UNTUK SEMENTARA\r\nTRANSAKSI TIDAK DAPAT DIPROSES"},
        {31, "WOM", "Kode CA tidak terdaftar"},
        {42, "ADR", "IDPEL YANG ANDA MASUKKAN SALAH,\r\n     MOHON TELITI KEMBALI"},
        {43, "PLN", "TAGIHAN BULAN APRIL\r\n   BELUM TERSEDIA"},
        {61, "PLN", "Permintaan sedang diproses"},
        {68, "DEV", "Timeout"},
        {68, "PGN", "TRANSAKSI ANDA SEDANG DIPROSES\r\n  SILAHKAN CEK TAGIHAN ANDA\r\n        ATAU HUBUNGI\r\nCUSTOMER SERVICE LAYANAN ANDA"},
        {87, "SUF", "TAGIHAN BULAN APRIL\r\n     BELUM TERSEDIA"},
        {88, "NPLN", "TAGIHAN SUDAH DIBAYAR"},
        {89, "WOM", "RURAVOD TERPUTUS"},
        {99, "ADR", "Kode error tidak terdefinisi"},
        {10, "PLN", nullptr},
        {-1, "PLN", nullptr},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.product);
        const auto row = billInquiryCodeRow(c.code, QString::fromLatin1(c.product));
        // A missing row and an unexpected one both stop the test here, before the text is read.
        ASSERT_EQ(row.has_value(), c.text != nullptr);
        if (row) {
            EXPECT_EQ(row->text, QString::fromLatin1(c.text));
        }
    }
}

TEST(BillPanelCodes, PaymentRowsDependOnTheProductAndSomeCodesHaveNoneForOthers)
{
    TestEnvironment environment;
    // A different month from the inquiry test: March has to appear as MARET in the text of 87.
    environment.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // Some codes exist for certain products only: 80 has a text for NPLN and no row for PLN. A
    // text says nothing about the outcome either: 62 reads Sukses here but is sorted as a failure.
    const QList<CodeCase> cases = {
        {0, "KANZ", "Transaksi Sukses"},
        {5, "PGN", "     MAAF UNTUK SEMENTARATRANSAKSI TIDAK DAPAT DIPROSES"},
        {5, "TEL", "Kesalahan Kode"},
        {14, "PLN", "Nomor Identitas Pembayaran tidak ditemukan di basis data Billing Provider"},
        {42, "NPLN", "NOMOR REGISTRASI YANG ANDA MASUKAN SALAH. MOHON TELITI KEMBALI"},
        {42, "ADR", "IDPEL YANG ANDA MASUKKAN SALAH,\r\n     MOHON TELITI KEMBALI"},
        {48, "TEL", "TAGIHAN SUDAH TERBAYAR"},
        {62, "PLN", "Sukses"},
        {80, "NPLN", "Tanda Bukti Pengajuan Pembayaran tidak ditemukan"},
        {80, "PLN", nullptr},
        {81, "TEL", nullptr},
        {87, "PLN", "TAGIHAN BULAN MARET BELUM TERSEDIA"},
        {89, "PPLN", "Link Down antara AJ dan PLN"},
        {89, "TEL", "Link Down"},
        {10, "PLN", nullptr},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.product);
        const auto row = billPaymentCodeRow(c.code, QString::fromLatin1(c.product));
        ASSERT_EQ(row.has_value(), c.text != nullptr);
        if (row) {
            EXPECT_EQ(row->text, QString::fromLatin1(c.text));
        }
    }
}

// The two requests sort the same code differently, so neither list can stand in for the other: 5,
// 12 and 99 belong to the first display of an inquiry but are undefined for a payment, and 94 goes
// from the second display to undefined.
TEST(BillPanelCodes, OutcomeListsOfBothRequests)
{
    EXPECT_EQ(billInquiryOutcome(0), BillInquiryOutcome::BillFound);
    for (int code : {5, 12, 30, 87, 99})
        EXPECT_EQ(billInquiryOutcome(code), BillInquiryOutcome::FirstDisplay) << code;
    for (int code : {14, 48, 62, 94, 98})
        EXPECT_EQ(billInquiryOutcome(code), BillInquiryOutcome::SecondDisplay) << code;
    // Having a text does not give a code an outcome: 61 has a row in the inquiry table and is
    // still undefined, while 10 has neither.
    for (int code : {61, 10, 1000})
        EXPECT_EQ(billInquiryOutcome(code), BillInquiryOutcome::Undefined) << code;
    EXPECT_EQ(billPaymentOutcome(0), BillPaymentOutcome::Paid);
    for (int code : {13, 48, 62, 87, 97})
        EXPECT_EQ(billPaymentOutcome(code), BillPaymentOutcome::Failure) << code;
    for (int code : {5, 12, 61, 94, 99})
        EXPECT_EQ(billPaymentOutcome(code), BillPaymentOutcome::Undefined) << code;
}

TEST(BillPanelCodes, GetMonthTakesNumbersAndTheTablesAbbreviationsOnly)
{
    // Spaces around the name and its case are ignored, so " okt " is OKTOBER. Numbers must be
    // written without a leading zero: 7 is JULI and 07 is nothing. AUG is in the table, while AGS
    // and the full AUGUST are not. Whatever is not found gives an empty text instead of an error.
    const QList<QPair<QString, QString>> cases = {
        {" okt ", "OKTOBER"}, {"7", "JULI"}, {"MAR", "MARET"}, {"3", "MARET"}, {"mei", "MEI"}, {"AUG", "AGUSTUS"},
        {"DES", "DESEMBER"}, {"07", ""}, {"AUGUST", ""}, {"13", ""}, {"", ""}, {"AGS", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(getMonth(c.first), c.second) << c.first.toStdString();
}

namespace {
using BillPanelOutcomeTest = BillPanelFixture;

// Wraps one name and value pair as a list of members. The pair is appended because braces around a
// single QJsonArray may copy it instead of nesting it.
QJsonArray onlyMember(const QString& name, const QString& value)
{
    QJsonArray members;
    members.append(QJsonArray{name, value});
    return members;
}
}

// Each outcome through the gateway: the window's members, what the operator sees and the log row.
TEST_F(BillPanelOutcomeTest, InquiryRefusalsAreShownByTheirList)
{
    // A scripted answer and what it must leave behind: the error number and message in the
    // window's members, the caption and text in the response shown to the operator.
    struct Case
    {
        QJsonObject answer;
        const char* product;
        qint16 errnumber;
        QString errmsg;
        QString caption;
        QString text;
    };
    const QString screen = QStringLiteral("Screen Response Inquiry");
    // The cut takes two characters off the front and ends each part with a line feed:
    // "0002NAMA:ABC|TAGIHAN:1000" becomes "02NAMA:ABC" and "TAGIHAN:1000" on two lines. The second
    // list skips two more and begins at NAMA. For SUF the text comes from Message and is split at
    // semicolons, so "03A1;B2;C3" gives A1, B2 and C3. With code 61 the message member keeps the
    // table's text while the screen shows the fixed one, written with a capital Error.
    const QList<Case> cases = {
        // The first list shows the whole cut text.
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 30}, QJsonArray{"Payee", "0215551234"},
             QJsonArray{"ResponseData", "0002NAMA:ABC|TAGIHAN:1000"}}),
            "TEL", 30, "Salah Format message", screen, "02NAMA:ABC\nTAGIHAN:1000\n"},
        // The second from its third character, its caption the window's own.
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 48}, QJsonArray{"Payee", "0215551234"},
             QJsonArray{"ResponseData", "0002NAMA:ABC|TAGIHAN:1000"}}),
            "TEL", 48, "TAGIHAN SUDAH DIBAYAR", "Response Inquiry ( Cek Tagihan )", "NAMA:ABC\nTAGIHAN:1000\n"},
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 30}, QJsonArray{"Payee", "0215551234"},
             QJsonArray{"Message", "03A1;B2;C3"}}),
            "SUF", 30, "Format Salah", screen, "A1\nB2\nC3\n"},
        // Without a text the code's own, with the caption.
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 14}, QJsonArray{"Payee", "0215551234"}}),
            "PLN", 14, "IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI", screen,
            "IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI"},
        // No code, or one off the table: 99 and its text.
        {GatewaySimulatorProcess::structAnswer(onlyMember("Payee", "0215551234")), "PLN", 99,
            "Kode error tidak terdefinisi", screen, "Kode error tidak terdefinisi"},
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 10}, QJsonArray{"Payee", "0215551234"}}),
            "PGN", 99, "Kode error tidak terdefinisi", screen, "Kode error tidak terdefinisi"},
        // 61 is undefined whatever its text.
        {GatewaySimulatorProcess::structAnswer({QJsonArray{"ResponseCode", 61}, QJsonArray{"Payee", "0215551234"}}),
            "PLN", 61, "Permintaan sedang diproses", screen, "Kode Error tidak terdefinisi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errnumber);
        // Cleared for each case, so that entry 0 is the response to this inquiry.
        responses.shown.clear();
        gateway.script("presentmentInquiry", c.answer);
        inquire(QStringLiteral("0215551234"), QString::fromLatin1(c.product));
        EXPECT_EQ(errnumber, c.errnumber);
        EXPECT_EQ(errmsg, c.errmsg);
        // The checks below index the entry, so the test must stop if nothing was shown.
        ASSERT_EQ(responses.shown.size(), 1);
        EXPECT_EQ(responses.shown[0].caption, c.caption);
        EXPECT_EQ(responses.shown[0].text, c.text);
        // A refusal leaves nothing to go on with: the value is empty and locked and the check is
        // disabled.
        EXPECT_EQ(responses.shown[0].value, "");
        EXPECT_TRUE(responses.shown[0].valueLocked);
        EXPECT_FALSE(responses.shown[0].checkEnabled);
    }
}

TEST_F(BillPanelOutcomeTest, PaymentOutcomesSetTheRowAndTheConfirmingBox)
{
    struct Case
    {
        int code;
        const char* product;
        // Different in each case, because the log row is looked up by it and a repeated number
        // would match several payments.
        const char* customer;
        // The code as the window keeps it. PGN's 5 has a row in the table and stays 5, although
        // its outcome is undefined; 80 has no row for TEL and becomes 99. Both end with the same
        // box text.
        qint16 errnumber2;
        QString status;
        QString box;
    };
    const QList<Case> cases = {
        {0, "TEL", "0215551234", 0, "Sukses", "Transaksi Sukses. Terima Kasih"},
        {48, "TEL", "0215551235", 48, "Gagal", "TAGIHAN SUDAH TERBAYAR"},
        {62, "PGN", "0215551236", 62, "Gagal", "Sukses"},
        {5, "PGN", "0215551237", 5, "Gagal", "Kode Error tidak terdefinisi"},
        {80, "TEL", "0215551238", 99, "Gagal", "Kode Error tidak terdefinisi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        environment.dialogs.clear();
        // Code 0 is left to the simulator's own answer; only the refusals are scripted.
        if (c.code != 0)
            gateway.script("paymentRequest", GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", c.code}}));
        // The inquiry comes first in every case, and the scripted answer is tied to the payment
        // request alone, so the refusal can only come from the payment.
        inquireAndPay(QString::fromLatin1(c.customer), QString::fromLatin1(c.product));
        EXPECT_EQ(errnumber2, c.errnumber2);
        // Any code but 0 is logged as Gagal, even 62, whose box says Sukses.
        EXPECT_EQ(row("SELECT status FROM tblTransactionLog WHERE customer_ID = ?", {QString::fromLatin1(c.customer)}),
            QStringList{c.status});
        ASSERT_FALSE(environment.dialogs.boxes().isEmpty());
        EXPECT_EQ(environment.dialogs.last().text, c.box);
        // The box confirms itself after ten seconds, on success and refusal alike.
        EXPECT_EQ(environment.dialogs.last().autoConfirmAfterMs, 10000);
    }
    // Totals over all five cases: one refresh and one receipt for the single success, and four
    // list updates, as many as there are refusals.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(todayLists, 4);
    EXPECT_EQ(receipts, QList<BillReceipt>{BillReceipt::TelWomOto});
}

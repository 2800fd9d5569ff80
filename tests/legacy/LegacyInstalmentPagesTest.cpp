#include "LegacyStepPagesFixture.h"

#include "translog/CardBillCopyPage.h"
#include "core/GatewayExchange.h"
#include "gateway/InstalmentBill.h"
#include "legacy/LegacyInstalmentPages.h"
#include "PdfWords.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "gateway/TelkomBill.h"
#include "support/CourierDraws.h"

namespace {

const double Y0 = 9.0 / 1440 * 25.4; // 1 + 8 twips, set before the switch to millimetres

} // namespace

// The stored payment of the fixture (LogID 123) current in the shared result set, as the
// instalment reprint leaves it, with the caption the dispatcher set.
class LegacyInstalmentPages : public LegacyStepPagesFixture
{
protected:
    void SetUp() override
    {
        LegacyStepPagesFixture::SetUp();
        printForReal({&printStrukCicilanKTA});
        env->writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\ncustomerServicePhone=0800123\r\n");
        GatewayExchange::instance().productCaption = "Cicilan Kendaraan-WOM FINANCE";
        openKavraDb();
        openRecordset("SELECT * FROM tblTransactionLog WHERE LogID = ?", {"123"});
        window->record.logId = "stale";
        window->record.billAmount = "stale";
    }

    StepDraws drawn()
    {
        StepDraws draws;
        for (const RecordingPageSurface::Entry& entry : receipts().page.texts())
            draws.append({entry.text, entry.xMm(), entry.yMm(), entry.font.size, entry.font.bold});
        return draws;
    }

    // The current telephone payment: payee "0099000123456", two bills of 45,000 and 38,500.
    static void telephonePayment(const QString& code)
    {
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.productCode = code;
        exchange.payee = "0099000123456";
        exchange.billTotal = "83500";
        exchange.adminFee = 2500;
        exchange.traceNo = 41;
        TelkomBill& bill = TelkomBill::instance();
        bill.telkomBillCount = 2;
        bill.telkomCustomerName = "SITI CONTOH";
        bill.telkomNpwp = "012345678901234";
        bill.telkomPeriods = {"", "X01PERIODE1", "X02PERIODE2", ""};
        bill.telkomAmounts = {0, 45000, 38500, 0};
    }

    static qsizetype count(const StepDraws& draws, const QString& text)
    {
        return std::count_if(draws.begin(), draws.end(), [&](const StepDraw& d) { return d.text == text; });
    }
};

// The instalment reprint page is the card-bill copy, read into the legacy record.
TEST_F(LegacyInstalmentPages, InstalmentReprintIsTheCardBillCopy)
{
    receipts().page.clear();
    printCardBillReceiptCopyPage();
    const StepDraws cardBill = drawn();
    openRecordset("SELECT * FROM tblTransactionLog WHERE LogID = ?", {"123"});

    EXPECT_EQ(print(&printStrukCicilanKTA), cardBill);
    EXPECT_TRUE(cardBill.contains(StepDraw{"123/T0001/15-Jan-26/10:20:30/PC-Kavra", 98, cardBill.last().y - 3, 8}));
    const LegacyReceiptRecord& record = window->record;
    EXPECT_EQ(record.logId, "123");
    EXPECT_EQ(record.footerDate, "15-Jan-26");
    EXPECT_EQ(record.referenceNo, "REF123");
    EXPECT_EQ(record.voucherSn, "SRRN123456");
    EXPECT_EQ(record.trxDateTime, "2026-01-15 10:20:30");
}

// The page of the current payment: "TEL" and "DEV" print the telephone rows, "WOM" its instalment
// rows, another code the labels of APPROVAL NO and NAMA only; totals in wide integers.
TEST_F(LegacyInstalmentPages, CurrentPaymentPageByProductCode)
{
    const double y4 = Y0 + 15; // NO PELANGGAN: 3 and 4 mm below the copy mark
    for (const QString code : {"TEL", "DEV"}) {
        SCOPED_TRACE(code.toStdString());
        telephonePayment(code);
        const StepDraws page = print(&printStrukTelkomWOM);
        const double name = y4 + 16;
        // "BLN :" is wider than the 9 mm before the month: drawn smaller, on its line.
        const double month = courierSizeWithin("BLN :", 10, 9);
        const double lowered = courierLoweredMm(10, month);
        for (const StepDraw& draw : StepDraws{
                 {"(TELKOM)", 5, Y0 + 4, 10, true},
                 {"099123456", 33, y4, 10}, {"099123456", 126, y4, 10},
                 {"NPWP", 5, y4 + 8, 10}, {"012345678901234", 126, y4 + 8, 10},
                 {"APPROVAL NO ", 98, name - 4, 10}, {"X01PERIODE1", 33, name - 4, 10},
                 {"SITI CONTOH", 126, name, 10},
                 {"45,000", 40, name + 4, 10}, {"BLN :", 71, name + 4 + lowered, month}, {"01", 80, name + 4, 10},
                 {"38,500", 133, name + 8, 10}, {"BLN :", 163, name + 8 + lowered, month}, {"02", 172, name + 8, 10},
                 {"ADMIN BANK", 5, name + 21 + lineHeight(8), 10}, {":Rp.", 31, name + 21 + lineHeight(8), 10},
                 {"5,000", 133, name + 21 + lineHeight(8), 10},
                 {"88,500", 40, name + 25 + lineHeight(8), 10},
                 {"41/T0001/15-Jan-26/10:20:30/PC-Kavra", 98, name + 39 + lineHeight(8), 8}})
            EXPECT_TRUE(page.contains(draw)) << testing::PrintToString(draw);
        // The left copy's name follows its colon.
        EXPECT_EQ(count(page, "SITI CONTOH"), 2);
        EXPECT_EQ(GatewayExchange::instance().payee, "0099000123456");
    }

    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.productCode = "WOM";
    exchange.payee = "";
    exchange.billTotal = "000000750000";
    InstalmentBill& instalment = InstalmentBill::instance();
    instalment = InstalmentBill{};
    instalment.instalmentApprovalNo = "AP1234";
    instalment.instalmentBillCount = 2;
    instalment.instalmentCustomerName = "JOKO";
    const StepDraws wom = print(&printStrukTelkomWOM);
    EXPECT_TRUE(wom.contains(StepDraw{"(Cicilan Kendaraan-WOM FINANCE)", 98, Y0 + 4, 10, true}));
    EXPECT_EQ(count(wom, "750,000"), 4);
    EXPECT_TRUE(wom.contains(StepDraw{"750,000", 133, y4 + 16, 10}));
    EXPECT_TRUE(wom.contains(StepDraw{"755,000", 133, y4 + 33 + lineHeight(8), 10}));
    for (const char* absent : {"NPWP", "ADMIN BANK", "BLN :"})
        EXPECT_EQ(count(wom, absent), 0) << absent;

    exchange.productCode = "PLN";
    exchange.productCaption = "stored caption";
    const StepDraws other = print(&printStrukTelkomWOM);
    EXPECT_TRUE(other.contains(StepDraw{"(stored caption)", 5, Y0 + 4, 10, true}));
    EXPECT_EQ(count(other, "APPROVAL NO"), 1);
    EXPECT_EQ(count(other, "TAGIHAN"), 0);
    EXPECT_TRUE(other.contains(StepDraw{"0", 40, y4 + 25 + lineHeight(8), 10}));
}

// Fourteen telephone bills of fee 2,500: a fee total of 35,000 (beyond 16 bits) in ADMIN BANK and
// in the total; rows after the third print their labels only.
TEST_F(LegacyInstalmentPages, FeeTotalsBeyondSixteenBits)
{
    telephonePayment("TEL");
    TelkomBill::instance().telkomBillCount = 14;
    const StepDraws page = print(&printStrukTelkomWOM);
    EXPECT_EQ(count(page, "TAGIHAN"), 28);
    EXPECT_EQ(count(page, "BLN :"), 28);
    EXPECT_EQ(count(page, "35,000"), 2);
    EXPECT_EQ(count(page, "118,500"), 2);
}

TEST_F(LegacyInstalmentPages, PagesWritePdfs)
{
    telephonePayment("TEL");
    for (const auto& [name, layout] : {std::pair{"legacy-instalment-reprint.pdf", &printStrukCicilanKTA},
                                      std::pair{"legacy-telephone-payment.pdf", &printStrukTelkomWOM}}) {
        openRecordset("SELECT * FROM tblTransactionLog WHERE LogID = ?", {"123"});
        const QList<PdfWord> words = pdfWords(writePdf(QString::fromLatin1(name), layout));
        ASSERT_FALSE(words.isEmpty()) << name;
        for (const PdfWord& word : words)
            EXPECT_TRUE(word.liesOnItsPage()) << name << " " << word.text.toStdString();
    }
}

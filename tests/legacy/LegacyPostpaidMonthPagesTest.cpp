/*
 * Checks the receipt pages that printStrukPLNBayar draws for a postpaid payment, one page per paid
 * month. SetUp fills the shared exchange, message-line and bill records that the print reads, and
 * a test then changes the counts or a month before printing. The expected draws are rebuilt by
 * monthPage and compared in order with the recorded ones, so text, place, size, weight and
 * sequence all count. The last test writes a PDF instead and looks at where its words fall.
 */
#include "LegacyStepPagesFixture.h"

#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "legacy/LegacyPostpaidMonthPages.h"
#include "PdfWords.h"
#include "gateway/PlnPostpaidBill.h"

namespace {


} // namespace

// The current payment of a postpaid bill as the inquiry and payment leave it.
class LegacyPostpaidMonthPages : public LegacyStepPagesFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the records below are single shared instances, so
        // values a test changes are put back here for the next one.
        LegacyStepPagesFixture::SetUp();
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.payee = "531234567890";
        exchange.adminFee = 2500;
        exchange.traceNo = 41;
        exchange.transactionDateTime = QDateTime(QDate(2026, 1, 15), QTime(9, 8, 7));
        GatewayMessageLines& lines = GatewayMessageLines::instance();
        lines.messageLines[0] = "STRUK PEMBAYARAN PLN PASCABAYAR";
        // The blanks around the name are deliberate: the page is expected to show it trimmed, as
        // "BUDI UJICOBA".
        lines.lineValues = {"  BUDI UJICOBA  "};
        PlnPostpaidBill& bill = PlnPostpaidBill::instance();
        bill.billCount = 1;
        bill.outstandingMonths = 1;
        bill.tariffPower = "R1/1300";
        bill.serviceInfo = "123";
        // Months are stored from index 1, with the period as year and month in one number: 201308
        // prints as "Ags13".
        setMonth(1, 201308, 125000, "00012345", "00012678");
        setMonth(2, 201309, 99000, "00012678", "00012900");
    }

    static void setMonth(int i, qint32 period, double total, const QString& from, const QString& to)
    {
        PlnPostpaidBill& bill = PlnPostpaidBill::instance();
        bill.billPeriod[i] = period;
        bill.monthTotal[i] = total;
        bill.monthNonSubsidy[i] = 1250000;
        bill.meterFrom[i] = from;
        bill.meterTo[i] = to;
    }

    // The draws of one month's page: its title, bill month, amounts (the fee with the blanks its
    // month total asks for) and arrears sentence.
    StepDraws monthPage(const QString& billMonth, const QString& bill, const QString& fee, const QString& total,
                        int arrears) const
    {
        // The statement's second line stands one 8-point line under its first, so everything from
        // there down carries this height as an offset.
        const double l8 = lineHeight(8);
        StepDraws d{{"STRUK PEMBAYARAN PLN PASCABAYAR", 5, 5, 12, true}};
        const auto rows = [&](double first, const QString& tariff) {
            const auto field = [&](double y, const QString& label, const QString& colon, double x, const QString& value) {
                // An empty value leaves no draw at all, only its label and colon, as for AJ REF
                // here.
                d += {{label, 5, y, 10}, {colon, 28, y, 10}};
                if (!value.isEmpty())
                    d += StepDraw{value, x, y, 10};
            };
            field(first, "IDPEL", ":", 30, "531234567890");
            field(first + 3, "NAMA", ":", 30, "BUDI UJICOBA");
            field(first + 6, "TARIF/DAYA", ":", 30, tariff);
            field(first + 9, "RP TAG PLN", ":Rp  ", 39, bill);
            field(first + 12, "AJ REF", ":", 30, "");
            field(first + 15, "BL/TH", ":", 30, billMonth);
            // Only "Ags13" gets the first month's meter readings; a test with a third month has to
            // extend this choice and SetUp's data.
            field(first + 18, "STAND METER", ":", 30, billMonth == "Ags13" ? "00012345-00012678" : "00012678-00012900");
            field(first + 21, "NON SUBSIDI", ":", 30, "Rp  1,250,000");
        };
        const auto amounts = [&](double y) {
            d += {{"ADMIN BANK", 5, y, 10}, {"Rp ", 30, y, 10}, {fee, 39, y, 10},
                  {"TOTAL BAYAR", 5, y + 3, 10}, {"Rp ", 30, y + 3, 10}, {total, 39, y + 3, 10}};
        };
        const QString trace = "41/T0001/15-Jan-2026/09:08:07/PC-Kavra";
        const QString cut = QString(18, '-') + "potong disini" + QString(18, '-');
        // The page holds two copies of the bill rows, and the tariff carries " VA" only in the
        // upper one.
        rows(11, "R1/1300 VA");
        amounts(45);
        d += {{trace, 5, 63, 8}, {cut, 5, 66, 8}, {"STRUK PEMBAYARAN TAGIHAN LISTRIK", 5, 71, 12, true}};
        rows(77, "R1/1300");
        d += {{"PLN menyatakan struk ini bukti pembayaran yang sah", 5, 103, 8},
              {"mohon disimpan", 28, 103 + l8, 8}};
        amounts(108 + l8);
        // Without arrears the sentence is left out but its room stays: the slogan stands at 119 +
        // l8 either way.
        if (arrears > 0)
            d += StepDraw{"Anda masih memiliki sisa Tunggakan " + QString::number(arrears) + " bulan ", 15, 116 + l8, 8};
        d += {{"``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``", 10, 119 + l8, 8},
              {"INFORMASI HUB: 123", 25, 122 + l8, 8},
              {trace, 5, 126 + l8, 8},
              {cut, 5, 129 + l8, 8}};
        return d;
    }
};

// One paid month with one outstanding: no arrears sentence; the month in its Indonesian name.
TEST_F(LegacyPostpaidMonthPages, OnePaidMonth)
{
    // The fee is padded to the length of the month's amount: "2,500" gets two blanks beside
    // "125,000" and one beside "99,000".
    EXPECT_EQ(print(&printStrukPLNBayar), monthPage("Ags13", "125,000", "  2,500", "127,500", 0));
    EXPECT_EQ(receipts().pageSetupCalls, QStringList({"setNarrowPage"}));
    EXPECT_EQ(window->record.monthName, "Ags");
    EXPECT_EQ(window->record.arrearsMonths, "0");
}

// Two paid months of three outstanding: a new page for the second, arrears 2 then 1; the bill
// record's month counter is not moved.
TEST_F(LegacyPostpaidMonthPages, TwoPaidMonthsOnTwoPages)
{
    PlnPostpaidBill::instance().billCount = 2;
    PlnPostpaidBill::instance().outstandingMonths = 3;
    // The arrears are the outstanding months less those printed so far, 3 - 1 = 2 and then 3 - 2 =
    // 1. The fee is added on both pages: 99,000 + 2,500 = 101,500.
    EXPECT_EQ(print(&printStrukPLNBayar),
              monthPage("Ags13", "125,000", "  2,500", "127,500", 2)
                  + monthPage("Sep13", "99,000", " 2,500", "101,500", 1));
    // One new-page entry for two pages: the first month prints on the page already open.
    EXPECT_EQ(receipts().page.entriesOf(RecordingPageSurface::Entry::NewPage).size(), 1);
    EXPECT_EQ(window->record.monthName, "Sep");
}

// Month digits outside the table leave the month name empty, not an earlier one; counts outside 1
// to 4 print nothing and are told.
TEST_F(LegacyPostpaidMonthPages, BadMonthsAndCounts)
{
    // Set beforehand so that a name left over from an earlier print would show up in the check
    // below.
    window->record.monthName = "Jan";
    setMonth(1, 201313, 125000, "00012345", "00012678");
    const StepDraws page = print(&printStrukPLNBayar);
    // Month 13 has no name, so only the year's "13" remains, on the BL/TH row at 11 + 15 = 26.
    EXPECT_TRUE(page.contains(StepDraw{"13", 30, 26, 10})) << testing::PrintToString(page);
    EXPECT_EQ(window->record.monthName, "");

    // 0 and 5 lie just outside the range; 1.5 lies within it but is not a whole number of months,
    // and is refused as well.
    for (const double count : {0.0, 5.0, 1.5}) {
        PlnPostpaidBill::instance().billCount = count;
        // Cleared on each pass so that the single message counted below belongs to this count.
        env->dialogs.clear();
        EXPECT_TRUE(print(&printStrukPLNBayar).isEmpty());
        EXPECT_EQ(boxTexts().size(), 1) << count;
        EXPECT_TRUE(errorLogWritten());
    }
}

TEST_F(LegacyPostpaidMonthPages, WritesAPdf)
{
    PlnPostpaidBill::instance().billCount = 2;
    PlnPostpaidBill::instance().outstandingMonths = 3;
    const QList<PdfWord> words = pdfWords(writePdf("legacy-postpaid-per-month.pdf", &printStrukPLNBayar));
    // Stops the test here when no words were read, since last() needs a list that is not empty.
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.last().page, 2);
    for (const PdfWord& word : words)
        EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString();
}

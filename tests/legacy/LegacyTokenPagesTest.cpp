#include "LegacyStepPagesFixture.h"

#include "core/GatewayExchange.h"
#include "legacy/LegacyInstalmentPages.h"
#include "legacy/LegacyPostpaidMonthPages.h"
#include "legacy/LegacyTokenPages.h"
#include "receipts/MainReceiptRecords.h"
#include "PdfWords.h"
#include "layouts/PrepaidCopyPage.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/PrepaidTokenRecord.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"

namespace {

const double Twip = 25.4 / 1440;
const QString Title = QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR");

} // namespace

// A purchase as the prepaid reprint path leaves it: the token record cut from the stored answer,
// the log row's amount and fee, its LogID and time in the record.
class LegacyTokenPages : public LegacyStepPagesFixture
{
protected:
    void SetUp() override
    {
        LegacyStepPagesFixture::SetUp();
        printForReal({&printStrukPPLN});
        fillTokenPurchase("123");
    }

    static void setMinorDigits(const QString& digit)
    {
        PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        for (QString* minor : {&token.adminMinor, &token.stampDutyMinor, &token.vatMinor, &token.streetLightTaxMinor,
                               &token.instalmentMinor, &token.powerPurchaseMinor, &token.kwhMinor})
            *minor = digit;
    }

    // The transaction list's token copy of the same purchase and trace.
    StepDraws transactionListCopy()
    {
        MainReceiptRecords::row().storedDateTime = window->record.trxDateTime;
        receipts().page.clear();
        printPrepaidReceiptCopyPage(QStringLiteral("(Copy Struk)"), QStringLiteral("123"));
        return drawn();
    }

    StepDraws drawn()
    {
        StepDraws draws;
        for (const RecordingPageSurface::Entry& entry : receipts().page.texts())
            draws.append({entry.text, entry.xMm(), entry.yMm(), entry.font.size, entry.font.bold});
        return draws;
    }

    static StepDraws movedX(StepDraws draws, double from, double to)
    {
        for (StepDraw& draw : draws)
            if (std::abs(draw.x - from) < 0.05)
                draw.x = to;
        return draws;
    }

    static QString traceText() { return QStringLiteral("123/T0001/15-Jan-2026/10:20:30/PC-Kavra"); }
};

// The one-copy page with right-aligned amounts, item by item.
static StepDraws rightAlignedPage(double lineHeight10)
{
    const double t = 15 + Twip;
    const double r = t + 4 + lineHeight10 + 2; // the first row, under the copy mark's line
    const auto row = [](StepDraws& d, double y, const QString& label, const QString& colon, const QString& value) {
        d += {{label, 5, y, 10}, {colon, 27, y, 10}, {value, 30, y, 10}};
    };
    const auto amount = [](StepDraws& d, double y, const QString& label, const QString& colon, const QString& value) {
        d += {{label, 100, y, 10}, {colon, 124, y, 10}, {value, 130, y, 10}};
    };
    StepDraws d{{Title, 35, t, 12, true}, {"(Copy Struk)", 5, t + 4, 10}};
    row(d, r, "NO METER", ":", "12345678901");
    amount(d, r, "ADMIN BANK", ": Rp.", "      2,500.00");
    row(d, r + 3, "NAMA", ":", "BUDI UJICOBA             ");
    amount(d, r + 3, "METERAI", ": Rp.", "          0.00");
    row(d, r + 6, "TARIF/DAYA", ":", "R1  /000001300 VA");
    amount(d, r + 6, "PPn", ": Rp.", "          6.00");
    row(d, r + 9, "AJ REF", ":", "AJ0123456789ABCDEF0123456789ABCD");
    amount(d, r + 9, "PPJ", ": Rp.", "      1,234.56");
    amount(d, r + 12, "ANGSURAN", ": Rp.", "          0.50");
    row(d, r + 15, "RP BAYAR", ": ", "Rp.     20,000.00");
    amount(d, r + 15, "RP TOKEN", ": Rp.", "     18,500.00");
    amount(d, r + 18, "JML KWH", ":    ", "         32.25");
    const double token = r + 24;
    d += {{"TOKEN", 4, token, 10, true}, {":", 18, token, 10, true}, {"1234 5678 9012 3456 7890", 21, token, 10, true}};
    const double thanks = token + 6;
    d += {{"TERIMA KASIH", 60, thanks, 10},
          {"   ", 0, thanks + lineHeight10, 10},
          {"``Harga Listrik PraBayar (LPB) Anda Rp. ... /kWh & Ayo Bebas Narkoba``", 10, thanks + lineHeight10, 10},
          {"INFORMASI HUB : 123", 50, thanks + 2 * lineHeight10, 10},
          {"123/T0001/15-Jan-2026/10:20:30/PC-Kavra", 5, thanks + 2 * lineHeight10 + 6, 8},
          {QString(52, '-') + "potong disini" + QString(50, '-'), 5, thanks + 2 * lineHeight10 + 9, 8}};
    return d;
}

// Charges of one and two hundredths print "0.05" and "0.50"; a zero "0.00"; the trace is the log
// row's, not the last gateway request's.
TEST_F(LegacyTokenPages, RightAlignedPagePrintsEveryRowInItsPlace)
{
    EXPECT_EQ(print(&printStrukPPLNRataKanan), rightAlignedPage(lineHeight(10)));
    EXPECT_EQ(receipts().pageSetupCalls, QStringList({"setNarrowPage"}));
    EXPECT_EQ(window->record.footerDate, "15-Jan-2026");
}

// The one-copy page is the right-aligned one with its differences: the copy mark leads a plain
// title, amounts follow "Rp." at 127 with whole fee and payment and "Rp.0" for a zero charge, and
// the RP TOKEN and JML KWH rows end their lines.
TEST_F(LegacyTokenPages, OneCopyPageIsTheRightAlignedPageWithItsDifferences)
{
    const double l10 = lineHeight(10);
    StepDraws expected = rightAlignedPage(l10);
    expected.removeAt(indexOf(expected, "(Copy Struk)"));
    expected[0] = {"(Copy Struk) " + Title, 25, 15 + Twip, 12, false};
    const std::pair<const char*, const char*> values[] = {
        {"      2,500.00", "Rp.2,500"}, {"          0.00", "Rp.0"}, {"          6.00", "Rp.6.00"},
        {"      1,234.56", "Rp.1,234.56"}, {"          0.50", "Rp.0.50"}, {"Rp.     20,000.00", "Rp.20,000"},
        {"     18,500.00", "Rp.18,500.00"}, {"         32.25", "32.25"}};
    for (const auto& [from, to] : values)
        expected[indexOf(expected, from)].text = to;
    for (StepDraw& draw : expected) {
        if (draw.text == ": Rp.")
            draw.text = ": ";
        if (std::abs(draw.x - 130) < 0.05)
            draw.x = 127;
    }
    expected[indexOf(expected, "PPJ") + 1].text = ":";
    expected[indexOf(expected, ":    ")].text = ": ";
    expected = shiftedFrom(expected, "NO METER", -l10);
    expected = shiftedFrom(expected, "JML KWH", l10);
    expected = shiftedFrom(expected, "TOKEN", l10);
    expected[indexOf(expected, "TOKEN")].bold = false;
    expected[indexOf(expected, "TOKEN") + 1] = {": ", 18, expected[indexOf(expected, "TOKEN")].y, 10, false};
    expected[indexOf(expected, "TERIMA KASIH")].x = 65;
    expected[indexOf(expected, "   ") + 1].text = "Harga Listrik PraBayar (LPB) Anda Rp. ... /kWh & Ayo Bebas Narkoba";

    EXPECT_EQ(print(&printStrukPPLNSatu), expected);
}

// The reprint page is the transaction list's token copy with its differences: one title at 75,
// the stub's amounts at 26 and the right group's at 176, the information text 2 mm lower and ending
// its line, the service line 2 mm under it; no preparing call of the page set-up.
TEST_F(LegacyTokenPages, ReprintPageIsTheTransactionListCopyWithItsDifferences)
{
    StepDraws expected = movedX(movedX(transactionListCopy(), 32, 26), 178, 176);
    receipts().pageSetupCalls.clear();
    expected.removeFirst(); // the stub's title
    expected = shiftedFrom(expected, "Informasi Hubungi Call Center 123", 2);
    expected = shiftedFrom(expected, "INFORMASI HUB : 012345", lineHeight(8) + 2 - 3);
    const StepDraws page = print(&printStrukPPLN);
    EXPECT_EQ(page, expected);
    EXPECT_EQ(page[0], (StepDraw{"(Copy Struk)" + Title, 75, 15 + Twip, 12, true}));
    EXPECT_EQ(receipts().pageSetupCalls, QStringList({"setNarrowPage"}));
    EXPECT_TRUE(page.contains(StepDraw{traceText(), 75, page.last().y - 3, 7, false}));
}

// The side-by-side page: the same three groups under two 10-point titles with the copy marks on a
// line of their own, every row 1 mm lower, every amount in hundredths whatever its minor digit, and
// the fixed thank-you, slogan and information lines in place of the stored information text.
TEST_F(LegacyTokenPages, SideBySidePageIsTheTransactionListCopyWithItsDifferences)
{
    const StepDraws base = movedX(movedX(transactionListCopy(), 32, 26), 178, 176);
    const double t = 15 + Twip;
    StepDraws expected{{Title, 5, t, 10, true}, {Title, 101, t, 10, true}, {"(Copy Struk)", 5, t + 4, 8},
                       {"(Copy Struk)", 75, t + 4, 8}};
    const qsizetype thanks = indexOf(base, "TERIMA KASIH");
    expected += base.mid(2, thanks - 2);
    expected = shiftedFrom(expected, "NO METER", 1);
    expected = shiftedFrom(expected, "TOKEN", -1, 5);
    const double y = base[thanks].y;
    const double l8 = lineHeight(8);
    expected += {{"TERIMA KASIH", 130, y, 8},
                 {"   ", 0, y + l8, 8},
                 {"``Harga Listrik PraBayar (LPB) Anda Rp. ... /kWh & Ayo Bebas Narkoba``", 80, y + l8, 8},
                 {"INFORMASI HUB : 123", 120, y + 2 * l8, 8},
                 {traceText(), 5, y + 2 * l8 + 6, 7},
                 {traceText(), 75, y + 2 * l8 + 6, 7},
                 {QString(59, '-') + "potong disini" + QString(57, '-'), 5, y + 2 * l8 + 9, 7}};

    setMinorDigits("0");
    EXPECT_EQ(print(&printStrukPPLNMendatar), expected);
}

// Each page as a PDF in the build folder, read back: every word on the page.
TEST_F(LegacyTokenPages, PagesWritePdfs)
{
    for (const auto& [name, layout] : {std::pair{"legacy-token-reprint.pdf", &printStrukPPLN},
                                      std::pair{"legacy-token-side-by-side.pdf", &printStrukPPLNMendatar},
                                      std::pair{"legacy-token-one-copy.pdf", &printStrukPPLNSatu},
                                      std::pair{"legacy-token-right-aligned.pdf", &printStrukPPLNRataKanan}}) {
        const QList<PdfWord> words = pdfWords(writePdf(QString::fromLatin1(name), layout));
        ASSERT_FALSE(words.isEmpty()) << name;
        for (const PdfWord& word : words)
            EXPECT_TRUE(word.liesOnItsPage()) << name << " " << word.text.toStdString();
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "1234"; })) << name;
    }
}

// The layouts that no dispatcher calls are watched as the dispatchers watch theirs: without a
// printer each is written to the error log and told as not printed.
TEST_F(LegacyTokenPages, NoPrinterIsToldAsNotPrinted)
{
    PlnPostpaidBill::instance().billCount = 1;
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    for (const auto& [name, layout] : {std::pair{"printStrukPPLNSatu", &printStrukPPLNSatu},
                                      std::pair{"printStrukPPLNMendatar", &printStrukPPLNMendatar},
                                      std::pair{"printStrukPPLNRataKanan", &printStrukPPLNRataKanan},
                                      std::pair{"printStrukTelkomWOM", &printStrukTelkomWOM},
                                      std::pair{"printStrukPLNBayar", &printStrukPLNBayar}}) {
        env->dialogs.clear();
        layout(window->record);
        ASSERT_EQ(boxTexts().size(), 1) << name;
        EXPECT_TRUE(boxTexts()[0].startsWith(ReceiptNotPrintedMessage)) << name;
        EXPECT_TRUE(errorLogWritten()) << name;
    }
    PageSurface::setInstance(&receipts().page);
}

// The amount forms of the token pages: a charge (METERAI) and the kWh under the minor digit "2" and
// another, on the reprint page (right group), the right-aligned page and the one-copy page.
TEST_F(LegacyTokenPages, AmountForms)
{
    const auto valueOf = [](const StepDraws& draws, const QString& label, double x) {
        return draws.value(indexOf(draws, label, x) + 2).text.trimmed();
    };
    const struct
    {
        const char* stampDuty;
        const char* reprintTwo;   // minor digit "2"
        const char* reprintOther; // any other digit
        const char* rightAligned;
        const char* oneCopy;
    } charges[] = {
        {"0", "0.00", "0", "0.00", "Rp.0"},
        {"5", "0.05", "5", "0.05", "Rp.0.05"},
        {"50", "0.50", "50", "0.50", "Rp.0.50"},
        {"600", "6.00", "600", "6.00", "Rp.6.00"},
        {"123456", "1,234.56", "123,456", "1,234.56", "Rp.1,234.56"},
    };
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    for (const auto& c : charges) {
        SCOPED_TRACE(c.stampDuty);
        token.stampDuty = c.stampDuty;
        token.stampDutyMinor = "2";
        EXPECT_EQ(valueOf(print(&printStrukPPLN), "METERAI", 150), c.reprintTwo);
        EXPECT_EQ(valueOf(print(&printStrukPPLNRataKanan), "METERAI", 100), c.rightAligned);
        EXPECT_EQ(valueOf(print(&printStrukPPLNSatu), "METERAI", 100), c.oneCopy);
        token.stampDutyMinor = "0";
        EXPECT_EQ(valueOf(print(&printStrukPPLN), "METERAI", 150), c.reprintOther);
        EXPECT_EQ(valueOf(print(&printStrukPPLNRataKanan), "METERAI", 100), c.rightAligned);
    }
    const std::pair<const char*, const char*> kwhs[] = {{"0", "0.00"}, {"5", "0.05"}, {"100", "1.00"}, {"1234567", "12345.67"}};
    for (const auto& [kwh, text] : kwhs) {
        token.kwh = kwh;
        EXPECT_EQ(valueOf(print(&printStrukPPLN), "JML KWH", 150), text) << kwh;
        EXPECT_EQ(valueOf(print(&printStrukPPLNSatu), "JML KWH", 100), text) << kwh;
    }
}

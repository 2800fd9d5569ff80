#include "TopupReceiptFixture.h"

#include "platform/BusyPointer.h"
#include "platform/PdfPageSurface.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"
#include "RecordingPageSurface.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupReceiptDrivers.h"
#include "prepaid/TopupReceiptPage.h"
#include "receipts/MainReceiptRecords.h"
#include "support/CourierDraws.h"

#include <QDir>
#include <QProcess>

#include <cmath>
#include <functional>

namespace {

using Entry = RecordingPageSurface::Entry;

// One line of a page: its Y as millimetres plus so many lines of 10, 8 and 7 points, its size
// and its texts at their X.
struct Line
{
    double mm;
    int l10;
    int l8;
    int l7;
    double size;
    QList<std::pair<double, QString>> texts;
};

void expectDraws(const QList<Entry>& drawn, const QList<Line>& lines)
{
    const double l10 = courierLineHeight(10), l8 = courierLineHeight(8), l7 = courierLineHeight(7);
    QList<Entry> expected;
    for (const Line& line : lines) {
        double markEnd = 0;
        for (const auto& [x, text] : line.texts) {
            Entry e;
            // The currency mark is wider than the 5 mm before the amount and keeps its size: the
            // amount follows where it ends.
            e.xTwips = qMax(x, markEnd) * PageSurface::TwipsPerMillimetre;
            e.yTwips = (line.mm + line.l10 * l10 + line.l8 * l8 + line.l7 * l7) * PageSurface::TwipsPerMillimetre;
            e.font.size = line.size;
            e.text = text;
            markEnd = text == QLatin1String(":Rp.") ? x + courierTextWidth(text, line.size) : 0;
            expected.append(e);
        }
    }
    expectCourierDraws(drawn, expected);
}

// The top-up page of the fixture's sale, with `mark` beside the product when given.
QList<Line> topupPage(const QString& productLine, const QString& mark, const QString& destination,
                      const QString& amount)
{
    QList<std::pair<double, QString>> product{{1, productLine}};
    if (!mark.isEmpty())
        product.append({35, mark});
    return {
        {1, 0, 0, 0, 10, {{23, "     Kavra"}}},
        {8, 1, 0, 0, 7, product},
        {12, 1, 0, 0, 7, {{1, "TID"}, {10, ":"}, {12, "T0001"}}},
        {16, 1, 0, 1, 7, {{1, "Date"}, {10, ":"}, {12, "15/01/2026"}, {35, "Time"}, {43, ":"}, {45, "09:05:07"}}},
        {20, 1, 0, 1, 7, {{1, "MSISDN"}, {10, ":"}, {12, destination}, {34, "Amount"}, {43, ":Rp."}, {48, amount}}},
        {24, 1, 0, 1, 7, {{1, "Ref No"}, {10, ":"}, {12, "REF0001234"}}},
        {28, 1, 0, 1, 7, {{1, "S/N"}, {10, ":"}, {12, "SN99887766"}}},
        {36, 1, 0, 1, 7, {{8, "UNTUK KELUHAN/GANGGUAN HUBUNGI"}}},
        {40, 1, 0, 1, 7, {{8, "        021-1234567"}}},
        {44, 1, 0, 1, 7, {{20, "Terima Kasih"}}},
    };
}

} // namespace

using TopupReceiptPage = TopupReceiptFixture;

TEST_F(TopupReceiptPage, TopupPageDrawsTheSaleFromTheFrame)
{
    useSwitches(QStringLiteral("menurun default2 printer2"));
    TopupFrameInputs inputs = topupInputs();
    inputs.destination = QStringLiteral(" 081234567890");
    printTopupReceipt(inputs);
    expectDraws(env->page.texts(), topupPage("Topup-XL Reguler", {}, " 081234567890", "25,000"));
    EXPECT_EQ(env->page.documentCount(), 1);
    const QList<Entry> paper = env->page.entriesOf(Entry::PaperSize);
    const QList<Entry> quality = env->page.entriesOf(Entry::PrintQuality);
    ASSERT_FALSE(paper.isEmpty());
    ASSERT_FALSE(quality.isEmpty());
    EXPECT_EQ(paper.last().value, 1);
    EXPECT_EQ(quality.last().value, -4);
    EXPECT_TRUE(env->dialogs.boxes().isEmpty());
    EXPECT_FALSE(BusyPointer::isBusy());
}

// The status check's page: the checked row's product, destination and amount, "Copy struk" beside
// the product, the status answer's numbers, whatever the frame holds.
TEST_F(TopupReceiptPage, StatusPageDrawsTheCheckedRowWithItsMark)
{
    useSwitches(QStringLiteral("mendatar default1 printer2"));
    printTopupStatusReceipt("XL Reguler", "081234567890", "25,000", "REF0001234", "SN99887766");
    expectDraws(env->page.texts(), topupPage("Topup-XL Reguler", "Copy struk", "081234567890", "25,000"));
}

// The top-up copy: "Kavra" without blanks, an 8-point second header line (so the body stands
// higher), "Copy struk" beside the listed type and product, the logged date and time, the listed
// destination without its blanks.
TEST_F(TopupReceiptPage, TopupCopyDrawsTheListedRowAndTheLoggedTime)
{
    useSwitches(QStringLiteral("mendatar default1 printer2"));
    LogRow row;
    row.destination = QStringLiteral("081234567890 ");
    insertLog(row);
    reprintTopupReceipt(listed(row));
    expectDraws(env->page.texts(),
                {
                    {1, 0, 0, 0, 10, {{23, "Kavra"}}},
                    {8, 0, 1, 0, 7, {{1, "Topup-XL Reguler"}, {35, "Copy struk"}}},
                    {12, 0, 1, 0, 7, {{1, "TID"}, {10, ":"}, {12, "T0001"}}},
                    {16, 0, 1, 1, 7, {{1, "Date"}, {10, ":"}, {12, "05/03/2011"}, {35, "Time"}, {43, ":"}, {45, "14:07:09"}}},
                    {20, 0, 1, 1, 7, {{1, "MSISDN"}, {10, ":"}, {12, "081234567890"}, {34, "Amount"}, {43, ":Rp."}, {48, "25,000"}}},
                    {24, 0, 1, 1, 7, {{1, "Ref No"}, {10, ":"}, {12, "REF0001234"}}},
                    {28, 0, 1, 1, 7, {{1, "S/N"}, {10, ":"}, {12, "SN99887766"}}},
                    {36, 0, 1, 1, 7, {{8, "UNTUK KELUHAN/GANGGUAN HUBUNGI"}}},
                    {40, 0, 1, 1, 7, {{8, "        021-1234567"}}},
                    {44, 0, 1, 1, 7, {{20, "Terima Kasih"}}},
                });
    EXPECT_EQ(MainReceiptRecords::window().footer.footerDate, QStringLiteral("05/03/2011"));
    EXPECT_EQ(MainReceiptRecords::window().footer.footerTime, QStringLiteral("14:07:09"));
}

TEST_F(TopupReceiptPage, TokenPageDrawsTheVoucherTypeAndTwoContactLines)
{
    useSwitches(QStringLiteral("mendatar default1 printer2"));
    printTokenReceipt(tokenInputs());
    expectDraws(env->page.texts(),
                {
                    {1, 0, 0, 0, 10, {{23, "     Kavra"}}},
                    {8, 1, 0, 0, 7, {{1, "Token-DIVO 50"}}},
                    {12, 1, 0, 0, 7, {{1, "TID"}, {10, ":"}, {12, "T0001"}}},
                    {16, 1, 0, 1, 7, {{1, "Date"}, {10, ":"}, {12, "15/01/2026"}, {35, "Time"}, {43, ":"}, {45, "09:05:07"}}},
                    {20, 1, 0, 1, 7, {{1, "MSISDN"}, {10, ":"}, {12, "081234567890"}, {34, "Amount"}, {43, ":Rp."}, {48, "50,000"}}},
                    {24, 1, 0, 1, 7, {{1, "Ref No"}, {10, ":"}, {12, "REF0001234"}}},
                    {28, 1, 0, 1, 7, {{1, "S/N"}, {10, ":"}, {12, "SN99887766"}}},
                    {36, 1, 0, 1, 7, {{8, "UNTUK KELUHAN/GANGGUAN HUBUNGI"}}},
                    {40, 1, 0, 1, 7, {{10, "YM: kavra.voucher Telp 021-7654321"}}},
                    {44, 1, 0, 1, 7, {{14, "cs@kavra-voucher.co.id"}}},
                    {48, 1, 0, 1, 7, {{20, "Terima Kasih"}}},
                });
    for (const QString& text : drawn())
        EXPECT_FALSE(text.contains("PASS4321")); // the token password is never on paper
}

// The token copy: "(Copy Struk)" on a line of its own, the time and amount further right, and the
// reference and serial lines each ending with a line feed, so the foot stands lower.
TEST_F(TopupReceiptPage, TokenCopyDrawsItsMarkOnALineOfItsOwn)
{
    useSwitches(QStringLiteral("menurun default1 printer2"));
    insertLog(tokenLog());
    reprintTokenReceipt(listed(tokenLog()));
    expectDraws(env->page.texts(),
                {
                    {1, 0, 0, 0, 10, {{23, "     Kavra"}}},
                    {8, 1, 0, 0, 7, {{1, "Token-DIVO-DV50"}}},
                    {12, 1, 0, 0, 7, {{1, "(Copy Struk)"}}},
                    {16, 1, 0, 0, 7, {{1, "TID"}, {10, ":"}, {12, "T0001"}}},
                    {20, 1, 0, 1, 7, {{1, "Date"}, {10, ":"}, {12, "05/03/2011"}, {35, "Time"}, {47, ":"}, {49, "14:07:09"}}},
                    {24, 1, 0, 1, 7, {{1, "MSISDN"}, {10, ":"}, {12, "081234567890"}, {35, "Amount"}, {47, ":Rp."}, {52, "50,000"}}},
                    {28, 1, 0, 1, 7, {{1, "Ref No"}, {10, ":"}, {12, "REF0001234"}}},
                    {32, 1, 0, 2, 7, {{1, "S/N"}, {10, ":"}, {12, "1234-5678-9012"}}},
                    {40, 1, 0, 3, 7, {{8, "UNTUK KELUHAN/GANGGUAN HUBUNGI"}}},
                    {44, 1, 0, 3, 7, {{10, "YM: kavra.voucher Telp 021-7654321"}}},
                    {48, 1, 0, 3, 7, {{14, "cs@kavra-voucher.co.id"}}},
                    {52, 1, 0, 3, 7, {{20, "Terima Kasih"}}},
                });
}

// The amount behind ":Rp.": grouped when it reads as a number, as it stands otherwise, nothing
// when empty.
TEST_F(TopupReceiptPage, AmountIsGroupedWhenItReadsAsANumber)
{
    useSwitches(QStringLiteral("mendatar default2 printer2"));
    const struct
    {
        const char* amount;
        const char* printed;
    } cases[] = {{"10000", "10,000"}, {"1500000", "1,500,000"}, {"abc", "abc"}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        env->page.clear();
        TopupFrameInputs inputs = topupInputs();
        inputs.amount = QString::fromLatin1(c.amount);
        printTopupReceipt(inputs);
        // The amount follows where ":Rp." ends, on its line.
        QStringList atAmount;
        const QList<Entry> texts = env->page.texts();
        for (qsizetype i = 1; i < texts.size(); ++i)
            if (texts[i - 1].text == QLatin1String(":Rp.") && std::abs(texts[i].yMm() - texts[i - 1].yMm()) < 0.01)
                atAmount << texts[i].text;
        EXPECT_EQ(atAmount, c.printed ? QStringList{QString::fromLatin1(c.printed)} : QStringList{});
    }
}

// No usable printer: nothing is drawn, no statement stops the layout, and the driver tells the
// operator that the receipt was not printed; the pointer is normal again.
TEST_F(TopupReceiptPage, NoPrinterIsToldAsNotPrinted)
{
    useSwitches(QStringLiteral("mendatar default1 printer2"));
    PrinterPageSurface noPrinter(QStringLiteral("kavra-no-such-printer"));
    PageSurface::setInstance(&noPrinter);
    printTokenReceipt(tokenInputs());
    PageSurface::setInstance(&env->page);
    ASSERT_EQ(env->dialogs.boxes().size(), 1);
    EXPECT_TRUE(env->dialogs.last().text.startsWith(ReceiptNotPrintedMessage));
    EXPECT_TRUE(env->readFile(QStringLiteral("errorLog.txt")).contains("printTokenReceipt"));
    EXPECT_FALSE(BusyPointer::isBusy());
}

// Each page written to a PDF in the build folder for a person to look at; its text read back.
TEST_F(TopupReceiptPage, PagesWrittenAsPdf)
{
    const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/topup-receipts");
    QDir().mkpath(folder);
    insertLog({});
    insertLog(tokenLog());
    const struct
    {
        const char* name;
        const char* switches;
        std::function<void()> print;
    } pages[] = {
        {"topup-page", "mendatar default2 printer2", [] { printTopupReceipt(topupInputs()); }},
        {"topup-status-page", "mendatar default1 printer2",
         [] { printTopupStatusReceipt("XL Reguler", "081234567890", "25,000", "REF0001234", "SN99887766"); }},
        {"topup-copy-page", "mendatar default1 printer2", [] { reprintTopupReceipt(listed({})); }},
        {"token-page", "mendatar default1 printer2", [] { printTokenReceipt(tokenInputs()); }},
        {"token-copy-page", "mendatar default1 printer2", [] { reprintTokenReceipt(listed(tokenLog())); }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const QString file = folder + QLatin1Char('/') + QLatin1String(p.name) + QStringLiteral(".pdf");
        QFile::remove(file);
        PdfPageSurface pdf(file);
        PageSurface::setInstance(&pdf);
        useSwitches(QString::fromLatin1(p.switches));
        p.print();
        PageSurface::setInstance(&env->page);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(content.contains(QStringLiteral("Terima Kasih"))) << content.toStdString();
        EXPECT_TRUE(content.contains(QStringLiteral("REF0001234")));
        EXPECT_TRUE(env->dialogs.boxes().isEmpty()) << env->dialogs.texts().join(" | ").toStdString();
    }
}

/*
 * Checks where the postpaid, message and totals receipts place their texts and logos on a page.
 * Each test fills the shared records, runs a layout against the recording surface in env.page, and
 * compares the recorded draws in millimetres. Loops clear the recorder and refill the records per
 * case, since both outlive a single print. Several tests then run a layout again through writePdf,
 * which swaps the surface, so those draws do not reach the recorder and the PDF is not compared
 * with anything.
 */
#include "BillReceiptFixture.h"
#include "mainpayment/BillReceiptLayouts.h"
#include "layouts/MessageCopyPages.h"
#include "layouts/MessageReceiptLayouts.h"
#include "platform/PageFontMetrics.h"
#include "receipts/ReceiptPrintCheck.h"

namespace {

// The height of one text line of "Courier New" at `points`, in mm.
double lineMm(double points)
{
    // The metrics give the height in twips, so it is divided down to the millimetres used by the
    // checks.
    return PageFontMetrics::lineHeight({QStringLiteral("Courier New"), points, false}) / PageSurface::TwipsPerMillimetre;
}

// Column `column` of "Courier New" at `points` (column 1 at the left edge), in mm.
double columnMm(int column, double points)
{
    // A Courier New character is 0.6 of the point size wide. Column 70 at 8 points is 69 * 4.8 =
    // 331.2 points, or 116.84 mm; column 54 at 10 points is 53 * 6 = 318 points, or 112.18 mm.
    return (column - 1) * 0.6 * points * 25.4 / 72;
}

class BillReceiptPages : public BillReceiptFixture
{
protected:
    // Every drawn text equal to `text`, as (x, y) in mm.
    QList<QPointF> placesOf(const QString& text) const
    {
        QList<QPointF> places;
        // The whole text must match, blanks included, so "  2,500" and "    2,500" are told apart.
        for (const auto& entry : env.page.texts())
            if (entry.text == text)
                places << QPointF(entry.xMm(), entry.yMm());
        return places;
    }

    QList<QPointF> logos() const
    {
        QList<QPointF> places;
        for (const auto& picture : env.page.entriesOf(RecordingPageSurface::Entry::Picture))
            places << QPointF(picture.xMm(), picture.yMm());
        return places;
    }

    static void expectPlaces(const QList<QPointF>& drawn, const QList<QPointF>& expected)
    {
        // Stops the loop from indexing past the shorter list. The assertion leaves only this
        // helper, so the calling test goes on.
        ASSERT_EQ(drawn.size(), expected.size());
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            // Compares item by item, so the expected places must be in drawing order. The
            // tolerance of 0.06 mm is about 3.4 twips.
            EXPECT_NEAR(drawn[i].x(), expected[i].x(), 0.06) << "item " << i;
            EXPECT_NEAR(drawn[i].y(), expected[i].y(), 0.06) << "item " << i;
        }
    }

    // Fills the table, the footer and the count of one receipt family, picked by a pointer to
    // member. Entries beyond the segments are blanked, so nothing from the previous case can be
    // drawn. The count is separate from the number of segments, which lets a case ask for more
    // lines than it stores.
    void storeLines(const QStringList& segments, int MessageReceipt::*count, int countValue)
    {
        auto& lines = GatewayMessageLines::instance().messageLines;
        for (auto& line : lines)
            line = QString();
        for (int i = 0; i < segments.size(); ++i)
            lines[size_t(i)] = segments[i];
        message().*count = countValue;
        footer().responseTraceNo = QStringLiteral("4321");
        footer().terminalId = QStringLiteral("T0001");
        footer().footerDate = QStringLiteral("15-Jan-26");
        footer().footerTime = QStringLiteral("10:20:30");
    }
};

// Built from the footer values that storeLines sets: the answer's trace number 4321 and a
// two-digit year.
const QString MessageTrace = QStringLiteral("4321/T0001/15-Jan-26/10:20:30/PC-Kavra");

} // namespace

TEST_F(BillReceiptPages, PostpaidSideBySideMonthBlock)
{
    postpaidBill(1, 0);
    printPostpaidReceiptPageSide();
    // The postpaid page takes the exchange's own trace number 7, not the answer's 4321, and writes
    // the year in full.
    const QString trace = QStringLiteral("7/T0001/15-Jan-2026/10:20:30/PC-Kavra");
    // Each row appears on the stub at the left and on the receipt from 82 mm. The total is 150,000
    // + 2,500 = 152,500, and the fee has two blanks in front so that it is as wide as the seven
    // characters of "150,000".
    expectDraws(env.page, {
        {5, 5, 12, "PEMBAYARAN TAGIHAN LISTRIK", true},
        {104, 5, 12, "STRUK PEMBAYARAN TAGIHAN LISTRIK", true},
        {5, 11, 9, "IDPEL"}, {28, 11, 9, ":"}, {30, 11, 9, "531234567890"},
        {82, 11, 9, "IDPEL"}, {104, 11, 9, ":"}, {106, 11, 9, "531234567890"},
        {144, 11, 9, "BL/TH"}, {166, 11, 9, ":"}, {169, 11, 9, "Jan26"},
        {5, 14, 9, "NAMA"}, {28, 14, 9, ":"}, {30, 14, 9, "BUDI UJICOBA"},
        {82, 14, 9, "NAMA"}, {104, 14, 9, ":"}, {106, 14, 9, "BUDI UJICOBA"},
        {144, 14, 9, "STAND METER"}, {166, 14, 9, ":"}, {169, 14, 9, "00012345-00012678"},
        {5, 17, 9, "TARIF/DAYA"}, {28, 17, 9, ":"}, {30, 17, 9, "R1/1300 VA"},
        {82, 17, 9, "TARIF/DAYA"}, {104, 17, 9, ":"}, {106, 17, 9, "R1/1300 VA"},
        {144, 17, 9, "NON SUBSIDI"}, {166, 17, 9, ":"}, {169, 17, 9, "Rp  0"},
        {5, 20, 9, "RP TAG PLN"}, {28, 20, 9, ":Rp  "}, {39, 20, 9, "150,000"},
        {82, 20, 9, "RP TAG PLN"}, {104, 20, 9, ":Rp  "}, {118, 20, 9, "150,000"},
        // the stub's 32-character reference in 7.25 points on the row's baseline, a blank clear of the
        // receipt's labels
        {5, 24, 9, "AJ REF "}, {28, 24, 9, ":"}, {30, 24.220, 7.25, "0SPE21ABCDEF0123456789ABCDEF0123"},
        {82, 24, 9, "AJ REF "}, {104, 24, 9, ":"}, {106, 24, 8, "0SPE21ABCDEF0123456789ABCDEF0123"},
        {5, 27, 9, "BL/TH"}, {28, 27, 9, ":"}, {30, 27, 9, "Jan26"},
        {5, 30, 9, "STAND METER"}, {28, 30, 9, ":"}, {30, 30, 9, "00012345-00012678"},
        {88, 30, 9, "PLN menyatakan struk ini sebagai bukti pembayaran yang sah,"},
        {5, 33, 9, "NON SUBSIDI"}, {28, 33, 9, ":"}, {30, 33, 9, "Rp  0"},
        {125, 33, 9, "mohon disimpan."},
        {5, 37, 9, "ADMIN BANK"}, {30, 37, 9, "Rp "}, {39, 37, 9, "  2,500"},
        {82, 37, 9, "ADMIN BANK"}, {108, 37, 9, "Rp "}, {118, 37, 9, "  2,500"},
        {5, 40, 9, "TOTAL BAYAR"}, {30, 40, 9, "Rp "}, {39, 40, 9, "152,500"},
        {82, 40, 9, "TOTAL BAYAR"}, {108, 40, 9, "Rp "}, {118, 40, 9, "152,500"},
        {96, 48, 9, "       Info lebih lanjut silahkan akses"},
        {96, 51, 9, "         www.info.test atau kantor pln"},
        {117, 54, 9, "INFORMASI HUB: 123"},
        {5, 58, 8, trace}, {82, 58, 8, trace},
        {5, 61, 8, QString(47, '-') + "potong disini" + QString(54, '-')},
    });
    EXPECT_EQ(env.page.documentCount(), 1);
    writePdf("postpaid-side-1.pdf", [] { printPostpaidReceiptPageSide(); });
}

TEST_F(BillReceiptPages, PostpaidSideBySideFourMonthsOnOnePage)
{
    postpaidBill(4, 3);
    GatewayMessageLines::instance().lineValues = {QStringLiteral("ABCDEFGHIJKLMNOPQRS")}; // 19: cut to 18
    printPostpaidReceiptPageSide();
    // The cut line stands 56 mm below its block's title (61 - 5); the next title follows one
    // 8-point line and 8 mm further down.
    const double block = 56 + lineMm(8) + 8;
    QList<QPointF> titles;
    for (int m = 0; m < 4; ++m)
        titles << QPointF(5, 5 + m * block);
    expectPlaces(placesOf("PEMBAYARAN TAGIHAN LISTRIK"), titles);
    EXPECT_TRUE(env.page.entriesOf(RecordingPageSurface::Entry::NewPage).isEmpty());
    // Four months, each with the name on the stub and on the receipt.
    EXPECT_EQ(placesOf("ABCDEFGHIJKLMNOPQR").size(), 8);
    // The months still owed are the outstanding count less the month's number: 3 - 1 = 2, then 3 -
    // 2 = 1. Months 3 and 4 reach 0 and -1 and draw no such line.
    EXPECT_EQ(env.page.drawnTexts().filter("sisa Tunggakan").join('|'),
              "Anda masih memiliki sisa Tunggakan 2 bulan|Anda masih memiliki sisa Tunggakan 1 bulan");
    // 1,234,567 has 7 digits: four blanks before the fee; 12,345,678 has 8: six.
    EXPECT_EQ(placesOf("    2,500").size(), 2);
    // Two hits are the stub and receipt of one month, so the nine-digit fourth month must use yet
    // another padding.
    EXPECT_EQ(placesOf("      2,500").size(), 2);
    writePdf("postpaid-side-4.pdf", [] { printPostpaidReceiptPageSide(); });
}

TEST_F(BillReceiptPages, PostpaidStackedPagesPlaceTheirLogosAndBlocks)
{
    struct Case
    {
        int variant;
        QList<QPointF> logos; // months 1 to 3; month 2's under the text line its place would strike through
        double receiptTitle;  // month 1's receipt block
        double stubAdmin;
        double secondBlock;   // month 2's top, less one 8-point line
    };
    // Month 3 repeats month 1's places because it starts a new page.
    const std::vector<Case> cases{
        {1, {{61, 108}, {61, 244.394}, {61, 108}}, 72, 43, 139},
        {2, {{61, 109}, {61, 243}, {61, 109}}, 71, 45, 138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        env.page.clear();
        postpaidBill(3, 2);
        printPostpaidReceiptPageStacked(c.variant);
        expectPlaces(logos(), c.logos);
        // Two months fit on a page, so three months need just one page change.
        EXPECT_EQ(env.page.entriesOf(RecordingPageSurface::Entry::NewPage).size(), 1);
        const QList<QPointF> titles = placesOf("PLN POSTPAID");
        expectPlaces(titles, {{5, 5}, {5, c.secondBlock + lineMm(8)}, {5, 5}});
        // value(0) gives a point at 0, 0 when the text is missing, so the check fails instead of
        // reading outside the list.
        EXPECT_NEAR(placesOf("STRUK PEMBAYARAN TAGIHAN LISTRIK").value(0).y(), c.receiptTitle, 0.06);
        EXPECT_NEAR(placesOf("ADMIN BANK").value(0).y(), c.stubAdmin, 0.06);
        // The receipt block's statement ends its line: "mohon disimpan" one 8-point line below.
        const QPointF statement = placesOf("PLN menyatakan struk ini bukti pembayaran yang sah").value(0);
        EXPECT_NEAR(placesOf("mohon disimpan").value(0).y(), statement.y() + lineMm(8), 0.06);
        // Of the 2 months owed, one is left after month 1 and none after month 2, so the line is
        // drawn once. Its trailing blank is part of the text.
        EXPECT_EQ(env.page.drawnTexts().filter("Tunggakan").join('|'), "Anda masih memiliki sisa Tunggakan 1 bulan ");
        EXPECT_EQ(placesOf("R1/1300 VA").size(), 3);  // the stubs
        EXPECT_EQ(placesOf("R1/1300").size(), 3);     // the receipts
        // The offset from month 1's logo to month 2's: 109 + 134 = 243 in variant 2. In variant 1,
        // 108 + 133 gives 241, and the logo moves on to 244.394 to clear the text line.
        EXPECT_EQ(MainReceiptRecords::printState().logoTop, c.variant == 2 ? 134 : 133);
        writePdf(QStringLiteral("postpaid-stacked%1-3.pdf").arg(c.variant), [&] { printPostpaidReceiptPageStacked(c.variant); });
    }
}

TEST_F(BillReceiptPages, PostpaidStackedWithoutItsLogoDrawsNoOtherPictureAndSaysNotPrinted)
{
    postpaidBill(1, 0);
    // SetUp installs the logos, so the file has to be removed after it and before the print.
    QFile::remove(env.filePath("LogoVOR46.bmp"));
    printPostpaidReceiptPageStacked(1);
    EXPECT_TRUE(logos().isEmpty());
    EXPECT_FALSE(placesOf("PLN POSTPAID").isEmpty());
    EXPECT_TRUE(env.dialogs.texts().value(0).startsWith(ReceiptNotPrintedMessage));

    // No month: nothing drawn, the document still ended.
    env.page.clear();
    // Drops the message of the first print. The logo is still missing, so an empty list shows that
    // a bill without months does not report it.
    env.dialogs.clear();
    postpaidBill(0, 0);
    printPostpaidReceiptPageStacked(1);
    EXPECT_TRUE(env.page.texts().isEmpty());
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
}

TEST_F(BillReceiptPages, MessagePagesSideBySide)
{
    struct Case
    {
        const char* name;
        const MessagePageCopyForm& form;
        QStringList lines;
        int count;
        // headerColumn is where the second copy starts, in mm; the first copy's header is the
        // first text drawn.
        double headerY, headerSize, headerColumn, traceY;
    };
    QStringList tel{"0027TELKOM"};
    for (int i = 1; i <= 25; ++i)
        tel << QStringLiteral("L%1").arg(i);
    const std::vector<Case> cases{
        {"TEL 0", MessagePage::TelWomOtoSide, {"0000TELKOM"}, 0, 18, 8, columnMm(70, 8), 21},
        {"TEL 27", MessagePage::TelWomOtoSide, tel, 27, 18, 8, columnMm(70, 8), 102},
        {"PGN 0", MessagePage::PgnSide, {"00PGN"}, 0, 26, 10, columnMm(54, 10), 31},
        {"NPLN 1", MessagePage::NplnSide, {"01X", "SATU"}, 1, 26, 10, columnMm(54, 10), 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.page.clear();
        storeLines(c.lines, c.form.lineCount, c.count);
        printMessageReceiptPage(MainReceiptRecords::window(), c.form);
        const auto texts = env.page.texts();
        EXPECT_NEAR(texts[0].yMm(), c.headerY, 0.06);
        EXPECT_EQ(texts[0].font.size, c.headerSize);
        EXPECT_NEAR(texts[1].xMm(), c.headerColumn, 0.06);
        EXPECT_EQ(texts[0].text, texts[1].text);
        const QList<QPointF> trace = placesOf(MessageTrace);
        ASSERT_EQ(trace.size(), 2);
        EXPECT_NEAR(trace[0].y(), c.traceY, 0.06);
        EXPECT_NEAR(texts.last().yMm(), c.traceY + 3, 0.06);
        // 52 hyphens on either side of the 13 characters of "potong disini" make 117.
        EXPECT_EQ(texts.last().text.size(), 117);
        EXPECT_EQ(env.page.drawnTexts().filter("EARLIER").size(), 0);
    }
    storeLines({"0002TELKOM PEMBAYARAN", "IDPEL : 0215551234", "TOTAL : RP. 150.000"},
               &MessageReceipt::lineCountTelWomOto, 2);
    writePdf("message-tel-side.pdf", [] { printMessageReceiptPage(MainReceiptRecords::window(), MessagePage::TelWomOtoSide); });
    storeLines({"02PGN GAS NEGARA", "IDPEL : 0400123", "TOTAL : RP. 75.000"}, &MessageReceipt::lineCountPgn, 2);
    writePdf("message-pgn-side.pdf", [] { printMessageReceiptPage(MainReceiptRecords::window(), MessagePage::PgnSide); });
}

TEST_F(BillReceiptPages, MessageLineReachingTheSecondCopysColumnTakesTheLinesBelowDown)
{
    // At 8 points the second copy starts in column 70, and 70 characters from column 1 fill that
    // column too.
    storeLines({"0002TELKOM", QString(70, 'X'), "NEXT"}, &MessageReceipt::lineCountTelWomOto, 2);
    printMessageReceiptPage(MainReceiptRecords::window(), MessagePage::TelWomOtoSide);
    const QList<QPointF> next = placesOf("NEXT");
    ASSERT_EQ(next.size(), 2);
    EXPECT_NEAR(next[0].y(), 24 + lineMm(8), 0.06);
}

TEST_F(BillReceiptPages, MessagePagesStacked)
{
    struct Case
    {
        const char* name;
        const MessagePageCopyForm& form;
        QStringList lines;
        int count;
        double headerY, traceY;
    };
    QStringList tel{"0027TELKOM"};
    for (int i = 1; i <= 25; ++i)
        tel << QStringLiteral("L%1").arg(i);
    // As on the side-by-side page, 27 lines at 3 mm each take the TEL trace line from 21 to 102.
    const std::vector<Case> cases{
        {"TEL 0", MessagePage::TelWomOtoStacked, {"0000TELKOM"}, 0, 16, 21},
        {"TEL 27", MessagePage::TelWomOtoStacked, tel, 27, 16, 102},
        {"PGN 0", MessagePage::PgnStacked, {"00PGN"}, 0, 25, 33},
        {"NPLN 0", MessagePage::NplnStacked, {"00PLN"}, 0, 16, 21},
        {"SUF 0", MessagePage::SufStacked, {"0000SUZUKI"}, 0, 16, 21},
        {"ADR 0", MessagePage::AdrStacked, {"00ADIRA"}, 0, 16, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.page.clear();
        storeLines(c.lines, c.form.lineCount, c.count);
        printMessageReceiptPage(MainReceiptRecords::window(), c.form);
        const auto texts = env.page.texts();
        const QString header = texts[0].text;
        const QList<QPointF> headers = placesOf(header);
        ASSERT_EQ(headers.size(), 2);
        const double h = lineMm(8);
        const double cut = c.traceY + 3;
        EXPECT_NEAR(headers[0].y(), c.headerY, 0.06);
        // The second copy hangs on the first one's cut line, so it moves down with the line count.
        // TEL without lines has its cut at 24, and the next header at 30 plus one text line.
        EXPECT_NEAR(headers[1].y(), cut + h + 6, 0.06);
        const QList<QPointF> trace = placesOf(MessageTrace);
        ASSERT_EQ(trace.size(), 2);
        EXPECT_NEAR(trace[0].y(), c.traceY, 0.06);
        // Both copies must have the same inner spacing, whatever the place of the second.
        EXPECT_NEAR(trace[1].y() - headers[1].y(), c.traceY - c.headerY, 0.06);
        // The cut line is shorter than the 117 characters of the side-by-side page: 65, of which
        // 52 are hyphens.
        EXPECT_EQ(texts.last().text.size(), 65);
    }
    storeLines({"0002TELKOM PEMBAYARAN", "IDPEL : 0215551234", "TOTAL : RP. 150.000"},
               &MessageReceipt::lineCountTelWomOto, 2);
    writePdf("message-tel-stacked.pdf", [] { printMessageReceiptPage(MainReceiptRecords::window(), MessagePage::TelWomOtoStacked); });
}

TEST_F(BillReceiptPages, MultiBillerTwoCopiesPage)
{
    struct Case
    {
        const char* name;
        const MessageCopyTwoCopiesMember& member;
        QStringList lines;
        int count;
        QString header;
        double headerY;
    };
    // The header loses its leading digits, two for ADR and four for SUF, and then its outer
    // blanks: "02  ADIRA FINANCE  " becomes "ADIRA FINANCE".
    const std::vector<Case> cases{
        {"ADR 0", MessageCopyPage::AdrFirstPrint, {"02  ADIRA FINANCE  "}, 0, "ADIRA FINANCE", 26},
        {"SUF 0", MessageCopyPage::SufFirstPrint, {"0012SUZUKI"}, 0, "SUZUKI", 18},
        {"ADR 2", MessageCopyPage::AdrFirstPrint, {"02ADIRA", "  L1", "L2"}, 2, "ADIRA", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.page.clear();
        // The list grows with each print, so it is emptied for the exact comparison at the end of
        // the case.
        env.pageSetupCalls.clear();
        storeLines(c.lines, c.member.lineCount, c.count);
        printMessageReceiptPageTwoCopies(c.member, QString(), footer().responseTraceNo);
        const auto texts = env.page.texts();
        EXPECT_EQ(texts[0].text, c.header);
        EXPECT_NEAR(texts[0].yMm(), c.headerY, 0.06);
        EXPECT_EQ(texts[0].font.size, 10);
        for (int i = 1; i <= c.count; ++i) {
            // Unlike the header, text lines keep their leading blanks: "  L1" is drawn as stored.
            EXPECT_EQ(texts[i].text, c.lines[i]);
            // For ADR with two lines: 26 + 2 + 3 = 31, then 34. The trace line follows at 26 + 5 +
            // 6 = 37 and the cut line at 40.
            EXPECT_NEAR(texts[i].yMm(), c.headerY + 2 + 3 * i, 0.06);
            EXPECT_EQ(texts[i].font.size, 9);
        }
        const QList<QPointF> trace = placesOf(MessageTrace);
        ASSERT_EQ(trace.size(), 2);
        EXPECT_NEAR(trace[0].y(), c.headerY + 5 + 3 * c.count, 0.06);
        const QList<QPointF> cuts = placesOf(QString(46, '-') + "potong disini" + QString(46, '-'));
        ASSERT_EQ(cuts.size(), 2);
        EXPECT_NEAR(cuts[0].y(), c.headerY + 8 + 3 * c.count, 0.06);
        // The first copy takes indexes 0 to count + 2: header, lines, trace and cut. With two
        // lines the second header is therefore at index 5.
        EXPECT_NEAR(texts[c.count + 3].yMm(), cuts[0].y() + lineMm(8) + 6, 0.06); // the second header
        // The page is prepared once for both copies, and the narrow setting must come after the
        // preparation.
        EXPECT_EQ(env.pageSetupCalls, QStringList({"preparePage", "setNarrowPage"}));
    }
    storeLines({"02ADIRA FINANCE", "NO KONTRAK : 88002", "ANGSURAN KE : 3"}, &MessageReceipt::lineCountAdr, 2);
    writePdf("message-adr-two-copies.pdf", [] {
        printMessageReceiptPageTwoCopies(MessageCopyPage::AdrFirstPrint, QString(), footer().responseTraceNo);
    });
}

TEST_F(BillReceiptPages, MessagePagesWithTotals)
{
    // The fraction must not show: the page prints 2,500.
    GatewayExchange::instance().amountToPay = 2500.4;
    const QString trace = QStringLiteral("7/T0001/15-Jan-2026/10:20:30/PC-Kavra");
    printMessageReceiptWithTotalsPage(true);
    // Side by side, both copies share their rows and a single cut line. The fee shows 0 although
    // the exchange holds an adminFee of 2500, so this page does not take it from there.
    expectDraws(env.page, {
        {5, 22, 10, "ADMIN BANK  :Rp. 0"}, {100, 22, 10, "ADMIN BANK  :Rp. 0"},
        {5, 26, 10, "TOTAL BAYAR :Rp. 2,500"}, {100, 26, 10, "TOTAL BAYAR :Rp. 2,500"},
        {5, 32, 8, trace}, {100, 32, 8, trace},
        {5, 38, 8, QString(52, '-') + "potong disini" + QString(52, '-')},
    });
    EXPECT_EQ(footer().footerDate, "15-Jan-2026");

    env.page.clear();
    message().totalsLineCount = 2;
    // The totals lines count from 1, like the message lines behind their header.
    message().totalsLines[1] = "BARIS 1";
    message().totalsLines[2] = "BARIS 2";
    // The number is read past the leading blank and up to the first character that is not a digit,
    // which gives 1,600. The total stays at 2,500, so the charge is shown but not added.
    message().bankChargeText = " 1600xyz";
    printMessageReceiptWithTotalsPage(false);
    const QString cut = QString(18, '-') + "potong disini" + QString(18, '-');
    // Stacked, each copy has its own cut line, and the second repeats the first 32 mm lower: 22 to
    // 54, 44 to 76. The two extra lines move the fee from 22 to 31, two steps of 4 mm and 1 mm
    // more.
    expectDraws(env.page, {
        {5, 22, 10, "BARIS 1"}, {5, 26, 10, "BARIS 2"},
        {5, 31, 10, "ADMIN BANK  :Rp. 1,600"}, {5, 35, 10, "TOTAL BAYAR :Rp. 2,500"},
        {5, 41, 8, trace}, {5, 44, 8, cut},
        {5, 54, 10, "BARIS 1"}, {5, 58, 10, "BARIS 2"},
        {5, 63, 10, "ADMIN BANK  :Rp. 1,600"}, {5, 67, 10, "TOTAL BAYAR :Rp. 2,500"},
        {5, 73, 8, trace}, {5, 76, 8, cut},
    });
    writePdf("message-totals-stacked.pdf", [] { printMessageReceiptWithTotalsPage(false); });
    writePdf("message-totals-side.pdf", [] { printMessageReceiptWithTotalsPage(true); });
}

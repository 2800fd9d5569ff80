/*
 * Checks the receipt copies drawn on the page printer, using a page surface that records every
 * text with its place in millimetres and its font size. A test stores segments, sets the count of
 * a biller family, runs a layout and compares the recorded draws with a list. Three page forms are
 * covered: two copies side by side, two stacked copies that read their trace fields from the
 * current detail row, and the multi-biller pages whose count includes the header. The recording
 * keeps growing, so tests that loop clear the page before each run.
 */
#include "platform/BusyPointer.h"
#include "CopyFixture.h"

namespace {

// Liberation Mono (the face of "Courier New" here): one 8-point text line is 3.197 mm.
constexpr double Line8 = 3.197;

// Log id, terminal, date, time and a last part, joined by slashes. On the pages the last part is
// PC-Kavra, while the line printer copies end with the outlet name.
const QString Trace = QStringLiteral("1234/T0001/05-Jan-26/10:20:30/PC-Kavra");
const QString PrintTime = QStringLiteral("Tanggal Cetak : 15-01-26 10:30:00");
const QString Mark = QStringLiteral("(Copy struk)");
// With 72 characters it is two longer than the 70 columns left of the second copy, which forces
// the move to the next text line.
const QString LongLine = QString(72, QLatin1Char('X'));

class MessageCopyPages : public CopyFixture
{
};

} // namespace

TEST_F(MessageCopyPages, SideBySideTelWomOtoPrintsEveryLineTwiceAtColumnSeventy)
{
    // The prefix "0002" is cut off and not printed; the number of body lines comes from the count
    // field set next.
    storeSegments({"0002TELKOM PEMBAYARAN", "IDPEL : 0215551234", LongLine});
    message().lineCountTelWomOto = 2;
    layouts().printTelWomOtoReceiptCopyPageSide();
    const QString cut = QString(52, '-') + "potong disini" + QString(52, '-');
    // Column 70 lies 69 character widths from the page's left edge, not from the 5 mm margin: an
    // 8-point Courier character is about 1.694 mm wide, and 69 of them give 116.9 mm.
    expectDraws(env.page, {
        {5, 17, 8, "TELKOM PEMBAYARAN"}, {116.9, 17, 8, "TELKOM PEMBAYARAN"},
        {5, 17 + Line8, 8, Mark}, {116.9, 17 + Line8, 8, Mark},
        {5, 23.2, 8, "IDPEL : 0215551234"}, {116.9, 23.2, 8, "IDPEL : 0215551234"},
        // The first copy reaches past column 70: the second goes to the next text line.
        {5, 26.2, 8, LongLine}, {116.9, 26.2 + Line8, 8, LongLine},
        {5, 32.4, 8, Trace}, {116.9, 32.4, 8, Trace},
        {5, 35.4, 8, PrintTime}, {116.9, 35.4, 8, PrintTime},
        {5, 37.4, 8, cut},
    });
    EXPECT_EQ(env.page.documentCount(), 1);
    EXPECT_EQ(env.pageSetupCalls, QStringList{"setNarrowPage"});
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(MessageCopyPages, SideBySidePgnAndNplnUseTheirSizesColumnsAndOwnCounts)
{
    for (const bool npln : {false, true}) {
        SCOPED_TRACE(npln ? "NPLN" : "PGN");
        env.page.clear();
        storeSegments({"02GAS NEGARA", "IDPEL : 0400123", "TOTAL : 75.000"});
        // The other family's count is 9, so a layout that read the wrong field would push the
        // trace and the cut line down the page.
        message().lineCountPgn = npln ? 9 : 2;
        message().lineCountNpln = npln ? 2 : 9;
        if (npln)
            layouts().printNplnReceiptCopyPageSide();
        else
            layouts().printPgnReceiptCopyPageSide();
        // The right copy's place is a column counted in characters of the current font, so it
        // differs slightly by size: 53 widths of 10 points give 112.2 mm, 59 widths of 9 points
        // give 112.4 and 66 widths of 8 points give 111.8.
        expectDraws(env.page, {
            {5, 23, 10, "GAS NEGARA"}, {112.2, 23, 10, "GAS NEGARA"},
            {5, 26, 8, Mark}, {111.8, 26, 8, Mark},
            {5, 29, 9, "IDPEL : 0400123"}, {112.4, 29, 9, "IDPEL : 0400123"},
            {5, 32, 9, "TOTAL : 75.000"}, {112.4, 32, 9, "TOTAL : 75.000"},
            {5, 35, 8, Trace}, {113.5, 35, 8, Trace},
            {5, 38, 8, PrintTime}, {113.5, 38, 8, PrintTime},
            {5, 40, 8, QString(52, '-') + "potong disini" + QString(52, '-')},
        });
    }
}

TEST_F(MessageCopyPages, StackedCopiesReadTheTraceFieldsFromTheDetailRowAgain)
{
    currentRow("SELECT '0042' AS LogID, '2026-02-07 08:09:10' AS Tanggal_Transaksi");
    // A leftover that must not be printed: the expected trace holds T0001, so the terminal is read
    // again along with the log id and the date of the row.
    footer().terminalId = "OLD";
    storeSegments({"0000TELKOM"});
    message().lineCountTelWomOto = 0;
    layouts().printTelWomOtoReceiptCopyPageStacked();
    const QString trace = "0042/T0001/07-Feb-26/08:09:10/PC-Kavra";
    const QString cut = QString(26, '-') + "potong disini" + QString(26, '-');
    // The second copy repeats the first one 25 mm and one text line lower, for example from 16 to
    // 41 + Line8. With a count of 0 there is no body line between the mark and the trace.
    expectDraws(env.page, {
        {5, 16, 8, "TELKOM"}, {5, 18, 8, Mark}, {5, 26, 8, trace}, {5, 32, 8, PrintTime}, {5, 35, 8, cut},
        {5, 41 + Line8, 8, "TELKOM"}, {5, 43 + Line8, 8, Mark}, {5, 51 + Line8, 8, trace},
        {5, 57 + Line8, 8, PrintTime}, {5, 60 + Line8, 8, cut},
    });
    // The values read again also stay in the shared fields, where later code finds the row's date
    // and log id and not the driver's.
    EXPECT_EQ(footer().footerDate, QStringLiteral("07-Feb-26"));
    EXPECT_EQ(MainReceiptRecords::row().storedLogId, QStringLiteral("0042"));
}

TEST_F(MessageCopyPages, StackedCountBeyondTheStoredLinesKeepsTheirSteps)
{
    currentRow("SELECT '1234' AS LogID, '2026-01-05 10:20:30' AS Tanggal_Transaksi");
    QStringList segments{"30GAS"};
    for (int i = 1; i <= 25; ++i)
        segments << QStringLiteral("L%1").arg(i);
    storeSegments(segments);
    message().lineCountPgn = 30;
    layouts().printPgnReceiptCopyPageStacked();
    // Body lines are 3 mm apart: L1 at 32 puts L25 at 32 + 24 * 3 = 104. The five missing lines
    // still take their steps, so the trace stands at 32 + 30 * 3 + 3 = 125. These are places in
    // the upper copy.
    EXPECT_NEAR(env.page.findText("L1").yMm(), 32, 0.06);
    EXPECT_NEAR(env.page.findText("L25").yMm(), 104, 0.06);
    EXPECT_NEAR(env.page.findText(Trace).yMm(), 125, 0.06);
    EXPECT_FALSE(env.page.drawnTexts().contains("EARLIER RECEIPT"));
}

TEST_F(MessageCopyPages, StackedWithoutACurrentRowKeepsTheDriversFields)
{
    // No current row is set here, so the trace must come from the fields as the fixture filled
    // them.
    storeSegments({"02GAS", "L1"});
    message().lineCountNpln = 1;
    layouts().printNplnReceiptCopyPageStacked();
    EXPECT_NEAR(env.page.findText("GAS").yMm(), 25, 0.06);
    EXPECT_NEAR(env.page.findText(Trace).yMm(), 38, 0.06);
}

TEST_F(MessageCopyPages, MultiBillerPagesPrintTheCountLessOneBodyLines)
{
    struct Case
    {
        ReprintLayouts::Layout ReprintLayouts::*layout;
        QString header;
        // The page setup calls expected in order; the layouts whose names end in 2 skip
        // preparePage.
        QStringList setUpCalls;
    };
    const std::vector<Case> cases{
        {&ReprintLayouts::printSufReceiptCopyPageTwoCopies, "0012  SUZUKI FINANCE  ", {"preparePage", "setNarrowPage"}},
        {&ReprintLayouts::printSufReceiptCopyPageTwoCopies2, "0012  SUZUKI FINANCE  ", {"setNarrowPage"}},
        {&ReprintLayouts::printAdrReceiptCopyPageTwoCopies, "03  SUZUKI FINANCE", {"preparePage", "setNarrowPage"}},
        {&ReprintLayouts::printAdrReceiptCopyPageTwoCopies2, "03  SUZUKI FINANCE", {"setNarrowPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        env.page.clear();
        env.pageSetupCalls.clear();
        // The header loses its prefix, four characters for Suf and two for Adr, and then its outer
        // blanks. Body lines keep theirs, as " ANGSURAN  12 " shows.
        storeSegments({c.header, "NO KONTRAK : 77001", " ANGSURAN  12 "});
        message().lineCountSuf = 3;
        message().lineCountAdr = 3;
        (layouts().*c.layout)();
        const QString cut = QString(46, '-') + "potong disini" + QString(46, '-');
        // The second copy starts 6 mm below the text line that follows the first cut line at 33,
        // at about 42.2 mm. Its items then keep the steps of the first copy.
        const double second = 33 + Line8 + 6;
        expectDraws(env.page, {
            {5, 18, 10, "SUZUKI FINANCE"}, {5, 21, 8, Mark}, {5, 24, 9, "NO KONTRAK : 77001"},
            {5, 27, 9, " ANGSURAN  12 "}, {5, 30, 9, Trace}, {5, 33, 8, cut},
            {5, second, 10, "SUZUKI FINANCE"}, {5, second + 3, 8, Mark}, {5, second + 6, 9, "NO KONTRAK : 77001"},
            {5, second + 9, 9, " ANGSURAN  12 "}, {5, second + 12, 9, Trace}, {5, second + 15, 8, cut},
        });
        EXPECT_EQ(env.pageSetupCalls, c.setUpCalls);
    }
}

TEST_F(MessageCopyPages, MultiBillerCountBeyondTheStoredLinesAndShortHeaders)
{
    QStringList segments{"02"};
    for (int i = 1; i <= 25; ++i)
        segments << QStringLiteral("L%1").arg(i);
    storeSegments(segments);
    // The header says 02 but the field decides: 27 less the header gives 26 steps of 3 mm from the
    // first body line at 24, so the trace stands at 24 + 78 = 102.
    message().lineCountAdr = 27;
    layouts().printAdrReceiptCopyPageTwoCopies();
    // The empty header draws nothing and every item keeps its place.
    EXPECT_EQ(env.page.texts().first().text, Mark);
    EXPECT_NEAR(env.page.texts().first().yMm(), 21, 0.06);
    EXPECT_NEAR(env.page.findText(Trace).yMm(), 102, 0.06);
    EXPECT_FALSE(env.page.drawnTexts().contains("EARLIER RECEIPT"));
}

TEST_F(MessageCopyPages, EachPageLayoutWritesAPdf)
{
    storeSegments({"0002TELKOM PEMBAYARAN", "IDPEL : 0215551234", "TOTAL : RP. 150.000"});
    message().lineCountTelWomOto = 2;
    message().lineCountPgn = 2;
    message().lineCountNpln = 2;
    // One more than the counts above because these two include the header, so either way two body
    // lines are printed.
    message().lineCountSuf = 3;
    message().lineCountAdr = 3;
    const std::vector<std::pair<QString, ReprintLayouts::Layout ReprintLayouts::*>> pages{
        {"tel-side.pdf", &ReprintLayouts::printTelWomOtoReceiptCopyPageSide},
        {"pgn-side.pdf", &ReprintLayouts::printPgnReceiptCopyPageSide},
        {"tel-stacked.pdf", &ReprintLayouts::printTelWomOtoReceiptCopyPageStacked},
        {"suf-two-copies.pdf", &ReprintLayouts::printSufReceiptCopyPageTwoCopies},
    };
    for (const auto& [name, layout] : pages) {
        // The same segments serve all four files. Their contents are not compared, as the draws
        // are checked by the tests above; this one shows that the layouts can also draw to a PDF.
        writePdf(name, layouts().*layout);
        EXPECT_TRUE(QFile::exists(QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies/") + name)) << name.toStdString();
    }
}

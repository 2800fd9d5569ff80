/*
 * Runs the window's receipt print methods directly and checks what they draw. By default the
 * drawing goes to the fixture's recording page, where text, font size and position in millimetres
 * can be compared. Two of the tests also point the shared page surface at a PDF file, print again
 * and read the words back. Expected positions are built from fixed millimetre steps plus measured
 * Courier line heights, so they follow the font metrics in use.
 */
#include "LegacyFixture.h"

#include "platform/PdfPageSurface.h"
#include "core/SharedDatabase.h"
#include "RecordingPageSurface.h"
#include "support/CourierDraws.h"
#include "support/PdfWords.h"

#include <QComboBox>
#include <QDir>
#include <QTreeView>

namespace {

using Entry = RecordingPageSurface::Entry;

struct Draw
{
    double x;
    double y;
    double size;
    QString text;
};

// Tests state positions in millimetres while recorded entries hold twips, so each expected draw is
// converted before the comparison. Only position, size and text are filled in; the other entry
// fields keep their defaults.
void expectDraws(const QList<Entry>& drawn, const QList<Draw>& expected)
{
    QList<Entry> entries;
    for (const Draw& draw : expected) {
        Entry e;
        e.xTwips = draw.x * PageSurface::TwipsPerMillimetre;
        e.yTwips = draw.y * PageSurface::TwipsPerMillimetre;
        e.font.size = draw.size;
        e.text = draw.text;
        entries.append(e);
    }
    expectCourierDraws(drawn, entries);
}

// Both copies of a row side by side.
QList<Draw> twice(double y, double size, const QString& text)
{
    // The left edges are 5 and 100 mm, which gives the 95 mm between copies that the PDF test
    // measures again in points.
    return {{5, y, size, text}, {100, y, size, text}};
}

// The first, third and fourth parts are the logId, footerDate and footerTime that fillStoredText
// puts in the record, so a change there must be made here too.
const QString Trace = QStringLiteral("123/T0001/05-Jan-11/10:20:30/PC-Kavra");
// A literal print time: the comparison holds only while the clock the window reads stands at 15
// January 2026, 10:30:00.
const QString PrintDate = QStringLiteral("Tanggal Cetak : 15-01-26 10:30:00");
// 52 + 13 + 52 = 117 characters, one line drawn once under both side by side copies. The short
// form below has 18 + 13 + 18 = 49 and closes each stacked copy.
const QString LongCut = QString(52, '-') + "potong disini" + QString(52, '-');
const QString ShortCut = QString(18, '-') + "potong disini" + QString(18, '-');

} // namespace

// Fills the window's record by hand, so that a layout can be called without first listing a row
// and choosing it from the pop-up.
class LegacyReceipts : public LegacyFixture
{
protected:
    // The record as a stored-text reprint leaves it: three lines, count 2.4 (body line 2 only... 3.4 with
    // the short piece), the trace fields of LogID 123.
    void fillStoredText()
    {
        LegacyReceiptRecord& r = window->record;
        // Message lines are filled from index 1; index 0 is left as it was.
        r.messageLines[1] = "STRUK PEMBAYARAN TELKOM";
        r.messageLines[2] = "NO TELP : 0215551234";
        r.messageLines[3] = "TOTAL : RP 125.000";
        r.textLineCount = 3.4;
        r.logId = "123";
        r.trxDateTime = "2011-01-05 10:20:30";
        r.footerDate = "05-Jan-11";
        r.footerTime = "10:20:30";
    }
    // The reprinted transaction's log row, its identity kept in the record as a reprint keeps it.
    void insertTotalsRow(const QVariant& fee)
    {
        // The fee is stored in No_Tujuan, and a layout later returns it as bankFee. It is a
        // QVariant so that a test can store NULL as well as a number.
        exec("Kavradb.db", "INSERT INTO tblTransactionLog (LogID, Tanggal_Transaksi, amount, No_Tujuan, status) VALUES (?,?,?,?,?)",
             {"123", "2011-01-05 10:20:30", "125000", fee, "Sukses"});
        // SQLite normally gives a new row the largest rowid plus one, so the maximum read straight
        // after the insert is this row.
        window->record.logRowId = scalar("Kavradb.db", "SELECT max(rowid) FROM tblTransactionLog").toLongLong();
    }
};

TEST_F(LegacyReceipts, PrintStrukUmumByStrukType)
{
    LogRow row = logRow("51", "07:08:09", "Topup", "XL");
    // The blanks around destination and customerId are deliberate: the expected draws hold both
    // values trimmed.
    row.destination = " 081234567890 ";
    row.customerId = " 5300001 ";
    row.amount = "12500";
    row.voucherSn = "SN998877";
    insertLog(row);
    env->writeFile("Setting.ini", "[Kontak]\r\ntopupSupportContact=021-1234567\r\n");
    // The heading is expected as "Semua Trx-XL" although the row's type is Topup, so its first
    // half follows this choice and not the row.
    chooseItem(window->cboTypeTransaksi, "Semua Trx");
    const double l8 = courierLineHeight(8), l7 = courierLineHeight(7);
    // Each row builds on the one above, and the line heights enter at y3 and y5 only. Added up, y7
    // is 24 mm plus one 8-point and one 7-point line.
    const double y3 = 4 + l8 + 4, y4 = y3 + 4, y5 = y4 + l7 + 4, y6 = y5 + 4, y7 = y6 + 4;
    // The type decides what stands before the amount: Topup shows the destination, Payment the
    // customer id. The match is case-sensitive, so "topup" gets neither and its Amount label moves
    // from 34 to 1 mm, while the figure stays where it was.
    const struct
    {
        const char* strukType;
        QList<Draw> destination;
    } cases[] = {
        {"Topup", {{1, y6, 7, "MSISDN"}, {10, y6, 7, ":"}, {12, y6, 7, "081234567890"}, {34, y6, 7, "Amount"}}},
        {"Payment", {{1, y6, 7, "CUS.ID"}, {10, y6, 7, ":"}, {12, y6, 7, "5300001"}, {34, y6, 7, "Amount"}}},
        {"topup", {{1, y6, 7, "Amount"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strukType);
        receipts().page.clear();
        openKavraDb();
        openRecordset("SELECT * FROM tblTransactionLog WHERE LogID = '51'");
        window->record.strukType = QLatin1String(c.strukType);
        window->printStrukUmum();
        QList<Draw> expected{{23, 1, 10, "Kavra"},
                             {1, y3, 7, "Semua Trx-XL"}, {35, y3, 7, "Copy struk"},
                             {1, y4, 7, "TID"}, {10, y4, 7, ":"}, {12, y4, 7, "T0001"},
                             {1, y5, 7, "Date"}, {10, y5, 7, ":"}, {12, y5, 7, "15/01/2026"},
                             {35, y5, 7, "Time"}, {43, y5, 7, ":"}, {45, y5, 7, "07:08:09"}};
        expected += c.destination;
        // The currency mark is wider than the 5 mm before the amount and keeps its size: the
        // amount follows where it ends.
        expected += QList<Draw>{{43, y6, 7, ":Rp."}, {43 + courierTextWidth(":Rp.", 7), y6, 7, "12,500"},
                                {1, y7, 7, "Ref No"}, {10, y7, 7, ":"}, {12, y7, 7, "REF51"},
                                {35, y7, 7, "S/N"}, {43, y7, 7, ":"}, {45, y7, 7, "SN998877"},
                                {8, y7 + 8, 7, "UNTUK KELUHAN/GANGGUAN HUBUNGI"},
                                {8, y7 + 12, 7, "        021-1234567"},
                                {20, y7 + 16, 7, "Terima Kasih"}};
        expectDraws(receipts().page.texts(), expected);
        // Printing also writes the formatted date back into the record.
        EXPECT_EQ(window->record.footerDate, "15/01/2026");
        EXPECT_EQ(receipts().page.documentCount(), 1);
    }
    // The same page through the PDF back end.
    const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies");
    QDir().mkpath(folder);
    const QString file = folder + "/printStrukUmum.pdf";
    // Removing the old copy first ensures that the words read below come from this run.
    QFile::remove(file);
    {
        // The block ends the PDF surface's life before the file is read. The recording page is put
        // back inside it, so the shared instance never points to a destroyed surface.
        PdfPageSurface pdf(file);
        PageSurface::setInstance(&pdf);
        // The loop left "topup" here, which would print no MSISDN label.
        window->record.strukType = "Topup";
        window->printStrukUmum();
        PageSurface::setInstance(&receipts().page);
    }
    QStringList words;
    for (const PdfWord& word : pdfWords(file))
        words << word.text;
    const QString text = words.join(' '); // the 7-point columns touch: some words run together
    EXPECT_TRUE(text.contains("MSISDN")) << text.toStdString();
    EXPECT_TRUE(text.contains("12,500"));
    EXPECT_TRUE(text.contains("SN998877"));
    EXPECT_TRUE(text.contains("Terima Kasih"));
}

TEST_F(LegacyReceipts, MessageLayoutsDrawTheirRows)
{
    fillStoredText();
    insertTotalsRow("2500");
    const double l8 = courierLineHeight(8);

    window->printPesanMendatar();
    // "(Copy struk)" comes after the first stored line, so the second stored line is expected at
    // 31 and not at 27 mm.
    QList<Draw> mendatar = twice(23, 10, "STRUK PEMBAYARAN TELKOM") + twice(27, 8, "(Copy struk)")
        + twice(31, 10, "NO TELP : 0215551234") + twice(35, 10, "TOTAL : RP 125.000") + twice(41, 8, Trace)
        + twice(47, 8, PrintDate);
    mendatar.append({5, 50, 8, LongCut});
    expectDraws(receipts().page.texts(), mendatar);
    EXPECT_EQ(receipts().pageSetupCalls.first(), "setNarrowPage");

    receipts().page.clear();
    window->printPesanAdminMenurun();
    // One stacked copy as offsets from its top edge, used for both copies so that they must agree
    // row by row.
    const auto copy = [&](double top) {
        return QList<Draw>{{5, top, 10, "STRUK PEMBAYARAN TELKOM"}, {5, top + 4, 8, "(Copy struk)"},
                           {5, top + 8, 10, "NO TELP : 0215551234"}, {5, top + 12, 10, "TOTAL : RP 125.000"},
                           {5, top + 17, 10, "ADMIN BANK  :2,500"}, {5, top + 21, 10, "TOTAL BAYAR :125,000"},
                           {5, top + 27, 8, Trace}, {5, top + 33, 8, PrintDate}, {5, top + 36, 8, ShortCut}};
    };
    const double copyB = 24 + 36 + l8 + 8;
    expectDraws(receipts().page.texts(), copy(24) + copy(copyB));
    // The record keeps the plain digits; the thousands comma is for the page only. The total is
    // the logged amount with no fee added: 125,000, not 127,500.
    EXPECT_EQ(window->record.bankFee, "2500");
    EXPECT_EQ(window->record.totalAmount, "125000");

    receipts().page.clear();
    window->printPesanAdminMendatar();
    const QList<Entry> admin = receipts().page.texts();
    ASSERT_GE(admin.size(), 2);
    EXPECT_EQ(admin[0].font.size, 12);
    EXPECT_NEAR(admin[0].yMm(), 24, 0.01);
    EXPECT_EQ(receipts().page.findText("ADMIN BANK  :2,500").yMm(), receipts().page.findText("TOTAL BAYAR :125,000").yMm() - 4);

    receipts().page.clear();
    window->printPesanMenurun();
    const QList<Entry> menurun = receipts().page.texts();
    // Seven texts a copy: three stored lines, the copy mark, trace, print date and cutting line.
    // Index 6 therefore ends copy A and index 7 opens copy B.
    ASSERT_EQ(menurun.size(), 14);
    EXPECT_NEAR(menurun[7].yMm(), 23 + 27 + l8 + 3, 0.01); // copy B's heading
    EXPECT_EQ(menurun[6].text, ShortCut);
}

// Totals of a row without its log entry: the fee line shows 0, the total line ends after its
// label; a NULL fee draws no fee line at all.
TEST_F(LegacyReceipts, TotalsOfTheirOwnLogRow)
{
    fillStoredText();
    // No log row has been inserted yet, so there is neither a fee nor an amount to read.
    window->printPesanAdminMendatar();
    EXPECT_EQ(receipts().page.findText("ADMIN BANK  :0").text, "ADMIN BANK  :0");
    EXPECT_EQ(receipts().page.findText("TOTAL BAYAR :").text, "TOTAL BAYAR :");

    receipts().page.clear();
    // A default QVariant is bound as NULL. The row now exists with its amount, so the total is
    // printed in full while the fee line disappears.
    insertTotalsRow(QVariant());
    window->printPesanAdminMendatar();
    for (const QString& text : receipts().page.drawnTexts())
        EXPECT_FALSE(text.startsWith("ADMIN BANK")) << text.toStdString();
    EXPECT_EQ(receipts().page.findText("TOTAL BAYAR :125,000").text, "TOTAL BAYAR :125,000");
}

// Each of the four through the PDF back end: copy B stands 95 mm right of copy A side by side,
// under it when stacked.
TEST_F(LegacyReceipts, MessageLayoutsAsPdf)
{
    fillStoredText();
    insertTotalsRow("2500");
    const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies");
    QDir().mkpath(folder);
    // Pointers to member functions let one loop run all four layouts; side tells which horizontal
    // distance to expect.
    const struct
    {
        const char* name;
        void (frmStrukKavraClient::*print)();
        bool side;
    } layouts[] = {{"printPesanMendatar", &frmStrukKavraClient::printPesanMendatar, true},
                   {"printPesanMenurun", &frmStrukKavraClient::printPesanMenurun, false},
                   {"printPesanAdminMendatar", &frmStrukKavraClient::printPesanAdminMendatar, true},
                   {"printPesanAdminMenurun", &frmStrukKavraClient::printPesanAdminMenurun, false}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        const QString file = folder + "/" + l.name + ".pdf";
        QFile::remove(file);
        {
            PdfPageSurface pdf(file);
            PageSurface::setInstance(&pdf);
            (window.get()->*l.print)();
            PageSurface::setInstance(&receipts().page);
        }
        // TELKOM stands once in each copy, in the heading, so its left edges locate the copies.
        // They are in points: 95 mm * 72 / 25.4 is about 269.3.
        QList<double> telkom;
        for (const PdfWord& word : pdfWords(file))
            if (word.text == "TELKOM")
                telkom.append(word.xMin);
        // Stops the test before the two elements are indexed if a copy is absent.
        ASSERT_EQ(telkom.size(), 2);
        if (l.side)
            EXPECT_NEAR(telkom[1] - telkom[0], 95 * 72 / 25.4, 1.0);
        else
            EXPECT_NEAR(telkom[1], telkom[0], 0.5);
    }
}

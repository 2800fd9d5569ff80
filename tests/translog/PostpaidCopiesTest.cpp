/*
 * Checks the copies of a postpaid electricity receipt, on the line printer and on the page
 * printer, from a small database with one payment log row and its detail row. The log row is made
 * the current result set, the layout looks up the detail row that belongs to it, and the output is
 * compared with golden bytes or with recorded draws. Other tests go through the reprint driver,
 * which picks the layout from Setting.ini. The stored receipt row, the footer and the bill object
 * are shared between runs, so the tests also plant old values there and check that they do not get
 * printed.
 */
#include "ReprintFixture.h"

#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "CopyFixture.h"
#include "receipts/MainReceiptRecords.h"
#include "gateway/PlnPostpaidBill.h"
#include "translog/PostpaidCopies.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "translog/ReprintDrivers.h"
#include "core/SharedDatabase.h"
#include "support/PostpaidReceiptSample.h"

#include <QFile>

namespace {

const QString kTime = QStringLiteral("2026-01-15 10:20:30");
const QString kSrrn = QStringLiteral("0SPE21ABCDEF0123456789ABCDEF0123"); // 32 characters
// Longer than the 18 characters that the side by side pages have room for, and with blanks at its
// end, so both cutting and trimming show in the results.
const QString kName = QStringLiteral("BUDI UJICOBA CONTOH SAMPEL    ");   // 30, trailing blanks included
// The month is a number here, 15-01-26, unlike the 05-Jan-26 form in the traces of the message
// copies.
const QString kTrace = QStringLiteral("123/T0001/15-01-26/10:20:30/PC-Kavra");
// The cut line is not symmetric: 47 dashes, 13 characters of text and 54 dashes make the 114 of
// the name. The shorter one has 18 dashes on both sides, 49 characters together.
const QString kCut114 = QString(47, '-') + "potong disini" + QString(54, '-');
const QString kCut49 = QString(18, '-') + "potong disini" + QString(18, '-');

// Expected draws, each found among the page's draws by its text and place; then its font.
void expectDrawn(const RecordingPageSurface& page, const std::vector<Draw>& expected)
{
    // Draws that are not in the list are ignored, so a test that must rule out extra texts also
    // checks the number of texts on the page.
    const QList<RecordingPageSurface::Entry> drawn = page.texts();
    for (const Draw& want : expected) {
        SCOPED_TRACE(want.text.toStdString());
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& entry) {
            return entry.text == want.text && std::abs(entry.xMm() - want.x) < 0.06
                && std::abs(entry.yMm() - want.y) < 0.06;
        });
        // A fatal assertion leaves just this helper, not the test that called it. It has to stand
        // before the font checks, which would otherwise read through the end iterator.
        ASSERT_NE(found, drawn.end()) << "not drawn at " << want.x << ", " << want.y;
        EXPECT_EQ(found->font.size, want.size);
        EXPECT_EQ(found->font.bold, want.bold);
    }
}

// The height of one line of the 8-point font in mm, as the page measures it.
double line8()
{
    // The scale mode is set before measuring so that the height comes back in millimetres, the
    // unit of the expected places.
    RecordingPageSurface measure;
    measure.setScaleMode(PageSurface::ScaleMode::Millimetres);
    measure.setFont(QStringLiteral("Courier New"), 8);
    return measure.textHeight();
}

} // namespace

// A postpaid payment logged at 10:20:30 on 15 January 2026 with its detail row; the shared result
// set stands on its log row as the reprint driver leaves it.
class PostpaidCopiesTest : public ReprintFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below need its environment and database.
        ReprintFixture::SetUp();
        env->writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\nplnWebAddress=www.info.test\r\n");
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
        // The time and the voucherSn are the keys to the detail row, which stores the same time
        // and the same text as its SRRN. A test that changes one of them cuts the payment off from
        // its bill.
        insertLog({.logId = "123", .time = kTime, .amount = "152500", .destination = "PLN123", .voucherSn = kSrrn,
                   .referenceNo = "REF123", .customerId = "531234567890"});
        detailRow(kSrrn, kName, "152500");
    }

    void detailRow(const QString& srrn, const QString& name, const QString& total, const QString& period = "202601")
    {
        // The statement names no columns, so the values must follow the order of the table. The
        // bound list has its own order too: name comes before srrn, unlike the parameters above.
        // The amounts agree: 150000 for the bill and 2500 for the fee make the default total of
        // 152500.
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN VALUES ('123', ?, ?, 'BR1', ?, '0', 'R1/1300', ?,"
                           " '00012345-00012678', '2500', '150000', ?)",
             {kTime, name, srrn, period, total});
    }

    // As the driver leaves it: the stored row emptied, the log row the current result set.
    void standOnLogRow()
    {
        // Emptying the row first means that whatever the layout prints was read during its own run
        // and not left by the one before.
        clearStoredReceiptRow(MainReceiptRecords::row(), MainReceiptRecords::window().footer);
        openKavraDb();
        openRecordset("SELECT * FROM tblTransactionLog WHERE LogID = '123'");
    }

    void printCopy(void (*layout)())
    {
        // Done before every copy, so that a layout run earlier in the same test cannot influence
        // this one through the result set or the stored row.
        standOnLogRow();
        layout();
    }

    RecordingPageSurface& page() { return receipts().page; }
    // The accessor of the base is not const. The cast is valid because GoogleTest creates the
    // fixture as a non-const object.
    QStringList messages() const { return const_cast<PostpaidCopiesTest*>(this)->receipts().dialogs.texts(); }
};

TEST_F(PostpaidCopiesTest, LinePrinterCopiesMatchTheirGoldenBytes)
{
    // Left by an earlier bill: none of it reaches a copy.
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // The bill is a single shared object. Nine blanks of padding and five owed months would both
    // be visible in the bytes if a layout used them without setting them anew.
    bill.adminPadding = QStringLiteral("         ");
    bill.outstandingMonths = 5;

    printCopy(&printPostpaidReceiptCopyLptWide);
    EXPECT_EQ(receipts().lptBytes(), copyGolden("postpaid_wide.prn"));
    // Unlike the message copies, this layout leaves the footer filled after printing.
    EXPECT_EQ(MainReceiptRecords::window().footer.footerDate, QStringLiteral("15-01-26"));
    EXPECT_EQ(MainReceiptRecords::window().footer.outletName, QStringLiteral("TOKO MAJU"));

    QFile::remove(env->filePath("LPT1.prn"));
    printCopy(&printPostpaidReceiptCopyLptNarrow);
    EXPECT_EQ(receipts().lptBytes(), copyGolden("postpaid_narrow.prn"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(PostpaidCopiesTest, TheBillersWebAddressIsTheSettingOfEveryLayout)
{
    // The blanks around the address are there on purpose: the printed text has none before "atau",
    // so the setting is trimmed.
    env->writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nplnWebAddress= info.listrik.example \r\n");
    printCopy(&printPostpaidReceiptCopyLptWide);
    EXPECT_TRUE(receipts().lptBytes().contains("info.listrik.example atau kantor PLN"));
    EXPECT_FALSE(receipts().lptBytes().contains("www.info.test"));
    printCopy(&printPostpaidReceiptCopyPageSide);
    // The page line has ten blanks in front and "pln" in small letters, while the line printer and
    // plnInfoText write "PLN", so the two texts cannot share one constant.
    EXPECT_TRUE(page().drawnTexts().contains("          info.listrik.example atau kantor pln"));
    EXPECT_EQ(plnInfoText(), "info.listrik.example atau kantor PLN terdekat");
}

TEST_F(PostpaidCopiesTest, MonthsStillOwedPrintTheirLineOnBothLayouts)
{
    // The values are built by hand and passed straight to the record writer, so no log or detail
    // row takes part. The fields set below replace those of the sample to fit the golden files.
    PostpaidReceiptValues values = samplePostpaidReceiptValues();
    values.customerName = kName;
    values.billMonth = "202601";
    values.padding = "   ";
    values.outletName = "TOKO MAJU";
    const struct
    {
        const PostpaidLptLayout& layout;
        const char* golden;
    } cases[] = {{postpaidCopyLptWide(), "postpaid_wide_arrears2.prn"},
                 {postpaidCopyLptNarrow(), "postpaid_narrow_arrears2.prn"}};
    for (const auto& c : cases) {
        QFile::remove(env->filePath("LPT1.prn"));
        {
            // The inner block destroys the run before the file is read, so that nothing it might
            // still do at its end is missing from the comparison.
            LinePrinterSteps run;
            run([&] { run.writer().open(); });
            writePostpaidLptRecords(run, c.layout, values);
        }
        EXPECT_EQ(receipts().lptBytes(), copyGolden(c.golden)) << c.golden;
    }
}

TEST_F(PostpaidCopiesTest, TheDriverPrintsTheWideCopyOfTheSelectedRow)
{
    // Writing the file replaces the settings of SetUp, so the profile is repeated next to the
    // printer choice. This combination of switches selects the wide line printer copy.
    env->writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\nplnWebAddress=www.info.test\r\n"
                                  "[struk]\r\nmendatar=True\r\n"
                                  "menurun=False\r\ndefault1=True\r\ndefault2=False\r\nprinter1=True\r\n"
                                  "printer2=False\r\nprinter3=False\r\n");
    reprintPostpaidReceipt(*listRow("123"));
    // The same golden file as for the direct call: going through the driver must not change a
    // byte.
    EXPECT_EQ(receipts().lptBytes(), copyGolden("postpaid_wide.prn"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(errorLogWritten());
}

TEST_F(PostpaidCopiesTest, StubAndReceiptSideBySide)
{
    printCopy(&printPostpaidReceiptCopyPageSide);
    // The columns explain the two special cases. At 9 points the 32-character reference would run
    // from 30 to about 91 mm, across the labels at 82; at 7.25 points it ends near 79. The name is
    // cut to 18 characters, which end near 140 on the right, before the labels at 144.
    expectDraws(page(), {
        {5, 8, 12, "PEMBAYARAN TAGIHAN LISTRIK", true},
        {104, 8, 12, "STRUK PEMBAYARAN TAGIHAN LISTRIK", true},
        {5, 12, 9, "(Copy Struk)"}, {82, 12, 9, "(Copy Struk)"},
        {5, 16, 9, "IDPEL"}, {28, 16, 9, ":"}, {30, 16, 9, "531234567890"},
        {82, 16, 9, "IDPEL"}, {104, 16, 9, ":"}, {106, 16, 9, "531234567890"},
        {144, 16, 9, "BL/TH"}, {157, 16, 9, ":"}, {159, 16, 9, "202601"},
        {5, 19, 9, "NAMA"}, {28, 19, 9, ":"}, {30, 19, 9, "BUDI UJICOBA CONTO"},
        {82, 19, 9, "NAMA"}, {104, 19, 9, ":"}, {106, 19, 9, "BUDI UJICOBA CONTO"},
        {144, 19, 9, "STAND METER"}, {168, 19, 9, ":"}, {170, 19, 9, "00012345-00012678"},
        {5, 22, 9, "TARIF/DAYA"}, {28, 22, 9, ":"}, {30, 22, 9, "R1/1300 VA"},
        {82, 22, 9, "TARIF/DAYA"}, {104, 22, 9, ":"}, {106, 22, 9, "R1/1300 VA"},
        {144, 22, 9, "NON SUBSIDI"}, {168, 22, 9, ":"}, {170, 22, 9, "Rp  0"},
        {5, 25, 9, "RP TAG PLN"}, {28, 25, 9, ":Rp  "}, {39, 25, 9, "150,000"},
        {82, 25, 9, "RP TAG PLN"}, {104, 25, 9, ":Rp  "}, {118, 25, 9, "150,000"},
        // the stub's 32-character reference in 7.25 points, on the row's baseline, ends a blank
        // before the receipt's labels at 82
        {5, 29, 9, "AJ REF "}, {28, 29, 9, ":"}, {30, 29.220, 7.25, kSrrn},
        {82, 29, 9, "AJ REF "}, {104, 29, 9, ":"}, {106, 29, 8, kSrrn},
        {5, 32, 9, "BL/TH"}, {28, 32, 9, ":"}, {30, 32, 9, "202601"},
        {5, 35, 9, "STAND METER"}, {28, 35, 9, ":"}, {30, 35, 9, "00012345-00012678"},
        {88, 35, 9, "PLN menyatakan struk ini sebagai bukti pembayaran yang sah,"},
        {5, 38, 9, "NON SUBSIDI"}, {28, 38, 9, ":"}, {30, 38, 9, "Rp  0"},
        {125, 38, 9, "mohon disimpan."},
        {5, 42, 9, "ADMIN BANK"}, {30, 42, 9, "Rp "}, {39, 42, 9, "  2,500"},
        {82, 42, 9, "ADMIN BANK"}, {108, 42, 9, "Rp "}, {118, 42, 9, "  2,500"},
        {5, 45, 9, "TOTAL BAYAR"}, {30, 45, 9, "Rp "}, {39, 45, 9, "152,500"},
        {82, 45, 9, "TOTAL BAYAR"}, {108, 45, 9, "Rp "}, {118, 45, 9, "152,500"},
        {96, 53, 9, "        Info lebih lanjut silahkan akses"},
        {96, 56, 9, "          www.info.test atau kantor pln"},
        {117, 59, 9, "INFORMASI HUB: PLN123"},
        {5, 63, 8, kTrace}, {82, 63, 8, kTrace},
        {5, 66, 8, kCut114},
    });
    // The whole copy is one document on a single page.
    EXPECT_EQ(page().entriesOf(RecordingPageSurface::Entry::EndDocument).size(), 1);
    EXPECT_EQ(page().entriesOf(RecordingPageSurface::Entry::NewPage).size(), 0);
    EXPECT_EQ(receipts().pageSetupCalls, QStringList{"setNarrowPage"});
    // Draws the copy a second time for the PDF, after the checks, so it cannot disturb the
    // recorded draws.
    writeCopyPdf("postpaid_side.pdf", [this] { printCopy(&printPostpaidReceiptCopyPageSide); }, page());
}

TEST_F(PostpaidCopiesTest, TwoReceiptsSideBySide)
{
    printCopy(&printPostpaidReceiptCopyPageSide2);
    // The statement from PLN takes two text lines, and the second one starts one measured line
    // height below 39. Whatever follows is placed after it, which is why the later places all
    // carry + L.
    const double L = line8();
    // First line 5 mm below the page's top.
    expectDrawn(page(), {
        {5, 5, 12, "PEMBAYARAN TAGIHAN LISTRIK", true},
        {106, 5, 12, "STRUK PEMBAYARAN TAGIHAN LISTRIK", true},
        {106, 9, 10, "(Copy Struk)"},
        {131, 16, 10, "BUDI UJICOBA CONTO"},
        {39, 22, 10, "150,000"}, {142, 22, 10, "150,000"},
        {131, 25, 10, kSrrn},
        {131, 34, 10, "Rp  0"},
        {119, 39, 8, "PLN menyatakan struk ini sebagai"},
        {112, 39 + L, 8, "bukti pembayaran yang sah, mohon disimpan"},
        {39, 44 + L, 10, "  2,500"}, {132, 44 + L, 10, "Rp "}, {142, 44 + L, 10, "  2,500"},
        {142, 47 + L, 10, "152,500"},
        {105, 55 + L, 8, "        Info lebih lanjut silahkan akses"},
        {105, 58 + L, 8, "          www.info.test atau kantor pln"},
        {124, 61 + L, 8, "INFORMASI HUB: PLN123"},
        {5, 65 + L, 8, kTrace}, {106, 65 + L, 8, kTrace},
        {5, 68 + L, 8, kCut114},
    });
    // The list above is a selection; the total shows that no text is missing or drawn twice.
    EXPECT_EQ(page().texts().size(), 72);
    writeCopyPdf("postpaid_side2.pdf", [this] { printCopy(&printPostpaidReceiptCopyPageSide2); }, page());
}

TEST_F(PostpaidCopiesTest, StackedCopiesDifferOnlyInTheReceiptsFooter)
{
    const double L = line8();
    // What both layouts share, down to the total of the receipt. The stub's name follows its colon
    // directly: 28 mm plus one 10-point character of 2.117 mm gives 30.117, while the receipt
    // below has a fixed column at 30.
    const std::vector<Draw> common = {
        {5, 5, 12, "PEMBAYARAN TAGIHAN LISTRIK", true},
        {5, 9, 10, "(Copy Struk)"},
        {30.117, 16, 10, kName}, // right after the colon
        {30, 19, 10, "R1/1300 VA"},
        {39, 22, 10, "150,000"},
        {39, 45, 10, "  2,500"},
        {39, 48, 10, "152,500"},
        {5, 66, 8, kTrace},
        {5, 69, 8, kCut49},
        {5, 74, 12, "STRUK PEMBAYARAN TAGIHAN LISTRIK", true},
        {30, 85, 10, kName},
        {30, 88, 10, "R1/1300"},
        {30, 103, 10, "Rp  0"},
        {5, 108, 8, "PLN menyatakan struk ini bukti pembayaran yang sah"},
        {28, 108 + L, 8, "mohon disimpan"},
        {39, 113 + L, 10, "  2,500"},
        {39, 116 + L, 10, "152,500"},
    };
    // The second layout has one line where the first has two, so its later lines move up by 3 mm,
    // from 130 to 127 for example, and the page holds 72 texts in place of 73.
    const struct
    {
        void (*layout)();
        std::vector<Draw> footer;
        qsizetype texts;
        const char* pdf;
    } cases[] = {
        {&printPostpaidReceiptCopyPageStacked,
         {{10, 124 + L, 8, "        Info lebih lanjut silahkan akses"},
          {10, 127 + L, 8, "          www.info.test atau kantor pln"},
          {25, 130 + L, 8, "INFORMASI HUB: PLN123"},
          {5, 134 + L, 8, kTrace},
          {5, 137 + L, 8, kCut49}},
         73, "postpaid_stacked.pdf"},
        {&printPostpaidReceiptCopyPageStacked2,
         {{10, 124 + L, 8, "``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``"},
          {25, 127 + L, 8, "INFORMASI HUB: PLN123"},
          {5, 131 + L, 8, kTrace},
          {5, 134 + L, 8, kCut49}},
         72, "postpaid_stacked2.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdf);
        // The page keeps the draws of the previous case, which would satisfy the common list and
        // spoil the count.
        page().clear();
        printCopy(c.layout);
        expectDrawn(page(), common);
        expectDrawn(page(), c.footer);
        EXPECT_EQ(page().texts().size(), c.texts);
        const auto layout = c.layout;
        writeCopyPdf(c.pdf, [&] { printCopy(layout); }, page());
    }
}

TEST_F(PostpaidCopiesTest, BankFeeBlanksFollowTheStoredTotal)
{
    // total as stored; blanks before the fee on the side page (number of digits) and on the
    // two-receipts page (the stored text, trimmed)
    const struct
    {
        // Up to seven digits the blanks make the fee as wide as the formatted total: "  2,500" has
        // seven characters like 152,500, and four blanks give nine like 1,525,000. For " 0152500 "
        // the side page counts the six digits of the number and takes two blanks; the other counts
        // the seven characters of the trimmed text and takes four. Text that is no number gives
        // one blank and none.
        const char* total;
        const char* side;
        const char* side2;
    } cases[] = {
        {"1525", "", ""},
        {"15250", " ", " "},
        {"152500", "  ", "  "},
        {"1525000", "    ", "    "},
        {"15250000", "      ", "      "},
        {"152500000", "       ", "       "},
        {"1525000000", "        ", "        "},
        {"15250000000", "         ", "         "},
        {" 0152500 ", "  ", "    "},
        {"abc", " ", ""},
        {"", " ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // There is no WHERE clause because the table holds a single row here.
        exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Total = ?", {QString::fromLatin1(c.total)});
        for (auto [layout, blanks] : {std::pair{&printPostpaidReceiptCopyPageSide, c.side},
                                      std::pair{&printPostpaidReceiptCopyPageSide2, c.side2}}) {
            page().clear();
            printCopy(layout);
            const QList<RecordingPageSurface::Entry> drawn = page().texts();
            // The total "152,500" ends in the same characters, so the search relies on the fee
            // being drawn before it and takes the first match.
            const auto fee = std::find_if(drawn.begin(), drawn.end(),
                                          [](const auto& e) { return e.text.endsWith("2,500"); });
            ASSERT_NE(fee, drawn.end());
            EXPECT_EQ(fee->text, QString::fromLatin1(blanks) + "2,500");
        }
    }
}

TEST_F(PostpaidCopiesTest, OnePageForThreeMonthsAndAnyNameLength)
{
    const struct
    {
        const char* name;
        const char* period;
        // The name as drawn: outer blanks removed, then at most 18 characters. A name of exactly
        // 18 stays whole and one of 25 loses its last seven.
        const char* sideName;
    } cases[] = {
        {"  SITI  ", "202601,202602,202603", "SITI"},
        {"ABCDEFGHIJKLMNOPQR", "202601", "ABCDEFGHIJKLMNOPQR"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "202601", "ABCDEFGHIJKLMNOPQR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Nama = ?, Periode = ?",
             {QString::fromLatin1(c.name), QString::fromLatin1(c.period)});
        page().clear();
        printCopy(&printPostpaidReceiptCopyPageSide);
        // The three months form a text of 20 characters, which is drawn unbroken in both places
        // and must not start a second page.
        expectDrawn(page(), {{30, 19, 9, c.sideName}, {106, 19, 9, c.sideName}, {159, 16, 9, c.period},
                             {30, 32, 9, c.period}});
        EXPECT_EQ(page().entriesOf(RecordingPageSurface::Entry::NewPage).size(), 0);
        EXPECT_EQ(page().entriesOf(RecordingPageSurface::Entry::EndDocument).size(), 1);
    }
}

TEST_F(PostpaidCopiesTest, WithoutItsOwnDetailRowNoCopyPrints)
{
    // Another payment of the same second whose reference begins with this one's, then none.
    exec("Kavradb.db", "DELETE FROM tblAddDataTrxPLN");
    // The longer reference rules out a match by prefix: the lookup has to compare the whole text.
    // The columns that are not named stay without a value.
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, Nama, SRRN) VALUES ('124', ?, 'OTHER', ?)",
         {kTime, kSrrn + "9"});
    for (auto layout : {&printPostpaidReceiptCopyLptWide, &printPostpaidReceiptCopyLptNarrow,
                        &printPostpaidReceiptCopyPageSide, &printPostpaidReceiptCopyPageSide2,
                        &printPostpaidReceiptCopyPageStacked, &printPostpaidReceiptCopyPageStacked2}) {
        receipts().dialogs.clear();
        // printCopy empties this name before the layout starts, so finding it empty afterwards
        // shows that the failed lookup did not load another customer, such as OTHER, into the
        // shared row.
        MainReceiptRecords::row().storedName = "EARLIER CUSTOMER";
        printCopy(layout);
        EXPECT_EQ(messages(), QStringList{"data tidak ditemukan"});
        EXPECT_TRUE(MainReceiptRecords::row().storedName.isEmpty());
        EXPECT_FALSE(BusyPointer::isBusy());
    }
    // Checked once after the loop, for the six layouts together: the page was never cleared in
    // between, and the printer file would still be there.
    EXPECT_TRUE(page().entries().isEmpty());
    EXPECT_FALSE(QFile::exists(env->filePath("LPT1.prn")));

    // Through the driver on the page printer: not even the logo.
    receipts().dialogs.clear();
    // Selects printer2, the page printer. The lookup has to fail before the driver draws anything,
    // or a sheet with nothing but a logo would come out.
    env->writeFile("Setting.ini", "[struk]\r\nmendatar=True\r\nmenurun=False\r\ndefault1=True\r\ndefault2=False\r\n"
                                  "printer1=False\r\nprinter2=True\r\nprinter3=False\r\n");
    reprintPostpaidReceipt(*listRow("123"));
    EXPECT_EQ(messages(), QStringList{"data tidak ditemukan"});
    EXPECT_TRUE(page().entries().isEmpty());
}

TEST_F(PostpaidCopiesTest, TwoMatchingDetailRowsPrintTheFirst)
{
    // Has the same log id, time and reference as the row from SetUp, so both match. The unchanged
    // number of 72 texts shows that the second bill is not added to the first.
    detailRow(kSrrn, "SECOND ROW", "152500");
    printCopy(&printPostpaidReceiptCopyPageSide);
    expectDrawn(page(), {{30, 19, 9, "BUDI UJICOBA CONTO"}});
    EXPECT_EQ(page().texts().size(), 72);
}

TEST_F(PostpaidCopiesTest, NullAndOddStoredValuesPrintAsStoredOrEmpty)
{
    // Three kinds of odd value: NULL draws no text, "n/a" is no number and is printed as stored,
    // and " 2500" is still read as a number and formatted.
    exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Nama = NULL, Tagihan = 'n/a', admFee = ' 2500'");
    exec("Kavradb.db", "UPDATE tblTransactionLog SET No_Tujuan = NULL");
    // printCopy is not used here because it would empty the row again: the old destination has to
    // be planted after that step. The NULL in the log row must then replace it, which leaves
    // nothing behind "INFORMASI HUB: ".
    standOnLogRow();
    MainReceiptRecords::row().storedDestination = "EARLIER";
    printPostpaidReceiptCopyPageSide();
    expectDrawn(page(), {{39, 25, 9, "n/a"}, {39, 42, 9, "  2,500"}, {117, 59, 9, "INFORMASI HUB: "}});
    // There is no expected text to search for, so the check is that no draw of any content stands
    // at the place of the stub's name.
    for (const auto& entry : page().texts())
        EXPECT_FALSE(std::abs(entry.yMm() - 19) < 0.06 && std::abs(entry.xMm() - 30) < 0.06) << "a name drawn";
}

TEST_F(PostpaidCopiesTest, ALogRowWithoutItsKeysFindsNoBill)
{
    // Another payment of the same second stores its detail row with an empty reference.
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, Nama, SRRN) VALUES ('124', ?, 'OTHER', '')",
         {kTime});
    const struct
    {
        const char* change;
        // The footer is filled from the log row before the bill is looked up, so the date is there
        // even when nothing prints. It is empty only when the log row has no time.
        const char* footerDate;
    } cases[] = {
        {"UPDATE tblTransactionLog SET VoucherSN = ''", "15-01-26"},
        {"UPDATE tblTransactionLog SET VoucherSN = NULL", "15-01-26"},
        {"UPDATE tblTransactionLog SET Tanggal_Transaksi = NULL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Puts both keys back first, because the case before has changed one of them and each case
        // is meant to lack a single key.
        exec("Kavradb.db", "UPDATE tblTransactionLog SET VoucherSN = ?, Tanggal_Transaksi = ?", {kSrrn, kTime});
        exec("Kavradb.db", QString::fromLatin1(c.change));
        receipts().dialogs.clear();
        page().clear();
        printCopy(&printPostpaidReceiptCopyPageStacked);
        EXPECT_EQ(messages(), QStringList{"data tidak ditemukan"});
        EXPECT_TRUE(page().entries().isEmpty());
        EXPECT_EQ(MainReceiptRecords::window().footer.footerDate, QString::fromLatin1(c.footerDate));
    }
}

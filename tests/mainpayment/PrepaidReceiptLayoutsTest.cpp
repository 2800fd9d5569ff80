/*
 * Prints the receipt of a prepaid electricity sale on the wide line-printer sheet, on the roll and
 * on the page, and checks what comes out. Line-printer bytes are read back from the port's file
 * and compared with golden files; page texts are looked up by their position in millimetres. The
 * token record is one shared instance that a case edits in place, so each loop refills it from the
 * sample, then alters it, then prints. Port file and drawn page also carry over between prints and
 * are emptied in the loops. The checks also cover whose footer fields are filled and how often the
 * postpaid bill is cleared.
 */
#include "platform/BusyPointer.h"
#include "layouts/PrepaidCopyLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "mainpayment/PrepaidReceiptDriver.h"
#include "PrepaidReceiptFixture.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/StoredReceiptRow.h"

#include <QRegularExpression>

#include <functional>

namespace {

class PrepaidReceiptLayouts : public PrepaidReceiptFixture
{
protected:
    // Binds a print to the panel's own records and counts the calls of its clearing callback, so
    // that a test can tell how many prints cleared the bill.
    PrepaidLptPrint salePrint()
    {
        return prepaidSalePrint(panel, [this] { ++panelBillClears; });
    }

    // The text drawn with its top-left corner at (x, y) mm, "" when none.
    QString drawnAt(double x, double y) const
    {
        // The first text within 0.06 mm in both directions wins, a tolerance of about three twips
        // (one is 0.018 mm). A page still holding an earlier print would therefore answer with the
        // old text.
        for (const auto& entry : env.page.texts()) {
            if (qAbs(entry.xMm() - x) < 0.06 && qAbs(entry.yMm() - y) < 0.06)
                return entry.text;
        }
        return QString();
    }

    static constexpr double Title = 15 + 25.4 / 1440; // 15 mm below the first position of one twip
};

// The golden cases beside the copies' goldens: each record differs from the copies' fixture as the
// generator's case does.
struct GoldenCase
{
    // Completes the golden file's name: "_zero" leads to prepaid_first_wide_zero.prn, and the
    // empty suffix to the unaltered sample.
    const char* suffix;
    std::function<void()> record;
};

const std::vector<GoldenCase> GoldenCases{
    {"", [] {}},
    {"_zero",
     [] {
         setTokenMinorDigits("0");
         PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
         for (QString* amount : {&token.stampDuty, &token.vat, &token.streetLightTax, &token.instalment, &token.kwh})
             *amount = "0000000000";
     }},
    {"_whole",
     [] {
         setTokenMinorDigits("0");
         PrepaidTokenRecord::instance().instalment = "0000150000";
         PrepaidTokenRecord::instance().kwh = "0000001500";
     }},
    {"_instalment", [] { PrepaidTokenRecord::instance().instalment = "0000250000"; }},
};

} // namespace

TEST_F(PrepaidReceiptLayouts, LinePrinterReceiptsOfTheSaleWriteTheirGoldenBytes)
{
    for (const GoldenCase& c : GoldenCases) {
        SCOPED_TRACE(c.suffix);
        // Without the refill the zeros of "_zero" would stay in the stamp duty and VAT of
        // "_whole", which sets only the instalment and the kWh itself.
        fillSampleTokenRecord();
        c.record();
        // The port's file is removed before each print, so the bytes compared belong to a single
        // receipt.
        restartPort();
        printPrepaidReceiptLptWide(salePrint());
        EXPECT_EQ(env.lptBytes(), tokenGolden(QStringLiteral("prepaid_first_wide%1.prn").arg(c.suffix)));
        restartPort();
        printPrepaidReceiptLptNarrow(salePrint());
        EXPECT_EQ(env.lptBytes(), tokenGolden(QStringLiteral("prepaid_first_narrow%1.prn").arg(c.suffix)));
    }
    // The panel's own fields hold the trace line; the main window's stay untouched.
    EXPECT_EQ(panel.footer.footerDate, QStringLiteral("05-01-2026"));
    EXPECT_EQ(panel.footer.terminalId, QStringLiteral("T0001"));
    EXPECT_EQ(panel.footer.outletName, QStringLiteral("TOKO MAJU"));
    EXPECT_EQ(footer().outletName, QString());
    // Four golden cases with a wide and a narrow print each: 4 * 2 = 8, one clearing per receipt.
    EXPECT_EQ(panelBillClears, 8);
    EXPECT_EQ(env.pageSetupCalls.mid(0, 2), (QStringList{"preparePage", "setNarrowPage"}));
}

TEST_F(PrepaidReceiptLayouts, MainWindowsWideReceiptWritesTheSameBytesWithItsOwnFields)
{
    int mainClears = 0;
    for (const GoldenCase& c : GoldenCases) {
        SCOPED_TRACE(c.suffix);
        fillSampleTokenRecord();
        c.record();
        restartPort();
        // This variant takes no panel records: it fills the main window's footer, and the last
        // check below shows the panel's still empty.
        printPrepaidReceiptLptWideMain([&] { ++mainClears; });
        EXPECT_EQ(env.lptBytes(), tokenGolden(QStringLiteral("prepaid_first_wide%1.prn").arg(c.suffix)));
        EXPECT_TRUE(BusyPointer::isBusy()); // nothing sets it back, as before
        // The pointer's state outlives the print. Setting it back here makes the next round's
        // check speak for its own print.
        BusyPointer::setNormal();
    }
    EXPECT_EQ(mainClears, 4);
    EXPECT_EQ(footer().footerDate, QStringLiteral("05-01-2026"));
    EXPECT_EQ(footer().outletName, QStringLiteral("TOKO MAJU"));
    EXPECT_EQ(panel.footer.footerDate, QString());
}

// Every line-printer receipt of a token, the sale's and the copies', on the wide sheet (receipt
// and stub) and on the roll: its RP TOKEN pieces, label to amount, in print order.
TEST_F(PrepaidReceiptLayouts, TokenValueTakesTheFormAndBlanksOfItsOwnDigitOnEveryCopy)
{
    MainReceiptRecords::row().storedDateTime = "2026-01-05 10:20:30";
    const auto tokenPieces = [](const QByteArray& bytes) {
        QStringList pieces;
        // Blanks between "Rp." and the first digit stay in the match, so wrong padding fails the
        // comparison. The optional blank in front is captured too, since it belongs to one of the
        // wide sheet's two spellings.
        static const QRegularExpression piece(QStringLiteral(" ?RP TOKEN +: Rp\\. *[0-9][0-9.,]*"));
        for (const QRegularExpressionMatch& match : piece.globalMatch(QString::fromLatin1(bytes)))
            pieces << match.captured();
        return pieces;
    };
    struct Layout
    {
        const char* name;
        std::function<void()> print;
        // True when the print yields two RP TOKEN pieces, false when it yields one.
        bool wide;
    };
    const std::vector<Layout> layouts{
        {"wide sale", [this] { printPrepaidReceiptLptWide(salePrint()); }, true},
        {"wide sale of the main window", [] { printPrepaidReceiptLptWideMain([] {}); }, true},
        {"narrow sale", [this] { printPrepaidReceiptLptNarrow(salePrint()); }, false},
        {"wide copy", [] { printPrepaidReceiptCopyLptWide(QStringLiteral("(copy Struk)"), QStringLiteral("1234")); }, true},
        {"narrow copy", [] { printPrepaidReceiptCopyLptNarrow(QStringLiteral("(copy Struk)"), QStringLiteral("1234")); },
         false},
    };
    struct Digits
    {
        const char* powerPurchase;
        const char* kwh;
        const char* amount; // of 123456 stored, behind 14 less its length in blanks
    };
    // The mixed pairs are the ones that tell the two digits apart: with token digit 0 and kWh
    // digit 2 the value must read 123,456, and 1,234.56 would mean that the kWh's digit had been
    // used.
    const std::vector<Digits> digits{
        {"2", "2", "1,234.56"},
        {"0", "0", "123,456"},
        {"0", "2", "123,456"},
        {"2", "0", "1,234.56"},
    };
    for (const Digits& d : digits) {
        const QString amount = QString::fromLatin1(d.amount);
        // Fills the amount up to 14 characters: "1,234.56" has 8 and gets 6 blanks, "123,456" has
        // 7 and gets 7.
        const QString blanks(14 - amount.size(), QLatin1Char(' '));
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(layout.name) + ", token digit " + d.powerPurchase + ", kWh digit " + d.kwh);
            fillSampleTokenRecord();
            PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
            token.powerPurchaseValue = "000000123456";
            token.powerPurchaseMinor = d.powerPurchase;
            token.kwhMinor = d.kwh;
            restartPort();
            layout.print();
            // This spelling has two more blanks after "Rp." than the other, so "1,234.56" stands
            // behind 8 blanks here and behind 6 there.
            const QString onRoll = "RP TOKEN     : Rp.  " + blanks + amount;
            const QStringList expected =
                layout.wide ? QStringList{" RP TOKEN    : Rp." + blanks + amount, onRoll} : QStringList{onRoll};
            EXPECT_EQ(tokenPieces(env.lptBytes()), expected);
        }
    }
}

TEST_F(PrepaidReceiptLayouts, PortThatCannotBeOpenedPrintsNothingAndStillClearsThePostpaidBill)
{
    // The folder does not exist, so opening the port fails for both prints. The clearing must not
    // depend on that: two calls still give two clearings.
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    printPrepaidReceiptLptWide(salePrint());
    printPrepaidReceiptLptNarrow(salePrint());
    EXPECT_EQ(panelBillClears, 2);
    EXPECT_FALSE(QFile::exists(env.filePath("LPT1.prn")));
}

TEST_F(PrepaidReceiptLayouts, PageOfTheSaleDiffersFromTheCopyInTitleStubAndServiceLine)
{
    // A service line left from an earlier receipt; the print has to replace it in the record as
    // well as on the page, which is checked further down.
    PrepaidTokenRecord::instance().infoLine = "EARLIER";
    printPrepaidReceiptPage(panel);
    const double t = Title;
    EXPECT_EQ(drawnAt(5, t), QStringLiteral("STRUK PRABAYAR"));
    EXPECT_EQ(drawnAt(101, t), QStringLiteral("STRUK PEMBELIAN LISTRIK PRABAYAR"));
    // Amounts are padded to 14 characters: six blanks before the eight of "1,600.00", nine before
    // the five of "32.50".
    EXPECT_EQ(drawnAt(30, t + 18), QStringLiteral("      1,600.00")); // the stub's amounts at 30 mm
    EXPECT_EQ(drawnAt(30, t + 39), QStringLiteral("         32.50"));
    EXPECT_EQ(drawnAt(96, t + 21), QStringLiteral("Rp.     21,600.00"));
    // The foot lines hang from this height. The two service texts are centred on 203.2 / 2 + 32 =
    // 133.6 mm, hence they start at 133.6 - 28 = 105.6 and 133.6 - 21 = 112.6.
    const double close = t + 49 + 3.197;
    // 33 and 25 characters of 8 points are 55.9 and 42.3 mm: halves 28 and 21 of 203.2 / 2 + 32.
    EXPECT_EQ(drawnAt(105.6, close), QStringLiteral("Informasi Hubungi Call Center 123"));
    EXPECT_EQ(drawnAt(112.6, close + 3), QStringLiteral("INFORMASI HUB : 021123456"));
    EXPECT_EQ(PrepaidTokenRecord::instance().infoLine, QStringLiteral("INFORMASI HUB : 021123456"));
    EXPECT_EQ(drawnAt(5, close + 9), QStringLiteral("1234/T0001/05-Jan-2026/10:20:30/PC-Kavra"));
    EXPECT_EQ(drawnAt(75, close + 9), QStringLiteral("1234/T0001/05-Jan-2026/10:20:30/PC-Kavra"));
    // Leaving out the first letter catches "copy" and "Copy" alike in all the drawn text.
    EXPECT_FALSE(env.page.drawnTexts().join("").contains("opy"));
    EXPECT_FALSE(env.page.documentOpen());
    EXPECT_EQ(footer().footerDate, QString()); // the panel's fields, not the main window's
    // The page spells the month as "Jan", where the line printer's footer date has "01".
    EXPECT_EQ(panel.footer.footerDate, QStringLiteral("05-Jan-2026"));
}

TEST_F(PrepaidReceiptLayouts, PageAmountsTakeTheFormOfTheirMinorDigit)
{
    // One amount on the page: the stored digits and their minor digit, set through member pointers
    // so that one loop serves every field, then the place (x, and millimetres below the title) and
    // the text expected there.
    struct Case
    {
        const char* what;
        QString PrepaidTokenRecord::*field;
        QString PrepaidTokenRecord::*minor;
        const char* stored;
        const char* digit;
        double x;
        double below;
        const char* printed;
    };
    using R = PrepaidTokenRecord;
    const double rightValue = 178;
    // Digit 2 puts the last two stored digits behind the point and fills up small values:
    // "0000000005" prints 0.05. Digit 0 prints the number whole. The same stored kWh, 0000123456,
    // is grouped on the left (1,234.56) but not on the right (1234.56).
    const std::vector<Case> cases{
        {"stamp duty 600 in hundredths", &R::stampDuty, &R::stampDutyMinor, "0000000600", "2", rightValue, 9, "6.00"},
        {"stamp duty 0 in hundredths", &R::stampDuty, &R::stampDutyMinor, "0000000000", "2", rightValue, 9, "0.00"},
        {"stamp duty 600 whole", &R::stampDuty, &R::stampDutyMinor, "0000000600", "0", rightValue, 9, "600"},
        {"stamp duty 0 whole", &R::stampDuty, &R::stampDutyMinor, "0000000000", "0", rightValue, 9, "0"},
        {"VAT of one digit", &R::vat, &R::vatMinor, "0000000005", "2", rightValue, 12, "0.05"},
        {"PPJ of two digits", &R::streetLightTax, &R::streetLightTaxMinor, "0000000025", "2", rightValue, 15, "0.25"},
        {"instalment 150000", &R::instalment, &R::instalmentMinor, "0000150000", "2", 30, 30, "1,500.00"},
        {"token value in hundredths", &R::powerPurchaseValue, &R::powerPurchaseMinor, "000000020000", "2", rightValue,
         21, "200.00"},
        {"token value whole", &R::powerPurchaseValue, &R::powerPurchaseMinor, "000000020000", "0", rightValue, 21,
         "20,000"},
        {"kWh left grouped", &R::kwh, &R::kwhMinor, "0000123456", "2", 30, 39, "1,234.56"},
        {"kWh right ungrouped", &R::kwh, &R::kwhMinor, "0000123456", "2", rightValue, 24, "1234.56"},
        {"kWh whole", &R::kwh, &R::kwhMinor, "0000001500", "0", 30, 39, "1,500"},
        {"kWh zero whole", &R::kwh, &R::kwhMinor, "0000000000", "0", rightValue, 24, "0"},
        {"kWh below one", &R::kwh, &R::kwhMinor, "0000000007", "2", rightValue, 24, "0.07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillSampleTokenRecord();
        PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        token.*c.field = c.stored;
        token.*c.minor = c.digit;
        // drawnAt returns the first match, so the previous case's text at the same place would be
        // found if the page were not emptied.
        env.page.clear();
        printPrepaidReceiptPage(panel);
        const QString text = QString::fromLatin1(c.printed);
        EXPECT_EQ(drawnAt(c.x, Title + c.below), QString(14 - text.size(), ' ') + text);
    }

    // The bank fee's digit governs ADMIN BANK and the stub's RP BAYAR; the stamp duty's the middle's.
    fillSampleTokenRecord();
    // Only the stamp duty's digit changes, so the same sum must keep its decimals at 30 mm and
    // lose them at 96 mm.
    PrepaidTokenRecord::instance().stampDutyMinor = "0";
    env.page.clear();
    printPrepaidReceiptPage(panel);
    EXPECT_EQ(drawnAt(30, Title + 36), QStringLiteral("     21,600.00"));
    EXPECT_EQ(drawnAt(96, Title + 21), QStringLiteral("Rp.        21,600"));
}

TEST_F(PrepaidReceiptLayouts, PageWritesAPdf)
{
    writePdf("prepaid-token-sale.pdf", [this] {
        // The logo has to come first, because the receipt's print leaves no document open behind
        // it.
        drawLogo(PageSurface::printer(), electricityProductLogo());
        printPrepaidReceiptPage(panel);
    });
    EXPECT_TRUE(QFile::exists(KAVRA_BINARY_DIR "/receipt-first-prints/prepaid-token-sale.pdf"));
}

TEST_F(PrepaidReceiptLayouts, SmallAmountsEmptyPhoneAndOutletLoseNoLine)
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    // With two minor digits, 5 and 25 are below one whole unit and must print as 0.05 and 0.25
    // with their leading zero.
    token.stampDuty = "0000000005";
    token.vat = "0000000025";
    token.servicePhone = "               ";
    // An empty nama leaves the outlet's name out of the trace line and brings up one message box;
    // the receipt is printed all the same.
    env.writeFile("Setting.ini", "[Profile]\r\nnama=\r\nalamat=JL MERDEKA 1\r\n");
    printPrepaidReceiptLptWide(salePrint());
    const QByteArray bytes = env.lptBytes();
    EXPECT_TRUE(bytes.contains("NAMA         : BUDI UJICOBA             "));
    // The two spellings of the line differ in padding: 10 blanks before 0.05 here, 12 in the one
    // checked after the VAT.
    EXPECT_TRUE(bytes.contains("METERAI     : Rp.          0.05\r\n"));
    EXPECT_TRUE(bytes.contains("PPn         : Rp.          0.25\r\n"));
    EXPECT_TRUE(bytes.contains("METERAI      : Rp.            0.05"));
    EXPECT_TRUE(bytes.contains("INFORMASI HUB: 00\r\n"));
    EXPECT_TRUE(bytes.contains("/10:20:30/\r\n")); // the outlet's place left empty
    EXPECT_EQ(env.dialogs.texts(), QStringList{"cek file setting.ini nama =?"});
}

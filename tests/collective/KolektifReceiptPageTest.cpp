#include "KolektifReceiptFixture.h"

#include "platform/PageFontMetrics.h"
#include "platform/PdfPageSurface.h"
#include "platform/ProgramFolder.h"
#include "receipts/ReceiptLogos.h"
#include "support/PdfWords.h"

#include <QFileInfo>

#include <QCoreApplication>

namespace {

using KolektifReceiptPageTest = KolektifReceiptFixture;
using Entry = RecordingPageSurface::Entry;

struct Draw
{
    double x;
    double y;
    double size;
    QString text;
};

// Each expected draw is found by its text and position (within a twentieth of a millimetre).
void expectDraws(const RecordingPageSurface& page, const QList<Draw>& draws)
{
    const QList<Entry> texts = page.texts();
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.text.toStdString());
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const Entry& e) {
            return e.text == d.text && qAbs(e.xMm() - d.x) < 0.05 && qAbs(e.yMm() - d.y) < 0.05;
        });
        ASSERT_NE(found, texts.end()) << "at " << d.x << ", " << d.y;
        EXPECT_EQ(found->font.name, "Courier New");
        EXPECT_EQ(found->font.size, d.size);
    }
}

QList<LogoPlacement> logosOf(const RecordingPageSurface& page)
{
    QList<LogoPlacement> logos;
    for (const Entry& e : page.entriesOf(Entry::Picture))
        logos.append({e.text, qRound(e.xMm() * 10) / 10.0, qRound(e.yMm() * 10) / 10.0});
    return logos;
}

const QString kCutLine = QString(47, '-') + "potong disini" + QString(54, '-');

} // namespace

TEST_F(KolektifReceiptPageTest, PostpaidPageOfOneMonthDrawsStubAndReceiptAtTheirPlaces)
{
    setSwitches({"mendatar", "default1", "printer2"});
    setPostpaidBill(1);
    window().printStrukPaymentKolektif();

    expectDraws(environment.page, {
        {5, 9, 12, "PEMBAYARAN TAGIHAN LISTRIK"},
        {104, 9, 12, "STRUK PEMBAYARAN TAGIHAN LISTRIK"},
        {30, 15, 9, "532100012345"},
        {106, 15, 9, "532100012345"},
        {172, 15, 8, "Jul14"},
        {30, 18, 9, "BUDI UJICOBA"},
        {172, 18, 8, "00012345-00012567"},
        {106, 21, 9, "R1/1300 VA"},
        {172, 21, 8, "Rp  0"},
        {28, 24, 9, ":Rp  "},
        {39, 24, 9, "125,000"},
        {118, 24, 9, "125,000"},
        {20, 28, 8, "0ABC1234567890DEF"},
        {98, 28, 8, "0ABC1234567890DEF"},
        {30, 31, 9, "Jul14"},
        {95, 34, 8, "PLN menyatakan struk ini sebagai bukti pembayaran yang sah,"},
        {130, 37, 9, "mohon disimpan."},
        {39, 41, 9, "  2,500"}, // a six-digit bill puts two blanks before the fee
        {118, 41, 9, "  2,500"},
        {39, 44, 9, "127,500"},
        {107, 49, 9, "Anda masih memiliki sisa Tunggakan 2 bulan"},
        {101, 52, 9, "        Info lebih lanjut silahkan akses"},
        {101, 55, 9, "          www.info.test atau kantor PLN terdekat"},
        {122, 58, 9, "INFORMASI HUB: CALL 123       "},
        {5, 62, 8, "57/12345678/05-Mar-2024/14:07:09/PC-Kavra"},
        {82, 62, 8, "57/12345678/05-Mar-2024/14:07:09/PC-Kavra"},
        {5, 65, 8, kCutLine},
    });
    EXPECT_TRUE(environment.page.findText("PEMBAYARAN TAGIHAN LISTRIK").font.bold);
    EXPECT_FALSE(environment.page.findText("532100012345").font.bold);
    // The logo stands under the statement line that its place at 35 mm would strike through.
    EXPECT_EQ(logosOf(environment.page), (QList<LogoPlacement>{{"LogoVOR46.bmp", 161, 37.2}}));
    EXPECT_EQ(environment.page.documentCount(), 1);
    EXPECT_EQ(environment.page.entriesOf(Entry::EndDocument).size(), 1);
    EXPECT_EQ(environment.pageSetupCalls, QStringList{"setNarrowPage"});
    EXPECT_EQ(storedTraceNumber(), " 57");
}

TEST_F(KolektifReceiptPageTest, PostpaidPageOfFourMonthsPutsOneBlockAndOneLogoPerMonthDownOnePage)
{
    setSwitches({"mendatar", "default1", "printer2"});
    setPostpaidBill(4);
    window().printStrukPaymentKolektif();

    // Each under its month's statement line, which its place would strike through.
    EXPECT_EQ(logosOf(environment.page), (QList<LogoPlacement>{{"LogoVOR46.bmp", 161, 37.2},
                                                               {"LogoVOR46.bmp", 161, 104.4},
                                                               {"LogoVOR46.bmp", 161, 171.6},
                                                               {"LogoVOR46.bmp", 161, 238.8}}));
    QList<double> headings;
    for (const Entry& e : environment.page.texts()) {
        if (e.text == "PEMBAYARAN TAGIHAN LISTRIK")
            headings.append(e.yMm());
    }
    ASSERT_EQ(headings.size(), 4);
    EXPECT_NEAR(headings[0], 9, 0.01);
    for (int i = 1; i < 4; ++i) {
        // 56 mm, one line of the 8-point font (about 3.2 mm), then 8 mm.
        EXPECT_NEAR(headings[i] - headings[i - 1], 56 + 3.2 + 8, 0.2);
    }
    const QStringList texts = environment.page.drawnTexts();
    for (const char* month : {"Jul14", "Ags14", "Sep14", "Okt14"})
        EXPECT_TRUE(texts.contains(month)) << month;
    // Outstanding 3: arrears 2 and 1 on the first two blocks, no line on the others.
    EXPECT_EQ(texts.filter("sisa Tunggakan").size(), 2);
    EXPECT_TRUE(texts.contains("Anda masih memiliki sisa Tunggakan 1 bulan"));
    // A five-digit bill (50,000) puts one blank before the fee.
    EXPECT_TRUE(texts.contains(" 2,500"));
    EXPECT_EQ(environment.page.documentCount(), 1);

    // A count above the record's four months prints the four months it holds.
    environment.page.clear();
    setPostpaidBill(4);
    PlnPostpaidBill::instance().billCount = 5;
    window().printStrukPaymentKolektif();
    EXPECT_EQ(environment.page.drawnTexts().filter("STRUK PEMBAYARAN TAGIHAN LISTRIK").size(), 4);
    EXPECT_EQ(environment.page.entriesOf(Entry::Picture).size(), 4);
}

// Whatever the size of the logo's file, each month's logo ends before the texts that follow its
// place (the lines under it and the next month's block) and on the paper.
TEST_F(KolektifReceiptPageTest, PostpaidLogosEndBeforeTheTextsAfterThemWhateverTheirFile)
{
    QImage large(1200, 400, QImage::Format_RGB32); // 317 x 106 mm at 96 dots per inch
    large.fill(Qt::gray);
    ASSERT_TRUE(large.save(ProgramFolder::filePath(ReceiptLogo::Vor46)));
    setSwitches({"mendatar", "default1", "printer2"});
    setPostpaidBill(3);
    window().printStrukPaymentKolektif();

    const QList<Entry> logos = environment.page.entriesOf(Entry::Picture);
    ASSERT_EQ(logos.size(), 3);
    for (const Entry& logo : logos) {
        const QRectF drawn(logo.xTwips, logo.yTwips, logo.sizeTwips.width(), logo.sizeTwips.height());
        SCOPED_TRACE(logo.yMm());
        EXPECT_GT(drawn.height(), 10 * PageSurface::TwipsPerMillimetre); // a logo still, not a dot
        EXPECT_LE(drawn.right(), environment.page.pagePapers().first().width() * 20);
        for (const Entry& text : environment.page.texts()) {
            PageSurface::PageItem item;
            item.boxTwips = QRectF(text.xTwips, text.yTwips, PageFontMetrics::textWidth(text.font, text.text),
                                   PageFontMetrics::lineHeight(text.font));
            item.font = text.font;
            item.text = text.text;
            const QRectF ink = PageSurface::inkBoxTwips(item);
            if (ink.top() >= drawn.top()) {
                EXPECT_FALSE(ink.intersects(drawn)) << text.text.toStdString();
            }
        }
    }
}

TEST_F(KolektifReceiptPageTest, PostpaidLogosFollowTheSwitches)
{
    struct Case
    {
        QStringList switches;
        QList<LogoPlacement> logos;
    };
    const QList<Case> cases = {
        // the first print's logos under the statement lines their places would strike through
        {{"mendatar", "default1", "printer2"}, {{"LogoVOR46.bmp", 161, 37.2}, {"LogoVOR46.bmp", 161, 104.4}}},
        {{"mendatar", "default2", "printer2"}, {{"LogoVOR46.bmp", 165, 42}, {"LogoVOR46.bmp", 165, 109}}},
        {{"menurun", "default1", "printer2"}, {}},
        {{"menurun", "default2", "printer2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        environment.page.clear();
        setSwitches(c.switches);
        setPostpaidBill(2);
        window().printStrukPaymentKolektif();
        EXPECT_EQ(logosOf(environment.page), c.logos);
        EXPECT_EQ(environment.page.drawnTexts().filter("STRUK PEMBAYARAN TAGIHAN LISTRIK").size(), 2);
    }
}

TEST_F(KolektifReceiptPageTest, PostpaidPagePrintsOnlyThisCustomersNameAndMonth)
{
    setSwitches({"mendatar", "default1", "printer2"});
    setPostpaidBill(1);
    window().printStrukPaymentKolektif();
    environment.page.clear();
    // The next customer: a long name, and a period whose month is no month.
    setPostpaidBill(1, "  RINI PERCONTOHAN BINTI REKAAN ");
    PlnPostpaidBill::instance().billPeriod[1] = 201413;
    window().printStrukPaymentKolektif();
    const QStringList texts = environment.page.drawnTexts();
    EXPECT_EQ(texts.filter("RINI PERCONTOHAN B").size(), 2);
    EXPECT_FALSE(texts.contains("RINI PERCONTOHAN BINTI REKAAN"));
    EXPECT_NEAR(environment.page.findText("14").xMm(), 172, 0.01); // no month name left from the earlier receipt
    EXPECT_FALSE(texts.contains("Jul14"));
}

TEST_F(KolektifReceiptPageTest, MessagePagesSideBySideAndStacked)
{
    setMessageAnswer(kTelMessage);
    setSwitches({"mendatar", "default1", "printer2"});
    window().printStrukPesanKolektif();
    const QString trace = "000123/12345678/05-Mar-24/14:07:09/PC-Kavra";
    expectDraws(environment.page, {
        {5, 20, 8, "TAGIHAN TELKOM"},
        {5, 25, 8, "NO TELP : 0215551234"},
        {5, 28, 8, "NAMA    : ANI"},
        {5, 31, 8, "TOTAL   : Rp. 150,000"},
        {5, 34, 8, trace},
        {5, 37, 8, QString(52, '-') + "potong disini" + QString(52, '-')},
    });
    // The second copy starts at column 70 of the 8-point font.
    const QList<Entry> headers = [&] {
        QList<Entry> found;
        for (const Entry& e : environment.page.texts())
            if (e.text == "TAGIHAN TELKOM")
                found.append(e);
        return found;
    }();
    ASSERT_EQ(headers.size(), 2);
    EXPECT_NEAR(headers[1].xMm(), 69 * 1.693, 0.1);
    EXPECT_FALSE(environment.page.drawnTexts().contains("further text"));
    EXPECT_EQ(logosOf(environment.page), (QList<LogoPlacement>{{"LogoVOR46.bmp", 5, 5}}));

    environment.page.clear();
    setMessageAnswer("0010HEADER|L1|L2|L3|L4|L5|L6|L7|L8|L9|L10|", "BII");
    setSwitches({"menurun", "default2", "printer2"});
    window().printStrukPesanKolektif();
    expectDraws(environment.page, {
        {5, 16, 8, "HEADER"},
        {5, 21, 8, "L1"},
        {5, 48, 8, "L10"},
        {5, 51, 8, "000123/12345678/05-Mar-24/14:07:09/PC-Kavra"},
        {5, 54, 8, QString(26, '-') + "potong disini" + QString(26, '-')},
    });
    EXPECT_EQ(environment.page.drawnTexts().filter("HEADER").size(), 2);
    EXPECT_EQ(logosOf(environment.page), (QList<LogoPlacement>{{"logo_bii_v1MayBank.bmp", 5, 5}}));
}

TEST_F(KolektifReceiptPageTest, BankLogoByItsExactName)
{
    struct Case
    {
        QString bank;
        QList<LogoPlacement> logos;
    };
    const QList<Case> cases = {
        {"VOR", {{"LogoVOR46.bmp", 5, 5}}},
        {"BRI", {{"logo_bri01.jpg", 5, 5}}},
        {"vor", {}},
        {"", {}},
        {"MANDIRI", {}},
    };
    setSwitches({"mendatar", "default1", "printer2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank.toStdString());
        environment.page.clear();
        setMessageAnswer(kTelMessage, c.bank);
        window().printStrukPesanKolektif();
        EXPECT_EQ(logosOf(environment.page), c.logos);
        EXPECT_TRUE(environment.page.drawnTexts().contains("TAGIHAN TELKOM"));
    }
}

// Writes each page layout into the build folder as a PDF for a person to look at, and finds in it
// every text the layout draws, on its page and at its place.
TEST_F(KolektifReceiptPageTest, WritesThePageLayoutsAsPdfFilesWithEveryTextInItsPlace)
{
    const QString folder = QCoreApplication::applicationDirPath();
    struct Case
    {
        QString file;
        QStringList switches;
        int months; // postpaid bill months; 0: a message receipt
        // The postpaid page sets envelope paper: one month side by side fits it turned, three
        // months need Letter.
        QSizeF paperPoints;
    };
    const QList<Case> cases = {
        {"collective-postpaid-page.pdf", {"mendatar", "default1", "printer2"}, 3, {612, 792}},
        {"collective-postpaid-one-month.pdf", {"mendatar", "default1", "printer2"}, 1, {639, 279}},
        {"collective-message-side.pdf", {"mendatar", "default1", "printer2"}, 0, {612, 792}},
        {"collective-message-stacked.pdf", {"menurun", "default1", "printer2"}, 0, {612, 792}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const auto print = [&] {
            setSwitches(c.switches);
            if (c.months > 0) {
                setPostpaidBill(c.months);
                window().printStrukPaymentKolektif();
            } else {
                setMessageAnswer(kTelMessage);
                window().printStrukPesanKolektif();
            }
        };
        environment.page.clear();
        print();
        // Two customers of a batch: the second receipt starts on the paper the first one left set.
        PdfPageSurface pdf(folder + "/" + c.file);
        PageSurface::setInstance(&pdf);
        print();
        print();
        PageSurface::setInstance(&environment.page);

        const QList<PdfWord> words = pdfWords(folder + "/" + c.file);
        int page = 1;
        int checked = 0;
        for (const RecordingPageSurface::Entry& entry : environment.page.entries()) {
            if (entry.kind == RecordingPageSurface::Entry::NewPage)
                ++page;
            // A text that starts with blanks begins its first word further right: its place is
            // checked through the texts that start where they are drawn.
            if (entry.kind != RecordingPageSurface::Entry::Text || entry.text.trimmed().isEmpty()
                || entry.text.front().isSpace())
                continue;
            const QString first = entry.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).first();
            // Texts drawn side by side without a blank between them read as one word.
            const double x = entry.xMm() * PdfPointsPerMm;
            const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
                return word.page == page && word.text.contains(first) && word.xMin < x + 1.0 && word.xMax > x + 1.0
                    && std::abs(word.yMin - entry.yMm() * PdfPointsPerMm) < 2.0;
            });
            EXPECT_TRUE(found) << entry.text.toStdString() << " at " << entry.xMm() << "," << entry.yMm() << " mm, page "
                               << page;
            ++checked;
        }
        EXPECT_GT(checked, 8);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(QSizeF(words.first().pageWidth, words.first().pageHeight), c.paperPoints);
        for (const PdfWord& word : words)
            EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString() << " ends at " << word.xMax << " of "
                                              << word.pageWidth << " pt";
    }
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty()) << environment.dialogs.texts().join('|').toStdString();
}

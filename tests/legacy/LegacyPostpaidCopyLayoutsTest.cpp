#include "LegacyFixture.h"

#include "core/ClientRegistry.h"
#include "legacy/LegacyPostpaidCopyPages.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "platform/PdfPageSurface.h"
#include "gateway/PlnPostpaidBill.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"

#include "support/PdfWords.h"

#include <QComboBox>
#include <QDir>
#include <QTest>

namespace {

using Entry = RecordingPageSurface::Entry;

const QString kDay = QStringLiteral("2026-01-15 ");

} // namespace

// The six postpaid layouts of the legacy window printed for real, reached through the window's
// dispatchers: each prints the page of the payment the dispatcher found, from that payment's rows
// alone.
class LegacyPostpaidCopyLayouts : public LegacyFixture
{
protected:
    void SetUp() override
    {
        LegacyFixture::SetUp();
        printForReal({&printStrukPLNMendatar1, &printStrukPLNMendatar2, &printStrukPLNMenurun1, &printStrukPLNMenurun2,
                      &printStrukPLNPerArea, &printStrukPLNFormatBaru});
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
    }

    // A logged postpaid payment of the fixed day and its detail row, with these stored values.
    void payment(const QString& logId, const QString& time, const QString& customerId, const QVariant& period,
                 const QString& total = QStringLiteral("126600"), const QString& product = QStringLiteral("PLN"))
    {
        insertLog(logRow(logId, time, "Payment", product, customerId));
        exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Periode = ?, Total = ? WHERE LogID = ?", {period, total, logId});
    }

    void reprint(const QString& logId, const QStringList& switches = {"mendatar", "default1"})
    {
        setSwitches(switches);
        receipts().page.clear();
        env->dialogs.clear();
        calls.clear();
        QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
        listDay("Payment");
        reprintFromPopup(logId);
    }

    QStringList drawn() const { return const_cast<LegacyPostpaidCopyLayouts*>(this)->receipts().page.drawnTexts(); }

    // The text drawn at (x, y) mm, or "<none>".
    QString drawnAt(double x, double y) const
    {
        for (const Entry& entry : const_cast<LegacyPostpaidCopyLayouts*>(this)->receipts().page.texts())
            if (std::abs(entry.xMm() - x) < 0.06 && std::abs(entry.yMm() - y) < 0.06)
                return entry.text;
        return QStringLiteral("<none>");
    }

    QString arrearsLine() const
    {
        for (const QString& text : drawn())
            if (text.startsWith(QLatin1String("Anda masih memiliki")))
                return text;
        return {};
    }
};

TEST_F(LegacyPostpaidCopyLayouts, EachSwitchPrintsItsPageOfTheFoundPayment)
{
    payment("71", "10:20:30", "5300001", "Jan26;2");
    const QString trace = QStringLiteral("71/T0001/15-01-26/10:20:30/PC-Kavra");
    const struct
    {
        QStringList switches;
        // the stub's BL/TH value, the trace line and the contact, each at its place
        double periodY;
        double traceY;
        double contactX, contactY;
        const char* arrears;
    } cases[] = {
        {{"mendatar", "default1"}, 8 + 24, 8 + 55, 117, 8 + 51, "Anda masih memiliki sisa Tunggakan 2 bulan"},
        {{"mendatar", "default2"}, 5 + 23, -1, 124, -1, ""},
        {{"menurun", "default1"}, 5 + 23, 66, 25, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches.join(",").toStdString());
        reprint("71", c.switches);
        EXPECT_EQ(receipts().page.documentCount(), 1);
        EXPECT_EQ(drawnAt(30, c.periodY), c.switches.contains("menurun") ? "Jan26;2" : "Jan26");
        if (c.traceY > 0) {
            EXPECT_EQ(drawnAt(5, c.traceY), trace);
        }
        EXPECT_TRUE(drawn().contains(trace));
        EXPECT_TRUE(drawn().contains("INFORMASI HUB: 2500"));
        if (c.contactY > 0) {
            EXPECT_EQ(drawnAt(c.contactX, c.contactY), "INFORMASI HUB: 2500");
        }
        EXPECT_EQ(arrearsLine(), QLatin1String(c.arrears));
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("|").toStdString();
        EXPECT_EQ(receipts().pageSetupCalls.last(), "setNarrowPage");
    }
}

// Both stacked layouts: two jobs, the second without the logo.
TEST_F(LegacyPostpaidCopyLayouts, Menurun2AfterMenurun1IsASecondJobWithoutTheLogo)
{
    payment("72", "10:20:30", "5300001", "Jan26");
    reprint("72", {"menurun", "default1", "default2"});
    const QList<Entry>& entries = receipts().page.entries();
    ASSERT_EQ(receipts().page.documentCount(), 2);
    const auto firstEnd = std::find_if(entries.begin(), entries.end(),
                                       [](const Entry& e) { return e.kind == Entry::EndDocument; });
    EXPECT_EQ(std::count_if(entries.begin(), firstEnd, [](const Entry& e) { return e.kind == Entry::Picture; }), 1);
    EXPECT_EQ(std::count_if(firstEnd, entries.end(), [](const Entry& e) { return e.kind == Entry::Picture; }), 0);
    const QString slogan = QStringLiteral("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``");
    EXPECT_EQ(std::count_if(entries.begin(), firstEnd, [&](const Entry& e) { return e.text == slogan; }), 0);
    EXPECT_EQ(std::count_if(firstEnd, entries.end(), [&](const Entry& e) { return e.text == slogan; }), 1);
    EXPECT_EQ(drawn().count("STRUK PEMBAYARAN TAGIHAN LISTRIK"), 2);
}

// The stored period "period;count": the period under BL/TH, the months still owed after it; a
// count that cannot be read is no month, never the count of the reprint before.
TEST_F(LegacyPostpaidCopyLayouts, TheArrearsLineFollowsThisPaymentsStoredCount)
{
    const struct
    {
        QVariant period;
        const char* shown;
        const char* arrears;
    } cases[] = {
        {"Jan26;2", "Jan26", "Anda masih memiliki sisa Tunggakan 2 bulan"},
        {"Jan26;abc", "Jan26", ""},
        {"Jan26;1", "Jan26", "Anda masih memiliki sisa Tunggakan 1 bulan"},
        {"Jan26", "Jan26", ""},
        {"Jan26;2", "Jan26", "Anda masih memiliki sisa Tunggakan 2 bulan"},
        {"Jan26;99999", "Jan26", ""},
        {"Jan26;0", "Jan26", ""},
        {"Jan26;-1", "Jan26", ""},
        {";3", "", "Anda masih memiliki sisa Tunggakan 3 bulan"},
        {QVariant(), "", ""},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period.toString().toStdString());
        const QString logId = QString::number(++id);
        payment(logId, QStringLiteral("11:%1:00").arg(id - 100, 2, 10, QLatin1Char('0')), "5300001", c.period);
        reprint(logId);
        EXPECT_EQ(drawnAt(30, 8 + 24), *c.shown ? QString::fromLatin1(c.shown) : QStringLiteral("<none>"));
        EXPECT_EQ(arrearsLine(), QLatin1String(c.arrears));
    }
}

// The blanks before the bank fee come from this payment's stored total, by the table of each
// page; an earlier receipt's blanks are never printed, and the shared bill record is not written.
TEST_F(LegacyPostpaidCopyLayouts, TheFeePadFollowsTheStoredTotal)
{
    const struct
    {
        const char* total;
        const char* side;  // printStrukPLNMendatar1: the total's digits
        const char* side2; // printStrukPLNMendatar2: the stored text, trimmed
    } cases[] = {
        {"1266", "", ""},
        {"12660", " ", " "},
        {"1266000", "    ", "    "},
        {"12660000", "      ", "      "},
        {"12660000000", "         ", "         "},
        {"126600000000", "", ""},
        {" 0126600 ", "  ", "    "},
        {"abc", " ", ""},
        {"", " ", ""},
    };
    PlnPostpaidBill::instance().adminPadding = QStringLiteral("   EARLIER   ");
    int id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("total '") + c.total + "'");
        const QString logId = QString::number(++id);
        payment(logId, QStringLiteral("12:%1:00").arg(id - 200, 2, 10, QLatin1Char('0')), "5300001", "Jan26;0",
                QLatin1String(c.total));
        reprint(logId, {"mendatar", "default1"});
        EXPECT_EQ(drawnAt(39, 8 + 34), QLatin1String(c.side) + "1,600");
        reprint(logId, {"mendatar", "default2"});
        EXPECT_TRUE(drawn().contains(QLatin1String(c.side2) + "1,600"));
    }
    EXPECT_EQ(PlnPostpaidBill::instance().adminPadding, "   EARLIER   ");
}

// Two payments of one customer in one second each reprint their own bill; after a reprint, one
// whose log row holds no contact prints none, and one whose detail row is missing prints nothing.
TEST_F(LegacyPostpaidCopyLayouts, EachReprintPrintsOnlyItsOwnPayment)
{
    payment("81", "13:00:00", "5300001", "Jan26;2");
    payment("82", "13:00:00", "5300001", "Feb26");
    exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Nama = 'SECOND PAYER' WHERE LogID = '82'");
    exec("Kavradb.db", "UPDATE tblTransactionLog SET No_Tujuan = NULL WHERE LogID = '82'");
    reprint("81");
    EXPECT_EQ(drawnAt(30, 8 + 11), "BUDI");
    EXPECT_EQ(drawnAt(30, 8 + 24), "Jan26");
    EXPECT_TRUE(drawn().contains("INFORMASI HUB: 2500"));
    reprint("82");
    EXPECT_EQ(drawnAt(30, 8 + 11), "SECOND PAYER");
    EXPECT_EQ(drawnAt(30, 8 + 24), "Feb26");
    EXPECT_EQ(arrearsLine(), "");
    EXPECT_TRUE(drawn().contains("INFORMASI HUB: "));
    EXPECT_TRUE(drawn().contains("82/T0001/15-01-26/13:00:00/PC-Kavra"));

    exec("Kavradb.db", "DELETE FROM tblAddDataTrxPLN WHERE LogID = '81'");
    reprint("81");
    EXPECT_EQ(receipts().page.documentCount(), 0);
    EXPECT_TRUE(logosDrawn().isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{"data tidak ditemukan"});
    EXPECT_TRUE(window->isVisible());
}

// Without a terminal id in the registry the trace line's second field is empty.
TEST_F(LegacyPostpaidCopyLayouts, WithoutATerminalIdTheTraceKeepsItsSeparators)
{
    payment("84", "13:20:00", "5300001", "Jan26;2");
    writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "");
    reprint("84");
    EXPECT_EQ(drawnAt(5, 8 + 55), "84//15-01-26/13:20:00/PC-Kavra");
    EXPECT_EQ(drawnAt(82, 8 + 55), "84//15-01-26/13:20:00/PC-Kavra");
}

// Called through the seam without its detail row (the row gone after the dispatcher's check):
// nothing drawn, the operator told, the error log written.
TEST_F(LegacyPostpaidCopyLayouts, ALayoutWithoutItsDetailRowDrawsNothing)
{
    payment("83", "13:10:00", "5300001", "Jan26;2");
    LegacyReceiptRecord& record = window->record;
    record.trxDateTime = kDay + "13:10:00";
    record.logId = "83";
    record.voucherSn = "SRRN83";
    exec("Kavradb.db", "DELETE FROM tblAddDataTrxPLN");
    for (auto layout : {&printStrukPLNMendatar1, &printStrukPLNMendatar2, &printStrukPLNMenurun1, &printStrukPLNMenurun2,
                        &printStrukPLNPerArea, &printStrukPLNFormatBaru}) {
        env->dialogs.clear();
        QFile::remove(env->filePath("errorLog.txt"));
        layout(record);
        EXPECT_EQ(boxTexts(), QStringList{"data tidak ditemukan"});
        EXPECT_TRUE(errorLogWritten());
    }
    EXPECT_TRUE(receipts().page.entries().isEmpty());
}

// The three area prefixes print one page; only the logo's column moves. Placed at 37 and 36 mm
// the logo would strike through the notice line above it: it stands under that line's letters.
TEST_F(LegacyPostpaidCopyLayouts, PerAreaPrintsOnePageForEveryPrefix)
{
    const struct
    {
        const char* customer;
        const char* logo;
    } cases[] = {{"5100001", "LogoVOR46.bmp@161,38.197"}, {"5200001", "LogoVOR46.bmp@161,38.197"},
                 {"5500001", "LogoVOR46.bmp@166,38.197"}};
    QStringList pages;
    int id = 300;
    for (const auto& c : cases) {
        const QString logId = QString::number(++id);
        payment(logId, "14:00:00", QLatin1String(c.customer), "Jan26;2", "126600", "DEV");
        reprint(logId, {});
        EXPECT_EQ(receipts().page.documentCount(), 1);
        EXPECT_EQ(logosDrawn(), QStringList{QLatin1String(c.logo)});
        QStringList page;
        for (const Entry& entry : receipts().page.texts())
            page << QStringLiteral("%1@%2,%3/%4").arg(entry.text).arg(entry.xMm()).arg(entry.yMm()).arg(entry.font.size);
        pages << page.join("|").replace(logId + "/", "ID/").replace("SRRN" + logId, "SRRN").replace(QLatin1String(c.customer), "CUSTOMER");
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(pages[0], pages[2]);
    EXPECT_TRUE(pages[0].contains("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``@101,53/8"));
    EXPECT_FALSE(pages[0].contains("Tunggakan")); // the per-area page counts no months
}

// The new format: the live bill record's months are another payment's and never print; the paper
// is Letter, then Envelope #9.
TEST_F(LegacyPostpaidCopyLayouts, FormatBaruPrintsNoArrearsOfTheLiveBill)
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.outstandingMonths = 5;
    payment("91", "15:00:00", "5300001", "Jan26;2");
    listDay("Payment", "PLN");
    receipts().page.clear();
    env->dialogs.answerNext(DialogAnswer::Yes);
    selectRow("91");
    window->reprintStrukChooseFormat();
    EXPECT_EQ(receipts().page.documentCount(), 1);
    EXPECT_EQ(arrearsLine(), "");
    EXPECT_EQ(drawnAt(30, 6 + 23), "Jan26;2"); // the period as stored
    EXPECT_EQ(drawnAt(107, 6), "STRUK PEMBAYARAN TAGIHAN LISTRIK");
    QList<int> papers;
    for (const Entry& entry : receipts().page.entriesOf(Entry::PaperSize))
        papers << entry.value;
    EXPECT_EQ(papers, (QList<int>{PageSurface::PaperLetter, PageSurface::PaperEnvelope9}));
}

TEST_F(LegacyPostpaidCopyLayouts, NoPrinterIsToldAsNotPrintedAndTheWindowStays)
{
    payment("92", "15:10:00", "5300001", "Jan26;2");
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    reprint("92", {"mendatar", "default1"});
    PageSurface::setInstance(&receipts().page);
    ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(boxTexts().first().startsWith(ReceiptNotPrintedMessage)) << boxTexts().first().toStdString();
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(window->isVisible());
}

// Each page printed once more to PDF in the build folder (receipt-copies/legacy_*.pdf, one file a
// job), for a person to look at; its words stand where the page drew them.
TEST_F(LegacyPostpaidCopyLayouts, EveryPageAsPdf)
{
    payment("95", "16:00:00", "5300001", "Jan26;2");
    payment("96", "16:01:00", "5500001", "Jan26;2", "126600", "DEV");
    exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Nama = 'BUDI UJICOBA CONTOH SAMPEL'");
    const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies/");
    QDir().mkpath(folder);
    const struct
    {
        QStringList files; // one a job
        const char* logId;
        QStringList switches;
        bool formatBaru;
    } cases[] = {
        {{"legacy_mendatar1.pdf"}, "95", {"mendatar", "default1"}, false},
        {{"legacy_mendatar2.pdf"}, "95", {"mendatar", "default2"}, false},
        {{"legacy_menurun1.pdf", "legacy_menurun2.pdf"}, "95", {"menurun", "default1", "default2"}, false},
        {{"legacy_per_area.pdf"}, "96", {}, false},
        {{"legacy_format_baru.pdf"}, "95", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.first().toStdString());
        const auto print = [&] {
            if (c.formatBaru) {
                listDay("Payment", "PLN");
                env->dialogs.answerNext(DialogAnswer::Yes);
                selectRow(QLatin1String(c.logId));
                window->reprintStrukChooseFormat();
            } else {
                reprint(QLatin1String(c.logId), c.switches);
            }
        };
        for (const QString& file : c.files)
            QFile::remove(folder + file);
        {
            PdfPageSurface pdf(folder + (c.files.size() > 1 ? QString(c.files.first()).replace("1.pdf", "%1.pdf") : c.files.first()));
            PageSurface::setInstance(&pdf);
            print();
            PageSurface::setInstance(&receipts().page);
        }
        receipts().page.clear();
        print();
        ASSERT_EQ(receipts().page.documentCount(), c.files.size());

        int job = -1;
        QList<PdfWord> words;
        int checked = 0;
        for (const Entry& entry : receipts().page.entries()) {
            if (entry.kind == Entry::BeginDocument)
                words = pdfWords(folder + c.files[++job]);
            if (entry.kind != Entry::Text || entry.text.trimmed().isEmpty() || entry.text.front().isSpace())
                continue;
            const QString first = entry.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).first();
            const double x = entry.xMm() * PdfPointsPerMm;
            const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
                return word.text.contains(first) && word.xMin < x + 1.0 && word.xMax > x + 1.0
                    && std::abs(word.yMin - entry.yMm() * PdfPointsPerMm) < 2.0 && word.liesOnItsPage();
            });
            EXPECT_TRUE(found) << entry.text.toStdString() << " at " << entry.xMm() << "," << entry.yMm() << " mm";
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}

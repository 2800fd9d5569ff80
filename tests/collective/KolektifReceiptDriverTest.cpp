/*
 * Checks what the two receipt routines, printStrukPaymentKolektif for postpaid bills and
 * printStrukPesanKolektif for message answers, send to the line printer and to the page, which
 * dialogs they raise and whether they store the trace number. The switches and the bill or answer
 * are set up first, then the routine runs, and the output is read from printer.bytes and
 * environment.page. The stored trace number tells how far a run got: it is " 40" beforehand and "
 * 57" once the end actions have run.
 */
#include "KolektifReceiptFixture.h"

#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPreviewText.h"

namespace {

using KolektifReceiptDriverTest = KolektifReceiptFixture;

// Values are bits, so a run that reaches both outputs is LinePrinter | Page, that is 3.
enum Printed { Nothing = 0, LinePrinter = 1, Page = 2 };

} // namespace

// A row either raises the format message and leaves the trace number alone, or raises none and
// stores it, even if nothing was printed: "mendatar" with "default1" alone prints nothing, yet the
// number becomes " 57". The same switch can mean different outputs: in these rows "printer1" sends
// a postpaid bill to the line printer but a message receipt to the page.
TEST_F(KolektifReceiptDriverTest, TheSwitchesChooseWhatPrintsAndWhetherTheTraceNumberIsStored)
{
    struct Case
    {
        bool postpaid;
        QStringList switches;
        int printed;
        bool formatMessage;
    };
    const QList<Case> cases = {
        {true, {"mendatar", "default1"}, Nothing, false},
        {true, {"mendatar", "default2", "printer3"}, Nothing, true},
        {true, {"mendatar"}, Nothing, true},
        {true, {"menurun", "default1", "printer3"}, Nothing, false},
        {true, {"menurun", "printer2"}, Nothing, true},
        {true, {"default1", "printer2"}, Nothing, true},
        // Both the wide line printer and the page, each with the whole bill.
        {true, {"menurun", "default1", "printer1", "printer2"}, LinePrinter | Page, false},
        {true, {"mendatar", "default2", "printer1"}, LinePrinter, false},
        {false, {"mendatar", "default1"}, Nothing, false},
        {false, {"mendatar", "default2", "printer3"}, Nothing, true},
        {false, {"menurun", "default2", "printer1"}, Page, false},
        {false, {"menurun", "default1", "printer3"}, Nothing, false},
        {false, {"mendatar", "default2", "printer2"}, Page, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.postpaid ? "postpaid " : "message ") + c.switches.join(' ').toStdString());
        // Outputs and dialogs pile up over the rows, and an earlier row may have stored " 57".
        // Without this reset a row could pass or fail on what another one left.
        environment.page.clear();
        environment.dialogs.clear();
        printer.bytes.clear();
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 40"));
        setSwitches(c.switches);
        if (c.postpaid) {
            setPostpaidBill(1);
            window().printStrukPaymentKolektif();
        } else {
            setMessageAnswer(kTelMessage);
            window().printStrukPesanKolektif();
        }
        // Rebuilds the bits from what was really written, so an unexpected second output fails the
        // row as much as an absent one.
        const int printed = (printer.bytes.isEmpty() ? 0 : LinePrinter) | (environment.page.texts().isEmpty() ? 0 : Page);
        EXPECT_EQ(printed, c.printed);
        if (c.printed & LinePrinter) {
            EXPECT_TRUE(printer.bytes.contains(c.postpaid ? "125,000" : "NAMA    : ANI"));
        }
        if (c.printed & Page) {
            EXPECT_TRUE(environment.page.drawnTexts().contains(c.postpaid ? "125,000" : "NAMA    : ANI"));
        }
        if (c.formatMessage) {
            ASSERT_EQ(environment.dialogs.boxes().size(), 1);
            EXPECT_EQ(environment.dialogs.last().text, "Format cetak Struk tidak ditemukan");
            EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::Information);
            EXPECT_EQ(storedTraceNumber(), " 40");
        } else {
            EXPECT_TRUE(environment.dialogs.boxes().isEmpty()) << environment.dialogs.texts().join('|').toStdString();
            EXPECT_EQ(storedTraceNumber(), " 57");
        }
    }
}

// Covers malformed answers, an unreadable switch and an absent logo file. Each has to end in a
// single dialog naming the error log, with an empty page and the trace number unchanged.
TEST_F(KolektifReceiptDriverTest, ADriverFailureIsLoggedAndToldAndNothingPrints)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool postpaid;
    };
    // The second case is counted the same way: 4 characters of "0001" and 997 X make 1001 before
    // its separator.
    const QString tooManySeparators = "0001HEADER" + QString(27, '|');
    const QList<Case> cases = {
        {"27 separators", [&] { setMessageAnswer(tooManySeparators); }, false},
        {"1001 characters", [&] { setMessageAnswer("0001" + QString(997, 'X') + "|"); }, false},
        {"switch not a Boolean",
         [&] {
             setMessageAnswer(kTelMessage);
             writeSettingValue("struk", "printer2", "ya");
         },
         false},
        {"logo missing",
         [&] {
             setPostpaidBill(2);
             // The file is not put back, so a case added after this one would run without the logo
             // too.
             QFile::remove(environment.filePath("LogoVOR46.bmp"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.page.clear();
        environment.dialogs.clear();
        setSwitches({"mendatar", "default1", "printer2"});
        // Runs after setSwitches, because a case may overwrite a switch: "ya" has to replace the
        // value just written for printer2.
        c.arrange();
        if (c.postpaid)
            window().printStrukPaymentKolektif();
        else
            window().printStrukPesanKolektif();
        EXPECT_TRUE(environment.page.texts().isEmpty());
        ASSERT_EQ(environment.dialogs.boxes().size(), 1);
        EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
        EXPECT_TRUE(QFile::exists(environment.filePath("errorLog.txt")));
        // No end actions: the trace number is left to the payment, which stores it itself.
        EXPECT_EQ(storedTraceNumber(), " 40");
    }
}

// A printer that cannot be opened differs from a driver failure: the user is told the receipt was
// not printed, but the end actions still run and the trace number becomes " 57".
TEST_F(KolektifReceiptDriverTest, NoPrinterIsToldAsAReceiptNotPrinted)
{
    setSwitches({"menurun", "default1", "printer2"});
    setPostpaidBill(1);
    PrinterPageSurface missing(QStringLiteral("no-such-printer"));
    PageSurface::setInstance(&missing);
    window().printStrukPaymentKolektif();
    // Put back before the first ASSERT, which leaves the test at once when it fails. Otherwise the
    // global instance would go on pointing to a local object that no longer exists.
    PageSurface::setInstance(&environment.page);
    ASSERT_EQ(environment.dialogs.boxes().size(), 1);
    EXPECT_TRUE(environment.dialogs.last().text.startsWith("Struk tidak tercetak")) << environment.dialogs.last().text.toStdString();
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(storedTraceNumber(), " 57");
}

TEST_F(KolektifReceiptDriverTest, TheMessageReceiptEmptiesThePreviewTextsFirst)
{
    // The preview texts are one shared object, so what a reprint left there is still present when
    // a message receipt starts. Each field is given a value first, so that finding it empty later
    // proves it was cleared.
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    preview.storedLineCount = "0004";
    preview.previewHeader = "HEADER OF A REPRINT";
    preview.previewTextA = "LINE A\r\n";
    preview.previewTextB = "LINE B";
    preview.previewFooter = "12/12345678/01-01-26";
    preview.previewLineCount = 3;
    setSwitches({"menurun", "default2", "printer2"});
    setMessageAnswer(kTelMessage);
    window().printStrukPesanKolektif();
    // Shows that the run got as far as printing, so the emptied texts checked next belong to a
    // finished receipt and not to an early stop.
    ASSERT_TRUE(environment.page.drawnTexts().contains("NAMA    : ANI"));
    for (const QString* text : {&preview.storedLineCount, &preview.previewHeader, &preview.previewTextA, &preview.previewTextB,
                                &preview.previewFooter})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    EXPECT_EQ(preview.previewLineCount, 3) << "the main window's counters are its own";
}

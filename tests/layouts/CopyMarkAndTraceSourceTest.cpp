/*
 * Runs nine receipt copy layouts through one table-driven test and checks which mark and trace
 * number reach the output. Each case gets a new environment and the same stored row, then calls
 * its layout through a common signature. The output is read back as line printer bytes or as page
 * texts, and the flags of the case say what to expect of it. The caller's trace field and the
 * stored row are checked afterwards, since a layout may change the field it is handed.
 */
#include "core/ClientRegistry.h"
#include "gateway/GatewayMessageLines.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/MessageCopyLpt.h"
#include "layouts/MessageCopyPages.h"
#include "layouts/PrepaidCopyLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "ReceiptTestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Layout = std::function<void(const QString& mark, QString& traceSource)>;

// One layout with its expectations. The lambda hides the differing parameters of the print
// functions, so the loop can treat them alike.
struct Case
{
    const char* name;
    Layout layout;
    // Chooses where the output is read: the line printer bytes if true, the drawn page texts if
    // false.
    bool linePrinter;
    // False only for the multi-biller line printer layout, whose function takes no mark.
    bool printsMark;
    // True for the three message layouts on the line printer, which leave the caller's string
    // empty after printing.
    bool emptiesTraceSource;
};

const QString Mark = QStringLiteral("SALINAN KE-2");

// Every copy family prints the mark and the trace number its caller passes, never the reprint's
// own: the reprinted row's log id stays "1234" while the caller's field holds "5678".
TEST(CopyMarkAndTraceSource, EveryFamilyPrintsWhatItsCallerPasses)
{
    using namespace MessageCopyLpt;
    using namespace MessageCopyPage;
    const std::vector<Case> cases{
        {"message wide", [](auto& m, auto& t) { printMessageReceiptLptWide(TelWomOtoWide, m, t); }, true, true, true},
        {"message narrow", [](auto& m, auto& t) { printMessageReceiptLptNarrow(PgnNarrow, m, t); }, true, true, true},
        {"multi-biller line printer", [](auto&, auto& t) { printMessageReceiptLptTwoCopies(Suf, t); }, true, false, true},
        {"page side by side", [](auto& m, auto& t) { printStoredReceiptCopyPageSide(NplnSide, m, t); }, false, true, false},
        {"page stacked", [](auto& m, auto& t) { printStoredReceiptCopyPageStacked(PgnStacked, m, t); }, false, true, false},
        {"multi-biller page", [](auto& m, auto& t) { printMessageReceiptPageTwoCopies(AdrSide, m, t); }, false, true, false},
        {"prepaid wide", [](auto& m, auto& t) { printPrepaidReceiptCopyLptWide(m, t); }, true, true, false},
        {"prepaid narrow", [](auto& m, auto& t) { printPrepaidReceiptCopyLptNarrow(m, t); }, true, true, false},
        {"prepaid page", [](auto& m, auto& t) { printPrepaidReceiptCopyPage(m, t); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptTestEnvironment env;
        env.writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\n");
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
        GatewayMessageLines::instance().messageLines[0] = QStringLiteral("0002HEADER");
        GatewayMessageLines::instance().messageLines[1] = QStringLiteral("BODY");
        MainReceiptRecords::window().messageReceipt.lineCountTelWomOto = 1;
        MainReceiptRecords::window().messageReceipt.lineCountPgn = 1;
        MainReceiptRecords::window().messageReceipt.lineCountNpln = 1;
        // The two multi-biller layouts, Suf and Adr, are given two message lines, the other three
        // counts one.
        MainReceiptRecords::window().messageReceipt.lineCountSuf = 2;
        MainReceiptRecords::window().messageReceipt.lineCountAdr = 2;
        MainReceiptRecords::window().footer.terminalId = "T0001";
        MainReceiptRecords::row().storedDateTime = "2026-01-05 10:20:30";
        MainReceiptRecords::row().storedLogId = "1234";
        // Made anew for each case, because a layout takes it by reference and may empty it.
        QString traceSource = QStringLiteral("5678");

        c.layout(Mark, traceSource);

        // Page texts are joined by line breaks, so the number and terminal id searched below must
        // come from a single drawn text.
        const QString printed = c.linePrinter ? QString::fromLatin1(env.lptBytes()) : env.page.drawnTexts().join('\n');
        EXPECT_TRUE(printed.contains(QStringLiteral("5678/T0001/"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("1234/")));
        EXPECT_EQ(printed.contains(Mark), c.printsMark);
        // Finds "copy" in any letter case. The mark passed in has no such letters, so a hit could
        // only come from other wording on the receipt.
        EXPECT_FALSE(printed.contains(QStringLiteral("opy"), Qt::CaseInsensitive));
        EXPECT_EQ(traceSource, c.emptiesTraceSource ? QString() : QStringLiteral("5678"));
        EXPECT_EQ(MainReceiptRecords::row().storedLogId, QStringLiteral("1234"));
    }
}

} // namespace

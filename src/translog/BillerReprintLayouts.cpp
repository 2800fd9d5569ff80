/*
 * Fills the shared ReprintLayouts table with the copy layouts for message-line billers,
 * multi-billers, card bills and prepaid tokens. One general print function serves several billers:
 * an entry binds it to a biller's layout description and a copy mark, and the log id is added when
 * the entry is called. The table's entries hold these layouts only once
 * installBillerReprintLayouts has run, so it has to come before the first reprint that uses them.
 */
#include "translog/BillerReprintLayouts.h"

#include "translog/CardBillCopyPage.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/MessageCopyLpt.h"
#include "layouts/MessageCopyPages.h"
#include "layouts/PrepaidCopyLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "receipts/ReceiptTexts.h"
#include "translog/ReprintLayouts.h"

namespace {

// A copy layout called with its arguments and, last, the reprinted row's log id as its trace source.
template <typename Family, typename... Arguments>
ReprintLayouts::Layout copyOf(Family family, const Arguments&... arguments)
{
    // The arguments are captured by value, because the entry outlives the call that made it. The
    // log id is looked up inside the lambda, at each print; captured at installation it would put
    // the same id on every reprint.
    return [family, arguments...] { family(arguments..., MainReceiptRecords::row().storedLogId); };
}

} // namespace

void installBillerReprintLayouts()
{
    using namespace MessageCopyLpt;
    using namespace MessageCopyPage;
    using CopyMark::CopyStrukCapital;
    using CopyMark::CopyStrukLowerFirst;
    using CopyMark::CopyStrukSmall;
    ReprintLayouts& layouts = ReprintLayouts::instance();

    // This entry, for example, calls printMessageReceiptLptWide(TelWomOtoWide, CopyStrukCapital,
    // storedLogId). The layout description has to match the print function's form: Wide, Narrow,
    // Side or Stacked.
    layouts.printTelWomOtoReceiptCopyLptWide = copyOf(printMessageReceiptLptWide, TelWomOtoWide, CopyStrukCapital);
    layouts.printPgnReceiptCopyLptWide = copyOf(printMessageReceiptLptWide, PgnWide, CopyStrukCapital);
    layouts.printNplnReceiptCopyLptWide = copyOf(printMessageReceiptLptWide, NplnWide, CopyStrukCapital);
    layouts.printTelWomOtoReceiptCopyLptNarrow = copyOf(printMessageReceiptLptNarrow, TelWomOtoNarrow, CopyStrukCapital);
    layouts.printPgnReceiptCopyLptNarrow = copyOf(printMessageReceiptLptNarrow, PgnNarrow, CopyStrukCapital);
    layouts.printNplnReceiptCopyLptNarrow = copyOf(printMessageReceiptLptNarrow, NplnNarrow, CopyStrukCapital);
    layouts.printTelWomOtoReceiptCopyPageSide = copyOf(printStoredReceiptCopyPageSide, TelWomOtoSide, CopyStrukSmall);
    layouts.printPgnReceiptCopyPageSide = copyOf(printStoredReceiptCopyPageSide, PgnSide, CopyStrukSmall);
    layouts.printNplnReceiptCopyPageSide = copyOf(printStoredReceiptCopyPageSide, NplnSide, CopyStrukSmall);
    layouts.printTelWomOtoReceiptCopyPageStacked =
        copyOf(printStoredReceiptCopyPageStacked, TelWomOtoStacked, CopyStrukSmall);
    layouts.printPgnReceiptCopyPageStacked = copyOf(printStoredReceiptCopyPageStacked, PgnStacked, CopyStrukSmall);
    layouts.printNplnReceiptCopyPageStacked = copyOf(printStoredReceiptCopyPageStacked, NplnStacked, CopyStrukSmall);

    // The line-printer form of the two multi-billers takes no copy mark, unlike their page forms
    // below.
    layouts.printSufReceiptCopyLpt = copyOf(printMessageReceiptLptTwoCopies, Suf);
    layouts.printAdrReceiptCopyLpt = copyOf(printMessageReceiptLptTwoCopies, Adr);
    layouts.printSufReceiptCopyPageTwoCopies = copyOf(printMessageReceiptPageTwoCopies, SufSide, CopyStrukSmall);
    layouts.printAdrReceiptCopyPageTwoCopies = copyOf(printMessageReceiptPageTwoCopies, AdrSide, CopyStrukSmall);
    // The ending "2" selects the stacked arrangement; the entries without it print side by side.
    layouts.printSufReceiptCopyPageTwoCopies2 = copyOf(printMessageReceiptPageTwoCopies, SufStacked, CopyStrukSmall);
    layouts.printAdrReceiptCopyPageTwoCopies2 = copyOf(printMessageReceiptPageTwoCopies, AdrStacked, CopyStrukSmall);
    // Assigned directly, since it takes no arguments: it empties the stored row and reads the log
    // id from the result set itself.
    layouts.printCardBillReceiptCopyPage = printCardBillReceiptCopyPage;

    layouts.printPrepaidReceiptCopyPage = copyOf(printPrepaidReceiptCopyPage, CopyStrukCapital);
    layouts.printPrepaidReceiptCopyLptWide = copyOf(printPrepaidReceiptCopyLptWide, CopyStrukLowerFirst);
    layouts.printPrepaidReceiptCopyLptNarrow = copyOf(printPrepaidReceiptCopyLptNarrow, CopyStrukLowerFirst);
}

#include "BillerReprintLayouts.h"

#include "CardBillCopyPage.h"
#include "MessageCopyLpt.h"
#include "MessageCopyPages.h"
#include "PrepaidCopyLpt.h"
#include "PrepaidCopyPage.h"
#include "ReprintLayouts.h"

namespace {

template <typename Member>
ReprintLayouts::Layout memberOf(void (*family)(const Member&), const Member& member)
{
    return [family, &member] { family(member); };
}

} // namespace

void installBillerReprintLayouts()
{
    using namespace MessageCopyLpt;
    using namespace MessageCopyPage;
    ReprintLayouts& layouts = ReprintLayouts::instance();

    layouts.printTelWomOtoReceiptCopyLptWide = memberOf(printMessageReceiptLptWide, TelWomOtoWide);
    layouts.printPgnReceiptCopyLptWide = memberOf(printMessageReceiptLptWide, PgnWide);
    layouts.printNplnReceiptCopyLptWide = memberOf(printMessageReceiptLptWide, NplnWide);
    layouts.printTelWomOtoReceiptCopyLptNarrow = memberOf(printMessageReceiptLptNarrow, TelWomOtoNarrow);
    layouts.printPgnReceiptCopyLptNarrow = memberOf(printMessageReceiptLptNarrow, PgnNarrow);
    layouts.printNplnReceiptCopyLptNarrow = memberOf(printMessageReceiptLptNarrow, NplnNarrow);
    layouts.printTelWomOtoReceiptCopyPageSide = memberOf(printStoredReceiptCopyPageSide, TelWomOtoSide);
    layouts.printPgnReceiptCopyPageSide = memberOf(printStoredReceiptCopyPageSide, PgnSide);
    layouts.printNplnReceiptCopyPageSide = memberOf(printStoredReceiptCopyPageSide, NplnSide);
    layouts.printTelWomOtoReceiptCopyPageStacked = memberOf(printStoredReceiptCopyPageStacked, TelWomOtoStacked);
    layouts.printPgnReceiptCopyPageStacked = memberOf(printStoredReceiptCopyPageStacked, PgnStacked);
    layouts.printNplnReceiptCopyPageStacked = memberOf(printStoredReceiptCopyPageStacked, NplnStacked);

    layouts.printSufReceiptCopyLpt = memberOf(printMessageReceiptLptTwoCopies, Suf);
    layouts.printAdrReceiptCopyLpt = memberOf(printMessageReceiptLptTwoCopies, Adr);
    layouts.printSufReceiptCopyPageTwoCopies = memberOf(printMessageReceiptPageTwoCopies, SufSide);
    layouts.printAdrReceiptCopyPageTwoCopies = memberOf(printMessageReceiptPageTwoCopies, AdrSide);
    layouts.printSufReceiptCopyPageTwoCopies2 = memberOf(printMessageReceiptPageTwoCopies, SufStacked);
    layouts.printAdrReceiptCopyPageTwoCopies2 = memberOf(printMessageReceiptPageTwoCopies, AdrStacked);
    layouts.printCardBillReceiptCopyPage = printCardBillReceiptCopyPage;

    layouts.printPrepaidReceiptCopyPage = printPrepaidReceiptCopyPage;
    layouts.printPrepaidReceiptCopyLptWide = printPrepaidReceiptCopyLptWide;
    layouts.printPrepaidReceiptCopyLptNarrow = printPrepaidReceiptCopyLptNarrow;
}

#include "translog/BillerReprintLayouts.h"

#include "receipts/MainReceiptRecords.h"
#include "layouts/MessageCopyLpt.h"
#include "layouts/MessageCopyPages.h"
#include "layouts/PrepaidCopyLpt.h"
#include "layouts/PrepaidCopyPage.h"
#include "receipts/ReceiptTexts.h"

namespace {

using namespace MessageCopyLpt;
using namespace MessageCopyPage;
using CopyMark::CopyStrukCapital;
using CopyMark::CopyStrukLowerFirst;
using CopyMark::CopyStrukSmall;

// A copy layout called with its arguments and, last, the reprinted row's log id as its trace source.
template <typename Family, typename... Arguments>
void printCopy(Family family, const Arguments&... arguments)
{
    family(arguments..., MainReceiptRecords::row().storedLogId);
}

} // namespace

namespace BillerReprintLayouts {

void printTelWomOtoReceiptCopyLptWide()
{
    printCopy(printMessageReceiptLptWide, TelWomOtoWide, CopyStrukCapital);
}

void printTelWomOtoReceiptCopyLptNarrow()
{
    printCopy(printMessageReceiptLptNarrow, TelWomOtoNarrow, CopyStrukCapital);
}

void printTelWomOtoReceiptCopyPageSide()
{
    printCopy(printStoredReceiptCopyPageSide, TelWomOtoSide, CopyStrukSmall);
}

void printTelWomOtoReceiptCopyPageStacked()
{
    printCopy(printStoredReceiptCopyPageStacked, TelWomOtoStacked, CopyStrukSmall);
}

void printPgnReceiptCopyLptWide()
{
    printCopy(printMessageReceiptLptWide, PgnWide, CopyStrukCapital);
}

void printPgnReceiptCopyLptNarrow()
{
    printCopy(printMessageReceiptLptNarrow, PgnNarrow, CopyStrukCapital);
}

void printPgnReceiptCopyPageSide()
{
    printCopy(printStoredReceiptCopyPageSide, PgnSide, CopyStrukSmall);
}

void printPgnReceiptCopyPageStacked()
{
    printCopy(printStoredReceiptCopyPageStacked, PgnStacked, CopyStrukSmall);
}

void printNplnReceiptCopyLptWide()
{
    printCopy(printMessageReceiptLptWide, NplnWide, CopyStrukCapital);
}

void printNplnReceiptCopyLptNarrow()
{
    printCopy(printMessageReceiptLptNarrow, NplnNarrow, CopyStrukCapital);
}

void printNplnReceiptCopyPageSide()
{
    printCopy(printStoredReceiptCopyPageSide, NplnSide, CopyStrukSmall);
}

void printNplnReceiptCopyPageStacked()
{
    printCopy(printStoredReceiptCopyPageStacked, NplnStacked, CopyStrukSmall);
}

void printSufReceiptCopyLpt()
{
    printCopy(printMessageReceiptLptTwoCopies, Suf);
}

void printSufReceiptCopyPageTwoCopies()
{
    printCopy(printMessageReceiptPageTwoCopies, SufSide, CopyStrukSmall);
}

void printSufReceiptCopyPageTwoCopies2()
{
    printCopy(printMessageReceiptPageTwoCopies, SufStacked, CopyStrukSmall);
}

void printAdrReceiptCopyLpt()
{
    printCopy(printMessageReceiptLptTwoCopies, Adr);
}

void printAdrReceiptCopyPageTwoCopies()
{
    printCopy(printMessageReceiptPageTwoCopies, AdrSide, CopyStrukSmall);
}

void printAdrReceiptCopyPageTwoCopies2()
{
    printCopy(printMessageReceiptPageTwoCopies, AdrStacked, CopyStrukSmall);
}

void printPrepaidReceiptCopyPage()
{
    printCopy(::printPrepaidReceiptCopyPage, CopyStrukCapital);
}

void printPrepaidReceiptCopyLptWide()
{
    printCopy(::printPrepaidReceiptCopyLptWide, CopyStrukLowerFirst);
}

void printPrepaidReceiptCopyLptNarrow()
{
    printCopy(::printPrepaidReceiptCopyLptNarrow, CopyStrukLowerFirst);
}

} // namespace BillerReprintLayouts

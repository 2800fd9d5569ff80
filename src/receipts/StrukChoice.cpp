/*
 * Turns the receipt switches into a description of what to print and prints nothing itself. The
 * bill chooser settles the arrangement first and hands over to one helper for each arrangement;
 * the top-up and token choosers decide in a single chain. No state is kept, so the same switches
 * give the same choice.
 */
#include "receipts/StrukChoice.h"

#include "core/AppMessages.h"

void showFormatNotFound()
{
    showInformation(FormatNotFoundMessage);
}

namespace {

BillReceiptChoice formatNotFound()
{
    BillReceiptChoice choice;
    choice.formatNotFound = true;
    return choice;
}

BillReceiptChoice sideBySidePage(BillReceiptFamily family, int format)
{
    BillReceiptChoice choice;
    choice.pageFormat = format;
    choice.page = BillPage::SideBySide;
    switch (family) {
    case BillReceiptFamily::PostpaidCollective:
    case BillReceiptFamily::PostpaidFirstPrint:
        choice.logo = BillLogo::Electricity;
        break;
    case BillReceiptFamily::PostpaidReprint:
        choice.page = BillPage::SideBySideCopy;
        choice.logo = BillLogo::ReprintElectricity;
        // The copy's logo depends on the format: (161, 41) for format 1 and (165, 45) for format
        // 2.
        choice.reprintLogoX = format == 1 ? 161 : 165;
        choice.reprintLogoY = format == 1 ? 41 : 45;
        break;
    case BillReceiptFamily::Message:
        choice.logo = BillLogo::Bank;
        break;
    }
    return choice;
}

BillReceiptChoice sideBySide(const StrukOptions& o, BillReceiptFamily family)
{
    BillReceiptChoice choice;
    // Once default1 is set, default2 is not looked at, even when no printer switch is on.
    if (o.default1) {
        if (o.printer1)
            choice.lineWide = true;
        else if (o.printer3)
            choice.lineNarrow = true;
        else if (o.printer2)
            choice = sideBySidePage(family, 1);
        return choice; // no printer switch: nothing, but the end actions run
    }
    if (o.default2) {
        if (o.printer1) {
            choice.lineWide = true;
            return choice;
        }
        // Under default2 the narrow printer has no layout, so printer3 alone falls through to the
        // not-found message.
        if (o.printer2)
            return sideBySidePage(family, 2);
    }
    return formatNotFound();
}

BillReceiptChoice stacked(const StrukOptions& o, BillReceiptFamily family)
{
    if (!o.default1 && !o.default2)
        return formatNotFound();
    BillReceiptChoice choice;
    // default1 wins when both formats are set.
    choice.pageFormat = o.default1 ? 1 : 2;
    if (family == BillReceiptFamily::Message) {
        if (o.printer1 || o.printer2) {
            choice.page = BillPage::Stacked;
            choice.logo = BillLogo::Bank;
        }
        // With printer3 alone this returns an empty choice without the message, so the end actions
        // still run.
        return choice;
    }
    // Not an else-chain with the page below: printer1 and printer2 together give both the line
    // receipt and the page.
    choice.lineWide = o.printer1;
    if (o.printer2) {
        switch (family) {
        case BillReceiptFamily::PostpaidCollective:
            choice.page = BillPage::SideBySide; // the collective window's page, without logo
            break;
        case BillReceiptFamily::PostpaidFirstPrint:
            choice.page = BillPage::Stacked;
            break;
        case BillReceiptFamily::PostpaidReprint:
            choice.page = BillPage::Stacked;
            choice.logo = BillLogo::ReprintElectricity;
            choice.reprintLogoX = 61;
            choice.reprintLogoY = 115;
            break;
        case BillReceiptFamily::Message:
            break;
        }
    }
    return choice;
}

} // namespace

BillReceiptChoice chooseBillReceipt(const StrukOptions& options, BillReceiptFamily family)
{
    if (options.mendatar)
        return sideBySide(options, family);
    if (options.menurun)
        return stacked(options, family);
    return formatNotFound();
}

TopupReceiptChoice chooseTopupReceipt(const StrukOptions& o, TopupReceiptFamily family)
{
    TopupReceiptChoice choice;
    const bool arranged = o.mendatar || o.menurun;
    const bool formatted = o.default1 || o.default2;
    if (arranged && formatted && (o.printer1 || o.printer3)) {
        choice.line = true;
    } else if (arranged && formatted && o.printer2) {
        // A status check with mendatar, default1 and printer2 gets the copy page; with default2
        // instead it gets the ordinary page.
        const bool statusCopy = family == TopupReceiptFamily::StatusCheck && o.mendatar && o.default1;
        choice.page = !statusCopy;
        choice.statusCopyPage = statusCopy;
    } else {
        choice.formatNotFound = true;
    }
    return choice;
}

// Arrangement and format are ignored, so a token receipt can be chosen while neither is set.
TokenReceiptChoice chooseTokenReceipt(const StrukOptions& o)
{
    TokenReceiptChoice choice;
    if (o.printer1)
        choice.lineWide = true;
    else if (o.printer3)
        choice.lineNarrow = true;
    else if (o.printer2)
        choice.page = true;
    else
        choice.formatNotFound = true;
    return choice;
}

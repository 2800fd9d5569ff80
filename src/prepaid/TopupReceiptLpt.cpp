/*
 * Prints the prepaid receipts on LPT1 as one fixed run of writes, whose order in the code is the
 * order on the paper. The three public functions differ in where the values come from, the text
 * before the amount and the contact; the layout itself is shared. A copy passes through the main
 * window's footer, which has to be filled before its values are built from it.
 */
#include "prepaid/TopupReceiptLpt.h"

#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "core/Settings.h"
#include "prepaid/TopupReceiptContacts.h"

namespace {

const QByteArray& SI = EscP::condensed;

struct LptTexts
{
    QString amountColon; // ":" on a sale, ":Rp. " on a copy
    QString contact;
};

// Fills the main window's shared footer; the layout below prints neither text. As a step of its
// own, it runs before the port is opened.
void readOutletProfile()
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    readProfile(footer.outletName, footer.outletAddress);
}

void writeTopupFamilyLpt(LptForm form, const TopupReceiptValues& v, const LptTexts& texts)
{
    LinePrinterSteps run; // hourglass until the port is closed
    LineWriter& lpt = run.writer();
    run([] { readOutletProfile(); });
    run([&] { lpt.open(QStringLiteral("LPT1")); });

    const bool wide = form == LptForm::Wide;
    // In the narrow form this write also ends the text before it, so the new spacing bytes go out
    // ahead of that line end. In the wide form the text has already ended its own line and this
    // write adds a second line end.
    auto spacing = [&](int units) { run([&] { lpt.print({EscP::lineSpacing(units)}); }); };
    auto text = [&](std::initializer_list<LineItem> items) {
        run([&] { wide ? lpt.print(items) : lpt.printKeep(items); });
    };
    // Ends the line in both forms, unlike a narrow text write.
    auto blank = [&] { run([&] { lpt.print(); }); };

    spacing(5);
    text({EscP::cancelCondensed, EscP::boldOn, "Kavra"});
    text({SI, EscP::boldOff});
    spacing(6);
    spacing(6);
    text({SI, v.kind, Tab(10), "-", v.product});
    spacing(5);
    text({SI, "TID     ", ":", v.terminalId});
    spacing(5);
    text({SI, "Date    ", ":", v.date, Tab(25), "Time   ", ":", v.time});
    spacing(5);
    text({SI, "MSISDN  ", ":", v.destination, Tab(25), "Amount ", texts.amountColon, v.amount});
    spacing(5);
    text({SI, "Ref. No ", ":", v.referenceNo});
    spacing(5);
    text({SI, "S/N     ", ":", v.serialNo});
    spacing(6);
    text({SI});
    spacing(6);
    text({SI, "UNTUK KELUHAN/GANGGUAN HUBUNGI"});
    spacing(5);
    text({SI, "      ", texts.contact});
    spacing(5);
    text({SI, "      TERIMA KASIH"});
    spacing(6);
    text({SI, "---------------potong disini---------------"});
    spacing(8);
    blank();
    // Feeds the paper on past the cut line: each round gives two line ends, eight in all.
    for (int feed = 0; feed < 4; ++feed) {
        spacing(6);
        blank();
    }
} // port closed, normal pointer

QString contactOf(TopupSaleKind kind)
{
    return kind == TopupSaleKind::Topup ? topupSupportContact() : tokenSupportContact();
}

} // namespace

void printTopupReceiptLpt(const TopupReceiptValues& values, LptForm form)
{
    writeTopupFamilyLpt(form, values, {QStringLiteral(":"), contactOf(TopupSaleKind::Topup)});
}

void printTokenReceiptLpt(const TopupReceiptValues& values, LptForm form)
{
    writeTopupFamilyLpt(form, values, {QStringLiteral(":"), contactOf(TopupSaleKind::Token)});
}

void printTopupReceiptCopyLpt(TopupSaleKind kind, LptForm form, const TransactionRow& row)
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    // Must come before copyReceiptValues below, which takes the date and time from this footer.
    fillFooterFromLogRow(footer);
    footer.terminalId = receiptTerminalId();
    writeTopupFamilyLpt(form, copyReceiptValues(row, footer, footer.terminalId),
                        {QStringLiteral(":Rp. "), contactOf(kind)});
}

/*
 * Checks which receipt is printed for a given set of struk switches. The tables write switches and
 * outcomes as short texts: switches turns the letters into StrukOptions, a chooser picks the
 * receipt, and describe or describeTopup turns the pick back into text. Token receipts are
 * compared as whole structs instead. A failing row prints its switch string, which identifies it
 * in the table.
 */
#include "receipts/StrukChoice.h"

#include <gtest/gtest.h>

namespace {

// Switches written as letters: F1 F2 (format), H V (mendatar, menurun), P1 P2 P3 (printers).
StrukOptions switches(const std::string& set)
{
    StrukOptions o;
    // Blanks are put around both the set and the token, so a token matches as a whole word and
    // also at the start or end of the set.
    auto has = [&](const char* token) { return (" " + set + " ").find(std::string(" ") + token + " ") != std::string::npos; };
    o.default1 = has("F1");
    o.default2 = has("F2");
    o.mendatar = has("H");
    o.menurun = has("V");
    o.printer1 = has("P1");
    o.printer2 = has("P2");
    o.printer3 = has("P3");
    return o;
}

// Expected outcome written compactly: "msg", "nothing", or a list of "wide", "narrow",
// "page<N>" (side by side), "copy<N>" (reprint side-by-side copy page), "stack<N>", and the logo
// "elec", "reprint@x,y", "bank".
std::string describe(const BillReceiptChoice& c)
{
    // formatNotFound hides all other fields: whatever else the choice holds, the row reads "msg".
    if (c.formatNotFound)
        return "msg";
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    if (c.lineWide)
        add("wide");
    if (c.lineNarrow)
        add("narrow");
    // The format number is appended for page outcomes alone; line prints do not show it.
    const std::string format = std::to_string(c.pageFormat);
    if (c.page == BillPage::SideBySide)
        add("page" + format);
    if (c.page == BillPage::SideBySideCopy)
        add("copy" + format);
    if (c.page == BillPage::Stacked)
        add("stack" + format);
    if (c.logo == BillLogo::Electricity)
        add("elec");
    if (c.logo == BillLogo::Bank)
        add("bank");
    // The coordinates are cut to whole numbers, so a fraction in them would not show in the
    // comparison.
    if (c.logo == BillLogo::ReprintElectricity)
        add("reprint@" + std::to_string(int(c.reprintLogoX)) + "," + std::to_string(int(c.reprintLogoY)));
    // "nothing" means that no receipt is chosen and no message is due, which the tables keep apart
    // from "msg".
    return out.empty() ? "nothing" : out;
}

// One set of switches with the expected text for four receipt families, in the order in which the
// test below asks for them.
struct BillReceiptRow
{
    const char* switches;
    const char* collective;
    const char* firstPrint;
    const char* reprint;
    const char* message;
};

// In the menurun rows the line print and the page add up: "V F1 P1 P2" gives "wide page1" for a
// collective receipt. Messages differ, as "V F1 P1" already gives them "stack1 bank" without
// printer2. A missing printer also depends on the format: "H F1" prints nothing, while "H F2" ends
// in the message.
const BillReceiptRow billReceiptRows[] = {
    // mendatar with default1: printer1, then printer3, then printer2
    {"H F1 P1", "wide", "wide", "wide", "wide"},
    {"H F1 P1 P2 P3", "wide", "wide", "wide", "wide"},
    {"H F1 P3", "narrow", "narrow", "narrow", "narrow"},
    {"H F1 P3 P2", "narrow", "narrow", "narrow", "narrow"},
    {"H F1 P2", "page1 elec", "page1 elec", "copy1 reprint@161,41", "page1 bank"},
    {"H F1", "nothing", "nothing", "nothing", "nothing"},
    // default1 wins over default2
    {"H F1 F2 P2", "page1 elec", "page1 elec", "copy1 reprint@161,41", "page1 bank"},
    // mendatar with default2 only
    {"H F2 P1", "wide", "wide", "wide", "wide"},
    {"H F2 P2", "page2 elec", "page2 elec", "copy2 reprint@165,45", "page2 bank"},
    {"H F2 P3", "msg", "msg", "msg", "msg"},
    {"H F2 P3 P2", "page2 elec", "page2 elec", "copy2 reprint@165,45", "page2 bank"},
    {"H F2", "msg", "msg", "msg", "msg"},
    {"H P1 P2", "msg", "msg", "msg", "msg"},
    // mendatar is tested before menurun
    {"H V F1 P3", "narrow", "narrow", "narrow", "narrow"},
    // menurun: printer1 and printer2 tested separately
    {"V F1 P1", "wide", "wide", "wide", "stack1 bank"},
    {"V F1 P2", "page1", "stack1", "stack1 reprint@61,115", "stack1 bank"},
    {"V F1 P1 P2", "wide page1", "wide stack1", "wide stack1 reprint@61,115", "stack1 bank"},
    {"V F2 P2", "page2", "stack2", "stack2 reprint@61,115", "stack2 bank"},
    {"V F1 F2 P2", "page1", "stack1", "stack1 reprint@61,115", "stack1 bank"},
    {"V F1 P3", "nothing", "nothing", "nothing", "nothing"},
    {"V F2", "nothing", "nothing", "nothing", "nothing"},
    {"V P1 P2", "msg", "msg", "msg", "msg"},
    // no arrangement
    {"F1 P1 P2 P3", "msg", "msg", "msg", "msg"},
    {"", "msg", "msg", "msg", "msg"},
};

} // namespace

TEST(StrukChoice, BillReceiptsOfEveryFamily)
{
    for (const BillReceiptRow& row : billReceiptRows) {
        // The options are built once per row and given to four families, so differences between
        // the columns come from the family alone.
        const StrukOptions o = switches(row.switches);
        EXPECT_EQ(describe(chooseBillReceipt(o, BillReceiptFamily::PostpaidCollective)), row.collective) << row.switches;
        EXPECT_EQ(describe(chooseBillReceipt(o, BillReceiptFamily::PostpaidFirstPrint)), row.firstPrint) << row.switches;
        EXPECT_EQ(describe(chooseBillReceipt(o, BillReceiptFamily::PostpaidReprint)), row.reprint) << row.switches;
        EXPECT_EQ(describe(chooseBillReceipt(o, BillReceiptFamily::Message)), row.message) << row.switches;
    }
}

TEST(StrukChoice, TopupAndStatusCheckReceipts)
{
    struct Row
    {
        const char* switches;
        const char* topup;
        const char* status;
    };
    // Printer1 or printer3 gives the line receipt even when printer2 is on as well. With printer2
    // alone, a status check gets its copy page for mendatar with default1; the other page rows
    // give the plain page.
    const Row rows[] = {
        {"H F1 P1", "line", "line"},
        {"V F2 P3", "line", "line"},
        {"H F1 P3 P2", "line", "line"},
        {"H F1 P2", "page", "copypage"},
        {"H F2 P2", "page", "page"},
        {"V F1 P2", "page", "page"},
        {"H V F1 P2", "page", "copypage"},
        {"H F1", "msg", "msg"},
        {"F1 P1", "msg", "msg"},
        {"H P1", "msg", "msg"},
    };
    auto describeTopup = [](const TopupReceiptChoice& c) -> std::string {
        if (c.formatNotFound)
            return "msg";
        if (c.line)
            return "line";
        // The copy page is looked at before the plain page, so a choice with both flags set would
        // read as "copypage".
        return c.statusCopyPage ? "copypage" : (c.page ? "page" : "nothing");
    };
    for (const Row& row : rows) {
        const StrukOptions o = switches(row.switches);
        EXPECT_EQ(describeTopup(chooseTopupReceipt(o, TopupReceiptFamily::TopupOrVoucher)), row.topup) << row.switches;
        EXPECT_EQ(describeTopup(chooseTopupReceipt(o, TopupReceiptFamily::StatusCheck)), row.status) << row.switches;
    }
}

TEST(StrukChoice, TokenReceiptsCountOnlyPrinters)
{
    struct Row
    {
        const char* switches;
        TokenReceiptChoice expected;
    };
    // Format and arrangement have no effect here: "H V F1 F2" gives the same as no switches at
    // all, the first flag. Among the printers, printer1 comes before printer3 and printer3 before
    // printer2, and one flag is set per row.
    const Row rows[] = {
        {"P1 P2 P3", {false, true, false, false}},
        {"P3 P2", {false, false, true, false}},
        {"P2", {false, false, false, true}},
        {"H V F1 F2", {true, false, false, false}},
        {"", {true, false, false, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(chooseTokenReceipt(switches(row.switches)), row.expected) << row.switches;
}

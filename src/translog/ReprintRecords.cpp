#include "ReprintRecords.h"

#include "SharedRecords.h"

ReprintRecords& ReprintRecords::instance()
{
    // The page set-up reference lives as long as the program; everything else is reset with the
    // other shared records.
    static ReprintRecords* records = [] {
        auto* made = new ReprintRecords;
        SharedRecords::registerReset([] { ReprintRecords::reset(); });
        return made;
    }();
    return *records;
}

void ReprintRecords::reset()
{
    ReprintRecords& r = instance();
    r.window.strukOptions = StrukOptions{};
    r.window.footer.clear();
    r.window.messageReceipt.clear();
    r.storedRow = StoredReceiptRow{};
}

ReprintWindowLinks& ReprintWindowLinks::instance()
{
    static ReprintWindowLinks links;
    return links;
}

#include "receipts/MainReceiptRecords.h"

#include "core/SharedRecords.h"

#include <memory>

namespace {

struct Records
{
    std::unique_ptr<ReceiptWindowRecords> window = std::make_unique<ReceiptWindowRecords>();
    StoredReceiptRow row;
    ReceiptPrintState printState;
};

// ReceiptWindowRecords holds a page set-up reference, which is neither copied nor moved: a reset
// makes a new one.
Records& records()
{
    static Records* held = [] {
        auto* made = new Records();
        SharedRecords::madeWith([] { MainReceiptRecords::reset(); });
        return made;
    }();
    return *held;
}

} // namespace

ReceiptWindowRecords& MainReceiptRecords::window()
{
    return *records().window;
}

StoredReceiptRow& MainReceiptRecords::row()
{
    return records().row;
}

ReceiptPrintState& MainReceiptRecords::printState()
{
    return records().printState;
}

void MainReceiptRecords::reset()
{
    Records& held = records();
    held.window = std::make_unique<ReceiptWindowRecords>();
    held.row = StoredReceiptRow{};
    held.printState = ReceiptPrintState{};
}

#include "TelkomBill.h"

#include "SharedRecords.h"

TelkomBill& TelkomBill::instance()
{
    return SharedRecords::instanceOf<TelkomBill>();
}

void TelkomBill::reset()
{
    instance() = TelkomBill{};
}

#include "core/SharedRecords.h"

#include <utility>

namespace {

// Constant-initialised: null before any code runs.
SharedRecords::MadeWatch watch = nullptr;

} // namespace

void SharedRecords::madeWith(std::function<void()> reset)
{
    if (watch)
        watch(std::move(reset));
}

void SharedRecords::setMadeWatch(MadeWatch madeWatch)
{
    watch = madeWatch;
}

#include "SharedRecordResets.h"

#include "core/SharedRecords.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> all;
    return all;
}

void keep(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

// Set while the program starts, before any record is made, so that every record's reset is kept.
[[maybe_unused]] const bool watching = [] {
    SharedRecords::setMadeWatch(keep);
    return true;
}();

} // namespace

void resetAllSharedRecords()
{
    // By index, each reset a copy: a reset that makes a record adds to the list while it runs.
    for (std::size_t i = 0; i < resets().size(); ++i) {
        const std::function<void()> reset = resets()[i];
        reset();
    }
}

#include "core/SharedRecords.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void SharedRecords::registerReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void SharedRecords::resetAll()
{
    for (const auto& reset : resets())
        reset();
}

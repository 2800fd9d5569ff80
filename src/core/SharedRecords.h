#pragma once

#include <functional>

// The shared records of the program (GatewayExchange, ProductSelection, OutletProfile, ...): plain
// structs with one instance each. A record's accessor is `static T& instance()` built on
// SharedRecords::instanceOf<T>(); its reset puts back a default-made T.
// Test fixtures call SharedRecords::resetAll() so no test sees another's leftovers.
//
// Adding a record:
//     struct MyRecord { QString field; static MyRecord& instance(); static void reset(); };
//     MyRecord& MyRecord::instance() { return SharedRecords::instanceOf<MyRecord>(); }
//     void MyRecord::reset() { instance() = MyRecord{}; }
class SharedRecords
{
public:
    template <typename Record>
    static Record& instanceOf()
    {
        static Record* record = [] {
            auto* made = new Record();
            registerReset([made] { *made = Record{}; });
            return made;
        }();
        return *record;
    }

    static void resetAll();
    static void registerReset(std::function<void()> reset);
};

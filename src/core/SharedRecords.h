#pragma once

#include <functional>

// The shared records of the program (GatewayExchange, ProductSelection, OutletProfile, ...): plain
// structs with one instance each. A record's accessor is `static T& instance()` built on
// SharedRecords::instanceOf<T>(); its reset puts back a default-made T.
//
// The program keeps no list of its records and never resets them all. A record made tells the one
// watch a test program sets (setMadeWatch) what puts it back; the test support keeps those resets
// (tests/doubles, resetAllSharedRecords) so that no test sees another's leftovers. In the program
// no watch is set and a record made tells nobody.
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
            madeWith([made] { *made = Record{}; });
            return made;
        }();
        return *record;
    }

    // A shared record made without instanceOf (one kept otherwise than as a default-made struct);
    // reset puts it back as new.
    static void madeWith(std::function<void()> reset);

    // What a test program is told of each record made; none (nullptr) in the program.
    using MadeWatch = void (*)(std::function<void()> reset);
    static void setMadeWatch(MadeWatch watch);
};

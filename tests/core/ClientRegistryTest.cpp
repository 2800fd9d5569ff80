/*
 * Tests the trace number counter, the registry reads and writes, the receipt display time and the
 * per-user run flag, with a registry held in memory. The trace number lives in two places, as text
 * in the registry and as traceNo in GatewayExchange, and the counter tests compare both to see
 * that they move together or not at all. Making the registry read-only shows two different answers
 * to a failed write: the trace functions throw, while writeClientValue drops the value without a
 * sign.
 */
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString TraceKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TraceNumber";

// Looks into the store itself, because the client's read functions give "" for a missing value as
// well as for an empty one.
QString storedTrace(TestEnvironment& env)
{
    const auto value = env.registry.data().value(TraceKey, "TraceNumber");
    return value ? value->data : QString("<missing>");
}

} // namespace

TEST(TraceNumber, NextAddsOneResetsOutsideTheCounterAndStoresTheNumberAtOnce)
{
    struct Case { QString stored; qint16 expected; bool reset; };
    // The next number must lie in 1 to 9999. " 9998" becomes 9999 as usual, but "9999" would
    // become 10000 and starts again at 1. "-1" would become 0, which is also outside, so it
    // resets, while "0" becomes 1 without a reset.
    const std::vector<Case> cases = {{" 57", 58, false}, {"57", 58, false}, {" 9998", 9999, false},
                                     {"9999", 1, true},  {"0", 1, false},   {" 12000", 1, true},
                                     {"-5", 1, true},    {"-1", 1, true}};
    for (const Case& c : cases) {
        TestEnvironment env;
        writeClientValue("TraceNumber", "TraceNumber", c.stored);
        nextTraceNumber();
        EXPECT_EQ(GatewayExchange::instance().traceNo, c.expected) << c.stored.toStdString();
        if (c.reset) {
            // The message names 0 because that is what a reset counts from; the number handed out
            // is then 0 + 1 = 1.
            ASSERT_EQ(env.dialogs.texts(), QStringList({"Trace number telah direset, maka trace number selajutnya dimulai dari 0"}))
                << c.stored.toStdString();
            EXPECT_EQ(env.dialogs.last().title, "Kavra Client");
            EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
        } else {
            EXPECT_TRUE(env.dialogs.boxes().isEmpty());
        }
        // The number is written with one leading blank even where the stored text had none, so
        // "57" is followed by " 58".
        EXPECT_EQ(storedTrace(env), " " + QString::number(c.expected)) << "stored before any request carries it";
    }
}

TEST(TraceNumber, OnlyTheNumberJustTakenIsGivenBackAndItsStoreMustBeWritable)
{
    for (const QString& stored : {QString(" 57"), QString("57"), QString("9999")}) {
        TestEnvironment env;
        writeClientValue("TraceNumber", "TraceNumber", stored);
        nextTraceNumber();
        const QString taken = " " + QString::number(GatewayExchange::instance().traceNo);
        giveBackTraceNumber();
        // Giving back restores the text as it was found, with or without its blank, so "57" does
        // not turn into " 57". After a reset the store goes back to "0" and not to "9999", so the
        // reset itself stays in force.
        EXPECT_EQ(storedTrace(env), stored == "9999" ? QString("0") : stored) << "the store as the reset left it";
        // A request that carries the number again stores it again; another number is never given back.
        keepTraceNumberForRequest();
        EXPECT_EQ(storedTrace(env), taken);
        GatewayExchange::instance().traceNo = 4321;
        giveBackTraceNumber();
        EXPECT_EQ(storedTrace(env), taken);
    }

    // The stored number is written before the registry is made read-only, since the write would
    // otherwise be lost. The 12 in memory differs from the stored 57, so a change to either one
    // would show.
    TestEnvironment env;
    writeClientValue("TraceNumber", "TraceNumber", " 57");
    GatewayExchange::instance().traceNo = 12;
    env.registry.setWritable(false);
    // Both functions that store the number have to throw when they cannot, leaving memory and
    // registry as they were.
    for (const auto& take : {std::function<void()>(nextTraceNumber), std::function<void()>(keepTraceNumberForRequest)}) {
        try {
            take();
            // Reached only if the call returned normally; without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "a number that could not be stored was handed out";
        } catch (const KavraError& error) {
            EXPECT_EQ(error.description(), "Permission denied");
        }
        EXPECT_EQ(GatewayExchange::instance().traceNo, 12);
        EXPECT_EQ(storedTrace(env), " 57");
    }
}

TEST(TraceNumber, SaveWritesOneLeadingBlankAndAMissingNumberStopsTheRequest)
{
    TestEnvironment env;
    writeClientValue("TraceNumber", "TraceNumber", "9999");
    nextTraceNumber();
    // Saving again what nextTraceNumber has already stored must not add a second blank.
    saveTraceNumber();
    EXPECT_EQ(storedTrace(env), " 1");

    // Text that is no number raises a type mismatch instead of counting as 0, which would quietly
    // start the numbering again.
    for (const QString& stored : {QString(""), QString("abc")}) {
        writeClientValue("TraceNumber", "TraceNumber", stored);
        try {
            nextTraceNumber();
            ADD_FAILURE() << "no error for " << stored.toStdString();
        } catch (const KavraError& error) {
            EXPECT_EQ(error.number(), KavraError::TypeMismatch);
        }
    }
    // The first half left 1 in memory, so the 0 expected below depends on a new TestEnvironment
    // starting the shared state afresh.
    TestEnvironment fresh; // nothing stored at all
    EXPECT_THROW(nextTraceNumber(), KavraError);
    saveTraceNumber(); // the number held in memory: 0 after start
    EXPECT_EQ(storedTrace(fresh), " 0");
}

TEST(TraceNumber, AResetThatCannotBeWrittenRefusesTheRequest)
{
    TestEnvironment env;
    writeClientValue("TraceNumber", "TraceNumber", "9999");
    env.registry.setWritable(false);
    // Memory holds the last valid number, so the check after the failure can tell that neither
    // 10000 nor 1 was put there.
    GatewayExchange::instance().traceNo = 9999;
    try {
        nextTraceNumber();
        ADD_FAILURE() << "a trace number beyond 9999 was handed out";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), 70);
        EXPECT_EQ(error.description(), "Permission denied");
    }
    EXPECT_EQ(GatewayExchange::instance().traceNo, 9999) << "the request keeps no new number";
    // The registry write has to come before the message box; in the other order the operator would
    // be told of a reset that failed.
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << "no reset is announced that did not happen";
    EXPECT_EQ(storedTrace(env), "9999");
}

TEST(ClientRegistry, ReadsAndWritesReachTheSameValueWhateverTheCase)
{
    TestEnvironment env;
    // Key paths are compared without regard to case: this writes to "Software" and "cKey", and the
    // next line reads from "SOFTWARE" and "ckey".
    writeRegistryValue(RegistryRoot::LocalMachine, "Software\\ZA Dodedi\\key\\cKey", "HostName", "gw.example");
    EXPECT_EQ(readRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\ZA Dodedi\\key\\ckey", "HostName"), "gw.example");
    // A missing value and a missing key both read as "", so a caller cannot tell either from an
    // empty value.
    EXPECT_EQ(readRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\ZA Dodedi\\key\\cKey", "Missing"), "");
    EXPECT_EQ(readRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\Nothing", "x"), "");

    // A value stored as a number reads as "", a string up to its first NUL.
    env.registry.data().setValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TerminalID", "TID", RegistryValue{"dword", "00000007"});
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "");
    env.registry.data().setValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TerminalID", "TID", RegistryValue::string(QString("T01") + QChar(0) + "junk"));
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "T01");

    // "" stores an empty string value; a store without write access loses writes silently.
    writeClientValue("t", "t_CekInfoTagihan", "");
    // Asks the store directly, because reading "" back would not show that the value exists.
    ASSERT_TRUE(env.registry.data().value("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\t", "t_CekInfoTagihan").has_value());
    env.registry.setWritable(false);
    writeClientValue("t", "t_CekInfoTagihan", "5");
    EXPECT_EQ(readClientValue("t", "t_CekInfoTagihan"), "");
}

// A stored text that is no 16-bit number gives 0 and the error's description; the response window
// shows that notice, the registry reader shows no box.
TEST(ClientRegistry, ScreenResiSeconds)
{
    struct Case { QString stored; qint16 expected; QString notice; };
    // An empty text gives the default of 3 seconds, while a stored "0" stays 0. Blanks around the
    // number are ignored and "2.5" gives 2. 40000 is above 32767, the largest 16-bit value, so it
    // is reported as an overflow.
    for (const Case& c : std::vector<Case>{{"", 3, ""}, {"0", 0, ""}, {" 5 ", 5, ""}, {"2.5", 2, ""},
                                           {"abc", 0, "Type mismatch"}, {"40000", 0, "Overflow"}}) {
        TestEnvironment env;
        writeClientValue("t", "t_ScreenResi", c.stored);
        const ScreenResiSeconds read = readScreenResiSeconds();
        EXPECT_EQ(read.seconds, c.expected) << c.stored.toStdString();
        EXPECT_EQ(read.notice, c.notice) << c.stored.toStdString();
        EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << c.stored.toStdString();
    }
}

TEST(ClientRegistry, CanRunIsPerUserWithDefaultNo)
{
    TestEnvironment env;
    EXPECT_EQ(readCanRun("kavra-client"), "NO");
    writeCanRun("YES", "kavra-client");
    EXPECT_EQ(readCanRun("kavra-client"), "YES");
    // The flag is kept for each program name, so the YES written for one program leaves the other
    // at its default.
    EXPECT_EQ(readCanRun("koneksi"), "NO");
    EXPECT_FALSE(env.registry.data().hasKey("HKEY_CURRENT_USER\\Software\\Kavra Client\\kavra-client\\Settings"));
}

/*
 * Turns events of the child run into output lines and blocks the process at one chosen event.
 * setHoldPlace parses the place into a static record, and the pass functions count their events
 * and compare the count with it. The place has to be set before the first event, because receipts
 * and trace stores are counted from process start even when no place is given. On a match
 * holdUntilKilled takes over and control does not return to the code that raised the event.
 */
#include "ChildSignals.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace ChildSignals {
namespace {

struct HoldPlace
{
    QString kind; // "box", "receipt" or "trace"; empty: the child never stops
    QString part;
    int occurrence = 1;
    int seen = 0;
};

HoldPlace& holdPlace()
{
    static HoldPlace place;
    return place;
}

int& receiptCount()
{
    static int count = 0;
    return count;
}

int& traceStoreCount()
{
    static int count = 0;
    return count;
}

// Input is read and dropped until it closes. std::_Exit runs no destructors or exit handlers, so
// open files and databases get no orderly close here either.
[[noreturn]] void holdUntilKilled(const QString& place)
{
    say(QStringLiteral("HELD"), place);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    std::_Exit(3);
}

} // namespace

void setHoldPlace(const QString& place)
{
    // Groups 1 to 3 serve a box, 4 and 5 the other two kinds. The greedy part runs to the last
    // "#", so "box:a#1#2" means the second box holding "a#1".
    static const QRegularExpression form(QStringLiteral("^(box):(.+)#(\\d+)$|^(receipt|trace)#(\\d+)$"));
    const QRegularExpressionMatch match = form.match(place);
    if (place.isEmpty())
        return;
    if (!match.hasMatch()) {
        std::fprintf(stderr, "unknown place to hold: %s\n", qPrintable(place));
        std::exit(2);
    }
    HoldPlace& hold = holdPlace();
    if (!match.captured(1).isEmpty()) {
        hold.kind = match.captured(1);
        hold.part = match.captured(2);
        hold.occurrence = match.captured(3).toInt();
    } else {
        hold.kind = match.captured(4);
        hold.occurrence = match.captured(5).toInt();
    }
}

void say(const QString& kind, const QString& text)
{
    QString line = kind;
    // A null text gives the kind alone, as in "DONE". "\r\n" is replaced first, otherwise its "\r"
    // would stay behind.
    if (!text.isNull())
        line += QLatin1Char(' ') + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Standard output to a pipe is buffered, and a killed process would lose lines not yet
    // flushed.
    std::fflush(stdout);
}

void passBox(const QString& kind, const QString& text)
{
    say(kind, text);
    HoldPlace& hold = holdPlace();
    // The count rises only for texts that hold the part; input boxes count as well, by their
    // prompt.
    if (hold.kind == QLatin1String("box") && text.contains(hold.part) && ++hold.seen == hold.occurrence)
        holdUntilKilled(QStringLiteral("box:%1#%2").arg(hold.part).arg(hold.occurrence));
}

void passReceiptText()
{
    const int number = ++receiptCount();
    say(QStringLiteral("RECEIPT"), QString::number(number));
    const HoldPlace& hold = holdPlace();
    if (hold.kind == QLatin1String("receipt") && number == hold.occurrence)
        holdUntilKilled(QStringLiteral("receipt#%1").arg(number));
}

void passTraceNumberStored()
{
    const int number = ++traceStoreCount();
    const HoldPlace& hold = holdPlace();
    if (hold.kind == QLatin1String("trace") && number == hold.occurrence)
        holdUntilKilled(QStringLiteral("trace#%1").arg(number));
}

} // namespace ChildSignals

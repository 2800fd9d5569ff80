#pragma once

#include <QString>

// The terminal's deposit as the gateway last reported it, before and after the last transaction.
// One instance for the run; texts as received.
struct DepositBalance
{
    QString terminalBalance;
    QString balanceBefore;
    QString balanceAfter;
    QString balanceDate; // the request time of the gateway login that set the balance, as text

    static DepositBalance& instance();
    static void reset();

    // An answer's TerminalBalance, at the moment it is read: the last "after" becomes "before".
    // A member that holds no number reports no balance: the last reported balance stays.
    void rotate(const QString& reported);
    // The balance inquiry's TerminalBalance: the last reported balance only, when it holds one.
    void takeReported(const QString& reported);
    // The gateway login's TerminalBalance: the balance, "after" and "before" all take it.
    void setFromLogin(const QString& reported, const QString& requestTime);
};

#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QString>
#include <QStringList>

// Test shell: records every address and program, opens and starts nothing, answers `succeed`.
// Signatures are checked for real.
class RecordingShell : public Shell
{
public:
    QList<QString> openedAddresses;
    QList<QString> startedPrograms;
    bool succeed = true;

protected:
    bool open(const QString& address) override
    {
        openedAddresses.append(address);
        return succeed;
    }
    bool start(const QString& program, const QStringList& arguments) override
    {
        startedPrograms.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
        return succeed;
    }
};

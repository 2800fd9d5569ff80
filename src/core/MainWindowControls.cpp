/*
 * Keeps the registered controls, which reset forgets without deleting the widgets;
 * throwMissingControl reports a missing one by name as a database error.
 */
#include "MainWindowControls.h"

#include "DatabaseError.h"
#include "SharedRecords.h"

MainWindowControls& MainWindowControls::instance()
{
    return SharedRecords::instanceOf<MainWindowControls>();
}

void MainWindowControls::reset()
{
    instance() = MainWindowControls();
}

void throwMissingControl(const char* name)
{
    throwDatabaseError(QStringLiteral("Object variable not set: %1").arg(QString::fromLatin1(name)),
                       QStringLiteral("MainWindowControls"));
}

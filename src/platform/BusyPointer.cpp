/*
 * Mirrors a process-wide busy flag onto Qt's override cursor.
 */
#include "platform/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool& busyState()
{
    static bool busy = false;
    return busy;
}

} // namespace

void BusyPointer::setBusy(bool busy)
{
    // Qt stacks override cursors: a second push would need a second restore, so only changes pass.
    if (busyState() == busy)
        return;
    busyState() = busy;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool BusyPointer::isBusy()
{
    return busyState();
}

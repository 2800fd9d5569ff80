/*
 * Decides whether this copy may run and then prepares the settings and opens the login window.
 * CanRun must be read before it is set back to "NO", and a refused copy returns before that write,
 * so it leaves the setting alone.
 */
#include "shell/StartUp.h"

#include "core/AppMessages.h"
#include "platform/Dialogs.h"
#include "core/ClientRegistry.h"
#include "shell/ShellWindows.h"
#include "platform/SingleInstanceLock.h"
#include "shell/frmLogin.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

void writeTimingDefault(const QString& name, const QString& defaultValue)
{
    // Only an empty value gets the default, so a timing that is already set survives each start.
    if (readClientValue(TimingSubkey, name).isEmpty())
        writeClientValue(TimingSubkey, name, defaultValue);
}

} // namespace

QString programName()
{
    // Only the last extension is dropped: "client.new.exe" gives "client.new". A renamed
    // executable therefore asks for its lock and CanRun under another name.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString refusalTitle()
{
    return QStringLiteral("  Kavra Client ver.") + programVersionText(QStringLiteral("."));
}

bool startClient()
{
    const QString name = programName();
    const QString canRun = readCanRun(name);
    // A copy let through by CanRun still takes the lock when it is free, so the next start is tested.
    const bool alone = SingleInstanceLock::acquire(name);
    if (canRun != QLatin1String("YES") && !alone) {
        Dialogs::messageBox(QStringLiteral("Another instance of Kavra Client is already running!\rThis program will now exit"),
                            DialogButtons::Ok, DialogIcon::Critical, refusalTitle());
        return false;
    }
    // This uses up a "YES", which lets one start pass a lock that is already taken.
    writeCanRun(QStringLiteral("NO"), name);
    writeTimingDefault(ScreenResiValue, DefaultScreenResi);
    writeTimingDefault(CekInfoTagihanValue, DefaultCekInfoTagihan);
    frmLogin::instance()->show();
    return true;
}

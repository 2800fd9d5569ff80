#include "apps/FirstUseLibraries.h"
#include "controls/FocusMark.h"
#include "platform/OpenFileLimit.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "core/SharedDatabase.h"
#include "apps/StartProbe.h"
#include "shell/StartUp.h"

#include <QApplication>

// Kavra Client: the start-up opens the login window, which carries the program from there; the
// process ends with the last window.
int main(int argc, char** argv)
{
    // The listeners size what their peers may take by the files the process may open.
    OpenFileLimit::raiseToHardLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavra Client"));
    ProgramFolder::initFromArguments(app.arguments());
    RegistryStore::initFromArguments(app.arguments());
    FocusMark::install();
    loadFirstUseLibrariesAfterFirstPaint();
    StartProbe::installIfAsked();
    if (!startClient())
        return 1; // refused (another copy runs on this program folder): scripts can tell
    const int code = app.exec();
    closeDatabaseFiles();
    return code;
}

#include "controls/FocusMark.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "core/SharedDatabase.h"
#include "shell/frmEncription.h"

#include <QApplication>

// koneksi: stores the point-of-sale database login for Kavra Client. Its one window opens at
// once and the tool ends when it closes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("koneksi"));
    ProgramFolder::initFromArguments(app.arguments());
    RegistryStore::initFromArguments(app.arguments());
    FocusMark::install();
    frmEncription window;
    window.show();
    const int code = app.exec();
    closeDatabaseFiles();
    return code;
}

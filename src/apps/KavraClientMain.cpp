#include "ProgramFolder.h"
#include "RegistryStore.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProgramFolder::initFromArguments(app.arguments());
    RegistryStore::initFromArguments(app.arguments());
    QLabel placeholder(QStringLiteral("Kavra Client\n%1").arg(ProgramFolder::path()));
    placeholder.setWindowTitle(QStringLiteral("Kavra Client"));
    placeholder.resize(400, 200);
    placeholder.show();
    return app.exec();
}

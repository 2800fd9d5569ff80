/*
 * Carries out process exit and the showing and unloading of the collective window through one
 * program-wide object whose virtual methods can be replaced.
 */
#include "shell/MainWindowServices.h"

#include "collective/frmData.h"
#include "shell/frmMain1.h"

#include <QApplication>

MainWindowServices& MainWindowServices::program()
{
    static MainWindowServices services;
    return services;
}

void MainWindowServices::endProcess()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

void MainWindowServices::showCollectiveWindow(frmMain1& main)
{
    main.collectiveWindow().exec();
}

void MainWindowServices::unloadCollectiveWindow()
{
    frmData::unloadWindow();
}

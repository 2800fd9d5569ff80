#pragma once

class frmMain1;

// What the main window leaves to the program around it: ending the process, and showing and
// unloading the collective payment window. The members are the program's own; a test makes its
// window with a double instead, so that the exit rule does not end the test run and the Kolektif
// items need not open the collective window's modal loop.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The one the program's windows use.
    static MainWindowServices& program();

    // Ends the process at once (the exit rule, a started update): every window closed, the event
    // loop left.
    virtual void endProcess();
    // Shows the collective payment window modal for the product code in GatewayExchange.
    virtual void showCollectiveWindow(frmMain1& main);
    // Unloads the collective payment window when it is loaded.
    virtual void unloadCollectiveWindow();
};

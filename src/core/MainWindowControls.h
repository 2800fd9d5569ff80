#pragma once

#include <QString>

class QComboBox;

// The main window's controls that the top-up catalogue routines fill directly. The main window
// (frmMain1) registers its controls here when it is built; a test registers its own.
// A routine that needs a control that is not registered fails as a missing object would.
struct MainWindowControls
{
    // Top-up frame "ISI ULANG PULSA" and the codes its lookups set.
    QComboBox* imgcboProduct = nullptr;
    QComboBox* imgCboVoucherType = nullptr;
    QComboBox* cboAmountTopup = nullptr;
    QString* cardNo = nullptr;
    QString* tokenItemID = nullptr;

    static MainWindowControls& instance();
    static void reset();
};

// The registered control, or a failure naming it when it is missing.
template <typename T>
T& requireControl(T* control, const char* name);
void throwMissingControl(const char* name);

template <typename T>
T& requireControl(T* control, const char* name)
{
    if (!control)
        throwMissingControl(name);
    return *control;
}

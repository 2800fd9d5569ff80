#pragma once

#include "platform/Dialogs.h"

// The real message and input boxes, built on QMessageBox and QInputDialog. An auto-confirm is a
// timer owned by the box it was armed for: it dies with that box and can press no other.
class QtDialogs : public Dialogs
{
public:
    // The object name of that timer, a child of its box.
    static constexpr const char* autoConfirmTimerName = "autoConfirm";

protected:
    DialogAnswer showMessageBox(const MessageBoxRequest& request, const DialogArming& arming) override;
    QString showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted) override;
};

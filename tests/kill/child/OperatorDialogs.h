#pragma once

#include "platform/Dialogs.h"

// The operator at the counter as the child plays him: every question is answered yes (a sale is
// confirmed, a receipt wanted, a status check made), the transaction PIN is typed where it is asked
// for, and every notice is closed. Each box is told to the parent before it is answered, and may
// be the place where the child stops.
class OperatorDialogs : public Dialogs
{
public:
    explicit OperatorDialogs(QString pin);

protected:
    DialogAnswer showMessageBox(const MessageBoxRequest& request, const DialogArming& arming) override;
    QString showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted) override;

private:
    QString m_pin;
};

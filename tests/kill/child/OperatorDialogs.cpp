/*
 * Answers message and input boxes in code, so that none waits for a person. Both methods first
 * report through ChildSignals::passBox, which does not return when the box is the place to stop.
 */
#include "OperatorDialogs.h"

#include "ChildSignals.h"

#include <QList>

OperatorDialogs::OperatorDialogs(QString pin)
    : m_pin(std::move(pin))
{
}

DialogAnswer OperatorDialogs::showMessageBox(const MessageBoxRequest& request, const DialogArming& arming)
{
    ChildSignals::passBox(QStringLiteral("BOX"), request.text);
    // A box armed to confirm itself gets its default answer, even where the switch below would
    // choose Yes.
    if (arming.autoConfirmAfterMs)
        return defaultAnswer(request.buttons, request.defaultButton);
    switch (request.buttons) {
    case DialogButtons::OkCancel:
        return DialogAnswer::Ok;
    case DialogButtons::YesNo:
    case DialogButtons::YesNoCancel:
        return DialogAnswer::Yes;
    case DialogButtons::RetryCancel:
        return DialogAnswer::Cancel; // the operator does not try a failing step again and again
    default:
        return defaultAnswer(request.buttons, request.defaultButton);
    }
}

QString OperatorDialogs::showInputBox(const InputBoxRequest& request, const DialogArming&, bool& accepted)
{
    ChildSignals::passBox(QStringLiteral("INPUT"), request.prompt);
    accepted = true;
    // The match is case-sensitive; any other prompt is accepted with its default text unchanged.
    return request.prompt.contains(QStringLiteral("PIN")) ? m_pin : request.defaultText;
}

/*
 * Passes message and input boxes to Dialogs with one shared title, so changing applicationTitle
 * changes them all; showInformation goes through showMessage and drops the answer.
 */
#include "core/AppMessages.h"

QString applicationTitle()
{
    return QStringLiteral("Kavra Client");
}

DialogAnswer showMessage(const QString& text, DialogIcon icon, DialogButtons buttons, int defaultButton)
{
    return Dialogs::messageBox(text, buttons, icon, applicationTitle(), defaultButton);
}

void showInformation(const QString& text)
{
    showMessage(text, DialogIcon::Information);
}

QString askInput(const QString& prompt, const QString& defaultText, bool masked)
{
    return Dialogs::inputBox(prompt, applicationTitle(), defaultText, masked);
}

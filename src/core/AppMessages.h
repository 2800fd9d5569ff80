#pragma once

#include "platform/Dialogs.h"

#include <QString>

// The title every message box and input box of Kavra Client carries.
QString applicationTitle();

// A message box with the application title.
DialogAnswer showMessage(const QString& text, DialogIcon icon = DialogIcon::None,
                         DialogButtons buttons = DialogButtons::Ok, int defaultButton = 0);
// The common case: an information icon and OK.
void showInformation(const QString& text);
// An input box with the application title.
QString askInput(const QString& prompt, const QString& defaultText = QString(), bool masked = false);

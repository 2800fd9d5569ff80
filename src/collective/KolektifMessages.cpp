/*
 * Words and shows the collective window's failures, questions and empty-entry refusals. The
 * failure text comes from ErrorRecord, so a message and the test for an empty description work on
 * the same wording.
 */
#include "collective/KolektifMessages.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"

#include <QWidget>

QString connectionFailureText(const std::exception& error)
{
    return QStringLiteral("Ruravod dengan server mengalami gangguan. Error description : ") + ErrorRecord::from(error).description
        + QStringLiteral(", Silahkan Hubungi Layanan Pelanggan Kavra.");
}

void reportWithConnectionMessage(const std::exception& error)
{
    showInformation(connectionFailureText(error));
    reportError(error);
}

void reportButtonFailure(const std::exception& error)
{
    if (ErrorRecord::from(error).description.isEmpty())
        return;
    reportWithConnectionMessage(error);
}

DialogAnswer askYesNo(const QString& text)
{
    return showMessage(text, DialogIcon::Question, DialogButtons::YesNo, 1);
}

bool refusedAsEmpty(const QString& text, QWidget* box, const QString& told)
{
    if (!text.isEmpty())
        return false;
    // The focus is set after the message, so that the operator lands in the box that needs an
    // entry.
    showInformation(told);
    box->setFocus();
    return true;
}

#pragma once

#include "platform/Dialogs.h"

#include <QString>

#include <exception>

class QWidget;

// The collective window's report of a failure it cannot go on from: "Ruravod dengan server
// mengalami gangguan. Error description : <description>, Silahkan Hubungi Layanan Pelanggan Kavra."
QString connectionFailureText(const std::exception& error);
// That message (information icon), then the error log and its notice.
void reportWithConnectionMessage(const std::exception& error);
// The buttons' failure report: nothing for a failure without a description, else the connection
// message and the error log.
void reportButtonFailure(const std::exception& error);
// A question with Yes and No, No the default.
DialogAnswer askYesNo(const QString& text);
// An empty entry is refused: the operator is told and the box takes the focus. true when refused.
bool refusedAsEmpty(const QString& text, QWidget* box, const QString& told);

#pragma once

#include <QString>

// Installation settings of the shell, string values under the client registry key's subkey
// "shell". A missing value reads as the default named beside it. The chat windows of src/dormant
// keep theirs in the same subkey (ChatSettings: chatDeskHost, chatDeskPort, chatServerAllowList).
namespace ShellSettings {

QString keyPath();

QString serviceFeedHost();   // "serviceFeedHost", default "" (no feed)
QString reportHost();        // "ReportHost", default ""
QString updateHost();        // "UpdateHost", default ""
QString updatePublisher();   // "UpdatePublisher", default "" (nothing verifies, nothing starts)
QString updateTrustAnchor(); // "UpdateTrustAnchor": PEM certificates, default "update-anchor.pem" in the program folder
QString posOdbcDriver();     // "PosOdbcDriver", default "FreeTDS"
QString calculatorProgram(); // "CalculatorProgram", default "gnome-calculator"
QString fileBrowserProgram(); // "FileBrowserProgram", default "xdg-open" (opens the program folder)

QString value(const QString& name, const QString& defaultValue);

} // namespace ShellSettings

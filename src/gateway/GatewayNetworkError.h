#pragma once

#include <QString>

#include <exception>

// The two network failures the operator is told about, and where their code stands in a failure
// description.
namespace GatewayNetworkError {

inline constexpr int codeStart = 62; // 0-based: characters 63 to 67
inline constexpr int codeLength = 5;

inline const QString connectionFailed = QStringLiteral("12029");
inline const QString timedOut = QStringLiteral("12002");

// Characters 63 to 67 of a failure description (fewer or none when it is shorter).
QString codeOf(const QString& description);

// The description of a failure: a KavraError's own, else its what().
QString descriptionOf(const std::exception& error);

// The code line the payment keeps as its result text ("Kode error : 12029 ( koneksi putus )..");
// empty for any other code.
QString codeLine(const QString& code);

// The two-line notice for 12029 and 12002 (CR LF between the lines); empty for any other code.
QString notice(const QString& code);

} // namespace GatewayNetworkError

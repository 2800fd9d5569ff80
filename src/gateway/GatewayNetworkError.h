#pragma once

#include <QString>

#include <exception>

// The network failures the operator is told about, and where their code stands in a failure
// description.
namespace GatewayNetworkError {

inline constexpr int codeStart = 62; // 0-based: characters 63 to 67
inline constexpr int codeLength = 5;

inline const QString connectionFailed = QStringLiteral("12029"); // no connection: nothing left
inline const QString timedOut = QStringLiteral("12002");
// The request left but its answer was lost: the connection dropped or was reset, the body came cut
// short, or the answer could not be read.
inline const QString answerLost = QStringLiteral("12030");

// A failure after which nobody knows whether the gateway carried the request out (a time-out, an
// answer lost): a payment or sale is recorded as under way, never as failed.
bool outcomeUnknown(const QString& code);
// The log status of such an outcome: "Sedang Proses (" + code + ")".
QString unknownOutcomeStatus(const QString& code);

// Characters 63 to 67 of a failure description (fewer or none when it is shorter).
QString codeOf(const QString& description);

// The description of a failure: a KavraError's own, else its what().
QString descriptionOf(const std::exception& error);

// The code line the payment keeps as its result text ("Kode error : 12029 ( koneksi putus )..");
// empty for a code other than 12029, 12002 and 12030.
QString codeLine(const QString& code);

// The two-line notice for 12029 and 12002 (CR LF between the lines); empty for any other code.
QString notice(const QString& code);

// What the operator is told of a payment or sale whose outcome nobody knows: that it is unknown,
// how it will be settled, then (after CR LF) what came instead of an answer (a code line, a status
// text); never to try again, which could pay or sell twice.
QString unknownOutcomeNotice(const QString& howSettled, const QString& detail);

} // namespace GatewayNetworkError

#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The terminal's machine-wide values under ClientRegistryKey, and the per-user "CanRun".
//
// Subkeys and values (all strings):
//     TerminalID\TID, cKey\HostName, cKey\HostPort, cKey\Key, cKey\PwdResetDB, id\gen_id,
//     TraceNumber\TraceNumber, t\t_ScreenResi, t\t_CekInfoTagihan
// Paths are compared without regard to case: "SOFTWARE\ZA Dodedi\key\TraceNumber" and
// "Software\ZA Dodedi\key\TraceNumber" are one key.

enum class RegistryRoot { LocalMachine, CurrentUser };

inline const QString ClientRegistryKey = QStringLiteral("SOFTWARE\\ZA Dodedi\\key");

// The two timing values under subkey t and the defaults the start-up writes when they are empty.
inline const QString TimingSubkey = QStringLiteral("t");
inline const QString ScreenResiValue = QStringLiteral("t_ScreenResi");
inline const QString CekInfoTagihanValue = QStringLiteral("t_CekInfoTagihan");
inline const QString DefaultScreenResi = QStringLiteral("3");
inline const QString DefaultCekInfoTagihan = QStringLiteral("1");

// A key opened by openRegistryKey; it holds only where the key is.
struct RegistryKeyHandle
{
    QString path; // full path with the root's name
};

// "SOFTWARE\ZA Dodedi\key\<subkey>"
QString clientRegistryPath(const QString& subkey);

// The string value, or "" when the key or value is missing or the value is not a string.
QString readRegistryValue(RegistryRoot root, const QString& subkeyPath, const QString& valueName);
// Creates the key when missing and stores the text as a string value ("" stores an empty string).
// A failure (no write access) is not reported.
void writeRegistryValue(RegistryRoot root, const QString& subkeyPath, const QString& valueName, const QString& text);
// The string value of an open key, or "".
QString queryRegistryValue(const RegistryKeyHandle& key, const QString& valueName);
// false when the key does not exist.
bool openRegistryKey(RegistryRoot root, const QString& subkeyPath, RegistryKeyHandle& key);

// Shorthands for ClientRegistryKey under the machine root: readClientValue("cKey", "HostName").
QString readClientValue(const QString& subkey, const QString& valueName);
void writeClientValue(const QString& subkey, const QString& valueName, const QString& text);
// Several values of one subkey in one write: all are stored, or (false) none is.
bool writeClientValues(const QString& subkey, const QList<QPair<QString, QString>>& namesAndTexts);

// Seconds the inquiry response window counts down: t_ScreenResi; empty gives 3; a text that does
// not convert to 16 bits gives 0 and the error's description as the notice the window shows.
struct ScreenResiSeconds
{
    qint16 seconds = 0;
    QString notice;
};
ScreenResiSeconds readScreenResiSeconds();

// Takes the next trace number into GatewayExchange::instance().traceNo: the stored number plus
// one; a stored number outside 0 to 9998 (above 9998, or negative) first resets the store to "0"
// (with the notice "Trace number telah direset, ..."). The number is stored at once, before any
// request carries it, so a client that ends while the gateway holds the answer never sends it
// again. Throws KavraError (Type mismatch) when TraceNumber is empty or not a number, and
// KavraError (Permission denied) when the reset or the new number cannot be stored, so the caller
// sends nothing.
void nextTraceNumber();
// Stores the trace number a request carries again (a payment carries its inquiry's) before the
// request leaves; throws KavraError (Permission denied) when it cannot be stored.
void keepTraceNumberForRequest();
// After an answer that leaves the number to the next request (the silent answers of the top-up
// family, a status check that found nothing, an inquiry, a refused payment): the store gets back
// the text it held before nextTraceNumber took the current number. Nothing when the current number
// is not the one nextTraceNumber took last.
void giveBackTraceNumber();
// Stores GatewayExchange::instance().traceNo in TraceNumber with one leading blank (" 57"); false
// when it could not be stored.
bool saveTraceNumber();

// The per-user "CanRun" of section "Settings" under the program's file name without extension
// (appName empty: this program's). Read with the default "NO".
QString readCanRun(const QString& appName = QString());
void writeCanRun(const QString& value, const QString& appName = QString());

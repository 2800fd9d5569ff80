#pragma once

#include "core/StrukOptions.h"

#include <QString>
#include <QStringList>

// Setting.ini and PesanLayanan.ini in the program folder (private-profile files: names of file,
// sections and keys without regard to case; Windows-1252; CR LF). Read afresh at every call.
//
// Sections and keys of Setting.ini:
//     [Profile] nama, alamat                  outlet name and address for receipts
//     [struk]   default1 default2 mendatar menurun printer1 printer2 printer3   "True"/"False"
//     [db]      server user pass db           enciphered (read by readDbSettings in src/crypto)
//     [inquiry] timeout                       seconds before a payment notice confirms itself
//     [proxy]   name bypass                   proxy of gateway requests

inline const QString SettingFileName = QStringLiteral("Setting.ini");
inline const QString PesanLayananFileName = QStringLiteral("PesanLayanan.ini");

// Buffer sizes of the readers: a value is cut to one character less.
inline constexpr int SettingBufferSize = 50;       // [Profile], [struk], [inquiry], [proxy]: 49
inline constexpr int DbSettingBufferSize = 150;    // [db]: 149
inline constexpr int PesanLayananBufferSize = 500; // PesanLayanan.ini: 499

// The path of Setting.ini in the program folder (an existing "setting.ini" in any case is found).
QString settingFilePath();

// One value of Setting.ini with the readers' default " " (that is, ""), cut to bufferSize - 1.
QString readSettingValue(const QString& section, const QString& key, int bufferSize = SettingBufferSize);
// readSettingValue of each key, in order, from one reading of the file.
QStringList readSettingValues(const QString& section, const QStringList& keys, int bufferSize = SettingBufferSize);
// Writes one value of Setting.ini (the main window's menu, koneksi). false when it cannot.
bool writeSettingValue(const QString& section, const QString& key, const QString& value);

// [inquiry] timeout, trimmed; "2" when empty.
QString readInquiryTimeout();

// [Profile] customerServicePhone, trimmed: the support telephone number that card-bill receipts
// print after "CUSTOMER SERVICE :" ("" when unset).
QString readCustomerServicePhone();

// [Profile] nama and alamat, trimmed; also kept in OutletProfile::instance(). Shows
// "cek file setting.ini nama =?" when nama is empty, else "cek file setting.ini alamat=?" when
// alamat is empty (OK box, application title); the values are delivered in any case.
void readProfile(QString& outletName, QString& outletAddress);

// The seven switches of [struk]: "True"/"False" in any case, or a number; missing or empty is
// false. Any other text throws KavraError (Type mismatch) to the caller.
void readStrukSettings(StrukOptions& options);
StrukOptions readStrukSettings();

// [proxy] name and bypass, trimmed; empty means no proxy / no bypass list.
void readProxySettings(QString& proxyName, QString& proxyBypass);

// Writes the default file when no Setting.ini exists. Errors go to the error log, silently.
void ensureSettingFile();
// Creates "setting.ini" with the eight default lines (CR LF). Errors go to the error log, silently.
void writeDefaultSettingFile();
// The exact bytes of the default file.
QByteArray defaultSettingFileBytes();

// [info] pesan of PesanLayanan.ini: at most 499 characters, trimmed.
QString readPesanLayanan();

#pragma once

#include <QString>

// The gateway's address as the settings keep it (registry cKey HostName and HostPort), checked
// before either is written: a value the requests cannot use would make every later request fail.
// The other hosts the settings keep (service feed, web report, update) are checked by the same rule.

// A host a request can reach as written: a host name (labels of letters, digits and inner hyphens,
// 1 to 63 characters each, joined by dots, at most 253 characters, one closing dot allowed), an
// IPv4 address in four decimal parts 0 to 255 without leading zeros, or an IPv6 address in
// brackets ("[fe80::1]"). Blanks, "/" and any other character are refused, not trimmed. A name
// whose every part is a number ("0x7f.1", "0x0a000001", "0X7F.0.0.1") is an address in a form the
// resolver reads otherwise than it shows, and is refused.
bool isUsableGatewayHost(const QString& text);

// The address the system reads a host written in a number form as, in four decimal parts: "127.1"
// and "0x7f.1" are 127.0.0.1, "0x0a000001" is 10.0.0.1, "010.0.0.1" is 8.0.0.1. Empty for a name,
// an address written as it is read, and a form that names no address ("10.0.0.256"). What a refusal
// of such a host tells: it reaches another address than it shows.
QString numberFormAddress(const QString& text);
// The same for kavra-provision's refusals: "; "0x7f.1" is read as the address 127.0.0.1", or "".
QString numberFormNote(const QString& text);

// A port: a whole number 1 to 65535 in plain digits.
bool isUsableGatewayPort(const QString& text);

// HOST or HOST:PORT, as a web address names its server ("gw.example:8080", "[fd00::7]:8080"):
// a usable host and, when a colon follows it, a usable port.
bool isUsableHostWithOptionalPort(const QString& text);

#pragma once

#include <QString>

// A salted, iterated hash of a password (PBKDF2 with HMAC-SHA-256), kept as one text:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". Only the hash is ever stored.
namespace PasswordHash {

constexpr int defaultIterations = 600000;

QString make(const QString& password, int iterations = defaultIterations);

// True when password gives the stored hash; a malformed record never matches.
bool matches(const QString& password, const QString& record);

} // namespace PasswordHash

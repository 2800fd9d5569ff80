#pragma once

#include <QString>

// A salted, iterated hash of a password (PBKDF2 with HMAC-SHA-256), kept as one text:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". Only the hash is ever stored.
namespace PasswordHash {

constexpr int defaultIterations = 600000;
// The most iterations a record may ask for: what provisioning writes, with room for a stronger
// setting later. A larger count is a damaged or planted record, refused before any hashing, since
// the check runs on the window's thread.
constexpr int maxIterations = 4 * defaultIterations;

// Empty when iterations is not 1 to maxIterations (a record that could never match).
QString make(const QString& password, int iterations = defaultIterations);

// True when password gives the stored hash; a malformed record, or one that asks for more than
// maxIterations, never matches and costs no hashing.
bool matches(const QString& password, const QString& record);

} // namespace PasswordHash

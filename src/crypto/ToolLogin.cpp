/*
 * Checks and stores a login kept as two registry values, the name in clear and the password as a
 * PasswordHash record.
 */
#include "crypto/ToolLogin.h"

#include "core/ClientRegistry.h"
#include "crypto/PasswordHash.h"

namespace {
const QString loginSubkey = QStringLiteral("koneksi");
const QString nameValue = QStringLiteral("LoginName");
const QString passwordHashValue = QStringLiteral("LoginPasswordHash");
} // namespace

bool ToolLogin::check(const QString& name, const QString& password)
{
    const QString storedName = readClientValue(loginSubkey, nameValue);
    const QString storedHash = readClientValue(loginSubkey, passwordHashValue);
    if (storedName.isEmpty() || storedHash.isEmpty())
        return false;
    // Hashed before the name is compared, so a wrong name costs the same hashing as a wrong
    // password.
    const bool passwordMatches = PasswordHash::matches(password, storedHash);
    return passwordMatches && name == storedName;
}

bool ToolLogin::store(const QString& name, const QString& password, int iterations)
{
    if (name.isEmpty() || password.isEmpty())
        return false;
    // An iteration count of 0 or less selects the default. One above maxIterations gives an empty
    // hash, and the function returns before either value is written.
    const QString hash = PasswordHash::make(password, iterations > 0 ? iterations : PasswordHash::defaultIterations);
    if (hash.isEmpty())
        return false;
    writeClientValue(loginSubkey, nameValue, name);
    writeClientValue(loginSubkey, passwordHashValue, hash);
    return readClientValue(loginSubkey, nameValue) == name
           && readClientValue(loginSubkey, passwordHashValue) == hash;
}

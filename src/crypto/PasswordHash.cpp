/*
 * Turns a password into a text record, scheme$iterations$salt$hash with salt and hash in hex, and
 * tests passwords against such records. make draws a new random salt each time, so equal passwords
 * give different records; matches takes salt and iterations from the record and derives the hash
 * again.
 */
#include "crypto/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    QByteArray secret = password.toUtf8();
    QByteArray hash(hashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), hashBytes, reinterpret_cast<unsigned char*>(hash.data()));
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    // An empty array signals failure; both callers test for it.
    return ok == 1 ? hash : QByteArray();
}

} // namespace

QString PasswordHash::make(const QString& password, int iterations)
{
    QByteArray salt(saltBytes, '\0');
    // The same iteration limits as in matches, so a record made here is not refused there for its
    // count.
    if (iterations < 1 || iterations > maxIterations || RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        return {};
    const QByteArray hash = derive(password, salt, iterations);
    if (hash.isEmpty())
        return {};
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(hash.toHex())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::matches(const QString& password, const QString& record)
{
    const QStringList parts = record.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // A full hash is 64 hex digits, 32 bytes; a shortened one is refused before any derivation.
    if (!numeric || iterations < 1 || iterations > maxIterations || salt.isEmpty() || expected.size() != hashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    // The size test keeps the comparison from reading past an empty result. CRYPTO_memcmp takes
    // the same time wherever the bytes differ.
    return actual.size() == hashBytes && CRYPTO_memcmp(actual.constData(), expected.constData(), hashBytes) == 0;
}

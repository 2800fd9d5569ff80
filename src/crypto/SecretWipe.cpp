/*
 * Overwrites secrets held in byte arrays, texts and raw buffers through one routine, which
 * cleanses the memory first and then shows it to the observer, if one is set.
 */
#include "crypto/SecretWipe.h"

#include <openssl/crypto.h>

#include <utility>

namespace {

SecretWipeObserver& observer()
{
    static SecretWipeObserver watching;
    return watching;
}

void wipe(void* buffer, qsizetype bytes)
{
    // OPENSSL_cleanse rather than memset: a compiler may drop a plain overwrite of memory that is
    // about to be freed.
    OPENSSL_cleanse(buffer, size_t(bytes));
    if (const SecretWipeObserver& watching = observer())
        watching(static_cast<const char*>(buffer), bytes);
}

} // namespace

void wipeMemory(void* buffer, qsizetype bytes)
{
    wipe(buffer, bytes);
}

void wipeBytes(QByteArray& bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        wipe(bytes.data(), bytes.size());
    bytes.clear();
}

void wipeText(QString& text)
{
    // size() counts UTF-16 units, so a text of 4 units has 8 bytes to wipe.
    if (text.isDetached() && !text.isEmpty())
        wipe(text.data(), text.size() * qsizetype(sizeof(QChar)));
    text.clear();
}

SecretWipeGuard::~SecretWipeGuard()
{
    if (m_bytes)
        wipeBytes(*m_bytes);
    if (m_text)
        wipeText(*m_text);
}

void setSecretWipeObserver(SecretWipeObserver observer)
{
    ::observer() = std::move(observer);
}

/*
 * Runs Blowfish-CBC through OpenSSL's EVP calls. Both public operations go through run, which
 * takes a keyed context from keyedContext, sets a zero vector and then ciphers the input in one
 * pass. A failure comes back as an empty QByteArray. The methods are const but work on shared
 * contexts, so calls on one object must not overlap.
 */
#include "OpenSslBlowfish.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <map>
#include <utility>

struct OpenSslBlowfish::Handles
{
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* standard = nullptr;
    EVP_CIPHER* cipher = nullptr;
    EVP_CIPHER_CTX* work = nullptr;
    bool keepsSchedules = false;
    // Direction and key bytes together form the key, as a context is set up for one direction.
    std::map<std::pair<int, QByteArray>, EVP_CIPHER_CTX*> kept;
};

OpenSslBlowfish::OpenSslBlowfish(Schedules schedules)
    : m_handles(new Handles)
{
    m_handles->keepsSchedules = schedules == Schedules::Kept;
    m_handles->context = OSSL_LIB_CTX_new();
    m_handles->legacy = OSSL_PROVIDER_load(m_handles->context, "legacy");
    m_handles->standard = OSSL_PROVIDER_load(m_handles->context, "default");
    m_handles->cipher = EVP_CIPHER_fetch(m_handles->context, "BF-CBC", nullptr);
    m_handles->work = EVP_CIPHER_CTX_new();
}

OpenSslBlowfish::~OpenSslBlowfish()
{
    // Contexts and cipher are released before the providers they came from, and the library
    // context goes last.
    for (auto& [key, context] : m_handles->kept)
        EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_CTX_free(m_handles->work);
    EVP_CIPHER_free(m_handles->cipher);
    if (m_handles->standard)
        OSSL_PROVIDER_unload(m_handles->standard);
    if (m_handles->legacy)
        OSSL_PROVIDER_unload(m_handles->legacy);
    OSSL_LIB_CTX_free(m_handles->context);
    delete m_handles;
}

bool OpenSslBlowfish::isAvailable() const
{
    return m_handles->cipher && m_handles->work;
}

QByteArray OpenSslBlowfish::encrypt(const QByteArray& key, const QByteArray& plain) const
{
    return run(true, key, plain);
}

QByteArray OpenSslBlowfish::decrypt(const QByteArray& key, const QByteArray& cipher) const
{
    return run(false, key, cipher);
}

// The cipher context of the key and direction, keyed; with kept schedules the same context for
// the same key and direction every time.
EVP_CIPHER_CTX* OpenSslBlowfish::keyedContext(int mode, const QByteArray& key) const
{
    // The order matters: the cipher is chosen first, then the key length, and only then is the key
    // read, or OpenSSL would take 16 bytes whatever the key's size.
    const auto keyed = [&](EVP_CIPHER_CTX* work) {
        return EVP_CipherInit_ex2(work, m_handles->cipher, nullptr, nullptr, mode, nullptr)
            && EVP_CIPHER_CTX_set_key_length(work, int(key.size()))
            && EVP_CipherInit_ex2(work, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr, mode,
                                  nullptr);
    };
    if (!m_handles->keepsSchedules)
        return keyed(m_handles->work) ? m_handles->work : nullptr;
    // A reference into the map, so the new context is stored by assignment. On failure the entry
    // is erased, so no freed pointer stays behind.
    EVP_CIPHER_CTX*& context = m_handles->kept[{mode, key}];
    if (!context) {
        context = EVP_CIPHER_CTX_new();
        if (!keyed(context)) {
            EVP_CIPHER_CTX_free(context);
            m_handles->kept.erase({mode, key});
            return nullptr;
        }
    }
    return context;
}

QByteArray OpenSslBlowfish::run(bool encrypt, const QByteArray& key, const QByteArray& input) const
{
    static const unsigned char zeroVector[8] = {};
    const int mode = encrypt ? 1 : 0;
    EVP_CIPHER_CTX* work = keyedContext(mode, key);
    // Passing no cipher and no key keeps the schedule and resets only the chaining, so an earlier
    // message does not affect this one.
    if (!work || !EVP_CipherInit_ex2(work, nullptr, nullptr, zeroVector, mode, nullptr))
        return {};
    // Padding adds at most 8 bytes. For 4 bytes of plain text 12 are reserved, Final writes one
    // block, and the result is cut to 8.
    QByteArray output(input.size() + 8, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (!EVP_CipherUpdate(work, out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                          int(input.size()))
        || !EVP_CipherFinal_ex(work, out + written, &last))
        return {};
    output.truncate(written + last);
    return output;
}

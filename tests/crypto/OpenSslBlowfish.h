#pragma once

#include <QByteArray>

// OpenSSL's Blowfish in CBC mode with the padding of n bytes of value n, as an independent
// oracle. Loads the "legacy" provider (where Blowfish lives) and the "default" one into a
// context of its own; the key length is set explicitly, since OpenSSL would otherwise take 16.
// By default every call runs the key's schedule; with kept schedules each key and direction is
// scheduled once, in a cipher context kept by the key's bytes, and a call sets only the chaining
// vector.
class OpenSslBlowfish
{
public:
    enum class Schedules { PerCall, Kept };

    explicit OpenSslBlowfish(Schedules schedules = Schedules::PerCall);
    ~OpenSslBlowfish();
    OpenSslBlowfish(const OpenSslBlowfish&) = delete;
    OpenSslBlowfish& operator=(const OpenSslBlowfish&) = delete;

    bool isAvailable() const;
    QByteArray encrypt(const QByteArray& key, const QByteArray& plain) const;
    QByteArray decrypt(const QByteArray& key, const QByteArray& cipher) const;

private:
    QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& input) const;
    struct evp_cipher_ctx_st* keyedContext(int mode, const QByteArray& key) const;

    struct Handles;
    Handles* m_handles;
};

#pragma once

#include <QByteArray>

// OpenSSL's Blowfish in CBC mode with the padding of n bytes of value n, as an independent
// oracle. Loads the "legacy" provider (where Blowfish lives) and the "default" one into a
// context of its own; the key length is set explicitly, since OpenSSL would otherwise take 16.
class OpenSslBlowfish
{
public:
    OpenSslBlowfish();
    ~OpenSslBlowfish();
    OpenSslBlowfish(const OpenSslBlowfish&) = delete;
    OpenSslBlowfish& operator=(const OpenSslBlowfish&) = delete;

    bool isAvailable() const;
    QByteArray encrypt(const QByteArray& key, const QByteArray& plain) const;
    QByteArray decrypt(const QByteArray& key, const QByteArray& cipher) const;

private:
    QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& input) const;

    struct Handles;
    Handles* m_handles;
};

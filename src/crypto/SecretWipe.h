#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Deciphered secrets (the stored PIN, the database login) pass through buffers of their own on
// their way to whoever keeps them; each of those is overwritten before it is let go.

// Overwrites the bytes where this code alone holds them, then empties the array. A buffer that is
// shared is left to its other holders (writing through data() would only detach a copy); the
// last of them wipes it.
void wipeBytes(QByteArray& bytes);
// The same for the characters of a text.
void wipeText(QString& text);
// Overwrites bytes of a buffer this code owns (a key's tables).
void wipeMemory(void* buffer, qsizetype bytes);

// Wipes the secret it watches (wipeBytes or wipeText) when its scope ends, whichever way it ends:
// a return, a throw. Made right after the secret's buffer, so that no step between the two can
// leave the buffer unwiped.
class SecretWipeGuard
{
public:
    explicit SecretWipeGuard(QByteArray& bytes)
        : m_bytes(&bytes)
    {
    }
    explicit SecretWipeGuard(QString& text)
        : m_text(&text)
    {
    }
    SecretWipeGuard(const SecretWipeGuard&) = delete;
    SecretWipeGuard& operator=(const SecretWipeGuard&) = delete;
    ~SecretWipeGuard();

private:
    QByteArray* m_bytes = nullptr;
    QString* m_text = nullptr;
};

// Tests watch the wipe here: the observer sees each buffer right after it was overwritten and
// before it is freed. An empty observer stops the watching.
using SecretWipeObserver = std::function<void(const char* buffer, qsizetype bytes)>;
void setSecretWipeObserver(SecretWipeObserver observer);

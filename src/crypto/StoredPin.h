#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// A PIN held in memory for as long as its user needs it, and no longer. Its characters live in a
// buffer of its own that no QString shares (a QString's buffer is shared by its copies, so
// overwriting one copy leaves the others), and that buffer is overwritten when the holder goes, is
// cleared, or is assigned over. A move hands the buffer on and leaves the source empty; a copy is a
// second buffer that wipes itself in the same way.
class HeldPin
{
public:
    HeldPin() = default;
    explicit HeldPin(QStringView text);
    HeldPin(const HeldPin& other);
    HeldPin(HeldPin&& other) noexcept;
    HeldPin& operator=(const HeldPin& other);
    HeldPin& operator=(HeldPin&& other) noexcept;
    ~HeldPin();

    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }
    QStringView view() const;
    // The PIN as a text of its own, for the one request member or cipher that takes it. A caller
    // that holds it wipes it when it is sent (SecretWipeGuard); a request member keeps it for the
    // call's life.
    QString text() const;
    // One "*" for each character: all a masked box needs to show of it.
    QString mask() const;
    // Overwrites and frees the characters; the holder is then empty.
    void clear();

    // Tests watch the wipe here: the observer sees each buffer right after it was overwritten and
    // before it is freed. An empty observer stops the watching.
    using WipeObserver = std::function<void(const char16_t* buffer, qsizetype size)>;
    static void setWipeObserver(WipeObserver observer);

private:
    char16_t* m_buffer = nullptr;
    qsizetype m_size = 0;
};

// The stored PIN: "select PIN from tblPIN" on the shared connection (the transaction database is
// opened first), deciphered with the installation key (decryptStoredPin). None when the table has
// no row. A database failure throws; a cipher text that cannot be deciphered gives the empty PIN.
std::optional<HeldPin> readStoredPin();
// The PIN enciphered with the terminal key for a request member (FieldEncryption's
// encryptWithTerminalKey); the text made of it for the cipher is overwritten before it is freed.
QString encryptWithTerminalKey(const HeldPin& pin);
// Whether tblPIN has its row, read the same way; the PIN itself is not deciphered.
bool storedPinExists();

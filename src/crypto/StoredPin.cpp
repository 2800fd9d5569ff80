/*
 * Keeps a PIN in a buffer that its holder alone owns, and fills such a holder from the database.
 * Destruction, clear() and move assignment all end in wipeAndFree, which cleanses, tells the
 * observer and then frees, in that order. The two database functions open the database before they
 * run their shared query.
 */
#include "crypto/StoredPin.h"

#include "crypto/FieldEncryption.h"
#include "crypto/SecretWipe.h"
#include "core/SharedDatabase.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <utility>

namespace {

HeldPin::WipeObserver& wipeObserver()
{
    static HeldPin::WipeObserver observer;
    return observer;
}

char16_t* copyOf(QStringView text)
{
    // Empty text gets no buffer, so a null pointer and a size of 0 go together.
    if (text.isEmpty())
        return nullptr;
    auto* buffer = new char16_t[size_t(text.size())];
    std::copy(text.utf16(), text.utf16() + text.size(), buffer);
    return buffer;
}

void wipeAndFree(char16_t* buffer, qsizetype size)
{
    if (!buffer)
        return;
    OPENSSL_cleanse(buffer, size_t(size) * sizeof(char16_t));
    if (const HeldPin::WipeObserver& observer = wipeObserver())
        observer(buffer, size);
    delete[] buffer;
}

const QString storedPinQuery = QStringLiteral("select PIN from tblPIN");

} // namespace

// m_size is worked out from m_buffer, so m_buffer must stay declared first in the class.
HeldPin::HeldPin(QStringView text)
    : m_buffer(copyOf(text))
    , m_size(m_buffer ? text.size() : 0)
{
}

HeldPin::HeldPin(const HeldPin& other)
    : HeldPin(other.view())
{
}

HeldPin::HeldPin(HeldPin&& other) noexcept
    : m_buffer(std::exchange(other.m_buffer, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

HeldPin& HeldPin::operator=(const HeldPin& other)
{
    // The copy is complete before the old buffer is wiped, so an allocation that throws leaves
    // this holder unchanged.
    if (this != &other)
        *this = HeldPin(other);
    return *this;
}

HeldPin& HeldPin::operator=(HeldPin&& other) noexcept
{
    // Without this test a self-move would wipe the PIN it should keep.
    if (this != &other) {
        clear();
        m_buffer = std::exchange(other.m_buffer, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

HeldPin::~HeldPin()
{
    clear();
}

QStringView HeldPin::view() const
{
    return QStringView(m_buffer, m_size);
}

QString HeldPin::text() const
{
    return view().toString();
}

QString HeldPin::mask() const
{
    return QString(m_size, QLatin1Char('*'));
}

void HeldPin::clear()
{
    // The members are emptied before the wipe starts, so a second clear() finds null and does
    // nothing.
    wipeAndFree(std::exchange(m_buffer, nullptr), std::exchange(m_size, 0));
}

void HeldPin::setWipeObserver(WipeObserver observer)
{
    wipeObserver() = std::move(observer);
}

std::optional<HeldPin> readStoredPin()
{
    openKavraDb();
    ResultSet& stored = openRecordset(storedPinQuery);
    std::optional<HeldPin> pin;
    if (!stored.isEof()) {
        QString plain = decryptStoredPin(stored.text(QStringLiteral("PIN")));
        // Declared after plain and so destroyed before it: the text still exists when it is wiped,
        // even if emplace throws.
        const SecretWipeGuard wipePlain(plain);
        pin.emplace(plain);
    }
    stored.close();
    return pin;
}

QString encryptWithTerminalKey(const HeldPin& pin)
{
    QString text = pin.text();
    const SecretWipeGuard wipeCopy(text);
    // The QString argument selects FieldEncryption's overload. HeldPin's constructor from text is
    // explicit, so this cannot call itself.
    return encryptWithTerminalKey(text);
}

bool storedPinExists()
{
    openKavraDb();
    ResultSet& stored = openRecordset(storedPinQuery);
    const bool exists = !stored.isEof();
    stored.close();
    return exists;
}

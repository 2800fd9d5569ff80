#include "crypto/StoredPin.h"

#include "crypto/FieldEncryption.h"
#include "crypto/SecretWipe.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"

#include <QList>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Each buffer a holder let go of: where it was and what it held once overwritten.
struct Wipe
{
    const char16_t* buffer;
    QString heldAfter;
};

class WipeWatch
{
public:
    WipeWatch()
    {
        HeldPin::setWipeObserver([this](const char16_t* buffer, qsizetype size) {
            wipes.append({buffer, QString::fromUtf16(buffer, size)});
        });
    }
    ~WipeWatch() { HeldPin::setWipeObserver({}); }

    QList<Wipe> wipes;
};

const QString zeros6(6, QChar(u'\0'));

} // namespace

TEST(HeldPin, EveryWayOfLettingGoOverwritesTheBufferBeforeItIsFreed)
{
    struct Case {
        const char* name;
        std::function<void(std::optional<HeldPin>& pin)> letGo;
    };
    const QList<Case> cases{
        {"destroyed", [](std::optional<HeldPin>& pin) { pin.reset(); }},
        {"cleared", [](std::optional<HeldPin>& pin) { pin->clear(); }},
        {"assigned a moved PIN", [](std::optional<HeldPin>& pin) { *pin = HeldPin(u"24"); }},
        {"assigned a copy", [](std::optional<HeldPin>& pin) {
             const HeldPin other(u"2468");
             *pin = other;
         }},
    };
    for (const Case& c : cases) {
        WipeWatch watch;
        std::optional<HeldPin> pin(std::in_place, u"135790");
        const char16_t* buffer = pin->view().utf16();
        EXPECT_EQ(pin->view(), u"135790");
        c.letGo(pin);
        ASSERT_FALSE(watch.wipes.isEmpty()) << c.name;
        EXPECT_EQ(watch.wipes.first().buffer, buffer) << c.name;
        EXPECT_EQ(watch.wipes.first().heldAfter, zeros6) << c.name;
    }
}

TEST(HeldPin, AMoveHandsTheBufferOnAndACopyIsABufferOfItsOwn)
{
    WipeWatch watch;
    HeldPin first(u"135790");
    const char16_t* buffer = first.view().utf16();

    HeldPin moved(std::move(first));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(moved.view().utf16(), buffer) << "nothing of the PIN is left behind in the moved-from holder";
    EXPECT_TRUE(watch.wipes.isEmpty());

    {
        const HeldPin copy(moved);
        EXPECT_NE(copy.view().utf16(), buffer);
        EXPECT_EQ(copy.text(), QStringLiteral("135790"));
    }
    ASSERT_EQ(watch.wipes.size(), 1);
    EXPECT_NE(watch.wipes.first().buffer, buffer);
    EXPECT_EQ(watch.wipes.first().heldAfter, zeros6);
    EXPECT_EQ(moved.view(), u"135790") << "the copy's wipe leaves the original whole";

    moved.clear();
    ASSERT_EQ(watch.wipes.size(), 2);
    EXPECT_EQ(watch.wipes.last().buffer, buffer);
    EXPECT_EQ(watch.wipes.last().heldAfter, zeros6);
}

// What the stored PIN passes through once deciphered: the plaintext with its padding, then without
// it. Each buffer is overwritten before it is freed; only the text handed to the caller is left.
TEST(StoredPin, TheDecipheredBytesAreOverwrittenBeforeTheyAreFreed)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("0123456789ABCDEFF0E1D2C3B4A59687")));
    struct Case {
        QString pin;
        QList<qsizetype> wipedSizes; // the padded plaintext, then the PIN's bytes
    };
    const Case cases[] = {
        {QStringLiteral("135790"), {8, 6}},
        {QStringLiteral("24681357"), {16, 8}}, // a whole block of padding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin.toStdString());
        const QString cipher = encryptWithInstallationKey(c.pin);
        QList<QByteArray> wiped;
        setSecretWipeObserver([&wiped](const char* buffer, qsizetype bytes) { wiped.append(QByteArray(buffer, bytes)); });
        const auto stopWatching = qScopeGuard([] { setSecretWipeObserver({}); });

        EXPECT_EQ(decryptStoredPin(cipher), c.pin);
        QList<qsizetype> sizes;
        for (const QByteArray& buffer : wiped) {
            sizes.append(buffer.size());
            EXPECT_EQ(buffer, QByteArray(buffer.size(), '\0'));
        }
        EXPECT_EQ(sizes, c.wipedSizes);
    }
}

// What a text passes through on its way into a request: its ANSI bytes, then the same with their
// padding; for a held PIN also the text made of it for the cipher. Each is overwritten before it is
// freed; only the cipher text is left.
TEST(StoredPin, TheBytesOnTheWayIntoTheCipherAreOverwrittenBeforeTheyAreFreed)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("0123456789ABCDEFF0E1D2C3B4A59687")));
    ASSERT_TRUE(StoredKeys::storeTerminalKey(QStringLiteral("3A6F1C9E22D4B7058E1A7C0D55F2B913")));
    QList<QByteArray> wiped;
    setSecretWipeObserver([&wiped](const char* buffer, qsizetype bytes) { wiped.append(QByteArray(buffer, bytes)); });
    const auto stopWatching = qScopeGuard([] { setSecretWipeObserver({}); });
    // The sizes of the buffers wiped by one call, each checked to be all zero.
    const auto wipedBy = [&wiped](const std::function<QString()>& call, QString& cipher) {
        wiped.clear();
        cipher = call();
        QList<qsizetype> sizes;
        for (const QByteArray& buffer : wiped) {
            sizes.append(buffer.size());
            EXPECT_EQ(buffer, QByteArray(buffer.size(), '\0'));
        }
        return sizes;
    };

    struct Case {
        QString text;
        QList<qsizetype> wipedSizes; // the bytes with their padding, then the bytes
    };
    const Case cases[] = {
        {QStringLiteral("135790"), {8, 6}},
        {QStringLiteral("24681357"), {16, 8}}, // a whole block of padding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString cipher;
        EXPECT_EQ(wipedBy([&c] { return encryptWithInstallationKey(c.text); }, cipher), c.wipedSizes);
        EXPECT_EQ(decryptWithInstallationKey(cipher), c.text);
    }

    // The terminal key's own reading wipes what it wipes; the held PIN adds its text, 6 characters.
    QString plainCipher;
    QString heldCipher;
    const QList<qsizetype> forText = wipedBy([] { return encryptWithTerminalKey(QStringLiteral("135790")); }, plainCipher);
    const QList<qsizetype> forHeldPin = wipedBy([] { return encryptWithTerminalKey(HeldPin(u"135790")); }, heldCipher);
    EXPECT_EQ(heldCipher, plainCipher);
    EXPECT_FALSE(heldCipher.isEmpty());
    EXPECT_EQ(forHeldPin, forText + QList<qsizetype>{12});
}

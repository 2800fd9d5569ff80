/*
 * Computes a digest of a text in pieces: each piece is turned into bytes by the caller's converter
 * and fed to one OpenSSL context, so the result is the same as for the whole text at once. An
 * OpenSSL step that fails throws a KavraError.
 */
#include "dormant/TextDigest.h"

#include "core/KavraError.h"

#include <QByteArray>

#include <memory>

namespace {

constexpr qsizetype PieceUnits = 64 * 1024;

struct DigestContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

[[noreturn]] void digestFailed()
{
    throw KavraError(KavraError::InternalError, QStringLiteral("Digest tidak dapat dihitung"), QStringLiteral("digestTextBytes"));
}

} // namespace

QString digestTextBytes(const QString& text, const EVP_MD* type, TextToBytes toBytes, HexCase hexCase)
{
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1)
        digestFailed();
    // One buffer serves every piece: the converter writes one byte per UTF-16 unit, so PieceUnits
    // bytes are enough. An empty text skips the loop and gives the digest of zero bytes.
    QByteArray piece(PieceUnits, Qt::Uninitialized);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype units = qMin(PieceUnits, text.size() - at);
        // A surrogate pair stays in one piece: the conversion reads it as one character.
        if (at + units < text.size() && text.at(at + units - 1).isHighSurrogate())
            --units;
        const char* end = toBytes(QStringView(text).mid(at, units), piece.data());
        // The length comes from the end pointer the converter returned, not from units.
        if (EVP_DigestUpdate(context.get(), piece.constData(), std::size_t(end - piece.constData())) != 1)
            digestFailed();
        at += units;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        digestFailed();
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
    return QString::fromLatin1(hexCase == HexCase::Upper ? hex.toUpper() : hex);
}

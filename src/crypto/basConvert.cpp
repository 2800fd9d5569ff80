/*
 * Converts between bytes and hexadecimal text, reading digits in either case and writing them in
 * upper case.
 */
#include "crypto/basConvert.h"

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

constexpr char upperHexDigits[] = "0123456789ABCDEF";

} // namespace

QByteArray hexToBytes(const QString& text, bool* ok)
{
    // "ABC" is read as "0ABC" and gives 0A BC. An empty text gives no bytes but sets *ok to true,
    // so only *ok tells it from a bad one.
    const QString even = text.size() % 2 ? QLatin1Char('0') + text : text;
    QByteArray bytes(even.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexDigitValue(even.at(2 * i));
        const int low = hexDigitValue(even.at(2 * i + 1));
        if (high < 0 || low < 0) {
            if (ok)
                *ok = false;
            return {};
        }
        bytes[i] = char(high * 16 + low);
    }
    if (ok)
        *ok = true;
    return bytes;
}

QString bytesToHex(const QByteArray& bytes)
{
    QString text(bytes.size() * 2, Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xB4 would shift to a negative index; unsigned, it
        // gives 11 and 4, so "B4".
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QLatin1Char(upperHexDigits[value >> 4]);
        *out++ = QLatin1Char(upperHexDigits[value & 0x0F]);
    }
    return text;
}

QString byteToHex(int value)
{
    return bytesToHex(QByteArray(1, char(value & 0xFF)));
}

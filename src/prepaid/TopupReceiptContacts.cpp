/*
 * Looks up the support contacts printed on receipts, each with its own built-in fallback. The
 * public functions differ only in the key and fallback they pass to contactSetting, which reads
 * them all from the one section.
 */
#include "prepaid/TopupReceiptContacts.h"

#include "core/Settings.h"

namespace {

// Long enough for a messenger id with a telephone number on one line.
constexpr int ContactBufferSize = 150;

QString contactSetting(const QString& key, const QString& fallback)
{
    // Trimmed before the test, so a value of blanks alone also gives the fallback instead of
    // printing an empty contact.
    const QString value = readSettingValue(ReceiptContactSection, key, ContactBufferSize).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString topupSupportContact()
{
    return contactSetting(QStringLiteral("topupSupportContact"), QStringLiteral("(021) 2952 8800"));
}

QString topupSupportMessenger()
{
    return contactSetting(QStringLiteral("topupSupportMessenger"), QStringLiteral("kavra.support"));
}

QString tokenSupportContact()
{
    return contactSetting(QStringLiteral("tokenSupportContact"), QStringLiteral("(021) 2952 8811"));
}

QString tokenPageSupportContact()
{
    return contactSetting(QStringLiteral("tokenPageSupportContact"),
                          QStringLiteral("YM: voucher.kavra  Telp: (021) 2952 8811"));
}

QString tokenPageSupportEmail()
{
    return contactSetting(QStringLiteral("tokenPageSupportEmail"), QStringLiteral("cs.voucher@kavra.co.id"));
}

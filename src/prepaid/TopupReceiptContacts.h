#pragma once

#include <QString>

// The support contacts that the top-up and token receipts print, kept in section [Kontak] of
// Setting.ini under the keys below; a key that is missing or empty gives the contact shown
// beside it in TopupReceiptContacts.cpp.
//     topupSupportContact      the top-up service's support telephone (every top-up receipt)
//     topupSupportMessenger    the top-up service's messenger id (the legacy top-up summary box)
//     tokenSupportContact      the voucher supplier's support telephone (line-printer token receipts)
//     tokenPageSupportContact  the voucher supplier's messenger id and telephone (token page, first line)
//     tokenPageSupportEmail    the voucher supplier's support e-mail address (token page, second line)
inline const QString ReceiptContactSection = QStringLiteral("Kontak");

QString topupSupportContact();
QString topupSupportMessenger();
QString tokenSupportContact();
QString tokenPageSupportContact();
QString tokenPageSupportEmail();

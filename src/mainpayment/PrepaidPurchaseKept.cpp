/*
 * Stores what a prepaid purchase sent beside its log row and finds it again, by the log row's
 * three keys or by the customer number inside the stored inquiry record.
 */
#include "mainpayment/PrepaidPurchaseKept.h"

#include "core/SharedDatabase.h"
#include "core/UnknownOutcomes.h"

// Opens no database and starts no transaction, unlike the reads below: it has to join the
// caller's.
void keepPrepaidPurchase(const QString& logId, const QString& requestTime, const QString& meter,
    const KeptPrepaidPurchase& kept)
{
    executeStatement(QStringLiteral("INSERT OR REPLACE INTO tblPrepaidPurchase "
                                    "(LogID, Tanggal_Transaksi, Meter, InquiryRecord, OptionDigit) VALUES (?,?,?,?,?)"),
        {logId, requestTime, meter, kept.inquiryRecord, kept.optionDigit});
}

// All three keys must match, so a trace number used again at another time finds nothing of the
// earlier purchase.
std::optional<KeptPrepaidPurchase> keptPrepaidPurchase(const UnknownOutcomeRow& row)
{
    openKavraDb();
    QueryRows rows(QStringLiteral("SELECT InquiryRecord, OptionDigit FROM tblPrepaidPurchase "
                                  "WHERE LogID = ? AND Tanggal_Transaksi = ? AND Meter = ?"),
        {row.logId, row.requestTime, row.customerId});
    if (!rows.next())
        return std::nullopt;
    return KeptPrepaidPurchase{rows.text(0), rows.text(1)};
}

QStringList keptMetersOfIdPel(const QString& idPel)
{
    openKavraDb();
    // substr counts from 1, so this takes characters 16 to 28; both sides are trimmed because the
    // field may be padded.
    QueryRows rows(QStringLiteral("SELECT DISTINCT Meter FROM tblPrepaidPurchase WHERE trim(substr(InquiryRecord, 16, 13)) = ?"),
        {idPel.trimmed()});
    QStringList meters;
    while (rows.next())
        meters << rows.text(0);
    return meters;
}

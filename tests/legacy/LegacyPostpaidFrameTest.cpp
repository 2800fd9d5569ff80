#include "LegacyFixture.h"

#include "core/ClientRegistry.h"
#include "legacy/LegacyPostpaidFrame.h"
#include "core/SharedDatabase.h"

#include <QTest>

namespace {

const QString Second = QStringLiteral("2026-01-15 10:00:00");

} // namespace

// The detail row of a legacy postpaid reprint, found by the exact keys of the log row the
// dispatcher found (its time, LogID and VoucherSN), never by a prefix or by the list's selection.
class LegacyPostpaidFrame : public LegacyFixture
{
protected:
    void detailRow(const QString& logId, const QString& time, const QString& srrn, const QString& name)
    {
        exec(QStringLiteral("Kavradb.db"),
             QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?, ?, ?, 'BR', ?, '0', 'R1/900', '0114', '1', '1600',"
                            " '50000', '51600')"),
             {logId, time, name, srrn});
    }

    // The record as a dispatcher leaves it, with what an earlier reprint left in its other members.
    LegacyReceiptRecord& keyed(const QString& logId, const QString& voucherSn, const QString& time = Second)
    {
        LegacyReceiptRecord& record = window->record;
        record.trxDateTime = time;
        record.logId = logId;
        record.voucherSn = voucherSn;
        for (QString* earlier : {&record.customerName, &record.billRef, &record.srrn, &record.nonSubsidi,
                                 &record.tarifDaya, &record.periode, &record.standMeter, &record.bankFee,
                                 &record.billAmount, &record.totalAmount, &record.monthCode, &record.firstMonthCode,
                                 &record.secondMonthCode, &record.monthName, &record.firstMonthName,
                                 &record.secondMonthName, &record.billMonthsText, &record.footerDate, &record.footerTime})
            *earlier = QStringLiteral("EARLIER");
        return record;
    }
};

TEST_F(LegacyPostpaidFrame, LoadsTheDetailRowOfExactlyTheRecordsKeys)
{
    writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
    // Two payments of one customer in one second; a third row of that second with an empty SRRN;
    // SRRNs that a prefix or a wildcard of another key would reach.
    detailRow("41", Second, "SRRN41", "FIRST");
    detailRow("42", Second, "SRRN42", "SECOND");
    detailRow("43", Second, "", "EMPTY SRRN");
    detailRow("44", Second, "SR%_X", "WILDCARD ROW");
    detailRow("45", Second, "SRRN45-LONGER", "PREFIX ROW");
    const struct
    {
        const char* logId;
        const char* voucherSn;
        const char* name; // "" when no row may be found
    } cases[] = {
        {"41", "SRRN41", "FIRST"},
        {"42", "SRRN42", "SECOND"},
        {"42", "SRRN41", ""},         // the LogID and the SRRN of two payments
        {"43", "", "EMPTY SRRN"},     // an empty VoucherSN finds only the row whose SRRN is empty
        {"41", "", ""},
        {"44", "SR%", ""},            // a key with "%" and "_" is a value, not a pattern
        {"44", "SR%_X", "WILDCARD ROW"},
        {"45", "SRRN45", ""},         // no prefix match
        {" 41", "SRRN41", "FIRST"},   // LogID compared trimmed, as the recaps join
    };
    openKavraDb(); // as the dispatcher leaves it
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.logId) + " / " + c.voucherSn);
        LegacyReceiptRecord& record = keyed(QLatin1String(c.logId), QLatin1String(c.voucherSn));
        const bool found = *c.name != 0;
        EXPECT_EQ(legacyPostpaidBillFound(record), found);
        EXPECT_EQ(loadLegacyPostpaidBill(record, QStringLiteral("dd-mmm-yy")), found);
        EXPECT_EQ(record.customerName, QLatin1String(c.name));
        EXPECT_EQ(record.totalAmount, found ? QStringLiteral("51600") : QString());
        EXPECT_EQ(record.srrn, found ? QLatin1String(c.voucherSn) : QString());
        for (const QString& emptied : {record.billRef, record.nonSubsidi, record.tarifDaya,
                                       record.periode, record.standMeter, record.bankFee, record.billAmount})
            EXPECT_EQ(emptied.isEmpty(), !found);
        for (const QString& month : {record.monthCode, record.firstMonthCode, record.secondMonthCode, record.monthName,
                                     record.firstMonthName, record.secondMonthName, record.billMonthsText})
            EXPECT_EQ(month, QString());
        EXPECT_EQ(record.footerDate, "15-Jan-26");
        EXPECT_EQ(record.footerTime, "10:00:00");
        EXPECT_EQ(record.terminalId, "T0001");
    }
}

TEST_F(LegacyPostpaidFrame, TakesTheDatePatternOfTheLayoutAndEmptiesAnUnreadableTime)
{
    detailRow("41", Second, "SRRN41", "FIRST");
    LegacyReceiptRecord& record = keyed("41", "SRRN41");
    EXPECT_TRUE(loadLegacyPostpaidBill(record, QStringLiteral("dd-mm-yy")));
    EXPECT_EQ(record.footerDate, "15-01-26");
    keyed("41", "SRRN41", QStringLiteral("not a time"));
    EXPECT_FALSE(loadLegacyPostpaidBill(record, QStringLiteral("dd-mm-yy")));
    EXPECT_EQ(record.footerDate, QString());
    EXPECT_EQ(record.footerTime, QString());
}

// A postpaid payment whose detail row is missing: the dispatcher tells "data tidak ditemukan",
// writes the error log and draws nothing, not even the logo; the window stays open.
TEST_F(LegacyPostpaidFrame, DispatchOfAPaymentWithoutItsDetailRowPrintsNothing)
{
    insertLog(logRow("61", "10:00:00", "Payment", "DEV", "1300001"));
    exec(QStringLiteral("Kavradb.db"), QStringLiteral("DELETE FROM tblAddDataTrxPLN"));
    listDay("Payment");
    reprintFromPopup("61");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(logosDrawn().isEmpty());
    EXPECT_EQ(receipts().page.documentCount(), 0);
    EXPECT_EQ(boxTexts(), QStringList{"data tidak ditemukan"});
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(window->isVisible());
}

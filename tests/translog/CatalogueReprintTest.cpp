/*
 * Reprints one logged payment per catalogue product through the transaction list and checks that
 * the copy shows that payment alone. The product codes are read from the catalogue database, each
 * gets a log row and, where its layout needs one, a stored receipt, and then the rows are
 * reprinted one after another. The receipt records are shared and not reset between reprints, so a
 * value left over from an earlier product would show up in a later copy. Customer ids and receipt
 * lines end in the product code, which makes such a leftover recognisable.
 */
#include "translog/BillerReprintLayouts.h"
#include "translog/ReprintDispatch.h"
#include "ReprintFixture.h"

namespace {

const QString kTime = QStringLiteral("2026-01-15 10:20:30");

// A stored prepaid purchase answer whose meter number names the row.
QString prepaidAnswer(const QString& meter)
{
    // The meter fills positions 4 to 14 and the 20 digits positions 270 to 289; "Info" follows at
    // 293. LINE-PPLN has 9 characters and is padded to 11, but a meter longer than 11 is not
    // shortened and would push "Info" further back.
    QString answer(293, QLatin1Char('0'));
    answer.replace(4, 11, meter.leftJustified(11));
    answer.replace(270, 20, QStringLiteral("11112222333344445555"));
    return answer + QStringLiteral("Info");
}

class CatalogueReprint : public ReprintFixture
{
protected:
    // One successful payment of the code with its stored receipt; its own text is "LINE-<code>".
    void logProductPayment(const QString& logId, const QString& code)
    {
        insertLog({.logId = logId, .time = kTime, .type = "Payment", .product = code, .amount = "20000",
                   .destination = "1600", .referenceNo = "REF" + logId, .customerId = "CUST-" + code,
                   .status = "Sukses"});
        const QString line = "LINE-" + code;
        // The table name is put into the statement text because SQL cannot bind a table name; the
        // values are bound.
        const auto detail = [&](const QString& table, const QString& message) {
            exec("Kavradb.db",
                 QStringLiteral("INSERT INTO %1 (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx)"
                                " VALUES (?, ?, ?, ?, ?)").arg(table),
                 {logId, kTime, "CUST-" + code, "REF" + logId, message});
            if (table == "tblAddDataTrxSYB" || table == "tblAddDataTrxMULTIBILL")
                exec("Kavradb.db", QStringLiteral("UPDATE %1 SET messageTrx2 = 'VOR' WHERE LogID = ?").arg(table), {logId});
        };
        // Separators and the digits before HEADER differ from table to table. A code without a
        // branch has just its log row, which suffices for the card bill copies.
        if (code == "TEL" || code == "WOM" || code == "OTO")
            detail("tblAddDataTrxSYB", "0001HEADER " + code + "|" + line + "|");
        else if (code == "PGN" || code == "DEV")
            detail("tblAddDataTrxPGN", "01HEADER " + code + "|" + line + "|");
        else if (code == "NPLN")
            detail("tblAddDataTrxNPLN", "01HEADER " + code + "|" + line + "|");
        else if (code == "SUF")
            detail("tblAddDataTrxMULTIBILL", "0000HEADER " + code + ";" + line);
        else if (code == "ADR")
            detail("tblAddDataTrxMULTIBILL", "02HEADER " + code + ";" + line);
        else if (code == "PPLN" || code == "DEV2")
            detail("tblAddDataTrxPPLN", prepaidAnswer(line));
    }
};

} // namespace

// Every payment product of the catalogue, logged once, is reprinted through the transaction list's
// "Cetak Ulang Resi" with the installed copy layouts: each copy carries its own row and nothing of
// the rows reprinted before it. (The postpaid electricity copies are tested with their own layouts.)
TEST_F(CatalogueReprint, EveryPaymentProductPrintsItsOwnCopy)
{
    installBillerReprintLayouts();
    setSwitches({"mendatar", "default1", "printer2"});
    QStringList codes;
    const QString catalogue = scalar("KavraPayment.db", "SELECT group_concat(trim(ProductCode)) FROM tblProductPayment") + ','
        + scalar("KavraPayment.db", "SELECT group_concat(trim(typeCode)) FROM tblTypePayment");
    // Drops codes without a reprint driver and codes that occur in both tables or twice in one.
    for (const QString& code : catalogue.split(','))
        if (reprintDriverFor("Sukses", "Payment", code) != ReprintDriver::None && code != "PLN" && !codes.contains(code))
            codes << code;
    // Without a fixed count, a catalogue that came back short or empty would let the loops below
    // pass with little or nothing checked.
    ASSERT_EQ(codes.size(), 19) << codes.join(',').toStdString();

    // All rows are logged before the first reprint, with ids from 101 to 119, so each reprint has
    // to pick its own among them.
    for (int i = 0; i < codes.size(); ++i)
        logProductPayment(QString::number(101 + i), codes[i]);
    for (int i = 0; i < codes.size(); ++i) {
        const QString logId = QString::number(101 + i);
        const QString& code = codes[i];
        SCOPED_TRACE(code.toStdString());
        receipts().page.clear();
        reprintListRow(listRow(logId));
        const QStringList drawn = receipts().page.drawnTexts();
        const QString all = drawn.join('|');
        EXPECT_EQ(receipts().page.documentCount(), 1);
        // Both copies carry the row's own trace line.
        EXPECT_EQ(drawn.filter(QRegularExpression("^" + logId + "/T0001/15-Jan-(26|2026)/10:20:30/PC-Kavra$")).size(), 2)
            << all.toStdString();
        // These copies are built from the log row, so the customer id stands in for the stored
        // receipt line.
        const bool cardBill = reprintDriverFor("Sukses", "Payment", code) == ReprintDriver::CardBillVehicle
            || reprintDriverFor("Sukses", "Payment", code) == ReprintDriver::CardBillKta;
        if (cardBill) {
            EXPECT_TRUE(drawn.contains("CUST-" + code)) << all.toStdString();
        } else {
            EXPECT_TRUE(all.contains("LINE-" + code)) << all.toStdString();
        }
        // The code must end a drawn text to count: "LINE-DEV2" contains "-DEV" but not "-DEV|", so
        // DEV is not reported in the copy of DEV2. The last text has no bar after it, hence
        // endsWith.
        for (const QString& other : codes) {
            if (other != code) {
                EXPECT_FALSE(all.contains("-" + other + "|") || all.endsWith("-" + other)) << other.toStdString();
            }
        }
        EXPECT_FALSE(errorLogWritten()) << receipts().readFile("errorLog.txt").toStdString();
    }
}

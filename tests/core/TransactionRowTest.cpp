/*
 * Compares two ways of reading the transaction log: a list of TransactionRow values and a
 * TransactionRowBlock, which gives its cells by row and field. Both must give the same rows for
 * one query, down to the difference between NULL and an empty text. Fields are walked by number
 * and turned into members with transactionRowMember, so a field that kTransactionFieldCount covers
 * is compared without a change here.
 */
#include "DatabaseFixture.h"

#include "core/SharedDatabase.h"
#include "core/TransactionRow.h"

namespace {

// Every field of two rows alike, a NULL value (a null text) told apart from an empty one.
void expectSameRow(const TransactionRow& read, const TransactionRow& expected, int line)
{
    for (int f = 0; f < kTransactionFieldCount; ++f) {
        const TransactionRowMember member = transactionRowMember(TransactionField(f));
        EXPECT_EQ(read.*member, expected.*member) << "row " << line << " field " << f;
        // A null QString equals an empty one under ==, so a NULL that came back as "" would pass
        // the line above.
        EXPECT_EQ((read.*member).isNull(), (expected.*member).isNull()) << "row " << line << " field " << f;
    }
    // The row id is no TransactionField, so the loop does not reach it.
    EXPECT_EQ(read.rowId, expected.rowId) << "row " << line;
}

// Three rows of the log's columns: plain values, NULLs and empty texts, other characters, wildcards
// and a value longer than 65,535 bytes.
const QString kRowsSql = QStringLiteral(
    "SELECT 'L1' AS LogID, '2026-01-15 08:00:00' AS Tanggal_Transaksi, 'Payment' AS Type_Transaksi,"
    " 'PLN' AS ProductID, '150000' AS amount, '0811' AS No_Tujuan, 'S1' AS No_Struk, 'none' AS VoucherSN,"
    " 'R1' AS referenceNo, '5' AS customer_ID, 'Sukses' AS status, '900000' AS Deposit_Sebelum_Trx,"
    " '750000' AS Deposit_Setelah_Trx, 'STAFF1' AS StaffID, 'T0001' AS TerminalID, 7 AS LogRowID"
    " UNION ALL SELECT 'L2', '2026-01-15 08:00:00', NULL, '', NULL, NULL, '', 'a%b_c', 'Rü–€', '051', 'sukses',"
    " NULL, '', NULL, '', 8"
    " UNION ALL SELECT 'L3', '2026-01-15 09:30:00', 'Topup', 'XL', '5000', printf('%.70000c', 'x'), NULL, 'SN',"
    " 'R3', 'ab', 'Sukses', '1', '2', 'Ümit', 'T0002', 9");

} // namespace

class TransactionRowTest : public DatabaseFixture
{
};

TEST_F(TransactionRowTest, TheBlockOfAQueryHoldsTheSameRowsAsTheTypedRows)
{
    openKavraDb();
    const QList<TransactionRow> typed = queryTransactionRows(kRowsSql, {});
    const TransactionRowBlock block = queryTransactionRowBlock(kRowsSql, {});
    ASSERT_EQ(typed.size(), 3);
    ASSERT_EQ(block.size(), typed.size());
    // 70000 characters are more than a 16-bit length can hold (65535), so a block that kept such
    // lengths would fail here.
    EXPECT_EQ(typed.at(2).destination.size(), 70000);
    EXPECT_EQ(typed.at(1).referenceNo, QString::fromUtf8("Rü–€"));
    for (int i = 0; i < typed.size(); ++i) {
        expectSameRow(block.row(i), typed.at(i), i);
        for (int f = 0; f < kTransactionFieldCount; ++f) {
            const auto field = TransactionField(f);
            EXPECT_EQ(block.isNull(i, field), (typed.at(i).*transactionRowMember(field)).isNull());
            // Reads one cell both as raw UTF-8 and as text; the second row has characters of two
            // and three bytes, where a length counted in characters would cut too early.
            EXPECT_EQ(QString::fromUtf8(block.utf8(i, field)), block.text(i, field));
        }
    }
}

TEST_F(TransactionRowTest, ColumnsTheQueryLacksStayEmptyAndRowsWithoutIdentityHaveNone)
{
    openKavraDb();
    // Column names are matched without regard to case: logid and STATUS still fill LogId and
    // Status.
    const QString sql = QStringLiteral("SELECT 'L9' AS logid, 'Sukses' AS STATUS");
    const TransactionRowBlock block = queryTransactionRowBlock(sql, {});
    ASSERT_EQ(block.size(), 1);
    expectSameRow(block.row(0), queryTransactionRows(sql, {}).at(0), 0);
    EXPECT_EQ(block.text(0, TransactionField::LogId), "L9");
    EXPECT_EQ(block.text(0, TransactionField::Status), "Sukses");
    EXPECT_TRUE(block.isNull(0, TransactionField::Amount));
    EXPECT_EQ(block.rowId(0), 0);
    EXPECT_TRUE(queryTransactionRowBlock(QStringLiteral("SELECT 1 AS LogID WHERE 0"), {}).isEmpty());
}

TEST(TransactionRowBlock, RowsGivenByValueComeBackAsGiven)
{
    TransactionRow plain;
    plain.logId = QStringLiteral("1");
    plain.time = QStringLiteral("2026-01-15 08:00:00");
    // Empty but not null, unlike the fields left unset, so the block has to keep the two apart.
    plain.amount = QStringLiteral("");
    plain.customerId = QString::fromUtf8("Ê – 2");
    plain.rowId = 41;
    TransactionRow empty; // every field null, as addEmptyRow gives
    // The null row between two equal ones shows that no value slides into a neighbouring row.
    const QList<TransactionRow> rows{plain, empty, plain};
    const TransactionRowBlock block = TransactionRowBlock::fromRows(rows);
    const QList<TransactionRow> back = block.rows();
    ASSERT_EQ(back.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        expectSameRow(back.at(i), rows.at(i), i);
}

TEST(TransactionRowBlock, EveryMemberOfTheRowIsAStoredField)
{
    // Going from field to member and back must end at the same field; if two fields shared one
    // member, one of them would fail.
    for (int f = 0; f < kTransactionFieldCount; ++f)
        EXPECT_EQ(transactionFieldOf(transactionRowMember(TransactionField(f))), TransactionField(f));
}

/*
 * Checks TransactionTableModel against the same three stored rows by several routes: an untyped
 * row block, typed rows and a list filled from an open recordset must give equal cell texts.
 * Further tests cover the rows behind the cells, columns chosen by field, and appending, inserting
 * and indexing at the edges. The database is filled first and then opened, and each test builds
 * its own models from one query.
 */
#include "DatabaseFixture.h"

#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "translog/TransactionListView.h"
#include "translog/TransactionTableModel.h"

#include <QTreeWidget>

namespace {

// Ordering by rowid returns the rows in the order they were inserted, so tests can address them by
// number: 0 is log 42, 1 is log 43 and 2 is log 44.
const QString kLogSql = QStringLiteral("SELECT * FROM tblTransactionLog ORDER BY rowid");

QStringList headers()
{
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names.append(QStringLiteral("H%1").arg(i));
    return names;
}

// Reads the model's cellText rather than data(), so comparisons work on the plain text of a whole
// line without going through item roles.
QStringList lineTexts(const TransactionTableModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.cellText(row, column));
    return texts;
}

} // namespace

class TransactionTableModelTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The three rows differ on purpose: this one is complete with an empty deposit after, the
        // next has an amount that is no number and text outside ASCII, and the last has little
        // more than an id and a date without time.
        insertLog({.logId = "42", .time = "2026-01-15 13:04:05", .type = "Topup", .product = "Telkomsel",
                   .amount = "50000", .destination = "081234567890", .voucherSn = "SN1", .referenceNo = "a%b_c",
                   .customerId = "051", .status = "Sukses", .depositBefore = "1250000", .depositAfter = ""});
        insertLog({.logId = "43", .time = "2026-01-15 13:04:05", .type = "Payment", .product = "PLN",
                   .amount = "abc", .referenceNo = QString::fromUtf8("Rü–€"), .status = "sukses"});
        // Written as plain SQL instead of through insertLog so that the other columns are not
        // filled in by the helper; a later test expects the type of this row to be a null string.
        exec("Kavradb.db", "INSERT INTO tblTransactionLog (LogID, Tanggal_Transaksi) VALUES ('44', '2026-01-15')");
        openKavraDb();
    }
};

TEST_F(TransactionTableModelTest, LinesShowTheSameTextsAsTheListOfTheResultSet)
{
    TransactionTableModel model(twelveLogModelColumns(headers()));
    model.setRows(queryTransactionRowBlock(kLogSql, {}));
    QTreeWidget list;
    fillListLines(list, openRecordset(kLogSql), twelveLogColumns());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QStringList listed;
        for (int column = 0; column < 12; ++column)
            listed.append(list.topLevelItem(row)->text(column));
        EXPECT_EQ(lineTexts(model, row), listed) << row;
    }
    EXPECT_EQ(lineTexts(model, 0), QStringList({"42", "Jan/15/2026 13:04:05", "Topup", "Telkomsel", "50,000",
                                                "081234567890", "SN1", "a%b_c", "051", "Sukses", "1,250,000", ""}));
    // An amount that cannot be read as a number is shown unchanged instead of being grouped or
    // turned into zero.
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), "abc");
    EXPECT_EQ(model.headerData(11, Qt::Horizontal).toString(), "H11");
}

TEST_F(TransactionTableModelTest, RowsFromTheQueryAndFromTypedRowsAreTheSameWithTheirKeysAsStored)
{
    TransactionTableModel fromQuery(twelveLogModelColumns(headers()));
    fromQuery.setRows(queryTransactionRowBlock(kLogSql, {}));
    TransactionTableModel fromTyped(twelveLogModelColumns(headers()));
    fromTyped.setRows(queryTransactionRows(kLogSql, {}));
    ASSERT_EQ(fromTyped.rowCount(), fromQuery.rowCount());
    for (int row = 0; row < fromQuery.rowCount(); ++row)
        EXPECT_EQ(lineTexts(fromTyped, row), lineTexts(fromQuery, row));

    const TransactionRow second = fromQuery.rowAt(1);
    EXPECT_EQ(second.time, "2026-01-15 13:04:05");
    EXPECT_EQ(second.referenceNo, QString::fromUtf8("Rü–€"));
    EXPECT_EQ(second.staffId, "STAFF1");
    // A null field must stay null in the returned row, although its cell merely looks empty.
    EXPECT_TRUE(fromQuery.rowAt(2).type.isNull());
    EXPECT_EQ(fromQuery.rows().size(), 3);
    EXPECT_EQ(fromQuery.rows().at(0).logId, "42");
}

TEST_F(TransactionTableModelTest, AnAppendedEmptyRowShowsEmptyCellsAndAFailedQueryKeepsTheLines)
{
    TransactionTableModel model(twelveLogModelColumns(headers()));
    model.setRows(queryTransactionRowBlock(kLogSql, {}));
    model.appendRow(TransactionRow());
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(lineTexts(model, 3), QStringList(12, QString()));
    EXPECT_EQ(lineTexts(model, 0).first(), "42");

    // The query is evaluated before setRows is entered, so an exception from it cannot touch the
    // lines already held, the appended one included.
    EXPECT_THROW(model.setRows(queryTransactionRowBlock(QStringLiteral("SELECT * FROM tblMissing"), {})),
                 std::exception);
    EXPECT_EQ(model.rowCount(), 4);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TransactionTableModelTest, AColumnOfAnyStoredFieldShowsThatField)
{
    // Each column names its header, the member of TransactionRow it reads and the format, so a
    // column can show a field that the twelve standard ones leave out.
    TransactionTableModel model({{"Staff", &TransactionRow::staffId, ListCellSource::Format::Plain},
                                 {"Struk", &TransactionRow::receiptNo, ListCellSource::Format::Plain},
                                 {"After", &TransactionRow::depositAfter, ListCellSource::Format::Amount}});
    model.setRows(queryTransactionRowBlock(kLogSql, {}));
    // Log 43 was inserted without these fields, so the values come from the fixture.
    EXPECT_EQ(lineTexts(model, 1), QStringList({"STAFF1", "none", "0"}));
}

TEST_F(TransactionTableModelTest, AnInsertedRowTakesItsLineAndIndexesOutsideTheLinesAreInvalid)
{
    TransactionTableModel model(twelveLogModelColumns(headers()));
    model.setRows(queryTransactionRowBlock(kLogSql, {}));
    TransactionRow added;
    added.logId = "50";
    model.insertTransactionRow(1, added);
    // Inserting at rowCount() is allowed and appends. The ids now run 42, 50, 43, 44, 50.
    model.insertTransactionRow(model.rowCount(), added);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(lineTexts(model, 0).first(), "42");
    EXPECT_EQ(lineTexts(model, 1).first(), "50");
    EXPECT_EQ(lineTexts(model, 2).first(), "43");
    EXPECT_EQ(lineTexts(model, 4).first(), "50");

    const QModelIndex cell = model.index(4, 11);
    EXPECT_TRUE(cell.isValid());
    EXPECT_EQ(model.flags(cell), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    // With five rows and twelve columns the last valid cell is (4, 11); each pair lies one step
    // beyond one edge.
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 12}})
        EXPECT_FALSE(model.index(row, column).isValid()) << row << "," << column;
    // The model is a flat table, so a cell has neither child indexes nor child rows.
    EXPECT_FALSE(model.index(0, 0, cell).isValid());
    EXPECT_EQ(model.rowCount(cell), 0);

    // The base class's insertRow is not hidden: the model takes no empty lines through it.
    EXPECT_FALSE(model.insertRow(0));
    EXPECT_EQ(model.rowCount(), 5);
}

/*
 * Checks the export of the transaction list from the query to the file on disk. exportRows selects
 * log rows by the picked dates and a filter, exportFileBytes turns them into tab-separated text,
 * and writeExportFile stores it or throws a KavraError whose description is meant for the
 * operator. The failure tests also read the target file afterwards, because a failed export must
 * leave existing content as it was.
 */
#include "DatabaseFixture.h"

#include "core/GatewayExchange.h"
#include "core/ResultSet.h"
#include "core/KavraError.h"
#include "platform/OutputFile.h"
#include "translog/TransactionExport.h"

#include <QFile>

#include <cerrno>

// The date range comes from the pickers and not from the filter, so it is set here for every test.
// Rows outside 14 and 15 January 2026 are left out whatever the filter says.
class TransactionExportTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        setPickers("2026-01-14", "2026-01-15");
    }
};

TEST_F(TransactionExportTest, BytesOfTheWholeRange)
{
    // The accented letter is a single byte, E9, in the expected export and not the two bytes of
    // UTF-8.
    insertLog({.logId = "1", .time = "2026-01-14 08:00:00", .type = "Topup", .product = "XL", .amount = "50000",
               .destination = "0812", .voucherSn = "SN1", .referenceNo = "R1", .customerId = "Caf\u00e9",
               .depositBefore = "100000", .depositAfter = "50000"});
    // The last second of the end day still belongs to the range; the row after it, one second
    // later at midnight, does not.
    insertLog({.logId = "2", .time = "2026-01-15 23:59:59", .amount = "101600", .status = "Gagal"});
    insertLog({.logId = "3", .time = "2026-01-16 00:00:00"});
    // A NULL value must keep its cell: the export writes three spaces and a tab for it, so the
    // columns after it do not move.
    exec("Kavradb.db", "UPDATE tblTransactionLog SET Deposit_Setelah_Trx = NULL WHERE LogID = '2'");

    const ResultSet* rows = exportRows(filter("Semua Trx", "ignored", "ignored"));
    ASSERT_NE(rows, nullptr);
    // Cells are followed by three spaces, the last one included, with a tab between cells. The
    // headings have no such spaces, and lines end in CR LF.
    const QByteArray expected =
        "logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tNo Struk\tVoucher SN\treferenceNo\t"
        "ID Pelanggan\tStatus\tDeposit sebelum Trx\tDeposit setelah Trx\tStaff ID\tTerminal ID\r\n"
        "1   \t2026-01-14 08:00:00   \tTopup   \tXL   \t50000   \t0812   \tnone   \tSN1   \tR1   \tCaf\xe9   \t"
        "Sukses   \t100000   \t50000   \tSTAFF1   \tT0001   \r\n"
        "2   \t2026-01-15 23:59:59   \tPayment   \tPLN   \t101600   \t0   \tnone   \tnone   \tnone   \tnone   \t"
        "Gagal   \t0   \t   \tSTAFF1   \tT0001   \r\n";
    EXPECT_EQ(exportFileBytes(*rows), expected);
    // Each heading names the column below it.
    const QList<QByteArray> lines = expected.split('\n');
    // Equal counts alone would not reveal two swapped columns, so the position of one heading is
    // compared with that of its value too.
    EXPECT_EQ(lines[0].split('\t').size(), lines[1].split('\t').size());
    EXPECT_EQ(lines[0].split('\t').indexOf("Voucher SN"), lines[1].split('\t').indexOf("SN1   "));

    // The settlement report's export keeps the twelve names its readers know, a tab after each.
    EXPECT_TRUE(exportFileBytes(*rows, settlementExportHeaders())
                    .startsWith("logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tVoucher SN\t"
                                "referenceNo\tID Pelanggan\tStatus\tDeposit sebelum Trx\tDeposit setelah Trx\t\r\n1   \t"));
}

// Product PLN takes PLN and PLN1 but not PPLN, which needs the detail PREPAID. The type is matched
// without regard to case, as "topup" finds Topup. A payment filter also leaves the product code it
// looked up in GatewayExchange.
TEST_F(TransactionExportTest, FiltersAndTheProductCodeLookups)
{
    insertLog({.logId = "1", .time = "2026-01-15 08:00:00", .type = "Payment", .product = "PLN"});
    insertLog({.logId = "2", .time = "2026-01-15 08:00:01", .type = "Payment", .product = "PLN1"});
    insertLog({.logId = "3", .time = "2026-01-15 08:00:02", .type = "Payment", .product = "PPLN"});
    insertLog({.logId = "4", .time = "2026-01-15 08:00:03", .type = "Topup", .product = "XL"});
    struct Case
    {
        QString type, product, detail;
        // An empty list means that exportRows is expected to throw; the code of such a case is not
        // compared.
        QStringList ids;
        QString code;
    };
    const Case cases[] = {
        {"Semua Trx", "", "", {"1", "2", "3", "4"}, "before"},
        {"topup", "", "", {"4"}, "before"},
        {"Payment", "PLN", "", {"1", "2"}, "PLN"},
        {"Payment", "PLN", "PREPAID", {"3"}, "PPLN"},
        {"Payment", "no such product", "", {}, "before"},
    };
    for (const Case& c : cases) {
        // A marker that no lookup returns, so a case expecting "before" proves that the filter
        // left the product code alone.
        GatewayExchange::instance().productCode = "before";
        if (c.ids.isEmpty()) {
            EXPECT_THROW(exportRows(filter(c.type, c.product, c.detail)), std::exception);
            continue;
        }
        const ResultSet* rows = exportRows(filter(c.type, c.product, c.detail));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(logIds(*rows), c.ids) << c.type.toStdString() << "/" << c.product.toStdString();
        EXPECT_EQ(GatewayExchange::instance().productCode, c.code);
    }
    // A filter with no type, or a payment with a detail but no product, gives a null pointer and
    // not an exception, so callers have to handle both outcomes.
    EXPECT_EQ(exportRows(filter("Payment", "", "POSTPAID")), nullptr);
    EXPECT_EQ(exportRows(filter("", "", "")), nullptr);
}

TEST_F(TransactionExportTest, AFolderThatCannotBeWrittenIsAFailureWithItsReason)
{
    const QString path = env->filePath("no such folder/export.xls");
    try {
        writeExportFile(path, "x", {});
        FAIL() << "no failure";
    } catch (const KavraError& error) {
        EXPECT_FALSE(error.description().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));

    // The new text is shorter than the old one, so any remainder of the old content would show
    // that the file was not fully replaced.
    const QString existing = env->filePath("export.txt");
    env->writeFile("export.txt", "an older and longer export");
    writeExportFile(existing, "new", {});
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
}

// A disk that fills while the list is exported: the operator is told the disk is full, not to close
// the file, and the export written before stays whole.
TEST_F(TransactionExportTest, AFullDiskIsToldAsAFullDisk)
{
    insertLog({.logId = "1", .time = "2026-01-15 08:00:00"});
    const ResultSet* rows = exportRows(filter("Semua Trx", "", ""));
    ASSERT_NE(rows, nullptr);
    const QString path = env->filePath("export.xls");
    env->writeFile("export.xls", "the export before");
    // The simulated error is a global setting that affects later writes too, until it is set back
    // to 0 below.
    failOutputFileWritesWith(ENOSPC);
    try {
        writeExportFile(path, exportFileBytes(*rows), {});
        // ADD_FAILURE lets the test go on to that reset, whereas FAIL would return at once and
        // leave the error switched on for the following tests.
        ADD_FAILURE() << "written";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.description(), "Disk tempat folder " + env->folder() + " penuh, file " + path
                                           + " tidak ditulis (file yang sudah ada tetap seperti semula).\r\n"
                                             "Kosongkan tempat di disk itu atau pilih folder di disk lain.");
    }
    failOutputFileWritesWith(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the export before");
}

// An operator may pick the program's own database or settings file as the target. The export must
// refuse both, with a message naming the path, and leave their bytes unchanged.
TEST_F(TransactionExportTest, TheProgramsOwnFilesAreNeverReplaced)
{
    insertLog({.logId = "1", .time = "2026-01-15 08:00:00"});
    const ResultSet* rows = exportRows(filter("Semua Trx", "", ""));
    ASSERT_NE(rows, nullptr);
    const QByteArray bytes = exportFileBytes(*rows);
    env->writeFile("Setting.ini", "[Profile]\r\n");
    // The second path has a small s although the file was written as Setting.ini, so the refusal
    // must not depend on upper or lower case.
    for (const QString& path : {dbPath("Kavradb.db"), env->filePath("setting.ini")}) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        // Closed before the export, so that the refusal comes from the check itself and not from a
        // file this test holds open.
        file.close();
        try {
            writeExportFile(path, bytes, {});
            ADD_FAILURE() << "written";
        } catch (const KavraError& error) {
            EXPECT_EQ(error.description(), programOwnFileMessage(path));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
    // Beyond equal bytes, the database must still answer a query with its row.
    EXPECT_EQ(scalar("Kavradb.db", "SELECT LogID FROM tblTransactionLog"), "1");
}

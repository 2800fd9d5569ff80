/*
 * Gives each receipt test a provisioned folder, a known finished sale in the TopupExchange
 * singleton and a Setting.ini whose printing switches the test picks. A test usually sets the
 * switches, inserts log rows, runs a driver and then compares the device output with literals or a
 * golden file. The sale inputs, the log rows and the exchange values describe the same sales, so a
 * value changed in one place has to be changed in the others and in the expected output.
 */
#include "TopupReceiptFixture.h"

#include "core/ClientRegistry.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "prepaid/TopupExchange.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The environment comes first because provisioning and the later file writes need its folder.
// insertLog creates no table, so it depends on provisioning having run.
void TopupReceiptFixture::SetUp()
{
    env = std::make_unique<ReceiptTestEnvironment>();
    QString output;
    ASSERT_EQ(runProvision(coreProvisioning(), {QStringLiteral("--home"), env->folder(), QStringLiteral("--terminal-id"),
                            QStringLiteral("T0001")},
                           output),
              0)
        << output.toStdString();
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("T0001"));
    useSwitches(QStringLiteral("mendatar default1 printer1"));

    // The exchange is one object shared by the whole process, so these fields are set again for
    // each test, whatever the previous one left. tokenSn is tokenCode and tokenPass joined by '|'.
    TopupExchange& exchange = TopupExchange::instance();
    exchange.transactionTime = QDateTime(QDate(2026, 1, 15), QTime(9, 5, 7));
    exchange.referenceNo = QStringLiteral("REF0001234");
    exchange.voucherSn = QStringLiteral("SN99887766");
    exchange.tokenSn = QStringLiteral("1234-5678-9012|PASS4321");
    exchange.tokenCode = QStringLiteral("1234-5678-9012");
    exchange.tokenPass = QStringLiteral("PASS4321");
}

void TopupReceiptFixture::TearDown()
{
    // The shared database is reset while the environment that supplies its folder still exists.
    SharedDatabase::reset();
    env.reset();
}

void TopupReceiptFixture::useSwitches(const QString& trueSwitches, bool profile)
{
    QByteArray ini;
    if (profile)
        ini += "[Profile]\r\nnama=Toko Sinar\r\nalamat=Jl. Melati 5\r\n";
    ini += "[struk]\r\n";
    // Switches are compared as whole words: "mendatar default1 printer1" writes those three as
    // True and the other four as False. A misspelt word matches no key and is silently ignored.
    const QStringList on = trueSwitches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const char* key : {"default1", "default2", "mendatar", "menurun", "printer1", "printer2", "printer3"})
        ini += QByteArray(key) + (on.contains(QLatin1String(key)) ? "=True\r\n" : "=False\r\n");
    ini += "[Kontak]\r\ntopupSupportContact=021-1234567\r\ntokenSupportContact=021-7654321\r\n"
           "tokenPageSupportContact=YM: kavra.voucher Telp 021-7654321\r\n"
           "tokenPageSupportEmail=cs@kavra-voucher.co.id\r\n";
    env->writeFile(QStringLiteral("Setting.ini"), ini);
}

TopupFrameInputs TopupReceiptFixture::topupInputs()
{
    TopupFrameInputs inputs;
    inputs.topupType = QStringLiteral("Seluler");
    inputs.product = QStringLiteral("XL Reguler");
    inputs.destination = QStringLiteral("081234567890");
    inputs.amount = QStringLiteral("25000");
    return inputs;
}

TopupFrameInputs TopupReceiptFixture::tokenInputs()
{
    // Starts from the top-up, so the destination stays 081234567890.
    TopupFrameInputs inputs = topupInputs();
    inputs.topupType = QStringLiteral("Token");
    inputs.product = QStringLiteral("DIVO");
    inputs.voucherType = QStringLiteral("DIVO 50");
    inputs.amount = QStringLiteral("50000");
    return inputs;
}

void TopupReceiptFixture::insertLog(const LogRow& row)
{
    // The inner block destroys the query and the database handle before removeDatabase, which Qt
    // requires; the name can then be added again by the next call.
    const QString name = QStringLiteral("topup_receipt_fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(env->filePath(QStringLiteral("DB/Kavradb.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "insert into tblTransactionLog (LogID, Tanggal_Transaksi, Type_Transaksi, ProductID, amount, "
            "No_Tujuan, No_Struk, VoucherSN, referenceNo, customer_ID, status, Deposit_Sebelum_Trx, "
            "Deposit_Setelah_Trx, StaffID, TerminalID) values (?, ?, ?, ?, ?, ?, '', ?, ?, 'none', ?, '0', '0', "
            "'S01', 'T0001')"));
        // The order must follow the nine placeholders; No_Struk and customer_ID are literals in
        // the statement and take no bound value.
        for (const QString& value : {row.logId, row.time, row.type, row.product, row.amount, row.destination,
                                     row.voucherSn, row.referenceNo, row.status})
            query.addBindValue(value);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

TransactionRow TopupReceiptFixture::listed(const LogRow& row)
{
    // Built without reading the database, so a test can list a row that was never logged. The
    // fixed values repeat the literals in insertLog.
    TransactionRow listed;
    listed.logId = row.logId;
    listed.time = row.time;
    listed.type = row.type;
    listed.productId = row.product;
    listed.amount = row.amount;
    listed.destination = row.destination;
    listed.voucherSn = row.voucherSn;
    listed.referenceNo = row.referenceNo;
    listed.customerId = QStringLiteral("none");
    listed.status = row.status;
    listed.staffId = QStringLiteral("S01");
    listed.terminalId = QStringLiteral("T0001");
    listed.depositBefore = QStringLiteral("0");
    listed.depositAfter = QStringLiteral("0");
    return listed;
}

TopupReceiptFixture::LogRow TopupReceiptFixture::tokenLog()
{
    // The serial equals the exchange's tokenCode, without the password part. The logId stays 7, as
    // in the default row.
    LogRow row;
    row.type = QStringLiteral("Token");
    row.product = QStringLiteral("DIVO-DV50");
    row.amount = QStringLiteral("50000");
    row.voucherSn = QStringLiteral("1234-5678-9012");
    return row;
}

QByteArray TopupReceiptFixture::golden(const QString& name) const
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/prepaid/golden/") + name);
    // ADD_FAILURE does not stop the function, so a missing file yields an empty array.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no golden file " << name.toStdString();
    return file.readAll();
}

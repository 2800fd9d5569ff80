/*
 * Compares real LPT output of reprinted top-up and token sales with stored sample files, byte by
 * byte. Unlike the other reprint tests it swaps the fixture's recorders for the installed drivers,
 * so the path runs from the log row through the list to the printed bytes.
 */
#include "translog/ReprintDispatch.h"
#include "ReprintFixture.h"
#include "core/Settings.h"
#include "prepaid/TopupReceiptDrivers.h"

#include <QFile>

namespace {

// A file that cannot be opened is reported but does not stop the test; the empty result then fails
// the comparison as well.
QByteArray goldenCopy(const char* name)
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/prepaid/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

using TopupReprint = ReprintFixture;

// "Cetak Ulang Resi" on a logged top-up or token sale, read from the filled list as the menu reads
// it, prints the copy of that very row through the installed receipt drivers.
TEST_F(TopupReprint, ListedTopupAndTokenRowsPrintTheirCopies)
{
    // Has to follow SetUp, whose recording links it replaces; otherwise only a name would be noted
    // and no bytes printed.
    installTopupReceiptDrivers();
    const struct
    {
        const char* type;
        const char* product;
        const char* amount;
        const char* serial;
        const char* golden;
    } cases[] = {
        {"Topup", "XL Reguler", "25000", "SN99887766", "topup-copy-wide.prn"},
        {"Token", "DIVO-DV50", "50000", "1234-5678-9012", "token-copy-wide.prn"},
    };
    int logId = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        LogRow row;
        row.logId = QString::number(++logId);
        row.time = QStringLiteral("2011-03-05 14:07:09");
        row.type = QLatin1String(c.type);
        row.product = QLatin1String(c.product);
        row.amount = QLatin1String(c.amount);
        row.destination = QStringLiteral("081234567890");
        row.voucherSn = QLatin1String(c.serial);
        row.referenceNo = QStringLiteral("REF0001234");
        insertLog(row);
        // Comes before the settings below, since it writes Setting.ini anew and would drop them.
        setSwitches({QStringLiteral("mendatar"), QStringLiteral("default1"), QStringLiteral("printer1")});
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("nama"), QStringLiteral("Toko Sinar"));
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("alamat"), QStringLiteral("Jl. Melati 5"));
        writeSettingValue(QStringLiteral("Kontak"), QStringLiteral("topupSupportContact"), QStringLiteral("021-1234567"));
        writeSettingValue(QStringLiteral("Kontak"), QStringLiteral("tokenSupportContact"), QStringLiteral("021-7654321"));
        reprintListRow(listRow(row.logId));
        // The bytes are compared as a whole and nothing is cleared between the cases, so the
        // second comparison also requires that the first copy is no longer included.
        EXPECT_EQ(receipts().lptBytes(), goldenCopy(c.golden));
        EXPECT_TRUE(env->dialogs.boxes().isEmpty()) << env->dialogs.texts().join(" | ").toStdString();
    }
}

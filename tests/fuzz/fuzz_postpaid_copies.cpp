// Stored postpaid payments reprinted: a log row and its detail row of tblAddDataTrxPLN, whose
// fields come from the input one per line, read by loadStoredPostpaidBill and printed by every
// copy layout and by the legacy reprint window's postpaid layouts (the stepped pages and the copy
// pages, the stored period split included); the same values through the first-print layouts with
// the input's months still owed.
//
// Lines: time, LogID, SRRN, nama, BillRef, NonSubsidi, TarifDaya, periode, Meter, admfee, tagihan,
// Total, months still owed, customer id, No_Tujuan. With fewer than four lines the payment has no
// detail row; a missing line is empty.
#include "FuzzInput.h"

#include "core/GatewayExchange.h"
#include "legacy/LegacyPostpaidCopyPages.h"
#include "legacy/LegacyPostpaidStepPages.h"
#include "legacy/LegacyReceiptRecord.h"

#include "receipts/MainReceiptRecords.h"
#include "translog/PostpaidCopies.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "core/Provisioning.h"
#include "ReceiptTestEnvironment.h"
#include "translog/ReprintLayouts.h"
#include "core/SharedDatabase.h"
#include "receipts/StoredReceiptRow.h"
#include "core/TextNumbers.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

#include <cmath>
#include <exception>
#include <limits>

namespace {

ReceiptTestEnvironment& environment()
{
    static ReceiptTestEnvironment* env = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto* made = new ReceiptTestEnvironment;
        ProvisionRun run;
        run.home = made->folder();
        provisionDatabases(run);
        made->writeFile(QStringLiteral("Setting.ini"), "[Profile]\r\nnama=TOKO\r\nalamat=JL 1\r\n");
        installPostpaidReprintLayouts();
        return made;
    }();
    return *env;
}

void storePayment(const QStringList& f)
{
    openKavraDb();
    executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
    executeStatement(QStringLiteral("DELETE FROM tblAddDataTrxPLN"));
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, ?, 'Payment', 'PLN', ?, ?, 'none', ?, 'REF', ?, "
                                    "'Sukses', '0', '0', 'STAFF1', 'T0001')"),
                     {f.value(1), f.value(0), f.value(11), f.value(14), f.value(2), f.value(13)});
    if (f.size() >= 4)
        executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {f.value(1), f.value(0), f.value(3), f.value(4), f.value(2), f.value(5), f.value(6), f.value(7),
                          f.value(8), f.value(9), f.value(10), f.value(11)});
}

void standOnLogRow()
{
    clearStoredReceiptRow(MainReceiptRecords::row(), MainReceiptRecords::window().footer);
    openKavraDb();
    openRecordset(QStringLiteral("SELECT * FROM tblTransactionLog"));
}

// The stored values as a first print after a payment takes them, with months still owed.
void printFirstPrints(const QStringList& f)
{
    PostpaidReceiptValues values;
    values.customerId = f.value(13);
    values.customerName = f.value(3);
    values.tariffPower = f.value(6);
    const double period = numericValue(f.value(7));
    if (std::isfinite(period) && std::abs(period) <= std::numeric_limits<qint32>::max())
        values.billMonth = postpaidBillMonth(qint32(period));
    values.meter = f.value(8);
    values.nonSubsidy = f.value(5);
    values.bill = f.value(10);
    values.reference = f.value(2);
    bool number = false;
    const double total = QLocale::c().toDouble(f.value(11).trimmed(), &number);
    for (const PostpaidPaddingTable table : {PostpaidPaddingTable::Page, PostpaidPaddingTable::LinePrinter, PostpaidPaddingTable::OlderPage})
        values.padding = number ? postpaidPadding(table, total, {}) : postpaidPaddingForLength(table, int(f.value(11).size()), {});
    values.adminFee = f.value(9);
    values.total = f.value(11);
    values.arrears = f.value(12).trimmed().toInt();
    values.traceNo = f.value(1);
    values.infoText = plnInfoText();
    for (const PostpaidLptLayout* layout : {&postpaidLptWide(), &postpaidLptNarrow(), &postpaidCopyLptWide(), &postpaidCopyLptNarrow()}) {
        LinePrinterSteps run;
        run([&] { run.writer().open(); });
        writePostpaidLptRecords(run, *layout, values);
    }
    PageLayoutSteps run;
    run([&] { run.page().setScaleMode(PageSurface::ScaleMode::Millimetres); });
    drawPostpaidPage(run, postpaidPageSideBySide(), values);
}

// The legacy window's pages of the stored payment, the record keyed as its dispatcher leaves it.
void printLegacyPages(const QStringList& f)
{
    static LegacyReceiptRecord record;
    clearDataStruk(record);
    record.trxDateTime = f.value(0);
    record.logId = f.value(1);
    record.voucherSn = f.value(2);
    record.customerId = f.value(13);
    record.noTujuan = f.value(14);
    GatewayExchange::instance().customerIdPrefix = f.value(13).left(2);
    for (const auto print : {printStrukPLNMendatarResi, printStrukPLNMendatarNonSub, printStrukPLNMenurun,
                             printStrukPLNMenurunNonSub, printStrukPLNNoRef, printStrukPLNAjRef, printStrukPLNGspRef,
                             printStrukPLNMenurunLama, printStrukPLNMendatar1, printStrukPLNMendatar2,
                             printStrukPLNMenurun1, printStrukPLNMenurun2, printStrukPLNPerArea, printStrukPLNFormatBaru})
        print(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReceiptTestEnvironment& env = environment();
    const QStringList fields = fuzzText(data, size).split(QLatin1Char('\n'));
    try {
        storePayment(fields);
    } catch (const std::exception&) {
        return 0;
    }
    try {
        standOnLogRow();
        storedPostpaidBillFound();
    } catch (const std::exception&) {
    }
    using Layout = ReprintLayouts::Layout ReprintLayouts::*;
    for (const Layout copy : {&ReprintLayouts::printPostpaidReceiptCopyLptWide, &ReprintLayouts::printPostpaidReceiptCopyLptNarrow,
                              &ReprintLayouts::printPostpaidReceiptCopyPageSide, &ReprintLayouts::printPostpaidReceiptCopyPageSide2,
                              &ReprintLayouts::printPostpaidReceiptCopyPageStacked,
                              &ReprintLayouts::printPostpaidReceiptCopyPageStacked2}) {
        try {
            standOnLogRow();
            (ReprintLayouts::instance().*copy)();
        } catch (const std::exception&) {
        }
    }
    try {
        printLegacyPages(fields);
    } catch (const std::exception&) {
    }
    try {
        printFirstPrints(fields);
    } catch (const std::exception&) {
    }
    // What one input leaves (the printed bytes and draws, the boxes) is not kept for the next.
    env.page.clear();
    env.dialogs.clear();
    QFile::remove(env.filePath(QStringLiteral("LPT1.prn")));
    return 0;
}

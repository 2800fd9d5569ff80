#include "CardBillCopyPage.h"

#include "BusyPointer.h"
#include "CopyTexts.h"
#include "GatewayExchange.h"
#include "LayoutSteps.h"
#include "MainReceiptRecords.h"
#include "ReceiptTexts.h"
#include "Settings.h"
#include "SharedDatabase.h"

namespace {

constexpr double LeftCopyX = 5;
constexpr double RightCopyX = 98;

// The log row's fields, each read on its own after all were emptied.
void copyLogRow(LayoutSteps& run)
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    StoredReceiptRow& row = MainReceiptRecords::row();
    run([&] { clearStoredReceiptRow(row, footer); });
    run([&] { footer.terminalId.clear(); });
    readTraceFieldsOfCurrentRow(run, MainReceiptRecords::row().storedLogId);
    const ResultSet& rows = SharedDatabase::instance().dbRecordset;
    run([&] { row.storedDateTime = rows.requiredText(QStringLiteral("Tanggal_Transaksi")); });
    run([&] { row.storedReferenceNo = rows.requiredText(QStringLiteral("referenceNo")); });
    run([&] { row.storedCustomerId = rows.requiredText(QStringLiteral("customer_ID")); });
    run([&] { row.storedVoucherSn = rows.requiredText(QStringLiteral("VoucherSN")); });
    run([&] { row.storedBill = rows.requiredText(QStringLiteral("amount")); });
}

} // namespace

void printCardBillReceiptCopyPage()
{
    BusyPointer::Guard busy;
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    const ReceiptFooter& footer = records.footer;
    const StoredReceiptRow& row = MainReceiptRecords::row();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    copyLogRow(run);
    // The start position is set in the unit still in force; the switch to millimetres keeps it.
    run([&] { page.moveTo(1, 1); });
    run([&] { page.moveTo(page.currentX() + 5, page.currentY() + 8); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setPaperSize(PageSurface::PaperLetter); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    run([&] { page.setFontSize(10); });
    run([&] { page.setFontBold(true); });

    const auto step = [&](double mm) { run([&, mm] { page.setCurrentY(page.currentY() + mm); }); };
    const auto at = [&](double x, const auto& text) {
        run([&, x] {
            page.setCurrentX(x);
            page.printKeep(text());
        });
    };
    const auto bothCopies = [&](const auto& text) {
        at(LeftCopyX, text);
        at(RightCopyX, text);
    };
    // A label, its separator and its value, on each copy.
    const auto labelled = [&](const QString& label, const QString& separator, double valueOffset, const auto& value) {
        for (const double x : {LeftCopyX, RightCopyX}) {
            at(x, [&] { return label; });
            at(x + 26, [&] { return separator; });
            at(x + valueOffset, value);
        }
    };

    bothCopies([] { return QStringLiteral("STRUK TRANSAKSI PEMBAYARAN "); });
    step(4);
    bothCopies([] { return QStringLiteral("(") + GatewayExchange::instance().productCaption + QStringLiteral(")"); });
    step(4);
    bothCopies([] { return CopyMark::CopyStrukCapital; });
    run([&] { page.setFontBold(false); });
    step(4);
    labelled(QStringLiteral("NO PELANGGAN"), QStringLiteral(":"), 28, [&] { return row.storedCustomerId; });
    step(4);
    labelled(QStringLiteral("NO RESI"), QStringLiteral(":"), 28, [&] { return row.storedReferenceNo; });
    run([&] { page.setFontSize(8); });
    step(5);
    at(106, [] { return QStringLiteral("STRUK INI ADALAH BUKTI PEMBAYARAN YANG SAH"); });
    step(4);
    run([&] {
        page.setCurrentX(108);
        page.print(QStringLiteral(" HARAP SIMPAN BUKTI PEMBAYARAN INI"));
    });
    run([&] { page.setFontSize(10); });
    step(4);
    labelled(QStringLiteral("TOTAL BAYAR"), QStringLiteral(":Rp. "), 35,
             [&] { return formatAmount(amountFromText(row.storedBill), QStringLiteral("##,##0")); });
    step(6);
    at(114, [] { return QStringLiteral("CUSTOMER SERVICE :") + readCustomerServicePhone(); });
    step(4);
    at(125, [] { return QStringLiteral("MITRA : OMBRIA LABS"); });
    run([&] { page.setFontSize(8); });
    step(4);
    const auto trace = [&] {
        return traceLine(row.storedLogId, footer.terminalId, footer.footerDate, footer.footerTime);
    };
    bothCopies(trace);
    step(3);
    run([&] {
        page.setCurrentX(LeftCopyX);
        page.print(cutLine(47, 54));
    });
}

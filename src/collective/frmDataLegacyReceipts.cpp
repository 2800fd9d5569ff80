// The two older postpaid electricity layouts of the window, kept with it; no control or procedure
// calls them. They print LegacyPostpaidReceipt beside the current payment's values.

#include "collective/frmData.h"

#include "platform/BusyPointer.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayRequest.h"
#include "receipts/LayoutSteps.h"
#include "receipts/LegacyPostpaidReceipt.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"
#include "collective/LegacyPostpaidPage.h"

namespace {

// Prints one postpaid electricity receipt in two layouts: a narrow page with two copies side by
// side, and a line printer strip steered by printer codes. Both take their values from the shared
// legacy receipt, bill and gateway exchange, so those must already hold this payment. Each layout
// first writes the fee padding into the shared bill, then gathers date, time, terminal and month
// names, then prints from top to bottom. The page layout wraps its drawing in separate steps, so
// that one failing step does not stop the others, while the line printer layout ends at its first
// failure.
struct LegacyTexts
{
    QString firstMonth;
    QString lastMonth;
    QString date;
    QString time;
    QString terminalId;
};

// The blanks before the fee, by the length of the bill amount plus the fee (a bill amount that is no
// number fails).
void setLegacyPadding(PostpaidPaddingTable padding)
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const double sum = convertToDouble(LegacyPostpaidReceipt::instance().legacyBillAmount) +
        GatewayExchange::instance().adminFee;
    // The present padding goes in as the third argument and the result replaces it in the shared
    // bill, so this must run before either layout reads adminPadding for its fee line.
    bill.adminPadding = postpaidPadding(padding, sum, bill.adminPadding);
}

// Date, time, terminal id and the two month names (empty for a month that is none).
LegacyTexts prepareLegacyReceipt(bool capitals)
{
    const LegacyPostpaidReceipt& legacy = LegacyPostpaidReceipt::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    LegacyTexts texts;
    texts.date = formatReceiptDate(exchange.transactionDateTime, QStringLiteral("dd-mmm-yyyy"));
    texts.time = formatReceiptDate(exchange.transactionDateTime, QStringLiteral("hh:mm:ss"));
    texts.terminalId = GatewayRequest::terminalId();
    // The months are cut at 1 and 6 and the layouts cut the years at 3 and 8, two characters each,
    // so month and year adjoin and the one character between the two ends is skipped. Text that is
    // no number becomes 0 through toInt.
    auto monthName = [&](qsizetype start) {
        const QString name = indonesianMonthAbbreviation(midText(legacy.legacyPeriod, start, 2).toInt());
        return capitals ? name.toUpper() : name;
    };
    texts.firstMonth = monthName(1);
    texts.lastMonth = monthName(6);
    return texts;
}

// Codes other than 0 and 61 give an empty text, and both layouts then leave the status out. The
// line printer's leading blanks centre it: 18 characters after 6 blanks and 25 after 2 both have
// their middle near column 15.
QString legacyStatusText(int responseCode, bool linePrinter)
{
    if (responseCode == 0)
        return linePrinter ? QStringLiteral("      TRANSAKSI BERHASIL") : QStringLiteral("TRANSAKSI BERHASIL");
    if (responseCode == 61)
        return linePrinter ? QStringLiteral("  TRANSAKSI SEDANG DIPROSES") : QStringLiteral("TRANSAKSI SEDANG DIPROSES");
    return {};
}

QString amount(double value)
{
    return formatAmount(value, QStringLiteral("##,##0"));
}

} // namespace

// Hands over only what belongs to the window; the free function reads the rest from the shared
// records and so needs no window.
void frmData::printLegacyPostpaidReceiptPage(const QString& customerId)
{
    printLegacyPostpaidPage(receiptRecords.pageSetup, customerId, kolektifExchange.referenceNo,
                            kolektifExchange.paymentResponseCode);
}

void printLegacyPostpaidPage(PageSetup& pageSetup, const QString& customerId, const QString& referenceNo,
                             int responseCode)
{
    BusyPointer::Guard busy;
    const LegacyPostpaidReceipt& legacy = LegacyPostpaidReceipt::instance();
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { pageSetup.setNarrowPage(); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setCurrentY(10); });
    // Declared outside the steps: if the preparation fails, the texts stay empty and the layout
    // goes on without them.
    LegacyTexts texts;
    // A step of its own, so a bill amount that is no number costs only the new padding and not the
    // texts prepared next.
    run([&] { setLegacyPadding(PostpaidPaddingTable::OlderPage); });
    run([&] { texts = prepareLegacyReceipt(false); });
    run([&] { page.setPrintQuality(PageSurface::QualityDraft); });
    run([&] { page.setFont(QStringLiteral("Courier New"), 12); });
    run([&] { page.setPaperSize(PageSurface::PaperEnvelope9); });

    // The same 10 mm that was set above, used when the position cannot be read back. All heights
    // down to the notice are counted from it.
    double y0 = 10;
    run([&] { y0 = page.currentY(); });
    // Moving and printing are two steps, so the text is still printed when the move before it
    // fails.
    auto at = [&](double x, double y, const QString& text) {
        run([&] { page.moveTo(x, y); });
        run([&] { page.printKeep(text); });
    };
    at(5, y0, GatewayMessageLines::instance().messageLines[0]);
    at(100, y0, QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK"));
    run([&] { page.setFontSize(10); });
    // Both ends are printed whatever the bill count: months Jan and Mar with years 24 give
    // "Jan24-Mar24".
    const QString billMonths = texts.firstMonth + midText(legacy.legacyPeriod, 3, 2) + QLatin1Char('-') + texts.lastMonth +
        midText(legacy.legacyPeriod, 8, 2);
    // Each row takes 3 mm from y0 + 6, so the eighth stands at y0 + 27. The notice starts at y0 +
    // 32: a ninth row would still end up above it at y0 + 30, a tenth would not.
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("IDPEL"), customerId},
        {QStringLiteral("Nama"), legacy.legacyCustomerName},
        {QStringLiteral("TrfDaya"), bill.tariffPower},
        {QStringLiteral("BL/TH"), billMonths},
        {QStringLiteral("StdMeter"), legacy.legacyStandMeter},
        {QStringLiteral("RPTagPLN"), QStringLiteral("Rp. ") + formatAmountText(legacy.legacyBillAmount, QStringLiteral("##,##0"))},
        {QStringLiteral("Bill Ref."), legacy.legacyBillRef},
        {QStringLiteral("No. Resi"), referenceNo},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Left copy and right copy: label, colon and value stand at 5, 23 and 25 mm, then at 100,
        // 118 and 120 mm.
        for (const double x : {5.0, 100.0}) {
            at(x, y0 + 6 + 3 * i, rows[i].first);
            at(x + 18, y0 + 6 + 3 * i, QStringLiteral(":"));
            at(x + 20, y0 + 6 + 3 * i, rows[i].second);
        }
    }
    run([&] { page.setFontSize(8); });
    const QString status = legacyStatusText(responseCode, false);
    // The notice is printed as one text, so the lines after a break get their indent from these 64
    // blanks and not from a move.
    const QString carry = QStringLiteral("\r\n") + QString(64, QLatin1Char(' '));
    QString notice = QStringLiteral("PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH") + carry;
    if (!status.isEmpty())
        notice = status + carry + notice;
    at(128, y0 + 32, notice);
    // The notice ends with a break, so only the horizontal place is set here; the height is left
    // where the notice ended, which depends on whether it began with a status line.
    run([&] { page.setCurrentX(128); });
    run([&] { page.printKeep(QStringLiteral("MOHON DISIMPAN")); });
    // The fee block follows the height the notice really took; y0 + 40 serves only when the
    // position cannot be read.
    double y1 = y0 + 40;
    run([&] { y1 = page.currentY() + 5; });
    run([&] { page.setFontSize(10); });
    double total = 0;
    run([&] { total = convertToDouble(legacy.legacyBillAmount) + exchange.adminFee; });
    // The padding was chosen from the length of bill amount plus fee, which is the total printed
    // below, so the fee gets the blanks and the total gets none.
    const QString fee = bill.adminPadding + amount(exchange.adminFee);
    // The right copy's columns are the left ones moved by 95 mm: 5, 32 and 42 become 100, 127 and
    // 137. Change them together.
    for (const auto& [left, rp, value] : {std::tuple{5.0, 32.0, 42.0}, std::tuple{100.0, 127.0, 137.0}}) {
        at(left, y1, QStringLiteral("ADM BANK"));
        at(rp, y1, QStringLiteral("Rp "));
        at(value, y1, fee);
        at(left, y1 + 3, QStringLiteral("TOTAL BAYAR"));
        at(rp, y1 + 3, QStringLiteral("Rp "));
        at(value, y1 + 3, amount(total));
    }
    run([&] { page.setFontSize(8); });
    const QString trace = traceLine(QString::number(exchange.traceNo), texts.terminalId, texts.date, texts.time);
    at(5, y1 + 9, trace);
    at(100, y1 + 9, trace);
    run([&] { page.setFontSize(10); });
    run([&] { page.moveTo(5, y1 + 12); });
    run([&] {
        page.print(QString(42, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(42, QLatin1Char('-')));
    });
    run([&] { page.setCurrentY(page.currentY() + 2); });
}

void frmData::printLegacyPostpaidReceiptLpt(const QString& customerId)
{
    BusyPointer::Guard busy;
    const LegacyPostpaidReceipt& legacy = LegacyPostpaidReceipt::instance();
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    // A failure here is not skipped: it ends the layout and reaches the caller (the port is closed).
    setLegacyPadding(PostpaidPaddingTable::LinePrinter);
    // Prepared before the port is opened: a bill amount that is no number has ended the layout by
    // now, with nothing printed.
    const LegacyTexts texts = prepareLegacyReceipt(true);
    // No bill leaves the months empty, one bill gives "JAN24", and several give a range such as
    // "JAN24-MAR24".
    QString billMonths;
    if (legacy.legacyBillCount >= 1)
        billMonths = texts.firstMonth + midText(legacy.legacyPeriod, 3, 2);
    if (legacy.legacyBillCount > 1)
        billMonths += QLatin1Char('-') + texts.lastMonth + midText(legacy.legacyPeriod, 8, 2);
    const double billAmount = convertToDouble(legacy.legacyBillAmount);
    const QString trace = traceLine(signedText(qint64(exchange.traceNo)), texts.terminalId, texts.date, texts.time);

    LineWriter lpt;
    lpt.open();
    const QByteArray& SI = EscP::condensed;
    lpt.print({SI, "STRUK PEMBAYARAN TAGIHAN LISTRIK"});
    lpt.print({EscP::cancelCondensed, "      BANK VOR"});
    lpt.print();
    // The customer id is printed in normal width, hence the shorter label: 7 characters at 10 per
    // inch take about the room of 12 condensed ones at 17 per inch, which keeps the colons roughly
    // in line.
    lpt.print({EscP::cancelCondensed, EscP::boldOn, "IDPEL  ", ": ", customerId});
    // Bold stays on across lines until it is switched off, so the line after a bold one has to do
    // it; the same happens after the total.
    lpt.print({SI, EscP::boldOff, "NAMA        ", ": ", legacy.legacyCustomerName});
    lpt.print({SI, "TARIFDAYA   ", ": ", bill.tariffPower});
    lpt.print({SI, "BL/TH       ", ": ", billMonths});
    lpt.print({SI, "STDMETER    ", ": ", legacy.legacyStandMeter});
    // Here the bill amount is split in two, unlike on the page: 150,000 with a legacyAmount of
    // 5,000 prints 145,000 on this line and 5,000 on the next.
    lpt.print({SI, "RPTAGPLN    ", ": ", "Rp. ", amount(billAmount - numericValue(legacy.legacyAmount))});
    lpt.print({SI, "RPBK        ", ": ", "Rp. ", formatAmountText(legacy.legacyAmount, QStringLiteral("##,##0"))});
    lpt.print({SI, "BILL REFF.  ", ": ", legacy.legacyBillRef});
    lpt.print({SI, "NO. RESI    ", ": ", kolektifExchange.referenceNo});
    lpt.print();
    const QString status = legacyStatusText(kolektifExchange.paymentResponseCode, true);
    if (!status.isEmpty())
        lpt.print({SI, status});
    lpt.print({SI, "   PLN MENYATAKAN STRUK INI "});
    lpt.print({SI, "  BUKTI PEMBAYARAN YANG SAH"});
    lpt.print({SI, "       MOHON DISIMPAN"});
    lpt.print();
    lpt.print({SI, "ADM BANK    ", ": Rp.", bill.adminPadding, amount(exchange.adminFee)});
    // Uses the whole bill amount, not the reduced one above: 150,000 with a fee of 2,500 prints
    // 152,500.
    lpt.print({EscP::boldOn, EscP::cancelCondensed, "TOTAL BAYAR ", ": Rp.", amount(billAmount + exchange.adminFee)});
    lpt.print({SI, EscP::boldOff, " "});
    lpt.print({trace});
    for (int i = 0; i < 3; ++i)
        lpt.print({" "});
    lpt.print({SI, "            TERIMA KASIH"});
    for (int i = 0; i < 4; ++i)
        lpt.print({" "});
    lpt.close();
}

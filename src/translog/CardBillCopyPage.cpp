/*
 * Prints a card-bill receipt as two copies side by side on one page, either from the current
 * transaction log row or with the details of a payment passed in. The page is a series of small
 * steps handed to a runner, so a value that cannot be read costs its own step and not the rest of
 * the page. The log row is first read into fields owned by the caller, then the rows are drawn
 * from top to bottom. Texts are passed as callables and evaluated inside their step, and the
 * vertical position is shared by both copies, so the order of the steps is the layout.
 */
#include "translog/CardBillCopyPage.h"

#include "platform/BusyPointer.h"
#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptTexts.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"

namespace {

// Left edges of the two copies in millimetres; the left copy has 98 - 5 = 93 mm before the right
// one begins.
constexpr double LeftCopyX = 5;
constexpr double RightCopyX = 98;

// The log row's fields, each read on its own after all were emptied.
void copyLogRow(LayoutSteps& run, const CardBillPageOwner& owner)
{
    // Emptying is a step of its own ahead of the reads, so a failed read leaves an empty field and
    // not the value of an earlier receipt.
    run([&] {
        for (QString* field : {&owner.footerDate, &owner.footerTime, &owner.terminalId, &owner.logId,
                               &owner.storedDateTime, &owner.referenceNo, &owner.customerId, &owner.voucherSn,
                               &owner.billAmount})
            field->clear();
    });
    const ResultSet& rows = SharedDatabase::instance().dbRecordset;
    // A callable and not a stored value: a missing or unreadable date then fails inside the date
    // and time steps, not before them, and the other fields are still read.
    const auto moment = [&] { return storedMoment(rows.requiredText(QStringLiteral("Tanggal_Transaksi"))); };
    run([&] { owner.footerDate = leftText(formatReceiptDate(moment(), QStringLiteral("dd-mmm-yy")), 10); });
    run([&] { owner.footerTime = rightText(formatReceiptDate(moment(), QStringLiteral("hh:mm:ss")), 10); });
    run([&] { owner.terminalId = registryTerminalId(); });
    run([&] { owner.logId = rows.requiredText(QStringLiteral("LogID")); });
    run([&] { owner.storedDateTime = rows.requiredText(QStringLiteral("Tanggal_Transaksi")); });
    run([&] { owner.referenceNo = rows.requiredText(QStringLiteral("referenceNo")); });
    run([&] { owner.customerId = rows.requiredText(QStringLiteral("customer_ID")); });
    run([&] { owner.voucherSn = rows.requiredText(QStringLiteral("VoucherSN")); });
    run([&] { owner.billAmount = rows.requiredText(QStringLiteral("amount")); });
}

QString grouped(qint64 value)
{
    // The double holds whole amounts exactly up to 2^53. The pattern groups thousands and still
    // prints a zero amount as 0.
    return formatNumber(double(value), QStringLiteral("##,##0"));
}

} // namespace

void printCardBillReceiptCopyPage()
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    ReceiptFooter& footer = records.footer;
    StoredReceiptRow& row = MainReceiptRecords::row();
    clearStoredReceiptRow(row, footer);
    QString voucherSn;
    // The fields are bound by position and nearly all are strings, so a swapped pair would compile
    // and print values in the wrong places. Keep this order equal to that of CardBillPageOwner.
    printCardBillPage({records.pageSetup, footer.footerDate, footer.footerTime, footer.terminalId, row.storedLogId,
                       row.storedDateTime, row.storedReferenceNo, row.storedCustomerId, voucherSn, row.storedBill});
    // The voucher number is not printed on this page; it is read along with the row and handed
    // over to the record afterwards.
    row.storedVoucherSn = voucherSn;
}

void printCardBillPage(const CardBillPageOwner& owner, const CardBillPayment* payment)
{
    BusyPointer::Guard busy;
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { owner.pageSetup.setNarrowPage(); });
    // Needed with a payment too: the trace line takes its terminal id, date and time from the log
    // row in both cases.
    copyLogRow(run, owner);
    // The start position is set in the unit still in force; the switch to millimetres keeps it.
    run([&] { page.moveTo(1, 1); });
    // Goes from (1, 1) to (6, 9) in the old unit. Each text sets its own X later, so it is the Y
    // that the first row inherits.
    run([&] { page.moveTo(page.currentX() + 5, page.currentY() + 8); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setPaperSize(PageSurface::PaperLetter); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    run([&] { page.setFontSize(10); });
    run([&] { page.setFontBold(true); });

    // Moves down relative to the present Y, so adding or removing a step shifts everything printed
    // after it.
    const auto step = [&](double mm) { run([&, mm] { page.setCurrentY(page.currentY() + mm); }); };
    // A text at `x`; with an `end`, drawn whole and a blank before that X (smaller where it is wider).
    const auto at = [&](double x, const auto& text, double end = 0) {
        // The text callable is captured by reference and may be a temporary of the caller, so the
        // step has to run before this call returns. The default end of 0 is never beyond a
        // column's X and so means no limit.
        run([&, x, end] {
            page.setCurrentX(x);
            if (end > x)
                page.printKeepBefore(text(), end - x);
            else
                page.printKeep(text());
        });
    };
    const auto after = [&](const auto& text, double end) {
        // Starts wherever the previous text stopped. If that is already past the end, the width is
        // held at 0 and does not become negative.
        run([&] { page.printKeepBefore(text(), qMax(0.0, end - page.currentX())); });
    };
    const auto bothCopies = [&](const auto& text) {
        at(LeftCopyX, text);
        at(RightCopyX, text);
    };
    // Wraps a constant text as a callable, the form that the drawing helpers expect; the text is
    // held by value.
    const auto fixed = [](const QString& text) { return [text] { return text; }; };
    // A label, its separator and its value, on each copy; in the left copy the value may follow the
    // separator. A value ends before the next text of its row: the right copy, or the X in
    // `valueEnds` (left, right; 0 for none).
    const auto labelled = [&](const QString& label, const QString& separator, double valueOffset, const auto& value,
                              bool leftValueFollows = false, std::pair<double, double> valueEnds = {RightCopyX, 0}) {
        // With a value offset of 28, the left copy has its label at 5, separator at 31 and value
        // at 33, ending before 98; the right copy has them at 98, 124 and 126 with no end.
        // Comparing doubles for equality works here because x is a copy of the very constant.
        for (const double x : {LeftCopyX, RightCopyX}) {
            const double end = x == LeftCopyX ? valueEnds.first : valueEnds.second;
            at(x, fixed(label));
            at(x + 26, fixed(separator));
            if (leftValueFollows && x == LeftCopyX)
                after(value, end);
            else
                at(x + valueOffset, value, end);
        }
    };

    bothCopies(fixed(QStringLiteral("STRUK TRANSAKSI PEMBAYARAN ")));
    step(4);
    bothCopies([] { return QStringLiteral("(") + GatewayExchange::instance().productCaption + QStringLiteral(")"); });
    step(4);
    bothCopies([] { return CopyMark::CopyStrukCapital; });
    run([&] { page.setFontBold(false); });
    step(payment ? 7 : 4);
    labelled(QStringLiteral("NO PELANGGAN"), QStringLiteral(":"), 28,
             [&] { return payment ? payment->payee : owner.customerId; });
    step(4);
    labelled(QStringLiteral("NO RESI"), QStringLiteral(":"), 28,
             [&] { return payment ? payment->receiptNumber : owner.referenceNo; });
    if (payment) {
        if (payment->telephone) {
            step(4);
            labelled(QStringLiteral("NPWP"), QStringLiteral(":"), 28, [&] { return payment->npwp; });
        }
        step(4);
        // Written out because the right label carries a trailing blank, while labelled gives both
        // copies the same label.
        for (const auto& [x, label] : {std::pair{LeftCopyX, QStringLiteral("APPROVAL NO")},
                                       std::pair{RightCopyX, QStringLiteral("APPROVAL NO ")}}) {
            at(x, fixed(label));
            at(x + 26, fixed(QStringLiteral(":")));
            at(x + 28, [&] { return payment->approval; }, x == LeftCopyX ? RightCopyX : 0);
        }
        step(4);
        labelled(QStringLiteral("NAMA"), QStringLiteral(":"), 28, [&] { return payment->customerName; }, true);
        for (const CardBillPayment::Bill& bill : payment->bills) {
            step(4);
            // A telephone bill's month follows on its row.
            const std::pair<double, double> amountEnds =
                payment->telephone ? std::pair{LeftCopyX + 66, RightCopyX + 65} : std::pair{RightCopyX, 0.0};
            // For a telephone bill the left amount runs from 40 to 71 and the right one from 133
            // to 163, leaving room for the month. Otherwise the left amount follows its separator
            // and may reach up to 98.
            labelled(QStringLiteral("TAGIHAN"), QStringLiteral(":Rp. "), 35, [&] { return bill.amount; },
                     !payment->telephone, amountEnds);
            if (payment->telephone) {
                for (const double x : {LeftCopyX + 66, RightCopyX + 65}) {
                    // The caption ends in its colon, which stands against the month.
                    run([&, x] {
                        page.setCurrentX(x);
                        page.printKeepWithin(QStringLiteral("BLN :"), 9);
                    });
                    // The left month starts at 71 + 9 = 80 and has to end before the right copy at
                    // 98; the right month has no neighbour.
                    at(x + 9, [&] { return bill.month; }, x == LeftCopyX + 66 ? RightCopyX : 0);
                }
            }
        }
    }
    run([&] { page.setFontSize(8); });
    step(5);
    at(106, fixed(QStringLiteral("STRUK INI ADALAH BUKTI PEMBAYARAN YANG SAH")));
    step(4);
    run([&] {
        page.setCurrentX(108);
        page.print(QStringLiteral(" HARAP SIMPAN BUKTI PEMBAYARAN INI"));
    });
    run([&] { page.setFontSize(10); });
    // Written singly because the separators of the two copies differ by a trailing blank.
    if (payment && payment->telephone) {
        step(4);
        at(LeftCopyX, fixed(QStringLiteral("ADMIN BANK")));
        at(LeftCopyX + 26, fixed(QStringLiteral(":Rp.")));
        at(LeftCopyX + 35, [&] { return grouped(payment->feeTotal); });
        at(RightCopyX, fixed(QStringLiteral("ADMIN BANK")));
        at(RightCopyX + 26, fixed(QStringLiteral(":Rp. ")));
        at(RightCopyX + 35, [&] { return grouped(payment->feeTotal); });
    }
    step(4);
    // A payment brings its total as a number; the log row holds the amount as text, which is
    // converted before it is grouped.
    labelled(QStringLiteral("TOTAL BAYAR"), QStringLiteral(":Rp. "), 35, [&] {
        return payment ? grouped(payment->paymentTotal)
                       : formatAmount(amountFromText(owner.billAmount), QStringLiteral("##,##0"));
    });
    step(6);
    at(114, [] { return QStringLiteral("CUSTOMER SERVICE :") + readCustomerServicePhone(); });
    step(4);
    at(125, fixed(QStringLiteral("MITRA : OMBRIA LABS")));
    run([&] { page.setFontSize(8); });
    step(4);
    // Only the number differs by case: the payment's trace number or, without a payment, the log
    // id.
    const auto trace = [&] {
        return traceLine(payment ? payment->traceNo : owner.logId, owner.terminalId, owner.footerDate, owner.footerTime);
    };
    bothCopies(trace);
    step(3);
    run([&] {
        page.setCurrentX(LeftCopyX);
        // 47 hyphens, the 13 characters of the caption and 54 hyphens: 114 characters in the
        // 8-point font, one line across both copies.
        page.print(cutLine(47, 54));
    });
    if (payment)
        step(12);
}

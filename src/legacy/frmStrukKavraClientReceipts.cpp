// The legacy reprint window's own receipts: the generic receipt and the four message layouts.

#include "legacy/frmStrukKavraClient.h"

#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "layouts/LegacyMessagePage.h"
#include "receipts/ReceiptTexts.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "prepaid/TopupReceiptPage.h"

#include <QComboBox>

namespace {

// Prints the window's own receipts: a generic one built from the log row in the shared recordset,
// and four message layouts built from the text lines kept in the record. The generic receipt takes
// its form and destination from strukType, so the caller sets that and runs findLogRow first. The
// message layouts expect the text lines, footer date and time, and row id already loaded, and the
// two with totals read their amounts from the log by that row id.
struct MessageLayoutRow
{
    frmStrukKavraClient::MessageLayout layout;
    const MessagePageForm& form;
};

// Each layout needs a row here; one left out would silently print in the side-by-side form that
// messagePageForm falls back to.
const MessageLayoutRow kMessageLayouts[] = {
    {frmStrukKavraClient::MessageLayout::Mendatar, MessagePageForms::SideBySide},
    {frmStrukKavraClient::MessageLayout::Menurun, MessagePageForms::Stacked},
    {frmStrukKavraClient::MessageLayout::AdminMendatar, MessagePageForms::SideBySideWithTotals},
    {frmStrukKavraClient::MessageLayout::AdminMenurun, MessagePageForms::StackedWithTotals},
};

} // namespace

const MessagePageForm& frmStrukKavraClient::messagePageForm(MessageLayout layout)
{
    for (const MessageLayoutRow& row : kMessageLayouts)
        if (row.layout == layout)
            return row.form;
    return MessagePageForms::SideBySide;
}

// Starts from the common copy form and changes only what differs. A payment relabels the
// destination, a top-up keeps the label, and any other type loses it and has its amount label
// moved to position 1. printStrukUmum leaves the destination value empty for that last case too,
// so the two must be changed together.
TopupPageForm frmStrukKavraClient::generalReceiptForm(const QString& strukType)
{
    TopupPageForm form = topupCopyPageForm();
    form.serialBesideReference = true;
    if (strukType == QLatin1String("Payment")) {
        form.destinationLabel = QStringLiteral("CUS.ID");
    } else if (strukType != QLatin1String("Topup")) {
        form.destinationLabel.clear();
        form.amountLabelX = 1;
    }
    return form;
}

void frmStrukKavraClient::printStrukUmum()
{
    // Holds the busy pointer until the method is left, by an exception as well.
    BusyPointer::Guard busy;
    // The row must come from a findLogRow call just before; nothing is queried here.
    const ResultSet& log = SharedDatabase::instance().dbRecordset;
    const QDateTime moment =
        QDateTime::fromString(log.text(QStringLiteral("Tanggal_Transaksi")).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    record.footerDate = formatReceiptDate(moment, QStringLiteral("dd/mm/yyyy")).left(10);
    record.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10);

    TopupReceiptValues values;
    values.kind = cboTypeTransaksi->currentText();
    values.product = log.text(QStringLiteral("ProductID"));
    values.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    values.date = record.footerDate;
    values.time = record.footerTime;
    values.amount = formatAmountText(log.text(QStringLiteral("amount")), QStringLiteral("##,##0"));
    values.referenceNo = log.text(QStringLiteral("referenceNo"));
    values.serialNo = log.text(QStringLiteral("VoucherSN"));

    if (record.strukType == QLatin1String("Topup"))
        values.destination = log.text(QStringLiteral("No_Tujuan")).trimmed();
    else if (record.strukType == QLatin1String("Payment"))
        values.destination = log.text(QStringLiteral("customer_ID")).trimmed();
    printTopupFamilyPage(generalReceiptForm(record.strukType), values);
}

void frmStrukKavraClient::printPesan(MessageLayout layout)
{
    const MessagePageForm& form = messagePageForm(layout);
    // Read before the trace line is built, since traceLine takes the terminal id from the record.
    record.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    MessagePageTexts texts;
    // Points into the record instead of copying, so the lines must stay unchanged until the page
    // is printed.
    texts.lines = &record.messageLines;
    // The count may carry a fraction: a text of 120 characters gives 120 / 50 + 1 = 3.4 for its
    // three pieces, and one of 100 gives 2.
    texts.lineCount = record.textLineCount;
    texts.traceLine = traceLine(record.logId, record.terminalId, record.footerDate, record.footerTime);
    if (form.totals) {
        // The totals of the printed transaction: its own log row, by its identity.
        record.bankFee.clear();
        record.totalAmount.clear();
        SkipFailingSteps steps;
        // Keeps three cases apart: no value when the column is null, empty text when no row is
        // found, and otherwise the stored text. The fields cleared above keep an earlier receipt's
        // amounts from appearing when the lookup brings nothing.
        std::optional<QString> bankFee = QString();
        steps([&] {
            openKavraDb();
            ResultSet& rows =
                openRecordset(QStringLiteral("SELECT * FROM tblTransactionLog WHERE rowid = ?"), {record.logRowId});
            if (rows.recordCount() == 0)
                return;
            if (rows.value(QStringLiteral("No_Tujuan")).isNull())
                bankFee.reset();
            record.bankFee = rows.text(QStringLiteral("No_Tujuan"));
            record.totalAmount = rows.text(QStringLiteral("amount"));
        });
        if (bankFee)
            bankFee = record.bankFee;
        texts.bankFee = bankFee;
        texts.totalAmount = record.totalAmount;
    }
    printMessagePage(form, texts, record.pageSetup);
}

// The pop-up "Cetak Ulang Struk" of the legacy reprint window and the families it reaches.

#include "legacy/frmStrukKavraClient.h"

#include "translog/TransactionTableModel.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "legacy/LegacyInstalmentPages.h"
#include "legacy/LegacyPostpaidFrame.h"
#include "legacy/LegacyReprintTables.h"
#include "platform/PageSurface.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/ReceiptTexts.h"
#include "translog/ReprintDrivers.h"
#include "core/ResultSet.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "receipts/StrukChoice.h"
#include "legacy/LegacyTokenPages.h"
#include "prepaid/TopupReceiptContacts.h"
#include "receipts/MainReceiptRecords.h"


namespace {

// Reprints the row selected in the list, choosing the receipt family from the row's own type and
// product code. The menu handler checks the row and passes it to dispatchRow, which calls one
// method per family. Those methods have findLogRow load the row into the shared record and then
// print through printLayouts or printChecked, which put the logo first and report a failed job.
// findLogRow has to succeed before any print, because the layouts read what it left behind.
const QString CrLf = QStringLiteral("\r\n");

// The first 19 characters hold the date and time to the second, so "2024-04-05 14:07:09.250" is
// read as "2024-04-05 14:07:09". Text that does not fit the pattern gives an invalid moment.
QDateTime storedMoment(const QString& stored)
{
    return QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Builds the error without throwing it; the caller throws and names itself as the source.
KavraError noSelectedRow(const QString& source)
{
    return KavraError(91, QStringLiteral("Object variable or With block variable not set"), source);
}

} // namespace

// ---- shared steps ----------------------------------------------------------------------------

bool frmStrukKavraClient::findLogRow(qint64 rowId)
{
    // Besides filling the record, this leaves the row in the shared recordset, which
    // reprintTopupRow and printStrukUmum read afterwards. No other query may replace it between
    // this call and their reading.
    openKavraDb();
    ResultSet& rows = openRecordset(QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE rowid = ?"),
                                    {rowId});
    if (rows.recordCount() == 0) {
        // The pointer goes back to normal before the message, which would otherwise wait for the
        // operator under a busy pointer.
        BusyPointer::setNormal();
        showMessage(DataNotFoundMessage);
        return false;
    }
    // The record is written only once the row is known to exist. After a false return it still
    // holds its earlier keys, so a caller must stop there and not print.
    record.logRowId = rowId;
    record.trxDateTime = rows.text(QStringLiteral("Tanggal_Transaksi"));
    record.logId = rows.text(QStringLiteral("LogID"));
    record.voucherSn = rows.text(QStringLiteral("VoucherSN"));
    record.referenceNo = rows.text(QStringLiteral("referenceNo"));
    record.customerId = rows.text(QStringLiteral("customer_ID"));
    record.noTujuan = rows.text(QStringLiteral("No_Tujuan"));
    return true;
}

void frmStrukKavraClient::printLayouts(const std::optional<LogoPlacement>& logo, const QList<LegacyLayout>& layouts,
                                       const QString& source)
{
    // An empty list means that no format fits the row. It is told to the operator here, before a
    // print check or a logo is started.
    if (layouts.isEmpty()) {
        BusyPointer::setNormal();
        showFormatNotFound();
        return;
    }
    // All layouts run in the given order under one check, so a failure is reported once for the
    // whole receipt and not per layout.
    printChecked(logo, [&] {
        for (const LegacyLayout& layout : layouts)
            printLayout(layout);
    }, source);
}

void frmStrukKavraClient::printLayout(const LegacyLayout& layout)
{
    layout.print(record);
}

void frmStrukKavraClient::printPostpaidLayouts(const LegacyPrintChoice& choice, const QString& source)
{
    // A reprint prints only its own bill: without its detail row nothing goes out, not even the logo.
    if (!choice.layouts.isEmpty() && !legacyPostpaidBillFound(record))
        return tellLegacyPostpaidBillMissing(source);
    // An empty choice skips the bill test above and arrives here, so the operator hears that the
    // format is missing, not the bill. The test reads the record, so findLogRow must have run
    // before this method.
    printLayouts(choice.logo, choice.layouts, source);
}

void frmStrukKavraClient::printChecked(const std::optional<LogoPlacement>& logo, const std::function<void()>& print,
                                       const QString& source)
{
    // Created before the logo is drawn, so that its span covers the logo as well as the text.
    ReceiptPrintCheck check;
    try {
        if (logo)
            drawLogo(PageSurface::printer(), *logo);
    } catch (const std::exception& error) {
        // When the logo fails, the pending job failure is taken off the printer first, and the
        // error caught here is the one reported. The text is then not printed at all.
        PageSurface::printer().takeJobFailure();
        reportReceiptNotPrinted(error, source);
        return;
    }
    // An exception from the print itself is not caught here; it passes to the caller, and the two
    // lines below are skipped.
    print();
    check.reportIfNotPrinted(source);
    BusyPointer::setNormal();
}

// ---- the dispatch ------------------------------------------------------------------------------

void frmStrukKavraClient::mnuCetakUlangStruk_Click()
{
    if (ListView1Rows->rowCount() == 0)
        return;
    // The row checks run inside the handler, so a filled list without a selection ends as error
    // 91. A row with a status other than "Sukses" ends without a message.
    runHandler(QStringLiteral("mnuCetakUlangStruk_Click"), [this] {
        ensureSettingFile();
        const std::optional<LegacyRowKeys> row = selectedRow();
        if (!row)
            throw noSelectedRow(QStringLiteral("mnuCetakUlangStruk_Click"));
        if (row->status != QLatin1String("Sukses"))
            return;
        dispatchRow(*row);
    });
}

void frmStrukKavraClient::dispatchRow(const LegacyRowKeys& row)
{
    GatewayExchange& exchange = GatewayExchange::instance();
    // The switch has no default: a new LegacyReprint value needs its own case, or its rows end
    // here without printing anything.
    switch (legacyReprintFor(row.type, row.productId)) {
    case LegacyReprint::None:
        return;
    case LegacyReprint::Topup:
        reprintTopupRow(row);
        return;
    case LegacyReprint::Prepaid:
        // The lookup fills the three record keys that reprintPrabayar starts from; when it returns
        // false nothing is printed.
        if (readTrxPrabayar(row))
            reprintPrabayar();
        return;
    case LegacyReprint::PostpaidBySwitches:
        exchange.customerIdPrefix = row.customerId.left(2);
        reprintStrukPLN(row);
        return;
    case LegacyReprint::Payment:
        reprintPembayaran(row);
        return;
    case LegacyReprint::VehicleInstalment:
        // The detail text is derived from the row's product code, where reprintStrukLama passes
        // the text of the type box to the same method.
        reprintCicilanKTA(row, QStringLiteral("Cicilan Kendaraan"), getDetailTypeByTypeCode(row.productId));
        return;
    case LegacyReprint::LoanInstalment:
        reprintCicilanKTA(row, QStringLiteral("KTA"), getDetailTypeByTypeCode(row.productId));
        return;
    }
}

// ---- top-up ------------------------------------------------------------------------------------

void frmStrukKavraClient::reprintTopupRow(const LegacyRowKeys& row)
{
    if (!findLogRow(row.rowId))
        return;
    // Refers to the row findLogRow has just opened; it is not a copy.
    const ResultSet& log = SharedDatabase::instance().dbRecordset;
    const QDateTime moment = storedMoment(log.text(QStringLiteral("Tanggal_Transaksi")));
    // "dd-mmm-yy" gives 9 characters, such as 05-Apr-24, so the cut to 10 keeps it whole, and the
    // time's 8 characters likewise fit the cut below. These values serve the message box:
    // printStrukUmum writes both again and puts the date on paper as 05/04/2024.
    record.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")).left(10);
    record.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10);
    record.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    const auto blanks = [](int count) { return QString(count, QLatin1Char(' ')); };
    const QStringList lines{
        QStringLiteral("Kavra"),
        QStringLiteral("Topup-") + log.text(QStringLiteral("ProductID")),
        QStringLiteral("TID") + blanks(7) + QStringLiteral(":") + record.terminalId,
        QStringLiteral("Date") + blanks(5) + QStringLiteral(":") + record.footerDate + blanks(14) + QStringLiteral("Time")
            + blanks(7) + QStringLiteral(":") + record.footerTime,
        QStringLiteral("MSISDN") + blanks(1) + QStringLiteral(":") + log.text(QStringLiteral("No_Tujuan")) + blanks(5)
            + QStringLiteral("Amount") + blanks(2) + QStringLiteral(":Rp.") + blanks(1)
            + formatAmountText(log.text(QStringLiteral("amount")), QStringLiteral("##,##0")),
        QStringLiteral("Ref.No") + blanks(1) + QStringLiteral(":") + log.text(QStringLiteral("referenceNo")) + blanks(7)
            + QStringLiteral("S/N") + blanks(8) + QStringLiteral(":") + log.text(QStringLiteral("VoucherSN")),
        QString(),
        QStringLiteral("UNTUK KELUHAN / GANGGUAN HUBUNGI"),
        QStringLiteral("YM : ") + topupSupportMessenger(),
        QStringLiteral("TLP: ") + topupSupportContact(),
        QStringLiteral("Terima Kasih")};
    // The answer is not used: Cancel prints the receipt all the same.
    showMessage(lines.join(CrLf), DialogIcon::None, DialogButtons::OkCancel);
    // Set before printing, because printStrukUmum selects the destination and the page form by it.
    record.strukType = QStringLiteral("Topup");
    printChecked(std::nullopt, [this] { printStrukUmum(); }, QStringLiteral("printStrukUmum"));
}

// ---- postpaid electricity ------------------------------------------------------------------------

void frmStrukKavraClient::reprintStrukPLN(const LegacyRowKeys& row)
{
    runHandler(QStringLiteral("reprintStrukPLN"), [&] {
        clearDataStruk(record);
        if (!findLogRow(row.rowId))
            return;
        record.strukType = QStringLiteral("Payment");
        // Both flags are put to false before the settings are read, so a failure in reading them
        // does not leave the flags of an earlier reprint in the record.
        record.default1 = false;
        record.default2 = false;
        const StrukOptions options = readStrukSettings();
        record.default1 = options.default1;
        record.default2 = options.default2;
        const LegacyPrintChoice choice = legacyPostpaidChoice(options);
        printPostpaidLayouts(choice, QStringLiteral("reprintStrukPLN"));
    });
}

// ---- other payments ----------------------------------------------------------------------------

void frmStrukKavraClient::reprintPembayaran(const LegacyRowKeys& row)
{
    // Decides by the row's product code: PLN and DEV take the layouts of the customer prefix, TEL
    // and TELKOM the stored-text reprint, and any other code is told as format not found. It sets
    // the prefix itself, so it does not depend on the caller having done so.
    clearDataStruk(record);
    if (!findLogRow(row.rowId))
        return;
    record.strukType = QStringLiteral("Payment");
    GatewayExchange::instance().customerIdPrefix = row.customerId.left(2);
    const QString code = row.productId;
    if (code == QLatin1String("PLN") || code == QLatin1String("DEV")) {
        const LegacyPrintChoice choice = legacyPrefixChoice(prefixNumber(row.customerId.left(2)));
        printPostpaidLayouts(choice, QStringLiteral("reprintPembayaran"));
    } else if (code == QLatin1String("TEL") || code == QLatin1String("TELKOM")) {
        reprintTELKOM();
    } else {
        showFormatNotFound();
    }
    record.strukType.clear();
}

void frmStrukKavraClient::reprintCicilanKTA(const LegacyRowKeys& row, const QString& captionPrefix, const QString& detail)
{
    if (captionPrefix == QLatin1String("KTA"))
        showMessage(QStringLiteral("cetak Struk : KTA ") + detail);
    else
        showMessage(QStringLiteral("cetak Struk : Cicilan Kendaraan ") + detail);
    // The caption joins family and detail, for example "Cicilan Kendaraan-BII Finance", and is in
    // place before the layout runs. It is changed even when the log row then turns out to be
    // missing.
    GatewayExchange::instance().productCaption = captionPrefix + QLatin1Char('-') + detail;
    if (!findLogRow(row.rowId))
        return;
    printLayouts(std::nullopt, {LEGACY_LAYOUT(printStrukCicilanKTA)}, QStringLiteral("reprintCicilanKTA"));
}

// ---- prepaid electricity -----------------------------------------------------------------------

bool frmStrukKavraClient::readTrxPrabayar(const LegacyRowKeys& row)
{
    // Only reading the stored time is guarded here: its error is shown and turned into false, so
    // the callers need just the one test.
    QString time;
    try {
        time = row.storedTime();
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::DescriptionFirst);
        return false;
    }
    if (!findPrepaidLogRow(PrepaidLogKeys{time, row.referenceNo, row.logId, row.rowId}))
        return false;
    // Log id and time are taken as stored in the main receipt row, not as the list shows them,
    // because the purchase is looked up by these values next. The row id stays that of the
    // selected row.
    record.logId = MainReceiptRecords::row().storedLogId;
    record.trxDateTime = MainReceiptRecords::row().storedDateTime;
    record.logRowId = row.rowId;
    return true;
}

void frmStrukKavraClient::reprintPrabayar()
{
    runHandler(QStringLiteral("reprintPrabayar"), [&] {
        // The old token record is emptied before the new one is loaded, so a failed lookup cannot
        // leave an earlier purchase to be printed.
        clearDataPrabayar();
        if (!loadStoredPrepaidRecord(StoredPurchaseKeys{record.trxDateTime, record.logId})) {
            showMessage(DataNotFoundMessage);
            return;
        }
        // Must follow the purchase lookup: findLogRow overwrites the record's time and log id,
        // which that lookup uses as its keys.
        if (!findLogRow(record.logRowId))
            return;
        printLayouts(LogoPlacement{ReceiptLogo::Vor46, 5, 5}, {LEGACY_LAYOUT(printStrukPPLN)},
                     QStringLiteral("reprintPrabayar"));
    }, ErrorNotice::DescriptionFirst);
}

void frmStrukKavraClient::clearDataPrabayar()
{
    PrepaidTokenRecord::reset();
}

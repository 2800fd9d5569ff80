/*
 * Picks the one reprint driver that fits a transaction row and runs it. reprintListRow is the
 * entry and catches what escapes; dispatch checks the selection, asks reprintDriverFor for the
 * driver and calls it. Top-up and token copies go through functions installed in
 * TopupReceiptLinks, while the others are called directly. Prepaid and card-bill rows need a step
 * first: a log lookup that fills shared records, or a caption left in GatewayExchange.
 */
#include "translog/ReprintDispatch.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "translog/ReprintDrivers.h"
#include "core/Settings.h"
#include "prepaid/TopupReceiptLinks.h"

#include "platform/Dialogs.h"

namespace {

// Whole codes are compared, case included, so DEV2 never passes for DEV.
bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// A driver that another part of the program installs: when it is missing the operator is told
// that this copy is not available yet, and the error log says which.
void runLinkedDriver(const std::function<void(const TransactionRow&)>& driver, const TransactionRow& row,
                     const QString& name)
{
    // Calling an empty std::function would throw std::bad_function_call, so the link is tested
    // first.
    if (driver) {
        driver(row);
        return;
    }
    // Reported here rather than thrown, so dispatch returns normally and reprintListRow does not
    // report it a second time.
    reportError(KavraError(KavraError::InvalidProcedureCall,
                           QStringLiteral("Bentuk cetak ulang struk ini belum tersedia (%1)").arg(name),
                           QStringLiteral("mnuCetakUlangResi")),
                ErrorNotice::DescriptionFirst);
}

void dispatch(const std::optional<TransactionRow>& selected)
{
    // Runs before the selection is checked, so it happens even when no line is selected.
    ensureSettingFile();
    // The throw ends in reprintListRow's catch; it must precede the dereference below, which is
    // undefined on an empty optional.
    if (!selected)
        throw KavraError(KavraError::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"),
                         QStringLiteral("mnuCetakUlangResi"));
    const TransactionRow& row = *selected;
    const QString& productCode = row.productId;
    const ReprintDriver driver = reprintDriverFor(row.status, row.type, productCode);
    GatewayExchange& exchange = GatewayExchange::instance();
    switch (driver) {
    case ReprintDriver::None:
        return;
    case ReprintDriver::Topup:
        runLinkedDriver(TopupReceiptLinks::instance().reprintTopupReceipt, row, QStringLiteral("reprintTopupReceipt"));
        return;
    case ReprintDriver::Token:
        runLinkedDriver(TopupReceiptLinks::instance().reprintTokenReceipt, row, QStringLiteral("reprintTokenReceipt"));
        return;
    // findPrepaidLogRow fills amount, fee and LogID and reports its own failure, so a false result
    // just skips the copy.
    case ReprintDriver::Prepaid:
        if (findPrepaidLogRow(row))
            reprintPrepaidReceipt(row);
        return;
    case ReprintDriver::Postpaid:
        reprintPostpaidReceipt(row);
        return;
    case ReprintDriver::TelWomOto:
        reprintTelWomOtoReceipt(row);
        return;
    case ReprintDriver::Pgn:
        reprintPgnReceipt(row);
        return;
    case ReprintDriver::Npln:
        reprintNplnReceipt(row);
        return;
    case ReprintDriver::Suf:
        reprintSufReceipt(row);
        return;
    case ReprintDriver::Adr:
        reprintAdrReceipt(row);
        return;
    case ReprintDriver::CardBillVehicle: {
        const QString detailType = getDetailTypeByTypeCode(productCode);
        // The caption goes in before the copy runs; a detail type of ABC gives Cicilan
        // Kendaraan-ABC.
        exchange.productCaption = QStringLiteral("Cicilan Kendaraan-") + detailType;
        reprintCardBillReceipt(row);
        return;
    }
    case ReprintDriver::CardBillKta: {
        const QString detailType = getDetailTypeByTypeCode(productCode);
        showMessage(QStringLiteral("cetak Struk : KTA ") + detailType);
        exchange.productCaption = QStringLiteral("KTA-") + detailType;
        reprintCardBillReceipt(row);
        return;
    }
    }
}

} // namespace

ReprintDriver reprintDriverFor(const QString& status, const QString& type, const QString& productCode)
{
    // The status gate comes first: a Topup row that is not Sukses gives None.
    if (status != QLatin1String("Sukses"))
        return ReprintDriver::None;
    if (type == QLatin1String("Topup"))
        return ReprintDriver::Topup;
    if (type == QLatin1String("Token"))
        return ReprintDriver::Token;
    if (type != QLatin1String("Payment"))
        return ReprintDriver::None;
    // The code lists below share no entry, so their order does not matter; a new code must go in
    // one list only.
    if (isOneOf(productCode, {"DEV2", "PREPAID", "PPLN"}))
        return ReprintDriver::Prepaid;
    if (productCode == QLatin1String("PLN"))
        return ReprintDriver::Postpaid;
    if (isOneOf(productCode, {"OTO", "WOM", "TEL"}))
        return ReprintDriver::TelWomOto;
    if (isOneOf(productCode, {"DEV", "PGN"}))
        return ReprintDriver::Pgn;
    if (productCode == QLatin1String("NPLN"))
        return ReprintDriver::Npln;
    if (productCode == QLatin1String("SUF"))
        return ReprintDriver::Suf;
    if (productCode == QLatin1String("ADR"))
        return ReprintDriver::Adr;
    if (isOneOf(productCode, {"OTMT", "BIIF"}))
        return ReprintDriver::CardBillVehicle;
    if (isOneOf(productCode, {"CBE", "GEF", "KHSB", "KANZ", "KGEF", "KSCB", "KCBE"}))
        return ReprintDriver::CardBillKta;
    return ReprintDriver::None;
}

void reprintListRow(const std::optional<TransactionRow>& row)
{
    try {
        dispatch(row);
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        if (record.source.isEmpty())
            record.source = QStringLiteral("mnuCetakUlangResi");
        reportError(record);
        // An exception can leave a driver before its own pointer reset, so it is repeated here.
        BusyPointer::setNormal();
    }
}

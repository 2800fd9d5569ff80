#include "translog/ReprintDispatch.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/Catalogue.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "translog/ReprintDrivers.h"
#include "core/Settings.h"
#include "prepaid/TopupReceiptDrivers.h"

#include "platform/Dialogs.h"

namespace {

bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void dispatch(const std::optional<TransactionRow>& selected, const std::function<void()>& clearPinRequest)
{
    ensureSettingFile();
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
        reprintTopupReceipt(row);
        return;
    case ReprintDriver::Token:
        reprintTokenReceipt(row);
        return;
    case ReprintDriver::Prepaid:
        if (findPrepaidLogRow(row))
            reprintPrepaidReceipt(row);
        return;
    case ReprintDriver::Postpaid:
        reprintPostpaidReceipt(row);
        return;
    case ReprintDriver::TelWomOto:
        reprintTelWomOtoReceipt(row, clearPinRequest);
        return;
    case ReprintDriver::Pgn:
        reprintPgnReceipt(row, clearPinRequest);
        return;
    case ReprintDriver::Npln:
        reprintNplnReceipt(row, clearPinRequest);
        return;
    case ReprintDriver::Suf:
        reprintSufReceipt(row, clearPinRequest);
        return;
    case ReprintDriver::Adr:
        reprintAdrReceipt(row, clearPinRequest);
        return;
    case ReprintDriver::CardBillVehicle: {
        const QString detailType = getDetailTypeByTypeCode(productCode);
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
    if (status != QLatin1String("Sukses"))
        return ReprintDriver::None;
    if (type == QLatin1String("Topup"))
        return ReprintDriver::Topup;
    if (type == QLatin1String("Token"))
        return ReprintDriver::Token;
    if (type != QLatin1String("Payment"))
        return ReprintDriver::None;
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

void reprintListRow(const std::optional<TransactionRow>& row, const std::function<void()>& clearPinRequest)
{
    try {
        dispatch(row, clearPinRequest);
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        if (record.source.isEmpty())
            record.source = QStringLiteral("mnuCetakUlangResi");
        reportError(record);
        BusyPointer::setNormal();
    }
}

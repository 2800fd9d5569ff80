/*
 * Gives windows and receipts their footer text, margins and padding, opens web addresses and
 * empties two records. Nothing is stored here: the clearing functions write straight into the
 * instances of PrepaidTokenRecord and ProductSelection, so other users of those instances see the
 * fields emptied at once.
 */
#include "core/WindowHelpers.h"

#include "core/PrepaidTokenRecord.h"
#include "core/ProductSelection.h"
#include "platform/Shell.h"

QString getFooterText()
{
    return QStringLiteral("Copyright \u00A9 Kavra Client - Payment Point");
}

qint16 getFooterBottomMargin()
{
    return 770;
}

qint16 getFooterRightMargin()
{
    return 3200;
}

bool openWebPage(const QString& address)
{
    const bool hasScheme = address.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    return Shell::openAddress(hasScheme ? address : QStringLiteral("http://") + address);
}

qint16 getStrukPadding(const QString& text)
{
    const qsizetype length = text.size();
    // "1.500" has 5 characters and gets 9 blanks, which fills the 14 columns.
    return length >= 1 && length <= 13 ? static_cast<qint16>(14 - length) : 0;
}

void clearStrukData()
{
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    for (QString* field : {&record.meterNumber, &record.switchingRef, &record.ajRef, &record.codeAt184,
                           &record.customerName, &record.tariff, &record.powerVa, &record.adminMinor,
                           &record.adminValue, &record.stampDutyMinor, &record.stampDuty, &record.vatMinor,
                           &record.vat, &record.streetLightTaxMinor, &record.streetLightTax,
                           &record.instalmentMinor, &record.instalment, &record.powerPurchaseMinor,
                           &record.powerPurchaseValue, &record.kwhMinor, &record.kwh, &record.tokenNumber})
        field->clear();
}

void clearProductSelection()
{
    ProductSelection& selection = ProductSelection::instance();
    selection.selectedType.clear();
    selection.productTable.clear();
    selection.productId.clear();
}

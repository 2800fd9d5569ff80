#include "TopupCatalogue.h"

#include "ComboLists.h"
#include "AppMessages.h"
#include "MainWindowControls.h"
#include "SharedDatabase.h"

#include <QComboBox>

namespace {

MainWindowControls& controls()
{
    return MainWindowControls::instance();
}

void appendColumn(QComboBox& combo, const ResultSet& rows, const QString& column, bool keyed)
{
    for (const QString& text : rows.columnTexts(column)) {
        if (keyed)
            appendKeyedEntry(combo, text);
        else
            appendListEntry(combo, text);
    }
}

QString prefixPattern(const QString& text)
{
    return text + QLatin1Char('%');
}

} // namespace

void fillTopupProductCombo()
{
    QComboBox& products = requireControl(controls().imgcboProduct, "imgcboProduct");
    openPaymentDb();
    appendColumn(products, openRecordset(QStringLiteral("SELECT * FROM tblProductTopup")),
                 QStringLiteral("detailProduct"), true);
}

void fillTokenProductCombo()
{
    QComboBox& products = requireControl(controls().imgcboProduct, "imgcboProduct");
    openPaymentDb();
    appendColumn(products, openRecordset(QStringLiteral("SELECT * FROM tblProductToken")),
                 QStringLiteral("detailProduct"), true);
}

void fillTopupAmountCombo()
{
    const QString product = requireControl(controls().imgcboProduct, "imgcboProduct").currentText().trimmed();
    QComboBox& amounts = requireControl(controls().cboAmountTopup, "cboAmountTopup");
    QComboBox& voucherTypes = requireControl(controls().imgCboVoucherType, "imgCboVoucherType");
    openPaymentDb();
    const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblTypeTopup2 WHERE cardName LIKE ?"), {product});
    if (rows.recordCount() == 0) {
        showInformation(QStringLiteral("voucher tidak ditemukan"));
        return;
    }
    appendColumn(amounts, rows, QStringLiteral("denom"), false);
    appendListEntry(voucherTypes, QStringLiteral("Reguler"));
}

QString fillTokenTypeCombo(const QString& productName)
{
    QComboBox& voucherTypes = requireControl(controls().imgCboVoucherType, "imgCboVoucherType");
    clearListEntries(voucherTypes);
    openPaymentDb();
    ResultSet& products = openRecordset(QStringLiteral("SELECT * FROM tblProductToken WHERE detailProduct LIKE ?"),
                                        {prefixPattern(productName)});
    if (products.recordCount() == 0) {
        showInformation(QStringLiteral("Produk tidak ditemukan"));
        return QString();
    }
    const QString productCode = products.text(QStringLiteral("ProductCode"));
    const ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblSubProductToken WHERE productCode LIKE ? ESCAPE '\\'"),
        {exactLikeText(productCode)});
    if (types.recordCount() == 0) {
        showInformation(QStringLiteral("item tidak ditemukan"));
        return QString();
    }
    appendColumn(voucherTypes, types, QStringLiteral("tokenDetailType"), false);
    return productCode;
}

QString fillTokenAmountCombo(const QString& tokenProductCode, const QString& voucherType)
{
    QComboBox& amounts = requireControl(controls().cboAmountTopup, "cboAmountTopup");
    clearListEntries(amounts);
    openPaymentDb();
    ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblSubProductToken WHERE productCode LIKE ? ESCAPE '\\' AND tokenDetailType = ?"),
        {exactLikeText(tokenProductCode), voucherType});
    if (types.recordCount() == 0)
        return QString();
    const QString tokenId = types.text(QStringLiteral("ProductID"));
    const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblTypeToken WHERE tokenID LIKE ? ESCAPE '\\'"),
                                          {exactLikeText(tokenId)});
    if (rows.recordCount() == 0) {
        showInformation(QStringLiteral("token tidak ditemukan"));
        return QString();
    }
    appendColumn(amounts, rows, QStringLiteral("detailType"), false);
    return tokenId;
}

void setTopupCardNo(const QString& productName)
{
    QString& cardNo = requireControl(controls().cardNo, "cardNo");
    cardNo.clear();
    openPaymentDb();
    ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblProductTopup WHERE detailProduct LIKE ?"), {productName});
    if (rows.recordCount() == 0) {
        showInformation(QStringLiteral("itemID tidak ditemukan"));
        return;
    }
    cardNo = rows.text(QStringLiteral("ProductCode"));
}

void setTokenCardNo(const QString& productName)
{
    QString& cardNo = requireControl(controls().cardNo, "cardNo");
    openPaymentDb();
    ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblProductToken WHERE detailProduct LIKE ?"),
                                    {prefixPattern(productName)});
    if (rows.recordCount() == 0) {
        showInformation(QStringLiteral("itemID tidak ditemukan"));
        return;
    }
    cardNo = rows.text(QStringLiteral("ProductCode"));
}

void setTokenItemId(const QString& tokenId, const QString& amountText)
{
    QString& tokenItemID = requireControl(controls().tokenItemID, "tokenItemID");
    openPaymentDb();
    // The token id comes from a stored row: its characters are no wildcards; it is a prefix.
    ResultSet& rows = openRecordset(
        QStringLiteral("SELECT * FROM tblTypeToken WHERE tokenID LIKE ? ESCAPE '\\' AND detailType = ?"),
        {prefixPattern(exactLikeText(tokenId)), amountText});
    if (rows.recordCount() == 0) {
        showInformation(QStringLiteral("itemID tidak ditemukan2"));
        return;
    }
    tokenItemID = rows.text(QStringLiteral("typeCode"));
}

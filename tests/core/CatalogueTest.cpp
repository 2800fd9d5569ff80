#include "DatabaseFixture.h"

#include "Catalogue.h"
#include "Clock.h"
#include "GatewayExchange.h"
#include "ProductSelection.h"

#include <stdexcept>

using CatalogueTest = DatabaseFixture;

namespace {
QStringList entries(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}
} // namespace

TEST_F(CatalogueTest, TypeListKeepsItsTextAndGrowsOnEveryFill)
{
    cboTypeTrx.setEditText("Semua Trx");
    ProductSelection::instance().productTable = "stale";
    fillTypeTrxCombo();
    EXPECT_EQ(cboTypeTrx.currentText(), "Semua Trx");
    EXPECT_EQ(entries(cboTypeTrx), QStringList({"Semua Trx", "Payment", "Topup"}));
    EXPECT_TRUE(ProductSelection::instance().productTable.isEmpty());
    fillTypeTrxCombo();
    EXPECT_EQ(cboTypeTrx.count(), 6);
}

TEST_F(CatalogueTest, ChoosingATypeThenAProductFillsTheDependentLists)
{
    cboTypeTrx.setEditText("Payment");
    cboProduk.setEditText("old");
    imgcboTypeProduk.setEditText("old");
    fillProductCombo();
    EXPECT_EQ(cboProduk.currentText(), "");
    EXPECT_EQ(imgcboTypeProduk.currentText(), "");
    EXPECT_TRUE(entries(cboProduk).contains("PLN"));
    EXPECT_EQ(ProductSelection::instance().productTable, "tblProductPayment");

    cboProduk.setEditText("pln");
    fillDetailTypeCombo();
    EXPECT_EQ(entries(imgcboTypeProduk), QStringList({"POSTPAID", "PREPAID", "NON TAGIHAN LISTRIK"}));
    EXPECT_EQ(ProductSelection::instance().productId, "20203");

    cboProduk.setEditText("TELKOM");
    fillDetailTypeCombo();
    EXPECT_EQ(imgcboTypeProduk.count(), 0);
}

TEST_F(CatalogueTest, ProductListOfATypeWithoutProductTableStaysEmpty)
{
    cboTypeTrx.setEditText("Semua Trx");
    EXPECT_NO_THROW(fillProductCombo());
    EXPECT_EQ(cboProduk.count(), 0);
    cboTypeTrx.setEditText("no such type");
    QFile::remove(dbPath("KavraPayment.db"));
    EXPECT_NO_THROW(fillProductCombo());
    EXPECT_THROW(fillDetailTypeCombo(), std::exception);
}

TEST_F(CatalogueTest, ResolveProductCode)
{
    struct Case
    {
        QString type, product, detail, code;
    };
    const Case cases[] = {
        {"Payment", "PLN", "", "PLN"},
        {"Payment", "PLN", "POSTPAID", "PLN"},
        {"Payment", "PLN", "PREPAID", "PPLN"},
        {"Payment", "MULTI BILLER", "ADIRA FINANCE", "ADR"},
        {"Payment", "Kredit Tanpa Agunan", "HSBC", "KHSB"},
        {"Payment", "Kartu Kredit", "CITIBANK", "CBE"},
        {"Topup", "XL", "", "XL"},
    };
    for (const Case& c : cases) {
        GatewayExchange::instance().productCode = "previous";
        EXPECT_EQ(resolveProductCode(c.type, c.product, c.detail), c.code);
        EXPECT_EQ(GatewayExchange::instance().productCode, c.code);
    }
    // A type that does not resolve leaves the code as it was.
    GatewayExchange::instance().productCode = "TEL";
    EXPECT_EQ(resolveProductCode("Semua Trx", "PLN", "POSTPAID"), "TEL");
    EXPECT_EQ(resolveProductCode("Token", "Voucher Game", ""), "TEL");
}

TEST_F(CatalogueTest, UnknownProductUsesThePreviousResolvedProductId)
{
    resolveProductCode("Payment", "PLN", "");
    GatewayExchange::instance().productCode = "kept";
    EXPECT_EQ(resolveProductCode("Payment", "no such biller", "PREPAID"), "PPLN");
}

TEST_F(CatalogueTest, DetailTypeByCodeClosesTheConnection)
{
    EXPECT_EQ(getDetailTypeByTypeCode("KANZ"), "ANZ");
    EXPECT_THROW(openRecordset("SELECT 1"), std::exception);
    EXPECT_THROW(getDetailTypeByTypeCode("NONE"), std::exception);
}

TEST_F(CatalogueTest, EveryNamedProductCodeIsInTheCatalogue)
{
    const QStringList codes = {"PLN", "PPLN", "DEV", "DEV2", "NPLN", "TEL", "WOM", "OTO", "PGN", "SUF", "ADR",
                               "KANZ", "BIIF", "CBE", "OTMT", "GEF", "KHSB", "KGEF", "KSCB", "KCBE"};
    for (const QString& code : codes) {
        const QString found = scalar("KavraPayment.db",
                                     "SELECT count(*) FROM (SELECT ProductCode AS c FROM tblProductPayment"
                                     " UNION ALL SELECT trim(typeCode) FROM tblTypePayment) WHERE c = ?",
                                     {code});
        EXPECT_NE(found, "0") << code.toStdString();
    }
    EXPECT_EQ(scalar("KavraPayment.db", "SELECT trim(typeCode) FROM tblTypePayment WHERE detailType = 'POSTPAID' AND productID = '20203'"), "PLN");
    EXPECT_EQ(scalar("KavraPayment.db", "SELECT ProductCode FROM tblProductPayment WHERE detailProduct = 'TELKOM'"), "TEL");
    // Every top-up denomination carries a point-of-sale item number.
    EXPECT_EQ(scalar("KavraPayment.db", "SELECT count(*) FROM tblTypeTopup2 WHERE ifnull(voucherID, '') = ''"), "0");
}

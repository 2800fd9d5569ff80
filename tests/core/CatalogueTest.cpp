/*
 * Checks the lookups that fill the type, product and detail lists and turn a choice into a product
 * code, run against databases that are provisioned afresh for each test. The lookups keep their
 * results in two shared objects, ProductSelection and GatewayExchange, so what one call stores can
 * decide what a later call returns. The tests therefore call them in the order type, product,
 * detail, or plant a value in the shared fields first to see whether a call changes it.
 */
#include "DatabaseFixture.h"

#include "core/Catalogue.h"
#include "platform/Clock.h"
#include "core/GatewayExchange.h"
#include "core/ProductSelection.h"

#include <stdexcept>

using CatalogueTest = DatabaseFixture;

TEST_F(CatalogueTest, TypeNamesEmptyTheSelection)
{
    // Planted so that the last check proves the call cleared the field, rather than finding it
    // empty from the start.
    ProductSelection::instance().productTable = "stale";
    EXPECT_EQ(transactionTypeNames(), QStringList({"Semua Trx", "Payment", "Topup"}));
    EXPECT_TRUE(ProductSelection::instance().productTable.isEmpty());
}

TEST_F(CatalogueTest, ChoosingATypeThenAProductGivesTheDependentLists)
{
    // This call must come first: it records the type and its product table, which
    // detailTypesOfProduct is not given as arguments.
    EXPECT_TRUE(productNamesOfType("Payment").contains("PLN"));
    EXPECT_EQ(ProductSelection::instance().selectedType, "Payment");
    EXPECT_EQ(ProductSelection::instance().productTable, "tblProductPayment");

    // The lower-case name still finds PLN and records its id 20203. A product without detail
    // types, such as TELKOM, gives an empty list and no error.
    EXPECT_EQ(detailTypesOfProduct("pln"), QStringList({"POSTPAID", "PREPAID", "NON TAGIHAN LISTRIK"}));
    EXPECT_EQ(ProductSelection::instance().productId, "20203");
    EXPECT_TRUE(detailTypesOfProduct("TELKOM").isEmpty());
}

TEST_F(CatalogueTest, ProductListOfATypeWithoutProductTableStaysEmpty)
{
    EXPECT_TRUE(productNamesOfType("Semua Trx").isEmpty());
    // With the database file gone, an unknown type still gives an empty list, while a product
    // lookup throws.
    QFile::remove(dbPath("KavraPayment.db"));
    EXPECT_TRUE(productNamesOfType("no such type").isEmpty());
    EXPECT_THROW(detailTypesOfProduct("PLN"), std::exception);
}

TEST_F(CatalogueTest, ResolveProductCode)
{
    struct Case
    {
        QString type, product, detail, code;
    };
    // Without a detail the product's own code counts; a detail with a code of its own takes its
    // place, so PLN gives PLN but PLN with PREPAID gives PPLN.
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
    // Leaves PLN's product id behind. The unknown biller below sets no id of its own, so PREPAID
    // is looked up under PLN and gives PPLN instead of "kept".
    resolveProductCode("Payment", "PLN", "");
    GatewayExchange::instance().productCode = "kept";
    EXPECT_EQ(resolveProductCode("Payment", "no such biller", "PREPAID"), "PPLN");
}

TEST_F(CatalogueTest, DetailTypeByCodeClosesTheConnection)
{
    EXPECT_EQ(getDetailTypeByTypeCode("KANZ"), "ANZ");
    // The statement needs no table, so the throw shows that no connection is open after the
    // lookup.
    EXPECT_THROW(openRecordset("SELECT 1"), std::exception);
    EXPECT_THROW(getDetailTypeByTypeCode("NONE"), std::exception);
}

TEST_F(CatalogueTest, EveryNamedProductCodeIsInTheCatalogue)
{
    const QStringList codes = {"PLN", "PPLN", "DEV", "DEV2", "NPLN", "TEL", "WOM", "OTO", "PGN", "SUF", "ADR",
                               "KANZ", "BIIF", "CBE", "OTMT", "GEF", "KHSB", "KGEF", "KSCB", "KCBE"};
    for (const QString& code : codes) {
        // A code may come from the product table or, trimmed of blanks, from the detail table. It
        // can stand in both, so the check asks for a count other than 0, not for exactly 1.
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

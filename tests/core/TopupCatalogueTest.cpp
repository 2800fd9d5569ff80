#include "DatabaseFixture.h"

#include "core/TopupCatalogue.h"

// The catalogue shows no box: a lookup that finds nothing returns no value and the notice the
// top-up frame shows.
class TopupCatalogueTest : public DatabaseFixture
{
protected:
    template <typename Value>
    void expectNotFound(const CatalogueLookup<Value>& found, const QString& notice)
    {
        EXPECT_EQ(found.value, std::nullopt) << notice.toStdString();
        EXPECT_EQ(found.notFound, notice);
        EXPECT_TRUE(env->dialogs.texts().isEmpty()) << notice.toStdString();
    }
};

TEST_F(TopupCatalogueTest, TopupProductsAmountsAndCardNumber)
{
    EXPECT_EQ(topupProductNames(), QStringList({"Telkomsel", "Indosat", "XL", "Three", "Smartfren", "Axis", "Esia", "Flexi"}));
    EXPECT_EQ(topupAmounts("xl").value, QStringList({"5000", "10000", "20000", "25000", "50000", "100000"}));
    EXPECT_EQ(topupCardNo("telkomsel").value, "Telkomsel");
    EXPECT_EQ(topupCardNo("telkomsel").notFound, "");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TopupLookupsThatFindNothing)
{
    expectNotFound(topupAmounts("Tel"), "voucher tidak ditemukan");
    expectNotFound(topupCardNo("Tel"), "itemID tidak ditemukan");
}

TEST_F(TopupCatalogueTest, TokenTypesAmountsAndCodes)
{
    EXPECT_EQ(tokenProductNames(), QStringList({"Voucher Game", "Voucher Streaming", "Voucher Belanja"}));

    const TokenTypes types = tokenTypesOf("voucher g");
    EXPECT_EQ(types.productCode, "VGAME");
    EXPECT_EQ(types.voucherTypes, QStringList({"Garuda Points", "Nusa Credits"}));

    const TokenAmounts amounts = tokenAmountsOf(types.productCode, "Nusa Credits");
    EXPECT_EQ(amounts.tokenId, "NSC");
    EXPECT_EQ(amounts.amounts, QStringList({"10000", "25000", "50000"}));

    EXPECT_EQ(tokenItemId(amounts.tokenId, "25000").value, "NSC25");
    EXPECT_EQ(tokenCardNo("Voucher S").value, "VSTRM");
    // An empty token id matches the first token of any product with that amount.
    EXPECT_EQ(tokenItemId("", "50000").value, "GRP50");
    EXPECT_EQ(types.notFound, "");
    EXPECT_EQ(amounts.notFound, "");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TokenLookupsThatFindNothing)
{
    const TokenTypes noProduct = tokenTypesOf("Pulsa");
    EXPECT_EQ(noProduct.productCode, "");
    EXPECT_EQ(noProduct.notFound, "Produk tidak ditemukan");

    // A voucher type the product does not have is no notice at all.
    const TokenAmounts none = tokenAmountsOf("VGAME", "Layar Kita");
    EXPECT_EQ(none.tokenId, "");
    EXPECT_TRUE(none.amounts.isEmpty());
    EXPECT_EQ(none.notFound, "");

    expectNotFound(tokenCardNo("Pulsa"), "itemID tidak ditemukan");
    expectNotFound(tokenItemId("GRP", "12345"), "itemID tidak ditemukan2");
    // A stored id is no pattern: "_" in it matches only "_".
    expectNotFound(tokenItemId("G_P", "10000"), "itemID tidak ditemukan2");
}

TEST_F(TopupCatalogueTest, SubTypeAndTokenWithoutRowsReturnTheNotice)
{
    exec("KavraPayment.db", "INSERT INTO tblProductToken VALUES ('Voucher Kosong', 'VKSG')");
    const TokenTypes noTypes = tokenTypesOf("Voucher Kosong");
    EXPECT_EQ(noTypes.productCode, "");
    EXPECT_EQ(noTypes.notFound, "item tidak ditemukan");

    exec("KavraPayment.db", "INSERT INTO tblSubProductToken VALUES ('VKSG', 'Tanpa Nominal', 'TNM')");
    const TokenAmounts noAmounts = tokenAmountsOf("VKSG", "Tanpa Nominal");
    EXPECT_EQ(noAmounts.tokenId, "");
    EXPECT_EQ(noAmounts.notFound, "token tidak ditemukan");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

// A sale logged by its item id finds its voucher type again; an item the catalogue no longer has,
// or whose token no type sells, finds none.
TEST_F(TopupCatalogueTest, TheVoucherTypeOfASoldItem)
{
    EXPECT_EQ(tokenVoucherTypeOfItem("NSC25"), "Nusa Credits");
    EXPECT_EQ(tokenVoucherTypeOfItem("GRP10"), "Garuda Points");
    EXPECT_EQ(tokenVoucherTypeOfItem("BLM100"), "Belanja Mart");
    EXPECT_EQ(tokenVoucherTypeOfItem("NSC"), std::nullopt);
    EXPECT_EQ(tokenVoucherTypeOfItem("nsc25"), std::nullopt);
    EXPECT_EQ(tokenVoucherTypeOfItem(""), std::nullopt);
    exec("KavraPayment.db", "INSERT INTO tblTypeToken VALUES ('ZZZ', '10000', 'ZZZ10')");
    EXPECT_EQ(tokenVoucherTypeOfItem("ZZZ10"), std::nullopt);
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

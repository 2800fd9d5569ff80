#include "DatabaseFixture.h"

#include "core/AppMessages.h"
#include "core/TopupCatalogue.h"

class TopupCatalogueTest : public DatabaseFixture
{
protected:
    void expectOnlyMessage(const QString& text)
    {
        ASSERT_EQ(env->dialogs.texts(), QStringList({text}));
        EXPECT_EQ(env->dialogs.last().icon, DialogIcon::Information);
        EXPECT_EQ(env->dialogs.last().title, applicationTitle());
        env->dialogs.clear();
    }
};

TEST_F(TopupCatalogueTest, TopupProductsAmountsAndCardNumber)
{
    EXPECT_EQ(topupProductNames(), QStringList({"Telkomsel", "Indosat", "XL", "Three", "Smartfren", "Axis", "Esia", "Flexi"}));
    EXPECT_EQ(topupAmounts("xl"), QStringList({"5000", "10000", "20000", "25000", "50000", "100000"}));
    EXPECT_EQ(topupCardNo("telkomsel"), "Telkomsel");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TopupLookupsThatFindNothing)
{
    EXPECT_EQ(topupAmounts("Tel"), std::nullopt);
    expectOnlyMessage("voucher tidak ditemukan");
    EXPECT_EQ(topupCardNo("Tel"), std::nullopt);
    expectOnlyMessage("itemID tidak ditemukan");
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

    EXPECT_EQ(tokenItemId(amounts.tokenId, "25000"), "NSC25");
    EXPECT_EQ(tokenCardNo("Voucher S"), "VSTRM");
    // An empty token id matches the first token of any product with that amount.
    EXPECT_EQ(tokenItemId("", "50000"), "GRP50");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TokenLookupsThatFindNothing)
{
    EXPECT_EQ(tokenTypesOf("Pulsa").productCode, "");
    expectOnlyMessage("Produk tidak ditemukan");

    const TokenAmounts none = tokenAmountsOf("VGAME", "Layar Kita");
    EXPECT_EQ(none.tokenId, "");
    EXPECT_TRUE(none.amounts.isEmpty());
    EXPECT_TRUE(env->dialogs.texts().isEmpty());

    EXPECT_EQ(tokenCardNo("Pulsa"), std::nullopt);
    expectOnlyMessage("itemID tidak ditemukan");
    EXPECT_EQ(tokenItemId("GRP", "12345"), std::nullopt);
    expectOnlyMessage("itemID tidak ditemukan2");
    // A stored id is no pattern: "_" in it matches only "_".
    EXPECT_EQ(tokenItemId("G_P", "10000"), std::nullopt);
    expectOnlyMessage("itemID tidak ditemukan2");
}

TEST_F(TopupCatalogueTest, SubTypeAndTokenWithoutRowsTellTheOperator)
{
    exec("KavraPayment.db", "INSERT INTO tblProductToken VALUES ('Voucher Kosong', 'VKSG')");
    EXPECT_EQ(tokenTypesOf("Voucher Kosong").productCode, "");
    expectOnlyMessage("item tidak ditemukan");

    exec("KavraPayment.db", "INSERT INTO tblSubProductToken VALUES ('VKSG', 'Tanpa Nominal', 'TNM')");
    EXPECT_EQ(tokenAmountsOf("VKSG", "Tanpa Nominal").tokenId, "");
    expectOnlyMessage("token tidak ditemukan");
}

#include "DatabaseFixture.h"

#include "AppMessages.h"
#include "TopupCatalogue.h"

#include <stdexcept>

class TopupCatalogueTest : public DatabaseFixture
{
protected:
    QStringList entries(const QComboBox& combo) const
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts.append(combo.itemText(i));
        return texts;
    }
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
    fillTopupProductCombo();
    EXPECT_EQ(entries(imgcboProduct),
              QStringList({"Telkomsel", "Indosat", "XL", "Three", "Smartfren", "Axis", "Esia", "Flexi"}));
    // The image combo's keys are the names: a second fill without emptying the list fails.
    EXPECT_THROW(fillTopupProductCombo(), std::exception);

    imgcboProduct.setEditText(" xl ");
    fillTopupAmountCombo();
    EXPECT_EQ(entries(cboAmountTopup), QStringList({"5000", "10000", "20000", "25000", "50000", "100000"}));
    EXPECT_EQ(entries(imgCboVoucherType), QStringList({"Reguler"}));

    cardNo = "old";
    setTopupCardNo("telkomsel");
    EXPECT_EQ(cardNo, "Telkomsel");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TopupLookupsThatFindNothing)
{
    imgcboProduct.setEditText("Tel");
    fillTopupAmountCombo();
    expectOnlyMessage("voucher tidak ditemukan");
    EXPECT_EQ(cboAmountTopup.count(), 0);
    EXPECT_EQ(imgCboVoucherType.count(), 0);

    cardNo = "old";
    setTopupCardNo("Tel");
    expectOnlyMessage("itemID tidak ditemukan");
    EXPECT_EQ(cardNo, "");
}

TEST_F(TopupCatalogueTest, TokenTypesAmountsAndCodes)
{
    fillTokenProductCombo();
    EXPECT_EQ(entries(imgcboProduct), QStringList({"Voucher Game", "Voucher Streaming", "Voucher Belanja"}));

    imgCboVoucherType.addItem("old");
    const QString code = fillTokenTypeCombo("voucher g");
    EXPECT_EQ(code, "VGAME");
    EXPECT_EQ(entries(imgCboVoucherType), QStringList({"Garuda Points", "Nusa Credits"}));

    const QString tokenId = fillTokenAmountCombo(code, "Nusa Credits");
    EXPECT_EQ(tokenId, "NSC");
    EXPECT_EQ(entries(cboAmountTopup), QStringList({"10000", "25000", "50000"}));

    setTokenItemId(tokenId, "25000");
    EXPECT_EQ(tokenItemID, "NSC25");
    setTokenCardNo("Voucher S");
    EXPECT_EQ(cardNo, "VSTRM");
    // An empty token id matches the first token of any product with that amount.
    setTokenItemId("", "50000");
    EXPECT_EQ(tokenItemID, "GRP50");
    EXPECT_TRUE(env->dialogs.texts().isEmpty());
}

TEST_F(TopupCatalogueTest, TokenLookupsThatFindNothingKeepEarlierValues)
{
    EXPECT_EQ(fillTokenTypeCombo("Pulsa"), "");
    expectOnlyMessage("Produk tidak ditemukan");

    cboAmountTopup.addItem("old");
    EXPECT_EQ(fillTokenAmountCombo("VGAME", "Layar Kita"), "");
    EXPECT_EQ(cboAmountTopup.count(), 0);
    EXPECT_TRUE(env->dialogs.texts().isEmpty());

    cardNo = "VGAME";
    setTokenCardNo("Pulsa");
    expectOnlyMessage("itemID tidak ditemukan");
    EXPECT_EQ(cardNo, "VGAME");

    tokenItemID = "GRP10";
    setTokenItemId("GRP", "12345");
    expectOnlyMessage("itemID tidak ditemukan2");
    EXPECT_EQ(tokenItemID, "GRP10");

    // A stored id is no pattern: "_" in it matches only "_".
    setTokenItemId("G_P", "10000");
    expectOnlyMessage("itemID tidak ditemukan2");
}

TEST_F(TopupCatalogueTest, SubTypeAndTokenWithoutRowsTellTheOperator)
{
    exec("KavraPayment.db", "INSERT INTO tblProductToken VALUES ('Voucher Kosong', 'VKSG')");
    EXPECT_EQ(fillTokenTypeCombo("Voucher Kosong"), "");
    expectOnlyMessage("item tidak ditemukan");

    exec("KavraPayment.db", "INSERT INTO tblSubProductToken VALUES ('VKSG', 'Tanpa Nominal', 'TNM')");
    EXPECT_EQ(fillTokenAmountCombo("VKSG", "Tanpa Nominal"), "");
    expectOnlyMessage("token tidak ditemukan");
}

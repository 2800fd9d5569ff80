#include "LegacyFixture.h"

#include "core/GatewayExchange.h"
#include "legacy/frmPreviewStruk.h"

#include "controls/PictureBox.h"
#include "controls/MyButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

const QString FormatNotFound = QStringLiteral("Format cetak Struk tidak ditemukan");

} // namespace

using LegacyAlternatives = LegacyFixture;

// reprintStrukLama chooses by the window's product and detail texts.
TEST_F(LegacyAlternatives, ReprintStrukLamaFollowsTheWindowsProductTexts)
{
    window->reprintStrukLama(); // an empty list: nothing
    EXPECT_TRUE(boxTexts().isEmpty());

    insertLog(logRow("1", "08:00:00", "Payment", "PLN", "5300001"));
    insertLog(logRow("2", "08:01:00", "Payment", "CBE", "4000001"));
    LogRow lower = logRow("3", "08:02:00", "Payment", "PLN");
    lower.status = "sukses"; // listed under "Semua Trx", but not "Sukses" exactly
    insertLog(lower);
    insertLog(logRow("4", "08:03:00", "Payment", "OTMT"));
    listDay("Semua Trx");

    // "PLN" (not prepaid): the payment reprint by prefix.
    chooseItem(window->cboTypeTransaksi, "Payment");
    chooseItem(window->cboProduk, "PLN");
    selectRow("1");
    window->reprintStrukLama();
    EXPECT_EQ(layoutNames(), QStringList({"printStrukPLNPerArea"}));
    EXPECT_EQ(logosDrawn(), QStringList({"LogoVOR46.bmp@161,37"}));

    // A row that is not "Sukses": nothing at all.
    calls.clear();
    env->dialogs.clear();
    selectRow("3");
    window->reprintStrukLama();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());

    // A product text without a reprint: told, nothing printed.
    chooseItem(window->cboProduk, "TELKOM");
    selectRow("1");
    window->reprintStrukLama();
    EXPECT_EQ(boxTexts(), QStringList({FormatNotFound}));

    // "Kredit Tanpa Agunan" with "CitiBank": the message, the instalment receipt with its own
    // caption, then the payment reprint (which has no layout for this product code).
    env->dialogs.clear();
    window->cboProduk->lineEdit()->setText("Kredit Tanpa Agunan");
    window->imgcboTypeProduk->lineEdit()->setText("CitiBank");
    GatewayExchange::instance().productCaption = "KTA-from an earlier reprint";
    selectRow("2");
    window->reprintStrukLama();
    EXPECT_EQ(layoutNames(), QStringList({"printStrukCicilanKTA"}));
    EXPECT_EQ(calls.last().caption, "KTA-CitiBank");
    EXPECT_EQ(calls.last().logId, "2");
    EXPECT_EQ(boxTexts(), QStringList({"cetak Struk KTA : CitiBank", FormatNotFound}));

    // "Cicilan Kendaraan": its caption set as the pop-up sets it; a detail it does not know is told.
    env->dialogs.clear();
    window->cboProduk->lineEdit()->setText("Cicilan Kendaraan");
    window->imgcboTypeProduk->lineEdit()->setText("BII Finance");
    selectRow("4");
    window->reprintStrukLama();
    EXPECT_EQ(calls.last().caption, "Cicilan Kendaraan-BII Finance");
    EXPECT_EQ(calls.last().logId, "4");
    window->imgcboTypeProduk->lineEdit()->setText("Adira");
    window->reprintStrukLama();
    EXPECT_EQ(boxTexts(), QStringList({"cetak Struk : Cicilan Kendaraan BII Finance", FormatNotFound}));
}

// The validation of the typed values, in its order, with the focus it leaves.
TEST_F(LegacyAlternatives, ReprintStrukByInputValidatesInOrder)
{
    const struct
    {
        const char* type;
        const char* number;
        const char* reference;
        const char* message;
        QWidget* frmStrukKavraClient::*focus;
    } cases[] = {
        {"", "", "", "Transaksi tidak boleh kosong", nullptr},
        {"Topup", "", "R", "No Tujuan, tidak boleh kosong", nullptr},
        {"Payment", "", "R", "ID Pelanggan, tidak boleh kosong", nullptr},
        {"Payment", "53", "", " Reference No, tidak boleh kosong", nullptr},
        {"topup", "", "", " Reference No, tidak boleh kosong", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        env->dialogs.clear();
        window->cboTypeTransaksi->lineEdit()->setText(QLatin1String(c.type));
        window->txtNo_Tujuan->setText(QLatin1String(c.number));
        window->txtReferenceNo->setText(QLatin1String(c.reference));
        window->reprintStrukByInput();
        EXPECT_EQ(boxTexts(), QStringList({QLatin1String(c.message)}));
    }
    EXPECT_TRUE(window->cboTypeTransaksi->hasFocus() || window->cboTypeTransaksi->lineEdit()->hasFocus());
    // A type that is none of the two passes the checks and asks nothing.
    env->dialogs.clear();
    window->cboTypeTransaksi->lineEdit()->setText("topup");
    window->txtReferenceNo->setText("R");
    window->reprintStrukByInput();
    EXPECT_TRUE(boxTexts().isEmpty());
}

// The typed transaction is searched on the picked day (also right after the list was filled);
// the question shows the row found and that row prints; Cancel prints nothing.
TEST_F(LegacyAlternatives, ReprintStrukByInputPrintsTheRowItShows)
{
    insertLog(logRow("11", "08:00:00", "Payment", "PLN", "5300001"));
    insertLog(logRow("12", "09:00:00", "Payment", "PLN", "5300002"));
    listDay("Payment", "PLN");
    typeInto(window->txtNo_Tujuan, "5300002");
    typeInto(window->txtReferenceNo, "REF1");
    env->dialogs.answerNext(DialogAnswer::Cancel);
    window->reprintStrukByInput();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts().first(), QStringLiteral("Struk                 :2026-01-15 09:00:00\r\n"
                                                 "Transaksi           :Payment\r\n"
                                                 "ID Pelanggan       :5300002\r\n"
                                                 "ReferenceNo       :REF12\r\n"
                                                 "akan dicetak ulang ?"));
    EXPECT_TRUE(calls.isEmpty());

    const struct
    {
        DialogAnswer answer;
        const char* layout;
        const char* logo;
    } answers[] = {{DialogAnswer::Yes, "printStrukPLNMendatarNonSub", "LogoVOR46.bmp@161,52"},
                   {DialogAnswer::No, "printStrukPLNMenurunLama", "LogoVOR46.bmp@60,90"}};
    window->txtNo_Tujuan->setText("5300001");
    for (const auto& a : answers) {
        calls.clear();
        receipts().page.clear();
        env->dialogs.clear();
        env->dialogs.answerNext(DialogAnswer::Ok);
        env->dialogs.answerNext(a.answer);
        window->reprintStrukByInput();
        EXPECT_EQ(layoutNames(), QStringList({QLatin1String(a.layout)}));
        EXPECT_EQ(logosDrawn(), QStringList({QLatin1String(a.logo)}));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].logId, "11");
        EXPECT_EQ(calls[0].voucherSn, "SRRN11");
        EXPECT_EQ(calls[0].strukType, "Payment");
        EXPECT_EQ(window->record.strukType, "");
    }

    // Nothing of the day matches: told, nothing asked.
    env->dialogs.clear();
    window->txtNo_Tujuan->setText("9999");
    window->reprintStrukByInput();
    EXPECT_EQ(boxTexts(), QStringList({"Data Transaksi tidak ditemukan"}));
}

TEST_F(LegacyAlternatives, ReprintStrukChooseFormat)
{
    window->reprintStrukChooseFormat(); // no selected row: it ends
    EXPECT_TRUE(boxTexts().isEmpty());

    insertLog(logRow("21", "08:00:00", "Payment", "PLN", "1300001"));
    insertLog(logRow("22", "08:01:00", "Payment", "PLN", "5400001"));
    insertLog(logRow("23", "08:02:00", "Payment", "PLN", "5100001"));
    listDay("Payment", "PLN");
    const struct
    {
        const char* logId;
        DialogAnswer answer;
        QStringList layouts;
        QStringList logos;
    } cases[] = {
        {"21", DialogAnswer::Yes, {"printStrukPLNMendatarResi"}, {"LogoVOR46.bmp@166,43"}},
        {"21", DialogAnswer::No, {"printStrukPLNMendatarResi"}, {"LogoVOR46.bmp@166,43"}},
        {"22", DialogAnswer::Yes, {"printStrukPLNFormatBaru"}, {"LogoVOR46.bmp@5,5"}},
        {"22", DialogAnswer::No, {"printStrukPLNMendatarNonSub"}, {"LogoVOR46.bmp@5,5"}},
        {"22", DialogAnswer::Cancel, {}, {}},
        {"23", DialogAnswer::Yes, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logId);
        calls.clear();
        receipts().page.clear();
        env->dialogs.clear();
        env->dialogs.answerNext(c.answer);
        selectRow(QLatin1String(c.logId));
        window->reprintStrukChooseFormat();
        EXPECT_EQ(layoutNames(), c.layouts);
        EXPECT_EQ(logosDrawn(), c.logos);
        ASSERT_FALSE(env->dialogs.boxes().isEmpty());
        EXPECT_EQ(env->dialogs.boxes().first().buttons, DialogButtons::YesNoCancel);
        EXPECT_EQ(window->record.strukType, "");
        for (const LayoutCall& call : calls)
            EXPECT_EQ(call.logId, QLatin1String(c.logId));
    }
    EXPECT_EQ(boxTexts().last(), FormatNotFound); // prefix 51 has no layout here
}

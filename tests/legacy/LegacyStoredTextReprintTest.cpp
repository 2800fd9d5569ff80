#include "LegacyFixture.h"

#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptPrintCheck.h"
#include "TimerDriving.h"
#include "legacy/frmPreviewStruk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include "controls/PictureBox.h"
#include "controls/MyButton.h"

namespace {

// A stored text of `length` characters whose pieces can be told apart: "a" * 50, "b" * 50, ...
QString storedText(int length)
{
    QString text = QStringLiteral(""); // an empty text, not NULL
    for (int i = 0; i < length; ++i)
        text.append(QChar('a' + (i / 50) % 26));
    return text;
}

} // namespace

class LegacyStoredText : public LegacyFixture
{
protected:
    // Runs a reprint with the preview closed by its close box as soon as it shows, and the format
    // question answered; what the preview showed is kept.
    void runWithPreview(const std::function<void()>& reprint, DialogAnswer answer)
    {
        previewed.clear();
        previewTitle.clear();
        WhenModalShown<frmPreviewStruk> closePreview([this](frmPreviewStruk& preview) {
            previewed = preview.txtStringTampilPreview->toPlainText();
            previewTitle = preview.windowTitle();
            previewFooter = preview.lblPreviewStruk1->text();
            preview.close();
        });
        env->dialogs.answerNext(answer);
        reprint();
        previewShown = closePreview.acted();
    }

    // Clicks the list's line whose Amount column shows `amount`.
    void clickLineOfAmount(const QString& amount)
    {
        int line = -1;
        for (int i = 0; i < listedCount(); ++i)
            if (listedText(i, LegacyColumn::Amount) == amount)
                line = i;
        ASSERT_GE(line, 0);
        QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {}, linePoint(line));
    }

    QString previewed;
    QString previewTitle;
    QString previewFooter;
    bool previewShown = false;
};

// The cut of a stored text, in the reprints that take the short last piece (all of them now, the
// electricity ones included) and the preview record they fill; a text needing a 26th line is
// told as not printed and nothing is shown.
TEST_F(LegacyStoredText, CutsTheWholeTextIntoFiftyCharacterLines)
{
    const struct
    {
        int length;
        double count;
        int lines;
    } cases[] = {{0, 0, 0}, {30, 1.6, 1}, {100, 2, 2}, {120, 3.4, 3}, {1250, 25, 25}};
    int logId = 300;
    for (const bool electricity : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.length) + (electricity ? " SPLN" : " TELKOM"));
            const QString id = QString::number(++logId);
            const QString time = QStringLiteral("11:%1:00").arg(logId - 300, 2, 10, QLatin1Char('0'));
            insertLog(logRow(id, time, "Payment", "TELKOM", "0215551234"));
            insertDetailText(electricity ? "tblAddDataTrxSPLN" : "tblAddDataTrxTELKOM", id, "2026-01-15 " + time,
                             "0215551234", "REF" + id, storedText(c.length));
            QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
            listDay("Payment");
            selectRow(id);
            runWithPreview([&] { electricity ? window->cetakUlangSPLNBaris() : window->cetakUlangTELKOMBaris(); },
                           DialogAnswer::Cancel);
            EXPECT_TRUE(previewShown);
            const LegacyReceiptRecord& r = window->record;
            EXPECT_DOUBLE_EQ(r.textLineCount, c.count);
            const QString text = storedText(c.length);
            QString rest;
            for (int i = 1; i <= c.lines; ++i) {
                EXPECT_EQ(r.messageLines[size_t(i)], text.mid((i - 1) * 50, 50));
                if (i >= 2)
                    rest += text.mid((i - 1) * 50, 50) + "\r\n";
            }
            EXPECT_EQ(r.messageLines[size_t(c.lines + 1 > 25 ? 25 : c.lines + 1)].isEmpty(), c.lines < 25);
            const ReceiptPreviewText& preview = ReceiptPreviewText::instance();
            EXPECT_EQ(preview.previewTextA, rest);
            EXPECT_EQ(electricity ? preview.previewHeader : preview.previewTextB, text.left(50));
            EXPECT_TRUE((electricity ? preview.previewTextB : preview.previewHeader).isEmpty());
            EXPECT_EQ(preview.previewFooter, id + "/T0001/15-Jan-26/" + time + "/PC-Kavra");
            EXPECT_TRUE(receipts().page.entries().isEmpty()); // Cancel prints nothing
        }
    }
    // 1251 characters: a 26th line; logged and told, no preview, nothing printed.
    insertLog(logRow("399", "12:00:00", "Payment", "TELKOM", "0215551234"));
    insertDetailText("tblAddDataTrxTELKOM", "399", "2026-01-15 12:00:00", "0215551234", "REF399", storedText(1251));
    QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
    listDay("Payment");
    selectRow("399");
    env->dialogs.clear();
    runWithPreview([&] { window->cetakUlangTELKOMBaris(); }, DialogAnswer::Yes);
    EXPECT_FALSE(previewShown);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().startsWith(ReceiptNotPrintedMessage + "Subscript out of range"));
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(receipts().page.entries().isEmpty());
}

// Two payments of one customer on one day: each row reprints its own stored text, with its own
// totals, the logo of its reprint and the layout the answer chooses.
TEST_F(LegacyStoredText, SameDayPaymentsEachReprintTheirOwnText)
{
    LogRow first = logRow("401", "08:00:00", "Payment", "TELKOM", "0215551234");
    first.destination = "2500";
    LogRow second = logRow("402", "15:00:00", "Payment", "TELKOM", "0215551234");
    second.destination = "3000";
    second.amount = "99000";
    insertLog(first);
    insertLog(second);
    insertDetailText("tblAddDataTrxTELKOM", "401", "2026-01-15 08:00:00", "0215551234", "REF401", "PAGI");
    insertDetailText("tblAddDataTrxTELKOM", "402", "2026-01-15 15:00:00", "0215551234", "REF402", "SORE");
    listDay("Payment");
    selectRow("402");
    runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Yes);
    EXPECT_EQ(previewTitle, "preview Struk-TELKOM");
    EXPECT_EQ(previewed, "SORE\n(Copy struk)\n");
    EXPECT_EQ(logosDrawn(), QStringList({"LogoVOR46.bmp@5,5"}));
    QStringList drawn = receipts().page.drawnTexts();
    EXPECT_EQ(drawn.count("SORE"), 2);
    EXPECT_TRUE(drawn.contains("ADMIN BANK  :3,000"));
    EXPECT_TRUE(drawn.contains("TOTAL BAYAR :99,000"));
    EXPECT_FALSE(drawn.contains("PAGI"));

    receipts().page.clear();
    selectRow("401");
    runWithPreview([&] { window->cetakUlangTELKOMBaris(); }, DialogAnswer::No);
    EXPECT_EQ(logosDrawn(), QStringList({"logo_bri01.bmp@5,5"}));
    drawn = receipts().page.drawnTexts();
    EXPECT_EQ(drawn.count("PAGI"), 2); // stacked: each copy once at X 5
    EXPECT_TRUE(drawn.contains("ADMIN BANK  :2,500"));
    EXPECT_FALSE(drawn.contains("SORE"));
    EXPECT_EQ(window->record.formatAnswer, DialogAnswer::No);
}

// Two payments of one customer in one second under one trace number (a reused trace number), with
// another product's payment of the same keys written between them: each list line reprints the
// stored text written with its own log row beside that row's own totals, never the first text of
// the three values.
TEST_F(LegacyStoredText, PaymentsSharingTimeTraceAndCustomerEachReprintTheirOwnText)
{
    LogRow first = logRow("701", "10:00:00", "Payment", "TELKOM", "0215551234");
    LogRow other = logRow("701", "10:00:00", "Payment", "Seluler", "0215551234");
    LogRow second = first;
    second.destination = "3000";
    second.amount = "99000";
    other.amount = "50000";
    insertLog(first);
    insertDetailText("tblAddDataTrxTELKOM", "701", "2026-01-15 10:00:00", "0215551234", "REF701", "PERTAMA");
    insertLog(other);
    insertDetailText("tblAddDataTrxSeluler", "701", "2026-01-15 10:00:00", "0215551234", "REF701", "SELULER");
    insertLog(second);
    insertDetailText("tblAddDataTrxTELKOM", "701", "2026-01-15 10:00:00", "0215551234", "REF701", "KEDUA");
    listDay("Payment");
    const struct
    {
        const char* amount; // the line's Amount, by which it is picked
        const char* text;
        const char* otherText;
        const char* fee;
        const char* total;
    } cases[] = {
        {"99,000", "KEDUA", "PERTAMA", "ADMIN BANK  :3,000", "TOTAL BAYAR :99,000"},
        {"125,000", "PERTAMA", "KEDUA", "ADMIN BANK  :2,500", "TOTAL BAYAR :125,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ASSERT_NO_FATAL_FAILURE(clickLineOfAmount(QLatin1String(c.amount)));
        receipts().page.clear();
        runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Yes);
        EXPECT_EQ(previewed, QLatin1String(c.text) + "\n(Copy struk)\n");
        const QStringList drawn = receipts().page.drawnTexts();
        const std::string seen = drawn.join(" | ").toStdString();
        EXPECT_EQ(drawn.count(QLatin1String(c.text)), 2) << seen;
        EXPECT_FALSE(drawn.contains(QLatin1String(c.otherText))) << seen;
        EXPECT_FALSE(drawn.contains("SELULER")) << seen;
        EXPECT_TRUE(drawn.contains(QLatin1String(c.fee))) << seen;
        EXPECT_TRUE(drawn.contains(QLatin1String(c.total))) << seen;
    }
}

// A Seluler payment logged with the trace number, time, customer and reference of a telephone
// payment: whichever road reprints the Seluler row (the list's telephone reprint, the typed reprint
// with the product box on another product), it prints its own product's stored text beside its own
// totals, or says that it has none; never the telephone payment's text.
TEST_F(LegacyStoredText, ARowPrintsOnlyItsOwnProductsText)
{
    LogRow seluler = logRow("711", "10:00:00", "Payment", "Seluler", "0215551234");
    seluler.amount = "50000";
    seluler.destination = "1000";
    LogRow telkom = logRow("711", "10:00:00", "Payment", "TELKOM", "0215551234");
    insertLog(seluler);
    insertLog(telkom);
    insertDetailText("tblAddDataTrxTELKOM", "711", "2026-01-15 10:00:00", "0215551234", "REF711", "TELEPON");
    listDay("Payment");
    enum class Road { ListTelkom, Typed };
    const struct
    {
        const char* what;
        bool ownText; // the Seluler payment has its own stored text
        Road road;
    } cases[] = {
        {"no text of its own, list", false, Road::ListTelkom},
        {"no text of its own, typed", false, Road::Typed},
        {"its own text, list", true, Road::ListTelkom},
        {"its own text, typed", true, Road::Typed},
    };
    bool ownTextWritten = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ownText && !ownTextWritten) {
            insertDetailText("tblAddDataTrxSeluler", "711", "2026-01-15 10:00:00", "0215551234", "REF711", "SELULER");
            ownTextWritten = true;
        }
        env->dialogs.clear();
        receipts().page.clear();
        if (c.road == Road::ListTelkom) {
            ASSERT_NO_FATAL_FAILURE(clickLineOfAmount("50,000"));
            runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Yes);
        } else {
            window->ListView1->clearSelection();
            window->cboTypeTransaksi->lineEdit()->setText("Payment");
            window->cboProduk->lineEdit()->setText("TELKOM");
            window->imgcboTypeProduk->lineEdit()->setText("");
            window->txtNo_Tujuan->setText("0215551234");
            window->txtReferenceNo->setText("REF711");
            env->dialogs.answerNext(DialogAnswer::Ok);
            runWithPreview([&] { window->reprintStrukByInput(); }, DialogAnswer::Yes);
        }
        const QStringList drawn = receipts().page.drawnTexts();
        const std::string seen = (boxTexts().join(" | ") + " || " + drawn.join(" | ")).toStdString();
        EXPECT_FALSE(drawn.contains("TELEPON")) << seen;
        EXPECT_FALSE(previewed.contains("TELEPON")) << seen;
        if (!c.ownText) {
            EXPECT_FALSE(previewShown) << seen;
            EXPECT_EQ(boxTexts().last(), "Data tidak ditemukan") << seen;
            EXPECT_TRUE(drawn.isEmpty()) << seen;
            continue;
        }
        EXPECT_TRUE(previewShown) << seen;
        EXPECT_EQ(ReceiptPreviewText::instance().previewTextB, "SELULER") << seen;
        EXPECT_EQ(drawn.count("SELULER"), 2) << seen;
        EXPECT_TRUE(drawn.contains("TOTAL BAYAR :50,000")) << seen;
    }
}

// Twins of one second, trace number and customer whose earlier twins have no stored text: a
// refused payment and one whose answer never came (reference "none", no detail row, or the empty
// detail row a payment writes before it is sent), a payment settled paid without a text. Each
// listed line prints its own text beside its own totals, or says it has none; two paid twins of one
// reference of which only one has a text cannot be told apart, and neither prints it.
TEST_F(LegacyStoredText, TwinsWithoutTheirStoredTextShiftNoOtherRow)
{
    struct Twin
    {
        const char* time;
        const char* status;
        const char* reference;
        const char* amount;
        const char* fee;
        const char* text; // its detail row's stored text; nullptr: no detail row
    };
    const Twin twins[] = {
        {"10:00:00", "Gagal", "none", "10000", "0", nullptr},
        {"10:00:00", "Sukses", "none", "77000", "0", nullptr},
        {"10:00:00", "Sukses", "REF801A", "125000", "2500", "PERTAMA"},
        {"10:00:00", "Sedang Proses (12030)", "none", "20000", "0", nullptr},
        {"10:00:00", "Sukses", "REF801B", "99000", "3000", "KEDUA"},
        {"11:00:00", "Sukses", "REF802", "55000", "1000", nullptr},
        {"11:00:00", "Sukses", "REF802", "66000", "2000", "SATU"},
    };
    for (const Twin& twin : twins) {
        LogRow row = logRow("801", QLatin1String(twin.time), "Payment", "TELKOM", "0215551234");
        row.status = QLatin1String(twin.status);
        row.referenceNo = QLatin1String(twin.reference);
        row.amount = QLatin1String(twin.amount);
        row.destination = QLatin1String(twin.fee);
        insertLog(row);
        if (twin.text)
            insertDetailText("tblAddDataTrxTELKOM", "801", row.time, "0215551234", row.referenceNo, QLatin1String(twin.text));
    }
    // A payment's own empty detail row, written before it was sent, of a twin whose answer never came.
    LogRow unanswered = logRow("801", "12:00:00", "Payment", "TELKOM", "0215551234");
    unanswered.status = "Sedang Proses (12002)";
    unanswered.referenceNo = "none";
    insertLog(unanswered);
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxTELKOM VALUES ('801', '2026-01-15 12:00:00', '0215551234', NULL, NULL)");
    LogRow paid = logRow("801", "12:00:00", "Payment", "TELKOM", "0215551234");
    paid.referenceNo = "REF803";
    paid.amount = "88000";
    paid.destination = "1500";
    insertLog(paid);
    insertDetailText("tblAddDataTrxTELKOM", "801", paid.time, "0215551234", "REF803", "KETIGA");
    listDay("Payment");

    const QStringList texts{"PERTAMA", "KEDUA", "SATU", "KETIGA"};
    const struct
    {
        const char* amount; // the line's Amount, by which it is picked
        const char* text;   // nullptr: told it has none
        const char* fee;
        const char* total;
    } cases[] = {
        {"77,000", nullptr, nullptr, nullptr},
        {"125,000", "PERTAMA", "ADMIN BANK  :2,500", "TOTAL BAYAR :125,000"},
        {"99,000", "KEDUA", "ADMIN BANK  :3,000", "TOTAL BAYAR :99,000"},
        {"55,000", nullptr, nullptr, nullptr},
        {"66,000", nullptr, nullptr, nullptr},
        {"88,000", "KETIGA", "ADMIN BANK  :1,500", "TOTAL BAYAR :88,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ASSERT_NO_FATAL_FAILURE(clickLineOfAmount(QLatin1String(c.amount)));
        receipts().page.clear();
        env->dialogs.clear();
        runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Yes);
        const QStringList drawn = receipts().page.drawnTexts();
        const std::string seen = (boxTexts().join(" | ") + " || " + drawn.join(" | ")).toStdString();
        if (!c.text) {
            EXPECT_FALSE(previewShown) << seen;
            EXPECT_EQ(boxTexts(), QStringList({"Data tidak ditemukan"})) << seen;
            EXPECT_TRUE(drawn.isEmpty()) << seen;
            continue;
        }
        EXPECT_EQ(previewed, QLatin1String(c.text) + "\n(Copy struk)\n");
        EXPECT_EQ(drawn.count(QLatin1String(c.text)), 2) << seen;
        for (const QString& other : texts) {
            if (other != QLatin1String(c.text)) {
                EXPECT_FALSE(drawn.contains(other)) << seen;
            }
        }
        EXPECT_TRUE(drawn.contains(QLatin1String(c.fee))) << seen;
        EXPECT_TRUE(drawn.contains(QLatin1String(c.total))) << seen;
    }
}

// The typed reprints print the detail row of the transaction they are given; its table comes from
// a fixed map of the product and detail texts, and any other text queries nothing and is told.
TEST_F(LegacyStoredText, TypedReprintsUseTheFixedTableMap)
{
    insertDetailText("tblAddDataTrxKHSB", "501", "2026-01-15 09:00:00", "4000123", "REF501", "KTA HSBC");
    insertDetailText("tblAddDataTrxHSBC", "502", "2026-01-15 09:05:00", "4000123", "REF502", "KARTU HSBC");
    insertDetailText("tblAddDataTrxSeluler", "503", "2026-01-15 09:10:00", "08123", "REF503", "SELULER");
    using Typed = void (frmStrukKavraClient::*)(const LegacyRowKeys&);
    const struct
    {
        const char* product;
        const char* detail;
        const char* logId;
        const char* time;
        const char* customer;
        Typed reprint;
        const char* expected; // the previewed first line, or a message
    } cases[] = {
        {"Kredit Tanpa Agunan", "HSBC", "501", "09:00:00", "4000123", &frmStrukKavraClient::cetakUlangKartuKredit, "KTA HSBC"},
        {"Kartu Kredit", "HSBC", "502", "09:05:00", "4000123", &frmStrukKavraClient::cetakUlangKartuKredit, "KARTU HSBC"},
        {"Seluler", "", "503", "09:10:00", "08123", &frmStrukKavraClient::cetakUlangTrxProduk, "SELULER"},
        // Another customer, or the same customer's row of another table: not this transaction's.
        {"Seluler", "", "503", "09:10:00", "0812", &frmStrukKavraClient::cetakUlangTrxProduk, "Data tidak ditemukan"},
        {"Seluler", "", "502", "09:05:00", "4000123", &frmStrukKavraClient::cetakUlangTrxProduk, "Data tidak ditemukan"},
        {"PLN", "", "503", "09:10:00", "08123", &frmStrukKavraClient::cetakUlangTrxProduk,
         "Tentukan Pilihan Cetak Ulang Struk yang Sesuai"},
        {"Kartu Kredit", "HSBC; DROP TABLE tblTransactionLog", "502", "09:05:00", "4000123",
         &frmStrukKavraClient::cetakUlangKartuKredit, "Tentukan Pilihan Cetak Ulang Struk yang Sesuai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.detail + " " + c.customer);
        env->dialogs.clear();
        window->cboProduk->lineEdit()->setText(QLatin1String(c.product));
        window->imgcboTypeProduk->lineEdit()->setText(QLatin1String(c.detail));
        LegacyRowKeys transaction;
        transaction.logId = QLatin1String(c.logId);
        transaction.time = QStringLiteral("2026-01-15 ") + QLatin1String(c.time);
        transaction.customerId = QLatin1String(c.customer);
        runWithPreview([&] { (window.get()->*c.reprint)(transaction); }, DialogAnswer::Cancel);
        if (previewShown)
            EXPECT_EQ(ReceiptPreviewText::instance().previewTextB, QLatin1String(c.expected));
        else
            EXPECT_EQ(boxTexts(), QStringList({QLatin1String(c.expected)}));
    }
}

// A reprint by typed values prints the transaction its question showed: the log row found once
// (the first of the day that the typed values match), then the detail row keyed to it by time,
// trace number and customer, never a second search by the typed values. In each case the other
// payment would be found by such a search: a customer number that begins with the typed one, or a
// reference the typed one begins with, its detail row written first.
TEST_F(LegacyStoredText, TypedReprintPrintsTheTransactionItsQuestionShows)
{
    struct Payment
    {
        const char* logId;
        const char* time;
        const char* customer;
        const char* reference;
        const char* text;
        const char* fee;
        const char* amount;
    };
    const struct
    {
        const char* product;
        const char* detail;
        const char* table;
        Payment shown;
        Payment other;
        const char* typedReference;
        bool totals;
    } cases[] = {
        {"Kartu Kredit", "HSBC", "tblAddDataTrxHSBC",
         {"22", "09:00:00", "1234", "REF22", "KARTU PERTAMA", "2500", "125000"},
         {"21", "08:00:00", "12345", "REF221", "KARTU KEDUA", "3000", "99000"}, "REF22", true},
        {"SPLN", "", "tblAddDataTrxSPLN",
         {"31", "08:00:00", "5100001", "REF331", "SPLN PERTAMA", "2500", "125000"},
         {"32", "09:00:00", "5100001", "REF33", "SPLN KEDUA", "3000", "99000"}, "REF33", false},
        {"TELKOM", "", "tblAddDataTrxTELKOM",
         {"41", "08:00:00", "0215550001", "REF441", "TELKOM PERTAMA", "2500", "125000"},
         {"42", "09:00:00", "0215550001", "REF44", "TELKOM KEDUA", "3000", "99000"}, "REF44", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        for (const Payment* payment : {&c.other, &c.shown}) {
            insertDetailText(QLatin1String(c.table), QLatin1String(payment->logId),
                             QStringLiteral("2026-01-15 ") + QLatin1String(payment->time),
                             QLatin1String(payment->customer), QLatin1String(payment->reference),
                             QLatin1String(payment->text));
        }
        const Payment* byTime[] = {&c.shown, &c.other};
        if (QLatin1String(c.other.time) < QLatin1String(c.shown.time))
            std::swap(byTime[0], byTime[1]);
        for (const Payment* payment : byTime) {
            LogRow row = logRow(QLatin1String(payment->logId), QLatin1String(payment->time), "Payment",
                                QLatin1String(c.product), QLatin1String(payment->customer));
            row.referenceNo = QLatin1String(payment->reference);
            row.destination = QLatin1String(payment->fee);
            row.amount = QLatin1String(payment->amount);
            insertLog(row);
        }
        window->ListView1->clearSelection();
        window->cboTypeTransaksi->lineEdit()->setText("Payment");
        window->cboProduk->lineEdit()->setText(QLatin1String(c.product));
        window->imgcboTypeProduk->lineEdit()->setText(QLatin1String(c.detail));
        window->txtNo_Tujuan->setText(QLatin1String(c.shown.customer));
        window->txtReferenceNo->setText(QLatin1String(c.typedReference));
        env->dialogs.clear();
        receipts().page.clear();
        env->dialogs.answerNext(DialogAnswer::Ok);
        runWithPreview([&] { window->reprintStrukByInput(); }, DialogAnswer::Yes);
        ASSERT_FALSE(boxTexts().isEmpty());
        EXPECT_EQ(boxTexts().first(), QStringLiteral("Struk                 :2026-01-15 %1\r\n"
                                                     "Transaksi           :Payment\r\n"
                                                     "ID Pelanggan       :%2\r\n"
                                                     "ReferenceNo       :%3\r\n"
                                                     "akan dicetak ulang ?")
                                          .arg(QLatin1String(c.shown.time), QLatin1String(c.shown.customer),
                                               QLatin1String(c.shown.reference)));
        EXPECT_TRUE(previewShown);
        EXPECT_FALSE(previewed.contains(QLatin1String(c.other.text))) << previewed.toStdString();
        if (c.totals) {
            EXPECT_TRUE(previewed.startsWith(QLatin1String(c.shown.text))) << previewed.toStdString();
        }
        const QStringList drawn = receipts().page.drawnTexts();
        const std::string seen = drawn.join(" | ").toStdString();
        EXPECT_EQ(drawn.count(QLatin1String(c.shown.text)), 2) << seen;
        EXPECT_FALSE(drawn.contains(QLatin1String(c.other.text))) << seen;
        const QString trace = QLatin1String(c.shown.logId) + "/T0001/15-Jan-26/" + QLatin1String(c.shown.time) + "/PC-Kavra";
        EXPECT_EQ(drawn.count(trace), 2) << seen;
        if (c.totals) {
            EXPECT_TRUE(drawn.contains("ADMIN BANK  :2,500")) << seen;
            EXPECT_TRUE(drawn.contains("TOTAL BAYAR :125,000")) << seen;
            EXPECT_FALSE(drawn.contains("TOTAL BAYAR :99,000")) << seen;
        }
    }
}

// A NULL stored text or no detail row: "Data tidak ditemukan", no preview, nothing printed; the
// next reprint's preview shows only its own text.
TEST_F(LegacyStoredText, MissingTextsAreToldAndLeaveNothingBehind)
{
    insertLog(logRow("601", "08:00:00", "Payment", "TELKOM", "0215551234"));
    insertLog(logRow("602", "08:01:00", "Payment", "TELKOM", "0215551234"));
    insertLog(logRow("603", "08:02:00", "Payment", "TELKOM", "0215551234"));
    insertDetailText("tblAddDataTrxTELKOM", "601", "2026-01-15 08:00:00", "0215551234", "REF601", storedText(120));
    insertDetailText("tblAddDataTrxTELKOM", "602", "2026-01-15 08:01:00", "0215551234", "REF602", QVariant());
    listDay("Payment");
    selectRow("601");
    runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Cancel);
    ASSERT_TRUE(previewShown);
    for (const char* id : {"602", "603"}) {
        SCOPED_TRACE(id);
        env->dialogs.clear();
        selectRow(QLatin1String(id));
        runWithPreview([&] { window->reprintTELKOM(); }, DialogAnswer::Yes);
        EXPECT_FALSE(previewShown);
        EXPECT_EQ(boxTexts(), QStringList({"Data tidak ditemukan"}));
        EXPECT_TRUE(ReceiptPreviewText::instance().previewTextA.isEmpty());
        EXPECT_TRUE(receipts().page.entries().isEmpty());
    }
}

// The preview per product of the selected row: caption, arrangement, text, footer and logo.
TEST_F(LegacyStoredText, PreviewArrangesItselfByTheSelectedProduct)
{
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    preview.previewHeader = "HEADER";
    preview.previewTextB = "FIRST";
    preview.previewTextA = "SECOND\r\n";
    preview.previewFooter = "1/T0001/15-Jan-26/08:00:00/PC-Kavra";
    for (const char* product : {"PLN", "TELKOM", "Kredit Tanpa Agunan", "PPLN"})
        insertLog(logRow(QLatin1String(product), "08:00:00", "Payment", QLatin1String(product)));
    listDay("Payment");
    const struct
    {
        const char* product;
        const char* title;
        bool compact;
        const char* text;
        const char* footer;
        bool vor;
    } cases[] = {
        {"PLN", "preview Struk-PLN", false, "HEADER\n(Copy struk)\nSECOND\n", "1/T0001/15-Jan-26/08:00:00/PC-Kavra", true},
        {"TELKOM", "preview Struk-TELKOM", true, "FIRST\n(Copy struk)\nSECOND\n", "1/T0001/15-Jan-26/08:00:00/PC-Kavra", true},
        {"Kredit Tanpa Agunan", "preview Struk-Kredit Tanpa Agunan", true, "FIRST\n(Copy struk)\nSECOND\n",
         "1/T0001/15-Jan-26/08:00:00/PC-Kavra", true},
        // Any other product: blank, never the design's placeholders "Text1" and "Label1".
        {"PPLN", "Kavra Client", false, "", "", false},
        // No row chosen (a typed reprint): compact, the design caption, the text and the VOR logo.
        {nullptr, "Kavra Client", true, "FIRST\n(Copy struk)\nSECOND\n", "1/T0001/15-Jan-26/08:00:00/PC-Kavra", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product ? c.product : "no row");
        if (c.product)
            selectRow(QLatin1String(c.product));
        else
            window->ListView1->clearSelection();
        frmPreviewStruk window2(window.get());
        EXPECT_EQ(window2.windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(window2.width(), c.compact ? 355 : 423);
        EXPECT_EQ(window2.txtStringTampilPreview->toPlainText(), QLatin1String(c.text));
        EXPECT_EQ(window2.lblPreviewStruk1->text(), QLatin1String(c.footer));
        EXPECT_EQ(window2.lblPrintDate->text(), "Tanggal Cetak : 15-01-26 10:30:00");
        for (const QString& shown : {window2.txtStringTampilPreview->toPlainText(), window2.lblPreviewStruk1->text(),
                                     window2.lblPrintDate->text()}) {
            EXPECT_FALSE(shown.contains("Text1") || shown.contains("Label1")) << shown.toStdString();
        }
        EXPECT_EQ(window2.ImgVOR->isVisibleTo(&window2), c.vor);
        EXPECT_FALSE(window2.Frame2->isVisibleTo(&window2));
        EXPECT_EQ(window2.pos(), window->pos() + QPoint(33, 33));
    }
}

// The preview's own page: heading at 24, "(Copy struk)" at 28, no body (nothing sets its count),
// the trace line 6 below, the long cut line 6 below that; no print-date line.
TEST_F(LegacyStoredText, PreviewPrintsItsOwnPage)
{
    ReceiptPreviewText::instance().previewLines[1] = "JUDUL";
    frmPreviewStruk preview(window.get());
    preview.printPreviewStruk();
    QStringList drawn = receipts().page.drawnTexts();
    EXPECT_EQ(drawn.count("JUDUL"), 2);
    EXPECT_EQ(drawn.count("(Copy struk)"), 2);
    EXPECT_NEAR(receipts().page.findText("JUDUL").yMm(), 24, 0.01);
    EXPECT_NEAR(receipts().page.findText(QString(52, '-') + "potong disini" + QString(52, '-')).yMm(), 40, 0.01);
    for (const QString& text : drawn)
        EXPECT_FALSE(text.startsWith("Tanggal Cetak")) << text.toStdString();
}

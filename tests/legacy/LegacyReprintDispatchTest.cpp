#include "LegacyFixture.h"

#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "legacy/LegacyTransactionList.h"
#include "core/PrepaidTokenRecord.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"
#include "core/Settings.h"
#include "TimerDriving.h"
#include "legacy/frmPreviewStruk.h"

#include "controls/PictureBox.h"
#include "controls/MyButton.h"

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTreeView>

namespace {

const QString FormatNotFound = QStringLiteral("Format cetak Struk tidak ditemukan");
const QString DataNotFound = QStringLiteral("Data tidak ditemukan");

} // namespace

using LegacyDispatch = LegacyFixture;

// The pop-up dispatch over the row's type and product code, the receipt switches and the
// customer-id prefix: which layouts run, the logo before them, and what the dispatcher left for
// them (the row's own keys, strukType, prefix).
TEST_F(LegacyDispatch, ChoosesLayoutsLogosAndKeysByTypeCodeSwitchesAndPrefix)
{
    const struct
    {
        const char* code;
        const char* customer;
        QStringList switches;
        QStringList layouts;
        QStringList logos;
        QStringList boxes;
    } cases[] = {
        {"PLN", "5300001", {"mendatar", "default1"}, {"printStrukPLNMendatar1"}, {"LogoVOR46.bmp@161,41"}, {}},
        {"PLN", "5300001", {"mendatar", "menurun", "default1"}, {"printStrukPLNMendatar1"}, {"LogoVOR46.bmp@161,41"}, {}},
        {"PLN", "5300001", {"mendatar", "default2"}, {"printStrukPLNMendatar2"}, {"LogoVOR46.bmp@165,45"}, {}},
        {"PLN", "5300001", {"mendatar"}, {}, {}, {FormatNotFound}},
        {"PLN", "5300001", {"menurun", "default1"}, {"printStrukPLNMenurun1"}, {"LogoVOR46.bmp@61,115"}, {}},
        {"PLN", "5300001", {"menurun", "default2"}, {"printStrukPLNMenurun2"}, {"LogoVOR46.bmp@61,115"}, {}},
        {"PLN", "5300001", {"menurun", "default1", "default2"}, {"printStrukPLNMenurun1", "printStrukPLNMenurun2"},
         {"LogoVOR46.bmp@61,115"}, {}},
        // menurun without a default: no logo left on an unended page, the operator told.
        {"PLN", "5300001", {"menurun"}, {}, {}, {FormatNotFound}},
        {"PLN", "5300001", {"default1", "default2"}, {}, {}, {FormatNotFound}},
        {"DEV", "5100001", {}, {"printStrukPLNPerArea"}, {"LogoVOR46.bmp@161,37"}, {}},
        {"DEV", "5400001", {}, {"printStrukPLNPerArea"}, {"LogoVOR46.bmp@161,37"}, {}},
        {"DEV", "5500001", {}, {"printStrukPLNPerArea"}, {"LogoVOR46.bmp@166,36"}, {}},
        {"DEV", "1300001", {}, {"printStrukPLNMendatarResi"}, {"LogoVOR46.bmp@166,43"}, {}},
        {"DEV", "5600001", {}, {}, {}, {FormatNotFound}},
        {"DEV", "5", {}, {}, {}, {FormatNotFound}},
        {"DEV", "ab", {}, {}, {}, {FormatNotFound}},
        {"DEV", "051", {}, {}, {}, {FormatNotFound}},
        {"PGN", "5300001", {}, {}, {}, {FormatNotFound}},
        {"SUF", "5300001", {}, {}, {}, {FormatNotFound}},
    };
    int logId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.customer + " " + c.switches.join(",").toStdString());
        const QString id = QString::number(++logId);
        insertLog(logRow(id, QStringLiteral("09:%1:00").arg(logId - 100, 2, 10, QLatin1Char('0')), "Payment",
                         QLatin1String(c.code), QLatin1String(c.customer)));
        setSwitches(c.switches);
        calls.clear();
        receipts().page.clear();
        env->dialogs.clear();
        QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
        listDay("Payment");
        reprintFromPopup(id);
        EXPECT_EQ(layoutNames(), c.layouts);
        EXPECT_EQ(logosDrawn(), c.logos);
        EXPECT_EQ(boxTexts(), c.boxes);
        for (const LayoutCall& call : calls) {
            EXPECT_EQ(call.strukType, "Payment");
            EXPECT_EQ(call.logId, id);
            EXPECT_EQ(call.trxDateTime, QStringLiteral("2026-01-15 09:%1:00").arg(logId - 100, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(call.voucherSn, "SRRN" + id);
            EXPECT_EQ(call.prefix, QString::fromLatin1(c.customer).left(2));
        }
        EXPECT_TRUE(window->isVisible());
    }
}

// Two payments of one customer in the same second: each row's pop-up reprints its own row.
TEST_F(LegacyDispatch, SameSecondPaymentsEachReprintTheirOwnRow)
{
    insertLog(logRow("31", "10:00:00", "Payment", "PLN", "5300001"));
    insertLog(logRow("32", "10:00:00", "Payment", "PLN", "5300001"));
    setSwitches({"mendatar", "default1"});
    listDay("Payment");
    reprintFromPopup("32");
    reprintFromPopup("31");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].logId, "32");
    EXPECT_EQ(calls[0].voucherSn, "SRRN32");
    EXPECT_EQ(calls[1].logId, "31");
    EXPECT_EQ(calls[1].voucherSn, "SRRN31");
}

// Two log rows with the same time and the same LogID (a trace number reused in one second): the
// line chosen is the row reprinted, whatever the family, with its own values and none of the other's.
TEST_F(LegacyDispatch, TwinRowsOfOneSecondAndLogIdEachReprintTheirOwn)
{
    const struct
    {
        const char* type;
        const char* code;
        const char* time;
    } cases[] = {
        {"Topup", "XL", "10:10:00"},
        {"Payment", "PLN", "10:20:00"},
        {"Payment", "TELKOM", "10:30:00"},
        {"Payment", "OTMT", "10:40:00"},
    };
    setSwitches({"mendatar", "default1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QLatin1String(c.code);
        LogRow first = logRow("33", QLatin1String(c.time), QLatin1String(c.type), code, "0215550001");
        first.destination = "2500";
        first.amount = "111000";
        first.voucherSn = "SN1" + code;
        LogRow second = first;
        second.customerId = "0215550002";
        second.destination = "3000";
        second.amount = "222000";
        second.voucherSn = "SN2" + code;
        insertLog(first);
        insertLog(second);
        insertDetailText("tblAddDataTrxTELKOM", "33", first.time, first.customerId, first.referenceNo, "TEKS SATU");
        insertDetailText("tblAddDataTrxTELKOM", "33", second.time, second.customerId, second.referenceNo, "TEKS DUA");
        calls.clear();
        receipts().page.clear();
        env->dialogs.clear();
        QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
        listDay(QLatin1String(c.type));
        int line = -1;
        for (int i = 0; i < listedCount(); ++i)
            if (listedText(i, LegacyColumn::VoucherSn) == second.voucherSn)
                line = i;
        ASSERT_GE(line, 0);
        WhenModalShown<frmPreviewStruk> closePreview([](frmPreviewStruk& preview) { preview.close(); });
        if (code == QLatin1String("TELKOM"))
            env->dialogs.answerNext(DialogAnswer::Yes); // the stored text side by side
        reprintFromPopupAt(line);
        const QStringList drawn = receipts().page.drawnTexts();
        const std::string seen = (boxTexts().join(" | ") + " || " + drawn.join(" | ")).toStdString();
        for (const LayoutCall& call : calls)
            EXPECT_EQ(call.voucherSn, second.voucherSn);
        for (const QString& text : boxTexts() + drawn)
            for (const QString& others : {first.voucherSn, QStringLiteral("TEKS SATU"), QStringLiteral("111,000")})
                EXPECT_FALSE(text.contains(others)) << seen;
        if (code == QLatin1String("XL")) {
            EXPECT_TRUE(drawn.contains(second.voucherSn)) << seen;
        } else if (code == QLatin1String("TELKOM")) {
            EXPECT_TRUE(drawn.contains("TEKS DUA") && drawn.contains("TOTAL BAYAR :222,000")) << seen;
        } else {
            EXPECT_EQ(calls.size(), 1) << seen;
        }
    }
}

TEST_F(LegacyDispatch, RowsThatAreNotSuksesPrintNothingAndSayNothing)
{
    // "Semua Trx" lists "sukses" as well; the dispatch wants "Sukses" exactly.
    LogRow lower = logRow("41", "10:00:00", "Payment", "PLN");
    lower.status = "sukses";
    insertLog(lower);
    setSwitches({"mendatar", "default1"});
    listDay("Semua Trx");
    reprintFromPopup("41");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(logosDrawn().isEmpty());
}

// A top-up row listed under "Semua Trx" finds its own log row (the filter's text plays no part):
// the summary box, then the generic receipt, also when the box is cancelled.
TEST_F(LegacyDispatch, TopupRowUnderSemuaTrxShowsTheSummaryAndPrints)
{
    LogRow row = logRow("51", "14:07:09", "Topup", "XL");
    row.destination = " 081234567890 ";
    row.amount = "25000";
    row.voucherSn = "SN998877";
    row.referenceNo = "REF51";
    insertLog(row);
    LogRow twin = row; // the same number and reference earlier that day
    twin.logId = "50";
    twin.time = "2026-01-15 08:00:00";
    twin.voucherSn = "SN111111";
    insertLog(twin);
    env->writeFile("Setting.ini", "[Kontak]\r\ntopupSupportContact=021-1234567\r\ntopupSupportMessenger=kavra.cs\r\n");
    listDay("Semua Trx");
    env->dialogs.answerNext(DialogAnswer::Cancel);
    reprintFromPopup("51");
    ASSERT_EQ(env->dialogs.boxes().size(), 1);
    const DialogRecord box = env->dialogs.boxes().first();
    EXPECT_EQ(box.buttons, DialogButtons::OkCancel);
    EXPECT_EQ(box.text, QStringLiteral("Kavra\r\n"
                                       "Topup-XL\r\n"
                                       "TID       :T0001\r\n"
                                       "Date     :15-Jan-26              Time       :14:07:09\r\n"
                                       "MSISDN : 081234567890      Amount  :Rp. 25,000\r\n"
                                       "Ref.No :REF51       S/N        :SN998877\r\n"
                                       "\r\n"
                                       "UNTUK KELUHAN / GANGGUAN HUBUNGI\r\n"
                                       "YM : kavra.cs\r\n"
                                       "TLP: 021-1234567\r\n"
                                       "Terima Kasih"));
    const QStringList drawn = receipts().page.drawnTexts();
    EXPECT_TRUE(drawn.contains("Semua Trx-XL")) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(drawn.contains("SN998877"));
    EXPECT_FALSE(drawn.contains("SN111111"));
    EXPECT_EQ(window->record.strukType, "Topup");
    EXPECT_EQ(receipts().page.documentCount(), 1);

    // The row gone from the log since it was listed: told, nothing printed, no earlier values.
    exec("Kavradb.db", "DELETE FROM tblTransactionLog WHERE LogID = '51'");
    env->dialogs.clear();
    receipts().page.clear();
    reprintFromPopup("51");
    EXPECT_EQ(boxTexts(), QStringList({DataNotFound}));
    EXPECT_TRUE(receipts().page.entries().isEmpty());
}

// The keys of a listed row are its stored values, not its shown texts: a stored time that the
// list's date text does not give back whole (fractions of a second, a trailing blank) still finds
// its own row, and only it.
TEST_F(LegacyDispatch, ARowIsFoundByItsStoredTimeWhateverTheListShows)
{
    LogRow withFraction = logRow("71", "09:10:11", "Payment", "OTMT");
    withFraction.time = "2026-01-15 09:10:11.250";
    insertLog(withFraction);
    LogRow withBlank = logRow("72", "09:10:11", "Payment", "OTMT");
    withBlank.time = "2026-01-15 09:10:11 ";
    insertLog(withBlank);
    insertLog(logRow("73", "09:10:11", "Payment", "WOM")); // the same second as shown
    listDay("Payment");
    reprintFromPopup("71");
    ASSERT_EQ(calls.size(), 1u) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(calls[0].logId, "71");
    reprintFromPopup("72");
    ASSERT_EQ(calls.size(), 2u) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(calls[1].logId, "72");
    EXPECT_EQ(calls[1].caption, "Cicilan Kendaraan-OTO KARSA DANA");
}

TEST_F(LegacyDispatch, InstalmentsSetTheCaptionAndAskNothingElse)
{
    insertLog(logRow("61", "11:00:00", "Payment", "OTMT"));
    insertLog(logRow("62", "11:01:00", "Payment", "KHSB"));
    insertLog(logRow("63", "11:02:00", "Payment", "WOM"));
    listDay("Payment");
    reprintFromPopup("61");
    reprintFromPopup("62");
    EXPECT_EQ(layoutNames(), QStringList({"printStrukCicilanKTA", "printStrukCicilanKTA"}));
    EXPECT_EQ(calls[0].caption, "Cicilan Kendaraan-OTO KARSA DANA");
    EXPECT_EQ(calls[0].logId, "61");
    EXPECT_EQ(calls[1].caption, "KTA-HSBC");
    EXPECT_EQ(boxTexts(), QStringList({"cetak Struk : Cicilan Kendaraan OTO KARSA DANA", "cetak Struk : KTA HSBC"}));
    EXPECT_TRUE(logosDrawn().isEmpty());
}

// A product code of the instalment family without a catalogue row: the error log and its message;
// the window stays open.
TEST_F(LegacyDispatch, FailuresAreLoggedAndTheWindowStays)
{
    exec("KavraPayment.db", "DELETE FROM tblTypePayment WHERE typeCode = 'BIIF'");
    insertLog(logRow("71", "11:00:00", "Payment", "BIIF"));
    insertLog(logRow("72", "11:01:00", "Payment", "PLN"));
    listDay("Payment");
    reprintFromPopup("71");
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(window->isVisible());
    // Setting.ini without its [struk] keys: no layout, and the operator is told so.
    env->writeFile("Setting.ini", "[Profile]\r\nnama=Toko\r\n");
    env->dialogs.clear();
    reprintFromPopup("72");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(boxTexts(), QStringList({FormatNotFound}));
    // A switch that is no Boolean: the error log and its message.
    env->writeFile("Setting.ini", "[struk]\r\nmendatar=barangkali\r\n");
    env->dialogs.clear();
    reprintFromPopup("72");
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().endsWith("errorLog.txt, Error log telah dibuat")) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(logosDrawn().isEmpty());
}

// A missing logo file and a printer that fails are told as not printed.
TEST_F(LegacyDispatch, MissingLogoAndNoPrinterAreToldAsNotPrinted)
{
    insertLog(logRow("91", "12:00:00", "Payment", "PLN"));
    insertLog(logRow("92", "12:01:00", "Topup", "XL"));
    setSwitches({"mendatar", "default1"});
    listDay("Semua Trx");
    QFile::remove(env->filePath("LogoVOR46.bmp"));
    reprintFromPopup("91");
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().startsWith(ReceiptNotPrintedMessage)) << boxTexts().first().toStdString();
    EXPECT_TRUE(errorLogWritten());

    env->dialogs.clear();
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    reprintFromPopup("92");
    PageSurface::setInstance(&receipts().page);
    ASSERT_EQ(boxTexts().size(), 2) << boxTexts().join("|").toStdString(); // the summary box, then the notice
    EXPECT_TRUE(boxTexts().last().startsWith(ReceiptNotPrintedMessage)) << boxTexts().last().toStdString();
}

// Prepaid electricity: the log row by its keys, then its stored token record; without the record
// nothing is printed and the operator told.
TEST_F(LegacyDispatch, PrepaidReprintNeedsItsOwnStoredRecord)
{
    LogRow row = logRow("21", "13:00:00", "Payment", "PPLN", "14123456789");
    row.amount = "102500";
    row.destination = "2500";
    insertLog(row);
    insertLog(logRow("22", "13:05:00", "Payment", "PREPAID", "14123456789"));
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)",
         {"21", "2026-01-15 13:00:00", "14123456789", "REF21",
          QString(95, QLatin1Char('1')) + QString(22, QLatin1Char('0')) + QString(183, QLatin1Char('1'))});
    listDay("Payment");
    reprintFromPopup("21");
    ASSERT_EQ(layoutNames(), QStringList({"printStrukPPLN"}));
    EXPECT_EQ(logosDrawn(), QStringList({"LogoVOR46.bmp@5,5"}));
    EXPECT_EQ(calls[0].logId, "21");
    EXPECT_DOUBLE_EQ(GatewayExchange::instance().amountToPay, 102500);
    EXPECT_EQ(GatewayExchange::instance().adminFee, 2500);
    EXPECT_FALSE(PrepaidTokenRecord::instance().meterNumber.isEmpty());

    calls.clear();
    reprintFromPopup("22");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(boxTexts(), QStringList({DataNotFound}));
    EXPECT_TRUE(PrepaidTokenRecord::instance().meterNumber.isEmpty());
}

// A stored token record that cannot be cut: the error log, the error's own description first, then
// the error-log notice; nothing printed, the window stays.
TEST_F(LegacyDispatch, PrepaidRecordThatCannotBeCutShowsItsDescriptionFirst)
{
    const struct
    {
        const char* logId;
        QVariant stored;
        const char* description;
    } cases[] = {
        {"25", QString(300, QLatin1Char('X')), "Type mismatch"}, // no number where the flag stands
        {"26", QStringLiteral("123"), "Type mismatch"},          // shorter than the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const QString time = QStringLiteral("13:%1:00").arg(QLatin1String(c.logId));
        insertLog(logRow(QLatin1String(c.logId), time, "Payment", "PPLN", "14123456789"));
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)",
             {QLatin1String(c.logId), "2026-01-15 " + time, "14123456789", "REF", c.stored});
        env->dialogs.clear();
        QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
        listDay("Payment");
        reprintFromPopup(QLatin1String(c.logId));
        ASSERT_EQ(boxTexts().size(), 2) << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(boxTexts()[0], QLatin1String(c.description));
        EXPECT_TRUE(boxTexts()[1].endsWith("errorLog.txt, Error log telah dibuat")) << boxTexts()[1].toStdString();
        EXPECT_TRUE(errorLogWritten());
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(window->isVisible());
    }
}

// The pop-up's item on an empty list does nothing; on a list without a selected row it is a
// failure that is logged and told, and the window stays.
TEST_F(LegacyDispatch, EmptyListOrNoSelectedRow)
{
    window->mnuCetakUlangStruk_Click();
    EXPECT_TRUE(boxTexts().isEmpty());
    insertLog(logRow("1", "08:00:00", "Payment", "PLN"));
    listDay("Payment");
    window->ListView1->clearSelection();
    window->mnuCetakUlangStruk_Click();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

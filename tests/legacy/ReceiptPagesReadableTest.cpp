// Every page receipt laid out with the values the gateway and the stored rows can give it, at
// three lengths (ordinary, middle, widest): no text over another text or a logo, none under 6 pt,
// no two texts of a line without a blank's room between them, nothing past the paper's edge, no
// logo shrunk past reading. A value fitted to its room is checked where it only just fits or only
// just shrinks (the middle lengths), not only where it shrinks most.
// It lives with the legacy window's tests because their program links every library that lays out
// a page receipt. Every page is printed by its own print routine from the values it reads (the
// stored rows of a copy, the shared records of a first print), with the logos its driver draws.

#include "LegacyStepPagesFixture.h"
#include "mainpayment/BillReceiptLayouts.h"
#include "collective/frmData.h"
#include "translog/PostpaidCopies.h"
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "legacy/LegacyPostpaidCopyPages.h"
#include "legacy/LegacyPostpaidMonthPages.h"
#include "legacy/LegacyPostpaidStepPages.h"
#include "legacy/LegacyReceiptRecord.h"
#include "legacy/LegacyTokenPages.h"
#include "receipts/MainReceiptRecords.h"
#include "platform/PdfPageSurface.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "layouts/PrepaidCopyPage.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "receipts/ReceiptLogos.h"
#include "ReceiptTestEnvironment.h"
#include "receipts/StrukProvisioning.h"
#include "support/PageLayoutCheck.h"
#include "support/ReportTextOverlap.h"
#include "translog/CardBillCopyPage.h"
#include "collective/DataReport8.h"
#include "layouts/LegacyMessagePage.h"
#include "collective/LegacyPostpaidPage.h"
#include "receipts/LegacyPostpaidReceipt.h"
#include "layouts/MessageCopyPages.h"
#include "layouts/MessageReceiptLayouts.h"
#include "translog/RecapReportLayouts.h"
#include "RecordingReportCanvas.h"
#include "platform/ReportLayout.h"
#include "receipts/ReceiptTexts.h"
#include "core/ResultSet.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "prepaid/TopupReceiptPage.h"
#include "legacy/frmStrukKavraClient.h"
#include "support/DailyRecapRows.h"

#include <QDir>
#include <QTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>

namespace {

// The length of the values a layout is printed with: ordinary (about half the widest), middle
// (about seven eighths; message lines of every length from one that just fits beside the next
// copy to the widest), widest (as long as the gateway and the stored rows can give them).
enum class ValueLength { Ordinary, Middle, Widest };
ValueLength currentLength = ValueLength::Widest;

const char* lengthName(ValueLength length)
{
    switch (length) {
    case ValueLength::Ordinary:
        return "ordinary";
    case ValueLength::Middle:
        return "middle";
    case ValueLength::Widest:
        break;
    }
    return "widest";
}

// How many of a value's `widest` characters the current length takes.
int sizedCount(int widest)
{
    switch (currentLength) {
    case ValueLength::Ordinary:
        return (widest + 1) / 2;
    case ValueLength::Middle:
        return (7 * widest + 7) / 8;
    case ValueLength::Widest:
        break;
    }
    return widest;
}

// A text value at the current length: the widest one's beginning, without blanks at its end.
QString sized(const QString& widest)
{
    return widest.left(sizedCount(int(widest.size()))).trimmed();
}

// An amount or count of 9s at the current length, as digits, grouped ("##,##0") and as a number.
QString nines(int widestDigits)
{
    return QString(sizedCount(widestDigits), QLatin1Char('9'));
}
QString groupedNines(int widestDigits)
{
    QString digits = nines(widestDigits);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}
double ninesValue(int widestDigits)
{
    return nines(widestDigits).toDouble();
}

const QString LongestReference = QStringLiteral("0SPE21ABCDEF0123456789ABCDEF0123"); // 32 characters
const QString LongestName = QStringLiteral("BUDI UJICOBA PERCOBAAN CETAKAN"); // 30, as the answer cuts it
QString widestReference()
{
    return sized(LongestReference);
}
QString widestName()
{
    return sized(LongestName);
}

// The current payment of four bill months at their widest: 12-digit customer id and bill totals,
// the 30-character name, a 4 + 9 character tariff and power, 8-digit meter readings, 15 characters
// of service text, a 32-character SerialNo, the highest trace number.
void fillWidestPostpaidPayment()
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.billCount = 4;
    bill.outstandingMonths = 99;
    bill.customerName = widestName();
    bill.serviceInfo = sized(QStringLiteral("KANTOR PLN 1234"));
    bill.tariffPower = QStringLiteral("R1MT/") + nines(9);
    for (int month = 1; month <= 4; ++month) {
        bill.billPeriod[size_t(month)] = 201409 + month;
        bill.monthBill[size_t(month)] = ninesValue(12);
        bill.monthTotal[size_t(month)] = ninesValue(12);
        bill.monthNonSubsidy[size_t(month)] = 2147483647;
        bill.meterFrom[size_t(month)] = QStringLiteral("99999998");
        bill.meterTo[size_t(month)] = QStringLiteral("99999999");
    }
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.transactionDateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30));
    exchange.traceNo = 9999;
    exchange.payee = QStringLiteral("532100012345");
    exchange.adminFee = qint64(ninesValue(6));
    exchange.amountToPay = ninesValue(12);
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    lines.messageLines[0] = QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK");
    lines.lineValues = {widestName()};
    MainReceiptRecords::printState().serialNo = widestReference();
}

// A stored postpaid payment at its widest: the name at its cut, 32-character references, a
// four-month period as the payment stores it (`period`), 12-digit amounts.
StoredBill widestStoredBill(const QString& period)
{
    StoredBill bill;
    bill.name = widestName();
    bill.billRef = widestReference();
    bill.nonSubsidi = QStringLiteral("2147483647");
    bill.tariff = QStringLiteral("R1MT/") + nines(9);
    bill.period = period;
    bill.meter = QStringLiteral("99999998-99999999");
    bill.fee = nines(6);
    bill.bill = nines(6) + QStringLiteral("000000").left(sizedCount(6));
    bill.total = nines(12);
    return bill;
}

// The stored payments the postpaid copies print, by their LogID: the period as its layouts print it
// at its widest (as stored with the months still owed, as month names, as year and month), each
// at the three lengths, the LogID too (the highest trace number, then shorter ones).
enum StoredPeriod { MonthsOwed = 7, MonthNames = 6, YearMonth = 5 };
QString storedLogId(StoredPeriod period, ValueLength length)
{
    const QString widest = QStringLiteral("214748364") + QString::number(int(period));
    const int digits = length == ValueLength::Widest ? 10 : length == ValueLength::Middle ? 8 : 5;
    return widest.right(digits);
}
QString storedLogId(StoredPeriod period)
{
    return storedLogId(period, currentLength);
}

// A token purchase at its widest: the record's fields at their cut lengths, a 32-character AJ REF,
// ten-digit charges, a twelve-digit token value.
void fillWidestTokenPurchase()
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    token.meterNumber = QStringLiteral("99999999999");
    token.customerName = sized(LongestName.left(25));
    token.tariff = QStringLiteral("R1MT");
    token.powerVa = nines(9);
    token.servicePhone = sized(QStringLiteral("021 12345678901"));
    token.ajRef = widestReference();
    token.tokenNumber = QStringLiteral("99999999999999999999");
    token.infoText = sized(QStringLiteral("Informasi Hubungi Call Center 123"));
    for (QString* charge : {&token.stampDuty, &token.vat, &token.streetLightTax, &token.instalment, &token.kwh})
        *charge = nines(10);
    token.adminValue = nines(10);
    token.powerPurchaseValue = nines(12);
    for (QString* minor : {&token.adminMinor, &token.stampDutyMinor, &token.vatMinor, &token.streetLightTaxMinor,
                           &token.instalmentMinor, &token.powerPurchaseMinor, &token.kwhMinor})
        *minor = QStringLiteral("2");
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.amountToPay = ninesValue(12);
    exchange.adminFee = qint64(ninesValue(6));
    exchange.traceNo = 9999;
    exchange.transactionDateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30));
}

void fillWidestLegacyRecord(LegacyReceiptRecord& record)
{
    record.trxDateTime = QStringLiteral("2026-12-15 10:20:30");
    record.logId = storedLogId(MonthsOwed);
    record.customerId = QStringLiteral("532100012345");
    record.terminalId = QStringLiteral("T0000001");
}

// ---- biller receipts from the gateway's message lines ----

// The widest message the gateway may send within the line printers' cut, which every page of the
// same text must hold too: a 32-character header (the wide line printer's second copy stands at
// its column 36) and body lines of 58 characters (its second copy at column 60), as many as the
// 1000 characters of a message hold.
const QString WidestMessageHeader = QStringLiteral("STRUK PEMBAYARAN TAGIHAN TELEPON");
constexpr int WidestMessageLineCount = 16;

// The sweep of the side-by-side pages: the header and one body line, both as long as this and
// ending in a letter, from one character to one past the farthest second copy's column (70), as
// the gateway's lines and a stored text's pieces may be; none: the message at the current length.
std::optional<int> sweptLineLength;
constexpr int SweptLineLengthLimit = 70;

// The first `length` characters of `longest`, a blank at their end turned into a letter: a
// line whose last character is a blank keeps a blank's room by itself.
QString endingInLetter(const QString& longest, int length)
{
    QString text = longest.left(length);
    if (text.endsWith(QLatin1Char(' ')))
        text.back() = QLatin1Char('X');
    return text;
}

QString messageHeader()
{
    if (sweptLineLength)
        return endingInLetter(
            QStringLiteral("STRUK PEMBAYARAN TAGIHAN TELEPON BULAN DESEMBER 2026 PELANGGAN 0215321000123"),
            *sweptLineLength);
    return sized(WidestMessageHeader);
}

int messageLineCount()
{
    return sweptLineLength ? 1 : WidestMessageLineCount;
}

// Line k of the message at the current length: the widest lines have 58 characters; the middle
// ones grow from 43 characters (one short of what a 10-point copy holds beside the next copy) by
// one a line to 58; the ordinary ones have 30 to 34.
QString widestMessageLine(int k)
{
    const QString widest = QStringLiteral("BARIS %1 REF %2 TOTAL RP. 999,999,999,999")
                               .arg(k, 2, 10, QLatin1Char('0'))
                               .arg(LongestReference);
    if (sweptLineLength)
        return endingInLetter(widest, *sweptLineLength);
    switch (currentLength) {
    case ValueLength::Ordinary:
        return widest.left(30 + k % 5);
    case ValueLength::Middle:
        return widest.left(42 + k);
    case ValueLength::Widest:
        break;
    }
    return widest.left(58);
}

// The gateway's lines of that message in the shared record, the header after its count prefix
// (`headerStart` is where the family's header begins), and every family's count at its lines.
void fillWidestMessage(int headerStart)
{
    auto& lines = GatewayMessageLines::instance().messageLines;
    for (QString& line : lines)
        line.clear();
    lines[0] = QString(headerStart - 1, QLatin1Char('0')) + messageHeader();
    for (int k = 1; k <= messageLineCount(); ++k)
        lines[size_t(k)] = widestMessageLine(k);
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    MessageReceipt& receipt = records.messageReceipt;
    for (int MessageReceipt::*count : {&MessageReceipt::lineCountTelWomOto, &MessageReceipt::lineCountPgn,
                                       &MessageReceipt::lineCountNpln, &MessageReceipt::lineCountAdr,
                                       &MessageReceipt::lineCountSuf})
        receipt.*count = messageLineCount();
    for (int k = 1; k <= messageLineCount(); ++k)
        receipt.totalsLines[size_t(k)] = widestMessageLine(k);
    receipt.totalsLineCount = messageLineCount();
    receipt.bankChargeText = nines(6);
    ReceiptFooter& footer = records.footer;
    footer.responseTraceNo = storedLogId(MonthsOwed);
    footer.terminalId = QStringLiteral("T0000001");
    footer.footerDate = QStringLiteral("15-Des-26");
    footer.footerTime = QStringLiteral("10:20:30");
}

// The same message as the legacy window and the preview keep it: index 1 the header, 2.. the body.
// A stored text's heading is a piece of 50 characters: its middle length is 37, one that a 12-point
// heading just holds beside the next copy.
std::array<QString, 26> widestLegacyMessageLines()
{
    std::array<QString, 26> lines;
    lines[1] = currentLength == ValueLength::Middle && !sweptLineLength
                   ? QStringLiteral("STRUK PEMBAYARAN TAGIHAN TELEPON BULAN").left(37)
                   : messageHeader();
    for (int k = 1; k <= messageLineCount(); ++k)
        lines[size_t(k + 1)] = widestMessageLine(k);
    return lines;
}

// ---- the top-up family ----

// A sale at its widest: the longest product caption of the catalogue, a 12-digit destination (the
// frame's limit), a 32-character reference and serial, a 12-digit amount.
TopupReceiptValues widestTopupValues(const QString& kind, const QString& product)
{
    TopupReceiptValues values;
    values.kind = kind;
    values.product = product;
    values.terminalId = QStringLiteral("T0000001");
    values.date = QStringLiteral("15/12/2026");
    values.time = QStringLiteral("10:20:30");
    values.destination = QStringLiteral("081234567890");
    values.amount = groupedNines(12);
    values.referenceNo = widestReference();
    values.serialNo = widestReference();
    return values;
}

TransactionRow widestTopupRow(const QString& type, const QString& product)
{
    TransactionRow row;
    row.logId = storedLogId(MonthsOwed);
    row.time = QStringLiteral("2026-12-15 10:20:30");
    row.type = type;
    row.productId = product;
    row.amount = groupedNines(12);
    row.destination = QStringLiteral("081234567890");
    row.voucherSn = widestReference();
    row.referenceNo = widestReference();
    row.customerId = QStringLiteral("5321000123456");
    row.status = QStringLiteral("Sukses");
    return row;
}

// The shared result set on one log row at the current length, as a copy driver leaves it.
void storeWidestLogRow()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT ? AS LogID, '2026-12-15 10:20:30' AS Tanggal_Transaksi, 'Topup' AS Type_Transaksi,"
                       " 'Telkomsel' AS ProductID, ? AS amount, '081234567890' AS No_Tujuan,"
                       " ? AS VoucherSN, ? AS referenceNo, '5321000123456' AS customer_ID, 'Sukses' AS status",
                       -1, &statement, nullptr);
    const QByteArray values[] = {storedLogId(MonthsOwed).toLatin1(), nines(12).toLatin1(), widestReference().toLatin1(),
                                 widestReference().toLatin1()};
    for (int i = 0; i < 4; ++i)
        sqlite3_bind_text(statement, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    SharedDatabase::instance().dbRecordset = ResultSet::fetchAll(statement);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// ---- card bills ----

CardBillPayment widestCardBillPayment(bool telephone)
{
    CardBillPayment payment;
    payment.payee = QStringLiteral("0215321000123");
    payment.receiptNumber = widestReference();
    payment.traceNo = storedLogId(MonthsOwed);
    payment.telephone = telephone;
    payment.npwp = QStringLiteral("99.999.999.9-999.999");
    payment.approval = widestReference();
    payment.customerName = widestName();
    for (int i = 0; i < 3; ++i)
        payment.bills.append({groupedNines(12), telephone ? QStringLiteral("12") : QString()});
    payment.feeTotal = ninesValue(12);
    payment.paymentTotal = ninesValue(12);
    return payment;
}

// ---- reports ----

// The daily recap's log rows at their widest: 32-character references and serials, 12-digit
// amounts and deposits, the longest status texts.
ReportRows widestDailyRecapRows()
{
    return dailyRecapLogRows(40, [](int i) -> QStringList {
        return {QString::number(2147483600 + i), "2026-12-17 09:05:33", "PLNPRABAYAR", "999,999,999,999",
                i % 2 ? "Sedang Proses (12002)" : "Gagal(12029)", "5321000123456", widestReference(), widestReference(),
                "999,999,999,999", "999,999,999,999", "KASIR-PANJANG-01", "PC-KAVRA-UTAMA-01"};
    });
}

DailyRecapTexts widestDailyRecapTexts()
{
    return {
        .dateLine = "Tanggal  [ 17/Des/2026/ ]",
        .typeLine = "Pembayaran PLN Pascabayar Semua Produk Tagihan",
        .printDate = "Tanggal Cetak: 17/Des/2026",
        .versionLine = "Kavra Client Ver.12.34.5678",
        .countLine = "Total Transaksi  : 999,999",
        .amountLine = "Total Amount     : Rp. 999,999,999,999",
        .depositLine = "Saldo Deposit    : Rp. 999,999,999,999",
    };
}

MonthlyRecapTexts widestMonthlyRecapTexts()
{
    return {
        .monthLine = "PLN PASCABAYAR BULAN : SEPTEMBER 2026",
        .outletName = "KOPERASI SERBA USAHA SEJAHTERA",
        .outletAddress = "JL. RAYA PASAR MINGGU NO. 123 RT 004 RW 012 JAKARTA SELATAN",
        .terminalId = "PC-KAVRA-UTAMA-01",
        .sheets = "999,999",
        .bill = "999,999,999,999",
        .fee = "999,999,999,999",
        .paid = "999,999,999,999",
        .count = "999,999",
        .printDate = "Tanggal Cetak: 17/Des/2026",
        .versionLine = "Kavra Client Ver.12.34.5678",
    };
}

ReportRows widestMonthlyRecapRows()
{
    MonthlyRecap recap;
    for (int day = 1; day <= 31; ++day)
        recap.days.append({QString("2026-12-%1").arg(day, 2, 10, QChar('0')), "999999", "999999", "999999999999",
                           "999999999999", "999999999999"});
    return monthlyRecapRows(recap);
}

// The collective report of one person's customers at their widest: 13-digit ids, names at their
// cut, four months' stand meters, 12-digit amounts.
std::pair<ReportDefinition, ReportRows> widestCollectiveReport()
{
    ReportRows rows;
    rows.columns = {"noKolektif", "customerID", "nama", "tagihan", "adminBank", "TotalTagihan", "standMeter", "status"};
    for (int i = 0; i < 60; ++i)
        rows.values.append({QString::number(1000 + i), "5321000123456", widestName(), "999999999999", "999999",
                            "999999999999", "99999998-99999999", "BB"});
    KolektifReportFigures figures;
    figures.reportPicName = QStringLiteral("BUDI UJICOBA PERCONTOHAN");
    figures.addRows(rows);
    KolektifReportHeading heading;
    heading.picName = figures.reportPicName;
    heading.outletName = QStringLiteral("KOPERASI SERBA USAHA SEJAHTERA");
    heading.outletAddress = QStringLiteral("JL. RAYA PASAR MINGGU NO. 123 RT 004 RW 012 JAKARTA SELATAN");
    heading.terminalId = QStringLiteral("PC-KAVRA-UTAMA-01");
    heading.printedOn = QDate(2026, 12, 17);
    heading.version = QStringLiteral("12.34.5678");
    DataReport8 report;
    report.fill(figures, heading, int(rows.count()));
    return {report.report, rows};
}

// The collective window's page of the current payment, one block per bill month, as its receipt
// driver prints it after a payment.
void printCollectivePostpaidPage()
{
    const bool fresh = !frmData::isLoaded();
    frmData& window = frmData::instance(KolektifHost()); // the page reaches nothing of an opener
    if (fresh)
        window.Timer1->stop(); // the monthly reset has tests of its own
    window.kolektifExchange.serialNo = widestReference();
    window.printPostpaidReceiptPageKolektif(QStringLiteral("532100012345"));
}

struct LayoutCase
{
    const char* name;
    QList<LogoPlacement> logos; // drawn first, as the layout's driver draws them
    std::function<void()> print;
    bool sideBySide = false; // a message page with its copies side by side, swept by line length
};
constexpr bool SideBySide = true;

class ReceiptPagesReadable : public LegacyStepPagesFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LegacyStepPagesFixture::SetUp());
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("nama"), QStringLiteral("KOPERASI SERBA USAHA SEJAHTERA"));
        writeSettingValue(QStringLiteral("Profile"), PlnWebAddressKey, QString::fromLatin1(ProvisionedPlnWebAddress));
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0000001");
        for (const ValueLength length : {ValueLength::Ordinary, ValueLength::Middle, ValueLength::Widest}) {
            currentLength = length;
            storePayment(widestStoredBill(QStringLiteral("1412,1501,1502,1503,; 99")), storedLogId(MonthsOwed),
                         widestReference());
            storePayment(widestStoredBill(QStringLiteral("1214-1214")), storedLogId(MonthNames), widestReference());
            storePayment(widestStoredBill(QStringLiteral("201412")), storedLogId(YearMonth), widestReference());
        }
        currentLength = ValueLength::Widest;
    }

    void TearDown() override
    {
        currentLength = ValueLength::Widest;
        sweptLineLength.reset();
        frmData::unloadWindow();
        LegacyStepPagesFixture::TearDown();
    }

    // The legacy window's record as its dispatcher leaves it for a stored payment, the receipt
    // number at its widest.
    LegacyReceiptRecord& storedPaymentRecord(const QString& logId, const QString& prefix)
    {
        keysOf(logId, prefix);
        window->record.referenceNo = widestReference();
        return window->record;
    }

    // The shared result set on a stored payment's log row, as the transaction list's copy driver
    // leaves it.
    static void selectLogRow(const QString& logId)
    {
        openKavraDb();
        openRecordset(QStringLiteral("SELECT * FROM tblTransactionLog WHERE LogID = ?"), {logId});
    }

    QStringList faultsOf(const LayoutCase& layout)
    {
        receipts().page.clear();
        fillWidestPostpaidPayment();
        fillWidestTokenPurchase();
        for (const LogoPlacement& logo : layout.logos)
            drawLogo(PageSurface::printer(), logo);
        layout.print();
        if (receipts().page.pages().isEmpty())
            return {QStringLiteral("nothing printed")};
        return pageLayoutFaults(receipts().page.pages());
    }

    // The same layout as a PDF in the build folder's receipt-pages-readable/, to look at: its
    // number and the length of its values name it ("07-middle.pdf").
    void writePdf(const LayoutCase& layout, int number)
    {
        const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/receipt-pages-readable");
        QDir().mkpath(folder);
        const QString file = QStringLiteral("%1/%2-%3.pdf")
                                 .arg(folder)
                                 .arg(number, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(lengthName(currentLength)));
        QFile::remove(file);
        PdfPageSurface pdf(file);
        PageSurface::setInstance(&pdf);
        fillWidestPostpaidPayment();
        fillWidestTokenPurchase();
        for (const LogoPlacement& logo : layout.logos)
            drawLogo(PageSurface::printer(), logo);
        layout.print();
        PageSurface::setInstance(&receipts().page);
    }

    // The pages of a biller's message lines: first prints of the collective window and of the main
    // window's bill panel, the transaction list's copies, the legacy window's pages.
    static QList<LayoutCase> messageLayouts()
    {
        const LogoPlacement productLogo = electricityProductLogo();
        const auto logoAt = [](double x, double y) { return LogoPlacement{ReceiptLogo::Vor46, x, y}; };
        const auto message = [](int headerStart, std::function<void()> print) {
            return [headerStart, print] {
                fillWidestMessage(headerStart);
                print();
            };
        };
        const auto firstPrint = [&](const MessagePageCopyForm& form) {
            return message(form.headerStart, [&form] { printMessageReceiptPage(MainReceiptRecords::window(), form); });
        };
        const auto copySide = [&](const MessageCopySideMember& member) {
            return message(member.headerStart, [&member] {
                printStoredReceiptCopyPageSide(member, CopyMark::CopyStrukSmall, storedLogId(MonthsOwed));
            });
        };
        const auto copyStacked = [&](const MessageCopyStackedMember& member) {
            return message(member.headerStart, [&member] {
                QString trace = storedLogId(MonthsOwed);
                printStoredReceiptCopyPageStacked(member, CopyMark::CopyStrukSmall, trace);
            });
        };
        const auto twoCopies = [&](const MessageCopyTwoCopiesMember& member, const QString& mark) {
            return message(member.headerStart, [&member, mark] {
                printMessageReceiptPageTwoCopies(member, mark, storedLogId(MonthsOwed));
            });
        };
        const auto legacyMessagePage = [](const MessagePageForm& form) {
            return [form] {
                const std::array<QString, 26> legacyLines = widestLegacyMessageLines();
                MessagePageTexts texts;
                texts.lines = &legacyLines;
                texts.lineCount = messageLineCount() + 1;
                texts.traceLine = traceLine(storedLogId(MonthsOwed), QStringLiteral("T0000001"),
                                            QStringLiteral("15-Des-26"), QStringLiteral("10:20:30"));
                texts.bankFee = nines(6);
                texts.totalAmount = nines(12);
                printMessagePage(form, texts, MainReceiptRecords::window().pageSetup);
            };
        };
        // A bank's logo where the message pages' drivers draw it (the collective window and the
        // multi-biller pages at y 5, the main window's telephone pages at 3); the stored-text reprints
        // of the legacy window draw the biller's logo at (5, 5).
        const auto bankLogo = [](double y) { return LogoPlacement{ReceiptLogo::BiiMayBank, 5, y}; };
        using Layout = frmStrukKavraClient::MessageLayout;
        return {
            {"collective message page side by side", {bankLogo(5)}, firstPrint(MessagePage::CollectiveSide),
             SideBySide},
            {"collective message page stacked", {bankLogo(5)}, firstPrint(MessagePage::CollectiveStacked)},
            {"telephone and instalment page side by side", {bankLogo(3)}, firstPrint(MessagePage::TelWomOtoSide),
             SideBySide},
            {"gas page side by side", {pgnLogo()}, firstPrint(MessagePage::PgnSide), SideBySide},
            {"non-bill electricity page side by side", {productLogo}, firstPrint(MessagePage::NplnSide),
             SideBySide},
            {"telephone and instalment page stacked", {bankLogo(3)}, firstPrint(MessagePage::TelWomOtoStacked)},
            {"gas page stacked", {pgnLogo()}, firstPrint(MessagePage::PgnStacked)},
            {"non-bill electricity page stacked", {productLogo}, firstPrint(MessagePage::NplnStacked)},
            {"multi-biller page stacked (SUF)", {bankLogo(5)}, firstPrint(MessagePage::SufStacked)},
            {"multi-biller page stacked (ADR)", {bankLogo(5)}, firstPrint(MessagePage::AdrStacked)},
            {"multi-biller first print, two copies (SUF)", {bankLogo(5)}, twoCopies(MessageCopyPage::SufFirstPrint, {})},
            {"multi-biller first print, two copies (ADR)", {bankLogo(5)}, twoCopies(MessageCopyPage::AdrFirstPrint, {})},
            {"message pages with totals side by side", {}, message(5, [] { printMessageReceiptWithTotalsPage(true); }),
             SideBySide},
            {"message pages with totals stacked", {}, message(5, [] { printMessageReceiptWithTotalsPage(false); })},
            {"telephone and instalment copy side by side", {bankLogo(3)}, copySide(MessageCopyPage::TelWomOtoSide),
             SideBySide},
            {"gas copy side by side", {{ReceiptLogo::Vor46Pgn, 5, 2}}, copySide(MessageCopyPage::PgnSide), SideBySide},
            {"non-bill electricity copy side by side", {logoAt(5, 2)}, copySide(MessageCopyPage::NplnSide),
             SideBySide},
            {"telephone and instalment copy stacked", {bankLogo(3)}, copyStacked(MessageCopyPage::TelWomOtoStacked)},
            {"gas copy stacked", {{ReceiptLogo::Vor46Pgn, 5, 2}}, copyStacked(MessageCopyPage::PgnStacked)},
            {"non-bill electricity copy stacked", {logoAt(5, 2)}, copyStacked(MessageCopyPage::NplnStacked)},
            {"multi-biller copy, two copies (SUF)", {bankLogo(5)}, twoCopies(MessageCopyPage::SufSide, CopyMark::CopyStrukSmall)},
            {"multi-biller copy, two copies (ADR)", {bankLogo(5)}, twoCopies(MessageCopyPage::AdrSide, CopyMark::CopyStrukSmall)},
            {"multi-biller copy, two copies, second layout (SUF)", {bankLogo(5)},
             twoCopies(MessageCopyPage::SufStacked, CopyMark::CopyStrukSmall)},
            {"multi-biller copy, two copies, second layout (ADR)", {bankLogo(5)},
             twoCopies(MessageCopyPage::AdrStacked, CopyMark::CopyStrukSmall)},
            {"legacy message page side by side", {logoAt(5, 5)},
             legacyMessagePage(frmStrukKavraClient::messagePageForm(Layout::Mendatar)), SideBySide},
            {"legacy message page stacked", {logoAt(5, 5)}, legacyMessagePage(frmStrukKavraClient::messagePageForm(Layout::Menurun))},
            {"legacy message page with totals side by side", {logoAt(5, 5)},
             legacyMessagePage(frmStrukKavraClient::messagePageForm(Layout::AdminMendatar)), SideBySide},
            {"legacy message page with totals stacked, also the list's copy with totals", {logoAt(5, 5)},
             legacyMessagePage(frmStrukKavraClient::messagePageForm(Layout::AdminMenurun))},
            {"preview window's message page", {}, legacyMessagePage(MessagePageForms::Preview), SideBySide},
        };
    }
};

} // namespace

TEST_F(ReceiptPagesReadable, EveryPageLayoutReadsWholeWithOrdinaryMiddleAndWidestValues)
{
    LegacyReceiptRecord& record = window->record;
    const LogoPlacement productLogo = electricityProductLogo();
    const auto logoAt = [](double x, double y) { return LogoPlacement{ReceiptLogo::Vor46, x, y}; };
    const auto monthLogos = [](int format) { return electricityLogoPositions(format, 4); };
    // A legacy postpaid reprint of a stored payment, the customer id's prefix choosing its rows.
    const auto legacyReprint = [&](void (*print)(LegacyReceiptRecord&), StoredPeriod period,
                                   const QString& prefix = QStringLiteral("13")) {
        return [&, print, period, prefix] { print(storedPaymentRecord(storedLogId(period), prefix)); };
    };
    // A copy of the transaction list, from the stored payment's log row.
    const auto listCopy = [](void (*print)()) {
        return [print] {
            selectLogRow(storedLogId(MonthsOwed));
            print();
        };
    };

    QList<LayoutCase> layouts{
        // prepaid electricity tokens
        {"token page at the sale", {productLogo}, [] { printPrepaidReceiptPage(MainReceiptRecords::window()); }},
        {"token copy of the transaction list", {productLogo},
         [] { printPrepaidReceiptCopyPage(QStringLiteral("(Copy Struk)"), storedLogId(MonthsOwed)); }},
        {"legacy token reprint page", {logoAt(5, 5)}, [&] { printStrukPPLN(record); }},
        {"legacy token pages side by side", {}, [&] { printStrukPPLNMendatar(record); }},
        {"legacy token page, one copy", {}, [&] { printStrukPPLNSatu(record); }},
        {"legacy token page, amounts right-aligned", {}, [&] { printStrukPPLNRataKanan(record); }},
        // postpaid electricity first prints
        {"postpaid page side by side, first variant", monthLogos(1), [] { printPostpaidReceiptPageSide(); }},
        {"postpaid page side by side, second variant", monthLogos(2), [] { printPostpaidReceiptPageSide(); }},
        {"postpaid page stacked", {}, [] { printPostpaidReceiptPageStacked(1); }},
        {"postpaid page stacked, second layout", {}, [] { printPostpaidReceiptPageStacked(2); }},
        {"collective postpaid page side by side, first variant", monthLogos(1), [] { printCollectivePostpaidPage(); }},
        {"collective postpaid page side by side, second variant", monthLogos(2), [] { printCollectivePostpaidPage(); }},
        {"legacy postpaid page per paid month", {}, [&] { printStrukPLNBayar(record); }},
        // postpaid electricity copies of the transaction list, with the logos their driver draws
        {"postpaid copy side by side", {logoAt(161, 41)}, listCopy(printPostpaidReceiptCopyPageSide)},
        {"postpaid copy, two receipts side by side", {logoAt(165, 45)}, listCopy(printPostpaidReceiptCopyPageSide2)},
        {"postpaid copy stacked", {logoAt(61, 115)}, listCopy(printPostpaidReceiptCopyPageStacked)},
        {"postpaid copy stacked with slogan", {logoAt(61, 115)}, listCopy(printPostpaidReceiptCopyPageStacked2)},
        // postpaid electricity reprints of the legacy window, with the logos its choices draw
        {"legacy postpaid side by side with months owed", {logoAt(161, 41)},
         legacyReprint(printStrukPLNMendatar1, MonthsOwed)},
        {"legacy postpaid two receipts side by side", {logoAt(165, 45)},
         legacyReprint(printStrukPLNMendatar2, MonthsOwed)},
        {"legacy postpaid stacked", {logoAt(61, 115)}, legacyReprint(printStrukPLNMenurun1, MonthsOwed)},
        {"legacy postpaid stacked with slogan", {logoAt(61, 115)}, legacyReprint(printStrukPLNMenurun2, MonthsOwed)},
        {"legacy postpaid per area (51 to 54)", {logoAt(161, 37)}, legacyReprint(printStrukPLNPerArea, MonthsOwed)},
        {"legacy postpaid per area (55)", {logoAt(166, 36)}, legacyReprint(printStrukPLNPerArea, MonthsOwed)},
        {"legacy postpaid new format", {logoAt(5, 5)}, legacyReprint(printStrukPLNFormatBaru, MonthsOwed)},
        {"legacy postpaid side by side with receipt number (13)", {logoAt(166, 43)},
         legacyReprint(printStrukPLNMendatarResi, MonthNames, QStringLiteral("13"))},
        {"legacy postpaid side by side with receipt number (52)", {logoAt(159, 40)},
         legacyReprint(printStrukPLNMendatarResi, MonthNames, QStringLiteral("52"))},
        {"legacy postpaid side by side with non-subsidy row", {logoAt(161, 52)},
         legacyReprint(printStrukPLNMendatarNonSub, MonthsOwed)},
        {"legacy postpaid side by side with non-subsidy row, new-format answer", {logoAt(5, 5)},
         legacyReprint(printStrukPLNMendatarNonSub, MonthsOwed)},
        {"legacy postpaid stacked with receipt number (13, 55)", {logoAt(72, 98)},
         legacyReprint(printStrukPLNMenurun, MonthNames, QStringLiteral("13"))},
        {"legacy postpaid stacked (52)", {logoAt(60, 85)},
         legacyReprint(printStrukPLNMenurun, MonthNames, QStringLiteral("52"))},
        {"legacy postpaid stacked with non-subsidy row", {}, legacyReprint(printStrukPLNMenurunNonSub, MonthsOwed)},
        {"legacy postpaid one copy with NO REF", {}, legacyReprint(printStrukPLNNoRef, MonthsOwed)},
        {"legacy postpaid one copy with GSP REF", {}, legacyReprint(printStrukPLNGspRef, YearMonth)},
        {"legacy postpaid one copy with AJ REF", {}, legacyReprint(printStrukPLNAjRef, MonthsOwed)},
        {"legacy postpaid portrait page with print date", {logoAt(60, 90)},
         legacyReprint(printStrukPLNMenurunLama, MonthsOwed)},
        // the collective window's older postpaid page (nothing calls it)
        {"collective legacy postpaid page", {}, [&] {
             LegacyPostpaidReceipt& legacy = LegacyPostpaidReceipt::instance();
             legacy.legacyCustomerName = widestName();
             legacy.legacyPeriod = QStringLiteral("0914-1214");
             legacy.legacyStandMeter = QStringLiteral("99999998-99999999");
             legacy.legacyBillAmount = nines(12);
             legacy.legacyBillRef = widestReference();
             printLegacyPostpaidPage(MainReceiptRecords::window().pageSetup, QStringLiteral("5321000123456"),
                                     widestReference(), 61);
             legacy = {};
         }},
    };

    layouts += messageLayouts();

    // The top-up family: first prints, the status check's page, the list's copies, the legacy
    // window's general receipt by the row's type.
    const auto topupCopy = [](void (*print)(const TransactionRow&), const QString& type, const QString& product) {
        return [=] {
            storeWidestLogRow();
            print(widestTopupRow(type, product));
        };
    };
    const auto generalReceipt = [](const QString& type, const QString& product, const QString& destination) {
        return [=] {
            TopupReceiptValues values = widestTopupValues(type, product);
            values.destination = destination;
            printTopupFamilyPage(frmStrukKavraClient::generalReceiptForm(type), values);
        };
    };
    layouts += QList<LayoutCase>{
        {"top-up page", {}, [] { printTopupReceiptPage(widestTopupValues(TopupKindText, QStringLiteral("Smartfren"))); }},
        {"top-up status check page", {},
         [] { printTopupStatusReceiptPage(widestTopupValues(TopupKindText, QStringLiteral("Smartfren"))); }},
        {"token page", {},
         [] { printTokenReceiptPage(widestTopupValues(TokenKindText, QStringLiteral("Voucher Streaming"))); }},
        {"top-up copy", {}, topupCopy(printTopupReceiptCopyPage, TopupKindText, QStringLiteral("Smartfren"))},
        {"token copy", {}, topupCopy(printTokenReceiptCopyPage, TokenKindText, QStringLiteral("Voucher Streaming"))},
        {"legacy general receipt of a top-up", {}, generalReceipt(TopupKindText, QStringLiteral("Smartfren"), QStringLiteral("081234567890"))},
        {"legacy general receipt of a payment", {},
         generalReceipt(QStringLiteral("Payment"), QStringLiteral("PLNPRABAYAR"), QStringLiteral("5321000123456"))},
        {"legacy general receipt of a token", {}, generalReceipt(TokenKindText, QStringLiteral("Voucher Streaming"), {})},
    };

    // Card bills, vehicle instalments and unsecured loans: the list's copy and the legacy window's
    // pages of a logged and of the current payment.
    const auto cardBill = [&](std::optional<bool> telephone) {
        return [&, telephone] {
            storeWidestLogRow();
            GatewayExchange::instance().productCaption = QStringLiteral("Cicilan Kendaraan-NON TAGIHAN LISTRIK");
            if (!telephone) {
                printCardBillReceiptCopyPage();
                return;
            }
            const CardBillPayment payment = widestCardBillPayment(*telephone);
            printCardBillPage({record.pageSetup, record.footerDate, record.footerTime, record.terminalId, record.logId,
                               record.trxDateTime, record.referenceNo, record.customerId, record.voucherSn,
                               record.billAmount},
                              &payment);
        };
    };
    layouts += QList<LayoutCase>{
        {"card-bill copy", {}, cardBill(std::nullopt)},
        {"legacy instalment page of the current payment", {}, cardBill(false)},
        {"legacy telephone page of the current payment", {}, cardBill(true)},
    };

    for (const ValueLength length : {ValueLength::Ordinary, ValueLength::Middle, ValueLength::Widest}) {
        currentLength = length;
        SCOPED_TRACE(lengthName(length));
        fillWidestLegacyRecord(record);
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            const LayoutCase& layout = layouts.at(i);
            SCOPED_TRACE(layout.name);
            EXPECT_EQ(faultsOf(layout), QStringList()) << layout.name << ", " << lengthName(length) << " values";
            writePdf(layout, int(i + 1));
        }
    }
    currentLength = ValueLength::Widest;

    // The reports, laid out with their widest rows: no text over another, each in its room.
    const auto [collective, collectiveRows] = widestCollectiveReport();
    const QList<std::tuple<const char*, ReportDefinition, ReportRows>> reports{
        {"daily recap", dailyRecapReport(widestDailyRecapTexts()), widestDailyRecapRows()},
        {"monthly recap", monthlyRecapReport(widestMonthlyRecapTexts()), widestMonthlyRecapRows()},
        {"collective report", collective, collectiveRows},
    };
    for (const auto& [name, report, rows] : reports) {
        SCOPED_TRACE(name);
        RecordingReportCanvas canvas;
        layOutReport(report, rows, canvas);
        EXPECT_EQ(reportTextFaults(canvas), QStringList()) << name;
    }
}

// The copies of a message side by side keep a blank's room between them at every length of their
// lines and headers, not only at the lengths of the values above: the second copy stands at a print
// column, which the left margin does not meet on a whole character, so a copy ending just short of
// it must move the other copy down as one reaching past it does.
TEST_F(ReceiptPagesReadable, MessageCopiesSideBySideKeepABlankApartAtEveryLineLength)
{
    fillWidestLegacyRecord(window->record);
    int swept = 0;
    for (const LayoutCase& layout : messageLayouts()) {
        if (!layout.sideBySide)
            continue;
        ++swept;
        SCOPED_TRACE(layout.name);
        for (int length = 1; length <= SweptLineLengthLimit; ++length) {
            sweptLineLength = length;
            EXPECT_EQ(faultsOf(layout), QStringList()) << layout.name << ", lines of " << length << " characters";
        }
    }
    sweptLineLength.reset();
    EXPECT_EQ(swept, 11);
}

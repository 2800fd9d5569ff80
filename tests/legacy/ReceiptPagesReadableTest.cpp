// Every page receipt laid out with the widest values the gateway and the stored rows can give it:
// no text over another text or a logo, nothing past the paper's edge, no logo shrunk past reading.
// It lives with the legacy window's tests because their program links every library that lays out
// a page receipt.

#include "mainpayment/BillReceiptLayouts.h"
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

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString WidestReference = QStringLiteral("0SPE21ABCDEF0123456789ABCDEF0123"); // 32 characters
const QString WidestName = QStringLiteral("MUHAMMAD ABDURRAHMAN WIJAYAKUS");   // 30, as the answer cuts it

// The current payment of four bill months at their widest: 12-digit customer id and bill totals,
// the 30-character name, a 4 + 9 character tariff and power, 8-digit meter readings, 15 characters
// of service text, a 32-character SerialNo, the highest trace number.
void fillWidestPostpaidPayment()
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.billCount = 4;
    bill.outstandingMonths = 99;
    bill.customerName = WidestName;
    bill.serviceInfo = QStringLiteral("KANTOR PLN 1234");
    bill.tariffPower = QStringLiteral("R1MT/999999999");
    for (int month = 1; month <= 4; ++month) {
        bill.billPeriod[size_t(month)] = 201409 + month;
        bill.monthBill[size_t(month)] = 999999999999.0;
        bill.monthTotal[size_t(month)] = 999999999999.0;
        bill.monthNonSubsidy[size_t(month)] = 2147483647;
        bill.meterFrom[size_t(month)] = QStringLiteral("99999998");
        bill.meterTo[size_t(month)] = QStringLiteral("99999999");
    }
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.transactionDateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30));
    exchange.traceNo = 9999;
    exchange.payee = QStringLiteral("532100012345");
    exchange.adminFee = 999999;
    exchange.amountToPay = 999999999999.0;
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    lines.messageLines[0] = QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK");
    lines.lineValues = {WidestName};
    MainReceiptRecords::printState().serialNo = WidestReference;
}

// A stored postpaid payment at its widest, as a copy prints it.
PostpaidReceiptValues widestStoredPostpaidValues()
{
    PostpaidReceiptValues values;
    values.customerId = QStringLiteral("532100012345");
    values.customerName = WidestName;
    values.tariffPower = QStringLiteral("R1MT/999999999");
    values.billMonth = QStringLiteral("1412,1501,1502,1503,");
    values.meter = QStringLiteral("99999998-99999999");
    values.nonSubsidy = QStringLiteral("2,147,483,647");
    values.bill = QStringLiteral("999,999,999,999");
    values.reference = WidestReference;
    values.padding = QString();
    values.adminFee = QStringLiteral("999,999");
    values.total = QStringLiteral("999,999,999,999");
    values.arrears = 0;
    values.infoText = plnInfoText();
    values.webAddress = postpaidWebAddress();
    values.serviceInfo = QStringLiteral("KANTOR PLN 1234");
    values.traceNo = QStringLiteral("2147483647");
    values.terminalId = QStringLiteral("T0000001");
    values.date = QStringLiteral("15-12-2026");
    values.time = QStringLiteral("  10:20:30");
    values.outletName = QStringLiteral("KOPERASI SERBA USAHA SEJAHTERA");
    values.billRef = WidestReference;
    values.receiptNumber = WidestReference;
    values.billPlusFee = QStringLiteral("999,999,999,999");
    values.periodText = QStringLiteral("Des13-Jan14");
    values.printTime = [] { return QStringLiteral("Tanggal Cetak : 15-12-26 10:20:30"); };
    values.heading = QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK");
    return values;
}

// A token purchase at its widest: the record's fields at their cut lengths, a 32-character AJ REF,
// ten-digit charges, a twelve-digit token value.
void fillWidestTokenPurchase()
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    token.meterNumber = QStringLiteral("99999999999");
    token.customerName = QStringLiteral("MUHAMMAD ABDURRAHMAN WIJA"); // 25
    token.tariff = QStringLiteral("R1MT");
    token.powerVa = QStringLiteral("999999999");
    token.servicePhone = QStringLiteral("021 12345678901");
    token.ajRef = WidestReference;
    token.tokenNumber = QStringLiteral("99999999999999999999");
    token.infoText = QStringLiteral("Informasi Hubungi Call Center 123");
    for (QString* charge : {&token.stampDuty, &token.vat, &token.streetLightTax, &token.instalment, &token.kwh})
        *charge = QStringLiteral("9999999999");
    token.adminValue = QStringLiteral("9999999999");
    token.powerPurchaseValue = QStringLiteral("999999999999");
    for (QString* minor : {&token.adminMinor, &token.stampDutyMinor, &token.vatMinor, &token.streetLightTaxMinor,
                           &token.instalmentMinor, &token.powerPurchaseMinor, &token.kwhMinor})
        *minor = QStringLiteral("2");
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.amountToPay = 999999999999.0;
    exchange.adminFee = 999999;
    exchange.traceNo = 9999;
    exchange.transactionDateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30));
}

void fillWidestLegacyRecord(LegacyReceiptRecord& record)
{
    record.trxDateTime = QStringLiteral("2026-12-15 10:20:30");
    record.logId = QStringLiteral("2147483647");
    record.customerId = QStringLiteral("532100012345");
    record.terminalId = QStringLiteral("T0000001");
}

// A page of the postpaid tables drawn in millimetres, as its layout routine draws it after loading
// its values; `start` is where the page stands when it begins.
void drawPostpaidTablePage(const PostpaidPage& layout, const PostpaidReceiptValues& values, QPointF start = {5, 5},
                           int blocks = 1)
{
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.moveTo(start.x(), start.y()); });
    for (int block = 0; block < blocks; ++block) {
        run([&] { page.setFont(QStringLiteral("Courier New"), 12); });
        drawPostpaidPage(run, layout, values);
    }
}

struct LayoutCase
{
    const char* name;
    QList<LogoPlacement> logos; // drawn first, as the layout's driver draws them
    std::function<void()> print;
};

class ReceiptPagesReadable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installReceiptLogos(env.folder());
        env.writeFile("Setting.ini", QStringLiteral("[Profile]\r\nnama=KOPERASI SERBA USAHA SEJAHTERA\r\nplnWebAddress=%1\r\n")
                                         .arg(QString::fromLatin1(ProvisionedPlnWebAddress)).toLatin1());
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0000001");
    }

    QStringList faultsOf(const LayoutCase& layout)
    {
        env.page.clear();
        fillWidestPostpaidPayment();
        fillWidestTokenPurchase();
        for (const LogoPlacement& logo : layout.logos)
            drawLogo(PageSurface::printer(), logo);
        layout.print();
        if (env.page.pages().isEmpty())
            return {QStringLiteral("nothing printed")};
        return pageLayoutFaults(env.page.pages());
    }

    // The same layout as a PDF in the build folder's receipt-pages-readable/, to look at.
    void writePdf(const LayoutCase& layout, int number)
    {
        const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/receipt-pages-readable");
        QDir().mkpath(folder);
        QFile::remove(QStringLiteral("%1/%2.pdf").arg(folder).arg(number, 2, 10, QLatin1Char('0')));
        PdfPageSurface pdf(QStringLiteral("%1/%2.pdf").arg(folder).arg(number, 2, 10, QLatin1Char('0')));
        PageSurface::setInstance(&pdf);
        fillWidestPostpaidPayment();
        fillWidestTokenPurchase();
        for (const LogoPlacement& logo : layout.logos)
            drawLogo(PageSurface::printer(), logo);
        layout.print();
        PageSurface::setInstance(&env.page);
    }

    ReceiptTestEnvironment env;
    LegacyReceiptRecord record;
};

} // namespace

TEST_F(ReceiptPagesReadable, EveryPageLayoutReadsWholeWithItsWidestValues)
{
    fillWidestLegacyRecord(record);
    const PostpaidReceiptValues stored = widestStoredPostpaidValues();
    const LogoPlacement productLogo = electricityProductLogo();
    const auto logoAt = [](double x, double y) { return LogoPlacement{ReceiptLogo::Vor46, x, y}; };
    const auto monthLogos = [](int format) { return electricityLogoPositions(format, 4); };
    const auto legacyPage = [&](LegacyPostpaidPage page) {
        return [&, page] { drawPostpaidTablePage(legacyPostpaidPage(page), stored, {0, 0}); };
    };
    const auto table = [&](const PostpaidPage& page) {
        return [&] { drawPostpaidTablePage(page, stored, {0, 0}); };
    };

    const QList<LayoutCase> layouts{
        // prepaid electricity tokens
        {"token page at the sale", {productLogo}, [] { printPrepaidReceiptPage(MainReceiptRecords::window()); }},
        {"token copy of the transaction list", {productLogo},
         [] { printPrepaidReceiptCopyPage(QStringLiteral("(Copy Struk)"), QStringLiteral("2147483647")); }},
        {"legacy token reprint page", {logoAt(5, 5)}, [&] { printStrukPPLN(record); }},
        {"legacy token pages side by side", {}, [&] { printStrukPPLNMendatar(record); }},
        {"legacy token page, one copy", {}, [&] { printStrukPPLNSatu(record); }},
        {"legacy token page, amounts right-aligned", {}, [&] { printStrukPPLNRataKanan(record); }},
        // postpaid electricity first prints
        {"postpaid page side by side, first variant", monthLogos(1), [] { printPostpaidReceiptPageSide(); }},
        {"postpaid page side by side, second variant", monthLogos(2), [] { printPostpaidReceiptPageSide(); }},
        {"postpaid page stacked", {}, [] { printPostpaidReceiptPageStacked(1); }},
        {"postpaid page stacked, second layout", {}, [] { printPostpaidReceiptPageStacked(2); }},
        {"collective postpaid page side by side, first variant", monthLogos(1),
         [&] { drawPostpaidTablePage(postpaidPageSideBySide(), stored, {6, 9}, 4); }},
        {"collective postpaid page side by side, second variant", monthLogos(2),
         [&] { drawPostpaidTablePage(postpaidPageSideBySide(), stored, {6, 9}, 4); }},
        {"legacy postpaid page per paid month", {}, [&] { printStrukPLNBayar(record); }},
        // postpaid electricity copies of the transaction list
        {"postpaid copy side by side", {}, table(postpaidCopyPageSide())},
        {"postpaid copy, two receipts side by side", {}, table(postpaidCopyPageSide2())},
        {"postpaid copy stacked", {}, table(postpaidCopyPageStacked())},
        {"postpaid copy stacked with slogan", {}, table(postpaidCopyPageStacked2())},
        // postpaid electricity reprints of the legacy window, with the logos its choices draw
        {"legacy postpaid side by side with months owed", {logoAt(161, 41)}, legacyPage(LegacyPostpaidPage::Mendatar1)},
        {"legacy postpaid two receipts side by side", {logoAt(165, 45)}, legacyPage(LegacyPostpaidPage::Mendatar2)},
        {"legacy postpaid stacked", {logoAt(61, 115)}, legacyPage(LegacyPostpaidPage::Menurun1)},
        {"legacy postpaid stacked with slogan", {logoAt(61, 115)}, legacyPage(LegacyPostpaidPage::Menurun2)},
        {"legacy postpaid per area (51 to 54)", {logoAt(161, 37)}, legacyPage(LegacyPostpaidPage::PerArea)},
        {"legacy postpaid per area (55)", {logoAt(166, 36)}, legacyPage(LegacyPostpaidPage::PerArea)},
        {"legacy postpaid new format", {logoAt(5, 5)}, legacyPage(LegacyPostpaidPage::FormatBaru)},
        {"legacy postpaid side by side with receipt number (13)", {logoAt(166, 43)}, table(legacySideBySidePage(true))},
        {"legacy postpaid side by side with receipt number (52)", {logoAt(159, 40)}, table(legacySideBySidePage(false))},
        {"legacy postpaid side by side with non-subsidy row", {logoAt(161, 52)}, table(legacySideBySideNonSubsidyPage())},
        {"legacy postpaid side by side with non-subsidy row, new-format answer", {logoAt(5, 5)},
         table(legacySideBySideNonSubsidyPage())},
        {"legacy postpaid stacked with receipt number (13, 55)", {logoAt(72, 98)}, table(legacyStackedPage(true))},
        {"legacy postpaid stacked (52)", {logoAt(60, 85)}, table(legacyStackedPage(false))},
        {"legacy postpaid stacked with non-subsidy row", {}, table(legacyStackedNonSubsidyPage())},
        {"legacy postpaid one copy with NO REF", {}, table(legacySingleNoRefPage())},
        {"legacy postpaid one copy with GSP REF", {}, table(legacySingleGspRefPage())},
        {"legacy postpaid one copy with AJ REF", {}, table(legacySingleAjRefPage())},
        {"legacy postpaid portrait page with print date", {logoAt(60, 90)}, table(legacyPortraitPrintDatePage())},
    };

    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const LayoutCase& layout = layouts.at(i);
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(faultsOf(layout), QStringList()) << layout.name;
        writePdf(layout, int(i + 1));
    }
}

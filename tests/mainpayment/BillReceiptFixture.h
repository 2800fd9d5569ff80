#pragma once

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "receipts/MainReceiptRecords.h"
#include "platform/PdfPageSurface.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "ReceiptTestEnvironment.h"
#include "support/ExpectedDraws.h"
#include "layouts/ReprintWindowLinks.h"
#include "core/StrukOptions.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The bytes of a golden line-printer file of the first prints (tests/mainpayment/golden, written
// by make_first_print_golden.py from the written layouts).
inline QByteArray firstPrintGolden(const QString& name)
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/mainpayment/golden/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

// The records as a paid bill of the main window's panel leaves them for its receipt driver: a
// payment of 15 January 2026 10:20:30 with trace number 7 and the answer's trace number 4321, the
// terminal id T0001 in the registry, the outlet in Setting.ini, the receipt logos in the program
// folder; the top-up frame's PIN box is a counter of its clearings.
class BillReceiptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installReceiptLogos(env.folder());
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TraceNumber"), "TraceNumber", " 3");
        setSwitches({});
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.transactionDateTime = QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30));
        exchange.traceNo = 7;
        exchange.payee = QStringLiteral("531234567890");
        exchange.adminFee = 2500;
        footer().responseTraceNo = QStringLiteral("4321");
        MainReceiptRecords::printState().serialNo = QStringLiteral("0SPE21ABCDEF0123456789ABCDEF0123");
        ReprintWindowLinks::instance().clearPinRequest = [this] { ++pinClears; };
    }

    void TearDown() override { ReprintWindowLinks::instance() = ReprintWindowLinks{}; }

    // Setting.ini with the outlet and the seven switches.
    void setSwitches(const StrukOptions& o)
    {
        const auto flag = [](bool on) { return on ? "True" : "False"; };
        env.writeFile("Setting.ini",
                      QStringLiteral("[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\nplnWebAddress=www.info.test\r\n[struk]\r\n"
                                     "default1=%1\r\ndefault2=%2\r\nmendatar=%3\r\nmenurun=%4\r\n"
                                     "printer1=%5\r\nprinter2=%6\r\nprinter3=%7\r\n")
                          .arg(flag(o.default1), flag(o.default2), flag(o.mendatar), flag(o.menurun),
                               flag(o.printer1), flag(o.printer2), flag(o.printer3))
                          .toLatin1());
    }

    // A postpaid bill of `months` months (totals of 6 and 7 digits, then 8 and 9) with
    // `outstanding` months owed at the inquiry; the display lines of its inquiry.
    static void postpaidBill(int months, int outstanding)
    {
        PlnPostpaidBill& bill = PlnPostpaidBill::instance();
        bill.billCount = months;
        bill.outstandingMonths = qint16(outstanding);
        bill.tariffPower = QStringLiteral("R1/1300");
        bill.serviceInfo = QStringLiteral("123");
        bill.adminPadding = QStringLiteral("#");
        const double totals[] = {150000, 1234567, 12345678, 123456789};
        const char* meters[] = {"00012345", "00012678", "00013001", "00013324", "00013647"};
        for (int m = 1; m <= qMin(months, 4); ++m) {
            bill.billPeriod[size_t(m)] = 202600 + m;
            bill.monthTotal[size_t(m)] = totals[m - 1];
            bill.monthNonSubsidy[size_t(m)] = 0;
            bill.meterFrom[size_t(m)] = QString::fromLatin1(meters[m - 1]);
            bill.meterTo[size_t(m)] = QString::fromLatin1(meters[m]);
        }
        GatewayMessageLines& lines = GatewayMessageLines::instance();
        lines.messageLines[0] = QStringLiteral("PLN POSTPAID");
        lines.lineValues = {QStringLiteral("  BUDI UJICOBA  ")};
    }

    // The answer's receipt text and bank name, the line table holding an earlier receipt's text.
    static void paidMessage(const QString& text, const QString& bankName = QStringLiteral("VOR"))
    {
        message().message = text;
        message().bankName = bankName;
        for (auto& line : GatewayMessageLines::instance().messageLines)
            line = QStringLiteral("EARLIER RECEIPT");
    }

    QString storedTraceNumber() const
    {
        return readRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TraceNumber"), "TraceNumber");
    }

    // Runs a page layout once more onto a PDF in the build folder's receipt-first-prints/, for a
    // person to look at, then puts the test's page surface back.
    void writePdf(const QString& name, const std::function<void()>& layout)
    {
        QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/receipt-first-prints"));
        PdfPageSurface pdf(QStringLiteral(KAVRA_BINARY_DIR "/receipt-first-prints/") + name);
        PageSurface::setInstance(&pdf);
        layout();
        PageSurface::setInstance(&env.page);
    }

    static MessageReceipt& message() { return MainReceiptRecords::window().messageReceipt; }
    static ReceiptFooter& footer() { return MainReceiptRecords::window().footer; }

    ReceiptTestEnvironment env;
    int pinClears = 0;
};

#pragma once

#include "translog/BillerReprintLayouts.h"
#include "core/ClientRegistry.h"
#include "gateway/GatewayMessageLines.h"
#include "receipts/MainReceiptRecords.h"
#include "platform/PdfPageSurface.h"
#include "ReceiptTestEnvironment.h"
#include "support/ExpectedDraws.h"
#include "translog/ReprintLayouts.h"
#include "core/SharedDatabase.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// The bytes of a golden line-printer file of the copies.
inline QByteArray copyGolden(const QString& name)
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/translog/golden/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

// Runs a page layout once more onto a PDF in the build folder, for a person to look at, then puts
// the test's page surface back.
inline void writeCopyPdf(const QString& name, const std::function<void()>& layout, PageSurface& testPage)
{
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies"));
    PdfPageSurface pdf(QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies/") + name);
    PageSurface::setInstance(&pdf);
    layout();
    PageSurface::setInstance(&testPage);
}

// The records as a reprint driver leaves them before it calls a copy layout: the stored receipt
// text's segments in the message lines, the trace-line fields of a row logged on 5 January 2026,
// the terminal id in the registry and the outlet in Setting.ini; all layouts installed.
class CopyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installBillerReprintLayouts();
        env.writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\nplnWebAddress=www.info.test\r\n");
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
        MainReceiptRecords::row().storedLogId = "1234";
        ReceiptFooter& footer = MainReceiptRecords::window().footer;
        footer.terminalId = "T0001";
        footer.footerDate = "05-Jan-26";
        footer.footerTime = "10:20:30";
    }

    static MessageReceipt& message() { return MainReceiptRecords::window().messageReceipt; }
    static ReceiptFooter& footer() { return MainReceiptRecords::window().footer; }
    static ReprintLayouts& layouts() { return ReprintLayouts::instance(); }

    // Segment 0 and the body lines; the rest of the 26 entries hold an earlier receipt's text.
    static void storeSegments(const QStringList& segments)
    {
        auto& lines = GatewayMessageLines::instance().messageLines;
        for (auto& line : lines)
            line = QStringLiteral("EARLIER RECEIPT");
        for (int i = 0; i < segments.size(); ++i)
            lines[size_t(i)] = segments[i];
    }

    // The shared result set holding one row of the given columns (an empty database file answers a
    // query of literals).
    void currentRow(const QString& selectOfLiterals)
    {
        env.writeFile("DB/rows.db", QByteArray());
        openSharedDatabase("DB/rows.db");
        openRecordset(selectOfLiterals);
    }

    static QByteArray golden(const QString& name) { return copyGolden(name); }

    void writePdf(const QString& name, const std::function<void()>& layout) { writeCopyPdf(name, layout, env.page); }

    ReceiptTestEnvironment env;
};

/*
 * Prepares a program folder in which a reprint can run without a printer, and gives tests the
 * means to drive and observe it. SetUp fills the layout and top-up links with closures that append
 * their names to printed, setSwitches writes the settings that choose a layout, and listRow
 * supplies the row to reprint. The links are process-wide and the closures point at this fixture,
 * so TearDown must empty them.
 */
#include "ReprintFixture.h"

#include "receipts/ReceiptLogoArtwork.h"
#include "translog/ReprintLayouts.h"
#include "core/ResultSet.h"
#include "core/TransactionList.h"
#include "translog/TransactionTableModel.h"

#include <QFile>
#include <QTreeView>

std::unique_ptr<TestEnvironment> ReprintFixture::makeEnvironment()
{
    // receipts() casts env to this type without a check, so an override that returns another
    // environment would break it.
    return std::make_unique<ReceiptTestEnvironment>();
}

void ReprintFixture::SetUp()
{
    // The base class comes first: env->folder() in the next step needs the environment it sets up.
    DatabaseFixture::SetUp();
    installReceiptLogos(env->folder());
    ReprintLayouts& l = ReprintLayouts::instance();
    const auto record = [this](const char* name) { return [this, name] { printed << QString::fromLatin1(name); }; };
// The macro makes the recorded text from the member's own name, so the two cannot drift apart. A
// layout added to ReprintLayouts needs a line below, or it stays without a recorder.
#define RECORD(member) l.member = record(#member)
    RECORD(printPostpaidReceiptCopyLptWide);
    RECORD(printPostpaidReceiptCopyLptNarrow);
    RECORD(printPostpaidReceiptCopyPageSide);
    RECORD(printPostpaidReceiptCopyPageSide2);
    RECORD(printPostpaidReceiptCopyPageStacked);
    RECORD(printPostpaidReceiptCopyPageStacked2);
    RECORD(printPrepaidReceiptCopyPage);
    RECORD(printPrepaidReceiptCopyLptWide);
    RECORD(printPrepaidReceiptCopyLptNarrow);
    RECORD(printTelWomOtoReceiptCopyLptWide);
    RECORD(printTelWomOtoReceiptCopyLptNarrow);
    RECORD(printTelWomOtoReceiptCopyPageSide);
    RECORD(printTelWomOtoReceiptCopyPageStacked);
    RECORD(printPgnReceiptCopyLptWide);
    RECORD(printPgnReceiptCopyLptNarrow);
    RECORD(printPgnReceiptCopyPageSide);
    RECORD(printPgnReceiptCopyPageStacked);
    RECORD(printNplnReceiptCopyLptWide);
    RECORD(printNplnReceiptCopyLptNarrow);
    RECORD(printNplnReceiptCopyPageSide);
    RECORD(printNplnReceiptCopyPageStacked);
    RECORD(printSufReceiptCopyLpt);
    RECORD(printSufReceiptCopyPageTwoCopies);
    RECORD(printSufReceiptCopyPageTwoCopies2);
    RECORD(printAdrReceiptCopyLpt);
    RECORD(printAdrReceiptCopyPageTwoCopies);
    RECORD(printAdrReceiptCopyPageTwoCopies2);
    RECORD(printCardBillReceiptCopyPage);
#undef RECORD
    TopupReceiptLinks::instance().reprintTopupReceipt = [this](const TransactionRow&) { printed << "reprintTopupReceipt"; };
    TopupReceiptLinks::instance().reprintTokenReceipt = [this](const TransactionRow&) { printed << "reprintTokenReceipt"; };
}

void ReprintFixture::TearDown()
{
    ReprintLayouts::instance() = ReprintLayouts{};
    TopupReceiptLinks::instance() = TopupReceiptLinks{};
    DatabaseFixture::TearDown();
}

// Writes a complete new Setting.ini, so settings that a test adds itself must be written after
// this call.
void ReprintFixture::setSwitches(const QStringList& onSwitches)
{
    QByteArray ini = "[Profile]\r\nplnWebAddress=www.info.test\r\n[struk]\r\n";
    for (const char* name : {"default1", "default2", "mendatar", "menurun", "printer1", "printer2", "printer3"})
        ini += QByteArray(name) + (onSwitches.contains(QLatin1String(name)) ? "=True\r\n" : "=False\r\n");
    env->writeFile(QStringLiteral("Setting.ini"), ini);
}

std::optional<TransactionRow> ReprintFixture::listRow(const QString& logId)
{
    TransactionTableModel rows(transactionListColumns());
    rows.setRows(searchTransactionList({QStringLiteral("Semua Trx"), {}, {}, QDate(2000, 1, 1), QDate(2099, 1, 1)}));
    QTreeView list;
    list.setModel(&rows);
    // When no line has this ID, no line becomes current and the result is that of an empty
    // selection. If several lines matched, the last would be selected.
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.cellText(i, 0) == logId)
            list.setCurrentIndex(rows.index(i, 0));
    return selectedListRow(list);
}

QStringList ReprintFixture::logosDrawn() const
{
    QStringList logos;
    // receipts() is not const, hence the cast; the entries are only read.
    for (const auto& entry : const_cast<ReprintFixture*>(this)->receipts().page.entriesOf(RecordingPageSurface::Entry::Picture))
        logos << QStringLiteral("%1@%2,%3").arg(QFileInfo(entry.text).fileName()).arg(entry.xMm()).arg(entry.yMm());
    return logos;
}

bool ReprintFixture::errorLogWritten() const
{
    return QFile::exists(env->filePath(QStringLiteral("errorLog.txt")));
}

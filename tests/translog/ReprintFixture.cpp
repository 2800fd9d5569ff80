#include "ReprintFixture.h"

#include "receipts/ReceiptLogoArtwork.h"
#include "core/ResultSet.h"
#include "core/TransactionList.h"
#include "translog/TransactionTableModel.h"

#include <QFile>
#include <QTreeView>

std::unique_ptr<TestEnvironment> ReprintFixture::makeEnvironment()
{
    return std::make_unique<ReceiptTestEnvironment>();
}

void ReprintFixture::SetUp()
{
    DatabaseFixture::SetUp();
    installReceiptLogos(env->folder());
}

void ReprintFixture::setSwitches(const QStringList& onSwitches)
{
    QByteArray ini = "[Profile]\r\nnama=TOKO MAJU\r\nalamat=JL MERDEKA 1\r\nplnWebAddress=www.info.test\r\n[struk]\r\n";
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
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.cellText(i, 0) == logId)
            list.setCurrentIndex(rows.index(i, 0));
    return selectedListRow(list);
}

QStringList ReprintFixture::logosDrawn() const
{
    QStringList logos;
    for (const auto& entry : const_cast<ReprintFixture*>(this)->receipts().page.entriesOf(RecordingPageSurface::Entry::Picture))
        logos << QStringLiteral("%1@%2,%3").arg(QFileInfo(entry.text).fileName()).arg(entry.xMm()).arg(entry.yMm());
    return logos;
}

bool ReprintFixture::errorLogWritten() const
{
    return QFile::exists(env->filePath(QStringLiteral("errorLog.txt")));
}

QByteArray ReprintFixture::printedOutput() const
{
    using Entry = RecordingPageSurface::Entry;
    QByteArray output = "LPT1:\n" + const_cast<ReprintFixture*>(this)->receipts().lptBytes() + "\nPAGE:\n";
    for (const Entry& entry : const_cast<ReprintFixture*>(this)->receipts().page.entries()) {
        QString line = QString::number(int(entry.kind));
        if (entry.kind == Entry::Text || entry.kind == Entry::Picture)
            line += QStringLiteral(" %1,%2 %3 %4%5 %6")
                        .arg(entry.xMm(), 0, 'f', 2)
                        .arg(entry.yMm(), 0, 'f', 2)
                        .arg(entry.font.name)
                        .arg(entry.font.size)
                        .arg(entry.font.bold ? QStringLiteral("b") : QString())
                        .arg(entry.kind == Entry::Picture ? QFileInfo(entry.text).fileName() : entry.text);
        else if (entry.value != 0)
            line += QLatin1Char(' ') + QString::number(entry.value);
        output += line.toUtf8() + '\n';
    }
    return output;
}

bool ReprintFixture::nothingPrinted() const
{
    return printedOutput() == "LPT1:\n\nPAGE:\n";
}

void ReprintFixture::clearPrinted()
{
    // A fresh document on Letter paper, as the first print of the day finds the printer.
    RecordingPageSurface& page = receipts().page;
    if (page.documentOpen())
        page.endDocument();
    page.setPaperSize(PageSurface::PaperLetter);
    page.setScaleMode(PageSurface::ScaleMode::Twips);
    page.clear();
    QFile::remove(env->filePath(QStringLiteral("LPT1.prn")));
}

QByteArray ReprintFixture::goldenOutput(const QString& name)
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/translog/golden/copies/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

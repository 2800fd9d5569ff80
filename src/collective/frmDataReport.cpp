// "Cetak Kolektif": the collective report of one person in charge's customers of one status.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "platform/Clock.h"
#include "core/ErrorLog.h"
#include "platform/ErrorNumbers.h"
#include "gateway/GatewayRequest.h"
#include "core/KavraError.h"
#include "core/ProgramVersion.h"
#include "core/SharedDatabase.h"
#include "core/Settings.h"

#include <QComboBox>

namespace {

// Matches the codes exactly, case included: "BL" gives "Belum Lunas( BL )". Any other code gives
// an empty caption.
QString statusCaption(const QString& status)
{
    if (status == QLatin1String("L"))
        return QStringLiteral("Lunas( L )");
    if (status == QLatin1String("BL"))
        return QStringLiteral("Belum Lunas( BL )");
    if (status == QLatin1String("BB"))
        return QStringLiteral("Belum Mau Bayar( BB )");
    return {};
}

// The rows of the shared result set as report rows.
ReportRows reportRowsOf(const ResultSet& result)
{
    // Copies each cell as text, so the report rows no longer depend on the shared result set or
    // its connection.
    ReportRows rows;
    rows.columns = result.columnNames();
    rows.values.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r) {
        QStringList row;
        row.reserve(rows.columns.size());
        for (int c = 0; c < rows.columns.size(); ++c)
            row.append(result.cell(r, c).toString());
        rows.values.append(row);
    }
    return rows;
}

} // namespace

void frmData::cetakKolektif(const QString& picName, const QString& status)
{
    // Reset before the name is checked, so even a refused call leaves no figures of an earlier
    // report.
    kolektifReport = KolektifReportFigures{};
    if (picName.isEmpty()) {
        showInformation(QStringLiteral("Silahkan pilih nama PIC"));
        return;
    }
    try {
        DataReport8 report;
        ReportRows rows;
        if (!gatherKolektifReport(picName, status, report, rows))
            return;
        // Shown only after gatherKolektifReport has returned and its hourglass guard has ended.
        // The shared connection is closed after that.
        report.show(rows);
        closeSharedConnection();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// The report's rows and labels, under the hourglass; false (the operator told why) when there is
// nothing to show.
bool frmData::gatherKolektifReport(const QString& picName, const QString& status, DataReport8& report, ReportRows& rows)
{
    BusyPointer::Guard busy;
    kolektifReport.reportPicName = picName;
    openTerpaduDb();
    // The name is bound to the placeholder, so a quote character in it is simply part of the name.
    const ResultSet& pic = openRecordset(QStringLiteral("select idPIC from tblDataPIC where nama = ?"), {picName});
    if (pic.rowCount() == 0)
        throw KavraError(ErrorNumbers::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                         QStringLiteral("cetakKolektif"));
    // Copied out at once, because pic refers to the shared result set and later queries may
    // replace its content. This local hides the window's member of the same name, which stays
    // unchanged.
    const QString selectedPicId = pic.cell(0, 0).toString();
    // The report's "No:" column follows the window's two work lists.
    renumberNoKolektifBL(qint16(selectedPicId.toInt()));
    // Runs before the customers are selected, so the rows read below carry the new numbers. The id
    // is narrowed to 16 bits, so 32767 is the highest that keeps its value.
    renumberNoKolektifLBB(qint16(selectedPicId.toInt()));
    if (status.isEmpty()) {
        showInformation(QStringLiteral("Silahkan Pilih Status Transaksi\r\n( L=Lunas, BL= Belum Lunas, BB=Belum Mau Bayar )"));
        cboStatusTrx->setFocus();
        return false;
    }
    openTerpaduDb();
    rows = reportRowsOf(openRecordset(QStringLiteral("select * from tblDataCustomer where idPIC = ? and status = ?"),
                                      {selectedPicId, status}));
    // The connection is closed here because cetakKolektif returns early on false and does not
    // reach its own close.
    if (rows.count() == 0) {
        showInformation(QStringLiteral("Sudah tidak ada Status Pelanggan : ") + statusCaption(status) +
                        QStringLiteral("\r\nKolektor : ") + picName);
        closeSharedConnection();
        return false;
    }
    kolektifReport.addRows(rows);
    KolektifReportHeading heading;
    heading.picName = picName;
    readProfile(heading.outletName, heading.outletAddress);
    heading.terminalId = GatewayRequest::terminalId();
    heading.printedOn = Clock::currentDateTime().date();
    heading.version = programVersionText(QStringLiteral("."));
    // Comes last, as it needs the added-up figures and the finished heading.
    report.fill(kolektifReport, heading, rows.count());
    return true;
}

void frmData::cmdCetakKolektif_Click()
{
    // Every end leaves the focus on the person, but a missing status, which takes it.
    cboNamaPICbatch->setFocus();
    cetakKolektif(cboNamaPICbatch->currentText(), cboStatusTrx->currentText());
}

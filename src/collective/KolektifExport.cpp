#include "KolektifExport.h"

#include "AppMessages.h"
#include "BusyPointer.h"
#include "OutputFile.h"
#include "TextNumbers.h"

QByteArray tabSeparatedExport(const QStringList& header, const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return {};
    QString text = header.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return toAnsi(text);
}

namespace {

// The reason that applies when the path tells it; else the file is taken to be open elsewhere.
QString exportFailureMessage(const QString& fileName)
{
    const QString problem = unwritableTargetMessage(fileName);
    return problem.isEmpty() ? QStringLiteral("Silahkan tutup dulu file *.xls yang akan ditimpa ulang") : problem;
}

} // namespace

void saveExportAndTell(const QString& fileName, const QByteArray& bytes)
{
    OutputFileResult saved;
    {
        BusyPointer::Guard busy;
        saved = writeOutputFile(fileName, bytes);
    }
    if (saved.outcome == OutputFileResult::Outcome::ProgramOwnFile)
        showMessage(programOwnFileMessage(fileName), DialogIcon::Warning);
    else if (!saved.written())
        showMessage(exportFailureMessage(fileName));
}

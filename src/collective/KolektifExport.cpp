/*
 * Builds tab-separated text in the ANSI encoding and writes export bytes to a file, telling the
 * user only when the write did not succeed.
 */
#include "collective/KolektifExport.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "platform/OutputFile.h"
#include "core/TextNumbers.h"

QByteArray tabSeparatedExport(const QStringList& header, const QList<QStringList>& rows)
{
    // No rows gives no bytes at all, not a lone header.
    if (rows.isEmpty())
        return {};
    QString text = header.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return toAnsi(text);
}

void saveExportAndTell(const QString& fileName, const QByteArray& bytes, const ProgramFiles& programFiles)
{
    OutputFileResult saved;
    {
        // Scoped so that the busy pointer is gone before a message waits for the user.
        BusyPointer::Guard busy;
        saved = writeOutputFile(fileName, programFiles, bytes);
    }
    if (saved.outcome == OutputFileResult::Outcome::ProgramOwnFile)
        showMessage(exportNotWrittenMessage(fileName, saved), DialogIcon::Warning);
    else if (!saved.written())
        showMessage(exportNotWrittenMessage(fileName, saved));
}

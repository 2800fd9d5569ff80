#pragma once

#include "platform/OutputFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The collective window's tab-separated exports: Windows-1252, a tab between values, CR LF after
// every line; the header line first. Nothing at all, not even the header, without rows.
QByteArray tabSeparatedExport(const QStringList& header, const QList<QStringList>& rows);

// Writes an export under the hourglass (a failed write leaves the old file whole) and tells the
// operator why it was not written (exportNotWrittenMessage): one of the program's own files, the
// reason the path gives, or the reason the system gave. `programFiles`: the program's files the
// window was given to keep (isProgramOwnFile).
void saveExportAndTell(const QString& fileName, const QByteArray& bytes, const ProgramFiles& programFiles);

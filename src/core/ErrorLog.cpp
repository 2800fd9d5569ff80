/*
 * Turns a caught exception into an ErrorRecord, writes it as the sole entry of the log file and
 * tells the operator. reportError runs the whole path: ErrorRecord::from fills the record,
 * writeErrorLog says whether the file was stored, and that result picks the notice text. A log
 * that cannot be written therefore changes the wording of the standard box instead of raising a
 * second error.
 */
#include "core/ErrorLog.h"

#include "core/AppMessages.h"
#include "platform/Clock.h"
#include "platform/DeviceError.h"
#include "core/KavraError.h"
#include "platform/OutputFile.h"
#include "platform/ProgramFolder.h"
#include "core/TextNumbers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

ErrorRecord ErrorRecord::from(const KavraError& error)
{
    ErrorRecord record;
    record.number = error.number();
    record.description = error.description();
    record.lastSystemError = error.lastSystemError();
    record.source = error.source();
    record.helpContext = error.helpContext();
    record.helpFile = error.helpFile();
    return record;
}

ErrorRecord ErrorRecord::from(const std::exception& error)
{
    // The runtime type decides: a KavraError caught as std::exception still goes to the overload
    // that keeps its source, help fields and system error.
    if (const auto* own = dynamic_cast<const KavraError*>(&error))
        return from(*own);
    ErrorRecord record;
    const auto* device = dynamic_cast<const DeviceError*>(&error);
    // The fields not set here keep their defaults, so the source stays empty and ThreeBoxes leaves
    // out its third box for such errors.
    record.number = device ? device->number() : int(KavraError::InternalError);
    record.description = QString::fromUtf8(error.what());
    return record;
}

bool writeErrorLog(const ErrorRecord& error)
{
    const QString text = formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:nn:ss")) + QLatin1String("\r\n")
        + QLatin1String("Error Number      : ") + QString::number(error.number) + QLatin1String("\r\n")
        + QLatin1String("Error Description : ") + error.description + QLatin1String("\r\n")
        + QLatin1String("Error Detail      : ") + QString::number(error.lastSystemError) + QLatin1String("\r\n")
        + QLatin1String("Error Source      : ") + error.source + QLatin1String("\r\n")
        + QLatin1String("error HelpContext : ") + QString::number(error.helpContext) + QLatin1String("\r\n")
        + QLatin1String("Error HelpFile    : ") + error.helpFile + QLatin1String("\r\n");
    // QSaveFile writes to a temporary file and replaces the log on commit, so a half-written entry
    // does not appear under the log's name.
    QSaveFile file(errorLogFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toAnsi(text));
    // commit also returns false when an earlier write failed, so the result of write needs no
    // check of its own.
    return file.commit();
}

QString errorLogFilePath()
{
    return ProgramFolder::filePath(QStringLiteral("errorLog.txt"));
}

namespace {
// No export may replace the log the operator is sent to read.
[[maybe_unused]] const bool errorLogIsProgramFile = addProgramFileSource([] { return QStringList{errorLogFilePath()}; });
} // namespace

QString errorLogNoticeText()
{
    return QDir::toNativeSeparators(errorLogFilePath()) + QLatin1String(", Error log telah dibuat");
}

QString errorLogNotWrittenText()
{
    return QDir::toNativeSeparators(errorLogFilePath()) + QLatin1String(" tidak dapat ditulis, Error log tidak dibuat");
}

QString errorLogNoticeText(bool written)
{
    return written ? errorLogNoticeText() : errorLogNotWrittenText();
}

void reportError(const ErrorRecord& error, ErrorNotice notice)
{
    // The log is written before any box opens, so the entry is on disk while the operator reads
    // the notice, and the notice can tell how the write ended.
    const QString logNotice = errorLogNoticeText(writeErrorLog(error));
    switch (notice) {
    case ErrorNotice::Standard:
        showInformation(logNotice);
        break;
    case ErrorNotice::DescriptionFirst:
        showInformation(error.description);
        showInformation(logNotice);
        break;
    case ErrorNotice::ThreeBoxes:
        // A box would be empty when the error has no description or source: it is left out.
        showInformation(logNotice);
        if (!error.description.isEmpty())
            showInformation(error.description);
        if (!error.source.isEmpty())
            showInformation(error.source);
        break;
    case ErrorNotice::DescriptionAfter:
        showInformation(logNotice);
        showInformation(error.description);
        break;
    case ErrorNotice::Report:
        Dialogs::messageBox(QStringLiteral("The Error document has been created"), DialogButtons::Ok,
                            DialogIcon::Warning, QStringLiteral("Finished!"));
        break;
    // Silent drops only the boxes; the log has already been written above.
    case ErrorNotice::Silent:
        break;
    }
}

void reportError(const std::exception& error, ErrorNotice notice)
{
    reportError(ErrorRecord::from(error), notice);
}

#pragma once

#include <QString>

#include <exception>

class KavraError;

// The error an event handler is handling, as written to errorLog.txt.
struct ErrorRecord
{
    qint32 number = 0;
    QString description;
    qint32 lastSystemError = 0;
    QString source;
    qint32 helpContext = 0;
    QString helpFile;

    static ErrorRecord from(const KavraError& error);
    // A printer or port failure (DeviceError): its number; any other exception: number 51
    // (internal error). The description is what() in both.
    static ErrorRecord from(const std::exception& error);
};

// Replaces the error log (errorLogFilePath) with the entry for that error: seven lines,
// Windows-1252, CR LF:
//     <date and time as dd/mm/yyyy hh:nn:ss>
//     Error Number      : 13
//     Error Description : Type mismatch
//     Error Detail      : 0
//     Error Source      : <source>
//     error HelpContext : 0
//     Error HelpFile    : <help file>
// Never throws; false when the file could not be written (a read-only program folder), which
// leaves no log.
bool writeErrorLog(const ErrorRecord& error);

// What the operator is told after the error log was written.
enum class ErrorNotice {
    Standard,         // "<error log file>, Error log telah dibuat" (information box)
    DescriptionFirst, // the description, then the standard box
    ThreeBoxes,       // the standard box, the description, the source
    DescriptionAfter, // the standard box, then the description
    Report,           // warning box "The Error document has been created" titled "Finished!"
    Silent,           // nothing
};

// The error log's file: errorLog.txt in the program folder.
QString errorLogFilePath();
// The standard notice text: the error log's file as this system writes its paths, followed by
// ", Error log telah dibuat", so that the operator can open the file it names.
QString errorLogNoticeText();
// What the operator is told in its place when the log could not be written.
QString errorLogNotWrittenText();
// The notice that matches writeErrorLog's result.
QString errorLogNoticeText(bool written);

// writeErrorLog, then the boxes of the variant (the standard box says when the log could not be
// written). Every box but Report's carries the application
// title and an information icon.
void reportError(const ErrorRecord& error, ErrorNotice notice = ErrorNotice::Standard);
void reportError(const std::exception& error, ErrorNotice notice = ErrorNotice::Standard);

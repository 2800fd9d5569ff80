/*
 * Tests the error log file, the message boxes that announce it, and the runner that carries on
 * after a failed step. An exception is turned into an ErrorRecord, which writeErrorLog puts into
 * errorLog.txt in the program folder; reportError does the same and shows the boxes its
 * ErrorNotice asks for. The test environment supplies the clock and the folder and records the
 * boxes, so bytes and texts can be compared exactly.
 */
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "platform/ProgramFolder.h"
#include "core/SkipFailingSteps.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ErrorLog, HoldsOneEntryOfSevenExactLines)
{
    TestEnvironment env;
    // One-digit values show that each part is padded to two digits and that the day comes before
    // the month.
    env.clock.set(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
    // This entry must be gone afterwards: each write replaces the file, which holds the latest
    // error only.
    writeErrorLog(ErrorRecord{99, "first", 0, "", 0, ""});
    writeErrorLog(ErrorRecord::from(KavraError::typeMismatch()));
    EXPECT_EQ(env.readFile("errorLog.txt"),
              QByteArray("07/03/2026 09:05:04\r\n"
                         "Error Number      : 13\r\n"
                         "Error Description : Type mismatch\r\n"
                         "Error Detail      : 0\r\n"
                         "Error Source      : \r\n"
                         "error HelpContext : 0\r\n"
                         "Error HelpFile    : \r\n"));

    // The fields are number, description, detail, source, help context and help file, in the order
    // of the lines. The negative number needs the full signed 32-bit range.
    writeErrorLog(ErrorRecord{-2147467259, QString::fromUtf8("Gagal €"), 5, "frmMain1", 7, "x.hlp"});
    // Splitting at the line feed leaves the carriage return at the end of each line, hence the \r
    // in the expected texts.
    const QList<QByteArray> lines = env.readFile("errorLog.txt").split('\n');
    EXPECT_EQ(lines.at(1), "Error Number      : -2147467259\r");
    // The euro sign is written as the single byte 0x80, as in Windows-1252; UTF-8 would take three
    // bytes.
    EXPECT_EQ(lines.at(2), "Error Description : Gagal \x80\r");
    EXPECT_EQ(lines.at(3), "Error Detail      : 5\r");
    EXPECT_EQ(lines.at(4), "Error Source      : frmMain1\r");
    EXPECT_EQ(lines.at(5), "error HelpContext : 7\r");
    EXPECT_EQ(lines.at(6), "Error HelpFile    : x.hlp\r");
}

TEST(ErrorLog, NoticeVariantsShowTheirBoxesInOrder)
{
    TestEnvironment env;
    const QString standard = env.folder() + "/errorLog.txt, Error log telah dibuat";
    const ErrorRecord error{13, "Type mismatch", 0, "frmMain1", 0, ""};

    struct Case { ErrorNotice notice; QStringList texts; };
    const std::vector<Case> cases = {
        {ErrorNotice::Standard, {standard}},
        {ErrorNotice::DescriptionFirst, {"Type mismatch", standard}},
        {ErrorNotice::ThreeBoxes, {standard, "Type mismatch", "frmMain1"}},
        {ErrorNotice::DescriptionAfter, {standard, "Type mismatch"}},
        {ErrorNotice::Report, {"The Error document has been created"}},
        {ErrorNotice::Silent, {}},
    };
    for (const Case& c : cases) {
        env.dialogs.clear();
        // Without this the file from the case before would satisfy the check below. That check
        // also shows that Silent drops the boxes but still writes the log.
        QFile::remove(env.filePath("errorLog.txt"));
        reportError(error, c.notice);
        EXPECT_EQ(env.dialogs.texts(), c.texts);
        EXPECT_TRUE(QFile::exists(env.filePath("errorLog.txt")));
        for (const DialogRecord& box : env.dialogs.boxes()) {
            const bool report = c.notice == ErrorNotice::Report;
            EXPECT_EQ(box.title, report ? "Finished!" : "Kavra Client");
            EXPECT_EQ(box.icon, report ? DialogIcon::Warning : DialogIcon::Information);
        }
    }
}

TEST(ErrorLog, TheNoticeNamesTheLogFileTheOperatorCanOpen)
{
    TestEnvironment env;
    reportError(ErrorRecord{13, "Type mismatch", 0, "", 0, ""});
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    // Cuts the path out of the message, to prove that what the operator reads can be opened as it
    // stands.
    const QString named = env.dialogs.texts().first().section(QStringLiteral(", Error log telah dibuat"), 0, 0);
    EXPECT_FALSE(named.contains('\\')) << named.toStdString();
    EXPECT_EQ(named, errorLogFilePath());
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << named.toStdString();
    EXPECT_TRUE(file.readAll().contains("Error Description : Type mismatch"));
}

TEST(ErrorLog, ThreeBoxesShowNoEmptyBox)
{
    TestEnvironment env;
    const QString standard = env.folder() + "/errorLog.txt, Error log telah dibuat";
    // ThreeBoxes shows the source in its third box. The source is empty here, so two boxes are
    // left.
    reportError(ErrorRecord{13, "Type mismatch", 0, "", 0, ""}, ErrorNotice::ThreeBoxes);
    EXPECT_EQ(env.dialogs.texts(), (QStringList{standard, "Type mismatch"}));
}

TEST(ErrorLog, LogThatCannotBeWrittenIsNotReportedAsWritten)
{
    TestEnvironment env;
    // A missing program folder, and a folder where errorLog.txt cannot be replaced.
    ProgramFolder::setPath(env.filePath("missing"));
    reportError(KavraError::overflow("x"));
    EXPECT_FALSE(QFile::exists(env.filePath("missing/errorLog.txt")));
    EXPECT_EQ(env.dialogs.texts(),
              QStringList({env.filePath("missing") + "/errorLog.txt tidak dapat ditulis, Error log tidak dibuat"}));

    ProgramFolder::setPath(env.folder());
    // A folder of that name takes the log file's place, so the write fails although the program
    // folder itself exists.
    ASSERT_TRUE(QDir(env.folder()).mkdir("errorLog.txt"));
    env.dialogs.clear();
    EXPECT_FALSE(writeErrorLog(ErrorRecord{13, "Type mismatch", 0, "", 0, ""}));
    // The failed write changes only the first box; the description still follows, so the operator
    // learns of the original error.
    reportError(ErrorRecord{13, "Type mismatch", 0, "", 0, ""}, ErrorNotice::DescriptionAfter);
    EXPECT_EQ(env.dialogs.texts(),
              QStringList({env.folder() + "/errorLog.txt tidak dapat ditulis, Error log tidak dibuat", "Type mismatch"}));
}

TEST(SkipFailingSteps, RunsEveryStepAndKeepsTheLastError)
{
    SkipFailingSteps steps;
    QStringList ran;
    // Each call catches what its step throws, so "b" and "c" still run. Two of the three fail, and
    // the later failure replaces the earlier one as the last error.
    steps([&] { ran << "a"; throw KavraError::typeMismatch("a"); });
    steps([&] { ran << "b"; });
    steps([&] { ran << "c"; throw std::runtime_error("boom"); });
    EXPECT_EQ(ran, QStringList({"a", "b", "c"}));
    EXPECT_EQ(steps.failures(), 2);
    EXPECT_EQ(steps.lastError()->description, "boom");
    // A standard exception carries no number of its own, so it gets InternalError and keeps its
    // text.
    EXPECT_EQ(steps.lastError()->number, KavraError::InternalError);
}

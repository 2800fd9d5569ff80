/*
 * Runs real downloads from a small local HTTP server and checks what UpdateDownload stores, shows
 * and starts. A test first calls serve(), which puts a program and its detached signature on the
 * server, then run(), which starts the download and waits for its end. The results are read from
 * env, which records dialogs and started programs, from the progress window and from the
 * updateStarted counter. The signing keys are made once and shared by the whole suite; the other
 * members are new for each test.
 */
#include "shell/UpdateDownload.h"

#include "shell/ShellSettings.h"
#include "TestEnvironment.h"
#include "TinyHttpServer.h"
#include "shell/frmprogressBar.h"
#include "support/SigningFixture.h"

#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QByteArray UpdatePath = "/vendo21/updatevendo21.exe";

// Builds a pattern that starts 3, 10, 17 and repeats only every 251 bytes. Chunks of 40000 bytes
// are no multiple of 251, so a lost or swapped chunk changes the content and shows in a
// comparison.
QByteArray programBytes(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((i * 7 + 3) % 251));
    return bytes;
}

class UpdateDownloadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        keys = new SigningFixture;
        keys->makeSigner(QStringLiteral("publisher"), QStringLiteral("Kavra Updates"));
        keys->makeSigner(QStringLiteral("other"), QStringLiteral("Someone Else"));
    }
    static void TearDownTestSuite()
    {
        delete keys;
        keys = nullptr;
    }

    void SetUp() override
    {
        // This text must equal the second argument given to makeSigner for "publisher"; the signer
        // "other" carries a different one and is expected to fail.
        env.registry.setString(ShellSettings::keyPath(), QStringLiteral("UpdatePublisher"), QStringLiteral("Kavra Updates"));
        env.registry.setString(ShellSettings::keyPath(), QStringLiteral("UpdateTrustAnchor"), keys->anchorFile());
        download.onUpdateStarted = [this] { ++updateStarted; };
    }

    // Serves bytes as the update, signed by signer (none: no signature beside it).
    void serve(const QByteArray& bytes, const QString& signer, TinyHttpResponse response = {})
    {
        // The body is filled in here, so callers leave that field empty and set only how the
        // response is sent.
        response.body = bytes;
        server.routes.insert(UpdatePath, response);
        if (signer.isEmpty())
            return;
        // The signature is made from a file, so the bytes go to disk first. Each call overwrites
        // served.bin and its .p7s.
        const QString source = keys->path(QStringLiteral("served.bin"));
        writeBytes(source, bytes);
        keys->sign(source, signer, source + ".p7s");
        QFile signature(source + ".p7s");
        signature.open(QIODevice::ReadOnly);
        server.routes.insert(UpdatePath + ".p7s", TinyHttpResponse{200, signature.readAll()});
    }

    bool run()
    {
        // The spy is connected before the start so that it sees the end whenever it comes. wait()
        // runs the event loop for up to 20 seconds; on a timeout the expectation fails and the
        // empty list gives false instead of reaching last().
        QSignalSpy ended(&download, &UpdateDownload::ended);
        download.startUpdateDownload(QUrl(server.base() + QString::fromLatin1(UpdatePath)));
        EXPECT_TRUE(ended.wait(20000));
        return !ended.isEmpty() && ended.last().at(0).toBool();
    }

    QString updateFile() const { return env.filePath(QStringLiteral("updatevendo21.exe")); }
    // Also true when no progress window exists, so a test that needs one has to check for null
    // itself.
    bool progressClosed() const { return !download.progressWindow() || !download.progressWindow()->isVisible(); }

    static SigningFixture* keys;
    TestEnvironment env;
    TinyHttpServer server;
    // Declared after env and server, so it is destroyed while both still exist.
    UpdateDownload download;
    int updateStarted = 0;
};

SigningFixture* UpdateDownloadTest::keys = nullptr;

} // namespace

TEST_F(UpdateDownloadTest, ASignedDownloadArrivesWithProgressAndStarts)
{
    env.writeFile(QStringLiteral("updatevendo21.exe"), QByteArray(1500000, 'x')); // an earlier, longer update
    const QByteArray program = programBytes(1000000);
    // 1000000 bytes in pieces of 40000 make 25 chunks.
    serve(program, QStringLiteral("publisher"), TinyHttpResponse{200, {}, true, -1, -1, 40000});
    EXPECT_TRUE(run());
    EXPECT_EQ(download.downloadedBytes, 1000000);
    ASSERT_NE(download.progressWindow(), nullptr);
    EXPECT_EQ(download.progressWindow()->ProgressBar1->maximum(), 1000000);
    EXPECT_EQ(download.progressWindow()->ProgressBar1->value(), 1000000);
    EXPECT_TRUE(progressClosed());
    // If the old file were not cut, 500000 of its 'x' bytes would remain behind the new program
    // and the comparison would fail.
    EXPECT_EQ(env.readFile(QStringLiteral("updatevendo21.exe")), program);
    EXPECT_TRUE(QFile::permissions(updateFile()) & QFileDevice::ExeOwner);
    EXPECT_EQ(env.shell.startedPrograms, QList<QString>{updateFile()});
    EXPECT_EQ(updateStarted, 1);
    ASSERT_FALSE(env.dialogs.boxes().isEmpty());
    EXPECT_EQ(env.dialogs.boxes().first().text, QStringLiteral("proses download update selesai"));
}

TEST_F(UpdateDownloadTest, ProgressCountsEveryChunkUpToTheAnnouncedLength)
{
    QList<int> values;
    // Holds the next chunk back until the bar has shown what was sent: after the first 50000 bytes
    // the second chunk waits for a value of at least 50000. Without this, several chunks could
    // arrive in one read and give fewer values.
    server.nextChunkWhen = [&values](qint64 sent) { return !values.isEmpty() && values.last() >= sent; };
    serve(programBytes(300000), QStringLiteral("publisher"), TinyHttpResponse{200, {}, true, -1, -1, 50000});
    QSignalSpy ended(&download, &UpdateDownload::ended);
    // run() is not used here because the bar has to be connected between the start and the wait,
    // before the event loop delivers any data.
    download.startUpdateDownload(QUrl(server.base() + QString::fromLatin1(UpdatePath)));
    QObject::connect(download.progressWindow()->ProgressBar1, &QProgressBar::valueChanged,
                     [&](int value) { values << value; });
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_GE(values.size(), 6); // each of the six chunks shown before the next one left
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.last(), 300000);
}

TEST_F(UpdateDownloadTest, WhatFailsIsNeverStartedNorMadeExecutable)
{
    struct Case {
        const char* name;
        TinyHttpResponse response;
        QString signer;
        bool tamper;
    };
    const QByteArray program = programBytes(20000);
    // Each case spoils one thing and leaves the rest valid: the truncated one stops at 12000 of
    // 20000 bytes, and the error page comes with a correct signature for its body.
    const QList<Case> cases{
        {"no length", TinyHttpResponse{200, {}, false, -1, -1, 64 * 1024}, QStringLiteral("publisher"), false},
        {"truncated", TinyHttpResponse{200, {}, true, -1, 12000, 64 * 1024}, QStringLiteral("publisher"), false},
        {"unsigned", TinyHttpResponse{}, QString(), false},
        {"wrong signer", TinyHttpResponse{}, QStringLiteral("other"), false},
        {"tampered", TinyHttpResponse{}, QStringLiteral("publisher"), true},
        {"error page", TinyHttpResponse{404, {}, true, -1, -1, 64 * 1024}, QStringLiteral("publisher"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the unsigned case would still find the .p7s route left by the case before
        // it.
        server.routes.clear();
        serve(program, c.signer, c.response);
        if (c.tamper) {
            QByteArray changed = program;
            // Byte 100 of the pattern is 703 % 251 = 201 and 'X' is 88, so the content really
            // changes while the signature still belongs to the original bytes.
            changed[100] = 'X';
            server.routes[UpdatePath].body = changed;
        }
        env.dialogs.clear();
        EXPECT_FALSE(run());
        EXPECT_TRUE(progressClosed());
        EXPECT_TRUE(env.shell.startedPrograms.isEmpty());
        // The counter is not reset between cases, so one wrong start would fail this case and
        // those after it.
        EXPECT_EQ(updateStarted, 0);
        EXPECT_FALSE(QFile::permissions(updateFile()) & QFileDevice::ExeOwner);
        EXPECT_FALSE(env.dialogs.boxes().isEmpty());
    }
    // A second attempt can start at once and succeed.
    server.routes.clear();
    // Uses the same download object that has just failed six times.
    serve(program, QStringLiteral("publisher"));
    EXPECT_TRUE(run());
    EXPECT_EQ(updateStarted, 1);
}

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The client started on a provisioned program folder shows the login window first (the start
// probe prints it and ends the process), without loading the libraries it loads on first use
// (gateway, database, cipher).
TEST(ClientStart, ShowsTheLoginWindowFirstWithoutTheLibrariesLoadedOnFirstUse)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("counter"));
    const QString registry = root.filePath(QStringLiteral("counter.registry"));
    QProcess provision;
    provision.setProcessChannelMode(QProcess::MergedChannels);
    provision.start(QStringLiteral(KAVRA_PROVISION), {QStringLiteral("--home"), home, QStringLiteral("--registry"), registry,
        QStringLiteral("--terminal-id"), QStringLiteral("1001"), QStringLiteral("--gateway"), QStringLiteral("127.0.0.1:9"),
        QStringLiteral("--installation-key"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"),
        QStringLiteral("--pos-stand-in"), QStringLiteral("pos.db")});
    ASSERT_TRUE(provision.waitForFinished(60000));
    ASSERT_EQ(provision.exitCode(), 0) << provision.readAll().toStdString();

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KAVRA_START_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(KAVRA_CLIENT), {QStringLiteral("--home"), home, QStringLiteral("--registry"), registry});
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_EQ(client.readAllStandardOutput(), QByteArray("shown: ...: LOGIN KAVRA GATEWAY :...\n"));
    const QByteArray loaded = client.readAllStandardError();
    EXPECT_TRUE(loaded.contains("file=libQt6Widgets.so.6")) << loaded.left(2000).toStdString();
    for (const char* library : {"libcurl", "libxmlrpc", "libsqlite3", "libcrypto.so"})
        EXPECT_FALSE(loaded.contains(QByteArray("file=") + library)) << library;
}

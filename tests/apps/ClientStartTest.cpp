#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProvisionedCounter
{
    QTemporaryDir root;
    QString home = root.filePath(QStringLiteral("counter"));
    QString registry = root.filePath(QStringLiteral("counter.registry"));
};

void provision(const ProvisionedCounter& counter)
{
    QProcess provision;
    provision.setProcessChannelMode(QProcess::MergedChannels);
    provision.start(QStringLiteral(KAVRA_PROVISION), {QStringLiteral("--home"), counter.home, QStringLiteral("--registry"), counter.registry,
        QStringLiteral("--terminal-id"), QStringLiteral("1001"), QStringLiteral("--gateway"), QStringLiteral("127.0.0.1:9"),
        QStringLiteral("--installation-key"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"),
        QStringLiteral("--pos-stand-in"), QStringLiteral("pos.db")});
    ASSERT_TRUE(provision.waitForFinished(60000));
    ASSERT_EQ(provision.exitCode(), 0) << provision.readAll().toStdString();
}

void startClient(QProcess& client, const ProvisionedCounter& counter, bool probe)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (probe)
        environment.insert(QStringLiteral("KAVRA_START_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(KAVRA_CLIENT), {QStringLiteral("--home"), counter.home, QStringLiteral("--registry"), counter.registry});
}

const char* const kFirstUseLibraries[] = {"libcurl", "libxmlrpc", "libsqlite3", "libcrypto.so"};

} // namespace

// The client started on a provisioned program folder shows the login window first (the start
// probe prints it and ends the process), without loading the libraries it loads on first use
// (gateway, database, cipher).
TEST(ClientStart, ShowsTheLoginWindowFirstWithoutTheLibrariesLoadedOnFirstUse)
{
    ProvisionedCounter counter;
    ASSERT_NO_FATAL_FAILURE(provision(counter));
    QProcess client;
    startClient(client, counter, true);
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_EQ(client.readAllStandardOutput(), QByteArray("shown: ...: LOGIN KAVRA GATEWAY :...\n"));
    const QByteArray loaded = client.readAllStandardError();
    EXPECT_TRUE(loaded.contains("file=libQt6Widgets.so.6")) << loaded.left(2000).toStdString();
    for (const char* library : kFirstUseLibraries)
        EXPECT_FALSE(loaded.contains(QByteArray("file=") + library)) << library;
}

// Once the login window is on the screen those libraries are loaded without waiting for their first
// call, so a library missing from the system ends the program before any transaction.
TEST(ClientStart, LoadsTheFirstUseLibrariesOnceTheLoginWindowIsShown)
{
    ProvisionedCounter counter;
    ASSERT_NO_FATAL_FAILURE(provision(counter));
    QProcess client;
    startClient(client, counter, false);
    QByteArray loaded;
    const auto allLoaded = [&loaded] {
        for (const char* library : kFirstUseLibraries)
            if (!loaded.contains(QByteArray("file=") + library))
                return false;
        return true;
    };
    for (int waited = 0; waited < 60000 && !allLoaded() && client.state() != QProcess::NotRunning; waited += 100) {
        client.waitForReadyRead(100);
        loaded += client.readAllStandardError();
    }
    EXPECT_TRUE(allLoaded()) << loaded.right(2000).toStdString();
    client.kill();
    client.waitForFinished(10000);
}

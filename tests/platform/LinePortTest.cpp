/*
 * Checks the printer port by pointing the name LPT1 at a file or a pipe and reading back what
 * arrived. The path behind the name is static state of LinePort, set by the fixture and put back
 * in TearDown. A failure shows twice: as a thrown DeviceError with a number, and as the job
 * failure the port keeps until takeJobFailure fetches it.
 */
#include "platform/LinePort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/UnreadPipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class LinePortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        device = dir.filePath("lpt1.bin");
        LinePort::setDevicePath("LPT1", device);
    }
    void TearDown() override { LinePort::resetDevicePaths(); }
    QTemporaryDir dir;
    QString device;
};

} // namespace

TEST_F(LinePortTest, WritesBytesToTheConfiguredDeviceAndTruncatesOnOpen)
{
    EXPECT_EQ(LinePort::devicePath("lpt1"), device);
    LinePort port;
    port.open("LPT1");
    port.write("old receipt");
    port.close();
    // The first job's 11 bytes are longer than the second's, so without truncation its tail would
    // still be in the file.
    port.open("LPT1");
    // The literal is split because A and a are hex digits and would be read as part of the escapes
    // before them.
    port.write(QByteArray("\x1b" "A\x05" "abc\r\n", 7));
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(contents(device), QByteArray("\x1b" "A\x05" "abc\r\n", 7));
}

TEST_F(LinePortTest, FailuresAreNumberedAndKeptForTheDriver)
{
    LinePort::setDevicePath("LPT1", dir.filePath("no/such/folder/lpt1"));
    LinePort port;
    try {
        port.open("LPT1");
        FAIL();
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    try {
        port.write("x");
        FAIL();
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number(), 52);
    }
    EXPECT_NO_THROW(port.close());
    // The first failure is the one kept: the later 52 does not replace 75, and taking it clears
    // it.
    EXPECT_EQ(port.takeJobFailure()->number(), 75);
    EXPECT_FALSE(port.takeJobFailure());
}

TEST_F(LinePortTest, ArmedFailureHitsTheKthOperation)
{
    LinePort port;
    port.failAtOperation(3); // open, write, *write*
    port.open("LPT1");
    port.write("one");
    EXPECT_THROW(port.write("two"), DeviceError);
    // The armed failure strikes once, so this write goes through, and nothing of the second is in
    // the file.
    port.write("three");
    port.close();
    EXPECT_EQ(contents(device), "onethree");
    EXPECT_EQ(port.takeJobFailure()->number(), 57);
}

// A printer that never takes the job (here a pipe nobody reads) once held the counter for good at
// the port's open. The open now gives up after its limit, as for a missing device.
TEST_F(LinePortTest, ADeviceThatNeverOpensFailsAfterTheLimit)
{
    UnreadPipe pipe(dir.path());
    LinePort::setDevicePath("LPT1", pipe.path());
    LinePort port;
    port.setOpenLimitMs(300);
    try {
        port.open("LPT1");
        ADD_FAILURE() << "a device nobody reads was opened";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.takeJobFailure()->number(), 75);
}

// A device that is ready within the limit opens as before, a pipe whose reader is there included.
TEST_F(LinePortTest, APipeWithAReaderOpensAndTakesTheBytes)
{
    const QByteArray fifo = QFile::encodeName(dir.filePath("lp-fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, which the same thread opens further
    // down.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    LinePort::setDevicePath("LPT1", QFile::decodeName(fifo));
    LinePort port;
    port.open("LPT1");
    port.write("STRUK\r\n");
    port.close();
    char received[16] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 7);
    EXPECT_EQ(QByteArray(received), "STRUK\r\n");
    ::close(reader);
}

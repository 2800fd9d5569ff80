/*
 * Checks the receipt copies that the ReprintLayouts members send to the line printer. A test
 * stores a header and body segments, sets the count field of one biller family, runs a layout and
 * reads back the bytes that reached LPT1.prn. The bytes are compared with a golden file or
 * searched for exact control sequences. A layout empties the count, log id and footer fields it
 * printed, so a test that prints more than once calls SetUp before each run.
 */
#include "platform/BusyPointer.h"
#include "CopyFixture.h"

namespace {

const QStringList TelSegments{"0003TELKOM PEMBAYARAN", "IDPEL : 0215551234", "NAMA  : BUDI UJICOBA",
                              "TOTAL : RP. 150.000"};
// The second body line has 60 characters: its right copy goes to column 60 of the next line.
const QStringList PgnSegments{"03PGN GAS NEGARA", "IDPEL : 0400123",
                              "PEMAKAIAN : 12 M3 JANUARI 2026 SAMPAI DENGAN FEBRUARI 2026 X", "TOTAL : RP. 75.000"};
// A header of 43 characters: its right copy goes to column 36 of the next line.
const QStringList NplnSegments{"02PLN NON TAGLIS PEMBAYARAN BIAYA PASANG BARU", "NO REG : 5391234",
                               "TOTAL  : RP. 1.250.000"};
// The digits in front of the title are cut off before printing: four here, two in the list below,
// so "02ADIRA" comes out as "ADIRA".
const QStringList SufSegments{"0012SUZUKI FINANCE", "NO KONTRAK : 77001", "ANGSURAN KE : 12"};
const QStringList AdrSegments{"02ADIRA FINANCE", "NO KONTRAK : 88002", "ANGSURAN KE : 3"};

// One run of a layout. The two pointers to members let a single loop set the counter and call the
// layout that the row names. The meaning of countValue depends on the family: 3 stands for three
// body lines with TelWomOto, but for the header and two body lines with Suf.
struct LptCase
{
    const char* golden;
    QStringList segments;
    int MessageReceipt::*count;
    int countValue;
    ReprintLayouts::Layout ReprintLayouts::*layout;
};

class MessageCopyLpt : public CopyFixture
{
};

} // namespace

TEST_F(MessageCopyLpt, EveryMemberWritesItsGoldenBytesAndEmptiesWhatItPrinted)
{
    const std::vector<LptCase> cases{
        {"tel_wide.prn", TelSegments, &MessageReceipt::lineCountTelWomOto, 3, &ReprintLayouts::printTelWomOtoReceiptCopyLptWide},
        {"pgn_wide.prn", PgnSegments, &MessageReceipt::lineCountPgn, 3, &ReprintLayouts::printPgnReceiptCopyLptWide},
        {"npln_wide.prn", NplnSegments, &MessageReceipt::lineCountNpln, 2, &ReprintLayouts::printNplnReceiptCopyLptWide},
        {"tel_narrow.prn", TelSegments, &MessageReceipt::lineCountTelWomOto, 3, &ReprintLayouts::printTelWomOtoReceiptCopyLptNarrow},
        {"pgn_narrow.prn", PgnSegments, &MessageReceipt::lineCountPgn, 3, &ReprintLayouts::printPgnReceiptCopyLptNarrow},
        {"npln_narrow.prn", NplnSegments, &MessageReceipt::lineCountNpln, 2, &ReprintLayouts::printNplnReceiptCopyLptNarrow},
        // The segment counts include the header segment.
        {"suf_two_copies.prn", SufSegments, &MessageReceipt::lineCountSuf, 3, &ReprintLayouts::printSufReceiptCopyLpt},
        {"adr_two_copies.prn", AdrSegments, &MessageReceipt::lineCountAdr, 3, &ReprintLayouts::printAdrReceiptCopyLpt},
    };
    for (const LptCase& c : cases) {
        SCOPED_TRACE(c.golden);
        QFile::remove(env.filePath("LPT1.prn"));
        // GoogleTest calls SetUp once per test, but the previous case has emptied the log id and
        // footer fields, so the fixture's state is set up again.
        SetUp();
        storeSegments(c.segments);
        // Must come before the case's own count: in the two PGN cases the next line replaces this
        // 7 with 3, which is why the check after the run skips them.
        message().lineCountPgn = 7; // another family's count is neither used nor emptied
        message().*c.count = c.countValue;
        (layouts().*c.layout)();
        EXPECT_EQ(env.lptBytes(), golden(c.golden));
        EXPECT_EQ(message().*c.count, 0);
        if (c.count != &MessageReceipt::lineCountPgn) {
            EXPECT_EQ(message().lineCountPgn, 7);
        }
        EXPECT_EQ(MainReceiptRecords::row().storedLogId, QString());
        // The joined text is empty only if all four fields are, so one comparison covers them. The
        // address checked next is the footer field that stays filled.
        EXPECT_EQ(footer().terminalId + footer().footerDate + footer().footerTime + footer().outletName, QString());
        EXPECT_EQ(footer().outletAddress, QStringLiteral("JL MERDEKA 1"));
        EXPECT_FALSE(BusyPointer::isBusy());
        EXPECT_FALSE(env.port.isOpen());
    }
}

TEST_F(MessageCopyLpt, CountBeyondTheStoredLinesWritesOnlyTheirSpacing)
{
    QStringList segments{"0030TELKOM"};
    for (int i = 1; i <= 25; ++i)
        segments << QStringLiteral("L%1").arg(i);
    storeSegments(segments);
    // 25 body lines are stored and 30 are asked for, so the indexes 26 to 30 have no text to
    // print.
    message().lineCountTelWomOto = 30;
    layouts().printTelWomOtoReceiptCopyLptNarrow();
    const QByteArray bytes = env.lptBytes();
    // Line 25, then five spacing steps of the indexes 26 to 30 with nothing before them.
    EXPECT_TRUE(bytes.contains(QByteArray("\x0fL25\x1b\x41\x05\r\n"
                                          "\x1b\x41\x05\r\n\x1b\x41\x05\r\n\x1b\x41\x05\r\n\x1b\x41\x05\r\n\x1b\x41\x05\r\n"
                                          "1234/T0001/05-Jan-26/10:20:30/TOKO MAJU\x1b\x41\x08\r\n")));
    EXPECT_FALSE(bytes.contains("EARLIER RECEIPT"));
}

TEST_F(MessageCopyLpt, CountBelowOneAndAHeaderOnlyTextPrintNoBodyLine)
{
    // A negative count must behave like 0: the loop over the body lines does not start, and the
    // trace comes right after the spacing.
    for (const int count : {0, -3}) {
        QFile::remove(env.filePath("LPT1.prn"));
        SetUp();
        storeSegments({"0000TEL"});
        message().lineCountTelWomOto = count;
        layouts().printTelWomOtoReceiptCopyLptWide();
        const QByteArray bytes = env.lptBytes();
        // The literal is split before F because F is a hexadecimal digit: unsplit, it would be
        // read as part of the \x1b escape.
        EXPECT_TRUE(bytes.contains("\x0f\x1b" "F(Copy Struk)"));
        EXPECT_TRUE(bytes.contains(QByteArray("\x1b\x41\x07\r\n\x0f\x1b" "F\r\n\x1b\x41\x06\r\n1234/")));
    }
    // A multi-biller count of 1 is the header segment alone.
    QFile::remove(env.filePath("LPT1.prn"));
    SetUp();
    storeSegments({"02ADIRA"});
    message().lineCountAdr = 1;
    layouts().printAdrReceiptCopyLpt();
    EXPECT_EQ(env.lptBytes().count("EARLIER RECEIPT"), 0);
    // Both copies carry the header, so it is counted twice although no body line is printed.
    EXPECT_EQ(env.lptBytes().count("\x0f\x1b" "FADIRA\r\n"), 2);
}

TEST_F(MessageCopyLpt, PortThatCannotBeOpenedPrintsNothingAndStillEmptiesTheFields)
{
    // The folder does not exist, so opening the port fails. The fields must be emptied on this
    // path too, or the next receipt would start with this one's count and trace.
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    storeSegments(TelSegments);
    message().lineCountTelWomOto = 3;
    layouts().printTelWomOtoReceiptCopyLptWide();
    EXPECT_FALSE(QFile::exists(env.filePath("no/such/folder/LPT1")));
    EXPECT_EQ(message().lineCountTelWomOto, 0);
    EXPECT_EQ(MainReceiptRecords::row().storedLogId, QString());
    EXPECT_EQ(footer().footerDate, QString());
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(MessageCopyLpt, MissingOutletNameIsToldAndTheTraceEndsWithItsSlash)
{
    // Replaces the fixture's settings with a profile that has no nama key, before the layout asks
    // for the name.
    env.writeFile("Setting.ini", "[Profile]\r\nalamat=JL MERDEKA 1\r\n");
    storeSegments(AdrSegments);
    message().lineCountAdr = 3;
    layouts().printAdrReceiptCopyLpt();
    // Two copies are printed but the message comes once. In both, the trace keeps its last slash
    // with nothing after it.
    EXPECT_EQ(env.dialogs.texts(), QStringList{"cek file setting.ini nama =?"});
    EXPECT_EQ(env.lptBytes().count("1234/T0001/05-Jan-26/10:20:30/\x1b\x41\x06\r\n"), 2);
}

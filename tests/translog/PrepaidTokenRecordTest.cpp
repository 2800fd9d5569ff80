/*
 * Cuts a stored purchase answer, one long text of fixed-width fields, into a PrepaidTokenRecord
 * and checks the result field by field. The helper builds the answer from its parts, and the tests
 * pass it whole, with an overlong info text, or cut short. A cut does not reset the record: a
 * field whose conversion fails keeps what it held before. That is why some fields are filled with
 * "kept" in advance, and why the order of the cuts on one record matters.
 */
#include "core/PrepaidTokenRecord.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A stored purchase answer laid out field by field (1-based positions in the comments).
QString storedAnswer(const QString& infoText)
{
    // The part before the info text is 293 characters long. Fields are found by position alone, so
    // a piece that is one character too long or too short shifts everything after it. The length
    // near the end is written with three digits: 12 characters give "012".
    return QStringLiteral("0000")                              // 1-4
        + QStringLiteral("12345678901")                        // 5 meter number
        + QStringLiteral("5300000000001")                      // 16 customer id
        + QStringLiteral("1")                                  // 29
        + QStringLiteral("BUDI UJICOBA             ")          // 30 name, 25
        + QStringLiteral("R1  ")                               // 55 tariff
        + QStringLiteral("000001300")                          // 59 power
        + QStringLiteral("  ")                                 // 68 blanks: no number
        + QStringLiteral("ABCDE")                              // 70
        + QStringLiteral("123            ")                    // 75 service phone, 15
        + QStringLiteral("XXXXX")                              // 90
        + QStringLiteral("1")                                  // 95 option flag
        + QStringLiteral("00000020000")                        // 96 option 1
        + QStringLiteral("99999999999")                        // 107 option 2: beyond 32 bits
        + QStringLiteral("SWITCHINGREF0000000000000000000A")   // 118, 32
        + QStringLiteral("AJREF000000000000000000000000001")   // 150, 32
        + QStringLiteral("1")                                  // 182 option digit
        + QStringLiteral("0")                                  // 183
        + QStringLiteral("CODE0184")                           // 184, 8
        + QStringLiteral("2") + QStringLiteral("0000160000")   // 192 admin
        + QStringLiteral("2") + QStringLiteral("0000012345")   // 203 stamp duty
        + QStringLiteral("2") + QStringLiteral("0000001818")   // 214 VAT
        + QStringLiteral("2") + QStringLiteral("0000000600")   // 225 street-light tax
        + QStringLiteral("2") + QStringLiteral("0000000000")   // 236 instalment
        + QStringLiteral("2") + QStringLiteral("000001800000") // 247 electricity price, 12
        + QStringLiteral("1") + QStringLiteral("0000000321")   // 260 kWh
        + QStringLiteral("12345678901234567890")               // 271 token
        + QStringLiteral("%1").arg(infoText.size(), 3, 10, QLatin1Char('0')) // 291 info length
        + infoText;                                            // 294
}

} // namespace

TEST(PrepaidTokenRecordCut, EveryFieldFromAGoldenStoredAnswer)
{
    TestEnvironment env;
    const QString answer = storedAnswer(QStringLiteral("Terima kasih"));
    // Proves the helper's own layout first; with a wrong length the field checks below would mean
    // nothing.
    ASSERT_EQ(answer.size(), 293 + 12);
    PrepaidTokenRecord record;
    // Position 68 holds blanks and option 2 is too large for 32 bits, so neither converts. With
    // text in both fields beforehand, a value left alone can be told from one that was cleared.
    record.codeAt68 = QStringLiteral("kept");
    record.purchaseOption2 = QStringLiteral("kept");
    cutPrepaidTokenRecord(record, answer);

    // Pairs of a field and its expected text. Fields converted to numbers lose their leading
    // zeros, as the stamp duty does from "0000012345" to "12345". Fields taken as text keep zeros
    // and blanks, such as the admin value "0000160000" and the name with its 25 characters.
    const std::pair<const QString*, const char*> fields[] = {
        {&record.meterNumber, "12345678901"},
        {&record.idPel, "5300000000001"},
        {&record.flagAt29, "1"},
        {&record.customerName, "BUDI UJICOBA             "},
        {&record.tariff, "R1  "},
        {&record.powerVa, "000001300"},
        {&record.codeAt68, "kept"},
        {&record.codeAt70, "ABCDE"},
        {&record.servicePhone, "123            "},
        {&record.codeAt90, "XXXXX"},
        {&record.purchaseOptionFlag, "1"},
        {&record.purchaseOption1, "20000"},
        {&record.purchaseOption2, "kept"},
        {&record.switchingRef, "SWITCHINGREF0000000000000000000A"},
        {&record.ajRef, "AJREF000000000000000000000000001"},
        {&record.optionDigit, "1"},
        {&record.flagAt183, "0"},
        {&record.codeAt184, "CODE0184"},
        {&record.adminMinor, "2"},
        {&record.adminValue, "0000160000"},
        {&record.stampDutyMinor, "2"},
        {&record.stampDuty, "12345"},
        {&record.vat, "1818"},
        {&record.streetLightTax, "600"},
        {&record.instalment, "0"},
        {&record.powerPurchaseMinor, "2"},
        {&record.powerPurchaseValue, "000001800000"},
        {&record.kwhMinor, "1"},
        {&record.kwh, "321"},
        {&record.tokenNumber, "12345678901234567890"},
        {&record.infoTextLength, "012"},
        {&record.infoText, "Terima kasih"},
    };
    // One statement checks all the fields, so the expected text goes into the message to show
    // which of them failed.
    for (const auto& [field, expected] : fields)
        EXPECT_EQ(*field, QString::fromLatin1(expected)) << expected;
}

TEST(PrepaidTokenRecordCut, InfoTextLimitsAndShortAnswers)
{
    TestEnvironment env;
    PrepaidTokenRecord record;
    // The answer ends right after its length "000", which must give an empty info text.
    cutPrepaidTokenRecord(record, storedAnswer(QString()));
    EXPECT_EQ(record.infoText, "");

    // 293 + 307 = 600 characters. The length field says 307, yet no more than 200 characters of
    // the text are taken.
    const QString long600 = storedAnswer(QString(307, QLatin1Char('x')));
    ASSERT_EQ(long600.size(), 600);
    cutPrepaidTokenRecord(record, long600);
    EXPECT_EQ(record.infoText, QString(200, QLatin1Char('x')));

    // An answer that ends inside the amounts: shorter texts, numbers 0, converted fields kept.
    record = PrepaidTokenRecord{};
    record.purchaseOption1 = QStringLiteral("kept");
    // The stamp duty's digits stand at 204 to 213. Of the first 210 characters it gets seven,
    // "0000012", which convert to 12. The VAT starts behind the end and becomes 0, and the token
    // becomes empty.
    cutPrepaidTokenRecord(record, storedAnswer(QString()).left(210));
    EXPECT_EQ(record.stampDuty, "12");
    EXPECT_EQ(record.vat, "0");
    EXPECT_EQ(record.tokenNumber, "");
    EXPECT_EQ(record.meterNumber, "12345678901");

    // The same record is cut again, now from seven characters: positions 5 to 7 give the meter
    // number "123". The flag at 29 still shows the value of the cut before, whereas option 1, also
    // behind the end, turns to 0.
    cutPrepaidTokenRecord(record, QStringLiteral("0000123"));
    EXPECT_EQ(record.meterNumber, "123");
    EXPECT_EQ(record.flagAt29, "1"); // no character at 29: the conversion fails, the value stays
    EXPECT_EQ(record.purchaseOption1, "0");
}

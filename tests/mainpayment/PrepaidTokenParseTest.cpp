/*
 * Cuts a purchase answer of fixed positions into the token record and checks the fields, the
 * failures and the text left behind. TokenAnswer builds the answer, and the fixture's parse() puts
 * it into the shared exchange, empties the record and runs the cut. A cut that succeeds also
 * rewrites the exchange's text with grave accents in place of quotes and semicolons; one that
 * fails keeps the text as sent and tells the operator once of the error log.
 */
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "mainpayment/PrepaidTokenParse.h"
#include "core/PrepaidTokenRecord.h"
#include "TestEnvironment.h"
#include "core/TextNumbers.h"

#include <gtest/gtest.h>

namespace {

// A purchase answer of `length` characters: the meter, customer id, flag and code digits, blanks
// elsewhere; `at` puts a text at a 1-based position.
class TokenAnswer
{
public:
    explicit TokenAnswer(int length)
        : m_text(length, QLatin1Char(' '))
    {
        // The positions join up: the meter fills 5 to 15, the customer id 16 to 28, the flag 29,
        // and the name starts at 30. An answer of 28 characters thus ends just before the flag.
        at(5, "12345678901");
        at(16, "5312345678901");
        at(29, "1");
        at(30, "BUDI UJICOBA");
        at(68, "07");
        at(95, "2");
        at(96, "00000020000");
        at(107, "00000050000");
        at(204, "0000000600");
    }

    TokenAnswer& at(int position, const QString& text)
    {
        // Characters beyond the end are dropped and the text never grows, so a short answer keeps
        // exactly the length its case asks for.
        for (int i = 0; i < text.size() && position - 1 + i < m_text.size(); ++i)
            m_text[position - 1 + i] = text[i];
        return *this;
    }

    QString text() const { return m_text; }

private:
    QString m_text;
};

class PrepaidTokenParse : public ::testing::Test
{
protected:
    // The purchase's order: the record emptied, then the answer cut.
    std::optional<KavraError> parse(const QString& answer)
    {
        GatewayExchange::instance().paymentAdditionalData = answer;
        clearTokenRecord();
        return parseTokenRecord();
    }

    bool errorLogToldOnce() const
    {
        // Exactly one box must have appeared, so boxes of an earlier case have to be cleared
        // before the next.
        return env.dialogs.texts().size() == 1
               && env.dialogs.texts().value(0).endsWith(QStringLiteral("errorLog.txt, Error log telah dibuat"));
    }

    TestEnvironment env;
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
};

} // namespace

TEST_F(PrepaidTokenParse, InfoTextTakesTheLengthTheRecordSpells)
{
    TokenAnswer answer(300);
    // Positions 291 to 293 hold the length and the text starts at 294: a length of 6 takes ABCDEF
    // and leaves the G.
    answer.at(291, "  6").at(294, "ABCDEFG");
    EXPECT_FALSE(parse(answer.text()));
    EXPECT_EQ(token.infoText, QStringLiteral("ABCDEF"));
    EXPECT_EQ(token.purchaseOption1, QStringLiteral("20000")); // leading zeros read as a number
    EXPECT_EQ(token.purchaseOptionFlag, QStringLiteral("2"));
    EXPECT_EQ(token.stampDuty, QStringLiteral("600"));
    EXPECT_EQ(token.meterNumber, QStringLiteral("12345678901"));

    // A length that is no number counts as no text and is not a failure, unlike the negative
    // length among the bad answers below.
    answer.at(291, "abc");
    EXPECT_FALSE(parse(answer.text()));
    EXPECT_EQ(token.infoText, QString());
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
}

TEST_F(PrepaidTokenParse, PositionAt183IsTheCode)
{
    EXPECT_FALSE(parse(TokenAnswer(300).at(183, "K").text()));
    EXPECT_EQ(token.codeAt183, QStringLiteral("K"));
    EXPECT_EQ(token.flagAt183, QString());
}

TEST_F(PrepaidTokenParse, StoredTextHasGraveAccentsAndTheSameLength)
{
    // Position 40 lies within the name, which starts at 30, so the quote is the name's character
    // 10 counted from 0, and character 39 of the whole text.
    const QString answer = TokenAnswer(300).at(40, "'").at(120, ";").at(150, "\"").text();
    EXPECT_FALSE(parse(answer));
    EXPECT_EQ(token.customerName.mid(10, 1), QStringLiteral("'")); // the record is cut as sent
    const QString stored = GatewayExchange::instance().paymentAdditionalData;
    EXPECT_EQ(stored.size(), answer.size());
    EXPECT_EQ(stored.mid(39, 1), QStringLiteral("`"));
    EXPECT_EQ(stored.mid(119, 1), QStringLiteral("`"));
    EXPECT_EQ(stored.mid(149, 1), QStringLiteral("`"));
    QString expected = answer;
    expected[39] = expected[119] = expected[149] = QLatin1Char('`');
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(GatewayMessageLines::instance().cleanValue(1), expected);
}

TEST_F(PrepaidTokenParse, BadAnswersStopAtTheirFirstFailingFieldAndKeepTheText)
{
    struct Case
    {
        const char* what;
        QString answer;
        bool fails;
        bool laterFieldsEmpty; // the name (30-54) and what follows
        bool rewritten;
    };
    const QString quoted = TokenAnswer(1001).at(40, "'").text();
    // Fields are cut in order, so the place of the failure decides what is filled: a blank at 29
    // stops before the name, while the amount at 96 fails after it. 99999999999 exceeds the
    // largest signed 32-bit number, 2147483647. The last two cases mark the limit: 1000 characters
    // are rewritten, 1001 are refused.
    const std::vector<Case> cases{
        {"28 characters", TokenAnswer(28).text(), true, true, false},
        {"29 characters: no code at 68", TokenAnswer(29).text(), true, true, false},
        {"a blank at 29", TokenAnswer(300).at(29, " ").text(), true, true, false},
        {"an option amount beyond 32 bits", TokenAnswer(300).at(96, "99999999999").text(), true, false, false},
        {"a negative info length", TokenAnswer(300).at(291, " -5").text(), true, false, false},
        {"1000 characters", TokenAnswer(1000).at(40, "'").text(), false, false, true},
        {"1001 characters", quoted, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.dialogs.clear();
        const std::optional<KavraError> failure = parse(c.answer);
        EXPECT_EQ(bool(failure), c.fails);
        EXPECT_EQ(errorLogToldOnce(), c.fails);
        // The meter comes before the first position that can fail here, so even the shortest
        // answer fills it.
        EXPECT_EQ(token.meterNumber, midText(c.answer, 5, 11));
        EXPECT_EQ(token.customerName.isEmpty(), c.laterFieldsEmpty);
        if (c.laterFieldsEmpty) {
            EXPECT_EQ(token.tokenNumber, QString());
        }
        const QString stored = GatewayExchange::instance().paymentAdditionalData;
        EXPECT_EQ(stored == c.answer, !c.rewritten);
        EXPECT_EQ(stored.size(), c.answer.size());
    }
    // The 1001 characters were cut whole before the text was refused.
    EXPECT_EQ(token.customerName, QStringLiteral("BUDI UJICO'A             "));
}

TEST_F(PrepaidTokenParse, ClearEmptiesTheCutButKeepsTheCountAndServiceLine)
{
    EXPECT_FALSE(parse(TokenAnswer(300).at(291, "  3").at(294, "ABC").text()));
    token.purchaseFlag = "P";
    token.pendingCount = 2;
    token.infoLine = "INFORMASI HUB : 0123";
    const QString answer = GatewayExchange::instance().paymentAdditionalData;
    clearTokenRecord();
    EXPECT_EQ(token.purchaseFlag, QString());
    EXPECT_EQ(token.meterNumber, QString());
    EXPECT_EQ(token.infoText, QString());
    // These two go back to "0", not to an empty text as the others do.
    EXPECT_EQ(token.flagAt29, QStringLiteral("0"));
    EXPECT_EQ(token.purchaseOption1, QStringLiteral("0"));
    EXPECT_EQ(token.stampDuty, QString());
    EXPECT_EQ(token.pendingCount, 2);
    EXPECT_EQ(token.infoLine, QStringLiteral("INFORMASI HUB : 0123"));
    // The clearing must leave the answer alone, since parse() stores it before it empties the
    // record.
    EXPECT_EQ(GatewayExchange::instance().paymentAdditionalData, answer);
}

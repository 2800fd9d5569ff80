#include "LegacyFixture.h"

#include "core/GatewayExchange.h"
#include "core/PrepaidTokenRecord.h"

#include <QFile>

namespace {

// A stored purchase answer of `length` characters: digits everywhere, the option amounts at 96
// and 107 within 32 bits, the meter number marking which purchase it is.
QString storedAnswer(int length, const QString& meter = QStringLiteral("11111111111"))
{
    QString text = QStringLiteral("0000") + meter + QString(80, QLatin1Char('1')) + QString(22, QLatin1Char('0'));
    text += QString(qMax(0, 600 - int(text.size())), QLatin1Char('2'));
    return text.left(length);
}

} // namespace

// The prepaid reprint of a listed purchase: the stored answer of that log row (its time and LogID
// exactly) cut into the token record, or nothing printed at all.
class LegacyTokenLoader : public LegacyFixture
{
protected:
    void storePurchase(const QString& logId, const QVariant& answer)
    {
        LogRow row = logRow(logId, "13:00:00", "Payment", "PPLN", "14123456789");
        row.amount = "102500";
        row.destination = "2500";
        row.referenceNo = "REF" + logId;
        insertLog(row);
        exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)",
             {logId, "2026-01-15 13:00:00", "14123456789", "REF" + logId, answer});
    }
};

// Two purchases of one customer in one second: each reprint takes its own stored answer.
TEST_F(LegacyTokenLoader, TwoPurchasesInOneSecondEachPrintTheirOwn)
{
    storePurchase("21", storedAnswer(300, "21212121212"));
    storePurchase("22", storedAnswer(300, "22222222222"));
    listDay("Payment");
    for (const QString logId : {"22", "21"}) {
        calls.clear();
        reprintFromPopup(logId);
        ASSERT_EQ(layoutNames(), QStringList({"printStrukPPLN"})) << logId.toStdString();
        EXPECT_EQ(calls[0].logId, logId);
        EXPECT_EQ(PrepaidTokenRecord::instance().meterNumber, logId.repeated(6).left(11));
    }
}

// Stored texts the cut cannot take whole print nothing: the error log is written, the operator told,
// the record left empty. Texts of 69 characters and more print, the information text at most 200.
TEST_F(LegacyTokenLoader, StoredTextsThatCannotBeCutWholePrintNothing)
{
    const struct
    {
        const char* name;
        QVariant answer;
        bool prints;
        int infoLength;
    } cases[] = {
        {"NULL", QVariant(QMetaType(QMetaType::QString)), false, 0},
        {"empty", QString(), false, 0},
        {"28 characters", storedAnswer(28), false, 0},
        {"68 characters", storedAnswer(68), false, 0},
        {"a letter at 29", storedAnswer(300).replace(28, 1, "X"), false, 0},
        {"a letter at 68", storedAnswer(300).replace(67, 1, "X"), false, 0},
        {"99999999999 at 96", storedAnswer(300).replace(95, 11, "99999999999"), false, 0},
        {"99999999999 at 107", storedAnswer(300).replace(106, 11, "99999999999"), false, 0},
        {"69 characters", storedAnswer(69), true, 0},
        {"293 characters", storedAnswer(293), true, 0},
        {"294 characters", storedAnswer(294), true, 1},
        {"493 characters", storedAnswer(493), true, 200},
        {"600 characters", storedAnswer(600), true, 200},
    };
    int logId = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::number(++logId);
        storePurchase(id, c.answer);
        listDay("Payment");
        calls.clear();
        env->dialogs.clear();
        QFile::remove(env->filePath("errorLog.txt"));
        reprintFromPopup(id);
        EXPECT_EQ(layoutNames(), c.prints ? QStringList({"printStrukPPLN"}) : QStringList());
        EXPECT_EQ(errorLogWritten(), !c.prints);
        EXPECT_EQ(boxTexts().isEmpty(), c.prints) << boxTexts().join('|').toStdString();
        const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        EXPECT_EQ(token.meterNumber.isEmpty(), !c.prints);
        if (c.prints) {
            EXPECT_EQ(token.infoText.size(), c.infoLength);
        }
    }
}

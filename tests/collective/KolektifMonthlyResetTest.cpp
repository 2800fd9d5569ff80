/*
 * Checks the clearing of last month's bills, from the key that names the month to the rows it
 * empties. The window's timer asks the question once after opening; resetMonthlyKolektif does the
 * same on a direct call. Both depend on the environment's clock and on the periods stored in
 * tblDataCustomer.
 */
#include "KolektifWindowFixture.h"

#include <QDate>

namespace {

using KolektifMonthlyResetTest = KolektifWindowFixture;

} // namespace

TEST_F(KolektifMonthlyResetTest, TheKeyIsLastMonthsAbbreviationAndItsYear)
{
    // January leads to December of the year before, also across the century: January 2000 gives
    // "Des99". The 31st of October must give September although that month has no 31st day. The
    // abbreviations are Indonesian, hence "Des" and "Ags".
    const QList<QPair<QDate, QString>> cases = {
        {QDate(2014, 3, 10), "Feb14"}, {QDate(2015, 1, 5), "Des14"}, {QDate(2014, 9, 1), "Ags14"},
        {QDate(2014, 10, 31), "Sep14"}, {QDate(2014, 12, 1), "Nov14"}, {QDate(2000, 1, 15), "Des99"},
    };
    for (const auto& [date, key] : cases)
        EXPECT_EQ(frmData::monthlyResetKey(date), key) << date.toString(Qt::ISODate).toStdString();
}

TEST_F(KolektifMonthlyResetTest, OfferedOnceASecondAfterTheLoadAndResetsEveryPersonOnOk)
{
    addPerson(QStringLiteral("BUDI"), {"511111", "522222"});
    addPerson(QStringLiteral("SITI"), {"533333"});
    // The period is stored in capitals while the key for January 2015 is "Des14"; the question
    // still appears, so the comparison ignores case. The other person's row carries the current
    // month and would not raise the question by itself.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = 'X', blth = 'DES14', tagihan = '100', denda = '5', adminBank = '2500', "
                               "totalTagihan = '102505', standMeter = '1-2', status = 'L' WHERE customerID = '511111'"));
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET blth = 'Jan15', tagihan = '7', status = 'BB' WHERE customerID = '533333'"));
    environment.clock.set(QDateTime(QDate(2015, 1, 20), QTime(9, 0)));

    // The answer has to be queued before the window opens, because the timer shows the box while
    // the test is waiting.
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    frmData& w = frmData::instance(passedDown()); // with its timer running, as the operator opens it
    ASSERT_TRUE(QTest::qWaitFor([&] { return environment.dialogs.boxes().size() == 1; }, 5000));
    const DialogRecord& question = environment.dialogs.last();
    EXPECT_EQ(question.text, "Tanggal terkini >> 20-Jan-2015\r\nData Kolektif bulan lalu >> Des-2014, akan dihapus");
    EXPECT_EQ(question.buttons, DialogButtons::OkCancel);
    EXPECT_EQ(question.icon, DialogIcon::Question);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_FALSE(w.Timer1->isActive()) << "offered once per opening";
    // Cancel must leave the row as it was; index 9 is the status column.
    EXPECT_EQ(customerRow("511111").value(9), "L");

    environment.dialogs.answerNext(DialogAnswer::Ok);
    // The timer has stopped after its one offer, so the second question is asked by a direct call.
    w.resetMonthlyKolektif();
    ASSERT_EQ(environment.dialogs.last().answer, DialogAnswer::Ok);
    const QStringList reset = {"", "0", "0", "0", "0", "", "BL"};
    // The seven columns from index 3 are period, bill, penalty, fee, total, meter reading and
    // status. The customer's name at index 2 is kept.
    EXPECT_EQ(customerRow("511111").mid(3, 7), reset);
    EXPECT_EQ(customerRow("511111").value(2), "X");
    EXPECT_EQ(customerRow("533333").mid(3, 7), reset) << "every person's rows, whatever their period";
}

TEST_F(KolektifMonthlyResetTest, NothingOfLastMonthIsToldAndChangesNothing)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    // In March 2014 the key is "Feb14", so a row of "Mar14" is current data. It must survive, and
    // the operator gets a plain message instead of a question.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET blth = 'Mar14', status = 'L'"));
    environment.clock.set(QDateTime(QDate(2014, 3, 2), QTime(9, 0)));
    window().resetMonthlyKolektif();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Sudah tidak ada data kolektif bln lalu"});
    EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::None);
    EXPECT_EQ(customerRow("511111").value(9), "L");
}

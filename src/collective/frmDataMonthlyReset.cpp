// The reset of last month's collective data, offered once per opening of the window.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "platform/Clock.h"
#include "core/ErrorLog.h"
#include "gateway/KolektifData.h"
#include "core/TextNumbers.h"

#include <QDate>
#include <QTimer>

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
}

QString previousMonthText(const QDate& today)
{
    return today.month() == 1 ? QStringLiteral("Des") : indonesianMonthAbbreviation(today.month() - 1);
}

// The year of the previous month, two digits: in January the year before, so January 2000 gives "99".
QString previousMonthYearText(const QDate& today)
{
    return twoDigits(today.month() == 1 ? today.year() - 1 : today.year());
}

} // namespace

QString frmData::monthlyResetKey(const QDate& today)
{
    return previousMonthText(today) + previousMonthYearText(today);
}

void frmData::Timer1_Timer()
{
    // Not in the middle of a run: the reset would ask its question between two customers and
    // delete rows under the run. The timer asks again a second later.
    if (batchRun.running())
        return;
    // Stopped first: the reset's question is modal and the timer must not offer it a second time.
    Timer1->stop();
    try {
        resetMonthlyKolektif();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void frmData::resetMonthlyKolektif()
{
    try {
        const QDate today = Clock::currentDate();
        const QString key = monthlyResetKey(today);
        if (!KolektifData::anyBillOfMonth(key)) {
            showMessage(QStringLiteral("Sudah tidak ada data kolektif bln lalu"));
            return;
        }
        const QString question = QStringLiteral("Tanggal terkini >> ") + formatDateTime(QDateTime(today, QTime()), QStringLiteral("dd-mmm-yyyy"))
            + QStringLiteral("\r\nData Kolektif bulan lalu >> ") + previousMonthText(today) + QStringLiteral("-20")
            + previousMonthYearText(today) + QStringLiteral(", akan dihapus");
        if (showMessage(question, DialogIcon::Question, DialogButtons::OkCancel, 1) != DialogAnswer::Ok)
            return;
        KolektifData::resetMonthly(key);
    } catch (const std::exception& error) {
        Timer1->stop();
        reportError(error);
    }
}

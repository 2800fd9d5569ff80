#include "collective/DataReport8.h"

#include "RecordingReportCanvas.h"
#include "platform/ReportLayout.h"
#include "support/ReportColumns.h"
#include "support/ReportTextOverlap.h"

#include <gtest/gtest.h>

namespace {

// Customers' rows as the collective window stores them: each TOTAL TAGIHAN is the row's bill, its
// penalty and its bank charge.
ReportRows customerRows(const QList<QStringList>& amounts)
{
    ReportRows rows;
    rows.columns = {"noKolektif", "customerID", "nama", "blth", "tagihan", "denda", "adminBank", "TotalTagihan",
                    "standMeter", "status"};
    int number = 0;
    for (const QStringList& a : amounts) {
        ++number;
        rows.values.append({QString::number(number), QStringLiteral("5110000000%1").arg(number, 2, 10, QChar('0')),
                            "PELANGGAN KOLEKTIF", "DES26", a[0], a[1], a[2], a[3], "00012345-00012600", "BL"});
    }
    return rows;
}

// Seventeen bills of 2,994,420 in all, three of them with a penalty of 11,000, each with a bank
// charge of 2,500.
QList<QStringList> billsWithPenalties()
{
    QList<QStringList> amounts;
    for (int i = 0; i < 17; ++i) {
        const int bill = i == 0 ? 178420 : 176000;
        const int penalty = i == 2 || i == 5 || i == 9 ? 11000 : 0;
        amounts.append({QString::number(bill), QString::number(penalty), "2500", QString::number(bill + penalty + 2500)});
    }
    return amounts;
}

} // namespace

// The report's footing, read as a person reads it: every figure stands under a column heading or
// beside a caption on its own line, and the figures under TAGIHAN and ADMIN BANK (the bank charges
// and, captioned below them, the penalties) add up to the one under TOTAL TAGIHAN.
TEST(KolektifReportFooting, TheSumsUnderTheColumnsAddUpToTheTotalWithThePenaltiesCaptioned)
{
    struct Case
    {
        const char* name;
        QList<QStringList> amounts; // tagihan, denda, adminBank, totalTagihan
        QString penalties;          // the penalties' sum as printed
        QString total;              // TOTAL TAGIHAN's sum as printed
    };
    const QList<Case> cases = {
        {"penalties on three bills", billsWithPenalties(), "33,000", "3,069,920"},
        {"no penalty", {{"100000", "0", "2500", "102500"}, {"50000", "", "2500", "52500"}}, "0", "155,000"},
        {"the widest sums", {{"499999999999", "499999997499", "2500", "999999999998"}}, "499,999,997,499",
         "999,999,999,998"},
        // Past the 32-bit range of a whole-number sum, the total is still the sum of the rows.
        {"a total past 2,147,483,647", {{"1500000000", "0", "2500", "1500002500"}, {"1500000000", "0", "2500", "1500002500"}},
         "0", "3,000,005,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportRows rows = customerRows(c.amounts);
        KolektifReportFigures figures;
        ASSERT_NO_THROW(figures.addRows(rows));
        KolektifReportHeading heading;
        heading.picName = "Budi";
        heading.printedOn = QDate(2026, 12, 17);
        heading.version = "1.2.3";
        DataReport8 report;
        report.fill(figures, heading, rows.count());
        RecordingReportCanvas canvas;
        layOutReport(report.report, rows, canvas);
        EXPECT_EQ(reportTextFaults(canvas), QStringList());

        const RecordingReportCanvas::Page& last = canvas.pages().last();
        QMap<QString, QList<double>> underHeading;
        QMap<QString, QString> captioned; // caption -> figure beside it
        for (const ReportItem& item : last.items) {
            if (item.band != ReportBand::ReportFooter || item.kind != ReportItem::Text || !isReportFigure(item.text))
                continue;
            const QString column = headingOver(last, item);
            const QString caption = captionBeside(last, item);
            EXPECT_FALSE(caption.isEmpty() && column.isEmpty()) << item.name.toStdString() << " " << item.text.toStdString();
            if (!column.isEmpty())
                underHeading[column] << reportFigureValue(item.text);
            if (!caption.isEmpty())
                captioned[caption] = item.text;
        }
        ASSERT_EQ(underHeading.value("TAGIHAN").size(), 1);
        ASSERT_EQ(underHeading.value("TOTAL TAGIHAN").size(), 1);
        ASSERT_EQ(underHeading.value("ADMIN BANK").size(), 2); // the bank charges, then the penalties
        EXPECT_EQ(captioned.value("TOTAL DENDA"), c.penalties);
        double parts = underHeading.value("TAGIHAN").first();
        for (double value : underHeading.value("ADMIN BANK"))
            parts += value;
        EXPECT_EQ(parts, underHeading.value("TOTAL TAGIHAN").first());
        EXPECT_EQ(report.report.control("lbl")->text, c.total);
    }
}

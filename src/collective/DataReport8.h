#pragma once

#include "platform/PageSetup.h"
#include "platform/OutputFile.h"
#include "platform/ReportDefinition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The figures of the collective report, counted over the rows it lists.
struct KolektifReportFigures
{
    QString reportPicName;
    double reportSumTagihan = 0;
    double reportSumDenda = 0;
    double reportSumAdminBank = 0;
    // Rounded half to even after each addition; a whole number without the 32-bit bound, so that
    // a person's list of large bills still gives its report.
    double reportSumTotalTagihan = 0;
    qint16 reportCountListed = 0;     // rows whose status is BL, L or BB
    qint16 reportCountSecond = 0;     // rows with status L
    qint16 reportCountThird = 0;      // rows with status BB

    // Adds the rows' amounts and counts (each amount taken by its leading number).
    void addRows(const ReportRows& rows);
};

// What the heading and footings show besides the rows.
struct KolektifReportHeading
{
    QString picName;
    QString outletName;
    QString outletAddress;
    QString terminalId;
    QDate printedOn;
    QString version; // "1.2.3"
};

// The collective report: one person in charge's customers of one status, with the outlet and
// terminal in the heading and the sums of the listed bills in the report footing.
class DataReport8
{
public:
    DataReport8();

    // The designer's report: five sections with their controls in twips.
    ReportDefinition report;

    // Puts the figures and heading into their labels.
    void fill(const KolektifReportFigures& figures, const KolektifReportHeading& heading, int rowCount);
    // Shows the report modally in a top-most window; the page set-up runs when it opens and
    // whenever it is activated.
    // `programFiles`: the program's files its export to PDF may not replace (ReportShowOptions).
    void show(const ReportRows& rows, const std::function<ProgramFiles()>& programFiles);

private:
    PageSetup m_pageSetup;
};

// "#,##0;(#,##0)" of a stored amount: grouped, negatives in parentheses; an empty text stays empty.
QString reportAmountText(const QString& stored);

#pragma once

#include "translog/RecapReports.h"
#include "platform/OutputFile.h"
#include "platform/ReportDefinition.h"

#include <QStringList>

#include <functional>

class QWidget;
class ResultSet;

// The two recap reports of the transaction list laid out for the report view: the monthly recap
// ("DataReport9", 10665 twips wide, Arial) and the daily recap ("DataReport1", "Summary Report",
// 14310 twips wide, Arial 8.25). Each is shown without blocking the main window; its page set-up
// is called when the window opens and each time it is activated.

ReportDefinition monthlyRecapReport(const MonthlyRecapTexts& texts);
ReportRows monthlyRecapRows(const MonthlyRecap& recap);
// `programFiles`: the program's files the report's export to PDF may not replace; `owner`: the
// window the report is opened from, which it shows over (ReportShowOptions).
void showMonthlyRecapReport(const MonthlyRecap& recap, const MonthlyRecapTexts& texts,
    const std::function<ProgramFiles()>& programFiles, QWidget* owner);

ReportDefinition dailyRecapReport(const DailyRecapTexts& texts);
// The log rows as stored, every column of tblTransactionLog.
ReportRows dailyRecapRows(const ResultSet& rows);
// modal: the call returns when the operator has closed the report window.
void showDailyRecapReport(const ReportRows& rows, const DailyRecapTexts& texts,
    const std::function<ProgramFiles()>& programFiles, QWidget* owner, bool modal = false);

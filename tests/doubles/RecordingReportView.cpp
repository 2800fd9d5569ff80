/*
 * Stores the report before calling activated, so the callback already finds it in shown().
 */
#include "RecordingReportView.h"

void RecordingReportView::present(const ReportDefinition& report, const ReportRows& rows,
                                  const ReportShowOptions& options)
{
    m_shown.append(Shown{report, rows, options});
    if (options.activated)
        options.activated();
}

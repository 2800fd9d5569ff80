#pragma once

#include "platform/ReportView.h"

#include <QList>

// The report view of the tests: keeps every report shown, with its rows and options, and calls
// `activated` once as the window would when it opens.
class RecordingReportView : public ReportView
{
public:
    struct Shown
    {
        ReportDefinition report;
        ReportRows rows;
        ReportShowOptions options;
    };

    const QList<Shown>& shown() const { return m_shown; }

protected:
    void present(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options) override;

private:
    QList<Shown> m_shown;
};

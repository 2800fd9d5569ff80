#pragma once

#include "platform/ReportDefinition.h"
#include "platform/OutputFile.h"

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

// How a report is shown.
struct ReportShowOptions
{
    // Modal: the call returns when the operator has closed the report window. Otherwise it
    // returns at once and the window lives on its own.
    bool modal = false;
    bool topMost = false;
    // The window the report is opened from: the report window is its transient window, so that a
    // window manager keeps it over that window; it opens raised and active. nullptr: the window
    // active when the report opens.
    QWidget* owner = nullptr;
    // Called when the window is first shown and whenever it is activated again (page set-up).
    std::function<void()> activated;
    // The program's files an export to PDF may not replace beyond those the platform knows
    // (isProgramOwnFile), read at each export.
    std::function<ProgramFiles()> programFiles;
};

// Shows banded reports in the report window (preview, print, export to PDF). Windows call the
// static `show`; a test installs a `RecordingReportView` with `setInstance`.
class ReportView
{
public:
    virtual ~ReportView();

    static void show(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options = {});

    // nullptr restores the real report window. The caller keeps ownership. Returns the one
    // installed before (nullptr when it was the real one).
    static ReportView* setInstance(ReportView* view);

protected:
    virtual void present(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options) = 0;
};


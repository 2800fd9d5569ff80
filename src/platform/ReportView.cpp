/*
 * Hands a report to the installed view, or to a real window when none is installed.
 * ReportView::show picks the view anew on each call and passes its arguments on to present. The
 * built-in view makes a new ReportViewWindow each time, and for a modal call waits in a local
 * event loop until that window is gone.
 */
#include "platform/ReportView.h"

#include "platform/ReportViewWindow.h"
#include "platform/WindowOwner.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace {

class WindowReportView : public ReportView
{
protected:
    void present(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options) override
    {
        auto* window = new ReportViewWindow(report, rows, options);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* owner = options.owner ? options.owner->window() : QApplication::activeWindow();
        if (!options.modal) {
            showOverOwner(*window, owner);
            return;
        }
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // WA_DeleteOnClose turns closing into destruction, and destruction ends the loop; without
        // that attribute exec would keep waiting after the close.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        showOverOwner(*window, owner);
        loop.exec();
    }
};

ReportView*& installedView()
{
    static ReportView* view = nullptr;
    return view;
}

} // namespace

ReportView::~ReportView() = default;

void ReportView::show(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options)
{
    static WindowReportView windowView;
    ReportView* view = installedView() ? installedView() : &windowView;
    view->present(report, rows, options);
}

ReportView* ReportView::setInstance(ReportView* view)
{
    ReportView* previous = installedView();
    installedView() = view;
    return previous;
}


#include "platform/ReportView.h"

#include "platform/ReportViewWindow.h"

#include <QEventLoop>
#include <QPointer>

namespace {

class WindowReportView : public ReportView
{
    // A report never opens behind the maximised main window: it comes up in front, active.
    static void showInFront(QWidget* window)
    {
        window->show();
        window->raise();
        window->activateWindow();
    }

protected:
    void present(const ReportDefinition& report, const ReportRows& rows, const ReportShowOptions& options) override
    {
        auto* window = new ReportViewWindow(report, rows, options);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!options.modal) {
            showInFront(window);
            return;
        }
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        showInFront(window);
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


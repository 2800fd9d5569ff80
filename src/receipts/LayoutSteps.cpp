/*
 * Runs receipt layouts statement by statement and ends each print job once, through finish(),
 * which the derived destructors call before the base one.
 */
#include "receipts/LayoutSteps.h"

#include "platform/BusyPointer.h"

LayoutSteps::LayoutSteps(std::function<void()> endJob)
    : m_endJob(std::move(endJob))
{
}

LayoutSteps::~LayoutSteps()
{
    finish();
}

void LayoutSteps::finish()
{
    if (m_finished)
        return;
    // Set before the job is ended, so that a later call, such as the base destructor's, returns at
    // once.
    m_finished = true;
    m_steps([&] { m_endJob(); });
    m_steps([] { BusyPointer::setNormal(); });
}

PageLayoutSteps::PageLayoutSteps(PageSurface& surface)
    : LayoutSteps([&surface] { surface.endDocument(); })
    , m_surface(surface)
{
}

void printCopiesOnRow(PageLayoutSteps& run, const QList<double>& columns, double y, const QString& text)
{
    PageSurface& page = run.page();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        run([&] { page.moveTo(columns[i], y); });
        // With columns 5 and 82 the first copy gets 77 units of room; the last copy has no limit.
        if (i + 1 < columns.size())
            run([&] { page.printKeepBefore(text, columns[i + 1] - columns[i]); });
        else
            run([&] { page.printKeep(text); });
    }
}

LinePrinterSteps::LinePrinterSteps(LinePort& port)
    : LayoutSteps([this] { m_writer.close(); })
    , m_writer(port)
{
    BusyPointer::setBusy(true);
}

PageLayoutSteps::~PageLayoutSteps()
{
    finish();
}

LinePrinterSteps::~LinePrinterSteps()
{
    finish(); // while the writer still exists
}

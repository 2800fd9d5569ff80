#pragma once

#include "platform/LineWriter.h"
#include "platform/PageSurface.h"
#include "core/SkipFailingSteps.h"

#include <functional>
#include <utility>

// The skip rule of the receipt layouts. Every statement of a layout runs on its own: a statement
// that fails is skipped without a message and the next one runs; a test that fails counts as
// holding, so the branch it guards runs. Whatever failed, the layout reaches its end: the job is
// ended (end of document, or the port closed) and the pointer set back to normal, once, by
// `finish()` or at the latest when the steps object goes out of scope.
//
//   void frmData::printStrukKolektifNarrow()
//   {
//       PageLayoutSteps run(PageSurface::printer());
//       PageSurface& page = run.page();
//       run([&] { pageSetup.setNarrowPage(); });
//       run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
//       run([&] { page.setFont("Courier New", 9); });
//       run([&] { page.moveTo(5, 10); });
//       run([&] { page.printKeep(footer.outletName); });
//       if (run.test([&] { return bill.billCount > 1; })) { ... }
//   } // end of document, normal pointer
//
//   void frmData::printStrukKolektifLpt()
//   {
//       LinePrinterSteps run;                         // hourglass until the end
//       LineWriter& lpt = run.writer();
//       run([&] { lpt.open("LPT1"); });
//       run([&] { lpt.print({EscP::lineSpacing(5)}); });
//       run([&] { lpt.print({EscP::condensed, Tab(60), footer.outletName}); });
//   } // port closed, normal pointer
class LayoutSteps
{
public:
    LayoutSteps(const LayoutSteps&) = delete;
    LayoutSteps& operator=(const LayoutSteps&) = delete;

    template <typename Statement>
    void operator()(Statement&& statement)
    {
        m_steps(std::forward<Statement>(statement));
    }

    // The value of a test, or true when evaluating it fails.
    template <typename Test>
    bool test(Test&& condition)
    {
        bool holds = true;
        m_steps([&] { holds = bool(condition()); });
        return holds;
    }

    // Ends the job and sets the normal pointer (each on its own, failures skipped); only once.
    void finish();

    int failures() const { return m_steps.failures(); }
    const std::optional<ErrorRecord>& lastError() const { return m_steps.lastError(); }

protected:
    explicit LayoutSteps(std::function<void()> endJob);
    ~LayoutSteps();

private:
    SkipFailingSteps m_steps;
    std::function<void()> m_endJob;
    bool m_finished = false;
};

// A page layout: ends the document at its end.
class PageLayoutSteps : public LayoutSteps
{
public:
    explicit PageLayoutSteps(PageSurface& surface = PageSurface::printer());
    ~PageLayoutSteps();
    PageSurface& page() { return m_surface; }

private:
    PageSurface& m_surface;
};

// One row of copies side by side: `text` at each X of `columns` on `y` (current unit), each
// statement on its own; every copy but the last is drawn whole with a blank's room before the next
// copy's X (smaller where it and the blank are wider), so that no copy runs into the next or reads
// as one word with it, at any length of the text.
void printCopiesOnRow(PageLayoutSteps& run, const QList<double>& columns, double y, const QString& text);

// A line-printer layout: shows the hourglass from its start, closes the port at its end.
class LinePrinterSteps : public LayoutSteps
{
public:
    explicit LinePrinterSteps(LinePort& port = LinePort::instance());
    ~LinePrinterSteps();
    LineWriter& writer() { return m_writer; }

private:
    LineWriter m_writer;
};

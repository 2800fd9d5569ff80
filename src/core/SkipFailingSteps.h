#pragma once

#include "core/ErrorLog.h"

#include <exception>
#include <optional>
#include <utility>

// For the few routines that go on past a failing statement: each step runs, a step that throws
// is skipped, and the last error is kept for whoever wants to look at it.
//     SkipFailingSteps steps;
//     steps([&] { refreshList(); });
//     steps([&] { showTotals(); });
class SkipFailingSteps
{
public:
    template <typename Step>
    void operator()(Step&& step)
    {
        try {
            std::forward<Step>(step)();
        } catch (const std::exception& error) {
            m_lastError = ErrorRecord::from(error);
            ++m_failures;
        }
    }

    bool anyFailed() const { return m_failures > 0; }
    int failures() const { return m_failures; }
    const std::optional<ErrorRecord>& lastError() const { return m_lastError; }

private:
    int m_failures = 0;
    std::optional<ErrorRecord> m_lastError;
};

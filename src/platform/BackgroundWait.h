#pragma once

#include <functional>
#include <thread>

// A blocking job (a gateway exchange) run on a worker thread while the window thread waits for it
// without freezing: the windows keep painting under the hourglass, and the program's timers and
// sockets are served. The operator's input (keys, mouse, closing a window) is refused until the
// job has ended, so nothing can start, change or end a run meanwhile. One job at a time in the
// process, always on the same worker thread, made at the first job and kept.
//
// The job must touch nothing the window thread uses (no widget, no shared record): it works on
// what it was given by value and leaves its result in what it captured, which the caller reads
// once run() has returned.
class BackgroundWait
{
public:
    // Runs the job and returns when it has ended; an exception it threw is thrown here. Outside the
    // thread of a running application (a tool, a test without one) the job runs in place.
    static void run(const std::function<void()>& job);

    // True while a job runs.
    static bool inProgress();

    // For what must not happen during a job, such as a box the operator has to answer, whose
    // answer the refused input would never give: returns once the running job has ended (at once
    // when none runs). The windows keep painting meanwhile.
    static void waitForEnd();

    // The kept thread the jobs run on (made now if no job has run yet).
    static std::thread::id workerThreadId();
};

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

// For start-up measurements only: with KAVRA_START_PROBE set, the first window that reaches the
// screen is painted, "shown: <its title>" is printed and the process ends at once. Without the
// variable nothing is installed. The start-up benchmark puts the same probe into the Qt programs
// it compares the client with, so both are measured to the same moment.
class StartProbe : public QObject
{
public:
    using QObject::QObject;

    static void installIfAsked()
    {
        if (qEnvironmentVariableIsSet("KAVRA_START_PROBE"))
            QCoreApplication::instance()->installEventFilter(new StartProbe(QCoreApplication::instance()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (!window)
            return false;
        watched->event(event); // the first paint, as the operator would see it
        if (!window->isExposed())
            return true;
        std::printf("shown: %s\n", qPrintable(window->title()));
        std::fflush(stdout);
        std::_Exit(0);
    }
};

/*
 * Load functions collected before main run in an event-loop turn of their own after the first
 * window is exposed; with none collected, no filter is installed.
 */
#include "apps/FirstUseLibraries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <array>

namespace {

// Constant-initialised, so constructors that run before main can fill it in whatever order they
// come.
std::array<void (*)(), 8> registered{};
size_t registeredCount = 0;

void loadRegisteredLibraries()
{
    for (size_t i = 0; i < registeredCount; ++i)
        registered[i]();
}

class AfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (window && window->isExposed()) {
            // Goes first, so that a later expose cannot schedule the loads again.
            QCoreApplication::instance()->removeEventFilter(this);
            // The zero timer lets the current expose event reach its window before the loading
            // holds up the event loop.
            QTimer::singleShot(0, this, [this] {
                loadRegisteredLibraries();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

// Called by each stand-in's constructor before main.
extern "C" void kavra_register_first_use_libraries(void (*load)())
{
    if (registeredCount < registered.size())
        registered[registeredCount++] = load;
}

void loadFirstUseLibrariesAfterFirstPaint()
{
    if (registeredCount > 0)
        QCoreApplication::instance()->installEventFilter(new AfterFirstPaint(QCoreApplication::instance()));
}

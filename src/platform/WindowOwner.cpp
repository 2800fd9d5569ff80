#include "platform/WindowOwner.h"

#include <QWidget>
#include <QWindow>

void setWindowOwner(QWidget& window, QWidget* owner)
{
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!ownerWindow || ownerWindow == &window)
        return;
    // Both native windows made now, so that the window carries its owner from its first showing.
    window.winId();
    ownerWindow->winId();
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(ownerWindow->windowHandle());
}

void showOverOwner(QWidget& window, QWidget* owner)
{
    setWindowOwner(window, owner);
    window.show();
    window.raise();
    window.activateWindow();
}

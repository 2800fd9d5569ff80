#pragma once

class QWidget;

// A window that another window opens belongs to that window: it is the owner's transient window,
// which a window manager keeps over its owner (a window without one may open behind a maximised
// main window), whatever the window's own parent. On X11 only dialog-type windows (Qt::Dialog, and
// tool windows) carry their owner to the window manager.
void setWindowOwner(QWidget& window, QWidget* owner);

// Shows a window opened from `owner` (nullptr: none) over it, raised and active.
void showOverOwner(QWidget& window, QWidget* owner);

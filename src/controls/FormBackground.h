#pragma once

#include <QtGlobal>

class QBrush;
class QWidget;

// The window background: mode 1 paints `window` with the brush, mode 2 its first tool bar; any
// other mode does nothing. A null window does nothing.
void setFormBackground(QWidget* window, const QBrush& brush, qint16 mode);

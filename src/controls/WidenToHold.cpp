/*
 * Widens a widget leftwards when its text and padding need more room, and never narrows it.
 */
#include "controls/WidenToHold.h"

#include <QFontMetrics>
#include <QWidget>

void widenLeftToHold(QWidget* widget, const QString& text, int padding)
{
    const int needed = widget->fontMetrics().horizontalAdvance(text) + padding;
    // right() is the last pixel inside, hence the 1: x 100, width 50 and 80 needed give x 70.
    if (needed > widget->width())
        widget->setGeometry(widget->geometry().right() + 1 - needed, widget->y(), needed, widget->height());
}

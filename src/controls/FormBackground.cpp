/*
 * Puts a brush into a widget's palette as its window colour and turns on automatic filling,
 * without which a child widget would not paint it.
 */
#include "controls/FormBackground.h"

#include <QBrush>
#include <QPalette>
#include <QToolBar>
#include <QWidget>

void setFormBackground(QWidget* window, const QBrush& brush, qint16 mode)
{
    if (!window)
        return;
    QWidget* target = mode == 1 ? window : mode == 2 ? window->findChild<QToolBar*>() : nullptr;
    if (!target)
        return;
    QPalette palette = target->palette();
    palette.setBrush(QPalette::Window, brush);
    target->setPalette(palette);
    target->setAutoFillBackground(true);
}

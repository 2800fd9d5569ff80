#include "ShellWindows.h"

#include "ControlUnits.h"

#include <QPalette>
#include <QWidget>

QColor kavraBackgroundColour()
{
    return QColor(50, 140, 150);
}

void setBackgroundColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setShellBackground(QWidget* window, std::initializer_list<QWidget*> others)
{
    setBackgroundColour(window, kavraBackgroundColour());
    for (QWidget* widget : others)
        setBackgroundColour(widget, kavraBackgroundColour());
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

/*
 * Gives the shell's windows one background colour, set through the widget's palette, and places
 * controls by converting their design measures from twips to pixels.
 */
#include "shell/ShellWindows.h"

#include "controls/ControlUnits.h"

#include <QFrame>
#include <QLabel>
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
    // A child widget does not by default paint its palette's Window colour, so without this the
    // colour set above might not show.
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

void keepFooterOffBorder(QLabel* footer)
{
    footer->setContentsMargins(4, 0, 4, 0);
}

QFrame* orangeLine(QWidget* parent, int x1, int y1, int x2, int y2, int width)
{
    auto* line = new QFrame(parent);
    line->setStyleSheet(QStringLiteral("background: rgb(255,128,0);"));
    const int thickness = qMax(1, width);
    // Anything not upright is drawn level at y1, and y2 is then not used. The ends may come in
    // either order; the thickness grows to the right or downwards from the given coordinate.
    if (x1 == x2)
        line->setGeometry(twipsToPixels(x1), twipsToPixels(qMin(y1, y2)), thickness,
                          twipsToPixels(qAbs(y2 - y1)));
    else
        line->setGeometry(twipsToPixels(qMin(x1, x2)), twipsToPixels(y1), twipsToPixels(qAbs(x2 - x1)), thickness);
    return line;
}

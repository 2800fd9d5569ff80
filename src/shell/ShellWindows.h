#pragma once

#include "core/ProgramVersion.h"

#include <QColor>
#include <QString>

#include <initializer_list>

class QFrame;
class QLabel;
class QWidget;

// Small window helpers shared by the shell's windows.

// The background colour of the client's windows and frames, RGB(50,140,150).
QColor kavraBackgroundColour();

// Gives widget (and each of others) a solid background colour.
void setBackgroundColour(QWidget* widget, const QColor& colour);
void setShellBackground(QWidget* window, std::initializer_list<QWidget*> others = {});

// Places a control by its design geometry in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);


// A footer label that runs across the window's bottom keeps its text a few pixels off the window's
// border, which would otherwise cut the glyph that touches it.
void keepFooterOffBorder(QLabel* footer);

// An orange line of the given width in pixels from (x1,y1) to (x2,y2) in twips, upright or level.
QFrame* orangeLine(QWidget* parent, int x1, int y1, int x2, int y2, int width);

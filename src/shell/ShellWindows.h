#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>

class QWidget;

// Small window helpers shared by the shell's windows.

// The background colour of the client's windows and frames, RGB(50,140,150).
QColor kavraBackgroundColour();

// Gives widget (and each of others) a solid background colour.
void setBackgroundColour(QWidget* widget, const QColor& colour);
void setShellBackground(QWidget* window, std::initializer_list<QWidget*> others = {});

// Places a control by its design geometry in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Program version as major, minor and revision.
int programMajor();
int programMinor();
int programRevision();
// The version numbers joined by separator ("1.2.9" for ".").
QString programVersionText(const QString& separator);

#pragma once

#include <QString>

class QWidget;

// A label or box keeps its right edge and grows to the left until its text fits (the footer text
// is longer than some windows' design width for it).
void widenLeftToHold(QWidget* widget, const QString& text, int padding);

#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// What an operator would see cut or misplaced in a window: each visible label, button, group box
// or read-only value box whose text is wider than the control (or, when it wraps, taller), or whose
// ink its edges cut; each combo box whose shown text does not fit beside its arrow; each list header
// that its column, or the list's right edge, cuts; each text a divider line crosses; and each visible
// control that does not lie inside its parent or the window. Each fault is one line naming the control.
// `crossing` names controls that cross their parent's edge by design (a running ticker, a toolbar
// drawn wider than the window); their texts are still checked, and a running text's whole row in
// its parent must be free of lines.
QStringList windowFitFaults(QWidget* window, const QList<const QWidget*>& crossing = {});

// Shows the window at the size it gives itself (offscreen in tests) and fails the running test
// with windowFitFaults when there are any.
void expectWindowFits(QWidget* window, const QList<const QWidget*>& crossing = {});

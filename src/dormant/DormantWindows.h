#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include "controls/WidenToHold.h"

class QWidget;

// Layout helpers of the dormant windows: places in twips, the fonts the windows were drawn with.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

// "MS Sans Serif" resolves to a much wider face here; Arial's metrics are close to the original's.
QFont sansSerifFont(double pointSize = 8.25);
QFont verdanaFont(double pointSize);

// Where a window whose frame is `frame` stands so that it lies on the screen area `available`:
// moved left and up as far as needed, never past the area's left or top edge.
QPoint positionKeptOn(const QRect& frame, const QRect& available);

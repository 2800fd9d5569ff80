/*
 * Converts twip layouts to pixels, builds the window fonts and keeps window frames on the screen.
 */
#include "dormant/DormantWindows.h"

#include "controls/ControlUnits.h"

#include <QWidget>

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont sansSerifFont(double pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    return font;
}

QFont verdanaFont(double pointSize)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(pointSize);
    return font;
}

QPoint positionKeptOn(const QRect& frame, const QRect& available)
{
    // QRect::right() is the last column inside, hence the + 1. With columns 0 to 1919, a frame 300
    // wide at 1800 moves to 1620; one wider than the area starts at its left edge.
    const int x = qMax(available.left(), qMin(frame.x(), available.right() + 1 - frame.width()));
    const int y = qMax(available.top(), qMin(frame.y(), available.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

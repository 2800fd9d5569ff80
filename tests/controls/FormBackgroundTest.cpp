/*
 * Checks that setFormBackground colours a window's toolbar when its last argument is 2 and the
 * window itself when it is 1, and may be given a null window.
 */
#include "controls/FormBackground.h"

#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(FormBackground, FormBackgroundReachesTheWindowOrItsToolbar)
{
    QMainWindow window;
    auto* toolBar = window.addToolBar("t");
    const QBrush teal(QColor(50, 140, 150));
    setFormBackground(&window, teal, 2);
    EXPECT_EQ(toolBar->palette().brush(QPalette::Window), teal);
    EXPECT_NE(window.palette().brush(QPalette::Window), teal);
    setFormBackground(&window, teal, 1);
    EXPECT_EQ(window.palette().brush(QPalette::Window), teal);
    setFormBackground(nullptr, teal, 1);
}

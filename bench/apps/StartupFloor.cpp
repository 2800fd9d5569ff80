#include "apps/StartProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// The floor of the start-up benchmark: a Qt window with one label (or an empty one), shown the
// way the client shows its login window, with the same probe.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartProbe::installIfAsked();
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
#ifdef FLOOR_WITH_LABEL
    auto* label = new QLabel(QStringLiteral("LOGIN KAVRA GATEWAY"), &window);
    label->move(10, 10);
#endif
    window.resize(588, 184);
    window.show();
    return app.exec();
}

#include "controls/FocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

QPointer<FocusMark>& shownMark()
{
    static QPointer<FocusMark> mark;
    return mark;
}

QMetaObject::Connection& focusConnection()
{
    static QMetaObject::Connection connection;
    return connection;
}

// The control the operator sees: a combo box or a date box whose inner edit field holds the focus
// for it is marked as a whole (a box of buttons that passes its focus on is no control of its own).
QWidget* markedControl(QWidget* focused)
{
    QWidget* control = focused;
    while (!control->isWindow() && control->parentWidget() && control->parentWidget()->focusProxy() == control
           && control->parentWidget()->focusPolicy() != Qt::NoFocus)
        control = control->parentWidget();
    return control;
}

bool takesMark(const QWidget* control)
{
    if (!control || control->isWindow() || control->focusPolicy() == Qt::NoFocus)
        return false;
    // A drop-down list or a menu is open over the window: the mark stays off until it closes.
    return control->window()->windowType() != Qt::Popup;
}

} // namespace

FocusMark::FocusMark(QWidget* control)
    : QWidget(control)
    , m_control(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    control->installEventFilter(this);
    raise();
    show();
}

void FocusMark::install()
{
    if (focusConnection())
        return;
    focusConnection() = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                         [](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusMark::uninstall()
{
    QObject::disconnect(focusConnection());
    focusConnection() = {};
    delete shownMark().data();
}

FocusMark* FocusMark::current()
{
    return shownMark();
}

QColor FocusMark::colour()
{
    return QColor(255, 128, 0);
}

void FocusMark::follow(QWidget* focused)
{
    delete shownMark().data();
    QWidget* control = focused ? markedControl(focused) : nullptr;
    if (takesMark(control))
        shownMark() = new FocusMark(control);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_control->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // a part the control adds later would cover the mark
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour());
    const QRect outer = rect();
    const QRect inner = outer.adjusted(Width, Width, -Width, -Width);
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), Width));
    painter.drawRect(QRect(outer.left(), outer.bottom() - Width + 1, outer.width(), Width));
    painter.drawRect(QRect(outer.left(), inner.top(), Width, inner.height()));
    painter.drawRect(QRect(outer.right() - Width + 1, inner.top(), Width, inner.height()));
}

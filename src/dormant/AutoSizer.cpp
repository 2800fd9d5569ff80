/*
 * Keeps the controls of a window in proportion to it. A timer started in the constructor runs one
 * recording pass, which stores positions, sizes and font sizes as fractions in layoutRatios and
 * puts an event filter on the window. After that, a resize of the window reaches rescale(), which
 * multiplies the fractions by the new size. Both passes walk controls() and build their keys with
 * keyName(), so a control must keep its object name between them.
 */
#include "dormant/AutoSizer.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace {

constexpr int RecordingDelayMs = 10;
constexpr double SmallestFontPoints = 1.0;

// Elements of a control array share one object name, so the index keeps their keys apart: "Text"
// with Index 2 gives "Text(2)", and its top is stored as "Text(2).top".
QString keyName(const QWidget* control)
{
    const QVariant index = control->property("Index");
    if (index.isValid())
        return control->objectName() + QLatin1Char('(') + index.toString() + QLatin1Char(')');
    return control->objectName();
}

// An X1 of -1 counts as no line, just like a missing X1; such a control is handled by its
// geometry.
bool isLine(const QWidget* control)
{
    const QVariant x1 = control->property("X1");
    return x1.isValid() && x1.toInt() != -1;
}

} // namespace

AutoSizer::AutoSizer(QWidget* parent)
    : QWidget(parent)
    , cc(new QPushButton(QStringLiteral("AutoSizer"), this))
    , tmrint(new QTimer(this))
{
    setObjectName(QStringLiteral("AutoSizer1"));
    tmrint->setInterval(RecordingDelayMs);
    // The timeout comes from the event loop, so controls created after this one in the same run of
    // code are still recorded. Stopping the repeating timer makes it fire once.
    connect(tmrint, &QTimer::timeout, this, [this] {
        tmrint->stop();
        GetProps();
    });
    tmrint->start();
}

QList<QWidget*> AutoSizer::controls() const
{
    // The window's named controls at any depth, as a form's Controls collection holds them; the
    // inner parts of Qt's own widgets ("qt_...") are no controls.
    QList<QWidget*> found;
    if (!parentWidget())
        return found;
    for (QWidget* control : parentWidget()->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")) && control != cc)
            found << control;
    }
    return found;
}

void AutoSizer::record(const QString& key, double value, double dimension)
{
    // The first value of a key stays, so a later GetProps() adds new controls without changing
    // known ones. A zero dimension records nothing, which avoids dividing by it. A left of 50 in a
    // window 400 wide is stored as 0.125 and becomes 75 at a width of 600.
    if (dimension > 0 && !layoutRatios.contains(key))
        layoutRatios.insert(key, value / dimension);
}

void AutoSizer::GetProps()
{
    QWidget* window = parentWidget();
    if (!window || !window->isWindow())
        return;
    if (frm != window) {
        frm = window;
        frm->installEventFilter(this);
    }
    const double width = frm->width();
    const double height = frm->height();
    for (QWidget* control : controls()) {
        const QString name = keyName(control) + QLatin1Char('.');
        if (isLine(control)) {
            record(name + QLatin1String("y1"), control->property("Y1").toDouble(), height);
            record(name + QLatin1String("x1"), control->property("X1").toDouble(), width);
            record(name + QLatin1String("x2"), control->property("X2").toDouble(), width);
            record(name + QLatin1String("y2"), control->property("Y2").toDouble(), height);
            continue;
        }
        record(name + QLatin1String("top"), control->y(), height);
        record(name + QLatin1String("left"), control->x(), width);
        record(name + QLatin1String("width"), control->width(), width);
        record(name + QLatin1String("height"), control->height(), height);
        // pointSizeF() is -1 for a font sized in pixels; no fraction is stored then, and rescale()
        // leaves that font alone.
        if (control->font().pointSizeF() > 0)
            record(name + QLatin1String("fsz"), control->font().pointSizeF(), height);
    }
}

bool AutoSizer::eventFilter(QObject* watched, QEvent* event)
{
    // The window already has its new size when this event arrives, so rescale() can read it from
    // frm.
    if (watched == frm && event->type() == QEvent::Resize)
        rescale();
    return QWidget::eventFilter(watched, event);
}

void AutoSizer::rescale()
{
    const double width = frm->width();
    const double height = frm->height();
    // A value with no recorded fraction falls back to the current one, so a control added after
    // the recording stays where it is.
    const auto scaled = [this](const QString& key, double dimension, double current) {
        const auto ratio = layoutRatios.constFind(key);
        return ratio == layoutRatios.constEnd() ? current : *ratio * dimension;
    };
    for (QWidget* control : controls()) {
        const QString name = keyName(control) + QLatin1Char('.');
        if (isLine(control)) {
            for (const char* end : {"y1", "x1", "x2", "y2"}) {
                const bool vertical = end[0] == 'y';
                const QByteArray property = QByteArray(end).toUpper();
                const double value = scaled(name + QLatin1String(end), vertical ? height : width,
                                            control->property(property).toDouble());
                control->setProperty(property, int(std::lround(value)));
            }
            continue;
        }
        // Each place is computed from the recorded fractions, not from the last rounded place, so
        // rounding errors do not add up over many resizes.
        const QRect place = control->geometry();
        const int top = int(std::lround(scaled(name + QLatin1String("top"), height, place.y())));
        const int left = int(std::lround(scaled(name + QLatin1String("left"), width, place.x())));
        const int across = int(std::lround(scaled(name + QLatin1String("width"), width, place.width())));
        const int down = int(std::lround(scaled(name + QLatin1String("height"), height, place.height())));
        control->setGeometry(left, top, across, down);
        const auto fontRatio = layoutRatios.constFind(name + QLatin1String("fsz"));
        if (fontRatio != layoutRatios.constEnd()) {
            QFont font = control->font();
            font.setPointSizeF(qMax(SmallestFontPoints, *fontRatio * height));
            control->setFont(font);
        }
    }
}

void AutoSizer::resizeEvent(QResizeEvent* event)
{
    cc->setGeometry(rect());
    QWidget::resizeEvent(event);
}

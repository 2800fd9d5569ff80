/*
 * Keeps a drawing that outlives repaints, which only copy it to the screen, and turns mouse input
 * into signals.
 */
#include "controls/HeaderBox.h"

#include <QMouseEvent>
#include <QPainter>

HeaderBox::HeaderBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picHeader"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QImage& HeaderBox::image()
{
    // A changed size drops the old drawing and starts white, so the owner must draw again after a
    // resize.
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

void HeaderBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void HeaderBox::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position().toPoint().x());
}

void HeaderBox::mousePressEvent(QMouseEvent* event)
{
    pressedInside_ = event->button() == Qt::LeftButton;
}

void HeaderBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Press and release must both be of the left button, the release inside the box.
    const bool click = pressedInside_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (click)
        emit clicked();
}

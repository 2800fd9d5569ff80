#pragma once

#include <QImage>
#include <QWidget>

// The header bar of a collapsible frame: a child surface that keeps what is drawn on it and passes
// the pointer's moves and clicks on to its frame.
class HeaderBox : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderBox(QWidget* parent);

    // The kept image, as large as the box.
    QImage& image();

signals:
    void pointerMoved(int x);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool pressedInside_ = false;
};

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class QTimer;

// Dropped on a window, makes the window's layout scale with it: 10 ms after it is created it
// records every control's position, size and font size as fractions of the window's inner size,
// and on every resize of the window it sets each control back to those fractions of the new size.
// Fonts follow the height only (at least 1 point). Nothing in the program creates one.
//
// A control is known by its object name; an element of a control array carries its index in the
// dynamic property "Index" and is known as "Name(Index)". A line carries its ends in the dynamic
// properties "X1", "Y1", "X2", "Y2" (pixels) and is scaled by them instead of its geometry.
class AutoSizer : public QWidget
{
    Q_OBJECT
public:
    explicit AutoSizer(QWidget* parent);

    // The recording pass: takes the parent as the window it follows when it is a window, and adds
    // the fractions of each control not recorded before.
    void GetProps();

    QPushButton* cc;
    QTimer* tmrint;
    QPointer<QWidget> frm;
    QHash<QString, double> layoutRatios;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> controls() const;
    void rescale();
    void record(const QString& key, double value, double dimension);
};

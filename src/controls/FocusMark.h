#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// Shows which control holds the keyboard focus: a ring two pixels wide in the orange of the
// windows' lines, drawn over the focused control's edge. The style's own mark is a faint frame that
// a neighbouring box overlapping by a pixel hides, and the skinned button's focused frame differs
// from its normal one by a pale inner ring; an operator who works with Tab and Enter needs to see
// at a glance where the next key goes. The mark is a child of the focused control, so it moves and
// hides with it; it takes no mouse input and no focus.
class FocusMark : public QWidget
{
    Q_OBJECT
public:
    // Once per program, when its application object exists: from then on the mark follows the focus.
    static void install();
    // Takes the mark away again (for tests).
    static void uninstall();
    // The mark shown now, or none.
    static FocusMark* current();

    static QColor colour();
    static constexpr int Width = 2;

    QWidget* control() const { return m_control; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusMark(QWidget* control);
    static void follow(QWidget* focused);

    QPointer<QWidget> m_control;
};

#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A shown window with a focused text box, a button, and counts of the button's clicks and of the
// window's paints: what a test watches to see whether the windows live on and what reaches them.
class ProbeWindow : public QWidget
{
public:
    ProbeWindow()
        : edit(new QLineEdit(this))
        , button(new QPushButton(QStringLiteral("Bayar"), this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        resize(240, 120);
        show();
        activateWindow();
        exposed = QTest::qWaitForWindowExposed(this);
        edit->setFocus();
    }

    // What the operator does: keys to the focused widget, a click on the button, the close box.
    void operatorActs()
    {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(button, Qt::LeftButton);
        closedByOperator = close();
    }

    QLineEdit* edit;
    QPushButton* button;
    int clicks = 0;
    int paints = 0;
    bool closedByOperator = false;
    bool exposed = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QWidget::paintEvent(event);
    }
};

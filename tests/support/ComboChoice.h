#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// The operator opens a combo's list and picks the entry with the keyboard (Down or Up, then
// Enter), as a choice from the list arrives: the combo's Click (activated) follows.
inline void chooseFromList(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    for (int step = 0; step < combo->count() + 1 && view->currentIndex().row() != index; ++step)
        QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
}

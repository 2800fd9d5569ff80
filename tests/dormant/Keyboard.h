#pragma once

#include <QApplication>
#include <QTest>

// Types the text into the focused widget one key at a time, as a keyboard does (any character,
// also those outside ASCII).
inline void typeIntoFocus(const QString& text)
{
    for (const QChar character : text) {
        const char ascii = character.toLatin1();
        const Qt::Key key = character.unicode() < 0x80 && QChar(ascii).isLetterOrNumber()
            ? Qt::Key(QChar(ascii).toUpper().unicode())
            : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(character), Qt::NoModifier);
    }
}

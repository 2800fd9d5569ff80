/*
 * Watches a box's key presses, turns each into a character code and lets a handler see or change
 * it before the box does.
 */
#include "controls/KeyAsciiFilter.h"

#include <QKeyEvent>
#include <QWidget>

KeyAsciiFilter::KeyAsciiFilter(QWidget* box, Handler handler)
    : QObject(box)
    , m_box(box)
    , m_handler(std::move(handler))
{
    box->installEventFilter(this);
}

void KeyAsciiFilter::install(QWidget* box, Handler handler)
{
    // The filter is a child of the box, so it is deleted with it and nobody has to keep the
    // pointer.
    new KeyAsciiFilter(box, std::move(handler));
}

int KeyAsciiFilter::typedCharacter(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return KeyEnter;
    if (event.key() == Qt::Key_Backspace)
        return KeyBackspace;
    // Tab moves the focus on; it types "\t", but no box is to see it as a typed character.
    if (event.text().isEmpty() || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return -1;
    return event.text().at(0).unicode();
}

bool KeyAsciiFilter::isDigitOrEditKey(int keyAscii)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == KeyBackspace || keyAscii == KeyEnter;
}

bool KeyAsciiFilter::digitsUntilEnter(int& keyAscii)
{
    if (!isDigitOrEditKey(keyAscii))
        keyAscii = 0;
    return keyAscii == KeyEnter;
}

bool KeyAsciiFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    int keyAscii = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (keyAscii < 0)
        return false;
    // The code as typed is kept because the handler may change its argument: Enter is withheld
    // from the box even if the handler alters it. Other changes than to 0 do not reach the box.
    const int typed = keyAscii;
    m_handler(keyAscii);
    return keyAscii == 0 || typed == KeyEnter;
}

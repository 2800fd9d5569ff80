#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// A box's KeyPress event: every key press that types a character (Enter as 13, Backspace as 8)
// goes to the handler first, which may swallow it by setting keyAscii to 0. Keys that type nothing
// (arrows, Tab, Delete, function keys) pass untouched. Enter is handled here, never by the box: an
// editable combo would add its text to its list.
class KeyAsciiFilter : public QObject
{
public:
    using Handler = std::function<void(int& keyAscii)>;
    static constexpr int KeyBackspace = 8;
    static constexpr int KeyEnter = 13;

    static void install(QWidget* box, Handler handler);
    // The character a key press types, -1 when it types none.
    static int typedCharacter(const QKeyEvent& event);
    static bool isDigitOrEditKey(int keyAscii);
    // A number box's rule: any character but a digit, Backspace and Enter is swallowed; true for Enter.
    static bool digitsUntilEnter(int& keyAscii);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyAsciiFilter(QWidget* box, Handler handler);

    QWidget* m_box;
    Handler m_handler;
};

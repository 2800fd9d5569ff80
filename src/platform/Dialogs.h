#pragma once

#include <QString>

#include <optional>

class QWidget;

// Buttons of a message box, in the order they are shown; `defaultButton` counts in this order.
enum class DialogButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class DialogIcon { None, Critical, Question, Warning, Information };
enum class DialogAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBoxRequest
{
    QString text;
    DialogButtons buttons = DialogButtons::Ok;
    DialogIcon icon = DialogIcon::None;
    QString title;
    int defaultButton = 0; // 0 = first button, 1 = second, 2 = third
    QWidget* owner = nullptr;
};

struct InputBoxRequest
{
    QString prompt;
    QString title;
    QString defaultText;
    bool masked = false; // every character shown as '*' from the first key
    QWidget* owner = nullptr;
};

// What was armed for the box that is being opened. A box takes (and clears) the pending arming
// when it opens, so an arming can reach that one box and no other.
struct DialogArming
{
    // The box presses its default button (an input box: OK with its text) after this many ms.
    std::optional<int> autoConfirmAfterMs;
    bool maskInput = false;
};

// Message boxes and input boxes. Windows and routines call the static functions; a test installs
// ScriptedDialogs with setInstance. The real implementation is QtDialogs.
//
// Arming: armAutoConfirm / armPinMask set the one pending arming (arming again replaces it, as a
// second timer of the same id would). The next box of either kind takes it:
//  - a message box uses an auto-confirm and ignores a mask;
//  - an input box uses a mask and also an auto-confirm.
// Whatever the box does not use is dropped with it, so nothing pending can reach a later box.
// A box asked for while a gateway call waits (BackgroundWait) opens once the call has ended and
// takes no arming.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    static DialogAnswer messageBox(const MessageBoxRequest& request);
    static DialogAnswer messageBox(const QString& text, DialogButtons buttons, DialogIcon icon,
                                   const QString& title, int defaultButton = 0);
    // The text typed, or "" when the box was cancelled (as the Windows input box answers).
    static QString inputBox(const InputBoxRequest& request);
    // The text typed ("" when OK was pressed on an empty box), or nothing when the box was cancelled.
    static std::optional<QString> inputBoxAnswer(const InputBoxRequest& request);
    static QString inputBox(const QString& prompt, const QString& title,
                            const QString& defaultText = QString(), bool masked = false);

    // The window that owns the boxes asked without an owner, until another is set (nullptr: none).
    // A window that asks over the windows behind it sets itself while it shows, so that under a
    // window manager its boxes stay over it and it stays over those windows. Returns the one set
    // before (nullptr once that window is gone).
    static QWidget* setDefaultOwner(QWidget* owner);
    static QWidget* defaultOwner();

    static void armAutoConfirm(int delayMs);
    static void armPinMask();
    static void disarm();
    static DialogArming pendingArming();

    // nullptr restores the real dialogs. The caller keeps ownership. Returns the one installed
    // before (nullptr when it was the real one).
    static Dialogs* setInstance(Dialogs* dialogs);
    static Dialogs* instance();

protected:
    virtual DialogAnswer showMessageBox(const MessageBoxRequest& request, const DialogArming& arming) = 0;
    // accepted = false when cancelled; then the result is ignored and "" is returned.
    virtual QString showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted) = 0;

private:
    static DialogArming takeArming();
    static DialogArming armingOfNextBox();
};

// The answer a box gives to its default button: the button at `defaultButton` (clamped).
DialogAnswer defaultAnswer(DialogButtons buttons, int defaultButton);
// The answers of the buttons in their order.
QList<DialogAnswer> answersOf(DialogButtons buttons);

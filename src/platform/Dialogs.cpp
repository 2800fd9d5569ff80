/*
 * Turns requests for message and input boxes into calls on the installed Dialogs object, or on
 * QtDialogs when none is installed. A request first settles its arming, waiting out a running
 * background job, then gets an owner, and only then is shown. The arming is a one-shot setting
 * shared by the process: code arms it just before asking, and the next box asked for outside a job
 * consumes it.
 */
#include "platform/Dialogs.h"

#include "platform/BackgroundWait.h"
#include "platform/QtDialogs.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

Dialogs*& installed()
{
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

DialogArming& pending()
{
    static DialogArming arming;
    return arming;
}

// A QPointer, so an owner that has been destroyed reads as null instead of dangling.
QPointer<QWidget>& ownerOfUnownedBoxes()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Works on a copy, so the caller's request stays as it was; an owner already set wins.
template<typename Request>
Request withOwner(Request request)
{
    if (!request.owner)
        request.owner = ownerOfUnownedBoxes();
    return request;
}

} // namespace

QList<DialogAnswer> answersOf(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::Ok: return {DialogAnswer::Ok};
    case DialogButtons::OkCancel: return {DialogAnswer::Ok, DialogAnswer::Cancel};
    case DialogButtons::AbortRetryIgnore: return {DialogAnswer::Abort, DialogAnswer::Retry, DialogAnswer::Ignore};
    case DialogButtons::YesNoCancel: return {DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Cancel};
    case DialogButtons::YesNo: return {DialogAnswer::Yes, DialogAnswer::No};
    case DialogButtons::RetryCancel: return {DialogAnswer::Retry, DialogAnswer::Cancel};
    }
    return {DialogAnswer::Ok};
}

DialogAnswer defaultAnswer(DialogButtons buttons, int defaultButton)
{
    const QList<DialogAnswer> answers = answersOf(buttons);
    // The index counts from 0: with YesNoCancel, 1 gives No, while 3 or -1 falls back to Yes.
    const int index = defaultButton < 0 || defaultButton >= answers.size() ? 0 : defaultButton;
    return answers.at(index);
}

// A box asked for while a gateway call waits comes from a timer or a socket: it opens once the
// call has ended (the operator could not answer it before), and it leaves the pending arming to
// the box of the code that armed it.
DialogArming Dialogs::armingOfNextBox()
{
    if (!BackgroundWait::inProgress())
        return takeArming();
    BackgroundWait::waitForEnd();
    return DialogArming{};
}

DialogAnswer Dialogs::messageBox(const MessageBoxRequest& request)
{
    // Settled before the owner is looked up, since the wait runs events that may change or destroy
    // the default owner.
    const DialogArming arming = armingOfNextBox();
    return instance()->showMessageBox(withOwner(request), arming);
}

DialogAnswer Dialogs::messageBox(const QString& text, DialogButtons buttons, DialogIcon icon,
                                 const QString& title, int defaultButton)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title;
    request.defaultButton = defaultButton;
    return messageBox(request);
}

QString Dialogs::inputBox(const InputBoxRequest& request)
{
    // A cancelled box and an empty entry both give an empty string here; inputBoxAnswer() tells
    // them apart.
    return inputBoxAnswer(request).value_or(QString());
}

std::optional<QString> Dialogs::inputBoxAnswer(const InputBoxRequest& request)
{
    const DialogArming arming = armingOfNextBox();
    bool accepted = false;
    const QString text = instance()->showInputBox(withOwner(request), arming, accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

QString Dialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked)
{
    InputBoxRequest request;
    request.prompt = prompt;
    request.title = title;
    request.defaultText = defaultText;
    request.masked = masked;
    return inputBox(request);
}

QWidget* Dialogs::setDefaultOwner(QWidget* owner)
{
    QWidget* previous = ownerOfUnownedBoxes();
    ownerOfUnownedBoxes() = owner;
    return previous;
}

QWidget* Dialogs::defaultOwner()
{
    return ownerOfUnownedBoxes();
}

void Dialogs::armAutoConfirm(int delayMs)
{
    // Starting from a fresh arming drops an earlier armPinMask(): the two do not combine, the last
    // call wins.
    pending() = DialogArming{};
    pending().autoConfirmAfterMs = delayMs < 0 ? 0 : delayMs;
}

void Dialogs::armPinMask()
{
    pending() = DialogArming{};
    pending().maskInput = true;
}

void Dialogs::disarm()
{
    pending() = DialogArming{};
}

DialogArming Dialogs::pendingArming()
{
    return pending();
}

DialogArming Dialogs::takeArming()
{
    // Cleared before the box opens, so a box raised while this one is shown does not inherit it.
    const DialogArming arming = pending();
    pending() = DialogArming{};
    return arming;
}

Dialogs* Dialogs::setInstance(Dialogs* dialogs)
{
    Dialogs* previous = installed();
    installed() = dialogs;
    return previous;
}

Dialogs* Dialogs::instance()
{
    if (installed())
        return installed();
    // Built on the first call that finds nothing installed, then kept.
    static QtDialogs real;
    return &real;
}

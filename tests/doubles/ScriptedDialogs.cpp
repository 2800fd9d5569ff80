/*
 * Answers message and input boxes without opening a window. Tests queue answers in m_script; each
 * box is described in a DialogRecord, shown to onBox, then answered by its arming, by the front of
 * the queue or by its defaults, in that order of preference. The finished record is appended last,
 * so a box opened from inside onBox is listed before the one that was open.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs::~ScriptedDialogs()
{
    // If another instance was installed since, it is left in place.
    if (m_installed && Dialogs::instance() == this)
        Dialogs::setInstance(m_previous);
}

void ScriptedDialogs::install()
{
    // A second pass would store this object as its own predecessor, and the destructor would then
    // restore it.
    if (m_installed)
        return;
    m_previous = Dialogs::setInstance(this);
    Dialogs::disarm();
    m_installed = true;
}

void ScriptedDialogs::answerNext(DialogAnswer answer)
{
    m_script.push_back(Scripted{Scripted::Kind::Answer, answer, QString()});
}

void ScriptedDialogs::typeNext(const QString& text)
{
    m_script.push_back(Scripted{Scripted::Kind::Text, DialogAnswer::Ok, text});
}

void ScriptedDialogs::cancelNextInput()
{
    m_script.push_back(Scripted{Scripted::Kind::Cancel, DialogAnswer::Cancel, QString()});
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const DialogRecord& box : m_boxes)
        result << box.text;
    return result;
}

void ScriptedDialogs::clear()
{
    m_script.clear();
    m_boxes.clear();
    m_unscripted = 0;
}

std::optional<ScriptedDialogs::Scripted> ScriptedDialogs::takeScripted(bool forInputBox)
{
    if (m_script.empty())
        return std::nullopt;
    // Only the front is looked at. With a text queued before a button, a message box gets nothing
    // and counts as unscripted, and the button waits until an input box has taken the text.
    const bool isInputAnswer = m_script.front().kind != Scripted::Kind::Answer;
    if (isInputAnswer != forInputBox)
        return std::nullopt; // meant for a box of the other kind: left for it
    Scripted next = m_script.front();
    m_script.pop_front();
    return next;
}

DialogAnswer ScriptedDialogs::showMessageBox(const MessageBoxRequest& request, const DialogArming& arming)
{
    DialogRecord box;
    box.kind = DialogRecord::Kind::Message;
    box.text = request.text;
    box.title = request.title;
    box.buttons = request.buttons;
    box.icon = request.icon;
    box.defaultButton = request.defaultButton;
    box.owner = request.owner;
    box.autoConfirmAfterMs = arming.autoConfirmAfterMs;
    // Runs before the script is read, so an answer queued here can still serve this box. The
    // record's answer is not decided yet.
    if (onBox)
        onBox(box);

    box.answer = defaultAnswer(request.buttons, request.defaultButton);
    // Tests whether a delay is present, not its value, so a delay of 0 also counts as armed.
    if (arming.autoConfirmAfterMs) {
        box.autoConfirmed = true;
    } else if (const auto scripted = takeScripted(false)) {
        box.answer = scripted->answer;
    } else {
        ++m_unscripted;
    }
    m_boxes.append(box);
    return box.answer;
}

QString ScriptedDialogs::showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted)
{
    DialogRecord box;
    box.kind = DialogRecord::Kind::Input;
    box.text = request.prompt;
    box.title = request.title;
    box.defaultText = request.defaultText;
    // Either the request or the arming is enough to mask the input.
    box.masked = request.masked || arming.maskInput;
    box.owner = request.owner;
    box.autoConfirmAfterMs = arming.autoConfirmAfterMs;
    if (onBox)
        onBox(box);

    box.answer = DialogAnswer::Ok;
    box.inputText = request.defaultText;
    if (arming.autoConfirmAfterMs) {
        box.autoConfirmed = true;
    } else if (const auto scripted = takeScripted(true)) {
        if (scripted->kind == Scripted::Kind::Cancel) {
            box.answer = DialogAnswer::Cancel;
            // Clears the default text set above, so a cancelled box returns an empty string.
            box.inputText.clear();
        } else {
            box.inputText = scripted->text;
        }
    } else {
        ++m_unscripted;
    }
    // Tells a cancel from an accepted empty text, which return the same string.
    accepted = box.answer == DialogAnswer::Ok;
    m_boxes.append(box);
    return box.inputText;
}

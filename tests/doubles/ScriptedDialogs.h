#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

// One box as a test saw it.
struct DialogRecord
{
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    QString text; // message text, or the input box's prompt
    QString title;
    DialogButtons buttons = DialogButtons::Ok;
    DialogIcon icon = DialogIcon::None;
    int defaultButton = 0;
    QString defaultText;
    bool masked = false;                    // the input box hid what was typed
    std::optional<int> autoConfirmAfterMs;  // armed to confirm itself after this delay
    bool autoConfirmed = false;             // answered by its arming, not by the script
    DialogAnswer answer = DialogAnswer::Ok; // message boxes: the button; input boxes: Ok or Cancel
    QString inputText;                      // input boxes: the text returned
    QPointer<QWidget> owner;                // the window the box was shown over, if any
};

// Test dialogs: records every box and answers from a script.
//  - A box armed to confirm itself answers its default button (an input box: OK with its default
//    text) without using the script.
//  - Otherwise the next scripted answer is used when it is meant for a box of this kind (a button
//    for a message box; a text or a cancel for an input box). A box for which nothing fitting is
//    scripted answers its default button (an input box: its default text) and counts as
//    unscripted; the script is then left as it was.
//  - onBox, when set, runs while the box is "open" (before it answers), as code run by a timer
//    inside a modal loop would.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Installs this instance for the life of the object (the destructor restores the previous one).
    void install();

    void answerNext(DialogAnswer answer);
    void typeNext(const QString& text);   // the next input box returns this text
    void cancelNextInput();               // the next input box is cancelled ("")

    const QList<DialogRecord>& boxes() const { return m_boxes; }
    QStringList texts() const;            // the text of every box, in order
    const DialogRecord& last() const { return m_boxes.last(); }
    int unscriptedCount() const { return m_unscripted; }
    void clear();

    std::function<void(const DialogRecord&)> onBox;

protected:
    DialogAnswer showMessageBox(const MessageBoxRequest& request, const DialogArming& arming) override;
    QString showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted) override;

private:
    struct Scripted
    {
        enum class Kind { Answer, Text, Cancel };
        Kind kind = Kind::Answer;
        DialogAnswer answer = DialogAnswer::Ok;
        QString text;
    };
    std::optional<Scripted> takeScripted(bool forInputBox);

    std::deque<Scripted> m_script;
    QList<DialogRecord> m_boxes;
    int m_unscripted = 0;
    Dialogs* m_previous = nullptr;
    bool m_installed = false;
};

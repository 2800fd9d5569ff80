#pragma once

#include "controls/cBorders.h"

#include <QObject>
#include <QPointer>

#include <array>

class QWidget;

// One hooked window of cBorders: an event filter on the window (and on the edit field and
// drop-down list of a combo or date box, the viewport of a list or multi-line box) that maps Qt events onto window messages and calls the
// owner's handler before or after the control's own handling, as its two lists say. Released, it
// takes itself away at the window's next event.
class BorderHook : public QObject
{
public:
    struct MessageList
    {
        int count = 0; // cBorders::ALL_MESSAGES: every message
        std::array<qint32, cBorders::MSG_ENTRIES> entries{};

        bool holds(qint32 uMsg) const;
    };

    BorderHook(cBorders* owner, QWidget* window);

    const QWidget* key() const { return key_; }
    MessageList& list(cBorders::When when) { return when == cBorders::MSG_BEFORE ? before_ : after_; }
    const MessageList& list(cBorders::When when) const { return when == cBorders::MSG_BEFORE ? before_ : after_; }
    void release();
    bool released() const { return released_; }
    bool inUse() const { return inUse_ > 0; }
    // Takes the filter off the window and its fields.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachFields();
    void watch(QWidget* field, QPointer<QWidget>& slot);
    QList<qint32> messagesOf(QObject* watched, const QEvent* event) const;
    bool endIfReleased();

    cBorders* owner_;
    const QWidget* key_;
    QPointer<QWidget> window_;
    QPointer<QWidget> edit_;
    QPointer<QWidget> list_;
    QPointer<QWidget> client_; // a scroll area's viewport: its paint is the window's client paint
    MessageList before_;
    MessageList after_;
    int inUse_ = 0;
    bool released_ = false;
};

#pragma once

#include "windows/frmResponseInquiry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

// One showing of the inquiry response window as the operator saw it.
struct ShownResponse
{
    QString caption;
    QString text;
    QString value;
    bool valueLocked = false;
    bool checkEnabled = false;
    const frmResponseInquiry* window = nullptr;
    QString focus;          // the window's focus control (its class and name): focused while the window is active
    bool modal = false;
};

// Records every inquiry response window that opens and lets its countdown end at once.
class ResponseWindowWatch
{
public:
    ResponseWindowWatch()
    {
        m_look.setInterval(0);
        QObject::connect(&m_look, &QTimer::timeout, &m_look, [this] {
            auto* window = qobject_cast<frmResponseInquiry*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || window->property("seen").toBool())
                return;
            window->setProperty("seen", true);
            // A window shown again (a batch run's) is new to the watch at each showing.
            QObject::connect(window, &QDialog::finished, window, [window] { window->setProperty("seen", false); },
                Qt::SingleShotConnection);
            const QWidget* focused = window->focusWidget();
            shown.append({window->windowTitle(), window->txtResponseInquiry->toPlainText(),
                window->txtNilaiPembayaran->text(), window->txtNilaiPembayaran->isReadOnly(),
                window->ChkNilaiPembayaran->isEnabled(), window,
                focused ? QString::fromLatin1(focused->metaObject()->className()) + focused->objectName() : QString(),
                window->isModal()});
            if (whileShown)
                whileShown(int(shown.size()));
            if (int(shown.size()) == batalOnShowing)
                window->cmdBatal_Click();
            else
                window->Timer1_Timer();
        });
        m_look.start();
    }
    QList<ShownResponse> shown;
    int batalOnShowing = 0;                // "Batal" in that showing (1 is the first), else the countdown ends
    std::function<void(int)> whileShown;   // runs while a showing is open, given its number

private:
    QTimer m_look;
};

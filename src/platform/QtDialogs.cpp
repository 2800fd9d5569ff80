#include "platform/QtDialogs.h"

#include "platform/PasswordMask.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QPushButton>
#include <QTimer>

#include <map>

namespace {

QMessageBox::StandardButton standardButton(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok: return QMessageBox::Ok;
    case DialogAnswer::Cancel: return QMessageBox::Cancel;
    case DialogAnswer::Abort: return QMessageBox::Abort;
    case DialogAnswer::Retry: return QMessageBox::Retry;
    case DialogAnswer::Ignore: return QMessageBox::Ignore;
    case DialogAnswer::Yes: return QMessageBox::Yes;
    case DialogAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::None: return QMessageBox::NoIcon;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A box closed with the title bar's button or Escape answers Cancel where it has one, else its
// only or first button, as Windows does.
DialogAnswer escapeAnswer(DialogButtons buttons)
{
    const QList<DialogAnswer> answers = answersOf(buttons);
    return answers.contains(DialogAnswer::Cancel) ? DialogAnswer::Cancel : answers.first();
}

// The box's own child, so that it dies with the box and can confirm no other.
template<typename Confirm>
void startAutoConfirm(QDialog& box, int delayMs, Confirm confirm)
{
    auto* timer = new QTimer(&box);
    timer->setObjectName(QString::fromLatin1(QtDialogs::autoConfirmTimerName));
    timer->setSingleShot(true);
    timer->setInterval(delayMs);
    QObject::connect(timer, &QTimer::timeout, &box, confirm);
    timer->start();
}

// The window manager draws the title beside the box's icon and its three title-bar buttons. A box
// with a short message is as narrow as its text, which cuts the title ("Ka... nt"); a spacer below
// the buttons keeps the box as wide as its title bar needs. A window without a title shows the
// program's name.
void keepTitleWhole(QMessageBox& box)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QString title = box.windowTitle().isEmpty() ? QCoreApplication::applicationName() : box.windowTitle();
    const int titleBarControls = 5 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + titleBarControls;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

DialogAnswer QtDialogs::showMessageBox(const MessageBoxRequest& request, const DialogArming& arming)
{
    QMessageBox box(request.owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(messageIcon(request.icon));
    box.setTextFormat(Qt::PlainText);

    std::map<QAbstractButton*, DialogAnswer> answerOf;
    const QList<DialogAnswer> answers = answersOf(request.buttons);
    for (int i = 0; i < answers.size(); ++i) {
        QPushButton* button = box.addButton(standardButton(answers.at(i)));
        answerOf[button] = answers.at(i);
        if (i == request.defaultButton || (i == 0 && (request.defaultButton < 0 || request.defaultButton >= answers.size())))
            box.setDefaultButton(button);
    }

    if (arming.autoConfirmAfterMs) {
        startAutoConfirm(box, *arming.autoConfirmAfterMs, [&box] {
            if (QPushButton* button = box.defaultButton())
                button->click();
        });
    }

    keepTitleWhole(box);
    box.exec();
    const auto found = answerOf.find(box.clickedButton());
    return found != answerOf.end() ? found->second : escapeAnswer(request.buttons);
}

QString QtDialogs::showInputBox(const InputBoxRequest& request, const DialogArming& arming, bool& accepted)
{
    QInputDialog box(request.owner);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(request.title);
    box.setLabelText(request.prompt);
    box.setTextValue(request.defaultText);
    // Set before the box is shown, so the very first key is already hidden.
    box.setTextEchoMode(request.masked || arming.maskInput ? QLineEdit::Password : QLineEdit::Normal);
    if (request.masked || arming.maskInput) {
        if (auto* field = box.findChild<QLineEdit*>())
            maskWithAsterisks(field);
    }

    if (arming.autoConfirmAfterMs)
        startAutoConfirm(box, *arming.autoConfirmAfterMs, [&box] { box.accept(); });

    accepted = box.exec() == QDialog::Accepted;
    return box.textValue();
}

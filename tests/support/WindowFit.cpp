#include "support/WindowFit.h"

#include "MyButton.h"
#include "PictureBox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

QString nameOf(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// The text as drawn: a mnemonic '&' takes no room, "&&" shows one '&'.
QString shownText(QString text, bool mnemonic)
{
    if (!mnemonic)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

std::optional<QString> labelFault(const QLabel* label)
{
    if (label->text().isEmpty())
        return std::nullopt;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int indent = std::max(label->indent(), 0);
    const int width = room.width() - indent;
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(label->text());
        document.setDocumentMargin(0);
        if (!label->wordWrap() && document.idealWidth() > width)
            return QStringLiteral("text %1 px wide in %2 px").arg(qCeil(document.idealWidth())).arg(width);
        return std::nullopt;
    }
    const QString text = shownText(label->text(), label->buddy() != nullptr);
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        if (needed.width() > width || needed.height() > room.height())
            return QStringLiteral("wrapped text %1 x %2 px in %3 x %4 px")
                .arg(needed.width()).arg(needed.height()).arg(width).arg(room.height());
        return std::nullopt;
    }
    const int needed = widestLine(metrics, text);
    if (needed > width)
        return QStringLiteral("text %1 px wide in %2 px").arg(needed).arg(width);
    return std::nullopt;
}

std::optional<QString> buttonFault(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return std::nullopt;
    const QFontMetrics metrics(button->font());
    const int textWidth = widestLine(metrics, shownText(button->text(), true));
    const QStyle* style = button->style();
    int needed = textWidth;
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        needed += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
            + style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    } else {
        needed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    }
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (needed > button->width())
        return QStringLiteral("text needs %1 px of %2 px").arg(needed).arg(button->width());
    return std::nullopt;
}

std::optional<QString> skinnedButtonFault(const MyButton* button)
{
    const QString text = shownText(button->Text(), true);
    if (text.isEmpty())
        return std::nullopt;
    // The caption is drawn inside the skin's edges, less three pixels at the right.
    const int room = button->width() - 2 * button->SizeCW() - 3;
    const int needed = widestLine(QFontMetrics(button->font()), text);
    if (needed > room)
        return QStringLiteral("caption %1 px wide in %2 px").arg(needed).arg(room);
    return std::nullopt;
}

std::optional<QString> groupBoxFault(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    const int needed = widestLine(QFontMetrics(box->font()), shownText(box->title(), true)) + 12;
    if (needed > frame.width())
        return QStringLiteral("title %1 px wide in %2 px").arg(needed).arg(frame.width());
    return std::nullopt;
}

// A read-only box shows a value the operator reads (a date, a balance): its text must fit between
// the box's frame and the two-pixel margins the box keeps at each side, or the box scrolls it.
std::optional<QString> valueBoxFault(const QLineEdit* box)
{
    if (!box->isReadOnly() || box->text().isEmpty())
        return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - margins.left()
        - margins.right() - 2 * 2;
    const QString shown = box->echoMode() == QLineEdit::Normal ? box->text() : box->displayText();
    const int needed = QFontMetrics(box->font()).horizontalAdvance(shown);
    if (needed > room)
        return QStringLiteral("value %1 px wide in %2 px").arg(needed).arg(room);
    return std::nullopt;
}

std::optional<QString> textFault(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return valueBoxFault(box);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelFault(label);
    if (const auto* button = qobject_cast<const MyButton*>(widget))
        return skinnedButtonFault(button);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return buttonFault(button);
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return groupBoxFault(box);
    return std::nullopt;
}

// Widgets that a composite control makes for itself (a combo box's line edit, a list's viewport)
// are its own business; the check looks at the controls the window places.
bool isPartOfCompositeControl(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent) || parent->inherits("QComboBox")
            || parent->inherits("QAbstractSpinBox") || parent->inherits("QToolBar") || parent->inherits("QStatusBar")
            || parent->inherits("QMenuBar"))
            return true;
    }
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace

QStringList windowFitFaults(QWidget* window, const QList<const QWidget*>& crossing)
{
    QStringList faults;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* widget : children) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || isPartOfCompositeControl(widget))
            continue;
        if (const std::optional<QString> fault = textFault(widget))
            faults << nameOf(widget) + QStringLiteral(" \"") + widget->property("text").toString() + QStringLiteral("\": ") + *fault;
        const QWidget* parent = widget->parentWidget();
        if (parent && !crossing.contains(widget) && !parent->rect().contains(widget->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4 x %5 lies outside %6 (%7 x %8)")
                          .arg(nameOf(widget)).arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height())
                          .arg(nameOf(parent)).arg(parent->width()).arg(parent->height());
    }
    return faults;
}

void expectWindowFits(QWidget* window, const QList<const QWidget*>& crossing)
{
    window->show();
    QApplication::processEvents();
    const QStringList faults = windowFitFaults(window, crossing);
    EXPECT_TRUE(faults.isEmpty()) << nameOf(window).toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

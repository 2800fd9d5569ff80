/*
 * Measures whether the controls of a window show their texts whole and lie where they can be seen,
 * and puts what it finds into sentences that a failing test prints. windowFitFaults gathers the
 * visible widgets that the window places, sends each through textFault, which picks a measure by
 * widget type, and checks its place in its parent and the window. The gathered list then goes to
 * the two checks of inked text, against divider lines and against the window's edge. Nothing is
 * kept between calls, so results rest on the current geometry, fonts and style; expectWindowFits
 * therefore shows the window and runs pending events before it measures.
 */
#include "support/WindowFit.h"

#include "controls/MyButton.h"
#include "controls/PictureBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

QString nameOf(const QWidget* widget)
{
    // A control without an object name is reported by its class, so that a fault still points at
    // something.
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// The text as drawn: a mnemonic '&' takes no room, "&&" shows one '&'.
QString shownText(QString text, bool mnemonic)
{
    // Without a mnemonic each '&' is drawn as it stands, as in a label that has no buddy.
    if (!mnemonic)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the '&' and then appending what follows handles both cases: "Save && &Exit"
        // becomes "Save & Exit". A lone '&' at the very end has nothing after it and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// Width in pixels of the longest line by its advance; horizontalAdvance knows no line breaks, so
// the text is split first. An empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Where a line of text is inked when the painter places it by its advance with the given alignment.
QRect inkOfLine(const QFontMetrics& metrics, const QString& line, const QRect& room, Qt::Alignment alignment, int top)
{
    const int advance = metrics.horizontalAdvance(line);
    // The line is aligned by its advance, not by its ink, so a glyph that reaches beyond its
    // advance can stick out of the room. That overhang is what the edge check looks for.
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignment & Qt::AlignHorizontal_Mask,
                                             QSize(advance, metrics.height()), QRect(room.left(), top, room.width(), metrics.height()));
    // tightBoundingRect measures from the baseline, with y negative above it. Adding the ascent to
    // the line's top gives the baseline: with top 10 and ascent 12, ink from y -9 starts at 13.
    return metrics.tightBoundingRect(line).translated(placed.left(), top + metrics.ascent());
}

// The ink of a label's plain text, line by line, as the label places it in its contents.
QList<QRect> labelInk(const QLabel* label)
{
    QList<QRect> ink;
    // In AutoText mode a label decides by mightBeRichText whether to render markup, so the same
    // question is asked here.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    // Rich and wrapped texts give no ink, because their line breaks are not known here; the line
    // and edge checks thus pass over such labels.
    if (label->text().isEmpty() || rich || label->wordWrap())
        return ink;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QStringList lines = shownText(label->text(), label->buddy() != nullptr).split(QLatin1Char('\n'));
    const int height = int(lines.size()) * metrics.height();
    // The lines are placed vertically as one block. Two lines of 16 px centred in a room 40 px
    // high make a block of 32 px, which starts 4 px below the room's top.
    int top = QStyle::alignedRect(Qt::LeftToRight, label->alignment() & Qt::AlignVertical_Mask, QSize(room.width(), height), room).top();
    for (const QString& line : lines) {
        if (!line.isEmpty())
            ink << inkOfLine(metrics, line, room, label->alignment(), top);
        // An empty line has no ink but still takes its height, or the lines after it would be
        // placed too high.
        top += metrics.height();
    }
    return ink;
}

std::optional<QString> labelFault(const QLabel* label)
{
    if (label->text().isEmpty())
        return std::nullopt;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // A label with no indent set reports -1; taken as it is, that would widen the room by a pixel.
    const int indent = std::max(label->indent(), 0);
    const int width = room.width() - indent;
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(label->text());
        // A text document keeps a margin of its own by default, which would count into idealWidth
        // and make the text seem wider than it is.
        document.setDocumentMargin(0);
        // Rich text is measured in width alone, and only when it does not wrap.
        if (!label->wordWrap() && document.idealWidth() > width)
            return QStringLiteral("text %1 px wide in %2 px").arg(qCeil(document.idealWidth())).arg(width);
        return std::nullopt;
    }
    const QString text = shownText(label->text(), label->buddy() != nullptr);
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        // The rectangle is far higher than any label, so the needed height follows from the width
        // alone. The width is still compared, since word wrapping does not break a single long
        // word and leaves it sticking out.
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
    // Buttons are measured with their mnemonic taken out, so "&Print" counts as "Print".
    const int textWidth = widestLine(metrics, shownText(button->text(), true));
    const QStyle* style = button->style();
    int needed = textWidth;
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        // The indicator and the gap to its label stand beside the text and take their room from
        // the same width; their sizes come from the style, and differ between check boxes and
        // radio buttons.
        needed += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
            + style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    } else {
        needed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    }
    // An icon adds its width and a gap of 4 px: a text of 60 px with a style margin of 4 px and an
    // icon of 16 px needs 60 + 8 + 20 = 88 px.
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (needed > button->width())
        return QStringLiteral("text needs %1 px of %2 px").arg(needed).arg(button->width());
    return std::nullopt;
}

std::optional<QString> skinnedButtonFault(const MyButton* button)
{
    // The caption is read through the button's own Text(), and its room is worked out from
    // SizeCW() rather than from the style's button margin.
    const QString text = shownText(button->Text(), true);
    if (text.isEmpty())
        return std::nullopt;
    // The caption is drawn inside the skin's edges, less three pixels at the right.
    const int room = button->width() - 2 * button->SizeCW() - 3;
    // With a width of 100 and a SizeCW() of 6 the room is 100 - 12 - 3 = 85 px: a caption of 85 px
    // passes, one of 86 px is a fault.
    const int needed = widestLine(QFontMetrics(button->font()), text);
    if (needed > room)
        return QStringLiteral("caption %1 px wide in %2 px").arg(needed).arg(room);
    return std::nullopt;
}

std::optional<QString> groupBoxFault(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    // The style needs an option to compute the frame, and the box's own initStyleOption is
    // protected, so the option is filled by hand with the parts that matter here.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    // The 12 px are an allowance for the room around the title: a title of 100 px needs a frame
    // 112 px wide.
    const int needed = widestLine(QFontMetrics(box->font()), shownText(box->title(), true)) + 12;
    if (needed > frame.width())
        return QStringLiteral("title %1 px wide in %2 px").arg(needed).arg(frame.width());
    return std::nullopt;
}

// A read-only box shows a value the operator reads (a date, a balance): its text must fit between
// the box's frame and the two-pixel margins the box keeps at each side, or the box scrolls it.
std::optional<QString> valueBoxFault(const QLineEdit* box)
{
    // A box that can be edited is passed over: its text may be longer than the box, and the user
    // can scroll through it.
    if (!box->isReadOnly() || box->text().isEmpty())
        return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(box);
    // A frameless box must get a line width of 0, or the style would take a frame off the room
    // that is not drawn.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - margins.left()
        - margins.right() - 2 * 2;
    // With another echo mode the box shows something else than its text, such as mask characters,
    // so the width of what is displayed counts.
    const QString shown = box->echoMode() == QLineEdit::Normal ? box->text() : box->displayText();
    const int needed = QFontMetrics(box->font()).horizontalAdvance(shown);
    if (needed > room)
        return QStringLiteral("value %1 px wide in %2 px").arg(needed).arg(room);
    return std::nullopt;
}

// The text a closed combo box shows (the chosen entry, or what its edit field holds) must read whole
// in the field beside the arrow, less the two-pixel margins the field keeps at each side.
std::optional<QString> comboFault(const QComboBox* box)
{
    const QString shown = box->currentText();
    if (shown.isEmpty())
        return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // The style is asked for the field, because the width left beside the arrow depends on it and
    // on whether the box is editable or framed.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - 2 * 2;
    const int needed = QFontMetrics(box->font()).horizontalAdvance(shown);
    if (needed > room)
        return QStringLiteral("shows %1 px of text in %2 px").arg(needed).arg(room);
    return std::nullopt;
}

std::optional<QString> textFault(const QWidget* widget)
{
    // The first type that matches decides. MyButton is asked for before QAbstractButton, so that a
    // skinned button is never measured by the general button rule. A type not listed here has no
    // text fault.
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return comboFault(box);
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
    // A skinned button that the window puts into its toolbar is the window's own control.
    if (qobject_cast<const MyButton*>(widget) && widget->parentWidget() && widget->parentWidget()->inherits("QToolBar"))
        return false;
    // Every ancestor below the window is looked at, not just the parent, so a widget nested deeper
    // in a scroll area or toolbar is left out too. The scroll area or combo box itself is still
    // checked.
    for (const QWidget* parent = widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent) || parent->inherits("QComboBox")
            || parent->inherits("QAbstractSpinBox") || parent->inherits("QToolBar") || parent->inherits("QStatusBar")
            || parent->inherits("QMenuBar"))
            return true;
    }
    // Qt gives helper widgets it creates itself names that begin with "qt_".
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

QRect inWindow(const QWidget* widget, const QRect& rect, const QWidget* window)
{
    // mapTo requires that the window is an ancestor of the widget. The rectangle comes in the
    // widget's coordinates and leaves in the window's, where widgets of different parents can be
    // compared.
    return rect.translated(widget->mapTo(window, QPoint(0, 0)));
}

// Each header text of a list reads whole in the part of its column that the list shows: a column
// narrower than its header, or one that the list's right edge cuts through its header, is a fault.
QStringList headerFaults(const QAbstractItemView* view)
{
    QStringList faults;
    const QHeaderView* header = nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->isHeaderHidden() ? nullptr : tree->header();
    else if (const auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader()->isHidden() ? nullptr : table->horizontalHeader();
    // A list without a visible header or without a model has no header text to check.
    if (!header || !view->model())
        return faults;
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int shownWidth = view->viewport()->width();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const int left = header->sectionViewportPosition(section);
        // The part shown ends at the section's end or at the list's right edge, whichever comes
        // first. A section of 100 px starting at 150 in a viewport of 200 px shows 50 px, so a
        // header needing 68 px is a fault.
        const int right = std::min(left + header->sectionSize(section), shownWidth);
        // A column scrolled or pushed wholly out of view is not a fault; only one that shows in
        // part is measured.
        if (left >= shownWidth || right <= 0)
            continue;
        const QString text = view->model()->headerData(section, Qt::Horizontal).toString();
        const int needed = metrics.horizontalAdvance(text) + 2 * margin;
        if (!text.isEmpty() && needed > right - std::max(left, 0))
            faults << QStringLiteral("%1 header \"%2\" needs %3 px, shown %4 px").arg(nameOf(view), text).arg(needed).arg(right - std::max(left, 0));
    }
    return faults;
}

// A line: a plain frame a few pixels thick that holds nothing (the windows' orange dividers).
bool isLine(const QWidget* widget)
{
    // The class must be QFrame itself: labels and other controls derive from it, and a cast would
    // accept them too.
    if (widget->metaObject() != &QFrame::staticMetaObject || !widget->findChildren<QWidget*>().isEmpty())
        return false;
    const int thin = std::min(widget->width(), widget->height());
    const int length = std::max(widget->width(), widget->height());
    // The length must be at least four times the thickness: 2 x 8 counts as a line, 4 x 12 does
    // not.
    return thin <= 4 && length >= 4 * thin;
}

// Where a label's text is inked, in the window's coordinates. A running text (a ticker that crosses
// its parent's edges by design) passes every point of its row in the parent, so its row is taken whole.
QList<QRect> textInkInWindow(const QLabel* label, bool running, const QWidget* window)
{
    QList<QRect> inks;
    for (QRect ink : labelInk(label)) {
        if (running && label->parentWidget()) {
            const QWidget* parent = label->parentWidget();
            // The row is given in the label's coordinates, where the parent's left edge lies at
            // minus the label's x. For a label at x 30, -30 becomes 0 in the parent once the
            // label's position is added.
            ink = QRect(-label->x(), ink.top(), parent->width(), ink.height());
        }
        inks << inWindow(label, ink, window);
    }
    return inks;
}

QStringList lineCrossings(QWidget* window, const QList<const QWidget*>& shown, const QList<const QWidget*>& crossing)
{
    QStringList faults;
    QList<const QWidget*> lines;
    // The lines are gathered first, because a line may stand before or after the label it crosses
    // in the list.
    for (const QWidget* widget : shown)
        if (isLine(widget))
            lines << widget;
    for (const QWidget* widget : shown) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!label)
            continue;
        for (const QRect& ink : textInkInWindow(label, crossing.contains(widget), window)) {
            for (const QWidget* line : lines) {
                // Both rectangles are in window coordinates, so a line is found even when it and
                // the label have different parents. The ink is compared, not the label's box: a
                // line through the empty part of a label is no fault.
                if (inWindow(line, line->rect(), window).intersects(ink))
                    faults << QStringLiteral("a line at %1,%2 %3 x %4 crosses the text of %5 \"%6\"")
                                  .arg(line->mapTo(window, QPoint(0, 0)).x()).arg(line->mapTo(window, QPoint(0, 0)).y())
                                  .arg(line->width()).arg(line->height()).arg(nameOf(label), label->text());
            }
        }
    }
    return faults;
}

// A text whose ink reaches the window's edge reads as cut there (a right-aligned footer flush
// with the border loses its last glyph's edge).
QStringList textsAtWindowEdge(QWidget* window, const QList<const QWidget*>& shown, const QList<const QWidget*>& crossing)
{
    QStringList faults;
    // The outermost pixel on each side counts as the edge. In a window 300 px wide, ink may lie
    // from 1 to 298; ink at 0 or 299 is reported.
    const QRect inside = window->rect().adjusted(1, 1, -1, -1);
    for (const QWidget* widget : shown) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        // Running texts leave the window by design and are not held to its edge.
        if (!label || crossing.contains(widget))
            continue;
        for (const QRect& ink : labelInk(label)) {
            const QRect placed = inWindow(label, ink, window);
            if (!inside.contains(placed))
                faults << QStringLiteral("%1 \"%2\": text inked from %3 to %4 px touches the window's edge (%5 px wide)")
                              .arg(nameOf(label), label->text()).arg(placed.left()).arg(placed.right()).arg(window->width());
        }
    }
    return faults;
}

} // namespace

QStringList windowFitFaults(QWidget* window, const QList<const QWidget*>& crossing)
{
    QStringList faults;
    QList<const QWidget*> shown;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* widget : children) {
        // isVisibleTo asks whether the widget would show if the window did, so hidden controls
        // drop out even before the window is shown. Child dialogs are windows of their own and are
        // left out.
        if (widget->isWindow() || !widget->isVisibleTo(window) || isPartOfCompositeControl(widget))
            continue;
        shown << widget;
        if (const std::optional<QString> fault = textFault(widget))
            faults << nameOf(widget) + QStringLiteral(" \"") + widget->property("text").toString() + QStringLiteral("\": ") + *fault;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            faults << headerFaults(view);
        const QWidget* parent = widget->parentWidget();
        // A widget gets at most one fault of place. The window is checked only when the parent
        // holds the widget, which finds one that fits its parent while the parent itself reaches
        // beyond the window. Widgets in `crossing` are exempt from both.
        if (parent && !crossing.contains(widget) && !parent->rect().contains(widget->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4 x %5 lies outside %6 (%7 x %8)")
                          .arg(nameOf(widget)).arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height())
                          .arg(nameOf(parent)).arg(parent->width()).arg(parent->height());
        else if (!crossing.contains(widget) && !window->rect().contains(inWindow(widget, widget->rect(), window)))
            faults << QStringLiteral("%1 is cut by the window's edge (%2 x %3)").arg(nameOf(widget)).arg(window->width()).arg(window->height());
    }
    // These checks compare widgets with each other or with the window, so they run once the list
    // of shown widgets is complete.
    faults << lineCrossings(window, shown, crossing);
    faults << textsAtWindowEdge(window, shown, crossing);
    return faults;
}

void expectWindowFits(QWidget* window, const QList<const QWidget*>& crossing)
{
    window->show();
    // Showing a window leaves layout and resize events pending; until they have run, the widgets
    // can still have their old sizes and the measures would be of those.
    QApplication::processEvents();
    const QStringList faults = windowFitFaults(window, crossing);
    // EXPECT lets the test go on after a fault, and the message lists all faults of the window at
    // once, one to a line.
    EXPECT_TRUE(faults.isEmpty()) << nameOf(window).toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

/*
 * Builds report controls, finds them by name, and works out the paper a report needs. Labels are
 * the base form: fields and rules are made as labels first and then given their own kind. Lookups
 * ignore letter case and return a pointer into the definition itself, so changes made through it
 * alter the report. Orientation is computed on each call from the current width and left margin,
 * and both the page layout and the paper size follow it.
 */
#include "platform/ReportDefinition.h"

namespace {

template<typename Section>
auto* findControl(Section& section, const QString& controlName)
{
    for (auto& control : section.controls) {
        if (control.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &control;
    }
    // The cast gives both returns the same pointer type, const or not as the section is; a bare
    // nullptr would break the deduction of auto*.
    return static_cast<decltype(&section.controls.front())>(nullptr);
}

} // namespace

ReportControl reportLabel(const QString& name, int left, int top, int width, int height, const QString& text,
                          Qt::Alignment alignment, const ReportFont& font)
{
    ReportControl control;
    control.name = name;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.text = text;
    control.alignment = alignment;
    control.font = font;
    return control;
}

ReportControl reportField(const QString& name, const QString& column, int left, int top, int width, int height,
                          Qt::Alignment alignment, const ReportFont& font)
{
    ReportControl control = reportLabel(name, left, top, width, height, QString(), alignment, font);
    control.kind = ReportControl::Field;
    control.column = column;
    return control;
}

ReportControl reportRule(const QString& name, int left, int top, int width)
{
    ReportControl control = reportLabel(name, left, top, width, 0, QString());
    control.kind = ReportControl::Rule;
    return control;
}

ReportControl* ReportSection::control(const QString& controlName)
{
    return findControl(*this, controlName);
}

const ReportControl* ReportSection::control(const QString& controlName) const
{
    return findControl(*this, controlName);
}

QPageLayout::Orientation ReportDefinition::orientation() const
{
    const double uprightWidth = pageSize.sizePoints().width() * 20.0;
    // A twip is a twentieth of a point, so upright A4, 595 points wide, gives 11900. A left margin
    // of 1000 with a width of 10900 just fits and stays portrait; one twip more turns the page.
    // The right margin is not counted.
    return marginsTwips.left() + width > uprightWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout ReportDefinition::pageLayout() const
{
    // Margins are zero because items are positioned from the paper's corner.
    return QPageLayout(pageSize, orientation(), QMarginsF());
}

QSizeF ReportDefinition::paperTwips() const
{
    const QSizeF upright = pageSize.sizePoints() * 20.0;
    return orientation() == QPageLayout::Landscape ? upright.transposed() : upright;
}

const ReportSection* ReportDefinition::section(ReportBand band) const
{
    for (const ReportSection& section : sections) {
        if (section.band == band)
            return &section;
    }
    return nullptr;
}

// Sections are searched in order, so a name used in two of them reaches only the first.
ReportControl* ReportDefinition::control(const QString& controlName)
{
    for (ReportSection& section : sections) {
        if (ReportControl* found = section.control(controlName))
            return found;
    }
    return nullptr;
}

const ReportControl* ReportDefinition::control(const QString& controlName) const
{
    for (const ReportSection& section : sections) {
        if (const ReportControl* found = section.control(controlName))
            return found;
    }
    return nullptr;
}

// An unknown name changes nothing and is not reported.
void ReportDefinition::setText(const QString& controlName, const QString& text)
{
    if (ReportControl* found = control(controlName))
        found->text = text;
}

int ReportRows::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    // Callers must check for -1 before using the result as an index.
    return -1;
}

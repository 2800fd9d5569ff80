#include "ReportDefinition.h"

namespace {

template<typename Section>
auto* findControl(Section& section, const QString& controlName)
{
    for (auto& control : section.controls) {
        if (control.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &control;
    }
    return static_cast<decltype(&section.controls.front())>(nullptr);
}

} // namespace

ReportControl* ReportSection::control(const QString& controlName)
{
    return findControl(*this, controlName);
}

const ReportControl* ReportSection::control(const QString& controlName) const
{
    return findControl(*this, controlName);
}

const ReportSection* ReportDefinition::section(ReportBand band) const
{
    for (const ReportSection& section : sections) {
        if (section.band == band)
            return &section;
    }
    return nullptr;
}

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
    return -1;
}

#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <functional>

// A banded report as a report designer keeps it: sections (bands) of a fixed height, each with
// controls placed in twips from the section's top-left corner. The report view lays it out on
// pages (ReportLayout), shows it in a preview window, prints it and exports it to PDF.

enum class ReportBand { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

struct ReportFont
{
    QString name = QStringLiteral("Arial");
    double size = 8.25;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    // Width of the characters in percent of the face's own; a text wider than the room its row
    // leaves it is drawn narrower.
    int stretch = 100;
    bool operator==(const ReportFont&) const = default;
};

struct ReportControl
{
    // Label: its own text. Field: the value of a column of the current row (detail band).
    // Rule: a horizontal line of the control's width at its top.
    enum Kind { Label, Field, Rule };

    Kind kind = Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;   // Label
    QString column; // Field: the column's name, compared without regard to case
    // Field: turns the stored text into the text shown; empty shows it as stored.
    std::function<QString(const QString&)> format;
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
};

// The designer's controls: a label with its text, a field showing a column of the row, a rule.
ReportControl reportLabel(const QString& name, int left, int top, int width, int height, const QString& text,
                          Qt::Alignment alignment = Qt::AlignLeft, const ReportFont& font = {});
ReportControl reportField(const QString& name, const QString& column, int left, int top, int width, int height,
                          Qt::Alignment alignment = Qt::AlignLeft, const ReportFont& font = {});
ReportControl reportRule(const QString& name, int left, int top, int width);

struct ReportSection
{
    ReportBand band = ReportBand::Detail;
    QString name;
    int height = 0;
    bool visible = true;
    QList<ReportControl> controls;

    // The control of that name, or nullptr.
    ReportControl* control(const QString& controlName);
    const ReportControl* control(const QString& controlName) const;
};

struct ReportDefinition
{
    QString caption;
    int width = 0; // twips; the report is centred across the printable width when it is narrower
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QMarginsF marginsTwips = QMarginsF(720, 720, 720, 720);
    QList<ReportSection> sections;

    // The page the report prints on: its paper upright, or turned when the report from its left
    // margin on is wider than the upright paper, so that no column falls off the right edge.
    QPageLayout::Orientation orientation() const;
    QPageLayout pageLayout() const;
    // The paper's size in twips as the report prints on it (turned when it is).
    QSizeF paperTwips() const;

    // The first section of that band, or nullptr.
    const ReportSection* section(ReportBand band) const;
    // The control of that name in any section, or nullptr.
    ReportControl* control(const QString& controlName);
    const ReportControl* control(const QString& controlName) const;
    // Sets the text of a label; a name the report does not carry changes nothing.
    void setText(const QString& controlName, const QString& text);
};

// The rows of the detail band: column names and one text per column and row.
struct ReportRows
{
    QStringList columns;
    QList<QStringList> values;

    int count() const { return int(values.size()); }
    // The column's index, compared without regard to case; -1 when there is none.
    int columnIndex(const QString& column) const;
};

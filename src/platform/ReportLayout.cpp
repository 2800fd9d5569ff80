#include "ReportLayout.h"

#include <QPageLayout>

#include <vector>

ReportCanvas::~ReportCanvas() = default;

namespace {

class Pager
{
public:
    Pager(const ReportDefinition& report, const ReportRows& rows, ReportCanvas& canvas)
        : m_report(report)
        , m_rows(rows)
        , m_canvas(canvas)
    {
        const QSizeF paper = report.paperTwips();
        const QMarginsF& margins = report.marginsTwips;
        const double between = paper.width() - margins.left() - margins.right();
        m_left = margins.left() + qMax(0.0, (between - report.width) / 2.0);
        m_top = margins.top();
        m_pageFooter = visible(ReportBand::PageFooter);
        m_footerTop = paper.height() - margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
        resolveColumns();
    }

    int run()
    {
        startPage();
        place(visible(ReportBand::ReportHeader));
        place(visible(ReportBand::PageHeader));
        const ReportSection* detail = visible(ReportBand::Detail);
        for (int row = 0; detail && row < m_rows.count(); ++row) {
            makeRoomFor(detail->height);
            place(detail, row);
        }
        if (const ReportSection* footer = visible(ReportBand::ReportFooter)) {
            makeRoomFor(footer->height);
            place(footer);
        }
        finishPage();
        return m_page;
    }

private:
    const ReportSection* visible(ReportBand band) const
    {
        const ReportSection* section = m_report.section(band);
        return section && section->visible ? section : nullptr;
    }

    // A band goes on a new page when it would reach into the page footer, unless the page holds
    // nothing but its headers yet (a band taller than a page is placed all the same).
    void makeRoomFor(int height)
    {
        if (m_y + height <= m_footerTop || m_y <= m_firstBandTop)
            return;
        finishPage();
        startPage();
        place(visible(ReportBand::PageHeader));
    }

    void startPage()
    {
        ++m_page;
        m_y = m_top;
        m_firstBandTop = m_top;
        m_canvas.beginPage(m_page);
    }

    void finishPage()
    {
        if (m_pageFooter) {
            m_y = qMax(m_y, m_footerTop);
            place(m_pageFooter);
        }
        m_canvas.endPage();
    }

    void place(const ReportSection* section, int row = -1)
    {
        if (!section)
            return;
        for (int i = 0; i < section->controls.size(); ++i)
            m_canvas.drawItem(itemOf(*section, section->controls[i], i, row));
        m_y += section->height;
        if (section->band != ReportBand::Detail && section->band != ReportBand::PageFooter)
            m_firstBandTop = m_y;
    }

    ReportItem itemOf(const ReportSection& section, const ReportControl& control, int index, int row) const
    {
        ReportItem item;
        item.kind = control.kind == ReportControl::Rule ? ReportItem::Rule : ReportItem::Text;
        item.band = section.band;
        item.name = control.name;
        item.rectTwips = QRectF(m_left + control.left, m_y + control.top, control.width, control.height);
        item.font = control.font;
        item.alignment = control.alignment;
        if (control.kind == ReportControl::Label) {
            item.text = control.text;
        } else if (control.kind == ReportControl::Field && row >= 0) {
            const int column = section.band == ReportBand::Detail ? m_detailColumns[index] : -1;
            const QStringList& values = m_rows.values[row];
            const QString stored = column >= 0 && column < values.size() ? values[column] : QString();
            item.text = control.format ? control.format(stored) : stored;
        }
        return item;
    }

    void resolveColumns()
    {
        if (const ReportSection* detail = m_report.section(ReportBand::Detail)) {
            for (const ReportControl& control : detail->controls)
                m_detailColumns.push_back(control.kind == ReportControl::Field ? m_rows.columnIndex(control.column)
                                                                                : -1);
        }
    }

    const ReportDefinition& m_report;
    const ReportRows& m_rows;
    ReportCanvas& m_canvas;
    const ReportSection* m_pageFooter = nullptr;
    std::vector<int> m_detailColumns;
    double m_left = 0;
    double m_top = 0;
    double m_footerTop = 0;
    double m_y = 0;
    double m_firstBandTop = 0;
    int m_page = 0;
};

} // namespace

int layOutReport(const ReportDefinition& report, const ReportRows& rows, ReportCanvas& canvas)
{
    return Pager(report, rows, canvas).run();
}

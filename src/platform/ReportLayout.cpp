#include "platform/ReportLayout.h"

#include <QFontMetricsF>
#include <QPageLayout>

#include <algorithm>
#include <optional>
#include <vector>

ReportCanvas::~ReportCanvas() = default;

QFont reportQFont(const ReportFont& font)
{
    QFont qfont(font.name);
    qfont.setPixelSize(qMax(1, qRound(font.size * 20.0)));
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    qfont.setItalic(font.italic);
    if (font.stretch != 100)
        qfont.setStretch(font.stretch);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

namespace {

// The metrics of the last font asked for: a report measures its rows in a few fonts, one after
// the other.
const QFontMetricsF& reportMetrics(const ReportFont& font)
{
    static ReportFont lastFont;
    static std::optional<QFontMetricsF> lastMetrics;
    if (!lastMetrics || !(font == lastFont)) {
        lastMetrics.emplace(reportQFont(font));
        lastFont = font;
    }
    return *lastMetrics;
}

} // namespace

double reportTextWidth(const ReportFont& font, const QString& text)
{
    return reportMetrics(font).horizontalAdvance(text);
}

double reportLineHeight(const ReportFont& font)
{
    return reportMetrics(font).height();
}

namespace {

struct FittedText
{
    ReportFont font;
    double width = 0;
};

// The font a text is drawn in so that it is no wider than `room`: its own; else one size smaller
// (a pixel of the designer's screen, 0.75 point); else that size condensed as far as needed.
FittedText fitText(const ReportFont& font, const QString& text, double room)
{
    const double tolerance = 0.5;
    FittedText fitted{font, reportTextWidth(font, text)};
    if (fitted.width <= room + tolerance)
        return fitted;
    fitted.font.size = qMax(1.0, font.size - 0.75);
    fitted.width = reportTextWidth(fitted.font, text);
    for (int stretch = qBound(1, int(100.0 * room / fitted.width), 100); fitted.width > room + tolerance && stretch >= 1;
         --stretch) {
        fitted.font.stretch = stretch;
        fitted.width = reportTextWidth(fitted.font, text);
    }
    return fitted;
}

double alignedLeft(double left, double right, double width, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return right - width;
    if (alignment & Qt::AlignHCenter)
        return left + (right - left - width) / 2.0;
    return left;
}

// Texts of one band whose lines overlap share a row; with this system's fonts a text may be wider
// than its box, and some boxes reach into the next one. Each text gets the room from the end of
// the texts before it in its row to the start of the texts after it (a blank of its font apart),
// within its own box, and is fitted to that room, so that no two texts of a row overlap or touch.
void fitRowTexts(QList<ReportItem>& items)
{
    struct Text
    {
        qsizetype index;
        double top, bottom; // its line with its own font
        double ownLeft;     // where it starts fitted to its own box alone
        double right = 0;   // where it ends once placed
        bool placed = false;
    };
    std::vector<Text> texts;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem& item = items[i];
        if (item.kind != ReportItem::Text || item.text.isEmpty())
            continue;
        const QRectF& box = item.rectTwips;
        const FittedText own = fitText(item.font, item.text, box.width());
        texts.push_back({i, box.top(), box.top() + reportLineHeight(item.font),
                         alignedLeft(box.left(), box.right(), own.width, item.alignment)});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.ownLeft < b.ownLeft; });
    for (Text& text : texts) {
        ReportItem& item = items[text.index];
        const QRectF& box = item.rectTwips;
        const double gap = reportTextWidth(item.font, QStringLiteral(" "));
        double left = box.left();
        double right = box.right();
        for (const Text& other : texts) {
            if (&other == &text || other.bottom <= text.top || other.top >= text.bottom)
                continue;
            if (other.placed)
                left = qMax(left, other.right + gap);
            else if (other.ownLeft > text.ownLeft)
                right = qMin(right, other.ownLeft - gap);
        }
        if (right - left < 1) { // texts stacked on one spot: nothing to fit them to but the box
            left = box.left();
            right = box.right();
        }
        const FittedText fitted = fitText(item.font, item.text, right - left);
        item.font = fitted.font;
        item.textTwips = QRectF(alignedLeft(left, right, fitted.width, item.alignment), box.top(), fitted.width,
                                reportLineHeight(fitted.font));
        text.right = item.textTwips.right();
        text.placed = true;
    }
}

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
        QList<ReportItem> items;
        items.reserve(section->controls.size());
        for (int i = 0; i < section->controls.size(); ++i)
            items.append(itemOf(*section, section->controls[i], i, row));
        fitRowTexts(items);
        for (const ReportItem& item : std::as_const(items))
            m_canvas.drawItem(item);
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

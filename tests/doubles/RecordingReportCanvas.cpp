/*
 * Groups laid-out items under the page that was begun last, and answers queries by walking the
 * pages in order. A page needs no closing step, because the next beginPage simply appends another.
 */
#include "RecordingReportCanvas.h"

void RecordingReportCanvas::beginPage(int pageNumber)
{
    m_pages.append(Page{pageNumber, {}});
}

void RecordingReportCanvas::drawItem(const ReportItem& item)
{
    // An item drawn before any beginPage gets a page numbered 1, as last() needs a non-empty list.
    if (m_pages.isEmpty())
        m_pages.append(Page{1, {}});
    m_pages.last().items.append(item);
}

void RecordingReportCanvas::endPage() {}

QList<ReportItem> RecordingReportCanvas::items() const
{
    QList<ReportItem> all;
    for (const Page& page : m_pages)
        all += page.items;
    return all;
}

QList<ReportItem> RecordingReportCanvas::itemsOf(const QString& controlName) const
{
    QList<ReportItem> found;
    for (const Page& page : m_pages) {
        for (const ReportItem& item : page.items) {
            if (item.name == controlName)
                found.append(item);
        }
    }
    return found;
}

QString RecordingReportCanvas::textOf(const QString& controlName) const
{
    for (const Page& page : m_pages) {
        for (const ReportItem& item : page.items) {
            if (item.name == controlName)
                return item.text;
        }
    }
    // A control laid out with an empty text gives the same result; itemsOf tells the two apart.
    return {};
}

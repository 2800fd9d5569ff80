/*
 * Turns the calls a page surface receives into a flat list of entries that tests can search.
 * Drawing calls append entries as they come, and m_pageStart marks where the current page begins.
 * When the page finishes, its picture entries are corrected from the finished content and a
 * PageEnd entry closes it. The query methods return copies filtered from that list, so they stay
 * valid after clear().
 */
#include "RecordingPageSurface.h"

#include <QStringList>

RecordingPageSurface::RecordingPageSurface() = default;

void RecordingPageSurface::add(Entry::Kind kind)
{
    Entry entry;
    entry.kind = kind;
    m_entries.append(entry);
}

void RecordingPageSurface::beginDocument()
{
    add(Entry::BeginDocument);
    // Taken after the entry is added, so the page starts behind it: in an empty record
    // BeginDocument is entry 0 and the page starts at 1.
    m_pageStart = m_entries.size();
}

void RecordingPageSurface::beginNextPage()
{
    add(Entry::NewPage);
    m_pageStart = m_entries.size();
}

void RecordingPageSurface::finishPage(const PageContent& page)
{
    QList<QRectF> drawn;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Picture)
            drawn.append(item.boxTwips);
    }
    // Pairs pictures by order, the first box with the first Picture entry of this page. With
    // entries Text, Picture, Text, Picture the two boxes go to the second and fourth. Starting at
    // m_pageStart keeps earlier pages untouched, and entries left over when the boxes run out keep
    // the place they were drawn with.
    for (qsizetype i = m_pageStart; i < m_entries.size() && !drawn.isEmpty(); ++i) {
        if (m_entries[i].kind == Entry::Picture) {
            const QRectF box = drawn.takeFirst();
            m_entries[i].xTwips = box.x();
            m_entries[i].yTwips = box.y();
            m_entries[i].sizeTwips = box.size();
        }
    }
    m_pages.append(page);
    add(Entry::PageEnd);
    // A point is 20 twips: Letter, 612 by 792 points, is stored as 12240 by 15840, and in
    // landscape as 15840 by 12240.
    m_entries.last().sizeTwips = page.layout.fullRect(QPageLayout::Point).size() * 20.0;
    m_entries.last().value = page.layout.orientation() == QPageLayout::Landscape ? 1 : 0;
}

QList<QSizeF> RecordingPageSurface::pagePapers() const
{
    QList<QSizeF> papers;
    // Divides by the same 20 that finishPage multiplied by, which gives points again.
    for (const Entry& entry : entriesOf(Entry::PageEnd))
        papers.append(entry.sizeTwips / 20.0);
    return papers;
}

void RecordingPageSurface::finishDocument()
{
    add(Entry::EndDocument);
}

void RecordingPageSurface::drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text)
{
    Entry entry;
    entry.kind = Entry::Text;
    entry.xTwips = xTwips;
    entry.yTwips = yTwips;
    entry.font = font;
    entry.text = text;
    m_entries.append(entry);
}

void RecordingPageSurface::drawPicture(double xTwips, double yTwips, double widthTwips, double heightTwips,
                                       const QImage&, const QString& name)
{
    Entry entry;
    entry.kind = Entry::Picture;
    entry.xTwips = xTwips;
    entry.yTwips = yTwips;
    entry.text = name;
    entry.sizeTwips = QSizeF(widthTwips, heightTwips);
    m_entries.append(entry);
}

void RecordingPageSurface::paperSizeChanged(int code)
{
    add(Entry::PaperSize);
    m_entries.last().value = code;
}

void RecordingPageSurface::printQualityChanged(int quality)
{
    add(Entry::PrintQuality);
    m_entries.last().value = quality;
}

QList<RecordingPageSurface::Entry> RecordingPageSurface::entriesOf(Entry::Kind kind) const
{
    QList<Entry> found;
    for (const Entry& entry : m_entries) {
        if (entry.kind == kind)
            found.append(entry);
    }
    return found;
}

QList<RecordingPageSurface::Entry> RecordingPageSurface::texts() const
{
    return entriesOf(Entry::Text);
}

QStringList RecordingPageSurface::drawnTexts() const
{
    QStringList drawn;
    for (const Entry& entry : m_entries) {
        if (entry.kind == Entry::Text)
            drawn.append(entry.text);
    }
    return drawn;
}

RecordingPageSurface::Entry RecordingPageSurface::findText(const QString& text) const
{
    for (const Entry& entry : m_entries) {
        if (entry.kind == Entry::Text && entry.text == text)
            return entry;
    }
    // The default entry also has the kind Text, so a caller tells a miss by its empty text.
    return Entry();
}

int RecordingPageSurface::documentCount() const
{
    // Counts ends, so a document still being drawn is not included.
    return int(entriesOf(Entry::EndDocument).size());
}

void RecordingPageSurface::clear()
{
    m_entries.clear();
    m_pages.clear();
    // Reset with the list, since an index into the old entries would make finishPage skip new
    // ones.
    m_pageStart = 0;
}

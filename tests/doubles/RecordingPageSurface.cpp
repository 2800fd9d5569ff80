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
}

void RecordingPageSurface::beginNextPage()
{
    add(Entry::NewPage);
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
    return Entry();
}

int RecordingPageSurface::documentCount() const
{
    return int(entriesOf(Entry::EndDocument).size());
}

void RecordingPageSurface::clear()
{
    m_entries.clear();
}

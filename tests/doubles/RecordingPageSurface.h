#pragma once

#include "platform/PageSurface.h"

#include <QList>
#include <QSizeF>

// The page surface of the tests: keeps every call that reaches the device, in order; when a page
// ends, a PageEnd entry with the paper it prints on, and its pictures take the place and size they
// are drawn at.
// Positions are kept in twips; `xMm()` and `yMm()` give them in millimetres, the unit of the
// receipt layouts. The printable area is that of the paper set (Letter by default) less a quarter
// inch at each side, as `PageSurface` measures it without a device.
class RecordingPageSurface : public PageSurface
{
public:
    struct Entry
    {
        enum Kind { BeginDocument, Text, Picture, NewPage, EndDocument, PaperSize, PrintQuality, PageEnd };
        Kind kind = Text;
        double xTwips = 0;
        double yTwips = 0;
        FontSetting font;
        QString text;          // the text drawn, or the picture's file name
        QSizeF sizeTwips;      // pictures: the size drawn; PageEnd: the paper as it prints (turned when landscape)
        int value = 0;         // paper size code or print quality
        double xMm() const { return xTwips / TwipsPerMillimetre; }
        double yMm() const { return yTwips / TwipsPerMillimetre; }
    };

    RecordingPageSurface();

    const QList<Entry>& entries() const { return m_entries; }
    QList<Entry> texts() const;
    QList<Entry> entriesOf(Entry::Kind kind) const;
    // Texts of the document as one string per drawn item, in order (for quick checks).
    QStringList drawnTexts() const;
    // The paper of each page that ended, in order (points, turned when landscape).
    QList<QSizeF> pagePapers() const;
    // Every page that ended, in order, as the base surface handed it over: its paper and its
    // drawings with the pictures fitted to their place.
    const QList<PageContent>& pages() const { return m_pages; }
    // The first drawn text equal to `text`, or a default Entry with an empty text when none.
    Entry findText(const QString& text) const;
    int documentCount() const;
    void clear();

protected:
    void beginDocument() override;
    void beginNextPage() override;
    void finishDocument() override;
    void drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text) override;
    void drawPicture(double xTwips, double yTwips, double widthTwips, double heightTwips, const QImage& picture,
                     const QString& name) override;
    void paperSizeChanged(int code) override;
    void printQualityChanged(int quality) override;
    void finishPage(const PageContent& page) override;

private:
    void add(Entry::Kind kind);
    QList<Entry> m_entries;
    QList<PageContent> m_pages;
    qsizetype m_pageStart = 0; // the first entry of the page being drawn
};

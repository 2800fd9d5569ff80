#pragma once

#include "platform/DeviceError.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// The printer-object model that every page receipt and page report is written against.
//
// Coordinates
//   A document begins in twips (1440 to the inch) with the current position at (0, 0), the
//   top-left corner of the printable area. `setScaleMode` changes the unit of every position,
//   width and height; the current position stays where it is on the paper and is re-expressed in
//   the new unit (a layout that moves in twips and then switches to millimetres keeps that spot).
//
// Printing text
//   `print` draws a text with the top of its character cell at the current position and ends the
//   line: x returns to 0 (the left edge of the printable area) and y moves down by one line height
//   of the current font. `printKeep` draws and keeps the line: x moves to the end of the text,
//   y stays. A CR LF pair inside a text ends the line at that point; the rest is drawn on the next
//   line from x 0. An empty `print("")` only ends the line.
//
// Columns of the fixed-pitch font
//   Column n begins at x = (n - 1) * width of one character of the current font ("Courier New" is
//   fixed-pitch). `tab(n)` moves there; when the current x is already past column n, or the letters
//   drawn last before it end within a blank of column n (blanks after them count as white), it
//   first ends the line (y one line lower) and then moves to column n, so that no text of the line
//   reads as one word with the text at the column.
//
// Fonts
//   "Courier New" is drawn with the face fontconfig substitutes for it (Liberation Mono, the same
//   metrics). The line height is the font's ascent plus descent, the character width its advance;
//   both come from the font itself, at the point size and weight set.
//
// Documents
//   The first drawing call opens the document; `newPage` starts a further page (position back to
//   (0, 0), the font kept); `endDocument` sends the job and resets the surface to a fresh document
//   (twips, position (0, 0), default font "Courier New" 10 regular). A page prints on the paper
//   set last before it ends, upright; a page whose drawings reach past that paper's printable
//   area prints on the paper turned, or else on the first of Letter, A4, Legal and A3 (upright,
//   then turned) that holds them, or else on a paper cut to them: nothing a layout draws is cut off
//   (side-by-side receipts are wider than the envelope paper they set). A picture never covers a
//   text: one whose top edge falls inside a text that begins above it, or inside a text that
//   begins left of its corner less than a line below that edge, moves down below that text, and
//   it is drawn no larger than the place its page leaves it: from its corner to the next text
//   (one that begins below its top edge, or on it right of its corner) and to the paper's edge,
//   proportions kept.
//   Print quality applies to the next document.
//
// Failures
//   An operation that the device cannot carry out throws `DeviceError` (no printer, a picture
//   that cannot be loaded, a PDF file that cannot be written). Receipt layouts run each statement
//   through the step helper, so such a failure skips one statement; the surface also remembers the
//   device failure of the current job so that the receipt driver can report the receipt as not
//   printed (`takeJobFailure`). Tests arm `failAtOperation(k)` to make the k-th following operation
//   throw, whatever the back end.
//
// The program reaches the surface through `PageSurface::printer()`; a test installs its own
// (usually a `RecordingPageSurface`) with `setInstance` and removes it with `setInstance(nullptr)`.
class PageSurface
{
public:
    enum class ScaleMode { Twips = 1, Millimetres = 6 };

    // Paper sizes and print qualities the layouts set (Windows DEVMODE codes).
    static constexpr int PaperLetter = 1;
    static constexpr int PaperEnvelope9 = 19;
    static constexpr int PaperUser = 256;
    static constexpr int QualityDraft = -1;
    static constexpr int QualityHigh = -4;

    static constexpr double TwipsPerMillimetre = 1440.0 / 25.4;

    struct FontSetting
    {
        QString name = QStringLiteral("Courier New");
        double size = 10.0;
        bool bold = false;
        int stretch = 100; // the width of its letters, in percent (a value narrowed to fit its room)
        bool operator==(const FontSetting&) const = default;
    };

    // One drawing of a page, in twips from the top-left corner of the printable area: a text with
    // its line's box (x, y, width of the text, line height), or a picture with the box it is drawn in.
    struct PageItem
    {
        enum Kind { Text, Picture };
        Kind kind = Text;
        QRectF boxTwips;
        FontSetting font;
        QString text;
        QImage picture;
        QString name; // a picture's file name
    };

    // A page when it ends: the paper it prints on (no margins; turned when landscape) and its
    // drawings, pictures already fitted to their place.
    struct PageContent
    {
        QPageLayout layout;
        QList<PageItem> items;
    };

    // The paper a page prints on: the paper of `paperCode` upright when `extentTwips` (the right and
    // bottom edges of its drawings from the printable area's corner) fits inside the printable
    // area that `marginsTwips` leave, else turned, else the first standard paper (Letter, A4, Legal,
    // A3; upright, then turned) that holds it, else a paper of the extent and margins.
    static QPageLayout pageLayoutFor(int paperCode, QSizeF extentTwips, const QMarginsF& marginsTwips);
    // Moves each picture down below the texts on its top row that reach into it, then shrinks
    // it (its proportions kept, its corner where it now is) so that it covers no text after its
    // corner and stays inside `areaTwips`, the printable size.
    static void fitPictures(QList<PageItem>& items, QSizeF areaTwips);
    // Where a text's characters stand: its box less the blanks at its two ends (empty for blanks).
    static QRectF inkBoxTwips(const PageItem& item);

    // The surface the program prints on: the installed one, else the default system printer
    // (or, when the environment names a folder in KAVRA_PRINT_TO_PDF, one PDF file per document).
    static PageSurface& printer();
    // Installs a surface for tests (not owned); nullptr goes back to the default.
    static void setInstance(PageSurface* surface);

    virtual ~PageSurface();

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    void moveTo(double x, double y);

    const FontSetting& font() const { return m_font; }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFont(const QString& name, double points, bool bold = false);

    void print(const QString& text);
    void printKeep(const QString& text);
    // The smallest size a text is drawn in: a 6-point capital stands about 1.5 mm tall.
    static constexpr double SmallestReadableSize = 6;

    // `printKeep` for a value whose place on the page is `room` wide (current unit): a text wider
    // than its room (blanks at its end aside) is drawn whole in the largest smaller size of the same
    // face that fits it (in quarter points), down to the smallest readable size, and there with
    // narrower letters as far as it needs; on the line's baseline, never cut and never into the
    // next text; the font is set back after it. It keeps no blank at the room's end: for a value
    // that stands against the text after it (a caption before its colon), whose room ends at no
    // text, or whose room already leaves the white before the next text.
    void printKeepWithin(const QString& text, double room);
    // The same for a value that another text of its line follows `room` after the current X (a
    // copy beside the next copy): the value and a blank after it, in the size it is drawn in, fit
    // the room, so that the two never read as one word, at any length of the value.
    void printKeepBefore(const QString& text, double room);
    // The font `printKeepWithin` (`printKeepBefore` with `blankAfter`) draws `text` in, and its size.
    FontSetting fontWithin(const QString& text, double room, bool blankAfter = false) const;
    double sizeWithin(const QString& text, double room) const { return fontWithin(text, room).size; }
    void tab(int column);

    // Widths and heights in the current unit.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("A")) const;
    double characterWidth() const;
    double printableWidth() const;
    double printableHeight() const;

    // A picture at its own size (pixels at the file's resolution, 96 dpi when it names none) with
    // its top-left corner at (x, y) in the current unit.
    void paintPicture(const QString& filePath, double x, double y);
    void paintPicture(const QImage& picture, double x, double y, const QString& name = {});
    static QImage loadPicture(const QString& filePath);

    // The page size a paper code selects (Letter for the user size and unknown codes).
    static QPageSize pageSizeOf(int paperCode);
    int paperSize() const { return m_paperSize; }
    void setPaperSize(int code);
    int printQuality() const { return m_printQuality; }
    void setPrintQuality(int quality);

    void newPage();
    void endDocument();

    // True between the first drawing call of a document and its end.
    bool documentOpen() const { return m_documentOpen; }

    // The first device failure since the last call (none when there was none), then forgets it.
    std::optional<DeviceError> takeJobFailure();

    // Fault injection: the k-th operation from now (1 = the next one) throws DeviceError.
    void failAtOperation(int k);

protected:
    PageSurface();

    // Back-end hooks. Positions and sizes are in twips from the top-left of the printable area.
    // drawText and drawPicture tell each drawing as it is made (a picture at its file's size).
    virtual void beginDocument() = 0;
    virtual void beginNextPage() = 0;
    virtual void finishDocument() = 0;
    virtual void drawText(double xTwips, double yTwips, const FontSetting& font, const QString& text) = 0;
    virtual void drawPicture(double xTwips, double yTwips, double widthTwips, double heightTwips,
                             const QImage& picture, const QString& name) = 0;
    // Called when a page ends (before the next page begins, or before the document finishes) with
    // the page's paper and every drawing of it; a back end that prints whole pages prints it here.
    virtual void finishPage(const PageContent& page);
    // The device's margins around the printable area, in twips (a quarter inch without a device).
    virtual QMarginsF pageMarginsTwips() const;
    // Printable area of the current paper, in twips.
    virtual double printableWidthTwips() const;
    virtual double printableHeightTwips() const;
    // Called when a paper size or print quality is set (the back end applies it when it can).
    virtual void paperSizeChanged(int code);
    virtual void printQualityChanged(int quality);

    // Paper dimensions of a paper code, in twips (Letter for the user size and unknown codes).
    static QSizeF paperSizeTwips(int code);

    void recordJobFailure(const DeviceError& error);

private:
    void countOperation();
    void openDocumentIfNeeded();
    void drawSegment(const QString& segment);
    std::optional<double> lettersEndAfter(const QString& segment) const;
    std::optional<double> lettersEndAtPen() const;
    void printKeepIn(const QString& text, const FontSetting& font);
    void endLine();
    void resetToNewDocument();
    PageContent takePage();
    double toTwips(double value) const;
    double fromTwips(double twips) const;

    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_xTwips = 0;
    double m_yTwips = 0;
    FontSetting m_font;
    int m_paperSize = PaperLetter;
    int m_printQuality = 0;
    bool m_documentOpen = false;
    int m_failCountdown = 0;
    std::optional<DeviceError> m_jobFailure;
    QList<PageItem> m_pageItems;
    // Where the last letter of the texts drawn last ends (blanks after it aside), and where they
    // left the pen: while the pen stays there, `tab` measures from that letter.
    struct LettersEnd
    {
        double penX;
        double lettersX;
    };
    std::optional<LettersEnd> m_lettersEnd;
};

/*
 * Keeps pen, font, unit and paper of a printed document and passes drawings to a back end through
 * virtual hooks. Positions are held in twips and converted at the public calls. Each text or
 * picture goes to its drawing hook at once and also into the list of the current page. When the
 * page ends, that list is emptied, the paper is chosen from the extent of the texts, the pictures
 * are fitted, and the result goes to `finishPage`. Failures of the document and page hooks are
 * both remembered and rethrown, so a caller that swallows the exception can still learn of them.
 */
#include "platform/PageSurface.h"

#include "platform/PageFontMetrics.h"
#include "platform/PdfPageSurface.h"
#include "platform/PrinterPageSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {

PageSurface* installedSurface = nullptr;

const QString lineBreak = QStringLiteral("\r\n");

} // namespace

// The installed surface is looked up at each call, so it can be swapped at any time. The default
// is chosen once: changing the environment variable after its first use has no effect.
PageSurface& PageSurface::printer()
{
    if (installedSurface)
        return *installedSurface;
    static std::unique_ptr<PageSurface> programSurface;
    if (!programSurface) {
        const QString pdfFolder = qEnvironmentVariable("KAVRA_PRINT_TO_PDF");
        if (!pdfFolder.isEmpty())
            programSurface = std::make_unique<PdfPageSurface>(QDir(pdfFolder).filePath(QStringLiteral("receipt-%1.pdf")));
        else
            programSurface = std::make_unique<PrinterPageSurface>();
    }
    return *programSurface;
}

void PageSurface::setInstance(PageSurface* surface)
{
    installedSurface = surface;
}

PageSurface::PageSurface() = default;
PageSurface::~PageSurface() = default;

double PageSurface::toTwips(double value) const
{
    return m_scaleMode == ScaleMode::Millimetres ? value * TwipsPerMillimetre : value;
}

double PageSurface::fromTwips(double twips) const
{
    return m_scaleMode == ScaleMode::Millimetres ? twips / TwipsPerMillimetre : twips;
}

// Zero means disarmed. After `failAtOperation(2)` the next operation lowers the count to 1 and
// passes, the one after it reaches 0 and throws, and later ones run normally. The setters call
// this before they touch any state, so a failed one changes nothing.
void PageSurface::countOperation()
{
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        throw DeviceError(DeviceError::PrinterError, QStringLiteral("Printer error"));
}

void PageSurface::failAtOperation(int k)
{
    m_failCountdown = k;
}

void PageSurface::recordJobFailure(const DeviceError& error)
{
    if (!m_jobFailure)
        m_jobFailure = error;
}

std::optional<DeviceError> PageSurface::takeJobFailure()
{
    return std::exchange(m_jobFailure, std::nullopt);
}

void PageSurface::setScaleMode(ScaleMode mode)
{
    countOperation();
    // The pen needs no conversion because it is stored in twips: an x of 1440 reads as 25.4 after
    // the switch to millimetres.
    m_scaleMode = mode;
}

double PageSurface::currentX() const
{
    return fromTwips(m_xTwips);
}

double PageSurface::currentY() const
{
    return fromTwips(m_yTwips);
}

void PageSurface::setCurrentX(double x)
{
    countOperation();
    m_xTwips = toTwips(x);
}

void PageSurface::setCurrentY(double y)
{
    countOperation();
    m_yTwips = toTwips(y);
}

void PageSurface::moveTo(double x, double y)
{
    countOperation();
    m_xTwips = toTwips(x);
    m_yTwips = toTwips(y);
}

void PageSurface::setFontName(const QString& name)
{
    countOperation();
    m_font.name = name;
}

void PageSurface::setFontSize(double points)
{
    countOperation();
    m_font.size = points;
}

void PageSurface::setFontBold(bool bold)
{
    countOperation();
    m_font.bold = bold;
}

void PageSurface::setFont(const QString& name, double points, bool bold)
{
    countOperation();
    // A fresh setting also puts the letter width back to 100 percent, which the setters for a
    // single property leave as it is.
    m_font = FontSetting{name, points, bold};
}

void PageSurface::openDocumentIfNeeded()
{
    if (m_documentOpen)
        return;
    try {
        beginDocument();
    } catch (const DeviceError& error) {
        recordJobFailure(error);
        throw;
    }
    // Set only once `beginDocument` has succeeded, so that after a failed opening the next drawing
    // tries again.
    m_documentOpen = true;
}

// An empty segment returns before the document is opened, so a job of empty lines alone sends
// nothing.
void PageSurface::drawSegment(const QString& segment)
{
    if (segment.isEmpty())
        return;
    openDocumentIfNeeded();
    drawText(m_xTwips, m_yTwips, m_font, segment);
    const double width = PageFontMetrics::textWidth(m_font, segment);
    PageItem item;
    item.boxTwips = QRectF(m_xTwips, m_yTwips, width, PageFontMetrics::lineHeight(m_font));
    item.font = m_font;
    item.text = segment;
    // Added after `drawText` has returned: a text whose drawing throws does not count towards the
    // page's paper or its pictures.
    m_pageItems.append(item);
    // Must be worked out before the pen moves, since it measures from the start of the segment and
    // compares the old pen with the stored one.
    const std::optional<double> lettersEnd = lettersEndAfter(segment);
    m_xTwips += width;
    m_lettersEnd.reset();
    if (lettersEnd)
        m_lettersEnd = LettersEnd{m_xTwips, *lettersEnd};
}

// With characters 120 twips wide, "AB" and two blanks drawn from x 0 give 240, although the pen
// ends at 480. A segment of blanks alone hands on the end of the letters before it.
std::optional<double> PageSurface::lettersEndAfter(const QString& segment) const
{
    qsizetype letters = segment.size();
    while (letters > 0 && segment.at(letters - 1) == QLatin1Char(' '))
        --letters;
    if (letters > 0)
        return m_xTwips + PageFontMetrics::textWidth(m_font, segment.left(letters));
    return lettersEndAtPen(); // blanks after the letters before them, if any
}

std::optional<double> PageSurface::lettersEndAtPen() const
{
    // Exact comparison works here because `penX` is a copy of the pen; moving to another x makes
    // the record stop applying.
    if (m_lettersEnd && m_lettersEnd->penX == m_xTwips)
        return m_lettersEnd->lettersX;
    return std::nullopt;
}

void PageSurface::endLine()
{
    m_xTwips = 0;
    // The step down uses the font set when the line ends, whatever sizes were drawn earlier on
    // that line.
    m_yTwips += PageFontMetrics::lineHeight(m_font);
}

void PageSurface::print(const QString& text)
{
    printKeep(text);
    endLine();
}

void PageSurface::printKeep(const QString& text)
{
    countOperation();
    // A text that ends in a line break gives an empty last segment, which leaves the pen at x 0 of
    // the next line and draws nothing.
    const QStringList segments = text.split(lineBreak);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            endLine();
        drawSegment(segments.at(i));
    }
}

PageSurface::FontSetting PageSurface::fontWithin(const QString& text, double room, bool blankAfter) const
{
    const double roomTwips = toTwips(room);
    FontSetting font = m_font;
    // Blanks at a line's end draw nothing, so they need no room.
    const auto widest = [&] {
        // `font` is captured by reference, so each call measures with the size and stretch the
        // loops below have reached.
        double width = 0;
        for (const QString& line : text.split(lineBreak)) {
            qsizetype end = line.size();
            while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
                --end;
            width = qMax(width, PageFontMetrics::textWidth(font, line.left(end)));
        }
        return width + (blankAfter ? PageFontMetrics::characterWidth(font) : 0);
    };
    // A quarter point at a time down to the smallest readable size, then a percent of the letters'
    // width at a time; a text that even half as wide does not fit is drawn so anyway, whole,
    // rather than cut.
    const double smallest = qMin(font.size, SmallestReadableSize);
    // The formula gives the next lower quarter point: 10 becomes ceil(39) / 4 = 9.75, and 10.1
    // becomes ceil(39.4) / 4 = 10. A font already below the smallest size keeps its size and can
    // only be narrowed.
    while (font.size > smallest && widest() > roomTwips)
        font.size = qMax(smallest, std::ceil(font.size * 4 - 1) / 4);
    constexpr int narrowest = 50;
    while (font.stretch > narrowest && widest() > roomTwips)
        --font.stretch;
    return font;
}

void PageSurface::printKeepIn(const QString& text, const FontSetting& font)
{
    const FontSetting own = m_font;
    m_font = font;
    // The smaller text stands on the line's baseline, as the texts beside it do.
    const double lowered = PageFontMetrics::ascent(own) - PageFontMetrics::ascent(m_font);
    // With ascents of 160 and 120 twips the pen goes down by 40, which puts both baselines at the
    // same height.
    m_yTwips += lowered;
    // Takes back the shift instead of restoring the old y, so that line breaks inside the text
    // keep their advance. It also runs when printing throws, or the surface would stay in the
    // reduced font.
    const auto restore = [&] {
        m_yTwips -= lowered;
        m_font = own;
    };
    try {
        printKeep(text);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void PageSurface::printKeepWithin(const QString& text, double room)
{
    printKeepIn(text, fontWithin(text, room));
}

void PageSurface::printKeepBefore(const QString& text, double room)
{
    printKeepIn(text, fontWithin(text, room, true));
}

void PageSurface::tab(int column)
{
    countOperation();
    const double width = PageFontMetrics::characterWidth(m_font);
    // Columns 0 and 1 both mean the left edge; column 11 at 120 twips a character is x 1200.
    const double columnX = qMax(0, column - 1) * width;
    // Text of whole characters ends on a column boundary; the metrics' rounding (1/64 of a twip per
    // character) must not move such a text across one.
    const double rounding = width / 16;
    // The pen may stand up to a quarter of a character beyond the column, here 1230, without
    // ending the line.
    const bool pastColumn = m_xTwips > columnX + width / 4;
    // Letters that end within a blank of the column would read as one word with the text there;
    // blanks typed after them are white enough.
    const std::optional<double> lettersEnd = lettersEndAtPen();
    // For column 11 the limit is 1200 - 120 + 7.5 = 1087.5: letters ending at 1080 leave a full
    // blank and stay on the line, while letters ending at 1200 touch the column and send it to the
    // next line.
    const bool againstColumn = lettersEnd && *lettersEnd > columnX - width + rounding;
    if (pastColumn || againstColumn)
        endLine();
    m_xTwips = columnX;
}

double PageSurface::textWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : text.split(lineBreak))
        widest = qMax(widest, PageFontMetrics::textWidth(m_font, line));
    return fromTwips(widest);
}

double PageSurface::textHeight(const QString& text) const
{
    return fromTwips(PageFontMetrics::lineHeight(m_font) * (text.count(lineBreak) + 1));
}

double PageSurface::characterWidth() const
{
    return fromTwips(PageFontMetrics::characterWidth(m_font));
}

double PageSurface::printableWidth() const
{
    return fromTwips(printableWidthTwips());
}

double PageSurface::printableHeight() const
{
    return fromTwips(printableHeightTwips());
}

QImage PageSurface::loadPicture(const QString& filePath)
{
    // Checked before loading so that a missing file is reported differently from one that cannot
    // be read as a picture.
    if (!QFileInfo::exists(filePath))
        throw DeviceError(DeviceError::FileNotFound, QStringLiteral("File not found: %1").arg(filePath));
    QImage picture(filePath);
    if (picture.isNull())
        throw DeviceError(DeviceError::InvalidPicture, QStringLiteral("Invalid picture: %1").arg(filePath));
    return picture;
}

void PageSurface::paintPicture(const QString& filePath, double x, double y)
{
    // The picture is loaded before the other overload counts the operation, so a file that fails
    // to load uses up no step of an armed countdown.
    paintPicture(loadPicture(filePath), x, y, QFileInfo(filePath).fileName());
}

void PageSurface::paintPicture(const QImage& picture, double x, double y, const QString& name)
{
    countOperation();
    if (picture.isNull())
        throw DeviceError(DeviceError::InvalidPicture, QStringLiteral("Invalid picture"));
    openDocumentIfNeeded();
    // Dots per metre times 0.0254 gives dots per inch, separately for each axis: 300 pixels at 300
    // dpi are one inch, 1440 twips.
    const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96.0;
    const QRectF box(toTwips(x), toTwips(y), picture.width() * 1440.0 / dpiX, picture.height() * 1440.0 / dpiY);
    drawPicture(box.x(), box.y(), box.width(), box.height(), picture, name);
    PageItem item;
    item.kind = PageItem::Picture;
    item.boxTwips = box;
    item.picture = picture;
    item.name = name;
    m_pageItems.append(item);
}

void PageSurface::setPaperSize(int code)
{
    countOperation();
    m_paperSize = code;
    paperSizeChanged(code);
}

void PageSurface::setPrintQuality(int quality)
{
    countOperation();
    m_printQuality = quality;
    printQualityChanged(quality);
}

// Called first in a document, it opens it and ends an empty page. The page's drawings are taken
// out before the hooks run, so a failure does not carry them over to the next page; the pen
// returns to the corner only on success.
void PageSurface::newPage()
{
    countOperation();
    openDocumentIfNeeded();
    try {
        finishPage(takePage());
        beginNextPage();
    } catch (const DeviceError& error) {
        recordJobFailure(error);
        throw;
    }
    m_xTwips = 0;
    m_yTwips = 0;
}

void PageSurface::endDocument()
{
    countOperation();
    const bool wasOpen = m_documentOpen;
    const PageContent lastPage = takePage();
    // Done before the back end is called, so that the surface is ready for a new document even if
    // finishing this one throws. `wasOpen` and `lastPage` hold what is still needed.
    resetToNewDocument();
    if (!wasOpen)
        return;
    try {
        finishPage(lastPage);
    } catch (const DeviceError& error) {
        recordJobFailure(error);
        // The document is finished even though its last page failed, to let the back end close its
        // job. A second failure here is dropped, and the caller gets the first.
        try {
            finishDocument();
        } catch (const DeviceError&) {
        }
        throw;
    }
    try {
        finishDocument();
    } catch (const DeviceError& error) {
        recordJobFailure(error);
        throw;
    }
}

// Only texts decide the paper; pictures are then fitted to the paper chosen. A page without
// visible text therefore stays on the paper that was set.
PageSurface::PageContent PageSurface::takePage()
{
    PageContent page;
    page.items = std::exchange(m_pageItems, {});
    QSizeF extent;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Text)
            continue;
        const QRectF ink = inkBoxTwips(item);
        if (!ink.isEmpty())
            extent = extent.expandedTo(QSizeF(ink.right(), ink.bottom()));
    }
    const QMarginsF margins = pageMarginsTwips();
    page.layout = pageLayoutFor(m_paperSize, extent, margins);
    // `fullRect` already has width and height exchanged for a landscape page, so the area for the
    // pictures follows the orientation.
    const QSizeF paper = page.layout.fullRect(QPageLayout::Point).size() * 20.0;
    fitPictures(page.items, QSizeF(paper.width() - margins.left() - margins.right(),
                                   paper.height() - margins.top() - margins.bottom()));
    return page;
}

QPageLayout PageSurface::pageLayoutFor(int paperCode, QSizeF extentTwips, const QMarginsF& marginsTwips)
{
    // Half a point of tolerance: text measured to the edge of the area still fits.
    const QSizeF needed = extentTwips.grownBy(marginsTwips) - QSizeF(10, 10);
    const auto holds = [&](const QPageSize& size, QPageLayout::Orientation orientation) {
        QSizeF paper = size.size(QPageSize::Point) * 20.0;
        if (orientation == QPageLayout::Landscape)
            paper.transpose();
        return needed.width() <= paper.width() && needed.height() <= paper.height();
    };
    QList<QPageSize> papers{pageSizeOf(paperCode)};
    for (const QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::A4, QPageSize::Legal, QPageSize::A3}) {
        // Leaves out the paper already at the head of the list, so that it is not tried twice.
        if (!papers.first().isEquivalentTo(QPageSize(id)))
            papers.append(QPageSize(id));
    }
    // Both orientations of a paper are tried before the next one, so the set paper turned is
    // preferred to a larger paper upright.
    for (const QPageSize& paper : papers) {
        for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            if (holds(paper, orientation))
                return QPageLayout(paper, orientation, QMarginsF());
        }
    }
    // Uses the full extent, without the tolerance. `ExactMatch` keeps Qt from replacing the size
    // with a standard one close to it.
    const QSizeF cut = extentTwips.grownBy(marginsTwips) / 20.0;
    return QPageLayout(QPageSize(cut, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF());
}

// Two blanks and "AB" at x 0, with characters 120 twips wide, give a box from 240 to 480. Height
// and top stay those of the whole line.
QRectF PageSurface::inkBoxTwips(const PageItem& item)
{
    if (item.kind == PageItem::Picture)
        return item.boxTwips;
    const QString trimmed = item.text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const qsizetype lead = item.text.indexOf(trimmed);
    const double before = PageFontMetrics::textWidth(item.font, item.text.left(lead));
    const double width = PageFontMetrics::textWidth(item.font, trimmed);
    return QRectF(item.boxTwips.x() + before, item.boxTwips.y(), width, item.boxTwips.height());
}

void PageSurface::fitPictures(QList<PageItem>& items, QSizeF areaTwips)
{
    for (PageItem& picture : items) {
        if (picture.kind != PageItem::Picture || picture.boxTwips.isEmpty())
            continue;
        // A text on the picture's top row (one that begins above its top edge, or left of its
        // corner less than its own line below that edge) leaves the picture no readable size: the
        // picture moves down below that text, its corner's x kept, so that it never covers a text
        // and is never shrunk to a speck by one.
        for (bool moved = true; moved;) {
            // Moving down may bring the picture onto another text, so the texts are gone through
            // again until none pushes it. The loop ends because a picture whose top is at or below
            // a text's bottom no longer intersects it, so each text can push it once at most.
            moved = false;
            for (const PageItem& text : std::as_const(items)) {
                const QRectF ink = inkBoxTwips(text);
                const QRectF& place = picture.boxTwips;
                if (text.kind == PageItem::Text && !ink.isEmpty() && ink.intersects(place)
                    && (ink.top() < place.top()
                        || (ink.left() <= place.left() && ink.top() < place.top() + ink.height()))) {
                    picture.boxTwips.moveTop(ink.bottom());
                    moved = true;
                }
            }
        }
        // A copy at full size: every limit below is a fraction of this one box, and the smallest
        // fraction wins.
        const QRectF box = picture.boxTwips;
        // The largest scale at which the picture stays on the paper ...
        double scale = qMin(1.0, qMin((areaTwips.width() - box.x()) / box.width(),
                                      (areaTwips.height() - box.y()) / box.height()));
        // ... and ends before each text after its corner that it would cover: left of a text that
        // begins right of its corner, or above one that begins below its top edge. A text that
        // begins above its top edge, or on it left of its corner, comes before the picture: the
        // picture's size cannot keep clear of it.
        for (const PageItem& text : std::as_const(items)) {
            const QRectF ink = inkBoxTwips(text);
            if (text.kind != PageItem::Text || ink.isEmpty() || !ink.intersects(box) || ink.top() < box.top()
                || (ink.top() == box.top() && ink.left() <= box.left()))
                continue;
            // Clearing a text in one direction is enough, hence the larger of the two fractions.
            // For a box 1000 by 1000 and a text that begins 600 to the right and 300 down, the
            // scale is 0.6, and the picture ends where the text begins.
            const double beside = ink.left() > box.left() ? (ink.left() - box.left()) / box.width() : 0.0;
            const double below = (ink.top() - box.top()) / box.height();
            scale = qMin(scale, qMax(beside, below));
        }
        // The scale is negative when the corner already lies beyond the printable area; the
        // picture then gets an empty box.
        picture.boxTwips.setSize(box.size() * qMax(0.0, scale));
    }
}

void PageSurface::finishPage(const PageContent&) {}

QMarginsF PageSurface::pageMarginsTwips() const
{
    // The printable width and height below subtract twice this margin, 720, as a number of their
    // own, so the values have to change together.
    return QMarginsF(360, 360, 360, 360);
}

// Paper size and print quality are left alone and carry over to the next document.
void PageSurface::resetToNewDocument()
{
    m_documentOpen = false;
    m_scaleMode = ScaleMode::Twips;
    m_xTwips = 0;
    m_yTwips = 0;
    m_font = FontSetting();
}

double PageSurface::printableWidthTwips() const
{
    // Without a device: the paper less a quarter inch at each side.
    return paperSizeTwips(m_paperSize).width() - 720.0;
}

double PageSurface::printableHeightTwips() const
{
    return paperSizeTwips(m_paperSize).height() - 720.0;
}

void PageSurface::paperSizeChanged(int) {}
void PageSurface::printQualityChanged(int) {}

QPageSize PageSurface::pageSizeOf(int paperCode)
{
    // Qt answers `Custom` for a Windows paper code it does not know, and that has no dimensions to
    // use.
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    return QPageSize(id == QPageSize::Custom ? QPageSize::Letter : id);
}

QSizeF PageSurface::paperSizeTwips(int code)
{
    return pageSizeOf(code).size(QPageSize::Inch) * 1440.0;
}

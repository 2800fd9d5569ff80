/*
 * Draws the logo pictures in memory and saves them as image files. A file name selects a short
 * text, whose letters are looked up in a dot table, enlarged by a whole number and painted as
 * black squares inside a frame. One list of file names drives both the installer and the
 * provisioning report.
 */
#include "receipts/ReceiptLogoArtwork.h"

#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "receipts/ReceiptLogos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int LogoWidth = 150;
constexpr int LogoHeight = 46;

// 5 x 7 capitals, one row per string, '#' set.
const QHash<QChar, QStringList>& glyphs()
{
    // Holds the characters logoText can return. A character without an entry yields an empty row
    // list and leaves a gap, so new logo text may need new glyphs here.
    static const QHash<QChar, QStringList> table{
        {QLatin1Char('B'), {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {QLatin1Char('G'), {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
        {QLatin1Char('I'), {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {QLatin1Char('N'), {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {QLatin1Char('O'), {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {QLatin1Char('P'), {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {QLatin1Char('R'), {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {QLatin1Char('V'), {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {QLatin1Char(' '), {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    return table;
}

QString logoText(const QString& fileName)
{
    if (fileName == ReceiptLogo::Vor46Pgn)
        return QStringLiteral("VOR PGN");
    if (fileName == ReceiptLogo::BiiMayBank)
        return QStringLiteral("BII");
    if (fileName == ReceiptLogo::Bri01 || fileName == ReceiptLogo::Bri01Bitmap)
        return QStringLiteral("BRI");
    // Any other name ends up here, so a file name added to the list without its own case gets the
    // "VOR" artwork.
    return QStringLiteral("VOR");
}

void fillRect(QImage& image, int x, int y, int width, int height)
{
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            image.setPixel(column, row, qRgb(0, 0, 0));
    }
}

} // namespace

QImage receiptLogoArtwork(const QString& fileName)
{
    QImage image(LogoWidth, LogoHeight, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    // 96 dots per inch is 96 / 0.0254, rounded to 3780 dots per metre. Receipts draw a logo at its
    // own size, so this decides how large it prints.
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    fillRect(image, 0, 0, LogoWidth, 2);
    fillRect(image, 0, LogoHeight - 2, LogoWidth, 2);
    fillRect(image, 0, 0, 2, LogoHeight);
    fillRect(image, LogoWidth - 2, 0, 2, LogoHeight);

    const QString text = logoText(fileName);
    const int cell = 6; // 5 columns and a gap
    // The largest whole scale that keeps the text within a 6-pixel margin, by integer division:
    // "VOR" gets min(138 / 18, 34 / 7) = 4, "VOR PGN" gets min(138 / 42, 34 / 7) = 3.
    const int scale = qMin((LogoWidth - 12) / (int(text.size()) * cell), (LogoHeight - 12) / 7);
    // The last letter's gap is not visible, so one scale is added back before centring: "VOR"
    // starts at (150 - 72 + 4) / 2 = 41.
    const int left = (LogoWidth - int(text.size()) * cell * scale + scale) / 2;
    const int top = (LogoHeight - 7 * scale) / 2;
    for (int i = 0; i < text.size(); ++i) {
        const QStringList& rows = glyphs().value(text.at(i));
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 5; ++column) {
                if (rows.at(row).at(column) == QLatin1Char('#'))
                    fillRect(image, left + (i * cell + column) * scale, top + row * scale, scale, scale);
            }
        }
    }
    return image;
}

QStringList receiptLogoFileNames()
{
    return {ReceiptLogo::Vor46, ReceiptLogo::Vor46Pgn, ReceiptLogo::BiiMayBank, ReceiptLogo::Bri01,
            ReceiptLogo::Bri01Bitmap};
}

QStringList installReceiptLogos(const QString& folder, bool replace)
{
    QStringList written;
    for (const QString& name : receiptLogoFileNames()) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path) && !replace)
            continue;
        // The suffix test is case-sensitive; a name that does not end in ".jpg" is written as BMP.
        const char* format = name.endsWith(QLatin1String(".jpg")) ? "JPG" : "BMP";
        if (receiptLogoArtwork(name).save(path, format, 95))
            written.append(name);
    }
    return written;
}

void provisionReceiptLogos(ProvisionRun& run)
{
    const QStringList written = installReceiptLogos(ProgramFolder::path(), run.force);
    for (const QString& name : receiptLogoFileNames()) {
        // Tested before existence, because a file just written exists too and would otherwise be
        // reported as kept.
        if (written.contains(name))
            run.say(QStringLiteral("wrote %1").arg(name));
        else if (QFileInfo::exists(ProgramFolder::filePath(name)))
            run.say(QStringLiteral("kept %1 (it exists; --force replaces it)").arg(name));
        else
            run.fail(QStringLiteral("%1 not written").arg(name));
    }
}

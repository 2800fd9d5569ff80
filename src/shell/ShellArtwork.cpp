/*
 * Paints the shell's pictures with QPainter. An icon starts as an IconArt entry in one of two
 * tables; tile paints the coloured square and then hands its painter to the entry's glyph, which
 * is either text in the artwork font or a drawing function. The tables are built on first use and
 * only read afterwards. The logo, the balance card and the toolbar pattern are painted directly,
 * without tile.
 */
#include "shell/ShellArtwork.h"

#include "controls/ControlUnits.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace ShellArtwork {

namespace {

const QString artworkFamily = QStringLiteral("DejaVu Sans");

using Glyph = std::function<void(QPainter&, int size)>;

// A new QPixmap holds undefined pixels, so it is cleared before anything is drawn on it. A
// QGuiApplication must exist by then.
QPixmap clearPixmap(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont artworkFont(qreal pixelSize, bool bold = true)
{
    QFont font(artworkFamily);
    font.setBold(bold);
    // setPixelSize takes whole pixels above zero, so the size is cut to an integer and held at 1
    // or more: 26.95 becomes 26 and 0.4 becomes 1.
    font.setPixelSize(std::max(1, int(pixelSize)));
    return font;
}

// A rounded tile in colour with a white glyph drawn on it.
QIcon tile(const QColor& colour, const Glyph& glyph, int size = 32)
{
    QPixmap pixmap = clearPixmap(QSize(size, size));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(130));
    painter.setBrush(gradient);
    painter.setPen(QPen(colour.darker(170), 1.5));
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 5.0, size / 5.0);
    // The painter still holds the gradient brush and the dark outline pen here, so a glyph must
    // set the pen and brush it needs before it draws.
    glyph(painter, size);
    return QIcon(pixmap);
}

// Short text in the artwork's font, which setup installs (every character is checked to be in it).
Glyph text(const QString& glyph)
{
    return [glyph](QPainter& painter, int size) {
        // Text of several characters gets the smaller font to fit the tile. By integer division, a
        // 32 pixel tile draws "Rp" at 12 pixels and "$" at 19.
        painter.setFont(artworkFont(glyph.size() > 1 ? size * 2 / 5 : size * 3 / 5));
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    };
}

QPen whiteStroke(int size)
{
    QPen pen(Qt::white, std::max(1.5, size / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The power sign: a ring open at the top with a bar through the gap.
void power(QPainter& painter, int size)
{
    painter.setPen(whiteStroke(size));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(size * 0.27, size * 0.3, size * 0.46, size * 0.46);
    painter.drawArc(ring, 120 * 16, -240 * 16);
    painter.drawLine(QPointF(size * 0.5, size * 0.2), QPointF(size * 0.5, size * 0.5));
}

// A printer: the paper standing out of the top, the body, the printed sheet below.
void printer(QPainter& painter, int size)
{
    // Half the size is passed to get thinner lines. A 16 pixel menu icon would come to 0.8, which
    // whiteStroke raises to its minimum of 1.5.
    painter.setPen(whiteStroke(size / 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(size * 0.32, size * 0.18, size * 0.36, size * 0.2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(size * 0.18, size * 0.38, size * 0.64, size * 0.3), size * 0.06, size * 0.06);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(size * 0.32, size * 0.6, size * 0.36, size * 0.22));
}

// An icon's colour and either its text (in the artwork's font) or a drawing.
struct IconArt
{
    QColor colour;
    QString characters;
    Glyph drawing;

    // Characters win over a drawing. An entry with neither would call an empty std::function,
    // which throws std::bad_function_call, so a new entry needs one of the two.
    QIcon icon(int size) const { return tile(colour, characters.isEmpty() ? drawing : text(characters), size); }
};

const QHash<int, IconArt>& toolbarArt()
{
    static const QHash<int, IconArt> art{
        {1, {QColor(0, 140, 70), QStringLiteral("e-V"), {}}},
        {3, {QColor(30, 90, 180), QStringLiteral("Rp"), {}}},
        {5, {QColor(200, 140, 0), QStringLiteral("$"), {}}},
        {7, {QColor(90, 90, 110), QStringLiteral("\u2699"), {}}},
        {9, {QColor(20, 130, 160), QStringLiteral("\u21E9"), {}}},
        {11, {QColor(120, 60, 160), QStringLiteral("\u2261"), {}}},
        {13, {QColor(190, 30, 30), QString(), power}},
    };
    return art;
}

const QHash<QString, IconArt>& menuArt()
{
    static const QHash<QString, IconArt> art{
        {QStringLiteral("Logout"), {QColor(190, 30, 30), QStringLiteral("\u21A9"), {}}},
        {QStringLiteral("actionPrint"), {QColor(30, 90, 180), QString(), printer}},
        {QStringLiteral("Print"), {QColor(90, 90, 110), QString(), printer}},
        {QStringLiteral("batch"), {QColor(0, 140, 70), QStringLiteral("\u2261"), {}}},
        {QStringLiteral("Calculator"), {QColor(200, 140, 0), QStringLiteral("\u00B1"), {}}},
        {QStringLiteral("Explorer"), {QColor(20, 130, 160), QStringLiteral("\u25A4"), {}}},
    };
    return art;
}

} // namespace

QIcon toolbarIcon(int index)
{
    const auto art = toolbarArt().constFind(index);
    return art == toolbarArt().constEnd() ? QIcon() : art->icon(32);
}

QStringList menuIconKeys()
{
    // Written out by hand because a QHash keeps no order. The list must match the keys of menuArt:
    // a key found only here gives a null icon, and one added only there is not listed.
    return {QStringLiteral("Logout"), QStringLiteral("actionPrint"), QStringLiteral("Print"), QStringLiteral("batch"),
            QStringLiteral("Calculator"), QStringLiteral("Explorer")};
}

QIcon menuIcon(const QString& key)
{
    const auto art = menuArt().constFind(key);
    return art == menuArt().constEnd() ? QIcon() : art->icon(16);
}

QString artworkFontFamily()
{
    return artworkFamily;
}

QString iconCharacters()
{
    QString characters;
    // The tables are walked in hash order, so the sequence is not fixed, and a character used in
    // both, such as U+2261, appears twice. Entries with a drawing add nothing.
    for (const IconArt& art : toolbarArt())
        characters += art.characters;
    for (const IconArt& art : menuArt())
        characters += art.characters;
    return characters;
}

const char* const LoginLogoResource = ":/artwork/login-logo.png";

QSize loginLogoSize()
{
    return {twipsToPixels(LoginLogoWidthTwips), twipsToPixels(LoginLogoHeightTwips)};
}

QPixmap loginLogo(const QSize& size)
{
    QPixmap stored(QString::fromLatin1(LoginLogoResource));
    // A resource that cannot be loaded gives a null pixmap of size 0 x 0, so this one comparison
    // covers both a missing picture and one of another size.
    return stored.size() == size ? stored : drawLoginLogo(size);
}

QPixmap drawLoginLogo(const QSize& size)
{
    QPixmap pixmap = clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();

    // The emblem: an orange ring around a teal disc with a white "K".
    const QRectF emblem(2, 2, h - 4, h - 4);
    QRadialGradient disc(emblem.center(), emblem.width() / 2);
    disc.setColorAt(0, QColor(70, 175, 185));
    disc.setColorAt(1, QColor(20, 90, 100));
    painter.setBrush(disc);
    painter.setPen(QPen(QColor(255, 128, 0), std::max(2.0, h / 14)));
    painter.drawEllipse(emblem);
    painter.setFont(artworkFont(h * 0.55));
    painter.setPen(Qt::white);
    painter.drawText(emblem, Qt::AlignCenter, QStringLiteral("K"));

    // The word mark beside it.
    const QRectF words(h + 6, 0, size.width() - h - 6, h);
    painter.setFont(artworkFont(h * 0.42));
    painter.setPen(Qt::white);
    // The large word stands on 0.58 of the height and the small one starts at 0.6, so they do not
    // overlap: at a height of 49 that is 28.4 and 29.4.
    painter.drawText(words.adjusted(0, 0, 0, -h * 0.42), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("KAVRA"));
    painter.setFont(artworkFont(h * 0.22, false));
    painter.setPen(QColor(255, 190, 110));
    painter.drawText(words.adjusted(0, h * 0.6, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("PAYMENT GATEWAY"));
    return pixmap;
}

QPixmap balancePicture(const QSize& size)
{
    QPixmap pixmap = clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // A light card, so the dark blue texts over it read well.
    const QRectF card(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0, QColor(235, 248, 248));
    face.setColorAt(1, QColor(200, 228, 230));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(255, 128, 0), 2));
    painter.drawRoundedRect(card, 8, 8);

    // A stack of three coins in the top left corner, above the texts.
    const qreal coin = std::min(size.height() * 0.22, 28.0);
    for (int i = 0; i < 3; ++i) {
        // Each coin moves right by 0.45 of the coin width and up by 2 pixels, partly covering the
        // one before. With a coin of 28 they start at x 10, 22.6 and 35.2, and at y 10, 8 and 6.
        const QRectF face(10 + i * coin * 0.45, 6 + (2 - i) * 2, coin, coin * 0.8);
        painter.setBrush(QColor(230, 170, 30));
        painter.setPen(QPen(QColor(150, 100, 0), 1.2));
        painter.drawEllipse(face);
    }
    painter.setFont(artworkFont(coin * 0.45));
    painter.setPen(QColor(120, 80, 0));
    // This is the rectangle of the loop's last coin (i = 2), the one on top, so a change to the
    // steps in the loop must be repeated here.
    painter.drawText(QRectF(10 + 2 * coin * 0.45, 6, coin, coin * 0.8), Qt::AlignCenter, QStringLiteral("Rp"));
    return pixmap;
}

// The brush repeats this 8 by 8 tile, and its line runs from corner to corner, so neighbouring
// tiles join into unbroken diagonals. The base colour has the same numbers as
// kavraBackgroundColour in ShellWindows.cpp.
QBrush toolbarPattern()
{
    QPixmap pattern(8, 8);
    pattern.fill(QColor(50, 140, 150));
    QPainter painter(&pattern);
    painter.setPen(QColor(60, 155, 165));
    painter.drawLine(0, 7, 7, 0);
    return QBrush(pattern);
}

} // namespace ShellArtwork

#include "ShellArtwork.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace ShellArtwork {

namespace {

// A rounded tile in colour with a short white glyph.
QIcon tile(const QColor& colour, const QString& glyph, int size = 32)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(130));
    painter.setBrush(gradient);
    painter.setPen(QPen(colour.darker(170), 1.5));
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? size * 2 / 5 : size * 3 / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(int index)
{
    switch (index) {
    case 1:
        return tile(QColor(0, 140, 70), QStringLiteral("e-V"));
    case 3:
        return tile(QColor(30, 90, 180), QStringLiteral("Rp"));
    case 5:
        return tile(QColor(200, 140, 0), QStringLiteral("$"));
    case 7:
        return tile(QColor(90, 90, 110), QStringLiteral("\u2699"));
    case 9:
        return tile(QColor(20, 130, 160), QStringLiteral("\u21E9"));
    case 11:
        return tile(QColor(120, 60, 160), QStringLiteral("\u2261"));
    case 13:
        return tile(QColor(190, 30, 30), QStringLiteral("\u23FB"));
    default:
        return QIcon();
    }
}

QStringList menuIconKeys()
{
    return {QStringLiteral("Logout"), QStringLiteral("actionPrint"), QStringLiteral("Print"), QStringLiteral("batch"),
            QStringLiteral("Calculator"), QStringLiteral("Explorer")};
}

QIcon menuIcon(const QString& key)
{
    static const QHash<QString, QPair<QColor, QString>> pictures{
        {QStringLiteral("Logout"), {QColor(190, 30, 30), QStringLiteral("\u21A9")}},
        {QStringLiteral("actionPrint"), {QColor(30, 90, 180), QStringLiteral("\u2399")}},
        {QStringLiteral("Print"), {QColor(90, 90, 110), QStringLiteral("\u2399")}},
        {QStringLiteral("batch"), {QColor(0, 140, 70), QStringLiteral("\u2261")}},
        {QStringLiteral("Calculator"), {QColor(200, 140, 0), QStringLiteral("\u00B1")}},
        {QStringLiteral("Explorer"), {QColor(20, 130, 160), QStringLiteral("\u25A4")}},
    };
    const auto picture = pictures.constFind(key);
    return picture == pictures.constEnd() ? QIcon() : tile(picture->first, picture->second, 16);
}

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

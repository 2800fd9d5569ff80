#pragma once

#include <QBrush>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The shell's own pictures, drawn in code: toolbar and menu icons and the toolbar's background
// pattern.
namespace ShellArtwork {

// The icon of a toolbar button by its index (1 e-Voucher, 3 Pembayaran, 5 Cek Saldo, 7 Setting,
// 9 Update, 11 Terpadu, 13 Keluar); a null icon for other indexes.
QIcon toolbarIcon(int index);

// The menu icon list: its keys, in order, and the picture of a key.
QStringList menuIconKeys();
QIcon menuIcon(const QString& key);

// The font of the icons' text glyphs, and every character they draw in it (the font has each one,
// so no icon shows an empty box).
QString artworkFontFamily();
QString iconCharacters();

// The login window's logo (an emblem and the word mark), in twips as the window places it.
constexpr int LoginLogoWidthTwips = 3495;
constexpr int LoginLogoHeightTwips = 735;
QSize loginLogoSize();

// The logo is fixed artwork: kavra-client carries it drawn once, when it was built (resource
// LoginLogoResource, made by kavra-login-logo with drawLoginLogo). loginLogo gives that picture
// when it is carried and of the size asked, else draws it.
extern const char* const LoginLogoResource;
QPixmap loginLogo(const QSize& size);
QPixmap drawLoginLogo(const QSize& size);

// The light card behind the deposit balance window's texts, drawn at the size given.
QPixmap balancePicture(const QSize& size);

// The pattern of the toolbar's background.
QBrush toolbarPattern();

} // namespace ShellArtwork

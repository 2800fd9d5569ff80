#include "shell/ShellArtwork.h"

#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

// No icon shows an empty box: the font installed by setup has every character the icons draw as
// text, and the icons drawn as pictures (the exit and print ones) put white strokes on their tile.
TEST(ShellArtwork, IconsDrawOnlyWhatTheInstalledFontHas)
{
    const QRawFont font = QRawFont::fromFont(QFont(ShellArtwork::artworkFontFamily()));
    ASSERT_TRUE(font.isValid());
    ASSERT_EQ(font.familyName(), ShellArtwork::artworkFontFamily());
    for (const char32_t character : ShellArtwork::iconCharacters().toUcs4())
        EXPECT_TRUE(font.supportsCharacter(character)) << std::hex << quint32(character);

    const auto whitePixels = [](const QIcon& icon, int size) {
        const QImage image = icon.pixmap(size, size).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).lightness() > 240 ? 1 : 0;
        return count;
    };
    EXPECT_GT(whitePixels(ShellArtwork::toolbarIcon(13), 32), 20) << "Keluar (F8)";
    for (const QString key : {"actionPrint", "Print"})
        EXPECT_GT(whitePixels(ShellArtwork::menuIcon(key), 16), 10) << key.toStdString();
}

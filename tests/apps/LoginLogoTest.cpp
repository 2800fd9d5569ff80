#include "shell/ShellArtwork.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// The client carries the login logo drawn when it was built; the login window takes that picture
// instead of drawing it, and it is the picture the drawing gives.
TEST(LoginLogo, IsCarriedAsDrawnAndTakenInsteadOfDrawnAgain)
{
    const QSize size = ShellArtwork::loginLogoSize();
    const QPixmap stored(QString::fromLatin1(ShellArtwork::LoginLogoResource));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.size(), size);
    EXPECT_EQ(stored.toImage().convertToFormat(QImage::Format_ARGB32),
              ShellArtwork::drawLoginLogo(size).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(ShellArtwork::loginLogo(size).cacheKey(), stored.cacheKey());
    // Another size than the carried one is drawn.
    EXPECT_EQ(ShellArtwork::loginLogo(size * 2).size(), size * 2);
}

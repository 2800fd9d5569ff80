#include "shell/ShellArtwork.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

// kavra-login-logo FILE: a build step, not part of the installed programs. It draws the login
// window's logo once into FILE (PNG), which kavra-client then carries as a resource, so the
// client does not draw the same picture at every start.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavra-login-logo FILE.png\n");
        return 2;
    }
    const QPixmap logo = ShellArtwork::drawLoginLogo(ShellArtwork::loginLogoSize());
    return logo.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

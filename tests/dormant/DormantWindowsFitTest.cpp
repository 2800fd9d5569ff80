/*
 * Builds the chat server and chat client windows, checks that their captions fit, and saves
 * pictures of them. Each test brings its window into a state first, since the text shown and the
 * window's size depend on it, then calls expectWindowFits and saveOnScreens. The widgets listed in
 * expectWindowFits are the ones excepted from the check.
 */
#include "dormant/frmKavraChatClient.h"
#include "dormant/frmKavraChatServer.h"

#include "core/ClientRegistry.h"
#include "dormant/DormantWindows.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "support/TimerDriving.h"
#include "support/WindowFit.h"

#include <gtest/gtest.h>

// Every caption of the dormant windows reads whole at the window's own size, and the windows are
// grabbed where they stand on both screen sizes (build/screens/).

namespace {

// Grabs the window once and paints that picture on an empty desktop of each size, at the place
// positionKeptOn gives for the design position. The window must not reach past the right or bottom
// edge.
void saveOnScreens(QWidget& window, const QString& name, QPoint designPosition)
{
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    const QPixmap picture = window.grab();
    for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        const QPoint at = positionKeptOn(QRect(designPosition, window.size()), QRect(QPoint(0, 0), screen));
        EXPECT_LE(at.x() + window.width(), screen.width());
        EXPECT_LE(at.y() + window.height(), screen.height());
        QPixmap desktop(screen);
        desktop.fill(QColor(0, 128, 128));
        // The painter is a temporary that ends with this statement, so the pixmap is no longer
        // being painted on when it is saved.
        QPainter(&desktop).drawPixmap(at, picture);
        desktop.save(QStringLiteral(KAVRA_BINARY_DIR "/screens/%1-%2.png").arg(name).arg(screen.width()));
    }
}

} // namespace

TEST(DormantWindowsFit, ChatServerClosedAndWithItsPanelOpen)
{
    TestEnvironment env;
    frmKavraChatServer server(0);
    server.txtObrol->appendPlainText(QStringLiteral("Client Baru dengan ID 1000 and IP 192.168.100.200 Terhubung!"));
    // The panel's controls lie beyond the closed window's edge by design.
    expectWindowFits(&server, {server.Label1, server.txtClient, server.Label2, server.txtclient1, server.cmdUpdateInfo});
    saveOnScreens(server, QStringLiteral("frmKavraChatServer"), QPoint(195, 167));

    server.cmdMenu->click();
    // The timer is fired by hand until its own handler stops it, so the panel opens fully without
    // waiting in real time.
    while (server.Timer1->isActive())
        fireTimer(server.Timer1);
    // With the panel open nothing is excepted any more: the controls listed above must now fit
    // too.
    expectWindowFits(&server);
    saveOnScreens(server, QStringLiteral("frmKavraChatServer-panel"), QPoint(195, 167));
}

TEST(DormantWindowsFit, ChatClient)
{
    TestEnvironment env;
    // Written before the window is constructed, so the profile is there whenever the window reads
    // it.
    env.writeFile("Setting.ini", "[Profile]\r\nnama=Toko Maju\r\nalamat=Jl. Mawar 1\r\n");
    frmKavraChatClient client;
    // The three texts differ in width, so each is checked in the same label.
    for (const char* state : {"Disconected", "Connected", "Error"}) {
        client.Label2->setText(QString::fromLatin1(state));
        expectWindowFits(&client, {client.Shape3}); // the footer band runs past both sides
    }
    client.txtStatus->appendPlainText(QStringLiteral("Toko Maju : Printer macet"));
    client.txtStatus->appendPlainText(QStringLiteral("CS Kavra : Kami cek sekarang"));
    saveOnScreens(client, QStringLiteral("frmKavraChatClient"), QPoint(100, 100));
}

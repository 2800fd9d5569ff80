/*
 * Works on the chat window it is given, using the slot number as the shared index of its socket
 * list, in-use table and address list, with 0 kept free to mean that no slot is left.
 */
#include "dormant/mMain.h"

#include "dormant/frmKavraChatServer.h"

#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "core/Settings.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpSocket>

namespace {

constexpr int ServiceMessageBufferSize = 255;

void appendLine(QPlainTextEdit* box, const QString& text)
{
    box->appendPlainText(text);
    box->moveCursor(QTextCursor::End);
}

} // namespace

bool loadClientSockets(frmKavraChatServer& window)
{
    // Index 0 gets a socket too, so that a slot number is its own index: with 3 clients the list
    // holds 4 sockets, 0 to 3. Sockets already there are kept, and the window owns the new ones.
    window.sckTerima.reserve(window.maxClients() + 1);
    while (window.sckTerima.size() <= window.maxClients())
        window.sckTerima << new QTcpSocket(&window);
    return true;
}

qint16 findFreeClientSlot(const frmKavraChatServer& window)
{
    // The shorter list sets the limit, so a slot that has a table entry but no socket is not
    // handed out.
    const qsizetype slotCount = qMin(window.clientSlotInUse.size(), window.sckTerima.size());
    for (qsizetype slot = 1; slot < slotCount; ++slot) {
        if (!window.clientSlotInUse.at(slot))
            return qint16(slot);
    }
    return 0;
}

void appendChatLog(frmKavraChatServer& window, const QString& text)
{
    appendLine(window.txtObrol, text);
}

void appendNewMessage(frmKavraChatServer& window, const QString& text)
{
    appendLine(window.txtClient, text);
}

void refreshClientList(frmKavraChatServer& window)
{
    window.lstClients->clear();
    for (qsizetype slot = 1; slot < window.clientSlotInUse.size(); ++slot) {
        if (window.clientSlotInUse.at(slot))
            window.lstClients->addItem(QStringLiteral("Client %1 (%2)").arg(slot).arg(window.clientAddress.value(slot)));
    }
}

void readServiceMessage(QString& message)
{
    message = PrivateProfile::getString(QStringLiteral("info"), QStringLiteral("pesan"), QStringLiteral(" "),
                                        ServiceMessageBufferSize, ProgramFolder::filePath(PesanLayananFileName))
                  .trimmed();
}

#pragma once

#include <QString>

class frmKavraChatServer;

// The chat server window's module procedures. Each acts on the loaded window it is given.

// Creates the client slots 1 to maxClients in ascending order; true when all were created.
bool loadClientSockets(frmKavraChatServer& window);
// The lowest slot whose client table entry is free; 0 when every slot is taken.
qint16 findFreeClientSlot(const frmKavraChatServer& window);
// One line at the end of the log box (txtObrol), which scrolls to it; the box keeps its last lines only.
void appendChatLog(frmKavraChatServer& window, const QString& text);
// The same on the "Pesan Baru" box (txtClient).
void appendNewMessage(frmKavraChatServer& window, const QString& text);
// The client list again: "Client <slot> (<IP address>)" for every slot in use, in slot order.
void refreshClientList(frmKavraChatServer& window);
// [info] pesan of PesanLayanan.ini in the program folder, at most 254 characters, then trimmed;
// empty when the file, section or key is missing.
void readServiceMessage(QString& message);

#pragma once

#include <QString>

// The point-of-sale stand-in for the demo and the tests: a SQLite file with the chain's four
// tables (schema in db/PosStandIn.sql), one staff member and the terminal row of this client.
struct PosStandInSetup {
    QString file;          // the SQLite file to create
    QString terminalId;    // the client's terminal id the POS terminal is bound to
    QString staffId = QStringLiteral("KASIR01");
    QString staffName = QStringLiteral("Kasir Demo");
    QString staffPin = QStringLiteral("1234");
    QString posTerminalNo = QStringLiteral("POS-01");
    QString storeNo = QStringLiteral("TOKO-01");
};

// Creates the file; an existing file is kept unless replace is true. Returns an empty text on
// success, else what went wrong.
QString createPosStandIn(const PosStandInSetup& setup, bool replace);

// The schema text delivered with the program.
QString posStandInSchema();

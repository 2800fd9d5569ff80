#include "MainWindowControls.h"

#include "DatabaseError.h"
#include "SharedRecords.h"

#include <QStringList>

MainWindowControls& MainWindowControls::instance()
{
    return SharedRecords::instanceOf<MainWindowControls>();
}

void MainWindowControls::reset()
{
    instance() = MainWindowControls();
}

void throwMissingControl(const char* name)
{
    throwDatabaseError(QStringLiteral("Object variable not set: %1").arg(QString::fromLatin1(name)),
                       QStringLiteral("MainWindowControls"));
}

QStringList transactionListHeaders()
{
    return {QStringLiteral("Log ID"),
            QStringLiteral("Tanggal Transaksi"),
            QStringLiteral("Type Transaksi"),
            QStringLiteral("ProductID"),
            QStringLiteral("Amount"),
            QStringLiteral("No Tujuan"),
            QStringLiteral("No_Struk"),
            QStringLiteral("VoucherSN"),
            QStringLiteral("ReferenceNo"),
            QStringLiteral("Customer ID"),
            QStringLiteral("Status"),
            QStringLiteral("StaffID"),
            QStringLiteral("TerminalID"),
            QStringLiteral("Saldo Deposit Sebelum Trx"),
            QStringLiteral("Saldo Deposit Setelah Trx")};
}

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

// The link to the retail chain's point-of-sale database: the staff check of the login, the
// terminal and store lookup of the main window, the settlement gate before a mobile top-up, and
// the rows that record a top-up for the chain's settlement.
//
// The connection goes through ODBC; the driver is a setting (PosOdbcDriver: FreeTDS reaches SQL
// Server). With a SQLite driver the database value names the stand-in file, which is attached as
// "dbo" as well, so the same statements run on both.

// Values of the main window, filled at its start.
struct PosTerminalInfo {
    QString terminalId;
    QString staffId;
    QString posTerminalNo;
    QString storeNo;
};
PosTerminalInfo& posTerminalInfo();

// What a point-of-sale insert reads of the top-up frame, the selected list row and the last
// top-up answer. voucherSn is replaced by referenceNo when its numeric value is 0, and the
// caller's value changes with it.
struct PosTopupSale {
    QString topupType;      // imgCboType: "Seluler" marks a mobile top-up
    QString cardName;       // imgcboProduct
    QString amountText;     // cboAmountTopup, as shown
    QString destination;    // txtDestination
    QString listAmount;     // "Amount" of the selected ListView1 row (checked top-up)
    qint32 traceNo = 0;     // GatewayExchange.traceNo
    QString referenceNo;    // TopupAnswer.referenceNo
    QString voucherSn;      // TopupAnswer.voucherSn
    QString refDestination; // TopupAnswer.refDestination
};

// The fixed names of the chain's tables.
namespace PosTables {
inline const QString Schema = QStringLiteral("dbo");
inline const QString Staff = QStringLiteral("Palindra Sukma Jaya, PT$Staff");
inline const QString Terminal = QStringLiteral("Palindra Sukma Jaya, PT$POS Terminal");
inline const QString KavraTransaction = QStringLiteral("Palindra Sukma Jaya, PT$Kavra Transaction");
inline const QString Vendo21 = QStringLiteral("vendo21");
} // namespace PosTables

// ODBC connection text: each value passed as a value, so no setting can add a keyword.
QString posConnectionString(const QString& driver, const QString& server, const QString& user,
                            const QString& password, const QString& database);
// A value for an ODBC connection text: as it stands when it is plain, else in braces.
QString odbcValue(const QString& value);

// The stand-in database the settings name, with its journals: the program's files wherever they
// lie, which no export may replace. Read quietly: a check must not ask for missing settings.
QStringList standInFiles();

// The one point-of-sale connection. openPosDb replaces it with a new one; keepPosDb keeps it while
// it is open on the current settings (and, for the stand-in, the same file), so that the gate and
// the insert of one sale, and the sales that follow, share one connection and one ODBC environment.
QSqlDatabase posConnection();
bool openPosDb();
enum class PosOpening { Kept, Opened, Failed };
PosOpening keepPosDb();
void closePosDb();

// True when a staff row carries this id and PIN; a failing query throws its description.
bool posStaffExists(const QString& userId, const QString& pin);

QString getStaffId();
// Fills posTerminalInfo's terminal and store numbers; false when there is no connection, which is
// told (the caller closes the main window).
bool loadPosTerminalInfo();

// The settlement gate: 0 not clear or no connection (told), 1 clear, 2 the query failed.
qint16 queryPosSettlement();
// True when a top-up may go on. clearTopupInputs runs after a refusal for unsettled rows;
// connectionLost when there is no connection, which is told (the caller closes the main window).
bool checkPosSettlement(const std::function<void()>& clearTopupInputs, const std::function<void()>& connectionLost);

QString lookupTopupPlu(const PosTopupSale& sale);
void insertPosTopup(PosTopupSale& sale);
void insertPosCheckedTopup(PosTopupSale& sale);

// "1754-01-01 hh:mm:ss.mmm" of the time given.
QString posTimeValue(const QTime& time);

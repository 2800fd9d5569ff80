/*
 * Links top-up sales to the point-of-sale database: a gate looks for unsettled rows before a sale,
 * and an insert records the sale afterwards. Both reach the database through keepPosDb, which
 * reuses the shared connection while it still matches the settings. Prepared statements and their
 * texts live as long as that connection and are dropped with it. The shared terminal record
 * supplies the numbers they use, so loadPosTerminalInfo has to fill it first. Database failures
 * inside travel as KavraError, and the gate and insert functions turn them into messages.
 */
#include "shell/PosLink.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "platform/ProgramFolder.h"
#include "core/ClientRegistry.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "platform/FileStamp.h"
#include "core/SharedDatabase.h"
#include "core/Settings.h"
#include "shell/ShellSettings.h"
#include "core/TextNumbers.h"
#include "core/ResultSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QHash>

#include <array>
#include <memory>
#include <optional>

namespace {

const QString PosConnectionName = QStringLiteral("kavra-pos");
const QString NoPosConnectionMessage =
    QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database");

void tellNoPosConnection()
{
    showInformation(NoPosConnectionMessage);
}

bool isSqliteDriver(const QString& driver)
{
    return driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

// A relative database name is resolved against the program folder, not the current directory.
QString standInFile(const QString& database)
{
    return QDir::isAbsolutePath(database) ? database : ProgramFolder::filePath(database);
}

} // namespace

QStringList standInFiles()
{
    if (!isSqliteDriver(ShellSettings::posOdbcDriver()))
        return {};
    const QString cipherText = readSettingValue(DbSettingsSection, DbNameKey, DbSettingBufferSize);
    const QString database = cipherText.isEmpty() ? QString() : decryptWithInstallationKey(cipherText);
    if (database.isEmpty())
        return {};
    const QString file = standInFile(database);
    // SQLite appends these suffixes to the full file name, so pos.db has pos.db-journal beside it.
    return {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
}

namespace {

// A table or column name quoted by the connection's own driver.
QString quoted(const QString& name, QSqlDriver::IdentifierType type = QSqlDriver::FieldName)
{
    // The quoting style comes from the driver, so statement texts have to be built after the
    // connection has been opened.
    return posConnection().driver()->escapeIdentifier(name, type);
}

QString posTable(const QString& table)
{
    return quoted(PosTables::Schema, QSqlDriver::TableName) + QLatin1Char('.') + quoted(table, QSqlDriver::TableName);
}

QString columnList(const QStringList& columns)
{
    QStringList quotedColumns;
    for (const QString& column : columns)
        quotedColumns << quoted(column);
    return quotedColumns.join(QStringLiteral(", "));
}

QString terminalIdOfRegistry()
{
    return readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
}

QString posErrorDescription(const QSqlError& error)
{
    // A driver may report a failure without text; the fallback keeps the message from being blank.
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("kesalahan database POS") : text;
}

[[noreturn]] void throwPosError(const QSqlError& error)
{
    throw KavraError(KavraError::InternalError, posErrorDescription(error), QStringLiteral("POS"));
}

// The statements that run at every sale (the settlement gate, the top-up's insert), prepared once
// on the kept connection, keyed by their text, and let go with the connection (closePosDb), so that
// a connection made anew prepares them anew. Held on the heap: they are never destroyed after the
// database driver has gone at the program's end.
QHash<QString, QSqlQuery*>& keptPosStatements()
{
    static auto* kept = new QHash<QString, QSqlQuery*>;
    return *kept;
}

// The texts of the statements every sale runs, quoted by the kept connection's driver: made at
// their first use on a connection and let go with it, as the statements are.
enum class KeptPosText { UnsettledRows, TopupInsert, CheckedTopupInsert, Count };

// One slot for each KeptPosText value. Count must stay the last enumerator because it sizes the
// array.
std::array<std::optional<QString>, size_t(KeptPosText::Count)>& keptPosTexts()
{
    static std::array<std::optional<QString>, size_t(KeptPosText::Count)> texts;
    return texts;
}

// Calls `make` only while the slot is empty, which is at the first use after a connection was
// opened. The returned reference holds until forgetKeptPosStatements resets the slot, so it must
// not be kept across closePosDb.
const QString& keptPosText(KeptPosText which, QString (*make)())
{
    std::optional<QString>& text = keptPosTexts()[size_t(which)];
    if (!text)
        text = make();
    return *text;
}

void forgetKeptPosStatements()
{
    QHash<QString, QSqlQuery*>& kept = keptPosStatements();
    // qDeleteAll deletes the queries but leaves their pointers in the hash, hence the clear that
    // follows.
    qDeleteAll(kept);
    kept.clear();
    for (std::optional<QString>& text : keptPosTexts())
        text.reset();
}

// Whether a kept statement that failed may run once more: a query may, a write never, since a
// write whose failure came after the server took it would record the sale twice.
enum class OnKeptFailure { TryFresh, Throw };

// A kept statement run with its values bound in order. The caller reads its rows and then calls
// finish(), so that it holds no cursor until the next sale. A kept statement that fails is let go,
// so the next run prepares it anew; a query is tried once more freshly prepared at once (a driver
// may drop prepared statements at a commit). A failure that is not tried again throws its error's
// description.
QSqlQuery& runKeptPosStatement(const QString& text, const QVariantList& values, OnKeptFailure onFailure)
{
    QHash<QString, QSqlQuery*>& kept = keptPosStatements();
    // At most two rounds. With nothing kept, the first round is already fresh and a failure
    // throws. With a kept statement and TryFresh, a failed first round discards it and the second
    // round prepares it again; a second failure throws.
    for (bool fresh = !kept.contains(text);; fresh = true) {
        if (fresh) {
            // The unique_ptr frees the query if prepare fails and the error is thrown; ownership
            // passes to the hash only after success.
            auto prepared = std::make_unique<QSqlQuery>(posConnection());
            prepared->setForwardOnly(true);
            if (!prepared->prepare(text))
                throwPosError(prepared->lastError());
            delete kept.take(text);
            kept.insert(text, prepared.release());
        }
        QSqlQuery* query = kept.value(text);
        // Values go to the placeholders by position, so their order must follow the statement's
        // text. Binding again overwrites the values of the previous sale.
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, values.at(i));
        if (query->exec())
            return *query;
        // Copied before the query is deleted, because the error is still needed for the throw.
        const QSqlError error = query->lastError();
        delete kept.take(text);
        if (fresh || onFailure == OnKeptFailure::Throw)
            throwPosError(error);
    }
}

// A statement with its values bound in order; throws the error's description when it fails.
QSqlQuery runPosStatement(const QString& text, const QVariantList& values)
{
    // Prepares anew on each call and hands the query to the caller, which suits lookups that do
    // not belong to every sale.
    QSqlQuery query(posConnection());
    query.setForwardOnly(true);
    if (!query.prepare(text))
        throwPosError(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throwPosError(query.lastError());
    return query;
}

} // namespace

// One record for the whole program. The gate and the inserts refresh terminalId from the registry,
// but posTerminalNo and storeNo change only in loadPosTerminalInfo as far as this code goes.
PosTerminalInfo& posTerminalInfo()
{
    static PosTerminalInfo info;
    return info;
}

// Makes a value fit for a connection string. Text with a special character, a control character or
// blanks at either end is put in braces, with each closing brace doubled: "a;b" becomes "{a;b}"
// and "a}b" becomes "{a}}b}". Other text, the empty one included, is returned as it is.
QString odbcValue(const QString& value)
{
    static const QString special = QStringLiteral(";{}=[]()?*!@,");
    bool plain = value == value.trimmed();
    for (const QChar character : value)
        plain = plain && !special.contains(character) && character.unicode() >= 0x20;
    if (plain)
        return value;
    QString braced = value;
    braced.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

QString posConnectionString(const QString& driver, const QString& server, const QString& user,
                            const QString& password, const QString& database)
{
    // The name is enclosed in braces here, so a closing brace inside it would end the part early;
    // it is removed from a copy.
    const QString driverPart = QStringLiteral("DRIVER={") + QString(driver).remove(QLatin1Char('}')) + QStringLiteral("};");
    // SQLite needs just the file, so server, user and password are left out.
    if (isSqliteDriver(driver))
        return driverPart + QStringLiteral("Database=") + odbcValue(standInFile(database)) + QLatin1Char(';');
    return driverPart + QStringLiteral("SERVER=") + odbcValue(server) + QStringLiteral(";DATABASE=")
        + odbcValue(database) + QStringLiteral(";UID=") + odbcValue(user) + QStringLiteral(";PWD=")
        + odbcValue(password) + QLatin1Char(';');
}

// The returned handle refers to the same connection as the shared one. A copy still held when
// closePosDb removes the connection would be left unusable.
QSqlDatabase posConnection()
{
    return SharedDatabase::instance().posConnection;
}

void closePosDb()
{
    // The order matters: the queries go first because they use the connection, then it is closed,
    // then the shared handle is replaced by an empty one. Qt expects no handle or query to be left
    // when removeDatabase runs. With nothing open the function does no harm, so it can be called
    // before every opening.
    forgetKeptPosStatements();
    QSqlDatabase& connection = SharedDatabase::instance().posConnection;
    if (connection.isOpen())
        connection.close();
    connection = QSqlDatabase();
    if (QSqlDatabase::contains(PosConnectionName))
        QSqlDatabase::removeDatabase(PosConnectionName);
}

namespace {

struct PosTarget
{
    QString driver;
    DbSettings settings;
    QString connectionText;
};

// Reads the settings again on each call, so a changed server or password shows up as a different
// connection text.
PosTarget currentPosTarget()
{
    PosTarget target{ShellSettings::posOdbcDriver(), readDbSettings(), QString()};
    target.connectionText = posConnectionString(target.driver, target.settings.server, target.settings.user,
                                                target.settings.password, target.settings.database);
    return target;
}

// The stand-in file the kept connection was opened on; a file replaced since is opened anew.
std::optional<FileStamp>& keptStandInFile()
{
    static std::optional<FileStamp> stamp;
    return stamp;
}

// Starts by closing the old connection, so a failure leaves no open one behind. Each failure shows
// its own message here, and callers may add a general one.
bool openPosConnection(const PosTarget& target)
{
    closePosDb();
    const QString& driver = target.driver;
    const DbSettings& settings = target.settings;
    // SQLite creates a missing file when it opens one, which would yield an empty database in
    // place of an error.
    if (isSqliteDriver(driver) && !QFileInfo::exists(standInFile(settings.database))) {
        showInformation(QStringLiteral("database POS %1 tidak ditemukan").arg(standInFile(settings.database)));
        return false;
    }
    SharedDatabase::instance().posConnection = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), PosConnectionName);
    QSqlDatabase& connection = SharedDatabase::instance().posConnection;
    connection.setDatabaseName(target.connectionText);
    // Both limits are in seconds and keep an unreachable server from holding up the counter for
    // long.
    connection.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
    if (!connection.open()) {
        showInformation(posErrorDescription(connection.lastError()));
        return false;
    }
    if (isSqliteDriver(driver)) {
        QSqlQuery attach(connection);
        // SQLite reads the prefix before a table name as the name of an attached database.
        // Attaching the same file again as dbo lets names with that schema resolve as they do on a
        // server.
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS dbo"));
        attach.addBindValue(standInFile(settings.database));
        if (!attach.exec()) {
            showInformation(posErrorDescription(attach.lastError()));
            // Closed again because keptConnectionServes would otherwise accept a connection that
            // lacks the dbo name.
            connection.close();
            return false;
        }
        keptStandInFile() = FileStamp::of(standInFile(settings.database));
    }
    return true;
}

bool keptConnectionServes(const PosTarget& target)
{
    const QSqlDatabase connection = posConnection();
    // The connection's database name is the full connection text, so comparing it detects any
    // changed setting that goes into that text.
    if (!connection.isValid() || !connection.isOpen() || connection.databaseName() != target.connectionText)
        return false;
    if (!isSqliteDriver(target.driver))
        return true;
    const std::optional<FileStamp> now = FileStamp::of(standInFile(target.settings.database));
    return now && keptStandInFile() && now->sameFile(*keptStandInFile());
}

} // namespace

// Opens anew even when a good connection exists; keepPosDb is the one that spares the work.
bool openPosDb()
{
    return openPosConnection(currentPosTarget());
}

// Kept and Opened are told apart because the settlement gate repeats a failed query only on a
// connection that was kept.
PosOpening keepPosDb()
{
    const PosTarget target = currentPosTarget();
    if (keptConnectionServes(target))
        return PosOpening::Kept;
    return openPosConnection(target) ? PosOpening::Opened : PosOpening::Failed;
}

// Needs an open connection and throws KavraError when the query fails. The pin is bound first
// because Password2 is the first condition in the text.
bool posStaffExists(const QString& userId, const QString& pin)
{
    QSqlQuery query = runPosStatement(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
                                          .arg(posTable(PosTables::Staff), quoted(QStringLiteral("Password2")),
                                               quoted(QStringLiteral("ID"))),
                                      {pin, userId});
    return query.next();
}

// An empty result stands for no row, a blank id or a failed read, the last of which is shown here.
// insertPosRow writes nothing in that case.
QString getStaffId()
{
    try {
        openKavraDb();
        // The first row in the table's stored order; the table holds the one staff of the counter.
        QueryRows staff(QStringLiteral("SELECT StaffID FROM tblStaff LIMIT 1"));
        return staff.next() ? staff.text(0).trimmed() : QString();
    } catch (const KavraError& error) {
        showMessage(error.description());
        return QString();
    }
}

// The result tells only whether the connection was opened: a missing terminal row or a failed
// query is shown and still returns true. A missing row empties both numbers, while a failed query
// leaves the earlier ones in place.
bool loadPosTerminalInfo()
{
    PosTerminalInfo& info = posTerminalInfo();
    info.terminalId = terminalIdOfRegistry();
    if (!openPosDb()) {
        tellNoPosConnection();
        return false;
    }
    try {
        // Column names such as "Store No_" contain a blank and cannot be written without quoting.
        QSqlQuery query = runPosStatement(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                              .arg(quoted(QStringLiteral("No_")), quoted(QStringLiteral("Store No_")),
                                                   posTable(PosTables::Terminal), quoted(QStringLiteral("Kavra Terminal"))),
                                          {info.terminalId});
        if (!query.next()) {
            showMessage(QStringLiteral("data posTerminal atau storeNo tidak tersedia"));
            info.posTerminalNo.clear();
            info.storeNo.clear();
            return true;
        }
        info.posTerminalNo = query.value(0).toString();
        info.storeNo = query.value(1).toString();
    } catch (const KavraError& error) {
        showMessage(error.description());
    }
    return true;
}

namespace {

// The client's own rows carry the staff id upper-cased: the id is compared without regard to case,
// so those rows block the same staff on a case-sensitive database too.
QString unsettledRowsText()
{
    // A row counts while Blocked is '0', the value topupInsertText writes. A recorded top-up
    // therefore holds back the next one of the same staff and terminal until that row is changed
    // or removed.
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(%2) = UPPER(?) AND %3 = ? AND %4 = '0'")
        .arg(posTable(PosTables::KavraTransaction), quoted(QStringLiteral("StaffID")),
             quoted(QStringLiteral("POS Terminal No_")), quoted(QStringLiteral("Blocked")));
}

qint64 unsettledRowsOf(const QString& staffId, const QString& posTerminalNo)
{
    QSqlQuery& query = runKeptPosStatement(keptPosText(KeptPosText::UnsettledRows, unsettledRowsText),
        {staffId, posTerminalNo}, OnKeptFailure::TryFresh);
    const bool counted = query.next();
    // Error and count are both read before finish(), which gives up the result.
    const QSqlError error = query.lastError();
    const qint64 rows = counted ? query.value(0).toLongLong() : 0;
    query.finish();
    // COUNT(*) yields one row even when nothing matches, so a missing row means the fetch failed.
    // Treating it as zero would open the gate.
    if (!counted)
        throwPosError(error);
    return rows;
}

} // namespace

// Returns 1 when nothing is unsettled, 0 when rows are unsettled or no connection could be made,
// and 2 when the query failed. With no matching rows the gate gives 1, with three it gives 0.
// checkPosSettlement tells the two meanings of 0 apart by whether the connection is open.
qint16 queryPosSettlement()
{
    PosTerminalInfo& info = posTerminalInfo();
    info.terminalId = terminalIdOfRegistry();
    const PosOpening opening = keepPosDb();
    if (opening == PosOpening::Failed) {
        tellNoPosConnection();
        return 0;
    }
    const QString staffId = getStaffId();
    try {
        return unsettledRowsOf(staffId, info.posTerminalNo) == 0 ? 1 : 0;
    } catch (const KavraError& error) {
        // A connection opened just now gets no second look, since a new one would be made in the
        // same way.
        if (opening == PosOpening::Opened) {
            showInformation(error.description());
            return 2;
        }
    }
    // A connection kept from an earlier sale may have gone with the server: the gate looks once
    // more on a new one, so that a server that cannot be reached is told as before.
    if (!openPosDb()) {
        tellNoPosConnection();
        return 0;
    }
    try {
        return unsettledRowsOf(staffId, info.posTerminalNo) == 0 ? 1 : 0;
    } catch (const KavraError& error) {
        showInformation(error.description());
        return 2;
    }
}

// True lets the top-up go on. connectionLost is called without a test and must be set, whereas
// clearTopupInputs may be empty.
bool checkPosSettlement(const std::function<void()>& clearTopupInputs, const std::function<void()>& connectionLost)
{
    const qint16 settlementResult = queryPosSettlement();
    if (settlementResult == 1)
        return true;
    if (settlementResult == 2)
        return false; // the gate could not look: the error is shown, the top-up refused
    // A result of 0 with a closed connection means the database was not reached, so the settlement
    // warning would be wrong.
    if (!posConnection().isOpen()) {
        connectionLost();
        return false;
    }
    const PosTerminalInfo& info = posTerminalInfo();
    const QString crlf = QStringLiteral("\r\n");
    showInformation(QString(55, QLatin1Char(' ')) + QStringLiteral("WARNING") + crlf + crlf + QStringLiteral("StaffID :")
           + info.staffId + crlf + QStringLiteral("Pos Terminal : ") + info.posTerminalNo + crlf
           + QStringLiteral("Belum melakukan settlement, harap dilakukan settlement agar bisa transaksi berikutnya.")
           + crlf + QStringLiteral("Terima Kasih."));
    if (clearTopupInputs)
        clearTopupInputs();
    return false;
}

// Puts the time of day on a fixed date, with milliseconds padded to three digits: 14:05:09 and 7
// ms gives "1754-01-01 14:05:09.007".
QString posTimeValue(const QTime& time)
{
    return QStringLiteral("1754-01-01 ") + time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.')
        + QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
}

// Returns the voucherID for the card and amount. The result is empty for a type other than
// "Seluler", for no match and for a failed lookup; the last two are shown, and insertPosRow
// carries on with the empty value.
QString lookupTopupPlu(const PosTopupSale& sale)
{
    if (sale.topupType != QLatin1String("Seluler"))
        return QString();
    try {
        openPaymentDb();
        ResultSet& plu = openRecordset(QStringLiteral("SELECT voucherID FROM tblTypeTopup2 WHERE cardName = ? AND denom = ?"),
                                       {sale.cardName.trimmed(), sale.amountText.trimmed()});
        if (plu.isEof()) {
            showInformation(QStringLiteral("PLU tidak ditemukan EOF"));
            return QString();
        }
        return plu.text(QStringLiteral("voucherID"));
    } catch (const KavraError& error) {
        showInformation(error.description());
        return QString();
    }
}

namespace {

enum class PosInsert { Topup, CheckedTopup };

QString topupInsertText()
{
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("Date"), QStringLiteral("VoucherSN"),
                              QStringLiteral("ReferenceNo"), QStringLiteral("Denom"), QStringLiteral("Destination"),
                              QStringLiteral("Blocked"), QStringLiteral("External Barcode No_"), QStringLiteral("Time"),
                              QStringLiteral("POS Terminal No_"), QStringLiteral("StaffID"), QStringLiteral("Store No_"),
                              QStringLiteral("Transaction No_"), QStringLiteral("Receipt No_")};
    // Fourteen columns but eleven placeholders: Blocked, Transaction No_ and Receipt No_ are
    // constants. A change to the columns must be matched here and in the value list of
    // insertTopupRow.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, 0, '')")
        .arg(posTable(PosTables::KavraTransaction), columnList(columns));
}

QString checkedTopupInsertText()
{
    // Names no columns, so the values must follow the table's own column order: eleven in all, ten
    // bound and a constant '0' in eighth place.
    return QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?)")
        .arg(quoted(PosTables::Vendo21, QSqlDriver::TableName));
}

void insertTopupRow(PosTopupSale& sale, const QString& plu, const QDateTime& now, const QString& staffId)
{
    const PosTerminalInfo& info = posTerminalInfo();
    // A failed insert is not repeated, since the server may already have taken the row. The staff
    // id is upper-cased, and the settlement query ignores case to match it.
    runKeptPosStatement(keptPosText(KeptPosText::TopupInsert, topupInsertText),
                        {QString::number(sale.traceNo), now.date().toString(QStringLiteral("yyyy-MM-dd")),
                         sale.voucherSn, sale.referenceNo, sale.amountText, sale.destination.trimmed(), plu,
                         posTimeValue(now.time()), info.posTerminalNo, staffId.toUpper(), info.storeNo},
                        OnKeptFailure::Throw)
        .finish();
}

void insertCheckedTopupRow(PosTopupSale& sale, const QString& plu, const QDateTime& now, const QString& staffId)
{
    // Differs from the plain insert in its values: the amount loses its thousands separators
    // ("50,000" becomes "50000"), the staff id keeps its case and the registry's terminal id is
    // stored.
    runKeptPosStatement(keptPosText(KeptPosText::CheckedTopupInsert, checkedTopupInsertText),
                        {QString::number(sale.traceNo), now.date().toString(QStringLiteral("yyyy-MM-dd")),
                         posTimeValue(now.time()), sale.voucherSn, sale.referenceNo,
                         QString(sale.listAmount).remove(QLatin1Char(',')).trimmed(), sale.refDestination, plu,
                         staffId, posTerminalInfo().terminalId},
                        OnKeptFailure::Throw)
        .finish();
}

// A top-up the gateway accepted is never undone here: a failure is logged and told, and the
// program goes on.
void reportInsertFailure(const QString& description, const QString& source)
{
    writeErrorLog(ErrorRecord::from(KavraError(KavraError::InternalError, description, source)));
    showInformation(description);
}

// Gathers the lookups first and opens the transaction last, so messages about a missing PLU or
// staff id appear while no transaction is open. Problems are shown, and some logged, but none are
// returned to the caller.
void insertPosRow(PosTopupSale& sale, PosInsert kind, const QString& source)
{
    const QString plu = lookupTopupPlu(sale);
    // Read once, so the date and time columns agree even when the sale falls at midnight.
    const QDateTime now = Clock::currentDateTime();
    posTerminalInfo().terminalId = terminalIdOfRegistry();
    const QString staffId = getStaffId();
    if (staffId.isEmpty()) {
        showMessage(QStringLiteral("StaffId tidak ditemukan"));
        return;
    }
    if (keepPosDb() == PosOpening::Failed) {
        reportInsertFailure(NoPosConnectionMessage, source);
        return;
    }
    // A serial that counts as zero is replaced by the reference number. This changes the caller's
    // sale, which then carries the same number as the row.
    if (numericValue(sale.voucherSn) == 0)
        sale.voucherSn = sale.referenceNo;
    QSqlDatabase connection = posConnection();
    if (!connection.transaction()) {
        reportInsertFailure(posErrorDescription(connection.lastError()), source);
        return;
    }
    try {
        // Other top-up types write no row; their transaction is committed empty.
        if (sale.topupType == QLatin1String("Seluler")) {
            if (kind == PosInsert::Topup)
                insertTopupRow(sale, plu, now, staffId);
            else
                insertCheckedTopupRow(sale, plu, now, staffId);
        }
        // A failed commit is thrown so that it takes the same path as a failed insert: rollback,
        // log and message.
        if (!connection.commit())
            throwPosError(connection.lastError());
    } catch (const KavraError& error) {
        // Rolled back before the message is shown, so the transaction does not stay open while the
        // operator reads it.
        connection.rollback();
        reportInsertFailure(error.description(), source);
    }
}

} // namespace

void insertPosTopup(PosTopupSale& sale)
{
    // The name passed along becomes the source in the error log, which tells the two kinds of
    // insert apart.
    insertPosRow(sale, PosInsert::Topup, QStringLiteral("insertPosTopup"));
}

void insertPosCheckedTopup(PosTopupSale& sale)
{
    insertPosRow(sale, PosInsert::CheckedTopup, QStringLiteral("insertPosCheckedTopup"));
}

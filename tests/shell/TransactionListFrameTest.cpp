/*
 * Drives the main window's transaction list the way an operator does: filtering, totals, colours,
 * reprint, export and recaps. Sales are inserted straight into the log table, filter texts are set
 * on the combo boxes, an action is called, and the outcome is read from the list model, the
 * labels, the recorded messages or the written file. Rows logged before the window opens are in
 * its first listing, while later ones need a refresh or a search. The window, the deposit balance
 * and the report view are reached through process-wide instances, so a replacement report view is
 * taken out again before it leaves scope.
 */
#include "PosFixture.h"

#include "collective/frmData.h"
#include "controls/MyButton.h"
#include "gateway/DepositBalance.h"
#include "platform/OutputFile.h"
#include "controls/PictureBox.h"
#include "platform/ReportView.h"
#include "platform/ReportViewWindow.h"
#include "ScriptedSaveFileDialog.h"
#include "shell/frmMain1.h"
#include "translog/TransactionTableModel.h"
#include "RecordingReportView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include <sys/stat.h>

namespace {

// Adds the main window and ready-made log rows to the base fixture. Tests get the window as a bare
// pointer, but its deletion belongs to this fixture, so it stays valid until the fixture leaves
// scope.
struct FrameFixture : PosFixture {
    FrameFixture()
    {
        // The day comes from the fixture's clock, not the system's, so that logged rows fall on
        // the day the pickers hold.
        today = clock.currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    ~FrameFixture() override
    {
        // isLoaded() is asked first because instance() is also the call by which open() obtains
        // the window. This body runs before the base destructor, so the window goes while the base
        // fixture still exists.
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
    }
    // Writes one sale of today without going through any sale code. Only id, time, type, product,
    // amount and status vary; the two zeros after the status and the remaining columns are fixed,
    // so a test that needs other values there updates the row or inserts its own.
    void log(const QString& logId, const QString& time, const QString& type, const QString& product,
             const QString& amount, const QString& status = QStringLiteral("Sukses"))
    {
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, ?, ?, ?, ?, '0', 'none', 'SN',"
                                        " 'REF', 'CUST', ?, '0', '0', 'kasir01', '1001')"),
                         {logId, today + QLatin1Char(' ') + time, type, product, amount, status});
    }
    // The fixed size gives geometry tests a known width, and the window must be shown before
    // focus, menus and visible sections can be tested. Log rows that the first listing should hold
    // before calling this.
    frmMain1* open()
    {
        frmMain1* window = frmMain1::instance();
        window->resize(1030, 740);
        window->show();
        return window;
    }
    // Reads the id column from top to bottom, so a comparison with the result checks the order of
    // the rows as well as which ones are listed.
    QStringList listedIds(const frmMain1& window) const
    {
        QStringList ids;
        for (int i = 0; i < window.ListView1Rows->rowCount(); ++i)
            ids << window.ListView1Rows->cellText(i, 0);
        return ids;
    }
    // Keys typed into the focused widget, as a keyboard sends them.
    static void type(QWidget* widget, const QString& keys)
    {
        // Focus given in an inactive window only takes effect once that window is active, so both
        // calls are needed before QApplication::focusWidget() can name the widget.
        widget->setFocus();
        QApplication::setActiveWindow(widget->window());
        // The focused widget is looked up again for each key, because a key such as Enter may move
        // the focus and the next one must land where a keyboard would send it. With no focus at
        // all, the key goes to the given widget.
        for (QChar c : keys) {
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
            if (c == QLatin1Char('\r'))
                QTest::keyClick(focused, Qt::Key_Return);
            else
                QTest::keyClicks(focused, QString(c));
        }
    }

    // An editable combo box shares its focus with its inner line edit, so either one counts as the
    // combo having it.
    static bool focused(QComboBox* combo)
    {
        return QApplication::focusWidget() == combo || QApplication::focusWidget() == combo->lineEdit();
    }

    QString today;
};

} // namespace

TEST(TransactionListFrame, AfterACollectivePaymentTheListAndTotalsFollowThePickers)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Topup", "XL", "10000");
    env.log("2", "09:00:00", "Payment", "PLN", "50000");
    frmMain1* window = env.open();
    ASSERT_EQ(env.listedIds(*window), QStringList({"1", "2"}));
    // This row enters the table behind the open window's back, so the list still shows two sales
    // until the refresh.
    env.log("3", "10:00:00", "Payment", "PLN", "101600");
    // Calls the hook the collective window holds rather than the main window's own search, so the
    // link between the two is tested too. The total then is 10000 + 50000 + 101600 = 161,600.
    window->collectiveWindow().host.refreshMainTransactions();
    EXPECT_EQ(env.listedIds(*window), QStringList({"1", "2", "3"}));
    EXPECT_EQ(window->lblTotalTrx->text(), "3");
    EXPECT_EQ(window->lblTotalSetoran->text(), "161,600");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join('|').toStdString();
    // The collective window goes first; the main window is deleted only afterwards, when env
    // leaves scope.
    frmData::unloadWindow();
}

TEST(TransactionListFrame, PickersHoldADayAndTheDateHeaderReadsWhole)
{
    FrameFixture env;
    frmMain1* window = env.open();
    // Both pickers start on the same day, so the first listing covers today alone.
    EXPECT_EQ(window->DTPicker1->text(), env.today);
    EXPECT_EQ(window->DTPicker2->text(), env.today);
    const QFontMetrics metrics(window->ListView1->header()->font());
    // Strictly wider than the bare text, because the header needs some room around it; the second
    // sample is a full date with time.
    EXPECT_GT(window->ListView1->header()->sectionSize(1), metrics.horizontalAdvance("Tanggal Transaksi"));
    EXPECT_GT(window->ListView1->header()->sectionSize(1), metrics.horizontalAdvance("Dec/30/2026 23:59:59"));
}

// Each column holds its values whole, the edge columns as the others: an unknown sale's status, a
// long voucher serial, a long customer id; the operator scrolls sideways to the columns beyond the
// list's edge.
TEST(TransactionListFrame, EveryColumnHoldsItsValuesWholeAndTheListScrollsSideways)
{
    FrameFixture env;
    openKavraDb();
    // The parameters are id, time, serial, customer and status. The rows below put one long value
    // each into a different column, so no single row could make every column wide enough by
    // itself.
    const QString insert = QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, ?, 'Topup', 'XL100', '100000', '081234567890',"
                                          " '0012', ?, '2026011512345678', ?, ?, '12345678', '12245678', 'kasir01', '1001')");
    executeStatement(insert, {"1", env.today + " 08:00:00", "SN", "CUST", "Sukses"});
    executeStatement(insert, {"2", env.today + " 08:01:00", "1234567890123456789012345678", "CUST", "Sedang Proses (12030)"});
    executeStatement(insert, {"3", env.today + " 08:02:00", "SN", "BUDI UJICOBA DEMONSTRAN PERAGAAN", "Gagal"});
    frmMain1* window = env.open();
    // Lets pending layout work finish, since section and viewport sizes are read next.
    QApplication::processEvents();
    const QTreeView& list = *window->ListView1;
    const QHeaderView& header = *list.header();
    ASSERT_EQ(window->ListView1Rows->rowCount(), 3);
    // The text and the margins the list's cells draw it within.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    // Each cell is measured by itself, so a column must fit its widest value and not just its
    // heading. The margin counts both sides: with a frame margin of 2 pixels it is 2 * (2 + 1) =
    // 6.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < ListColumn::Count; ++column) {
            const QString text = window->ListView1Rows->cellText(row, column);
            EXPECT_GE(header.sectionSize(column), list.fontMetrics().horizontalAdvance(text) + margins)
                << text.toStdString() << " in " << header.model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
    EXPECT_GT(header.length(), list.viewport()->width());
    // The scroll range is counted in pixels: columns 1500 wide in a viewport of 1000 would give a
    // maximum of 500, at which the last column's right edge meets the viewport's. The check above
    // makes sure there is something to scroll.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), header.length() - list.viewport()->width())
        << "the last column is reached sideways";
}

TEST(TransactionListFrame, FilterBoxesTakeDigitsOnlyAndEnterMovesOn)
{
    FrameFixture env;
    frmMain1* window = env.open();
    // Emptied first, so that the text afterwards consists of the accepted keys alone: of "ab12"
    // only "12" stays.
    window->cboProduk->setEditText(QString());
    FrameFixture::type(window->cboProduk, "ab12");
    EXPECT_EQ(window->cboProduk->currentText(), "12");

    // The box's own caption counts as no choice: Enter asks for one and keeps the focus here.
    window->cboTypeTrx->setEditText("Transaksi");
    FrameFixture::type(window->cboTypeTrx, "\r");
    EXPECT_EQ(env.dialogs.texts(), QStringList({"silahkan pilih Transaksi"}));
    EXPECT_TRUE(FrameFixture::focused(window->cboTypeTrx));

    // An empty type, unlike the caption, is accepted, and Enter moves on to the product box
    // without a new message.
    window->cboTypeTrx->setEditText(QString());
    FrameFixture::type(window->cboTypeTrx, "\r");
    EXPECT_TRUE(FrameFixture::focused(window->cboProduk));

    // The variant box may not be left empty: Enter asks for a choice and the focus ends in the
    // product box. type() had put it into the variant box first, so this is a real move.
    window->imgcboTypeProduk->setEditText(QString());
    FrameFixture::type(window->imgcboTypeProduk, "\r");
    EXPECT_EQ(env.dialogs.texts().last(), "Silahkan pilih Type Produk");
    EXPECT_TRUE(FrameFixture::focused(window->cboProduk));
}

TEST(TransactionListFrame, SearchMessagesAndTotals)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Topup", "XL", "10000");
    frmMain1* window = env.open();
    // A planted leftover figure: the label would read "0" anyway if nothing had been counted, so
    // only a "9" that disappears proves the reset.
    window->lblTotalLbr->setText("9");

    // A valid filter without matching rows: the list is emptied, all three figures go to zero, and
    // the message says that nothing was found.
    window->cboTypeTrx->setEditText("Payment");
    window->cboProduk->setEditText(QString());
    window->imgcboTypeProduk->setEditText(QString());
    window->searchWithFilter();
    EXPECT_EQ(env.dialogs.texts(), QStringList({"Pencarian Data Tidak ditemukan"}));
    EXPECT_EQ(window->ListView1Rows->rowCount(), 0);
    for (QLabel* label : {window->lblTotalLbr, window->lblTotalTrx, window->lblTotalSetoran})
        EXPECT_EQ(label->text(), "0");

    env.dialogs.clear();
    window->lblTotalLbr->setText("9");
    // With the other two boxes still empty, this type is no valid combination. The message differs
    // from that of an empty result, yet the list and figures are cleared just the same.
    window->cboTypeTrx->setEditText("Token");
    window->searchWithFilter();
    EXPECT_EQ(env.dialogs.texts(), QStringList({"Tentukan Pilihan Cari Data yang Sesuai"}));
    EXPECT_EQ(window->ListView1Rows->rowCount(), 0);
    EXPECT_EQ(window->lblTotalTrx->text(), "0");
    EXPECT_EQ(window->lblTotalLbr->text(), "0") << "no figure of the list shown before";

    env.dialogs.clear();
    // A search that finds rows says nothing, and fills the list again after two searches that left
    // it empty.
    window->cboTypeTrx->setEditText("Topup");
    window->searchWithFilter();
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_EQ(env.listedIds(*window), QStringList({"1"}));
    EXPECT_EQ(window->lblTotalTrx->text(), "1");
    EXPECT_EQ(window->lblTotalSetoran->text(), "10,000");
}

TEST(TransactionListFrame, ChoosingATypeFillsTheProductsAndEmptiesTheTexts)
{
    FrameFixture env;
    frmMain1* window = env.open();
    EXPECT_EQ(window->cboTypeTrx->findText("Payment"), 1);
    // A leftover text, so that the empty product box below shows that choosing a type clears it.
    window->cboProduk->setEditText("old");
    window->cboTypeTrx->setEditText("Payment");
    // setEditText() changes the text without choosing an item, so the handler of a choice is
    // called by hand, here and for the product below.
    window->typeTrxChosen();
    EXPECT_EQ(window->cboProduk->currentText(), "");
    // findText() gives -1 for a missing entry, so zero or more means that the type's products were
    // filled in.
    EXPECT_GE(window->cboProduk->findText("PLN"), 0);
    window->cboProduk->setEditText("PLN");
    window->productChosen();
    EXPECT_EQ(window->imgcboTypeProduk->count(), 3);
    EXPECT_EQ(window->imgcboTypeProduk->itemText(0), "POSTPAID");
}

TEST(TransactionListFrame, RowColours)
{
    FrameFixture env;
    for (const char* id : {"1", "2", "3"})
        env.log(id, QStringLiteral("08:00:0%1").arg(id), "Topup", "XL", "1");
    frmMain1* window = env.open();
    // The first colour goes to the second row and the second colour to the first. The tick follows
    // the same alternation: row 1 is checked, row 2 is not.
    window->ColorListView(Qt::yellow, Qt::white);
    const QAbstractItemModel& list = *window->ListView1->model();
    // Colours are read through the view's model by role, as the view itself gets them when
    // painting.
    const auto colour = [&](int row, int column, int role) {
        return qvariant_cast<QBrush>(list.index(row, column).data(role)).color();
    };
    EXPECT_EQ(colour(0, 3, Qt::BackgroundRole), QColor(Qt::white));
    EXPECT_EQ(colour(1, 3, Qt::BackgroundRole), QColor(Qt::yellow));
    EXPECT_EQ(list.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(list.index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    window->ColorListviewRow(*window->ListView1, Qt::red, Qt::blue);
    // The foreground is checked at both ends of the list, column 14 of one row and column 0 of
    // another, because the colour has to cover whole rows.
    EXPECT_EQ(colour(1, 14, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(colour(2, 0, Qt::ForegroundRole), QColor(Qt::blue));
    EXPECT_TRUE(window->ListView1->selectionModel()->isRowSelected(0));

    // Any other list view: its own cells take the colours.
    QTreeWidget other;
    // Two rows are enough to see both colours: row 1 takes the first and ends up selected, row 0
    // takes the second.
    other.setColumnCount(2);
    other.addTopLevelItems({new QTreeWidgetItem({"a", "b"}), new QTreeWidgetItem({"c", "d"})});
    window->ColorListviewRow(other, Qt::red, Qt::blue);
    EXPECT_EQ(other.topLevelItem(1)->foreground(1).color(), QColor(Qt::red));
    EXPECT_EQ(other.topLevelItem(0)->foreground(0).color(), QColor(Qt::blue));
    EXPECT_TRUE(other.topLevelItem(1)->isSelected());
}

TEST(TransactionListFrame, TheMainWindowStaysAfterAFailingReprint)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Payment", "KANZ", "1");
    openKavraDb();
    QSqlDatabase::database(); // the catalogue row of the code is gone
    {
        // A connection with its own name leaves the default one alone. The braces matter: the
        // database and query objects must be gone before removeDatabase(), or Qt warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "catalogue-edit");
        db.setDatabaseName(env.filePath("DB/KavraPayment.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("DELETE FROM tblTypePayment WHERE typeCode = 'KANZ'");
    }
    QSqlDatabase::removeDatabase("catalogue-edit");
    frmMain1* window = env.open();
    // The reprint works on the current row, so one has to be chosen before the menu entry is
    // triggered.
    window->ListView1->setCurrentIndex(window->ListView1Rows->index(0, 0));
    window->mnuCetakUlangResi->trigger();
    EXPECT_TRUE(frmMain1::isLoaded());
    EXPECT_TRUE(window->isVisible());
    // Exactly one message tells of the failure and points to the error log, which must then exist;
    // the window is still loaded and visible.
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().first().endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(QFile::exists(env.filePath("errorLog.txt")));
}

TEST(TransactionListFrame, AReprintOnAnEmptyListDoesNothing)
{
    FrameFixture env;
    frmMain1* window = env.open();
    // Removed beforehand so that its return would betray a reprint that went ahead and touched the
    // settings although no row was there.
    QFile::remove(env.filePath("Setting.ini"));
    window->mnuCetakUlangResi->trigger();
    EXPECT_FALSE(QFile::exists(env.filePath("Setting.ini")));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join('|').toStdString();
}

TEST(TransactionListFrame, ExportThroughTheSaveDialog)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Topup", "XL", "10000");
    frmMain1* window = env.open();
    const QString path = env.filePath("export.xls");
    // Constructing it is enough for the window's export to reach it; nothing is handed to the
    // window. With no file name set, it answers as a cancelled dialog.
    ScriptedSaveFileDialog saveDialog;
    window->cboTypeTrx->setEditText("Semua Trx");
    window->exportTransactionList(); // cancelled
    EXPECT_EQ(env.dialogs.texts(), QStringList({"Cancel was selected."}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(saveDialog.filterSeen, ExportDialogFilter);
    EXPECT_EQ(saveDialog.lastRequest.owner, window);

    // A folder that does not exist gives one more message, the second, and leaves no file.
    saveDialog.nextFileName = env.filePath("no such folder/export.xls");
    window->exportTransactionList();
    EXPECT_EQ(env.dialogs.texts().size(), 2);
    EXPECT_FALSE(QFile::exists(saveDialog.nextFileName));

    saveDialog.nextFileName = path;
    window->exportTransactionList();
    // Still two messages: a successful export says nothing.
    EXPECT_EQ(env.dialogs.texts().size(), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each value is followed by three spaces and a tab, the last one by three spaces and a line
    // end of CR and LF. Only the end of the file is compared, so whatever comes before the row is
    // left open.
    EXPECT_TRUE(file.readAll().endsWith("1   \t" + env.today.toLatin1() + " 08:00:00   \tTopup   \tXL   \t10000   \t0   \t"
                                        "none   \tSN   \tREF   \tCUST   \tSukses   \t0   \t0   \tkasir01   \t1001   \r\n"));

    // The combination is refused with a message of its own before any file name is asked for.
    window->cboTypeTrx->setEditText("Payment");
    window->cboProduk->setEditText(QString());
    window->imgcboTypeProduk->setEditText("POSTPAID");
    window->exportTransactionList();
    EXPECT_EQ(env.dialogs.texts().last(), "tentukan pilihan data Export to Excel yg sesuai");

    window->cboTypeTrx->setEditText("Token"); // no rows: no dialog, no file
    window->imgcboTypeProduk->setEditText(QString());
    window->exportTransactionList();
    // The cancelled, the failed and the successful export asked once each, which makes three; the
    // refused combination and the empty result never got as far as the dialog.
    EXPECT_EQ(saveDialog.asked, 3);
}

TEST(TransactionListFrame, ExportAsksBeforeReplacingAndNeverWritesOverTheDatabase)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Topup", "XL", "10000");
    frmMain1* window = env.open();
    window->cboTypeTrx->setEditText("Semua Trx");
    ScriptedSaveFileDialog saveDialog; // reached through the window's own dialog
    env.writeFile("export.xls", "an older export");
    saveDialog.nextFileName = env.filePath("export.xls");
    // The operator declines to replace the file: the question names the chosen path, and the older
    // content stays.
    saveDialog.replaceExisting = false;
    window->exportTransactionList();
    EXPECT_EQ(saveDialog.replaceQuestions, QStringList{saveDialog.nextFileName});
    EXPECT_EQ(env.readFile("export.xls"), "an older export");

    // Agreement to replace covers ordinary files only; the program's own database is refused even
    // so, and its bytes are compared with those read just before.
    saveDialog.replaceExisting = true;
    const QByteArray database = env.readFile("DB/Kavradb.db");
    saveDialog.nextFileName = env.filePath("DB/Kavradb.db");
    window->exportTransactionList();
    EXPECT_EQ(env.dialogs.texts().last(), programOwnFileMessage(saveDialog.nextFileName));
    EXPECT_EQ(env.readFile("DB/Kavradb.db"), database);
    window->searchWithFilter();
    EXPECT_EQ(env.listedIds(*window), QStringList{"1"}) << "the list still reads the database";
}

TEST(TransactionListFrame, ExportNeverReplacesAFileTheProgramUsesAndTellsEveryRefusalInItsOwnWords)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Topup", "XL", "10000");
    // The files get known contents first, so that an export written over them would show up in the
    // comparison.
    env.writeFile("errorLog.txt", "the last error");
    env.writeFile("LogoVOR46.bmp", "BM logo");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    frmMain1* window = env.open();
    window->cboTypeTrx->setEditText("Semua Trx");
    ScriptedSaveFileDialog saveDialog;
    // Set for the whole test, so none of the refusals below can come from a declined question.
    saveDialog.replaceExisting = true;

    // The stand-in the window is connected to, its log, its logos: refused although the operator
    // agreed to replace them, and untouched.
    // Each is named as what it is.
    const QList<std::pair<QString, QString>> refused = {{"pos.db", ""},
                                                        {"errorLog.txt", "catatan kesalahan (error log) program"},
                                                        {"LogoVOR46.bmp", "logo struk program"}};
    for (const auto& [name, what] : refused) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = env.readFile(name);
        saveDialog.nextFileName = env.filePath(name);
        window->exportTransactionList();
        EXPECT_EQ(env.dialogs.texts().last(), programOwnFileMessage(saveDialog.nextFileName, what));
        EXPECT_EQ(env.readFile(name), before);
    }
    // A COUNT query returns one row whatever it counts, so the size 1 means that the file could
    // still be queried, not that it holds one table.
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).size(), 1) << "still a database";

    // A stand-in the settings name elsewhere is the program's file too, before anything opened it.
    QFile::copy(env.standInFile(), elsewhere.filePath("toko.db"));
    // The setting changes while the window is already open, so the export has to go by what the
    // settings name when it runs, not by what was connected at the start.
    env.writeDbSetting(DbNameKey, elsewhere.filePath("toko.db"));
    QFile copy(elsewhere.filePath("toko.db"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray copyBytes = copy.readAll();
    copy.close();
    saveDialog.nextFileName = elsewhere.filePath("toko.db");
    window->exportTransactionList();
    EXPECT_EQ(env.dialogs.texts().last(), programOwnFileMessage(saveDialog.nextFileName));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), copyBytes);
    copy.close();

    // Paths that cannot take the file are told as the collective window tells them, never in the
    // system's English.
    QDir(elsewhere.path()).mkdir("folder.xls");
    const QString pipe = elsewhere.filePath("pipe.xls");
    // Opening a pipe for writing normally waits until someone reads from it, so an export that
    // simply opened the path could hang here; the refusal has to come from the kind of file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString message;
    } refusals[] = {
        {elsewhere.filePath("folder.xls"), elsewhere.filePath("folder.xls") + " adalah folder, silahkan pilih nama file."},
        {elsewhere.filePath("none/x.xls"),
         "Folder " + elsewhere.filePath("none") + " tidak ditemukan, silahkan pilih folder lain."},
        {pipe, pipe + " bukan file biasa (perangkat atau pipa), silahkan pilih nama file lain."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.path.toStdString());
        saveDialog.nextFileName = refusal.path;
        window->exportTransactionList();
        EXPECT_EQ(env.dialogs.texts().last(), refusal.message);
    }
    EXPECT_FALSE(QFileInfo(pipe).isFile()) << "the pipe was not replaced by a file";

    // An ordinary name in the same folder is accepted, which shows that the refusals above were
    // due to the paths and not to the folder.
    saveDialog.nextFileName = elsewhere.filePath("export.xls");
    window->exportTransactionList();
    EXPECT_TRUE(QFileInfo(elsewhere.filePath("export.xls")).isFile());
}

TEST(TransactionListFrame, RecapMenuOnALeftClickOfLaporanReprintMenuOnARightClickOfTheList)
{
    FrameFixture env;
    frmMain1* window = env.open();
    QTest::mouseClick(window->cmdLaporan, Qt::RightButton);
    EXPECT_FALSE(window->mnuPopLaporan->isVisible());
    // The press alone opens the menu, without a release. Since the test carries on afterwards, the
    // menu must open without waiting for a choice.
    QTest::mousePress(window->cmdLaporan, Qt::LeftButton);
    EXPECT_TRUE(window->mnuPopLaporan->isVisible());
    window->mnuPopLaporan->hide();
    // Mouse events of an item view arrive at its viewport, so the presses are sent there and not
    // to the view.
    QTest::mousePress(window->ListView1->viewport(), Qt::LeftButton);
    EXPECT_FALSE(window->mnuPopMenu->isVisible());
    QTest::mousePress(window->ListView1->viewport(), Qt::RightButton);
    EXPECT_TRUE(window->mnuPopMenu->isVisible());
    window->mnuPopMenu->hide();
    EXPECT_EQ(window->mnuPopLaporan->actions().size(), 2);
    EXPECT_EQ(window->mnuPopLaporan->actions().at(0)->text(), "Rekap Bulanan");
    EXPECT_EQ(window->mnuPopMenu->actions().at(1)->text(), "Cek Status Transaksi");
}

TEST(TransactionListFrame, RecapsNeedATypeAndAVariant)
{
    FrameFixture env;
    frmMain1* window = env.open();
    // With the type still at its caption, the monthly recap stays silent for "postpaid" but
    // complains for "POSTPAID", so the variant is compared with its letter case.
    window->cboTypeTrx->setEditText("Transaksi");
    window->imgcboTypeProduk->setEditText("postpaid");
    window->chooseMonthlyRecap();
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    window->imgcboTypeProduk->setEditText("POSTPAID");
    window->chooseMonthlyRecap();
    window->showDailyRecap();
    // One message comes from the monthly recap's second call and one from the daily recap.
    EXPECT_EQ(env.dialogs.texts(), QStringList({"Tentukan Pilihan Cetak Data yang Sesuai",
                                                "Tentukan Pilihan Cetak Data yang Sesuai"}));
}

TEST(TransactionListFrame, RecapsShowTheirReportsWithoutBlocking)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Payment", "PLN", "101600");
    env.log("2", "08:00:00", "Payment", "PLN", "51600");
    openKavraDb();
    // These detail rows carry the same id and time as the log rows, but their own amounts. The
    // first log row says 101600 and its detail total 51600, so the result shows which table a
    // report adds up.
    for (const char* id : {"1", "2"})
        executeStatement(QStringLiteral("INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, admFee, Tagihan, Total)"
                                        " VALUES (?, ?, '1600', '50000', '51600')"),
                         {QString::fromLatin1(id), env.today + QStringLiteral(" 08:00:00")});
    PrivateProfile::writeString("Profile", "nama", "TOKO MAJU", env.filePath("Setting.ini"));
    PrivateProfile::writeString("Profile", "alamat", "JL. MERDEKA 1", env.filePath("Setting.ini"));
    RecordingReportView view;
    // Recaps now go to the recording view instead of opening windows. It is a local object, so the
    // pointer is reset before the test ends.
    ReportView::setInstance(&view);
    frmMain1* window = env.open();
    window->cboTypeTrx->setEditText("Payment");
    window->cboProduk->setEditText("PLN");
    window->imgcboTypeProduk->setEditText("POSTPAID");
    window->chooseMonthlyRecap();
    window->cboTypeTrx->setEditText("Semua Trx");
    window->showDailyRecap();
    ReportView::setInstance(nullptr);

    ASSERT_EQ(view.shown().size(), 2) << env.dialogs.texts().join('|').toStdString();
    const auto& monthly = view.shown().at(0);
    EXPECT_EQ(monthly.report.caption, "DataReport9");
    EXPECT_FALSE(monthly.options.modal);
    // Both sales share a day and so make one line: fees 2 * 1600 = 3,200, bills 2 * 50000 =
    // 100,000, total 2 * 51600 = 103,200. The log amounts would have added up to 153,200.
    EXPECT_EQ(monthly.rows.values, QList<QStringList>({{env.today, "2", "2", "3,200", "100,000", "103,200"}}));
    EXPECT_EQ(monthly.report.control("Label35")->text, "2");
    EXPECT_EQ(monthly.report.control("Label12")->text, "2");
    EXPECT_EQ(monthly.report.control("Label21")->text, "103,200");
    EXPECT_EQ(monthly.report.control("Label9")->text, "POSTPAID BULAN : JANUARI 2026");
    EXPECT_EQ(monthly.report.control("Label28")->text, "TOKO MAJU");
    EXPECT_EQ(monthly.report.control("Label32")->text, "JL. MERDEKA 1");
    EXPECT_EQ(monthly.report.control("Label29")->text, "1001");

    const auto& daily = view.shown().at(1);
    EXPECT_EQ(daily.report.caption, "Summary Report");
    // The daily recap has a line for each sale, where the monthly one joined both into a single
    // line.
    EXPECT_EQ(daily.rows.count(), 2);
    EXPECT_EQ(daily.report.control("Label7")->text, "Semua Trx");
    EXPECT_EQ(daily.report.control("Label16")->text, "Saldo Deposit    : Rp. 0");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join('|').toStdString();
}

// After a balance inquiry, sales whose own answers reported no balance (an empty TerminalBalance)
// and rows whose balance after no answer reported (one of unknown outcome, one settled by its
// inquiry, both still holding the "0" they were written with): the recap shows the last balance the
// gateway reported, and the list and the recap's lines show no balance after for those rows. The
// stored columns keep what they hold.
TEST(TransactionListFrame, TheRecapAndTheListShowOnlyBalancesTheGatewayReported)
{
    FrameFixture env;
    DepositBalance& deposit = DepositBalance::instance();
    deposit.takeReported(QStringLiteral("3383045"));
    // An empty text, a blank and "none" all count as no balance, as does the null string below, so
    // the last reported figure survives each of them.
    for (const char* none : {"", " ", "none"})
        deposit.rotate(QLatin1String(none));
    deposit.takeReported(QString());
    EXPECT_EQ(deposit.terminalBalance, "3383045");

    env.log("1", "08:00:00", "Payment", "PLN", "101600", "none");
    env.log("2", "08:01:00", "Payment", "PLN", "51600");
    env.log("3", "08:02:00", "Payment", "PLN", "51600");
    openKavraDb();
    // log() can only write zeros as balances, so the one row with reported balances gets them
    // afterwards.
    executeStatement(QStringLiteral("UPDATE tblTransactionLog SET Deposit_Sebelum_Trx = '3434645', "
                                    "Deposit_Setelah_Trx = '3383045' WHERE LogID = '3'"));
    RecordingReportView view;
    ReportView::setInstance(&view);
    frmMain1* window = env.open();
    window->cboTypeTrx->setEditText("Semua Trx");
    window->showDailyRecap();
    ReportView::setInstance(nullptr);

    ASSERT_EQ(view.shown().size(), 1) << env.dialogs.texts().join('|').toStdString();
    const auto& daily = view.shown().at(0);
    EXPECT_EQ(daily.report.control("Label16")->text, "Saldo Deposit    : Rp. 3,383,045");
    // The column is found by name, so its place in the report may change; indexOf() gives -1 when
    // it is missing, hence the check before it is used.
    const qsizetype after = daily.rows.columns.indexOf(QStringLiteral("Deposit_Setelah_Trx"));
    ASSERT_GE(after, 0);
    QStringList recapAfter;
    for (const QStringList& line : daily.rows.values)
        recapAfter << line.value(after);
    // The recap's lines keep the plain digits, while the list below groups them as 3,383,045.
    EXPECT_EQ(recapAfter, QStringList({"", "", "3383045"}));

    QStringList listed;
    for (int i = 0; i < window->ListView1Rows->rowCount(); ++i)
        listed << window->ListView1Rows->cellText(i, 0) + "=" + window->ListView1Rows->cellText(i, 14);
    EXPECT_EQ(listed, QStringList({"1=", "2=", "3=3,383,045"}));
    EXPECT_EQ(window->ListView1Rows->cellText(2, 13), "3,434,645");
    openKavraDb();
    // The inner query fixes the order of insertion before the values are joined. The zeros hidden
    // on screen are still stored: blanking is a matter of display only.
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT group_concat(Deposit_Setelah_Trx, '|') AS stored FROM "
                                           "(SELECT Deposit_Setelah_Trx FROM tblTransactionLog ORDER BY rowid)"))
                  .text(QStringLiteral("stored")),
        "0|0|3383045");
}

// A recap's report window opens over the main window, as its transient window (which a window
// manager keeps over it), and takes the focus.
TEST(TransactionListFrame, ARecapsReportWindowOpensOverTheMainWindowAndTakesTheFocus)
{
    FrameFixture env;
    env.log("1", "08:00:00", "Payment", "PLN", "101600");
    frmMain1* window = env.open();
    // The main window is made active first, so that the focus on the report window at the end is
    // the recap's doing.
    QApplication::setActiveWindow(window);
    window->cboTypeTrx->setEditText("Semua Trx");
    // No recording view is set here, so the recap opens a real report window.
    window->showDailyRecap();
    QApplication::processEvents();
    ReportViewWindow* report = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // showDailyRecap() hands back no window, so it is searched for among the top-level
        // widgets; hidden report windows are passed over.
        if (auto* shown = qobject_cast<ReportViewWindow*>(top); shown && shown->isVisible())
            report = shown;
    }
    ASSERT_NE(report, nullptr) << env.dialogs.texts().join('|').toStdString();
    // A widget has no window handle until its native window exists, and the next check reads the
    // transient parent from it.
    ASSERT_NE(report->windowHandle(), nullptr);
    EXPECT_EQ(report->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), report);
    // Deleted here while the main window still exists, since env removes that one only at the end
    // of the scope.
    delete report;
}

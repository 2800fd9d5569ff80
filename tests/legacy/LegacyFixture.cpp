/*
 * Drives the legacy reprint window with real key and mouse events and records which receipt layout
 * it chooses. SetUp shows a window whose printLayout is overridden, so a chosen layout arrives in
 * a callback that either prints it or appends a snapshot to calls. Tests insert log rows, list a
 * day, select or reprint a row, and then read calls, layoutNames or logosDrawn. The input helpers
 * depend on the window being active, because keys go to the widget that has the focus.
 */
#include "LegacyFixture.h"

#include "core/GatewayExchange.h"
#include "receipts/ReceiptLogoArtwork.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include "controls/PictureBox.h"
#include "controls/MyButton.h"

namespace {

// The window whose dispatchers hand each chosen layout to the fixture, which prints it or records it.
class ObservedLegacyWindow : public frmStrukKavraClient
{
public:
    explicit ObservedLegacyWindow(std::function<void(const LegacyLayout&)> observe)
        : observe(std::move(observe))
    {
    }

    // The qualified name bypasses the override below. A plain printLayout call would come back to
    // the observer and recurse without end.
    void printForReal(const LegacyLayout& layout) { frmStrukKavraClient::printLayout(layout); }

protected:
    void printLayout(const LegacyLayout& layout) override { observe(layout); }

private:
    std::function<void(const LegacyLayout&)> observe;
};

} // namespace

std::unique_ptr<TestEnvironment> LegacyFixture::makeEnvironment()
{
    return std::make_unique<ReceiptTestEnvironment>();
}

void LegacyFixture::SetUp()
{
    DatabaseFixture::SetUp();
    installReceiptLogos(env->folder());
    // The lambda reads the window member when a layout is chosen, not when it is created, so the
    // member may be filled afterwards.
    auto* observed = new ObservedLegacyWindow([this](const LegacyLayout& layout) {
        const LegacyReceiptRecord& r = window->record;
        // Layouts that a test lists in printedForReal go to the real printing code and leave no
        // entry in calls.
        if (printedForReal.contains(layout.print))
            return static_cast<ObservedLegacyWindow*>(window.get())->printForReal(layout);
        const GatewayExchange& exchange = GatewayExchange::instance();
        // The values are taken during the call, because the window clears some of them later:
        // tests find strukType empty once a reprint has returned.
        calls.append({QString::fromLatin1(layout.name), r.strukType, r.trxDateTime, r.logId, r.voucherSn,
                      exchange.customerIdPrefix, exchange.productCaption});
    });
    window.reset(observed);
    QObject::connect(window.get(), &frmStrukKavraClient::unloaded, [this] { ++mainWindowEnabled; });
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

// The window goes first, while the environment it was opened in still stands.
void LegacyFixture::TearDown()
{
    window.reset();
    DatabaseFixture::TearDown();
}

QStringList LegacyFixture::layoutNames() const
{
    QStringList names;
    for (const LayoutCall& call : calls)
        names << call.name;
    return names;
}

// Voucher and reference derive from the log id, so "11" gives "SRRN11" and "REF11", and tests can
// tell from a printed value which row it came from. The day is fixed at 2026-01-15; only the time
// varies.
DatabaseFixture::LogRow LegacyFixture::logRow(const QString& logId, const QString& time, const QString& type,
                                              const QString& product, const QString& customerId)
{
    LogRow row;
    row.logId = logId;
    row.time = QStringLiteral("2026-01-15 ") + time;
    row.type = type;
    row.product = product;
    row.amount = QStringLiteral("125000");
    row.destination = QStringLiteral("2500");
    row.voucherSn = QStringLiteral("SRRN") + logId;
    row.referenceNo = QStringLiteral("REF") + logId;
    row.customerId = customerId;
    return row;
}

void LegacyFixture::insertLog(const LogRow& row)
{
    DatabaseFixture::insertLog(row);
    // These two products also get a postpaid detail row, which repeats the log id, time and
    // voucher of the log row.
    if (row.product == QLatin1String("PLN") || row.product == QLatin1String("DEV"))
        insertPostpaidDetail(row);
}

void LegacyFixture::insertPostpaidDetail(const LogRow& row)
{
    exec(QStringLiteral("Kavradb.db"),
         QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?, ?, 'BUDI', 'BR1', ?, '0', 'R1/1300', '0114', '00012345',"
                        " '1600', '125000', '126600')"),
         {row.logId, row.time, row.voucherSn});
}

void LegacyFixture::insertDetailText(const QString& table, const QString& logId, const QString& time,
                                     const QString& customerId, const QString& referenceNo, const QVariant& messageTrx)
{
    exec(QStringLiteral("Kavradb.db"),
         QStringLiteral("INSERT INTO %1 (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx) VALUES (?,?,?,?,?)")
             .arg(table),
         {logId, time, customerId, referenceNo, messageTrx});
}

// Writes all seven switches explicitly, so one that is not listed is False rather than absent. The
// whole Setting.ini is replaced, including what an earlier call wrote.
void LegacyFixture::setSwitches(const QStringList& onSwitches)
{
    QByteArray ini = "[Profile]\r\nplnWebAddress=www.info.test\r\n[struk]\r\n";
    for (const char* name : {"default1", "default2", "mendatar", "menurun", "printer1", "printer2", "printer3"})
        ini += QByteArray(name) + (onSwitches.contains(QLatin1String(name)) ? "=True\r\n" : "=False\r\n");
    env->writeFile(QStringLiteral("Setting.ini"), ini);
}

// Steps to the entry with arrow keys, so the combo box reacts as it does to an operator. From
// index 3 to index 1 it sends Up twice; from -1 to 0 it sends Down once. Both loops stop after
// count() keys if the box does not follow, and the last check reports that. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void LegacyFixture::chooseItem(QComboBox* combo, const QString& text)
{
    QApplication::setActiveWindow(window.get());
    combo->setFocus();
    ASSERT_GE(combo->findText(text), 0) << text.toStdString();
    if (combo->currentIndex() > combo->findText(text))
        for (int i = 0; i < combo->count() && combo->currentIndex() != combo->findText(text); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    for (int i = 0; i < combo->count() && combo->currentIndex() != combo->findText(text); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

void LegacyFixture::typeInto(QWidget* widget, const QString& text)
{
    QApplication::setActiveWindow(window.get());
    widget->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void LegacyFixture::clickOk()
{
    QTest::mouseClick(window->cmdCetak, Qt::LeftButton);
}

// Type, product and detail are chosen in that order before the click on OK. An empty product or
// detail leaves that box as it is.
void LegacyFixture::listDay(const QString& type, const QString& product, const QString& detail)
{
    chooseItem(window->cboTypeTransaksi, type);
    if (!product.isEmpty())
        chooseItem(window->cboProduk, product);
    if (!detail.isEmpty())
        chooseItem(window->imgcboTypeProduk, detail);
    clickOk();
}

QPoint LegacyFixture::rowPoint(const QString& logId)
{
    for (int i = 0; i < listedCount(); ++i)
        if (listedText(i, 0) == logId)
            return linePoint(i);
    // Unlike an ASSERT, this records the failure and goes on, which a function returning a value
    // needs.
    ADD_FAILURE() << "no listed row " << logId.toStdString();
    return {};
}

QPoint LegacyFixture::linePoint(int line)
{
    QTreeView* list = window->ListView1;
    const QModelIndex index = list->model()->index(line, 0);
    // Scrolling comes first, since the rectangle of a row outside the view would give a point that
    // cannot be clicked.
    list->scrollTo(index);
    return QPoint(10, list->visualRect(index).center().y());
}

void LegacyFixture::selectRow(const QString& logId)
{
    QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {}, rowPoint(logId));
}

void LegacyFixture::reprintFromPopup(const QString& logId)
{
    for (int i = 0; i < listedCount(); ++i)
        if (listedText(i, 0) == logId)
            return reprintFromPopupAt(i);
    ADD_FAILURE() << "no listed row " << logId.toStdString();
}

void LegacyFixture::reprintFromPopupAt(int line)
{
    const QPoint at = linePoint(line);
    QWidget* viewport = window->ListView1->viewport();
    // The left click selects the row before the right button opens the menu on it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    // The entry is clicked by its position inside the menu, so the menu must be open by now.
    ASSERT_TRUE(window->mnuPopUp->isVisible());
    QTest::mouseClick(window->mnuPopUp, Qt::LeftButton, {}, window->mnuPopUp->actionGeometry(window->mnuCetakUlangStruk).center());
}

QStringList LegacyFixture::listedLogIds() const
{
    QStringList ids;
    for (int i = 0; i < listedCount(); ++i)
        ids << listedText(i, 0);
    return ids;
}

int LegacyFixture::listedCount() const
{
    return window->ListView1->model()->rowCount();
}

QString LegacyFixture::listedText(int row, int column) const
{
    return window->ListView1->model()->index(row, column).data().toString();
}

// Gives each picture as file name and position in millimetres, for example "LogoVOR46.bmp@161,37".
// The cast is there because receipts() cannot be called on a const fixture.
QStringList LegacyFixture::logosDrawn() const
{
    QStringList logos;
    for (const auto& entry :
         const_cast<LegacyFixture*>(this)->receipts().page.entriesOf(RecordingPageSurface::Entry::Picture))
        logos << QStringLiteral("%1@%2,%3").arg(QFileInfo(entry.text).fileName()).arg(entry.xMm()).arg(entry.yMm());
    return logos;
}

bool LegacyFixture::errorLogWritten() const
{
    return QFile::exists(env->filePath(QStringLiteral("errorLog.txt")));
}

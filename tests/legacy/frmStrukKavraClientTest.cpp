/*
 * Drives the receipt reprint window through its own widgets and checks what the operator sees:
 * start state, Enter path, captions, listed rows, messages and layout. Most tests follow one
 * route: logRow and insertLog put rows into the log, listDay or clickOk sets the filters and
 * presses OK, and listedLogIds or listedText reads the list back. Rows have to be inserted before
 * OK is pressed, because the list is filled by that press. The working day is 2026-01-15, and a
 * row belongs to it unless a test overwrites its time.
 */
#include "LegacyFixture.h"

#include "core/GatewayExchange.h"
#include "IndonesianLocale.h"
#include "WindowFit.h"
#include "core/WindowHelpers.h"
#include "controls/ControlUnits.h"
#include "legacy/frmPreviewStruk.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "controls/PictureBox.h"
#include "controls/MyButton.h"

using LegacyWindow = LegacyFixture;

TEST_F(LegacyWindow, OpensWithTheCatalogueTypesTodayAndTheFooter)
{
    EXPECT_EQ(window->windowTitle(), "Kavra Client-cetak Struk Kavra Client");
    QStringList types;
    // Comparing the whole list also pins the order of the types and that there is no fourth one.
    for (int i = 0; i < window->cboTypeTransaksi->count(); ++i)
        types << window->cboTypeTransaksi->itemText(i);
    EXPECT_EQ(types, QStringList({"Semua Trx", "Payment", "Topup"}));
    EXPECT_EQ(window->DTPicker1->date(), QDate(2026, 1, 15));
    EXPECT_EQ(window->lblcopy->text(), getFooterText());
    // The footer at its design place (6600, 5830; 2775 x 255 twips): its right edge, top and
    // height kept, its width the design's or, for a longer text, what the text needs.
    const QRect footer = window->lblcopy->geometry();
    // The right edge is the fixed side: when a longer text makes the label wider, x has to move
    // left by the same amount.
    EXPECT_EQ(footer.x() + footer.width(), twipsToPixels(6600) + twipsToPixels(2775));
    EXPECT_EQ(footer.y(), twipsToPixels(5830));
    EXPECT_EQ(footer.height(), twipsToPixels(255));
    EXPECT_EQ(footer.width(),
              qMax(twipsToPixels(2775), window->lblcopy->fontMetrics().horizontalAdvance(getFooterText()) + 4));
    EXPECT_EQ(window->ListView1->model()->columnCount(), 12);
    // Columns count from 0, so 11 is the last of the twelve.
    EXPECT_EQ(window->ListView1->model()->headerData(11, Qt::Horizontal).toString(), "Saldo Deposit Setelah Trx");
    EXPECT_FALSE(window->mnuPraTampil->isVisible());
}

// Enter walks from the date through the type, the number and the reference to OK, which it
// focuses without pressing.
TEST_F(LegacyWindow, EnterWalksToOkWithoutPressingIt)
{
    // A successful row of the day is in the log, so an Enter that also pressed OK would give
    // itself away by a listed row or a message box.
    insertLog(logRow("7", "08:00:00", "Payment", "PLN"));
    window->DTPicker1->setFocus();
    const QList<QWidget*> expected{window->cboTypeTransaksi, window->txtNo_Tujuan, window->txtReferenceNo, window->cmdCetak};
    for (QWidget* next : expected) {
        // The key goes to whichever control holds the focus, so each step starts where the last
        // one ended and one broken link fails the steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* focused = QApplication::focusWidget();
        // The focus may sit on a child of the expected control, such as the line edit of an
        // editable combo, so the parent counts too.
        EXPECT_TRUE(focused == next || focused->parentWidget() == next) << next->metaObject()->className();
    }
    EXPECT_EQ(listedCount(), 0);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(LegacyWindow, ChoicesSetTheNumberCaption)
{
    // The choices build on each other: the detail type is picked while PLN is still the product,
    // and the caption follows the latest choice. PLN alone gives ID Pelanggan, PREPAID turns it
    // into No Meter and POSTPAID turns it back.
    chooseItem(window->cboTypeTransaksi, "Topup");
    EXPECT_EQ(window->Label5->text(), "No Telepon");
    EXPECT_EQ(window->cboProduk->count(), 8);
    chooseItem(window->cboTypeTransaksi, "Payment");
    EXPECT_EQ(window->Label5->text(), "ID Pelanggan");
    chooseItem(window->cboProduk, "TELKOM");
    EXPECT_EQ(window->Label5->text(), "No.Telepon");
    chooseItem(window->cboProduk, "PLN");
    EXPECT_EQ(window->Label5->text(), "ID Pelanggan");
    chooseItem(window->imgcboTypeProduk, "PREPAID");
    EXPECT_EQ(window->Label5->text(), "No Meter");
    chooseItem(window->imgcboTypeProduk, "POSTPAID");
    EXPECT_EQ(window->Label5->text(), "ID Pelanggan");
    chooseItem(window->cboTypeTransaksi, "Semua Trx");
    EXPECT_EQ(window->cboProduk->count(), 0); // a type without a product table
}

// OK lists the picked day's successful rows by the statement the filters choose.
TEST_F(LegacyWindow, OkListsTheDaysSuccessfulRowsByTheFilters)
{
    // Rows 3 and 4 drop out by status and row 6 by its day, which leaves 1, 2, 5, 8 and 9 for
    // Semua Trx. Row 2, whose status is in lower case, is listed there but not under Payment: the
    // statements differ in how they compare the status.
    LogRow sukses = logRow("1", "08:00:00", "Payment", "PLN");
    LogRow lower = logRow("2", "08:01:00", "Payment", "PPLN");
    lower.status = "sukses";
    LogRow gagal = logRow("3", "08:02:00", "Payment", "PLN");
    gagal.status = "Gagal";
    LogRow none = logRow("4", "08:03:00", "Topup", "XL");
    none.status = "none";
    LogRow topup = logRow("5", "08:04:00", "Topup", "XL");
    LogRow otherDay = logRow("6", "08:05:00", "Payment", "PLN");
    otherDay.time = "2026-01-14 08:05:00";
    LogRow prepaid = logRow("8", "08:06:00", "Payment", "PPLN");
    // In a LIKE pattern the underscore stands for any one character; here it is in the stored code
    // and counts as itself, so row 9 is listed for Payment but not for PLN.
    LogRow wildcard = logRow("9", "08:07:00", "Payment", "P_N");
    for (const LogRow& row : {sukses, lower, gagal, none, topup, otherDay, prepaid, wildcard})
        insertLog(row);

    const struct
    {
        const char* type;
        const char* product;
        const char* detail;
        // The expected ids in list order. PLN with PREPAID finds row 8, which is stored under the
        // code PPLN; row 2 has that code too but is left out for its lower-case status.
        QStringList listed;
    } cases[] = {
        {"Semua Trx", "", "", {"1", "2", "5", "8", "9"}},
        {"Topup", "", "", {"5"}},
        {"Payment", "", "", {"1", "8", "9"}},
        {"Payment", "PLN", "", {"1"}}, // the code "PLN" as a prefix: "PPLN" does not begin with it
        {"Payment", "PLN", "PREPAID", {"8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.product + "/" + c.detail);
        // The filters of the previous case are cleared first. Hapus leaves the old rows in the
        // list, so the comparison below also shows that OK replaces them instead of adding to
        // them.
        window->cmdHapus->setFocus();
        QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
        listDay(c.type, c.product, c.detail);
        EXPECT_EQ(listedLogIds(), c.listed);
    }
}

// Dates and amounts in the program's own forms, whatever the machine's locale.
TEST_F(LegacyWindow, ListTextsFollowTheFixedFormats)
{
    // Indonesian number formatting would write 1.234.567; the expected texts keep the comma.
    IndonesianLocale locale;
    LogRow row = logRow("12", "07:08:09", "Payment", "PLN");
    row.amount = "1234567";
    row.depositBefore = "2500000";
    row.depositAfter = "1265433";
    insertLog(row);
    listDay("Payment");
    // Reading the cells below needs a first row, so the test stops here without one.
    ASSERT_EQ(listedCount(), 1);
    QStringList texts;
    for (int c = 0; c < 12; ++c)
        texts << listedText(0, c);
    // The three money columns are grouped by thousands while the sixth, 2500, is not. The amounts
    // agree with each other: 2500000 - 1234567 = 1265433.
    EXPECT_EQ(texts, QStringList({"12", "Jan/15/2026 07:08:09", "Payment", "PLN", "1,234,567", "2500", "SRRN12",
                                  "REF12", "5300001", "Sukses", "2,500,000", "1,265,433"}));
}

TEST_F(LegacyWindow, WrongChoicesShowTheMessageAndAnEmptyList)
{
    insertLog(logRow("1", "08:00:00", "Payment", "PLN"));
    // A detail type without a product lists nothing (no catalogue rows in the list).
    listDay("Payment", "PLN", "POSTPAID");
    // The list must hold a row first; otherwise the zero after the refused OK would not show that
    // it was emptied.
    ASSERT_EQ(listedLogIds(), QStringList({"1"}));
    window->cboProduk->lineEdit()->clear();
    clickOk();
    EXPECT_EQ(listedCount(), 0);
    // A typed type that is none of the three.
    QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
    listDay("Payment");
    ASSERT_EQ(listedLogIds(), QStringList({"1"}));
    window->cboTypeTransaksi->lineEdit()->clear();
    // Only the case differs from the entry Payment, and that is enough to be refused.
    typeInto(window->cboTypeTransaksi, "payment");
    clickOk();
    EXPECT_EQ(listedCount(), 0);
    // One message for each of the two refused presses, so the two successful listings raised none.
    EXPECT_EQ(boxTexts(), QStringList({"Tentukan Pilihan Cetak Ulang Struk yang Sesuai",
                                       "Tentukan Pilihan Cetak Ulang Struk yang Sesuai"}));
}

TEST_F(LegacyWindow, HapusKeepsTheListAndTheDate)
{
    insertLog(logRow("1", "08:00:00", "Payment", "PLN"));
    listDay("Payment", "PLN");
    typeInto(window->txtNo_Tujuan, "5300");
    typeInto(window->txtReferenceNo, "REF");
    QTest::mouseClick(window->cmdHapus, Qt::LeftButton);
    EXPECT_EQ(window->cboTypeTransaksi->currentText(), "");
    EXPECT_EQ(window->txtNo_Tujuan->text(), "");
    EXPECT_EQ(window->txtReferenceNo->text(), "");
    // Both dependent combos lose their entries, not just their selection.
    EXPECT_EQ(window->cboProduk->count(), 0);
    EXPECT_EQ(window->imgcboTypeProduk->count(), 0);
    EXPECT_EQ(listedLogIds(), QStringList({"1"}));
    EXPECT_EQ(window->DTPicker1->date(), QDate(2026, 1, 15));
    EXPECT_TRUE(window->cboTypeTransaksi->hasFocus() || window->cboTypeTransaksi->lineEdit()->hasFocus());
}

TEST_F(LegacyWindow, BatalAndTheCloseBoxEnableTheMainWindow)
{
    QTest::mouseClick(window->cmdBatal, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(mainWindowEnabled, 1);
    // Batal has hidden the window, so it is shown again to try the second way out. The counter
    // going from 1 to 2 proves that each way enables the main window exactly once.
    window->show();
    window->close();
    EXPECT_EQ(mainWindowEnabled, 2);
}

TEST_F(LegacyWindow, AddEmptyRowAppendsABlankLine)
{
    window->addEmptyRow();
    // The blank line counts as a row although its id is empty.
    ASSERT_EQ(listedCount(), 1);
    EXPECT_EQ(listedText(0, 0), "");
}

// Every caption whole at both screen sizes; the grabs are kept in the build folder to look at.
TEST_F(LegacyWindow, WindowsFitAndAreGrabbed)
{
    insertLog(logRow("1", "08:00:00", "Payment", "TELKOM"));
    listDay("Payment");
    selectRow("1");
    ASSERT_EQ(window->selectedProductId(), std::optional<QString>("TELKOM"));
    // The macro must be a string literal, since it is joined with the folder name at compile time.
    const QString folder = QStringLiteral(KAVRA_BINARY_DIR "/window-grabs");
    QDir().mkpath(folder);
    for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        QApplication::primaryScreen()->setProperty("geometry", QRect(QPoint(0, 0), screen));
        expectWindowFits(window.get());
        // The screen width in the name keeps the second size from overwriting the grab of the
        // first.
        window->grab().save(QStringLiteral("%1/frmStrukKavraClient-%2.png").arg(folder).arg(screen.width()));
        frmPreviewStruk preview(window.get());
        expectWindowFits(&preview);
        preview.grab().save(QStringLiteral("%1/frmPreviewStruk-%2.png").arg(folder).arg(screen.width()));
    }
}

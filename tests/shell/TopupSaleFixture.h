#pragma once

// The main window on a provisioned program folder with its point-of-sale stand-in, the gateway
// simulator on a free port, the stored PIN, one Ethernet adapter, and the receipt drivers of the
// top-up family recorded instead of printed.

#include "PosFixture.h"

#include "crypto/FieldEncryption.h"
#include "gateway/GatewayTimeouts.h"
#include "controls/MyButton.h"
#include "platform/NetworkAdapters.h"
#include "controls/PictureBox.h"
#include "crypto/StoredKeys.h"
#include "translog/TransactionTableModel.h"
#include "shell/frmMain1.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/OneEthernetAdapter.h"
#include "controls/xFrame.h"
#include "prepaid/TopupReceiptValues.h"
#include "prepaid/TopupSaleReceipts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

class TopupSaleFixture : public PosFixture
{
public:
    explicit TopupSaleFixture(const QString& terminalKey = GatewaySimulatorProcess::testTerminalKey())
        : gateway(terminalKey)
    {
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30)));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        EXPECT_TRUE(StoredKeys::storeTerminalKey(terminalKey));
        storePin(GatewaySimulatorProcess::testPin());
        useOneAdapter();

        open();
    }

    void open()
    {
        window = frmMain1::instance();
        recordReceipts();
        window->resize(1030, 740);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        dialogs.clear();
    }

    // The receipts the main window's sales print are recorded instead. An e-voucher's receipt is
    // recorded as its layouts print it: voucher type, destination, amount, reference, serial, date
    // and time.
    class RecordedReceipts : public TopupSaleReceipts
    {
    public:
        explicit RecordedReceipts(QStringList& printed) : m_printed(printed) {}
        void printTopupReceipt(const TopupFrameInputs& inputs) override { record(QStringLiteral("topup"), inputs); }
        void printTokenReceipt(const TopupFrameInputs& inputs) override
        {
            const TopupReceiptValues v = saleReceiptValues(TopupSaleKind::Token, inputs);
            m_printed << QStringList{QStringLiteral("token"), v.product, v.destination, v.amount, v.referenceNo,
                                     v.serialNo, v.date, v.time}
                             .join(QLatin1Char(' '));
        }
        void printTopupStatusReceipt(const QString& product, const QString& destination, const QString& amount,
                                     const QString& referenceNo, const QString& serial) override
        {
            m_printed << QStringList{QStringLiteral("status"), product, destination, amount, referenceNo, serial}.join(QLatin1Char(' '));
        }

    private:
        void record(const QString& kind, const TopupFrameInputs& inputs)
        {
            m_printed << QStringList{kind, inputs.product, inputs.destination, inputs.amount}.join(QLatin1Char(' '));
        }
        QStringList& m_printed;
    };
    void recordReceipts() { window->topupReceipts = std::make_unique<RecordedReceipts>(printed); }

    // A fresh main window, which lists the day's rows at its load.
    void reopen()
    {
        delete frmMain1::instance();
        open();
    }

    ~TopupSaleFixture() override
    {
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
        NetworkAdapters::setInstance(nullptr);
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
    }

    // Back to the state before a first sale, for the next case of a table.
    void resetSales()
    {
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog"));
        standIn(QStringLiteral("DELETE FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\""));
        dialogs.clear();
        printed.clear();
    }

    void storePin(const QString& pin)
    {
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblPIN"));
        if (!pin.isNull())
            executeStatement(QStringLiteral("INSERT INTO tblPIN (PIN) VALUES (?)"), {encryptWithInstallationKey(pin)});
    }

    void useOneAdapter() { useOneEthernetAdapter(sysfs.path()); }

    // The key goes to the widget that has the keyboard focus, as a keyboard sends it.
    void typeInto(QWidget* box, const QString& keys)
    {
        box->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    void pressEnterIn(QWidget* box)
    {
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // A list entry chosen with the mouse: the entry becomes current and the box's click runs.
    static void choose(QComboBox* box, const QString& entry)
    {
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The frame opened with F1 and a sale's choices made as the operator makes them.
    void prepareTopup(const QString& product, const QString& amount, const QString& destination)
    {
        if (!window->xFrameIsiUlangPulsa->isVisible())
            window->functionKey(Qt::Key_F1);
        choose(window->imgCboType, QStringLiteral("Seluler"));
        choose(window->imgcboProduct, product);
        choose(window->cboAmountTopup, amount);
        typeInto(window->txtDestination, destination);
        pressEnterIn(window->txtDestination);
    }

    void prepareToken(const QString& product, const QString& voucherType, const QString& amount, const QString& destination)
    {
        if (!window->xFrameIsiUlangPulsa->isVisible())
            window->functionKey(Qt::Key_F1);
        choose(window->imgCboType, QStringLiteral("Token"));
        choose(window->imgcboProduct, product);
        if (!voucherType.isEmpty())
            choose(window->imgCboVoucherType, voucherType);
        if (!amount.isEmpty())
            choose(window->cboAmountTopup, amount);
        typeInto(window->txtDestination, destination);
        pressEnterIn(window->txtDestination);
    }

    void clickIsiUlang() { QTest::mouseClick(window->cmdIsiUlang, Qt::LeftButton); }

    // Confirms the sale and answers the receipt question.
    void sell(DialogAnswer receipt = DialogAnswer::No)
    {
        dialogs.answerNext(DialogAnswer::Ok);
        dialogs.answerNext(receipt);
        clickIsiUlang();
    }

    QList<QStringList> logRows()
    {
        openKavraDb();
        ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblTransactionLog ORDER BY rowid"));
        QList<QStringList> result;
        for (; !rows.isEof(); rows.moveNext()) {
            QStringList row;
            for (const QString& column : rows.columnNames())
                row << rows.text(column);
            result << row;
        }
        return result;
    }

    QString traceInRegistry() { return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")); }

    static QStringList memberNames(const QJsonObject& request)
    {
        QStringList names;
        for (const auto& member : request.value(QStringLiteral("members")).toArray())
            names << member.toArray().at(0).toString();
        return names;
    }
    static QString member(const QJsonObject& request, const QString& name)
    {
        return GatewaySimulatorProcess::memberText(request, name);
    }
    static QString plain(const QJsonObject& request, const QString& name)
    {
        return request.value(QStringLiteral("plain")).toObject().value(name).toString(QStringLiteral("<not deciphered>"));
    }

    // The row a list line shows; nothing past the list's end.
    std::optional<TransactionRow> listRow(int index)
    {
        if (index >= window->ListView1Rows->rowCount())
            return std::nullopt;
        const TransactionRow& row = window->ListView1Rows->rowAt(index);
        return row;
    }
    // The texts a list line shows, column by column.
    QStringList listTexts(int index)
    {
        QStringList texts;
        for (int column = 0; column < window->ListView1Rows->columnCount(); ++column)
            texts << window->ListView1Rows->cellText(index, column);
        return texts;
    }
    int listedCount() const { return window->ListView1Rows->rowCount(); }

    // "Cek Status Transaksi" from the list's pop-up menu on the line of that destination number.
    void checkStatusOfLine(const QString& destination)
    {
        const TransactionTableModel& rows = *window->ListView1Rows;
        int line = -1;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const TransactionRow& row = rows.rowAt(i);
            if (row.destination == destination)
                line = i;
        }
        if (line < 0) {
            ADD_FAILURE() << "no list line for " << destination.toStdString();
            return;
        }
        window->ListView1->setCurrentIndex(rows.index(line, 0));
        window->mnuCekStatusTrx->trigger();
    }

    GatewaySimulatorProcess gateway;
    QTemporaryDir sysfs;
    frmMain1* window = nullptr;
    QStringList printed;
};

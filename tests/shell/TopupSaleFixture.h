#pragma once

// The main window on a provisioned program folder with its point-of-sale stand-in, the gateway
// simulator on a free port, the stored PIN, one Ethernet adapter, and the receipt drivers of the
// top-up family recorded instead of printed.

#include "PosFixture.h"

#include "FieldEncryption.h"
#include "GatewayTimeouts.h"
#include "MyButton.h"
#include "NetworkAdapters.h"
#include "PictureBox.h"
#include "StoredKeys.h"
#include "TopupReceiptLinks.h"
#include "TransactionListLine.h"
#include "frmMain1.h"
#include "support/GatewaySimulatorProcess.h"
#include "xFrame.h"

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
#include <QTreeWidget>

class TopupSaleFixture : public PosFixture
{
public:
    TopupSaleFixture()
    {
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30)));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        EXPECT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
        storePin(GatewaySimulatorProcess::testPin());
        useOneAdapter();

        frmMain1::endProcess = [] {};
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

    // The receipt drivers the main window installs are replaced by recorders.
    void recordReceipts()
    {
        TopupReceiptLinks& links = TopupReceiptLinks::instance();
        links.printTopupReceipt = [this](const TopupFrameInputs& inputs) { printed << QStringLiteral("topup ") + inputs.product + QLatin1Char(' ') + inputs.destination + QLatin1Char(' ') + inputs.amount; };
        links.printTokenReceipt = [this](const TopupFrameInputs& inputs) { printed << QStringLiteral("token ") + inputs.product + QLatin1Char(' ') + inputs.destination + QLatin1Char(' ') + inputs.amount; };
        links.printTopupStatusReceipt = [this](const QString& product, const QString& destination, const QString& amount,
                                               const QString& referenceNo, const QString& serial) {
            printed << QStringList{QStringLiteral("status"), product, destination, amount, referenceNo, serial}.join(QLatin1Char(' '));
        };
    }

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
        TopupReceiptLinks::instance() = TopupReceiptLinks{};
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

    void useOneAdapter()
    {
        const QDir root(sysfs.path());
        root.mkpath(QStringLiteral("enp3s0/device"));
        const auto write = [&](const QString& name, const QByteArray& content) {
            QFile file(root.filePath(QStringLiteral("enp3s0/") + name));
            file.open(QIODevice::WriteOnly);
            file.write(content + '\n');
        };
        write(QStringLiteral("ifindex"), "2");
        write(QStringLiteral("type"), "1");
        write(QStringLiteral("address"), "00:1a:2b:3c:4d:5e");
        NetworkAdapters::setInstance(std::make_unique<NetworkAdapters>(sysfs.path()));
    }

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
        window->txtPINRequest->setText(GatewaySimulatorProcess::testPin());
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
        for (const auto& m : request.value(QStringLiteral("members")).toArray()) {
            if (m.toArray().at(0).toString() == name) {
                const QJsonValue value = m.toArray().at(1);
                return value.isObject() ? value.toObject().value(QStringLiteral("datetime")).toString() : value.toString();
            }
        }
        return QStringLiteral("<missing>");
    }
    static QString plain(const QJsonObject& request, const QString& name)
    {
        return request.value(QStringLiteral("plain")).toObject().value(name).toString(QStringLiteral("<not deciphered>"));
    }

    // The texts of a list row: [0] its own text, [n] sub-item n.
    ListRowTexts listRow(int index)
    {
        ListRowTexts texts;
        QTreeWidgetItem* item = window->ListView1->topLevelItem(index);
        for (int column = 0; item && column < window->ListView1->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }

    // "Cek Status Transaksi" from the list's pop-up menu on the line of that destination number.
    void checkStatusOfLine(const QString& destination)
    {
        QTreeWidget* list = window->ListView1;
        QTreeWidgetItem* line = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(5) == destination)
                line = list->topLevelItem(i);
        }
        if (!line) {
            ADD_FAILURE() << "no list line for " << destination.toStdString();
            return;
        }
        list->setCurrentItem(line);
        window->mnuCekStatusTrx->trigger();
    }

    // The identity of the stored row a list line shows.
    qint64 listRowIdentity(int index)
    {
        const auto* line = dynamic_cast<const TransactionListLine*>(window->ListView1->topLevelItem(index));
        return line ? line->rowIdentity() : 0;
    }

    GatewaySimulatorProcess gateway;
    QTemporaryDir sysfs;
    frmMain1* window = nullptr;
    QStringList printed;
};

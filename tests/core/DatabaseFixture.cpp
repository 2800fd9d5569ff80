#include "DatabaseFixture.h"

#include "ProgramFolder.h"
#include "Provisioning.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

void DatabaseFixture::SetUp()
{
    env = std::make_unique<TestEnvironment>();
    QString output;
    ASSERT_EQ(runProvision({QStringLiteral("--home"), env->folder(), QStringLiteral("--terminal-id"), QStringLiteral("T0001")},
                           output),
              0)
        << output.toStdString();

    for (QComboBox* combo : {&cboTypeTrx, &cboProduk, &imgcboTypeProduk, &imgcboProduct, &imgCboVoucherType, &cboAmountTopup}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    list.setColumnCount(15);
    MainWindowControls& c = MainWindowControls::instance();
    c.ListView1 = &list;
    c.cboTypeTrx = &cboTypeTrx;
    c.cboProduk = &cboProduk;
    c.imgcboTypeProduk = &imgcboTypeProduk;
    c.DTPicker1 = &DTPicker1;
    c.DTPicker2 = &DTPicker2;
    c.txtCariIDPel = &txtCariIDPel;
    c.lblTotalTrx = &lblTotalTrx;
    c.lblTotalSetoran = &lblTotalSetoran;
    c.lblTotalLbr = &lblTotalLbr;
    c.imgcboProduct = &imgcboProduct;
    c.imgCboVoucherType = &imgCboVoucherType;
    c.cboAmountTopup = &cboAmountTopup;
    c.cardNo = &cardNo;
    c.tokenItemID = &tokenItemID;
}

void DatabaseFixture::TearDown()
{
    env.reset();
}

QString DatabaseFixture::dbPath(const QString& fileName) const
{
    return env->filePath(QStringLiteral("DB/") + fileName);
}

namespace {

template <typename Use>
void withConnection(const QString& path, Use use)
{
    const QString name = QStringLiteral("fixture_connection");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void DatabaseFixture::exec(const QString& fileName, const QString& sql, const QVariantList& values)
{
    withConnection(dbPath(fileName), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    });
}

QString DatabaseFixture::scalar(const QString& fileName, const QString& sql, const QVariantList& values)
{
    QString result;
    withConnection(dbPath(fileName), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        if (query.next())
            result = query.value(0).toString();
    });
    return result;
}

void DatabaseFixture::insertLog(const LogRow& row)
{
    exec(QStringLiteral("Kavradb.db"),
         QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
         {row.logId, row.time, row.type, row.product, row.amount, row.destination, QStringLiteral("none"),
          row.voucherSn, row.referenceNo, row.customerId, row.status, row.depositBefore, row.depositAfter,
          QStringLiteral("STAFF1"), QStringLiteral("T0001")});
}

void DatabaseFixture::setPickers(const QString& from, const QString& to)
{
    DTPicker1.setDate(QDate::fromString(from, QStringLiteral("yyyy-MM-dd")));
    DTPicker2.setDate(QDate::fromString(to, QStringLiteral("yyyy-MM-dd")));
}

QStringList DatabaseFixture::line(int index) const
{
    QStringList texts;
    const QTreeWidgetItem* item = list.topLevelItem(index);
    if (!item)
        return texts;
    for (int c = 0; c < 15; ++c)
        texts.append(item->text(c));
    return texts;
}

int DatabaseFixture::lineCount() const
{
    return list.topLevelItemCount();
}

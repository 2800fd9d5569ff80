/*
 * Keeps transaction log rows in two forms, as TransactionRow values and packed into the byte block
 * of a TransactionRowBlock, and fills both from SQL queries. One table ties a field number to its
 * struct member and its column name, so queries, packing and unpacking go through the same order.
 * New rows reach a block through appendValues, which writes a header and then the value bytes; the
 * readers find a row through m_rowStarts and a value through its header. The list of starts alone
 * decides row order, so inserting or replacing a row moves no stored bytes.
 */
#include "core/TransactionRow.h"

#include "core/SharedDatabase.h"

#include <array>
#include <cstring>

namespace {

struct FieldColumn
{
    TransactionRowMember member;
    QLatin1StringView column;
};

// In the order of TransactionField.
constexpr std::array<FieldColumn, kTransactionFieldCount> kFieldColumns{{
    {&TransactionRow::logId, QLatin1StringView("LogID")},
    {&TransactionRow::time, QLatin1StringView("Tanggal_Transaksi")},
    {&TransactionRow::type, QLatin1StringView("Type_Transaksi")},
    {&TransactionRow::productId, QLatin1StringView("ProductID")},
    {&TransactionRow::amount, QLatin1StringView("amount")},
    {&TransactionRow::destination, QLatin1StringView("No_Tujuan")},
    {&TransactionRow::receiptNo, QLatin1StringView("No_Struk")},
    {&TransactionRow::voucherSn, QLatin1StringView("VoucherSN")},
    {&TransactionRow::referenceNo, QLatin1StringView("referenceNo")},
    {&TransactionRow::customerId, QLatin1StringView("customer_ID")},
    {&TransactionRow::status, QLatin1StringView("status")},
    {&TransactionRow::depositBefore, QLatin1StringView("Deposit_Sebelum_Trx")},
    {&TransactionRow::depositAfter, QLatin1StringView("Deposit_Setelah_Trx")},
    {&TransactionRow::staffId, QLatin1StringView("StaffID")},
    {&TransactionRow::terminalId, QLatin1StringView("TerminalID")},
}};

// The query's column of every field (-1: not selected) and of the row's identity.
struct SourceColumns
{
    std::array<int, kTransactionFieldCount> fields;
    int identity;
};

// Looks the column names up once per query, so the row loops work with plain indexes.
SourceColumns sourceColumnsOf(const QueryRows& rows)
{
    SourceColumns source;
    for (size_t i = 0; i < kFieldColumns.size(); ++i)
        source.fields[i] = rows.columnIndex(kFieldColumns[i].column);
    source.identity = rows.columnIndex(QLatin1StringView("LogRowID"));
    return source;
}

} // namespace

TransactionRowMember transactionRowMember(TransactionField field)
{
    // The enum's number is the table index, so a field added to or moved in TransactionField must
    // change in kFieldColumns at the same place.
    return kFieldColumns[size_t(field)].member;
}

std::optional<TransactionField> transactionFieldOf(TransactionRowMember member)
{
    // The table covers the fifteen QString members, and rowId has another type and cannot be
    // passed, so it is a null member pointer that ends in nullopt.
    for (size_t i = 0; i < kFieldColumns.size(); ++i) {
        if (kFieldColumns[i].member == member)
            return TransactionField(i);
    }
    return std::nullopt;
}

TransactionRowBlock TransactionRowBlock::fromRows(const QList<TransactionRow>& rows)
{
    TransactionRowBlock block;
    for (const TransactionRow& row : rows)
        block.append(row);
    return block;
}

TransactionRowBlock::RowHeader TransactionRowBlock::headerOf(qsizetype row) const
{
    RowHeader header;
    // Copied out rather than read through a cast pointer, so the read does not depend on how the
    // byte array is aligned.
    std::memcpy(&header, m_bytes.constData() + m_rowStarts.at(row), sizeof header);
    return header;
}

bool TransactionRowBlock::isNull(qsizetype row, TransactionField field) const
{
    return (headerOf(row).nullFields >> int(field)) & 1u;
}

QUtf8StringView TransactionRowBlock::utf8(qsizetype row, TransactionField field) const
{
    const RowHeader header = headerOf(row);
    const int f = int(field);
    if ((header.nullFields >> f) & 1u)
        return QUtf8StringView();
    // A value starts where the one before it ends. With a two-byte LogId and a three-byte Time the
    // ends are 2 and 5, so Time is bytes 2 to 4. A NULL field repeats the previous end, just as an
    // empty one does; only its bit tells them apart.
    const quint32 start = f == 0 ? 0 : header.valueEnds[f - 1];
    const char* values = m_bytes.constData() + m_rowStarts.at(row) + sizeof(RowHeader);
    return QUtf8StringView(values + start, qsizetype(header.valueEnds[f] - start));
}

QString TransactionRowBlock::text(qsizetype row, TransactionField field) const
{
    const QUtf8StringView bytes = utf8(row, field);
    if (bytes.data() == nullptr)
        return QString();
    // The literal gives an empty text that is not null, which keeps a stored empty value distinct
    // from NULL.
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromUtf8(bytes);
}

TransactionRow TransactionRowBlock::row(qsizetype row) const
{
    TransactionRow made;
    for (int f = 0; f < kTransactionFieldCount; ++f)
        made.*kFieldColumns[size_t(f)].member = text(row, TransactionField(f));
    made.rowId = rowId(row);
    return made;
}

QList<TransactionRow> TransactionRowBlock::rows() const
{
    QList<TransactionRow> all;
    all.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        all.append(row(i));
    return all;
}

char* TransactionRowBlock::appendRowSpace(qsizetype valueBytes)
{
    // Rows begin on an 8-byte boundary; the block grows by doubling.
    const qsizetype start = (m_bytes.size() + 7) & ~qsizetype(7);
    // With 100 bytes in the block, start is 104; a 72-byte header and 10 value bytes put the end
    // at 186, and the next row then starts at 192.
    const qsizetype end = start + qsizetype(sizeof(RowHeader)) + valueBytes;
    if (end > m_bytes.capacity())
        m_bytes.reserve(qMax(end, 2 * m_bytes.capacity()));
    m_bytes.resize(end);
    m_rowStarts.append(start);
    // This pointer holds only until m_bytes grows again.
    return m_bytes.data() + start;
}

// The views must not point into this same block: making room can move m_bytes before their bytes
// are copied.
void TransactionRowBlock::appendValues(const QUtf8StringView* values, qint64 rowId)
{
    RowHeader header;
    header.rowId = rowId;
    header.nullFields = 0;
    quint32 end = 0;
    for (int f = 0; f < kTransactionFieldCount; ++f) {
        if (values[f].data() == nullptr)
            header.nullFields |= 1u << f;
        // Ends are running sums within the row. A null view has size 0 and adds nothing.
        end += quint32(values[f].size());
        header.valueEnds[f] = end;
    }
    char* row = appendRowSpace(end);
    std::memcpy(row, &header, sizeof header);
    char* at = row + sizeof header;
    for (int f = 0; f < kTransactionFieldCount; ++f) {
        // A NULL value has no pointer to give to memcpy, which may not receive one even for zero
        // bytes.
        if (!values[f].isEmpty())
            std::memcpy(at, values[f].data(), size_t(values[f].size()));
        at += values[f].size();
    }
}

void TransactionRowBlock::append(const TransactionRow& row)
{
    // Owns the encoded bytes that the views point at; it must outlive the appendValues call below.
    std::array<QByteArray, kTransactionFieldCount> bytes;
    std::array<QUtf8StringView, kTransactionFieldCount> values;
    for (int f = 0; f < kTransactionFieldCount; ++f) {
        const QString& text = row.*kFieldColumns[size_t(f)].member;
        bytes[size_t(f)] = text.toUtf8();
        const QByteArray& encoded = bytes[size_t(f)];
        // A null text leaves its view null and is stored as NULL. An empty text needs a real
        // pointer, or appendValues would take it for NULL.
        if (!text.isNull())
            values[size_t(f)] = QUtf8StringView(encoded.isEmpty() ? "" : encoded.constData(), encoded.size());
    }
    appendValues(values.data(), row.rowId);
}

void TransactionRowBlock::insert(qsizetype at, const TransactionRow& row)
{
    append(row);
    // The bytes stay at the end of the block and only the start moves: inserting at 1 into starts
    // 0, 80 with the new row at 160 gives 0, 160, 80.
    const qsizetype start = m_rowStarts.takeLast();
    m_rowStarts.insert(at, start);
}

void TransactionRowBlock::replace(qsizetype at, const TransactionRow& row)
{
    append(row);
    // The right side is evaluated first, so the list is back to its old length when the entry at
    // `at` is overwritten. `at` must be a row that existed before the append.
    m_rowStarts[at] = m_rowStarts.takeLast();
}

QList<TransactionRow> queryTransactionRows(const QString& sql, const QVariantList& values)
{
    QueryRows rows(sql, values);
    const SourceColumns source = sourceColumnsOf(rows);

    QList<TransactionRow> result;
    // Type, status, staff and terminal mostly repeat from row to row: such a value shares the
    // previous row's text instead of being made again.
    std::array<QByteArray, kFieldColumns.size()> previousBytes;
    while (rows.next()) {
        TransactionRow& row = result.emplaceBack();
        // Taken after emplaceBack, because a growing list can move its rows and leave an older
        // pointer dangling.
        const TransactionRow* previous = result.size() > 1 ? &result[result.size() - 2] : nullptr;
        for (size_t i = 0; i < kFieldColumns.size(); ++i) {
            const TransactionRowMember field = kFieldColumns[i].member;
            const QUtf8StringView stored = rows.utf8(source.fields[i]);
            QByteArray& last = previousBytes[i];
            // NULL and empty values skip the shortcut, so rows.text decides between them. For the
            // statuses Sukses, Sukses, none, the second row shares the first one's text; the third
            // differs in length and is decoded.
            if (previous && !stored.isEmpty() && stored.size() == last.size()
                && std::memcmp(stored.data(), last.constData(), size_t(last.size())) == 0) {
                row.*field = (*previous).*field;
                continue;
            }
            row.*field = rows.text(source.fields[i]);
            // Keeps its own copy of the bytes for comparison with the next row. After a match the
            // copy is already right, which is why the branch above can leave early.
            last.resize(stored.size());
            if (!stored.isEmpty())
                std::memcpy(last.data(), stored.data(), size_t(stored.size()));
        }
        row.rowId = rows.integer(source.identity);
    }
    return result;
}

TransactionRowBlock queryTransactionRowBlock(const QString& sql, const QVariantList& values)
{
    QueryRows rows(sql, values);
    const SourceColumns source = sourceColumnsOf(rows);
    TransactionRowBlock block;
    std::array<QUtf8StringView, kTransactionFieldCount> stored;
    while (rows.next()) {
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = rows.utf8(source.fields[i]);
        // The views are copied into the block before the loop moves to the next result row, and no
        // text is decoded on the way.
        block.appendValues(stored.data(), rows.integer(source.identity));
    }
    return block;
}
